// Where the reader places what a hand-written ".layer" file gives in a form of its own, each told
// through the document's open and save: the labels of a "column" statement without "column_num"
// belong to the first column; grating values given with their symbols in another order than their
// macro's land at their symbols' places; a "layer_mater" with "column_num=0" is read as column 1,
// and the open names it only where it stands at another column.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileHarness.h"
#include "textfiles/LayerParamFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ReaderPlacement : public DocFixture {
protected:
    ReaderPlacement()
    {
        FillLayerParamFlags();
        macros.ParseMacroText("load_macro name=inp", "free-style");
        macros.ParseMacroText("load_macro name=gaas", "free-style");
        macros.ParseMacroText("load_macro name=myhi var1=#x var2=#y var_symbol1=x var_symbol2=y", "free-style");
        macros.ParseMacroText("get_active_layer name=qw var1=#w var_symbol1=w", "free-style");
        doc().SetMacroList(&macros);
        app.mode3d = false;
    }

    // Opens the file; the messages the open shows are answered and returned.
    std::vector<std::string> Open(const std::string& path)
    {
        prompts.Clear();
        prompts.AllowUnscripted();
        EXPECT_TRUE(doc().OnOpenDocument(path));
        prompts.AllowUnscripted(false);
        const std::vector<std::string> shown = prompts.Texts();
        prompts.Clear();
        return shown;
    }

    // Saves without an edit and opens the saved file again: the device must be the one opened.
    void ExpectSaveKeepsTheDevice(const std::string& path)
    {
        const CZSegment opened = Seg(0);
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        Open(path);
        ExpectSameZSegment(opened, Seg(0));
    }

    static std::vector<std::string> LabelTexts(const std::vector<CLabelRec>& labels)
    {
        std::vector<std::string> texts;
        for (const CLabelRec& label : labels)
            texts.push_back(label.m_strText);
        return texts;
    }

    CMacroList macros;
    TempFolder folder;
};

std::string Device(const std::string& statements)
{
    return "begin_layer\r\nrotation angle=0.00\r\n" + statements + "end_layer\r\n";
}

}  // namespace

TEST_F(ReaderPlacement, TheLabelsOfAColumnStatementWithoutColumnNumBelongToTheFirstColumn)
{
    const std::string path = folder.Write("labels.layer", Device("column w=2 mesh_num=4 r=1\r\n"
                                                                 "column_position  label=ridge  location=middle\r\n"
                                                                 "column column_num=2 w=1 mesh_num=4 r=1\r\n"
                                                                 "column_position  label=trench  location=left\r\n"
                                                                 "layer_mater macro_name=inp column_num=1\r\n"
                                                                 "layer_mater macro_name=inp column_num=2\r\n"
                                                                 "layer d=1 n=4 r=1\r\n"));
    EXPECT_TRUE(Open(path).empty());
    ASSERT_EQ(Seg(0).GetColumnCount(), 2);
    EXPECT_EQ(LabelTexts(Seg(0).GetColumn(0).m_Labels), std::vector<std::string>{"ridge"});
    EXPECT_EQ(LabelTexts(Seg(0).GetColumn(1).m_Labels), std::vector<std::string>{"trench"});
    ExpectSaveKeepsTheDevice(path);
}

TEST_F(ReaderPlacement, GratingValuesGivenInAnotherOrderLandAtTheirSymbolsPlaces)
{
    // The macro "myhi" has x first and y second; the statement gives y first.
    const std::string path = folder.Write(
        "grating.layer",
        Device("column column_num=1 w=2 mesh_num=4 r=1\r\n"
               "layer_mater macro_name=inp column_num=1\r\n"
               "layer d=1 n=4 r=1\r\n"
               "grating_compos d_high=0.1 d_low=0.1 d_fall=0 d_rise=0 hi_macro_name=myhi &&\r\n"
               "   hi_var_symbol1=y hi_var1=2.5 hi_var_symbol2=x hi_var2=7 hi_active_macro=qw &&\r\n"
               "   lo_macro_name=gaas lo_active_macro=qw grating_order=1 column_num=1\r\n"
               "layer_mater macro_name=gaas column_num=1 embedded_structure=1\r\n"
               "layer d=0.2 n=2 r=1\r\n"));
    Open(path);
    const CGratingComposRec& grating = Seg(0).GetColumn(0).GetLayer(1).m_Grating;
    ASSERT_EQ(grating.m_nPresent, 1);
    EXPECT_EQ(grating.m_dHiVar[0], 7.0);  // x
    EXPECT_EQ(grating.m_dHiVar[1], 2.5);  // y
    EXPECT_EQ(grating.m_dHiVar[2], kUnsetValue);
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    Open(path);
    const CGratingComposRec& reopened = Seg(0).GetColumn(0).GetLayer(1).m_Grating;
    EXPECT_EQ(reopened.m_dHiVar[0], 7.0);
    EXPECT_EQ(reopened.m_dHiVar[1], 2.5);
}

TEST_F(ReaderPlacement, AMaterialStatementWithColumnNumZeroIsReadAsColumnOne)
{
    // Row 1 names its first column 0, which is read as 1: nothing to tell.
    const std::string quiet = folder.Write("zero_first.layer", Device("column column_num=1 w=2 mesh_num=4 r=1\r\n"
                                                                      "column column_num=2 w=1 mesh_num=4 r=1\r\n"
                                                                      "layer_mater macro_name=inp column_num=0\r\n"
                                                                      "layer_mater macro_name=gaas column_num=2\r\n"
                                                                      "layer d=1 n=4 r=1\r\n"
                                                                      "layer_mater macro_name=gaas column_num=1\r\n"
                                                                      "layer_mater macro_name=inp column_num=2\r\n"
                                                                      "layer d=1 n=4 r=1\r\n"));
    EXPECT_TRUE(Open(quiet).empty());
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayer(0).m_Material.m_Bulk.m_strName, "inp");
    EXPECT_EQ(Seg(0).GetColumn(1).GetLayer(0).m_Material.m_Bulk.m_strName, "gaas");

    // Row 1 names its second column 0: read as column 2 all the same, which the open tells, with
    // the line (line 6: two lines of head, two columns, then the row's first statement).
    const std::string told = folder.Write("zero_second.layer", Device("column column_num=1 w=2 mesh_num=4 r=1\r\n"
                                                                      "column column_num=2 w=1 mesh_num=4 r=1\r\n"
                                                                      "layer_mater macro_name=inp column_num=1\r\n"
                                                                      "layer_mater macro_name=gaas column_num=0\r\n"
                                                                      "layer d=1 n=4 r=1\r\n"
                                                                      "layer_mater macro_name=gaas column_num=2\r\n"
                                                                      "layer_mater macro_name=inp column_num=2\r\n"
                                                                      "layer d=1 n=4 r=1\r\n"));
    const std::vector<std::string> shown = Open(told);
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[0].find("line 6: layer_mater column_num=0 (read as column 2 of layer row 1)"),
              std::string::npos)
        << shown[0];
    EXPECT_EQ(Seg(0).GetColumn(1).GetLayer(0).m_Material.m_Bulk.m_strName, "gaas");
}
