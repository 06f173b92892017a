// A label typed on the Label page of the layer property sheet reaches the file and comes back at the
// next open: a name the file cannot hold as one value (two words) is refused on the page with its
// message and never reaches the device, and the name the user then types (the two words in
// brackets, which a value may hold) is saved and read back.

#include "sheets/ContactPageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TypedLabelSave : public ContactPageFixture {
protected:
    // Shows the Label page and adds a row label of each name in turn (location "middle"); true for
    // each name the page took.
    std::vector<bool> AddRowLabels(CGeneral& sheet, const std::vector<std::string>& names)
    {
        CLayerLabelPosition& page = sheet.m_LabelPage;
        page.MarkInitialised();
        CDataExchange show(boxes, false);
        page.DoDataExchange(show);
        std::vector<bool> taken;
        for (const std::string& name : names) {
            boxes.texts[CLayerLabelPosition::IDC_LAYER_NAME] = name;
            page.OnSelChangeLocation(CLayerLabelPosition::LAYER_LABEL, 2);
            taken.push_back(page.OnAddLabel(CLayerLabelPosition::LAYER_LABEL, boxes));
        }
        return taken;
    }

    static std::vector<std::string> RowLabelTexts(const CZSegment& z, int row)
    {
        std::vector<std::string> texts;
        for (const CLabelRec& label : z.GetColumn(0).GetLayer(row).m_Labels)
            texts.push_back(label.m_strText);
        return texts;
    }

    FakeDialogControls boxes;
};

const char kTwoLayers[] = "begin_layer\r\n"
                          "rotation angle=0.00\r\n"
                          "column column_num=1 w=2 mesh_num=4 r=1\r\n"
                          "layer_mater macro_name=inp column_num=1\r\n"
                          "layer d=1 n=4 r=1\r\n"
                          "layer_mater macro_name=gaas column_num=1\r\n"
                          "layer d=0.2 n=3 r=1\r\n"
                          "end_layer\r\n";

}  // namespace

TEST_F(TypedLabelSave, ANameOfTwoWordsIsRefusedAndTheWordsInBracketsAreSavedAndReadBack)
{
    Open(kTwoLayers, false);
    std::vector<bool> taken;
    prompts.AnswerNext(IDOK);
    const auto typeLabels = [&](CGeneral& sheet, CLayerContact&) {
        taken = AddRowLabels(sheet, {"upper clad", "(upper clad)"});
    };
    ASSERT_TRUE(Modify(0, 1, typeLabels, false));
    EXPECT_EQ(taken, (std::vector<bool>{false, true}));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{
                                   "\"upper clad\" cannot be saved as a label name: write it as one word, without blanks, "
                                   "TABs or \"&\", or as one group in brackets, such as \"(upper clad)\"."});
    EXPECT_EQ(RowLabelTexts(Seg(0), 1), std::vector<std::string>{"(upper clad)"});

    prompts.Clear();
    Save();
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(RowLabelTexts(Seg(0), 1), std::vector<std::string>{"(upper clad)"});
    ASSERT_EQ(Seg(0).GetColumn(0).GetLayer(1).m_Labels.size(), 1u);
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayer(1).m_Labels[0].m_nLocation, 1);
}
