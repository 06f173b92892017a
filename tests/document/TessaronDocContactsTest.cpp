// Contact consistency: the contact the user edits in the property sheet (a contact layer through the
// Material page's contact dialog, a range or a row of the Contact page's grid) reaches every place
// of its number in every z-segment: contact layers, the ranges of every column, the side contacts of
// every row. The sheets run as the user meets them, the devices are ".layer" files opened (and, in
// the 3-D editor, a second z-segment added through New z-segment), and the files written show what
// each place holds.

#include "sheets/ContactPageFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

class ContactConsistency : public ContactPageFixture {
protected:
    static void SetContact(CLayerRec& layer, double number, double type, double barrier, double work)
    {
        layer.m_Material.m_Bulk.m_dVar[0] = number;
        layer.m_Material.m_Bulk.m_dVar[1] = type;
        layer.m_Material.m_Bulk.m_dVar[2] = barrier;
        layer.m_Material.m_Bulk.m_dVar[3] = work;
    }
    static CTopContact Range(int number, const char* type)
    {
        CTopContact range;
        range.m_nContactNum = number;
        range.m_strType = type;
        return range;
    }
    static int Barrier() { return CLayerContact::BarrierColumn(); }
    static int WorkFunction() { return CLayerContact::WorkFunctionColumn(); }
    // A new range or side contact typed into grid row `row`.
    static void TypeRow(CLayerContact& page, int row, const char* num, const char* side, const char* from,
                        const char* to, const char* type)
    {
        Type(page, row, CLayerContact::NUM, num);
        Type(page, row, CLayerContact::SIDE, side);
        Type(page, row, CLayerContact::FROM, from);
        Type(page, row, CLayerContact::TO, to);
        Type(page, row, CLayerContact::TYPE, type);
    }
    // The written file holds the statement, however it is wrapped.
    static void ExpectWritten(const std::string& file, const std::string& statement)
    {
        const std::string joined = JoinedStatements(file);
        EXPECT_NE(joined.find(statement), std::string::npos) << statement << "\n" << joined;
    }
};

std::string Device(const std::string& statements)
{
    return "begin_layer\nrotation angle=0.00\n" + statements + "end_layer\n";
}

}  // namespace

TEST_F(ContactConsistency, AnEditedContactLayerReachesEveryPlaceOfItsNumber)
{
    // Contact 3: a contact layer in both z-segments, a top range and a left contact of the second.
    Open(Device("column column_num=1 w=2 mesh_num=4 r=1\n"
                "layer_mater macro_name=gaas column_num=1\n"
                "layer d=1 n=4 r=1\n"
                "layer_mater macro_name=contact column_num=1 contact_num=3 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"),
         true);
    AddZSegment("second", Device("column column_num=1 w=2 mesh_num=4 r=1\n"
                                 "layer_mater macro_name=gaas column_num=1\n"
                                 "layer d=1 n=4 r=1\n"
                                 "left_contact from=0 to=0.5 contact_num=3 contact_type=ohmic\n"
                                 "right_contact from=0 to=0.5 contact_num=4 contact_type=ohmic\n"
                                 "layer_mater macro_name=contact_n column_num=1 contact_num=3 contact_type=ohmic\n"
                                 "layer d=0.2 n=3 r=1\n"
                                 "top_contact column_num=1 from=0 to=2 contact_num=3 contact_type=ohmic\n"));
    ASSERT_EQ(g_nZSegCount, 2);
    doc().SelectZsegment(0);

    // The Material page's contact dialog makes contact 3 "schottky" with barrier 0.8.
    dialogs.contactSteps.push_back([](CContactParamDlg& dialog) {
        EXPECT_EQ(dialog.m_nContactNum, 3);
        dialog.m_strType = "schottky";
        dialog.m_nTypeSelection = 1;
        dialog.m_dBarrier = 0.8;
        return true;
    });
    EXPECT_TRUE(Modify(
        0, 1, [&](CGeneral& sheet, CLayerContact&) { ShowMaterial(sheet).CommitMacro(CLayerBulkActive::BULK); },
        false));
    EXPECT_EQ(doc().m_nContactUpdateMode, 0);

    const CTopContact& range = Seg(1).Column(0).m_Contacts.Top(0);
    EXPECT_EQ(range.m_strType, "schottky");
    EXPECT_EQ(range.m_dBarrier, 0.8);
    EXPECT_EQ(LayerAt(1, 0, 1).m_Material.m_Bulk.m_dVar[1], 1.0);
    EXPECT_EQ(LayerAt(1, 0, 1).m_Material.m_Bulk.m_dVar[2], 0.8);
    EXPECT_EQ(Seg(1).m_SideContacts[0].m_Contacts[0].m_strType, "schottky");
    EXPECT_EQ(Seg(1).m_SideContacts[0].m_Contacts[1].m_strType, "ohmic");

    const std::string second = ZSegmentFile(1);
    ExpectWritten(second, "top_contact column_num=1 from=0 to=2 contact_num=3 contact_type=schottky barrier=0.8\r\n");
    ExpectWritten(second, "left_contact from=0 to=0.5 contact_num=3 contact_type=schottky barrier=0.8\r\n");
    ExpectWritten(second, "right_contact from=0 to=0.5 contact_num=4 contact_type=ohmic\r\n");
    ExpectWritten(ZSegmentFile(0), "macro_name=contact column_num=1 contact_num=3 contact_type=schottky barrier=0.8");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactConsistency, AnEditedRangeReachesContactLayersByTruncatedNumber)
{
    // The open names the fraction of contact_num=2.9, which the save writes as 2.
    prompts.AnswerNext(IDOK);
    Open(Device("column column_num=1 w=2 mesh_num=4 r=1\n"
                "layer_mater macro_name=contact column_num=1 contact_num=2 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"
                "layer_mater macro_name=contact_p column_num=1 contact_num=2.9 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"
                "layer_mater macro_name=p_contact column_num=1 var1=2\n"
                "layer d=0.2 n=3 r=1\n"
                "layer_mater macro_name=contact column_num=1 contact_num=3 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"),
         false);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Some statements are not read as they are written:\n" + path +
                                                   ", line 6: layer_mater (read as layer_mater macro_name=contact_p "
                                                   "column_num=1 contact_num=2 contact_type=ohmic)"});
    prompts.Clear();
    // A new bottom range of contact 2 with a work function of 4.5, in the grid's first (empty) row.
    EXPECT_TRUE(Modify(0, 3, [&](CGeneral&, CLayerContact& page) {
        TypeRow(page, 1, "2", "bottom", "0", "1", "schottky");
        Type(page, 1, WorkFunction(), "4.5");
    }));
    EXPECT_EQ(doc().m_nContactUpdateMode, 1);
    const CColumnRec& column = Seg(0).GetColumn(0);
    EXPECT_EQ(column.GetLayer(0).m_Material.m_Bulk.m_dVar[3], 4.5);
    EXPECT_EQ(column.GetLayer(1).m_Material.m_Bulk.m_dVar[3], 4.5);
    EXPECT_EQ(column.GetLayer(1).m_Material.m_Bulk.m_dVar[0], 2.0);
    EXPECT_EQ(column.GetLayer(2).m_Material.m_Bulk.m_dVar[3], 0.0) << "no contact layer: as the file gave it";
    EXPECT_EQ(column.GetLayer(3).m_Material.m_Bulk.m_dVar[3], -9999);

    const std::string saved = Save();
    ExpectWritten(saved, "macro_name=contact column_num=1 contact_num=2 contact_type=schottky work_function=4.5");
    ExpectWritten(saved, "layer_mater macro_name=contact_p column_num=1 contact_num=2 contact_type=schottky "
                         "work_function=4.5");
    ExpectWritten(saved, "layer_mater macro_name=p_contact column_num=1 var1=2\r\n");
    ExpectWritten(saved, "macro_name=contact column_num=1 contact_num=3 contact_type=ohmic\r\n");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactConsistency, ContactNumbersBeyondIntAreKeptWithinIt)
{
    // A contact number read from a file can be any number; it is held within int before it
    // becomes one, as the range's own number was when its text was read.
    Open(Device("column column_num=1 w=2 mesh_num=4 r=1\n"
                "layer_mater macro_name=contact column_num=1 contact_num=1e300 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"
                "layer_mater macro_name=contact column_num=1 contact_num=-1e300 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"
                "layer_mater macro_name=contact column_num=1 contact_num=5 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"
                "top_contact column_num=1 from=0 to=0.5 contact_num=99999999999 contact_type=ohmic\n"
                "top_contact column_num=1 from=0.5 to=1 contact_num=-99999999999 contact_type=ohmic\n"
                "top_contact column_num=1 from=1 to=1.5 contact_num=0 contact_type=ohmic\n"),
         false);
    ASSERT_EQ(Ranges().GetTopCount(), 3);
    ASSERT_EQ(Ranges().Top(0).m_nContactNum, INT_MAX);
    ASSERT_EQ(Ranges().Top(1).m_nContactNum, INT_MIN);

    // The range of INT_MAX made "schottky" with a barrier of 0.7 reaches the layer of 1e300 only.
    EXPECT_TRUE(Modify(0, 0, [&](CGeneral&, CLayerContact& page) {
        Type(page, 1, CLayerContact::TYPE, "schottky");
        Type(page, 1, Barrier(), "0.7");
    }));
    EXPECT_EQ(Ranges().Top(0).m_strType, "schottky");
    EXPECT_EQ(Ranges().Top(0).m_dBarrier, 0.7);
    EXPECT_EQ(Ranges().Top(1).m_strType, "ohmic");
    EXPECT_EQ(Ranges().Top(2).m_strType, "ohmic");
    EXPECT_EQ(LayerAt(0, 0, 0).m_Material.m_Bulk.m_dVar[2], 0.7);
    EXPECT_EQ(LayerAt(0, 0, 1).m_Material.m_Bulk.m_dVar[2], -9999);
    EXPECT_EQ(LayerAt(0, 0, 2).m_Material.m_Bulk.m_dVar[2], -9999);

    // From a range: INT_MIN reaches the layer whose number lies below int.
    EXPECT_TRUE(Modify(0, 2, [&](CGeneral&, CLayerContact& page) {
        Type(page, 2, CLayerContact::TYPE, "schottky");
        Type(page, 2, WorkFunction(), "4.1");
    }));
    EXPECT_EQ(LayerAt(0, 0, 1).m_Material.m_Bulk.m_dVar[3], 4.1);
    EXPECT_EQ(LayerAt(0, 0, 1).m_Material.m_Bulk.m_dVar[0], double(INT_MIN));
    EXPECT_EQ(LayerAt(0, 0, 0).m_Material.m_Bulk.m_dVar[3], -9999);

    const std::string saved = Save();
    ExpectWritten(saved, "top_contact column_num=1 from=0 to=0.5 contact_num=2147483647 contact_type=schottky barrier=0.7");
    ExpectWritten(saved, "macro_name=contact column_num=1 contact_num=2147483647 contact_type=schottky barrier=0.7");
    ExpectWritten(saved, "contact_num=-2147483648 contact_type=schottky work_function=4.1\r\ntop_contact");
    ExpectWritten(saved, "macro_name=contact column_num=1 contact_num=-2147483648 contact_type=schottky work_function=4.1");
    ExpectWritten(saved, "macro_name=contact column_num=1 contact_num=5 contact_type=ohmic\r\n");
}

TEST_F(ContactConsistency, TypeCodesAndTextsConvertAsTheyAlwaysDid)
{
    struct Case {
        double code;
        const char* expect;
    };
    for (const Case& c : {Case{0.0, "ohmic"}, Case{1.0, "schottky"}, Case{0.5, "ohmic"}, Case{1.000001, "schottky"}}) {
        UseZSegments(1);
        CColumnRec& column = AddColumn(0, {"gaas"});
        column.m_Contacts.AddTop(Range(5, "ohmic"));
        const double params[4] = {5.0, c.code, 0.1, 0.2};
        doc().ApplyContactParameters(0, params);
        EXPECT_EQ(column.m_Contacts.Top(0).m_strType, c.expect) << c.code;
    }
    // A range type other than exactly "ohmic" spreads as schottky: a file's "Ohmic" range, spread
    // when the user adds a range to its column; the save writes the type as the range holds it.
    Open(Device("column column_num=1 w=2 mesh_num=4 r=1\n"
                "layer_mater macro_name=contact column_num=1 contact_num=6 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"
                "top_contact column_num=1 from=0 to=1 contact_num=6 contact_type=Ohmic\n"),
         false);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Modify(0, 0, [&](CGeneral&, CLayerContact& page) {
        TypeRow(page, 2, "7", "bottom", "0", "1", "ohmic");
    }));
    EXPECT_EQ(LayerAt(0, 0, 0).m_Material.m_Bulk.m_dVar[1], 1.0);
    EXPECT_EQ(Ranges().Top(0).m_strType, "schottky");
    const std::string saved = Save();
    ExpectWritten(saved, "top_contact column_num=1 from=0 to=1 contact_num=6 contact_type=schottky\r\n");
    ExpectWritten(saved, "macro_name=contact column_num=1 contact_num=6 contact_type=schottky\r\n");
}

TEST_F(ContactConsistency, ARangeWithoutATypeSpreadsAsOhmicAsTheContactPageShowsIt)
{
    Open(Device("column column_num=1 w=2 mesh_num=4 r=1\n"
                "layer_mater macro_name=contact column_num=1 contact_num=4 contact_type=schottky barrier=0.6\n"
                "layer d=0.2 n=3 r=1\n"
                "top_contact column_num=1 from=0 to=1 contact_num=4\n"),
         false);
    // The user adds a range to the column; the range without a type is spread as the grid shows it.
    EXPECT_TRUE(Modify(0, 0, [&](CGeneral&, CLayerContact& page) {
        EXPECT_EQ(Cell(page, 1, CLayerContact::TYPE), "ohmic");
        TypeRow(page, 2, "7", "bottom", "0", "1", "ohmic");
    }));
    EXPECT_EQ(LayerAt(0, 0, 0).m_Material.m_Bulk.m_dVar[1], 0.0);
    EXPECT_EQ(Ranges().Top(0).m_strType, "ohmic");
    const std::string saved = Save();
    ExpectWritten(saved, "macro_name=contact column_num=1 contact_num=4 contact_type=ohmic\r\n");
}

TEST_F(ContactConsistency, TheContactPagesDecidedContactsReachEveryPlaceOfTheirNumber)
{
    // A number the page's rows named stands in no range of the selected column and no side contact
    // of the selected row: another z-segment's side contact and a contact layer of another column.
    Open(Device("column column_num=1 w=2 mesh_num=4 r=1\n"
                "column column_num=2 w=2 mesh_num=4 r=1\n"
                "layer_mater macro_name=gaas column_num=1\n"
                "layer_mater macro_name=gaas column_num=2\n"
                "layer d=1 n=4 r=1\n"
                "layer_mater macro_name=gaas column_num=1\n"
                "layer_mater macro_name=contact column_num=2 contact_num=20 contact_type=ohmic\n"
                "layer d=0.2 n=3 r=1\n"),
         true);
    AddZSegment("second", Device("column column_num=1 w=4 mesh_num=4 r=1\n"
                                 "layer_mater macro_name=gaas column_num=1\n"
                                 "layer d=1 n=4 r=1\n"
                                 "left_contact from=0 to=0.5 contact_num=20 contact_type=ohmic\n"));
    doc().SelectZsegment(0);
    EXPECT_TRUE(Modify(0, 1, [&](CGeneral&, CLayerContact& page) {
        TypeRow(page, 1, "20", "null", "0", "1", "schottky");
        Type(page, 1, Barrier(), "0.8");
    }));
    const CLayerRec& other = LayerAt(0, 1, 1);
    EXPECT_EQ(other.m_Material.m_Bulk.m_dVar[1], 1.0);
    EXPECT_EQ(other.m_Material.m_Bulk.m_dVar[2], 0.8);
    EXPECT_EQ(Seg(1).m_SideContacts[0].m_Contacts[0].m_strType, "schottky");
    EXPECT_EQ(Seg(1).m_SideContacts[0].m_Contacts[0].m_dBarrier, 0.8);

    ExpectWritten(ZSegmentFile(0), "macro_name=contact column_num=2 contact_num=20 contact_type=schottky barrier=0.8");
    ExpectWritten(ZSegmentFile(1), "left_contact from=0 to=0.5 contact_num=20 contact_type=schottky barrier=0.8\r\n");
}

TEST_F(ContactConsistency, UnselectedContactLayersTakeANewPairCountedInTheUsage)
{
    UseZSegments(1);
    CColumnRec& column = AddColumn(0, {"contact", "gaas"});
    SetContact(column.Layer(0), 1, 0, -9999, -9999);
    column.Layer(0).m_nColour = 0;
    column.Layer(0).m_nPattern = 0;
    column.Layer(1).m_nColour = 1;
    column.Layer(1).m_nPattern = 1;
    doc().RecountLayerColours();
    const double params[4] = {1, 1.0, 0.7, -9999};
    doc().ApplyContactParameters(0, params);
    // The old pair is released; no equal layer exists, so the least used pair (0, 0) is taken.
    EXPECT_EQ(column.Layer(0).m_nColour, 0);
    EXPECT_EQ(g_ColourUsage[0][0], 1);
    EXPECT_EQ(g_ColourUsage[1][1], 1);
    EXPECT_EQ(column.Layer(0).m_Material.m_Bulk.m_dVar[2], 0.7);
    // Nothing for a z-segment out of range.
    doc().ApplyContactParameters(1, params);
    doc().ApplyContactParameters(-1, params);
}

TEST_F(ContactConsistency, ASheetThatChangedNoContactStillRecoloursAndStoresLabels)
{
    Open(Device("column column_num=1 w=2 mesh_num=4 r=1\n"
                "column column_num=2 w=2 mesh_num=4 r=1\n"
                "layer_mater macro_name=gaas column_num=1\n"
                "layer_mater macro_name=gaas column_num=2\n"
                "layer d=1 n=4 r=1\n"
                "layer_mater macro_name=inp column_num=1\n"
                "layer_mater macro_name=gaas column_num=2\n"
                "layer d=0.2 n=3 r=1\n"),
         false);
    // The Label page gives the edited row and column a label each; the Contact page is not shown.
    FakeDialogControls boxes;
    EXPECT_TRUE(Modify(
        0, 1,
        [&](CGeneral& sheet, CLayerContact&) {
            CLayerLabelPosition& labels = sheet.m_LabelPage;
            labels.MarkInitialised();
            CDataExchange show(boxes, false);
            labels.DoDataExchange(show);
            boxes.texts[CLayerLabelPosition::IDC_LAYER_NAME] = "row";
            labels.OnSelChangeLocation(CLayerLabelPosition::LAYER_LABEL, 2);
            ASSERT_TRUE(labels.OnAddLabel(CLayerLabelPosition::LAYER_LABEL, boxes));
            boxes.texts[CLayerLabelPosition::IDC_COLUMN_NAME] = "col";
            labels.OnSelChangeLocation(CLayerLabelPosition::COLUMN_LABEL, 2);
            ASSERT_TRUE(labels.OnAddLabel(CLayerLabelPosition::COLUMN_LABEL, boxes));
        },
        false));
    EXPECT_EQ(doc().m_nContactUpdateMode, -1);
    // Equal layers share a pair, each new kind takes the next: "gaas" the first, "inp" the second.
    EXPECT_EQ(LayerAt(0, 0, 0).m_nColour, 0);
    EXPECT_EQ(LayerAt(0, 0, 1).m_nColour, 1);
    EXPECT_EQ(LayerAt(0, 1, 1).m_nColour, 0);
    const CColumnRec& column = Seg(0).GetColumn(0);
    ASSERT_EQ(column.m_Labels.size(), 1u);
    EXPECT_EQ(column.m_Labels[0].m_strText, "col");
    ASSERT_EQ(column.GetLayer(1).m_Labels.size(), 1u);
    EXPECT_EQ(column.GetLayer(1).m_Labels[0].m_strText, "row");
    EXPECT_EQ(LayerAt(0, 1, 1).m_Labels.size(), 1u) << "the row's labels are every layer's";
    EXPECT_TRUE(Seg(0).Column(1).m_Labels.empty());

    const std::string saved = Save();
    ExpectWritten(saved, "column_position label=col location=middle\r\n");
    ExpectWritten(saved, "layer_position label=row location=middle\r\n");
}

TEST_F(ContactConsistency, RowLabelsSkipLayersNamedVoid)
{
    UseZSegments(1);
    AddColumn(0, {"gaas", "inp"});
    AddColumn(0, {"gaas", "void"});
    doc().SetColumnAndRowLabels(0, 0, 1, {CLabelRec{"row", 0, -9999.0}}, {CLabelRec{"col", 1, -9999.0}});
    EXPECT_EQ(LayerAt(0, 0, 1).m_Labels.size(), 1u);
    EXPECT_TRUE(LayerAt(0, 1, 1).m_Labels.empty());  // a "void" layer keeps none
    EXPECT_EQ(Seg(0).GetColumn(0).m_Labels.size(), 1u);
    EXPECT_TRUE(Seg(0).Column(1).m_Labels.empty());
}
