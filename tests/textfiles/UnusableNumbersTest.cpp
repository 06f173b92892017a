/*
 * Checks that, for the keyword lines read from a layer file and the files it includes,
 * CUnusableNumbers names each parameter whose value is no number, is empty where the reader takes
 * 0, or is below 0.00001, by file, line and parameter. Each case writes its files to a temporary
 * folder, reads them through CArchive and CKeywordLineList::Serialize, collects from the lines and
 * the file's path, and compares the report. The report starts with a fixed heading, and the
 * expected lines use "{dir}" for the folder. A second test shows that a long report names the
 * first thirty values and counts the others.
 */
#include "textfiles/UnusableNumbers.h"

#include "platform/Archive.h"
#include "statements/KeywordLineList.h"
#include "statements/LoadContext.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A value found, as the report's line gives it: "<file name>, line <n>: <param>=<text> (<reason>)".
struct NumbersCase {
    // Names the case in test output, by way of PrintTo below.
    const char* what;
    std::string text;                   // the ".layer" file
    std::string include;                // "part.inc", included by the text; "" none
    std::vector<std::string> expected;  // the report's lines after its first, "{dir}" the folder
};

void PrintTo(const NumbersCase& c, std::ostream* os) { *os << c.what; }

// Every value here is a usable number, so nothing is reported.
const char kSound[] =
    "begin_layer\r\n"
    "column column_num=1 w=2.5 mesh_num=6 r=1.2\r\n"
    "layer_mater macro_name=gaas column_num=1 n_doping=1e24 var1=0.3\r\n"
    "layer d=1.5 n=10 r=1 n_doping1=1e24 w1=2\r\n"
    "end_layer\r\n";

// Line numbers count every line of the file, comment, blank and continuation lines too, and a
// continued statement is reported at the line it starts on; values of an included file are listed
// before later ones of the including file.
const NumbersCase kCases[] = {
    {"a sound file", kSound, "", {}},
    {"a width that is no number", "begin_layer\r\ncolumn r=1 column_num=1 w=abc mesh_num=6\r\nlayer r=1 d=1 n=4\r\nend_layer\r\n",
     "", {"{dir}dev.layer, line 2: w=abc (not a number, read as 0)"}},
    {"a negative height and a zero width, all in one report",
     "begin_layer\r\ncolumn r=1 column_num=1 w=2 mesh_num=4\r\ncolumn r=1 column_num=2 w=3 mesh_num=4\r\nlayer r=1 d=-1 w2=0 n=4\r\nend_layer\r\n", "",
     {"{dir}dev.layer, line 4: d=-1 (less than 0.00001)", "{dir}dev.layer, line 4: w2=0 (less than 0.00001)"}},
    // Edge widths of 0 make a triangle; only a number is asked of them.
    {"edge widths of 0 are kept, a word is not",
     "begin_layer\r\ncolumn r=1 column_num=1 w=2 mesh_num=4\r\nlayer r=1 d=1 upper_w1=0 lower_w1=wide n=4\r\nend_layer\r\n", "",
     {"{dir}dev.layer, line 3: lower_w1=wide (not a number, read as 0)"}},
    {"numbers of materials, doping and contacts",
     "begin_layer\r\ncolumn r=1 column_num=1 w=2 mesh_num=4\r\nbottom_contact column_num=1 from=0 to=end contact_num=1\r\n"
     "layer_mater macro_name=gaas column_num=1 n_doping=lots var2=x\r\nlayer r=1 d=1 p_doping1=? n=4\r\nend_layer\r\n",
     "",
     {"{dir}dev.layer, line 3: to=end (not a number, read as 0)",
      "{dir}dev.layer, line 4: n_doping=lots (not a number, read as 0)",
      "{dir}dev.layer, line 4: var2=x (not a number, read as 0)",
      "{dir}dev.layer, line 5: p_doping1=? (not a number, read as 0)"}},
    {"texts that are not numbers of the reader are left alone",
     "begin_layer\r\ncolumn r=1 column_num=1 w=2 mesh_num=4\r\nlayer_mater macro_name=gaas column_num=1 solve_wave=no\r\n"
     "layer r=1 d=1 vcsel_type=dbr n=4\r\nend_layer\r\n",
     "", {}},
    // The parser leaves a parameter without its value out, so the reader takes it as 0.
    {"a height with no value", "begin_layer\r\ncolumn r=1 column_num=1 w=2 mesh_num=4\r\nlayer r=1 n=4 d=\r\nend_layer\r\n", "",
     {"{dir}dev.layer, line 3: d= (no value, read as 0)"}},
    {"numbers with no value, one of them on a continuation line",
     "begin_layer\r\ncolumn r=1 column_num=1 mesh_num=4 &&\r\n  w = \r\nbottom_contact column_num=1 from=0 to=1 contact_num=\r\n"
     "layer_mater macro_name=gaas column_num=1 var1=\r\nlayer r=1 d=1 n=4\r\nend_layer\r\n",
     "",
     {"{dir}dev.layer, line 2: w= (no value, read as 0)", "{dir}dev.layer, line 4: contact_num= (no value, read as 0)",
      "{dir}dev.layer, line 5: var1= (no value, read as 0)"}},
    // Where an empty value means "not given" the reader has its default; texts are no numbers.
    {"empty values the reader has a default for, and empty texts",
     "begin_layer\r\ncolumn r=1 column_num=1 w=2 mesh_num=4\r\n"
     "bottom_contact column_num=1 from=0 to=1 contact_num=1 contact_type=schottky barrier=\r\n"
     "top_contact column_num=1 from=0 to=1 contact_num=2 contact_type=schottky work_function=\r\n"
     "layer_mater macro_name=contact column_num=1 var1=3 var2=1 var3=0.7 var4=\r\n"
     "layer_mater macro_name=gaas column_num=1 n_doping=\r\n"
     "layer_mater macro_name=gaas column_num=1 embedded_structure=\r\n"
     "layer r=1 d=1 gaussian_tail= n=4\r\nlayer r=1 d=1 w1= n=4\r\nlayer r=1 d=1 upper_w1= n=4\r\nlayer r=1 d=1 n_doping1= n=4\r\n"
     "layer r=1 d=1 vcsel_type= n=4\r\nlayer_mater column_num=1 macro_name=\r\n"
     "bottom_contact column_num=1 contact_num=3 from=0 to=1 contact_type=\r\nend_layer\r\n",
     "", {}},
    {"an equals sign inside a bracketed value is no empty value",
     "begin_layer\r\ncolumn r=1 column_num=1 w=2 mesh_num=4\r\nlayer r=1 d=1 n=4 vcsel_type=[a =\r\nend_layer\r\n", "", {}},
    {"lines counted past comments, blank lines and continued statements",
     "$ title\r\n\r\nbegin_layer\r\ncolumn r=1 column_num=1 w=2 &&\r\n  mesh_num=4\r\n\r\n\r\nlayer r=1 n=4 &&\r\n  d=-2\r\nend_layer\r\n",
     "", {"{dir}dev.layer, line 8: d=-2 (less than 0.00001)"}},
    {"a value of an included file is named in that file",
     "begin_layer\r\ncolumn r=1 column_num=1 w=2 mesh_num=4\r\ninclude file=part.inc\r\nlayer r=1 d=x n=4\r\nend_layer\r\n",
     "$ rows\r\nlayer r=1 d=1 n=z\r\n",
     {"{dir}part.inc, line 2: n=z (not a number, read as 0)", "{dir}dev.layer, line 4: d=x (not a number, read as 0)"}},
};

class UnusableNumbersCases : public ::testing::TestWithParam<NumbersCase> {
protected:
    ScriptedPrompts prompts;
    // Holds the written files for one case.
    TempFolder folder;
};

}  // namespace

TEST_P(UnusableNumbersCases, AreNamedWithTheirFileLineAndParameter)
{
    const NumbersCase& c = GetParam();
    const std::string path = folder.Write("dev.layer", c.text);
    if (!c.include.empty())
        folder.Write("part.inc", c.include);
    CKeywordLineList lines;
    CLoadContext context;
    CArchive archive;
    // The size limit is the one layer files are loaded with.
    ASSERT_TRUE(archive.OpenLoad(path, kMaxLayerFileBytes));
    ASSERT_TRUE(lines.Serialize(archive, context));

    CUnusableNumbers numbers;
    numbers.Collect(lines, path);
    // IsEmpty must agree with whether any line is expected, even where no report is compared.
    EXPECT_EQ(numbers.IsEmpty(), c.expected.empty());
    std::string expected = "Some values cannot be used as numbers:";
    // The loop copies each line, so replacing the five characters of "{dir}" with the folder path
    // leaves the case itself unchanged.
    for (std::string line : c.expected)
        expected += "\n" + line.replace(0, 5, folder.File(""));
    if (!c.expected.empty()) {
        EXPECT_EQ(numbers.Report(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableNumbersCases, ::testing::ValuesIn(kCases));

TEST(UnusableNumbers, AReportOfManyValuesNamesTheFirstThirtyAndCountsTheRest)
{
    ScriptedPrompts prompts;
    TempFolder folder;
    std::string text = "begin_layer\r\ncolumn column_num=1 w=2 r=1 mesh_num=4\r\n";
    for (int i = 0; i < 32; ++i)
        text += "layer d=0 r=1 n=4\r\n";
    const std::string path = folder.Write("many.layer", text + "end_layer\r\n");
    CKeywordLineList lines;
    CLoadContext context;
    CArchive archive;
    ASSERT_TRUE(archive.OpenLoad(path, kMaxLayerFileBytes));
    ASSERT_TRUE(lines.Serialize(archive, context));
    CUnusableNumbers numbers;
    numbers.Collect(lines, path);
    // All 32 values are collected; only the report is cut short.
    EXPECT_EQ(numbers.Values().size(), 32u);
    const std::string report = numbers.Report();
    EXPECT_NE(report.find(path + ", line 32: d=0 (less than 0.00001)\nand 2 more."), std::string::npos) << report;
    // No value past the thirtieth is named in the report.
    EXPECT_EQ(report.find("line 33"), std::string::npos) << report;
}
