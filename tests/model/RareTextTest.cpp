/*
 * Exercises CRareText, a text holder that reads as a std::string and compares by its text. The
 * tests cover the empty state, assignment of itself and of its own string, an empty string that
 * leaves the holder empty, copies that change independently, and moves.
 */
#include "model/RareText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(RareText, ReadsAsTheTextLastGivenAndHoldsNothingWhenEmpty)
{
    CRareText text;
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.str(), "");

    text = std::string("$ row one\n");
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, "$ row one\n");
    const std::string& read = text;
    EXPECT_EQ(read, "$ row one\n");
    EXPECT_EQ(text.size(), 10u);

    text = text;  // assigned itself: kept
    EXPECT_EQ(text, "$ row one\n");
    // Assigning the holder's own str() must keep the text even though the source is the string
    // being replaced.
    text = text.str();  // its own text given again: kept
    EXPECT_EQ(text, "$ row one\n");

    text = "";  // an empty text given is the empty text, not a held empty string
    EXPECT_TRUE(text.empty());
    text = "x";
    text.clear();
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text, std::string());
}

TEST(RareText, CopiesAreTheirOwnAndCompareByText)
{
    CRareText a("new_doping n=1");
    CRareText b = a;
    EXPECT_EQ(a, b);
    b = "new_doping n=2";
    EXPECT_EQ(a, "new_doping n=1") << "a copy's change leaves the original";
    EXPECT_NE(a, b);
    EXPECT_NE(std::string("new_doping n=2"), a);

    CRareText moved(std::move(b));
    EXPECT_EQ(moved, "new_doping n=2");
    a = std::move(moved);
    EXPECT_EQ(a, "new_doping n=2");

    // A default holder and one built from "" compare equal, so no held empty string differs from
    // no text at all.
    EXPECT_EQ(CRareText(), CRareText(""));
    EXPECT_EQ(CRareText(std::string()), "");
}

}  // namespace
