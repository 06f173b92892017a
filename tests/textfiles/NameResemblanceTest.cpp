// Which unknown names are slips of the hand on a known one.

#include "textfiles/NameResemblance.h"

#include <gtest/gtest.h>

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
