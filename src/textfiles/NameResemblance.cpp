#include "textfiles/NameResemblance.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <string>

namespace {

// The reader's names are plain ASCII, and the program runs in the "C" locale, where this is what
// the library's tolower does; written out, it costs no call for each character compared.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The fewest single-character insertions, deletions, changes and swaps of neighbours that turn a
// into b, ignoring case; any number above limit is given as limit + 1.
std::size_t SlipDistance(std::string_view a, std::string_view b, std::size_t limit)
{
    const std::size_t longer = std::max(a.size(), b.size());
    if (longer - std::min(a.size(), b.size()) > limit)
        return limit + 1;
    // Three rows of the distance table: two rows back for a swap. Asked of every unknown name of a
    // statement against each name its keyword takes, the rows of a short name stay on the stack.
    // A cell further than limit from the diagonal is above limit whatever the names, so each row
    // is worked out only within limit of it; the cells just outside hold limit + 1.
    const std::size_t over = limit + 1;
    constexpr std::size_t kShort = 64;
    std::size_t rows[3][kShort];
    std::vector<std::size_t> heap(b.size() + 1 > kShort ? 3 * (b.size() + 1) : 0);
    std::size_t* before = heap.empty() ? rows[0] : heap.data();
    std::size_t* previous = heap.empty() ? rows[1] : heap.data() + b.size() + 1;
    std::size_t* current = heap.empty() ? rows[2] : heap.data() + 2 * (b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = std::min(j, over);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        const std::size_t first = i > limit ? i - limit : 1;
        const std::size_t last = std::min(b.size(), i + limit);
        current[first - 1] = first == 1 ? std::min(i, over) : over;
        std::size_t rowBest = current[first - 1];
        const char ai = Lower(a[i - 1]);
        for (std::size_t j = first; j <= last; ++j) {
            const char bj = Lower(b[j - 1]);
            std::size_t best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ai == bj ? 0 : 1)});
            if (i > 1 && j > 1 && ai == Lower(b[j - 2]) && Lower(a[i - 2]) == bj)
                best = std::min(best, before[j - 2] + 1);
            current[j] = std::min(best, over);
            rowBest = std::min(rowBest, current[j]);
        }
        if (last < b.size())
            current[last + 1] = over;
        if (rowBest > limit)
            return over;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[b.size()], over);
}

// The characters a name holds, in either case (those beyond ASCII by their last seven bits).
struct CharacterSet {
    std::uint64_t bits[2] = {0, 0};
    explicit CharacterSet(std::string_view name)
    {
        for (const char c : name) {
            const unsigned code = static_cast<unsigned char>(Lower(c)) & 127u;
            bits[code >> 6] |= std::uint64_t(1) << (code & 63u);
        }
    }
};

// Whether written is a slip of known, the characters of written given. A character one name holds
// and the other lacks takes a slip: an insertion or a deletion deals with one such character, a
// change with two at most, a swap with none. Names apart in more than twice the limit are ruled
// out without the table: most unknown names are a simulator's own settings, nothing like any name
// the reader knows.
// How many slips make written of known; more than the limit of known when it is no slip of it.
std::size_t SlipsFrom(std::string_view written, const CharacterSet& writtenSet, std::string_view known)
{
    const std::size_t limit = known.size() > 4 ? 2 : 1;
    if (written == known || written.empty() || known.empty())
        return limit + 1;
    const std::size_t longer = std::max(written.size(), known.size());
    if (longer - std::min(written.size(), known.size()) > limit)
        return limit + 1;
    const CharacterSet knownSet(known);
    const std::size_t apart = std::bitset<64>(writtenSet.bits[0] ^ knownSet.bits[0]).count() +
                              std::bitset<64>(writtenSet.bits[1] ^ knownSet.bits[1]).count();
    if (apart > 2 * limit)
        return limit + 1;
    return SlipDistance(written, known, limit);
}

bool IsSlipOf(std::string_view written, const CharacterSet& writtenSet, std::string_view known)
{
    return SlipsFrom(written, writtenSet, known) <= (known.size() > 4 ? 2u : 1u);
}

// The characters two names begin with alike, in either case.
std::size_t SharedStart(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && Lower(a[n]) == Lower(b[n]))
        ++n;
    return n;
}

}  // namespace

bool IsSlipOfName(std::string_view written, std::string_view known)
{
    return IsSlipOf(written, CharacterSet(written), known);
}

std::string_view ResembledName(std::string_view written, const std::vector<std::string_view>& known)
{
    // Of the names written is a slip of, the one the fewest slips make it of, then the one it
    // begins like: "p_dopnig" is "p_doping" with two letters swapped, not "n_doping".
    const CharacterSet writtenSet(written);
    std::string_view best;
    std::size_t bestSlips = 0;
    std::size_t bestStart = 0;
    for (std::string_view name : known) {
        const std::size_t slips = SlipsFrom(written, writtenSet, name);
        if (slips > (name.size() > 4 ? 2u : 1u))
            continue;
        const std::size_t start = SharedStart(written, name);
        if (best.empty() || slips < bestSlips || (slips == bestSlips && start > bestStart)) {
            best = name;
            bestSlips = slips;
            bestStart = start;
        }
    }
    return best;
}
