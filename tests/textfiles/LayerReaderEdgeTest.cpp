/*
 * These tests push the layer statement reader past its edges and check what it keeps. The cases
 * cover text that overruns the column, row or contact records or is cut off, text with no column
 * statement, how columns are ordered, contact links to the previous z-segment, and labels on
 * unknown column numbers. They also cover macro names and variables, per-column widths and doping,
 * a misplaced grating, comment blocks and "new_doping" statements. Each test loads text into a
 * LayerFileHarness and calls Read for one z-segment index. It expects 1 when the text is taken and
 * 0 when refused, then inspects h.zsegs, h.vcsel, h.lines or the prompts recorded by
 * ScriptedPrompts.
 */
#include <gtest/gtest.h>

#include "LayerFileHarness.h"
#include "support/ScriptedPrompts.h"
#include "textfiles/LayerComments.h"
#include "textfiles/LayerStatementReader.h"

namespace {

// Joins count copies of line, so Repeat("a\n", 3) gives "a\na\na\n"; a count of zero or less gives
// an empty string.
std::string Repeat(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

// One material statement and one layer row for column 1, appended so the only fault in a case's
// text is the one under test.
const std::string kOneRow = "layer_mater macro_name=gaas column_num=1\nlayer d=1 n=2 r=1\n";

// Text that does not fit the records, or that was cut off, is refused and changes nothing.
TEST(LayerReaderRefusal, UnfitOrTruncatedTextLeavesTheZSegmentAsItWas)
{
    // Each case pairs a trace name with a text that the reader must refuse as a whole.
    struct Case {
        const char* what;
        std::string text;
    };
    // Each over-limit case is one past what WhatStillFitsIsRead reads: 21 columns against 20, 501
    // rows against 500, and 9 bottom or top contacts against 8. The last two cases are cut short:
    // one never reaches "end_layer", and the other ends a material statement's group without its
    // layer row.
    const Case cases[] = {
        {"21 columns", Repeat("column column_num=1 w=1\n", 21) + "layer d=1\n"},
        {"501 rows", "column column_num=1 w=1\n" + Repeat("layer d=1 n=1 r=1\n", 501)},
        {"9 bottom contacts", "column column_num=1 w=1\n" + Repeat("bottom_contact column_num=1 from=0 to=1\n", 9) + kOneRow},
        {"9 top contacts", "column column_num=1 w=1\n" + Repeat("top_contact column_num=1 from=0 to=1\n", 9) + kOneRow},
        {"no end_layer", "begin_layer\ncolumn column_num=1 w=1\n" + kOneRow},
        {"cut inside a row", "begin_layer\ncolumn column_num=1 w=1\n" + kOneRow +
                                 "layer_mater macro_name=gaas column_num=1\nend_layer\n"},
    };
    // Every case starts from a fresh harness holding the ridge fixture, so the z-segment it
    // compares against is a known good one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        LayerFileHarness h;
        ASSERT_TRUE(h.LoadFixture("ridge_two_columns.layer"));
        ASSERT_EQ(1, h.Read(0));
        // Taken before the bad text is loaded, so a refused read can be shown to leave both the
        // z-segment and the section list untouched.
        const CZSegment before = h.zsegs[0];
        const std::size_t sections = h.vcsel.size();
        ASSERT_TRUE(h.LoadText(c.text));
        EXPECT_EQ(0, h.Read(0));
        ExpectSameZSegment(before, h.zsegs[0]);
        EXPECT_EQ(sections, h.vcsel.size());
        // The refusal must also be silent: no prompt text may be shown.
        EXPECT_TRUE(prompts.Texts().empty());
    }
}

TEST(LayerReaderRefusal, WhatStillFitsIsRead)
{
    LayerFileHarness h;
    // Twenty columns and eight bottom contacts for one column is the most that still reads. The
    // one extra contact goes to column 20, which shows the limit is counted per column.
    ASSERT_TRUE(h.LoadText(Repeat("column column_num=1 w=1\n", 20) + "bottom_contact column_num=20 from=0 to=1\n" +
                           Repeat("bottom_contact column_num=1 from=0 to=1\n", 8)));
    ASSERT_EQ(1, h.Read(0));
    EXPECT_EQ(20, h.zsegs[0].GetColumnCount());
    EXPECT_EQ(8, h.zsegs[0].GetColumn(0).m_Contacts.GetBottomCount());
    EXPECT_EQ(1, h.zsegs[0].GetColumn(19).m_Contacts.GetBottomCount());
    // Neither "begin_layer" nor "end_layer": read like the same text with them.
    EXPECT_EQ(0, h.zsegs[0].GetColumn(0).GetLayersInUse());
}

// A material statement with no column statement before it is refused, no column is created, and
// the harness's stored lines are not rewritten.
TEST(LayerReader, NoColumnStatement)
{
    LayerFileHarness h;
    const std::string text = "layer_mater macro_name=contact column_num=1 contact_num=2\nlayer d=1\n";
    ASSERT_TRUE(h.LoadText(text));
    // Snapshot of the stored lines, compared after the refused read.
    const std::string before = h.lines.StoreRawText();
    EXPECT_EQ(0, h.Read(0));
    EXPECT_EQ(0, h.zsegs[0].GetColumnCount());
    EXPECT_EQ(before, h.lines.StoreRawText());
}

TEST(LayerReader, ColumnsByOrderAndLayersInUse)
{
    LayerFileHarness h;
    // Both column statements give column_num out of order, and the material statements all name
    // column 2.
    ASSERT_TRUE(h.LoadText("column column_num=2 w=1\ncolumn column_num=1 w=2\n"
                           "layer_mater macro_name=a column_num=2\nlayer_mater column_num=2\n"
                           "layer_mater macro_name=b column_num=2\n" +
                           Repeat("layer d=1\n", 7)));
    ASSERT_EQ(1, h.Read(0));
    const CZSegment& z = h.zsegs[0];
    // Columns follow the order of their statements, not their column_num. The statement saying
    // column_num=2 with w=1 becomes column 0, and the one saying column_num=1 with w=2 becomes
    // column 1.
    EXPECT_FLOAT_EQ(1.0f, z.GetColumn(0).m_Size.m_fLowerWidth);
    EXPECT_FLOAT_EQ(2.0f, z.GetColumn(1).m_Size.m_fLowerWidth);
    // Column 0 has no material statement, yet it counts all seven layer rows.
    EXPECT_EQ(7, z.GetColumn(0).GetLayersInUse());
    // The statement without a macro name stands between two layers of its column: it is a layer
    // too, or the column's later layers would move down a row.
    EXPECT_EQ(3, z.GetColumn(1).GetLayersInUse());
}

TEST(LayerReader, ContactRangesLinkToThePreviousZSegment)
{
    LayerFileHarness h;
    // Two z-segments, so that reading index 1 has an earlier segment to link to.
    h.ctx.zsegCount = 2;
    ASSERT_TRUE(h.LoadText("column column_num=1 w=1\nbottom_contact column_num=1 from=0 to=1 contact_num=3\n"
                           "layer d=1\nleft_contact from=0 to=1 contact_num=1\n"));
    // Segment 0 has no earlier segment, so its bottom range and its left contact both keep a link
    // of 0.
    ASSERT_EQ(1, h.Read(0));
    EXPECT_EQ(0, h.zsegs[0].GetColumn(0).m_Contacts.Bottom(0).m_nLink);
    EXPECT_EQ(0, h.zsegs[0].m_SideContacts[0].m_Contacts[0].m_nLink);

    ASSERT_TRUE(h.LoadText("column column_num=1 w=1\ncolumn column_num=2 w=1\n"
                           "bottom_contact column_num=1 from=0 to=1 contact_num=3\n"
                           "bottom_contact column_num=1 from=1 to=2 contact_num=3\n"
                           "bottom_contact column_num=2 from=0 to=1 contact_num=1\n"
                           "layer d=1\nleft_contact from=0 to=1\nright_contact from=0 to=1\n"));
    // This read happens after segment 0 holds one bottom range of column 1 and one left contact.
    // Only ranges with a counterpart in segment 0 get a link of 1.
    ASSERT_EQ(1, h.Read(1));
    const CZSegment& z = h.zsegs[1];
    EXPECT_EQ(1, z.GetColumn(0).m_Contacts.Bottom(0).m_nLink);
    EXPECT_EQ(0, z.GetColumn(0).m_Contacts.Bottom(1).m_nLink);  // no second range before
    EXPECT_EQ(0, z.GetColumn(1).m_Contacts.Bottom(0).m_nLink);  // no such column before
    const CContactRec& left = z.m_SideContacts[0].m_Contacts[0];
    EXPECT_EQ(1, left.m_nLink);
    // The left contact here gives neither contact_num nor a type, so it reads as 0 and an empty
    // string and does not copy segment 0's contact number.
    EXPECT_EQ(0, left.m_nContactNum);
    EXPECT_EQ("", left.m_strType);
    EXPECT_EQ(0, z.m_SideContacts[0].m_Contacts[1].m_nLink);  // no right contact before
}

// A "column_num" that names no column of the z-segment has no column to carry its labels.
TEST(LayerReader, LabelsOfAColumnNumberWithoutColumnAreLeftOut)
{
    // Column 0 gets label "a". The second column statement still creates column 1, because
    // GetColumn(1) is read, but label "b" after it is dropped whether the number is zero, negative
    // or past the last column.
    for (const char* number : {"0", "-1", "3", "99"}) {
        SCOPED_TRACE(number);
        LayerFileHarness h;
        ASSERT_TRUE(h.LoadText(std::string("column column_num=1 w=1\ncolumn_position label=a location=left\n"
                                           "column column_num=") +
                               number + " w=1\ncolumn_position label=b location=right\nlayer d=1\n"));
        ASSERT_EQ(1, h.Read(0));
        const CZSegment& z = h.zsegs[0];
        ASSERT_EQ(1u, z.GetColumn(0).m_Labels.size());
        EXPECT_EQ("a", z.GetColumn(0).m_Labels[0].m_strText);
        EXPECT_TRUE(z.GetColumn(1).m_Labels.empty());
    }
}

TEST(LayerReader, MacroNamesVariablesAndSymbols)
{
    // Per case: the material statement's parameters, the expected bulk macro name, its six
    // variables, and the active macro name.
    struct Case {
        const char* statement;
        const char* bulk;
        std::vector<double> vars;
        const char* active;
    };
    // Traced cases: "contact_gold" takes the "_old_style" suffix and fills the five unset
    // variables with -9999, while "mycontact" leaves them 0. "contact" takes contact_num=2 and
    // schottky as its first two variables. The active macro "qw" takes the suffix too, and avar1
    // does not reach the bulk variables.
    const Case cases[] = {
        {"macro_name=contact_gold var1=2", "contact_gold_old_style", {2, -9999, -9999, -9999, -9999, -9999}, "void macro"},
        {"macro_name=mycontact var1=2", "mycontact_old_style", {2, 0, 0, 0, 0, 0}, "void macro"},
        {"macro_name=contact contact_num=2 contact_type=schottky", "contact_old_style",
         {2, 1, -9999, -9999, -9999, -9999}, "void macro"},
        {"macro_name=algaas active_macro=qw avar1=5", "algaas_old_style", {0, 0, 0, 0, 0, 0}, "qw_old_style"},
        {"macro_name=void", "void macro", {0, 0, 0, 0, 0, 0}, "void macro"},
        // Symbols put values into the order of the macro's definition.
        {"macro_name=ingaas var_symbol1=strain var1=3 var_symbol2=x var2=0.4", "ingaas", {0.4, 3, 0, 0, 0, 0}, "void macro"},
        // A macro the list does not know keeps the file's order.
        {"macro_name=other var_symbol1=strain var1=3", "other", {3, 0, 0, 0, 0, 0}, "void macro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        LayerFileHarness h;
        ASSERT_TRUE(h.LoadText(std::string("column column_num=1 w=1\nlayer_mater column_num=1 ") + c.statement +
                               "\nlayer d=1\n"));
        ASSERT_EQ(1, h.Read(0));
        const CLayerMaterial& m = h.zsegs[0].GetColumn(0).GetLayer(0).m_Material;
        EXPECT_EQ(c.bulk, m.m_Bulk.m_strName);
        // All six bulk variables are compared, not just the ones the statement set.
        EXPECT_EQ(c.vars, std::vector<double>(m.m_Bulk.m_dVar, m.m_Bulk.m_dVar + 6));
        EXPECT_EQ(c.active, m.m_Active->m_strName);
    }
}

TEST(LayerReader, DopingWidthsAndSections)
{
    LayerFileHarness h;
    // Column 1 gets n and p doping from its material statement, while column 2's row adds
    // p_doping2. The row gives column 1 its upper and lower widths, and gives column 2 both
    // upper_w2 and w2.
    ASSERT_TRUE(h.LoadText("column column_num=1 w=4\ncolumn column_num=2 w=4\n"
                           "vcsel_section vcsel_type=s1 mesh_points=1e2\n"
                           "layer_mater macro_name=a column_num=1 n_doping=1e24 p_doping=2e23 solve_wave=YES\n"
                           "layer_mater macro_name=a column_num=2 n_doping=1e24 p_doping=2e23\n"
                           "layer d=1 upper_w1=2 lower_w1=3 upper_w2=2 w2=5 p_doping2=5e22 vcsel_type=s1\n"));
    ASSERT_EQ(1, h.Read(0));
    const CLayerRec& first = h.zsegs[0].GetColumn(0).GetLayer(0);
    const CLayerRec& second = h.zsegs[0].GetColumn(1).GetLayer(0);
    // With both n_doping and p_doping on the material statement, the layer reads as "n" with the n
    // value.
    EXPECT_EQ("n", first.m_Doping.m_strKind);
    EXPECT_FLOAT_EQ(1e24f, first.m_Doping.m_fValue);
    EXPECT_EQ("p", second.m_Doping.m_strKind);
    // Column 2's row doping p_doping2=5e22 replaces the "n" doping of its material statement.
    EXPECT_FLOAT_EQ(5e22f, second.m_Doping.m_fValue);
    // solve_wave=YES reads as 0.
    EXPECT_EQ(0, first.m_nSolveWave);
    EXPECT_EQ((std::vector<float>{4, 2, 3}), (std::vector<float>{first.m_fWidth, first.m_fUpperWidth, first.m_fLowerWidth}));
    // For column 2, w2=5 sets the width, the upper width and the lower width alike, overruling the
    // earlier upper_w2=2.
    EXPECT_EQ((std::vector<float>{5, 5, 5}), (std::vector<float>{second.m_fWidth, second.m_fUpperWidth, second.m_fLowerWidth}));
    // Integer conversion on the layer, decimal conversion truncated in the document's list.
    EXPECT_EQ(1, first.m_Vcsel->m_nMeshPoints);
    ASSERT_EQ(1u, h.vcsel.size());
    EXPECT_EQ(100, h.vcsel[0].m_nMeshPoints);
    // The section statement gave no grating model or active flag, so these are the values it ends
    // up with.
    EXPECT_EQ("1layer", h.vcsel[0].m_strGratingModel);
    EXPECT_EQ("no", h.vcsel[0].m_strActive);
}

// A row's doping parameter belongs to the column its number names in whole: "n_doping12" is the
// doping of column 12, not of column 1.
TEST(LayerReader, DopingOfTwoDigitColumns)
{
    std::string text;
    // Twelve columns, so that doping names with a two-digit column number exist.
    for (int c = 1; c <= 12; ++c) text += "column column_num=" + std::to_string(c) + " w=1\n";
    for (int c = 1; c <= 12; ++c) text += "layer_mater macro_name=a column_num=" + std::to_string(c) + "\n";
    text += "layer d=1 n_doping12=5e22 p_doping2=1e23 n_doping11=2e22\n";
    LayerFileHarness h;
    ASSERT_TRUE(h.LoadText(text));
    ASSERT_EQ(1, h.Read(0));
    std::vector<std::string> kinds;
    for (int c = 0; c < 12; ++c) kinds.push_back(h.zsegs[0].GetColumn(c).GetLayer(0).m_Doping.m_strKind);
    // Column 1 stays "none" even though n_doping12 and n_doping11 both start with "n_doping1".
    // Column 2 reads "p", and columns 11 and 12 read "n".
    EXPECT_EQ((std::vector<std::string>{"none", "p", "none", "none", "none", "none", "none", "none", "none", "none",
                                        "n", "n"}),
              kinds);
    EXPECT_FLOAT_EQ(2e22f, h.zsegs[0].GetColumn(10).GetLayer(0).m_Doping.m_fValue);
    EXPECT_FLOAT_EQ(5e22f, h.zsegs[0].GetColumn(11).GetLayer(0).m_Doping.m_fValue);
}

// The widths and the doping a row gives each column are found by name as a lookup finds them: of a
// name given twice the first counts (even when its value is empty), a column number is read whole
// and only as "%d" writes it, and one doping name can name more than one column.
struct RowParamCase {
    // Expected results per column, in column order: widths as width, upper and lower, then doping
    // kind and value.
    const char* row;
    std::vector<std::vector<float>> widths;  // per column: width, upper, lower
    std::vector<std::string> kinds;
    std::vector<float> dopings;
};

// Lets gtest show a failing case by its row text rather than by raw bytes.
void PrintTo(const RowParamCase& c, std::ostream* os) { *os << c.row; }

class LayerReaderRowParams : public ::testing::TestWithParam<RowParamCase> {};

// Three columns of width 4, each with a material statement; the row under test is the only layer
// row.
TEST_P(LayerReaderRowParams, EachColumnTakesItsOwn)
{
    const RowParamCase& c = GetParam();
    std::string text;
    for (int k = 1; k <= 3; ++k) text += "column column_num=" + std::to_string(k) + " w=4\n";
    for (int k = 1; k <= 3; ++k) text += "layer_mater macro_name=a column_num=" + std::to_string(k) + "\n";
    text += std::string(c.row) + "\n";
    LayerFileHarness h;
    ASSERT_TRUE(h.LoadText(text));
    ASSERT_EQ(1, h.Read(0));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        const CLayerRec& layer = h.zsegs[0].GetColumn(k).GetLayer(0);
        EXPECT_EQ(c.widths[static_cast<std::size_t>(k)],
                  (std::vector<float>{layer.m_fWidth, layer.m_fUpperWidth, layer.m_fLowerWidth}));
        EXPECT_EQ(c.kinds[static_cast<std::size_t>(k)], layer.m_Doping.m_strKind);
        EXPECT_FLOAT_EQ(c.dopings[static_cast<std::size_t>(k)], layer.m_Doping.m_fValue);
    }
}

// Case 1: the empty "upper_w1=" comes first, so column 1's upper width stays 4, and lower_w1=2 and
// w2=5 win over their repeats. Case 2: padded, partial or unnumbered names set nothing, leaving
// only w3=1. Case 3: "x_doping1_doping3" gives columns 1 and 3 kind "x", and n_doping2x=8 stands
// before p_doping2. Case 4: p_doping20 and pp_doping03 match no column.
INSTANTIATE_TEST_SUITE_P(
    Names, LayerReaderRowParams,
    ::testing::Values(
        RowParamCase{"layer d=1 upper_w1= upper_w1=7 lower_w1=2 lower_w1=3 w2=5 w2=6 upper_w3=8",
                     {{4, 4, 2}, {5, 5, 5}, {4, 8, 4}}, {"none", "none", "none"}, {0, 0, 0}},
        RowParamCase{"layer d=1 w01=9 upper_w02=9 lower_w3x=9 w0=9 w=9 upper_w=9 w30=9 w3=1",
                     {{4, 4, 4}, {4, 4, 4}, {1, 1, 1}}, {"none", "none", "none"}, {0, 0, 0}},
        RowParamCase{"layer d=1 x_doping1_doping3=5 n_doping3=6 p_doping01=7 n_doping2x=8 p_doping2=9",
                     {{4, 4, 4}, {4, 4, 4}, {4, 4, 4}}, {"x", "n", "x"}, {5, 8, 5}},
        RowParamCase{"layer d=1 p_doping20=1 n_doping1=2 n_doping1=3 pp_doping03=4",
                     {{4, 4, 4}, {4, 4, 4}, {4, 4, 4}}, {"n", "none", "none"}, {2, 0, 0}}));

TEST(LayerReader, GratingAfterTheLastRowIsReported)
{
    ScriptedPrompts prompts;
    // The answer is queued before Read, because the reader shows a prompt during Read.
    prompts.AnswerNext(IDOK);
    LayerFileHarness h;
    ASSERT_TRUE(h.LoadText("column column_num=1 w=1\nlayer_mater macro_name=a column_num=1\n"
                           "grating_compos column_num=1 hi_macro_name=a hi_active_macro=b lo_macro_name=c "
                           "lo_active_macro=d\nlayer d=1\n"
                           "grating_compos column_num=1 hi_macro_name=x\nrotation angle=1\nrotation angle=2\n"));
    ASSERT_EQ(1, h.Read(0));
    // The grating statement after the last row raises exactly this one prompt, yet Read still
    // returns 1.
    EXPECT_EQ(std::vector<std::string>{"Grating_compos is not correct!"}, prompts.Texts());
    const CGratingComposRec& g = h.zsegs[0].GetColumn(0).GetLayer(0).m_Grating;
    EXPECT_EQ("a", g.m_strHiMacro);
    // The first grating gave no height or order, so these are the values it reads with.
    EXPECT_DOUBLE_EQ(0.1, g.m_dHigh);
    EXPECT_EQ(1, g.m_nGratingOrder);
    // Of the two rotation statements, the later one gives the angle.
    EXPECT_EQ(2.0, h.zsegs[0].GetAngle());
}

}  // namespace

namespace {

// Comments before any statement of a group are all kept for the group, in order, and written back
// in front of its first statement; a lone "$" separator is not a comment.
TEST(LayerComments, GroupKeepsEveryBlockAndWritesItFirst)
{
    LayerFileHarness h;
    // The first "$" comes straight after begin_layer. The comments "$ first column" and "$ second
    // column" sit before each column statement, and "$ note" with a lone "$" comes before the row.
    // "$ after the end" comes after end_layer.
    ASSERT_TRUE(h.LoadText("begin_layer\n$\n$ first column\ncolumn column_num=1 w=1\n$ second column\n"
                           "column column_num=2 w=1\n$ note\n$\nlayer d=1\nend_layer\n$ after the end\n"));
    ASSERT_EQ(1, h.Read(0));
    const CZSegment& z = h.zsegs[0];
    EXPECT_EQ("", z.m_strComments[CLayerComments::BeforeBegin]);
    EXPECT_EQ("$ first column\n$ second column\n", z.m_strComments[CLayerComments::BeforeColumns]);
    // The lone "$" after "$ note" stays part of the row's comment block.
    EXPECT_EQ("$ note\n$\n", z.GetColumn(0).GetLayer(0).m_strComment);
    EXPECT_EQ("", z.m_strComments[CLayerComments::BeforeEnd]);

    // Written text uses "\r\n" line ends, so the searched strings use them too.
    const std::string text = h.WriteText(0);
    EXPECT_NE(std::string::npos, text.find("$ first column\r\n$ second column\r\ncolumn column_num=1")) << text;
    EXPECT_NE(std::string::npos, text.find("$ note\r\n$\r\nlayer_mater")) << text;

    std::string block;
    // Popping from an empty block gives an empty string. Otherwise it returns the first line
    // without its newline and removes it from the block, until the block is empty.
    EXPECT_EQ("", CLayerComments::PopCommentLine(block));
    block = "$ a\n$ b\n";
    EXPECT_EQ("$ a", CLayerComments::PopCommentLine(block));
    EXPECT_EQ("$ b", CLayerComments::PopCommentLine(block));
    EXPECT_EQ("", block);
}

}  // namespace

namespace {

// A "new_doping" statement after a layer's material statement travels with the layer, parameters
// included, and is written back right after it.
TEST(LayerReader, NewDopingStatementTravelsWithItsLayer)
{
    LayerFileHarness h;
    // Only the first layer has a new_doping statement; the second layer shows it does not carry
    // over.
    ASSERT_TRUE(h.LoadText("column column_num=1 w=1\nlayer_mater macro_name=a column_num=1 n_doping=1e24\n"
                           "new_doping_gauss peak=1e24 width=0.1\nlayer d=1 n=1 r=1\n"
                           "layer_mater macro_name=b column_num=1\nlayer d=2 n=1 r=1\n"));
    ASSERT_EQ(1, h.Read(0));
    EXPECT_EQ("new_doping_gauss peak=1e24 width=0.1", h.zsegs[0].GetColumn(0).GetLayer(0).m_Doping.m_strNewDoping);
    EXPECT_EQ("", h.zsegs[0].GetColumn(0).GetLayer(1).m_Doping.m_strNewDoping);
    const std::string text = h.WriteText(0);
    // In the written text, the statement comes after the material statement's
    // "n_newdoping_index=0" line and before the layer row.
    EXPECT_NE(std::string::npos,
              text.find("   n_newdoping_index=0\r\nnew_doping_gauss peak=1e24 width=0.1\r\nlayer d=1."))
        << text;
}

}  // namespace
