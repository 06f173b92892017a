// The mesh check before a save: a count of 1 or less is asked about (one question at most), counts
// that are set are raised to the floor, and the files written hold the counts. The devices are made
// as a user makes them: a ".layer" file opened in the 3-D editor and a second z-segment added
// through New z-segment from another; the save is the document's, into a ".sol" deck.

#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "sheets/ContactPageFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

// A z-segment of two columns (mesh counts col1 and col2) of two rows (counts row1 and row2).
std::string ZSegmentText(int col1, int col2, int row1, int row2)
{
    return StrFormat("begin_layer\n"
                     "rotation angle=0.00\n"
                     "column column_num=1 w=2 mesh_num=%d r=1\n"
                     "column column_num=2 w=3 mesh_num=%d r=1\n"
                     "layer_mater macro_name=gaas column_num=1\n"
                     "layer_mater macro_name=gaas column_num=2\n"
                     "layer d=1 n=%d r=1\n"
                     "layer_mater macro_name=inp column_num=1\n"
                     "layer_mater macro_name=inp column_num=2\n"
                     "layer d=0.5 n=%d r=1\n"
                     "end_layer\n",
                     col1, col2, row1, row2);
}

// The counts of one z-segment's text, [col1, col2, row1, row2].
struct Counts {
    int col1 = 2, col2 = 2, row1 = 2, row2 = 2;
};

std::string ZSegmentText(const Counts& c) { return ZSegmentText(c.col1, c.col2, c.row1, c.row2); }

class MeshCheck : public ContactPageFixture {
protected:
    // Two z-segments, [0, 1] and [1, 2], made from the counts given; z-segment 1 current.
    void Build(const Counts& first, const Counts& second)
    {
        // The open names each row whose count of 2 every save raises to 3.
        const std::string file = folder.File("device.layer");
        std::string named;
        if (first.row1 == 2)
            named += "\n" + file + ", line 7: layer (read as layer d=1 n=3 r=1)";
        if (first.row2 == 2)
            named += "\n" + file + ", line 10: layer (read as layer d=0.5 n=3 r=1)";
        // And each count of 0, which is no count: a save writes the program's mesh in its place.
        std::string unset;
        const std::pair<int, std::string> counts[] = {{first.col1, "3: mesh_num"}, {first.col2, "4: mesh_num"},
                                                      {first.row1, "7: n"}, {first.row2, "10: n"}};
        for (const auto& [count, where] : counts)
            if (count == 0)
                unset += "\n" + file + ", line " + where + "=0 (no mesh count: a save writes a mesh the program "
                                                           "makes from the mesh totals in place of r=1)";
        std::string message;
        if (!named.empty())
            message = "Some statements are not read as they are written:" + named;
        if (!unset.empty())
            message += (message.empty() ? "" : "\n\n") + std::string("Some values cannot be used as numbers:") + unset;
        prompts.Clear();
        if (!message.empty())
            prompts.AnswerNext(IDOK);
        Open(ZSegmentText(first), true);
        EXPECT_EQ(prompts.Texts(), message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
        TypeRange(0.0, 1.0);
        // The z-segment read in names its counts of 0 as well.
        const bool secondUnset = second.col1 == 0 || second.col2 == 0 || second.row1 == 0 || second.row2 == 0;
        prompts.Clear();
        if (secondUnset)
            prompts.AnswerNext(IDOK);
        AddZSegment("second", ZSegmentText(second));
        EXPECT_EQ(prompts.Texts().size(), secondUnset ? 1u : 0u) << ::testing::PrintToString(prompts.Texts());
        if (secondUnset && !prompts.Texts().empty())
            EXPECT_NE(prompts.Texts().front().find("=0 (no mesh count: a save writes a mesh the program makes"),
                      std::string::npos) << prompts.Texts().front();
        ASSERT_EQ(g_nZSegCount, 2);
        doc().SelectZsegment(0);
        prompts.Clear();
    }
    // Modify Z Panels on the current z-segment with From and To typed.
    void TypeRange(double from, double to)
    {
        QueueSheet([=](CGeneral& sheet) {
            CZSegmentPage& page = ShowZSegmentPage(sheet);
            page.OnRadioPosition();
            window.boxes.texts[CZSegmentPage::IDC_FROM] = StrFormat("%g", from);
            window.boxes.texts[CZSegmentPage::IDC_TO] = StrFormat("%g", to);
        });
        doc().OnCurrentZsegmentProperty();
    }
    // Saves the device as "device.sol"; the result of the document's save.
    bool SaveDeck() { return doc().OnSaveDocument(DeckPath()); }
    // Named apart from the ".layer" file the device was opened from, which a deck of the same
    // name would replace only after a question: these tests are about the mesh question alone.
    std::string DeckPath() const { return folder.File("mesh.sol"); }
    // The ".layer" file the deck save wrote for z-segment zseg (from 0).
    std::string WrittenZSegment(int zseg) { return FileBytes(Seg(zseg).m_strLayerFile); }
    static bool Holds(const std::string& file, const std::string& statement)
    {
        return file.find(statement) != std::string::npos;
    }
};

}  // namespace

TEST_F(MeshCheck, SetCountsPassWithoutAQuestionAndAreRaisedToTheFloor)
{
    Build(Counts{}, Counts{});
    EXPECT_TRUE(SaveDeck());
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(LayerAt(1, 1, 1).m_Mesh.m_nMeshNum, 3);
    EXPECT_EQ(Seg(1).Column(1).m_Mesh.m_nMeshNum, 2);
    for (int z = 0; z < 2; ++z) {
        const std::string written = WrittenZSegment(z);
        EXPECT_TRUE(Holds(written, "layer d=1 n=3 ")) << written;
        EXPECT_TRUE(Holds(written, "layer d=0.5 n=3 ")) << written;
        EXPECT_TRUE(Holds(written, "column column_num=2 w=3 mesh_num=2 ")) << written;
    }
}

TEST_F(MeshCheck, TheFirstMissingCountIsAskedAboutOnce)
{
    struct Case {
        const char* name;
        int zseg, column, row;  // row -1: the column count is missing
        int answer;
        bool expect;
        bool raised;
        const char* text;
    };
    const Case cases[] = {
        {"layer, yes", 1, 1, 1, IDYES, true, true,
         "Mesh for facet 2 layer 2 has not been set, Do you still wish to save?"},
        {"layer, no", 0, 0, 0, IDNO, false, false,
         "Mesh for facet 1 layer 1 has not been set, Do you still wish to save?"},
        {"column, yes", 1, 1, -1, IDYES, true, true,
         "Mesh for facet 2 col 2 has not been set, Do you still wish to save?"},
        {"column, no", 0, 1, -1, IDNO, false, false,
         "Mesh for facet 1 col 2 has not been set, Do you still wish to save?"},
    };
    for (const Case& c : cases) {
        Counts counts[2];
        // A row's count is every column's: the file gives it once for the row.
        if (c.row >= 0)
            (c.row == 0 ? counts[c.zseg].row1 : counts[c.zseg].row2) = 1;
        else
            (c.column == 0 ? counts[c.zseg].col1 : counts[c.zseg].col2) = 0;
        // A second missing count later on is never asked about.
        if (c.zseg == 0)
            counts[1].row1 = 0;
        // Each case saves a device of its own into an empty folder: the files an earlier case saved
        // are not this device's.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove_all(entry.path());
        Build(counts[0], counts[1]);
        prompts.AnswerNext(c.answer);
        EXPECT_EQ(SaveDeck(), c.expect) << c.name;
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.text}) << c.name;
        EXPECT_EQ(prompts.Shown_()[0].type, unsigned(MB_YESNO));
        EXPECT_EQ(LayerAt(0, 0, 1).m_Mesh.m_nMeshNum, c.raised ? 3 : 2) << c.name;
        // After Yes to the layer question the unset count stays for the save to fill in.
        if (c.row >= 0 && c.answer == IDYES) {
            EXPECT_EQ(LayerAt(c.zseg, c.column, c.row).m_Mesh.m_nMeshNum, 1) << c.name;
        }
        if (!c.expect) {
            EXPECT_FALSE(FileExists(DeckPath())) << c.name << ": nothing is written";
            continue;
        }
        const std::string first = WrittenZSegment(0);
        EXPECT_TRUE(Holds(first, StrFormat("layer d=0.5 n=%d ", c.raised ? 3 : 2))) << c.name << "\n" << first;
        if (c.row >= 0)
            EXPECT_TRUE(Holds(WrittenZSegment(1), "layer d=0.5 n=1 ")) << c.name;
        else
            EXPECT_TRUE(Holds(WrittenZSegment(1), "column column_num=2 w=3 mesh_num=2 ")) << c.name;
    }
}

TEST_F(MeshCheck, FindersKeepTheFirstSmallestAndIgnoreEmptyZSegments)
{
    Open(StrFormat("begin_layer\n"
                   "rotation angle=0.00\n"
                   "column column_num=1 w=2 mesh_num=5 r=1\n"
                   "column column_num=2 w=3 mesh_num=5 r=1\n"
                   "layer_mater macro_name=gaas column_num=1\n"
                   "layer_mater macro_name=gaas column_num=2\n"
                   "layer d=1 n=5 r=1\n"
                   "layer_mater macro_name=inp column_num=1\n"
                   "layer_mater macro_name=inp column_num=2\n"
                   "layer d=0.5 n=4 r=1\n"
                   "layer_mater macro_name=void column_num=1\n"
                   "layer_mater macro_name=gaas column_num=2\n"
                   "layer d=0.5 n=4 r=1\n"
                   "end_layer\n"),
         true);
    int where = -7, smallest = 0;
    doc().FindMinLayerMesh(0, where, smallest);
    EXPECT_EQ(smallest, 4);
    EXPECT_EQ(where, 1);  // column 0 row 1 is met before column 1 row 2

    // A third z-segment whose only column was cut has no columns.
    TypeRange(0.0, 1.0);
    AddZSegment("second", ZSegmentText(5, 5, 5, 5));
    AddZSegment("third", ZSegmentText(5, 5, 5, 5));
    ASSERT_EQ(g_nZSegCount, 3);
    for (int cut = 0; cut < 2; ++cut) {
        doc().SetSelection(2, 0, 0);
        doc().OnColumnCut();
    }
    ASSERT_EQ(Seg(2).GetColumnCount(), 0);
    where = -7;
    doc().FindMinColumnMesh(2, where, smallest);
    EXPECT_EQ(smallest, 999);
    EXPECT_EQ(where, -7);
    prompts.Clear();
    EXPECT_TRUE(doc().ConfirmMeshesBeforeSave());
    EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(MeshCheck, TotalsAreNeededWhenACountIsUnset)
{
    Build(Counts{}, Counts{});
    EXPECT_TRUE(doc().CheckZsegmentMeshTotals());

    // A layer of the second z-segment without a count: the totals a file does not give are needed.
    Counts second;
    second.row2 = 0;
    Build(Counts{}, second);
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().CheckZsegmentMeshTotals());
    ASSERT_EQ(prompts.Shown_().size(), 1u);
    EXPECT_EQ(prompts.Shown_()[0].text, "You need give a nonzero value to z-segment2 \nTotal_X_Mesh and Total_Y_Mesh!"
                                           "\nThe mesh count of column 1, layer row 2 is not set.");
    EXPECT_EQ(prompts.Shown_()[0].caption, "Warning");
    EXPECT_EQ(prompts.Shown_()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    prompts.Clear();

    // The Column_Mesh page of the second z-segment gives it Total_X_Mesh 10 and Total_Y_Mesh 10.
    doc().SelectZsegment(1);
    EXPECT_TRUE(Modify(0, 0, [](CGeneral& sheet, CLayerContact&) {
        sheet.m_ColumnMeshPage.MarkInitialised();
        sheet.m_ColumnMeshPage.m_nTotalXMesh = 10;
        sheet.m_ColumnMeshPage.m_nTotalYMesh = 10;
    }, false));
    EXPECT_EQ(Seg(1).m_nTotalXMesh, 10);
    prompts.Clear();
    EXPECT_TRUE(doc().CheckZsegmentMeshTotals());
    EXPECT_TRUE(prompts.Texts().empty());

    // Only the first column's layers count: the second column's own top row has no count. (The
    // first column's statement without a macro gives it no layer in that row.)
    prompts.AnswerNext(IDOK);
    Open("begin_layer\n"
         "column column_num=1 w=2 mesh_num=2 r=1\n"
         "column column_num=2 w=3 mesh_num=2 r=1\n"
         "layer_mater macro_name=gaas column_num=1\n"
         "layer_mater macro_name=gaas column_num=2\n"
         "layer d=1 n=3 r=1\n"
         "layer_mater column_num=1\n"
         "layer_mater macro_name=inp column_num=2\n"
         "layer d=0.5 n=0 r=1\n"
         "end_layer\n",
         true);
    prompts.Clear();
    ASSERT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 1);
    ASSERT_EQ(LayerAt(0, 1, 1).m_Mesh.m_nMeshNum, 0);
    EXPECT_TRUE(doc().CheckZsegmentMeshTotals());
    EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(MeshCheck, SideContactsAreClampedToTheirRowHeight)
{
    UseZSegments(1);
    AddColumn(0, {"void", "void"});
    AddColumn(0, {"gaas", "void"});
    LayerAt(0, 1, 0).m_fHeight = 2.0f;
    CContactList row0;
    row0.m_nRow = 0;
    row0.m_Contacts.resize(3);
    row0.m_Contacts[0].m_fFrom = 0.5f;
    row0.m_Contacts[0].m_fTo = 1.5f;
    row0.m_Contacts[1].m_nSide = 1;
    row0.m_Contacts[1].m_fFrom = 2.5f;
    row0.m_Contacts[1].m_fTo = 3.0f;
    row0.m_Contacts[2].m_nSide = 2;
    row0.m_Contacts[2].m_fTo = 3.0f;
    CContactList row1;
    row1.m_nRow = 1;
    row1.m_Contacts.resize(1);
    row1.m_Contacts[0].m_fTo = 9.0f;
    Seg(0).m_SideContacts = {row0, row1};

    g_nCurZSeg = 0;
    doc().ClampSideContactExtents();
    EXPECT_EQ(Seg(0).m_SideContacts[0].m_Contacts[1].m_fTo, 3.0f);

    g_nCurZSeg = 1;
    doc().ClampSideContactExtents();
    const std::vector<CContactRec>& got = Seg(0).m_SideContacts[0].m_Contacts;
    EXPECT_EQ(got[0].m_fFrom, 0.5f);
    EXPECT_EQ(got[0].m_fTo, 1.5f);
    EXPECT_EQ(got[1].m_fFrom, 2.0f);
    EXPECT_EQ(got[1].m_fTo, 2.0f);
    EXPECT_EQ(got[2].m_fTo, 3.0f);
    EXPECT_EQ(Seg(0).m_SideContacts[1].m_Contacts[0].m_fTo, 9.0f);
}
