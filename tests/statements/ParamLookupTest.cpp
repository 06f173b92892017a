// A lookup of a statement's parameters by name finds what a search from its first parameter
// finds (the first of a name, none for a name it lacks), whether it indexes the statement or not.

#include "statements/ParamLookup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The index of the first parameter named `name`, searched from the start; -1 when none is.
int FirstNamed(const CKeywordLine& line, const std::string& name)
{
    for (std::size_t k = 0; k < line.m_params.size(); ++k)
        if (line.m_params[k].m_strName == name)
            return static_cast<int>(k);
    return -1;
}

}  // namespace

// Seeded statements of up to a few hundred parameters from a small set of names (so that names
// repeat, and differ in their last character or in length only), asked for every name of the set
// and a few it never uses, with few lookups and with many.
TEST(ParamLookup, FindsTheFirstParameterOfEachNameAsASearchFromTheStartDoes)
{
    std::mt19937 random(911);
    const std::vector<std::string> names = {"var1", "var2", "avar1", "var", "var10", "w1", "w", "macro_name",
                                            "column_num", "x", "", "n_doping1"};
    const std::vector<std::string> absent = {"var3", "va", "var11", "W", "zz"};
    for (int draw = 0; draw < 300; ++draw) {
        CKeywordLine line;
        const std::size_t count = random() % 400;
        for (std::size_t k = 0; k < count; ++k)
            line.m_params.emplace_back(names[random() % names.size()], std::to_string(k));
        for (const std::size_t lookups : {std::size_t(1), std::size_t(1000)}) {
            const CParamLookup lookup(line, lookups);
            for (const std::vector<std::string>* set : {&names, &absent}) {
                for (const std::string& name : *set) {
                    const int first = FirstNamed(line, name);
                    EXPECT_EQ(lookup.IndexOf(name), first) << "draw " << draw << ", " << count << " parameters, "
                                                           << lookups << " lookups, name '" << name << "'";
                    const std::string* value = lookup.FindValue(name);
                    EXPECT_EQ(value == nullptr, first < 0);
                    if (value && first >= 0)
                        EXPECT_EQ(*value, std::to_string(first));
                }
            }
        }
    }
}
