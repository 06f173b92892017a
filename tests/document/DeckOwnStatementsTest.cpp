// A deck's own statements that a save with no edit would write with another meaning, or leave out,
// are named at the open by the deck's file and line, with what they are read as; the save then
// writes what the message said. Each case changes the deck of two z-segments (a taper between
// them, a material block each) in one place.

#include "SaveFilesFixture.h"
#include "platform/NumberText.h"
#include "support/FileBytes.h"
#include "support/StatementLines.h"
#include "textfiles/ChangedStatements.h"
#include "textfiles/ReaderDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kFixture[] = TESSARON_FIXTURES "/sol/rows_include/";
const char* const kFiles[] = {"taper.sol", "taper1.layer", "taper2.layer", "active.inc", "taper1.gain", "taper2.gain"};
const char kNotReadAsWritten[] = "Some statements are not read as they are written:";

struct DeckCase {
    const char* what;
    std::string from;                // a line of the sound deck, or a run of lines
    std::string to;                  // what stands there instead
    std::vector<std::string> named;  // the message's lines after its first, the deck's path left out
};

void PrintTo(const DeckCase& c, std::ostream* os) { *os << c.what; }

const DeckCase kCases[] = {
    {"the sound deck", "", "", {}},
    // The save writes the taper points of every z-segment, or none when their counts disagree.
    {"the z-segments' taper line counts disagree",
     "    taper_line=1 taper_points1=(2.000000 4.000000)\r\n",
     "    taper_line=2 taper_points1=(2.000000 4.000000) taper_points2=(3.000000 5.000000)\r\n",
     {"line 4: z_structure (taper_line=1 left out by a save; taper_points1=(2.000000 2.000000) left out by a save)",
      "line 6: z_structure (taper_line=2 left out by a save; taper_points1=(2.000000 4.000000) left out by a save; "
      "taper_points2=(3.000000 5.000000) left out by a save)"}},
    {"a taper line count with a point missing",
     "    taper_line=1 taper_points1=(2.000000 4.000000)\r\n", "    taper_line=2 taper_points1=(2.000000 4.000000)\r\n",
     {"line 4: z_structure (taper_line=1 left out by a save; taper_points1=(2.000000 2.000000) left out by a save)",
      "line 6: z_structure (taper_line=2 left out by a save; taper_points1=(2.000000 4.000000) left out by a save)"}},
    {"a taper point with a comma between its numbers",
     "taper_points1=(2.000000 2.000000)", "taper_points1=(2.000000,2.000000)",
     {"line 4: z_structure (taper_points1=(2.000000,2.000000) read as (0 2.))"}},
    {"a taper point in other numbers", "taper_points1=(2.000000 4.000000)", "taper_points1=(2 4.0e0)", {}},
    // Blanks inside the brackets are layout: the point reads as written.
    {"a taper point with blanks inside its brackets", "taper_points1=(2.000000 4.000000)", "taper_points1=( 2 4 )", {}},
    {"a load_mesh statement twice",
     "load_mesh mesh_inf=taper2.msh zseg_num=2\r\n",
     "load_mesh mesh_inf=taper2.msh zseg_num=2\r\nload_mesh mesh_inf=taper2.msh zseg_num=2\r\n",
     {"line 10: load_mesh (read as z-segment 2's load_mesh again: not read; a save leaves it out)"}},
    {"an output statement twice",
     "output sol_outf=taper1.out zseg_num=1\r\n",
     "output sol_outf=taper1.out zseg_num=1\r\noutput sol_outf=taper1.out zseg_num=1\r\n",
     {"line 11: output (read as z-segment 1's output again: not read; a save leaves it out)"}},
    // Without its number the output is z-segment 1's: the save merges its parameters into the one
    // it writes for z-segment 1.
    {"a z-segment number's name misspelled",
     "output sol_outf=taper2.out zseg_num=2", "output sol_outf=taper2.out zseg_nm=2",
     {"line 10: output (a save adds zseg_nm=2)",
      "line 11: output (zseg_nm resembles zseg_num: not read; no zseg_num, read as z-segment 1's output again: a save "
      "writes zseg_nm=2 into the first and leaves the rest out)"}},
    {"an include moved out of its material block",
     "include file=taper1.gain\r\nend_zmater\r\n", "end_zmater\r\ninclude file=taper1.gain\r\n",
     {"line 14: include (not read; a save leaves it out)"}},
    {"an include moved into the next material block",
     "include file=taper1.gain\r\nend_zmater\r\nbegin_zmater zseg_num=2\r\n",
     "end_zmater\r\nbegin_zmater zseg_num=2\r\ninclude file=taper1.gain\r\n",
     {}},
    // The reader adds a block without a number to the z-segment of the block before.
    {"a second material block without a number",
     "begin_zmater zseg_num=2\r\n", "begin_zmater\r\n",
     // The first block's end goes below the statements the save writes into that block.
     {"line 14: end_zmater (moved: a save writes it in another place)",
      "line 15: begin_zmater (another material block of z-segment 1: a save writes its statements into one block)",
      "line 17: end_zmater (another material block of z-segment 1: a save writes its statements into one block)"}},
    {"one flow through the device, with an output for each z-segment",
     "3d_flow=no", "3d_flow=yes",
     {"line 10: output (sol_outf=taper1.out read as taper.out; zseg_num=1 left out by a save)", "line 11: output (not read; a save leaves it out)"}},
};

// The text with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The statements of a deck's text, read flat.
std::vector<CKeywordLine> Statements(const std::string& bytes)
{
    std::vector<CKeywordLine> statements;
    for (auto& [line, statement] : StatementsWithLines(bytes))
        statements.push_back(std::move(statement));
    return statements;
}

// How many of the statements say what the statement says.
long CountSaying(const std::vector<CKeywordLine>& statements, const CKeywordLine& statement)
{
    CKeywordLineList list;
    for (const CKeywordLine& line : statements)
        list.Append(line);
    const CReaderDefaults defaults(list, nullptr);
    return std::count_if(statements.begin(), statements.end(),
                         [&](const CKeywordLine& line) { return CChangedStatements::SaySame(statement, line, defaults); });
}

class DeckOwnStatements : public SaveFilesFixture, public ::testing::WithParamInterface<DeckCase> {
protected:
    DeckOwnStatements() { prompts.AllowUnscripted(); }

    // The deck's statement on line n (from 1) of its text.
    static CKeywordLine StatementOnLine(const std::string& bytes, int n)
    {
        for (auto& [line, statement] : StatementsWithLines(bytes))
            if (line == n)
                return statement;
        ADD_FAILURE() << "no statement on line " << n;
        return CKeywordLine();
    }

    // The saved deck says what a message line says of the statement on its line: it writes the
    // statement it is read as, with the parameters named as they differ, or writes it fewer times
    // than the deck did.
    void ExpectSavedAsNamed(const std::string& opened, const std::string& saved, const std::string& named)
    {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(named, parts, std::regex(R"(line (\d+): (\S+) \((.*)\))"))) << named;
        const CKeywordLine statement = StatementOnLine(opened, std::stoi(parts[1]));
        EXPECT_EQ(statement.m_strKeyword, parts[2].str());
        const std::string reason = parts[3];
        const std::vector<CKeywordLine> after = Statements(saved);
        if (std::regex_search(reason, parts, std::regex(R"(another material block of z-segment (\d+): )"))) {
            const std::string number = parts[1];
            EXPECT_EQ(std::count_if(after.begin(), after.end(), [&](const CKeywordLine& line) {
                          return line.m_strKeyword == "begin_zmater" && line.GetParam("zseg_num") == number;
                      }),
                      1)
                << named << "\n" << saved;
            return;
        }
        // Moved: written as often as the deck wrote it, elsewhere.
        if (reason == "moved: a save writes it in another place") {
            EXPECT_EQ(CountSaying(after, statement), CountSaying(Statements(opened), statement)) << named << "\n" << saved;
            return;
        }
        if (reason.find("a save leaves it out") != std::string::npos) {
            EXPECT_LT(CountSaying(after, statement), CountSaying(Statements(opened), statement)) << named << "\n" << saved;
            return;
        }
        // The statement itself is not written again; each parameter named is written as named.
        EXPECT_EQ(CountSaying(after, statement), 0) << named << "\n" << saved;
        for (std::size_t start = 0; start <= reason.size();) {
            const std::size_t end = std::min(reason.find("; ", start), reason.size());
            ExpectParamSavedAsNamed(statement, after, reason.substr(start, end - start), saved);
            start = end + 2;
        }
    }

    // One part of a reason: a parameter the save leaves out, writes with another value, supplies
    // or takes from another statement; a name that resembles one the statement takes.
    static void ExpectParamSavedAsNamed(const CKeywordLine& statement, const std::vector<CKeywordLine>& after,
                                        const std::string& part, const std::string& saved)
    {
        std::smatch parts;
        // Whether a saved statement of the keyword holds the parameter with a value shown as shown.
        const auto written = [&](const std::string& name, const std::string& shown) {
            return std::any_of(after.begin(), after.end(), [&](const CKeywordLine& line) {
                const std::string* value = line.FindParamValue(name);
                return line.m_strKeyword == statement.m_strKeyword && value && Compact(*value) == shown;
            });
        };
        if (std::regex_match(part, parts, std::regex(R"((\S+)=(.*) left out by a save)"))) {
            EXPECT_EQ(statement.GetParam(parts[1].str()), parts[2].str()) << part;
            EXPECT_FALSE(written(parts[1], Compact(parts[2]))) << part << "\n" << saved;
        } else if (std::regex_match(part, parts, std::regex(R"((\S+)=(.*) read as (.*))"))) {
            EXPECT_EQ(statement.GetParam(parts[1].str()), parts[2].str()) << part;
            EXPECT_TRUE(written(parts[1], parts[3])) << part << "\n" << saved;
        } else if (std::regex_match(part, parts, std::regex(R"((\S+) missing \(read as (.*)\))")) ||
                   std::regex_match(part, parts, std::regex(R"(a save adds (\S+)=(.*))"))) {
            EXPECT_EQ(statement.FindParamValue(parts[1].str()), nullptr) << part;
            EXPECT_TRUE(written(parts[1], parts[2])) << part << "\n" << saved;
        } else if (std::regex_match(part, parts,
                                    std::regex(R"((?:no \S+, )?read as z-segment \d+'s \S+ again: a save writes (\S+)=(\S+) )"
                                               R"(into the first and leaves the rest out)"))) {
            EXPECT_NE(statement.FindParamValue(parts[1].str()), nullptr) << part;
            EXPECT_TRUE(written(parts[1], parts[2])) << part << "\n" << saved;
        } else if (std::regex_match(part, parts, std::regex(R"((\S+) resembles (\S+): not read)"))) {
            EXPECT_NE(statement.FindParamValue(parts[1].str()), nullptr) << part;
        } else {
            ADD_FAILURE() << "a reason the test does not know: " << part;
        }
    }

    // A value as the message shows it: each number (alone or in a bracket group) in its compact form.
    static std::string Compact(const std::string& value)
    {
        const bool group = value.size() >= 2 && value.front() == '(' && value.back() == ')';
        std::istringstream words(group ? value.substr(1, value.size() - 2) : value);
        std::string text;
        for (std::string word; words >> word;) {
            NormalizeNumberText(word);
            text += (text.empty() ? "" : " ") + word;
        }
        return group ? "(" + text + ")" : text;
    }

    // Every statement the message does not name is written again, each by a statement of its own.
    static void ExpectUnnamedSavedAgain(const std::string& opened, const std::string& saved, const std::set<int>& named)
    {
        const std::vector<CKeywordLine> after = Statements(saved);
        CKeywordLineList list;
        for (const CKeywordLine& line : after)
            list.Append(line);
        const CReaderDefaults defaults(list, nullptr);
        std::vector<bool> taken(after.size(), false);
        for (const auto& [line, statement] : StatementsWithLines(opened)) {
            if (named.count(line))
                continue;
            bool kept = false;
            for (std::size_t j = 0; j < after.size() && !kept; ++j)
                if (!taken[j] && CChangedStatements::SaySame(statement, after[j], defaults))
                    kept = taken[j] = true;
            EXPECT_TRUE(kept) << "line " << line << " not named and not saved again: " << statement.m_strKeyword
                              << " " << statement.FormatParams() << "\n" << saved;
        }
    }
};

TEST_P(DeckOwnStatements, AreNamedAtTheOpenAndSavedAsNamed)
{
    const DeckCase& c = GetParam();
    for (const char* name : kFiles)
        work.Write(std::string("deck/") + name, ExistingFileBytes(kFixture + std::string(name)));
    const std::string deck = work.File("deck/taper.sol");
    const std::string opened = Replaced(FileBytes(deck), c.from, c.to);
    work.Write("deck/taper.sol", opened);

    ASSERT_TRUE(doc().OnOpenDocument(deck));
    std::vector<std::string> expected;
    if (!c.named.empty()) {
        std::string text = kNotReadAsWritten;
        for (const std::string& line : c.named)
            text += "\n" + deck + ", " + line;
        expected.push_back(text);
    }
    const std::vector<std::string> messages = prompts.Texts();
    EXPECT_EQ(messages, expected);

    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    const std::string saved = FileBytes(deck);
    for (const std::string& line : c.named)
        ExpectSavedAsNamed(opened, saved, line);
    ExpectUnnamedSavedAgain(opened, saved, NamedLines(messages, deck));
}

INSTANTIATE_TEST_SUITE_P(TwoZSegments, DeckOwnStatements, ::testing::ValuesIn(kCases));

}  // namespace
