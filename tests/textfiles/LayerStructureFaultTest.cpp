/*
 * Checks, for each case in a table, that DescribeLayerStructureFault names why a list of
 * statements gives no device, and that LayerDataErrorText turns the same list into the whole "File
 * data error!" message: the path, a colon and the fault when there is one, then the lines naming
 * the statements that cause it. Each case's text is cut at its newlines into parsed CKeywordLine
 * entries before either call, so both functions see the same list. A text that forms a device
 * expects an empty fault and a message that ends at the path.
 */
#include "textfiles/LayerStructureFault.h"

#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One table row: a short name printed for a failing case, the statements, the expected fault
// sentence, and the expected cause lines, each of which begins with its own newline.
struct FaultCase {
    const char* what;
    std::string text;   // statements, one a line
    std::string fault;  // what the second line of "File data error!" says after the path
    // The lines after it, which name the statements that cause the fault (the file is not on disk,
    // so they name the path without a line).
    std::string causes = "";
};

// Found by gtest for the parameter type, so a failing case prints by its short name instead of the
// raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

// Gives count copies of the line, each ended by a newline; Repeat("column w=1", 21) gives 21
// column statements, and a count of 0 gives an empty string.
std::string Repeat(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

// Each limit is passed by one: 21 columns against 20, 501 layer statements against 500, nine
// bottom contacts against 8. A layer_mater without column_num, or with column_num=0, is counted
// for column 1.
const FaultCase kCases[] = {
    {"a device", "begin_layer\ncolumn column_num=1 w=2\nlayer d=1\nend_layer\n", ""},
    {"no column", "begin_layer\nlayer d=1\nend_layer\n", "it has no column statement."},
    {"21 columns", "begin_layer\n" + Repeat("column w=1", 21) + "layer d=1\nend_layer\n",
     "it has 21 columns; at most 20 are read.", "\ndir/dev.layer: column (column 21)"},
    {"501 rows", "begin_layer\ncolumn w=1\n" + Repeat("layer d=1", 501) + "end_layer\n",
     "it has 501 layer statements; at most 500 are read.", "\ndir/dev.layer: layer (layer statement 501)"},
    {"nine bottom contacts", "begin_layer\ncolumn w=1\n" + Repeat("bottom_contact column_num=1 from=0 to=1", 9) +
                                 "layer d=1\nend_layer\n",
     "column 1 has more than 8 bottom contacts.", "\ndir/dev.layer: bottom_contact column_num=1 (contact 9 of the column)"},
    {"materials of rows never given",
     "begin_layer\ncolumn w=1\nlayer_mater macro_name=gaas column_num=1\nlayer d=1\n"
     "layer_mater macro_name=gaas column_num=1\nend_layer\n",
     "column 1 has 2 layer_mater statements but there are only 1 layer statements:",
     "\ndir/dev.layer: layer_mater column_num=1 (no layer statement for it)"},
    {"a misspelt layer statement",
     "begin_layer\ncolumn w=1\nlayer_mater macro_name=gaas column_num=1\nlayer d=1\n"
     "layer_mater macro_name=gaas column_num=1\nLayer d=1\nend_layer\n",
     "column 1 has 2 layer_mater statements but there are only 1 layer statements:",
     "\ndir/dev.layer: Layer (a keyword the program does not know, not read)"},
    {"material statements without a column number or with 0",
     "begin_layer\ncolumn w=1\ncolumn w=1\nlayer_mater macro_name=gaas\nlayer_mater macro_name=gaas column_num=2\n"
     "layer d=1\nlayer_mater macro_name=gaas column_num=0\nlayer_mater macro_name=gaas column_num=2\n"
     "layer d=1\nlayer_mater macro_name=gaas column_num=1\nend_layer\n",
     "column 1 has 3 layer_mater statements but there are only 2 layer statements:",
     "\ndir/dev.layer: layer_mater (no column_num, counted for column 1)"
     "\ndir/dev.layer: layer_mater column_num=0 (counted for column 1)"},
    {"cut off before end_layer", "begin_layer\ncolumn w=1\nlayer d=1\n",
     "begin_layer has no end_layer after it; the file may be cut off.",
     "\ndir/dev.layer: begin_layer (no end_layer after it)"},
};

// Each test gets its own ScriptedPrompts, made before the test body and destroyed after it.
class LayerStructureFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    ScriptedPrompts prompts;
};

}  // namespace

TEST_P(LayerStructureFaults, NameWhyTheStatementsMakeNoDevice)
{
    const FaultCase& c = GetParam();
    CKeywordLineList lines;
    std::size_t start = 0;
    // Only text ended by a newline becomes a statement; anything after the last newline would be
    // dropped, which is why every case ends in a newline, even the one that stops before
    // end_layer.
    for (std::size_t end = c.text.find('\n'); end != std::string::npos; start = end + 1, end = c.text.find('\n', start)) {
        CKeywordLine line;
        line.Parse(c.text.substr(start, end - start));
        lines.m_lines.push_back(line);
    }
    EXPECT_EQ(DescribeLayerStructureFault(lines), c.fault);
    // With an empty fault the expected text is just "File data error!" and the path; otherwise ":
    // " and the fault follow, then the cause lines.
    EXPECT_EQ(LayerDataErrorText("dir/dev.layer", lines),
              "File data error!\ndir/dev.layer" + (c.fault.empty() ? std::string() : ": " + c.fault) + c.causes);
}

// Runs the test once for each entry of kCases.
INSTANTIATE_TEST_SUITE_P(Statements, LayerStructureFaults, ::testing::ValuesIn(kCases));
