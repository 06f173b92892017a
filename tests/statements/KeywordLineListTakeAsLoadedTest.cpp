// A file laid out from statements is loaded from those statements, not read again, where they are
// what reading it gives (the workbook import does so with each worksheet's file). The rule, over
// generated statements of every kind a text can hold: a list that is taken equals, statement by
// statement and field by field, the numbered load of the bytes laid out from it; a list that is not
// taken is left as it was.

#include "support/SameStatements.h"
#include "platform/Archive.h"
#include "statements/KeywordLineList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The bytes as the import lays its statements out: each text that is no plain statement wrapped,
// statements without keyword left out, each text followed by CR LF.
std::string LaidOutBytes(std::vector<CKeywordLine>& lines)
{
    std::string bytes;
    for (CKeywordLine& line : lines) {
        if (line.m_strKeyword.empty())
            continue;
        if (!line.HoldsParseOfOwnText())
            line.WrapText();
        bytes += line.m_strText + "\r\n";
    }
    return bytes;
}

// A statement text of pieces that read plainly and pieces that do not: blanks and TABs, "&",
// brackets with blanks, an empty value, a missing value, long values that wrap, comments with
// line breaks or trailing blanks, includes, "$SourceFile".
std::string RandomStatementText(std::mt19937& random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static const char* const kComments[] = {"$ a remark", "$", "$x &&", "$ two  blanks", "$ends blank ",
                                            "$ line\rbreak", "$SourceFile=a.layer", "  $ led"};
    static const char* const kKeywords[] = {"layer", "layer_mater", "column", "include", "begin_layer",
                                            "a_very_long_keyword_that_runs_on_and_on_past_the_end_of_one_line_of_the_file_xx"};
    static const char* const kValues[] = {"1",   "0.25",         "GaAs",       "(1 2)", "[a b]", "x&y",
                                          "{c}", "n,1e18",       "a=b",        "",      "\t2",   "1&&",
                                          "p",   "file=sub.inc", "0.123456789"};
    if (pick(6) == 0)
        return kComments[pick(8)];
    std::string text = kKeywords[pick(10) % 6 == 5 ? 5 : pick(5)];
    const int params = pick(12);
    for (int p = 0; p < params; ++p) {
        text += pick(8) == 0 ? "  " : " ";
        text += "p" + std::to_string(pick(30)) + (pick(10) == 0 ? " = " : "=");
        text += pick(4) == 0 ? kValues[pick(15)] : std::to_string(random() % 100000);
    }
    return text;
}

TEST(KeywordLineListTakeAsLoaded, ATakenListIsTheNumberedLoadOfItsBytes)
{
    int taken = 0;
    int left = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::vector<CKeywordLine> lines(1 + random() % 40);
        // Most lists hold plain statements and one-line comments only, as an imported sheet's do.
        const bool plain = random() % 2 == 0;
        for (CKeywordLine& line : lines) {
            std::string text = RandomStatementText(random);
            while (plain && (text.find_first_of("&([{\t\r") != std::string::npos || text.find("include") == 0 ||
                             text.find("= ") != std::string::npos || text.find("$S") == 0 || text.back() == ' ' ||
                             text.find("=a=") != std::string::npos || text.back() == '='))
                text = RandomStatementText(random);
            line.Parse(text);
            if (random() % 5 == 0 && line.GetParamCount() > 0)
                line.RemoveParam(static_cast<int>(random() % static_cast<unsigned>(line.GetParamCount())));
        }
        const std::string bytes = LaidOutBytes(lines);
        const std::vector<CKeywordLine> before = lines;
        CKeywordLineList list;
        CLoadContext context;
        context.m_nLineCounter = 7;
        if (list.TakeAsLoaded(lines, "sheet.layer", context)) {
            ++taken;
            CArchive archive;
            archive.OpenLoadFromMemory(bytes, "sheet.layer");
            CKeywordLineList read;
            CLoadContext readContext;
            readContext.m_nLineCounter = 7;
            ASSERT_TRUE(read.Serialize(archive, readContext));
            EXPECT_TRUE(readContext.m_Includes.empty());
            ExpectSameStatementFields(list, read);
            EXPECT_EQ(context.m_nLineCounter, readContext.m_nLineCounter);
            EXPECT_TRUE(lines.empty());
        } else {
            ++left;
            EXPECT_TRUE(list.IsEmpty());
            EXPECT_EQ(context.m_nLineCounter, 7);
            ASSERT_EQ(lines.size(), before.size());
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_EQ(lines[i].m_strText, before[i].m_strText);
        }
    }
    // Both ways are walked often.
    EXPECT_GT(taken, 60);
    EXPECT_GT(left, 60);
}

TEST(KeywordLineListTakeAsLoaded, StatementsThatAreNotReadAsThemselvesAreRead)
{
    // Each, alone or among plain statements, leaves the list to be read from its bytes.
    const char* const kCases[] = {
        "include file=sub.inc",     // replaced by the included file's statements
        "$SourceFile=a.layer",      // read as a statement, not as a comment
        "layer d=(1 2)",            // a bracket group
        "layer d=1&2",              // "&" reads as a blank
        "layer d=1  n=2",           // two blanks
        "$ line\rbreak",            // a comment over two lines
    };
    for (const char* text : kCases) {
        SCOPED_TRACE(text);
        std::vector<CKeywordLine> lines(3);
        lines[0].Parse(std::string("$ head"));
        lines[1].Parse(std::string(text));
        lines[2].Parse(std::string("layer d=1"));
        CKeywordLineList list;
        CLoadContext context;
        EXPECT_FALSE(list.TakeAsLoaded(lines, "sheet.layer", context));
        EXPECT_EQ(lines.size(), 3u);
    }
    // In a macro file a comment may be continued by the next line.
    std::vector<CKeywordLine> lines(2);
    lines[0].Parse(std::string("$ a"));
    lines[1].Parse(std::string("layer d=1"));
    CKeywordLineList list;
    CLoadContext context;
    EXPECT_FALSE(list.TakeAsLoaded(lines, "lib.mac", context));
    EXPECT_TRUE(list.TakeAsLoaded(lines, "sheet.layer", context));
    EXPECT_EQ(list.GetCount(), 2);
}

}  // namespace
