// Which unknown names are slips of the hand on a known one.

#include "textfiles/NameResemblance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Resemblance {
    const char* written;
    const char* known;
    bool slip;
};

const Resemblance kCases[] = {
    {"Zseg_num", "zseg_num", true},             // a case change
    {"ZSEG_NUM", "zseg_num", true},
    {"zseg_numm", "zseg_num", true},            // a character added
    {"zseg_nm", "zseg_num", true},              // dropped
    {"zseg_nim", "zseg_num", true},             // changed
    {"zesg_num", "zseg_num", true},             // two neighbours swapped
    {"uniformm_zseg_to", "uniform_zseg_to", true},
    {"unifrm_zseg_t", "uniform_zseg_to", true},  // two slips in a long name
    {"unfrm_zseg_t", "uniform_zseg_to", false},  // three
    {"zseg_num", "zseg_num", false},             // the name itself
    {"var", "var", false},
    {"vra", "var", true},                        // one slip in a short name
    {"vr", "var", true},
    {"v", "var", false},                         // two in a short name
    {"voltage_to", "var", false},                // a simulator's own setting
    {"steps", "var", false},
    {"taper_points12", "taper_points1", true},
    {"", "var", false},
};

}  // namespace

TEST(NameResemblance, TellsSlipsOfOneOrTwoCharactersAndCaseFromOtherNames)
{
    for (const Resemblance& c : kCases)
        EXPECT_EQ(IsSlipOfName(c.written, c.known), c.slip) << c.written << " / " << c.known;
}

TEST(NameResemblance, NamesTheFirstKnownNameResembled)
{
    EXPECT_EQ(ResembledName("mesh_in", {"zseg_num", "mesh_inf"}), "mesh_inf");
    EXPECT_EQ(ResembledName("profile", {"zseg_num", "mesh_inf"}), "");
}

namespace {

// The whole table of insertions, deletions, changes and swaps of neighbours, every cell worked out
// and no row given up early, on copies made lower case first.
std::size_t WholeTableSlips(std::string a, std::string b)
{
    for (char& c : a)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// A known name and a written one made of it by a few random slips, from a small alphabet so that
// slips often undo one another or make the name again.
std::pair<std::string, std::string> SlippedPair(std::mt19937& random)
{
    const std::string alphabet = "abAB_1";
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::string known;
    for (std::size_t n = 1 + pick(70); n > 0; --n)
        known += alphabet[pick(alphabet.size())];
    std::string written = known;
    for (std::size_t slips = pick(5); slips > 0; --slips) {
        const std::size_t at = pick(written.size() + 1);
        switch (pick(4)) {
        case 0: written.insert(at, 1, alphabet[pick(alphabet.size())]); break;
        case 1: if (at < written.size()) written.erase(at, 1); break;
        case 2: if (at < written.size()) written[at] = alphabet[pick(alphabet.size())]; break;
        default: if (at + 1 < written.size()) std::swap(written[at], written[at + 1]); break;
        }
    }
    return {written, known};
}

}  // namespace

TEST(NameResemblance, TellsEverySlipTheWholeTableTells)
{
    std::mt19937 random(20261215u);
    int slips = 0;
    for (int k = 0; k < 20000; ++k) {
        const auto [written, known] = SlippedPair(random);
        const std::size_t limit = known.size() > 4 ? 2 : 1;
        const bool expected = written != known && !written.empty() && WholeTableSlips(written, known) <= limit;
        slips += expected ? 1 : 0;
        ASSERT_EQ(IsSlipOfName(written, known), expected) << written << " / " << known;
    }
    // The inputs hold both answers in numbers.
    EXPECT_GT(slips, 2000);
    EXPECT_LT(slips, 18000);
}
