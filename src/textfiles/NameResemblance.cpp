#include "textfiles/NameResemblance.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The fewest single-character insertions, deletions, changes and swaps of neighbours that turn a
// into b, ignoring case; any number above limit is given as limit + 1.
std::size_t SlipDistance(std::string_view a, std::string_view b, std::size_t limit)
{
    const std::size_t longer = std::max(a.size(), b.size());
    if (longer - std::min(a.size(), b.size()) > limit)
        return limit + 1;
    // Three rows of the distance table: two rows back for a swap. Asked of every unknown name of a
    // statement against each name its keyword takes, the rows of a short name stay on the stack.
    constexpr std::size_t kShort = 64;
    std::size_t rows[3][kShort];
    std::vector<std::size_t> heap(b.size() + 1 > kShort ? 3 * (b.size() + 1) : 0);
    std::size_t* before = heap.empty() ? rows[0] : heap.data();
    std::size_t* previous = heap.empty() ? rows[1] : heap.data() + b.size() + 1;
    std::size_t* current = heap.empty() ? rows[2] : heap.data() + 2 * (b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        std::size_t rowBest = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            std::size_t best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                best = std::min(best, before[j - 2] + 1);
            current[j] = best;
            rowBest = std::min(rowBest, best);
        }
        if (rowBest > limit)
            return limit + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[b.size()], limit + 1);
}

}  // namespace

bool IsSlipOfName(std::string_view written, std::string_view known)
{
    if (written == known || written.empty() || known.empty())
        return false;
    const std::size_t limit = known.size() > 4 ? 2 : 1;
    return SlipDistance(written, known, limit) <= limit;
}

std::string_view ResembledName(std::string_view written, const std::vector<std::string_view>& known)
{
    for (std::string_view name : known)
        if (IsSlipOfName(written, name))
            return name;
    return {};
}
