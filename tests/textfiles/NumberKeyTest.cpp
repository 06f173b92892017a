// The key a save's merge finds a column's or a contact's old statement by: the number a column or
// contact number reads as, whatever form it is written in, else the text itself.

#include "textfiles/OldStatementIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The number the text reads as, written with 17 significant digits; the trimmed text when it is
// no finite number in the written form a number takes.
std::string NumberKeyOracle(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    const std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const bool numberForm = trimmed.find_first_not_of("0123456789+-.eE") == std::string::npos &&
                            trimmed.find_first_of("0123456789") != std::string::npos;
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    if (!numberForm || end != trimmed.c_str() + trimmed.size() || !std::isfinite(value))
        return trimmed;
    char number[40];
    std::snprintf(number, sizeof number, "%.17g", value == 0 ? 0.0 : value);
    return number;
}

// Column and contact numbers as files write them and as hands slip on them: plain, with leading
// zeros, signs, fractions, exponents, blanks, and long runs of digits.
std::string NumberText(std::mt19937& random)
{
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::string text;
    switch (pick(6)) {
    case 0: text = std::to_string(pick(100)); break;
    case 1: text = std::string(1 + pick(3), '0') + std::to_string(pick(100)); break;
    case 2: text = (pick(2) ? "-" : "+") + std::to_string(pick(100)); break;
    case 3: text = std::to_string(pick(100)) + (pick(2) ? ".0" : "e0"); break;
    case 4: text = " " + std::to_string(pick(100)) + "\t"; break;
    default:
        for (int n = 1 + pick(22); n > 0; --n)
            text += static_cast<char>('0' + pick(10));
        break;
    }
    return text;
}

}  // namespace

TEST(NumberKey, GivesTheNumberEachFormOfAColumnNumberReadsAs)
{
    std::mt19937 random(20261215u);
    for (int k = 0; k < 20000; ++k) {
        const std::string text = NumberText(random);
        ASSERT_EQ(NumberKey(text), NumberKeyOracle(text)) << "'" << text << "'";
    }
}

TEST(NumberKey, KeepsTextThatIsNoNumber)
{
    EXPECT_EQ(NumberKey("a1"), "a1");
    EXPECT_EQ(NumberKey(" x "), "x");
    EXPECT_EQ(NumberKey(""), "");
    EXPECT_EQ(NumberKey("01"), "1");
    EXPECT_EQ(NumberKey("-0"), "0");
}
