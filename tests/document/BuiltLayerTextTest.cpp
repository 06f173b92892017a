// The last build of a z-segment's text answers a later build only when the fresh statements are
// the ones it was built from, member for member, into the same old lines under the same macro
// definitions: one changed, added or missing byte anywhere makes the save merge again.

#include "document/BuiltLayerText.h"

#include "support/ParsedStatement.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The 300-character name puts one case's changed byte far into a long value, so the comparison
// must reach past the start of the statement.
const std::string kLongName(300, 'm');

// Each call parses anew and gives a separate list with the same statements, so the test compares
// equal copies rather than one object with itself.
CKeywordLineList Built()
{
    return ParsedStatements({"begin_layer", "layer_mater macro_name=gaas column_num=1 var1=0.100000",
                       ("layer_mater macro_name=" + kLongName + " column_num=2").c_str(), "layer d=0.5 n=3 r=1",
                       "end_layer"});
}

struct FreshCase {
    const char* name;
    std::function<void(CKeywordLineList&)> edit;
    // Whether the remembered build should still answer the edited statements.
    bool answers;
};

// Lets gtest print a failing case by its name.
void PrintTo(const FreshCase& c, std::ostream* os) { *os << c.name; }

class BuiltLayerTextAnswers : public ::testing::TestWithParam<FreshCase> {};

}  // namespace

TEST_P(BuiltLayerTextAnswers, OnlyTheStatementsItWasBuiltFrom)
{
    const CSharedKeywordLines oldLines(ParsedStatements({"begin_layer", "end_layer"}));
    CBuiltLayerText built;
    // Before any Remember, Answers gives false, even for the statements that are later remembered.
    EXPECT_FALSE(built.Answers(oldLines, 7, Built())) << "nothing built yet";
    // The build is keyed by oldLines, the number 7 and the image of Built(); "bytes" is what
    // Bytes() returns once it answers.
    built.Remember(oldLines, 7, CBuiltLayerText::FreshImage(Built()), "bytes");

    CKeywordLineList fresh = Built();
    // Each case edits its own fresh copy, so the remembered image stays that of the unedited
    // statements.
    GetParam().edit(fresh);
    EXPECT_EQ(built.Answers(oldLines, 7, fresh), GetParam().answers);
    // The image made of the edited statements tells the same.
    EXPECT_EQ(CBuiltLayerText::FreshImage(fresh) == CBuiltLayerText::FreshImage(Built()), GetParam().answers);
}

// Every edit but the empty one changes a single byte, a statement or a line number, and each of
// these must make Answers false.
INSTANTIATE_TEST_SUITE_P(
    BuiltLayerText, BuiltLayerTextAnswers,
    ::testing::Values(
        FreshCase{"the same statements", [](CKeywordLineList&) {}, true},
        FreshCase{"the last keyword's last character",
                  [](CKeywordLineList& l) { l.m_lines.back().m_strKeyword = "end_layes"; }, false},
        FreshCase{"a value one character longer",
                  [](CKeywordLineList& l) { l.m_lines[1].SetParamValue(2, "0.1000000"); }, false},
        FreshCase{"a long name's last character",
                  [](CKeywordLineList& l) { l.m_lines[2].SetParamValue(0, kLongName.substr(1) + "n"); }, false},
        FreshCase{"a statement more", [](CKeywordLineList& l) { l.Append(ParsedStatements({"$"}).m_lines[0]); }, false},
        FreshCase{"the last statement missing", [](CKeywordLineList& l) { l.m_lines.pop_back(); }, false},
        FreshCase{"no statement", [](CKeywordLineList& l) { l.m_lines.clear(); }, false},
        FreshCase{"a statement's number", [](CKeywordLineList& l) { l.m_lines[3].m_nLine = 12; }, false}));

TEST(BuiltLayerText, AnswersOnlyForTheOldLinesAndDefinitionsItWasBuiltWith)
{
    const CSharedKeywordLines oldLines(ParsedStatements({"begin_layer", "end_layer"}));
    // This holds the same text as oldLines but is a separate object, so a false answer shows that
    // Answers keys on the object and not on equal content.
    const CSharedKeywordLines equalButOther(ParsedStatements({"begin_layer", "end_layer"}));
    CBuiltLayerText built;
    built.Remember(oldLines, 7, CBuiltLayerText::FreshImage(Built()), "bytes");
    EXPECT_TRUE(built.Answers(oldLines, 7, Built()));
    EXPECT_EQ(built.Bytes(), "bytes");
    EXPECT_FALSE(built.Answers(equalButOther, 7, Built()));
    // Changing only the number from 7 to 8 loses the answer.
    EXPECT_FALSE(built.Answers(oldLines, 8, Built()));
    // After Forget, even the remembered inputs are no longer answered.
    built.Forget();
    EXPECT_FALSE(built.Answers(oldLines, 7, Built()));
}
