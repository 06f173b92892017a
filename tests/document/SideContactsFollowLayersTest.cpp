// Side contacts stay on the layer they sit on when an edit moves layers between rows, with the same
// stretch of its face, after the edit, after undo and redo, and after a save and a reopen; a
// contact whose layer leaves the device leaves with it.
//
// The stack fixture (rows from the bottom; column 1 | column 2):
//   row 2  ingaas | sio2     left contact 2 (0.1..0.9), right contact 3 (0.2..0.8)
//   row 1  algaas | void
//   row 0  gaas   | gaas     left contact 1 (0.5..1.5), the row 2 thick
// A left contact sits on its row's leftmost layer that is not empty, a right contact on the
// rightmost one, as the views draw them.

#include "CommandIds.h"
#include "document/BuildCommandsFixture.h"
#include "platform/NumberText.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Contacts = std::vector<std::string>;

const CLayerRec* FaceLayer(const CZSegment& segment, int row, bool left)
{
    const CLayerRec* found = nullptr;
    for (const CColumnRec& column : segment.GetColumns()) {
        if (!column.HasRow(row) || column.GetLayer(row).IsEmpty())
            continue;
        if (left)
            return &column.GetLayer(row);
        found = &column.GetLayer(row);
    }
    return found;
}

// Each side contact as "side number layer from..to", in the order the z-segment holds them.
Contacts SideContacts(const CZSegment& segment)
{
    Contacts contacts;
    for (const CContactList& group : segment.m_SideContacts) {
        for (const CContactRec& contact : group.m_Contacts) {
            const bool left = contact.m_nSide == 0;
            const CLayerRec* layer = FaceLayer(segment, group.m_nRow, left);
            contacts.push_back(StrFormat("%s %d %s %.3f..%.3f", left ? "left" : "right", contact.m_nContactNum,
                                         layer ? layer->m_Material.m_Bulk.m_strName.c_str() : "(none)",
                                         contact.m_fFrom, contact.m_fTo));
        }
    }
    return contacts;
}

const Contacts kAsRead = {"left 1 gaas 0.500..1.500", "left 2 ingaas 0.100..0.900", "right 3 sio2 0.200..0.800"};

class SideContactsFollowLayers;

struct EditCase {
    const char* what;
    std::function<void(SideContactsFollowLayers&)> edit;
    Contacts after;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class SideContactsFollowLayers : public BuildCommandsFixture, public ::testing::WithParamInterface<EditCase> {
public:
    SideContactsFollowLayers() { app.mode3d = false; }
    using BuildCommandsFixture::Run;

    void OpenStack()
    {
        const std::string path =
            folder.Write("stack.layer", ExistingFileBytes(kLayerFixtures + "side_contacts_stack.layer"));
        ASSERT_TRUE(doc().OnOpenDocument(path));
        // A 2-D view is open: its drawing keeps every side contact inside the row it stands on.
        doc().SetThinLayerHeight(0, false, 0.0f);
        ASSERT_TRUE(prompts.Texts().empty());
        ASSERT_EQ(SideContacts(Seg(0)), kAsRead);
    }

    void Select(int column, int row) { doc().SetSelection(0, column, row); }
    void CutLineAt(double value)
    {
        sheets.OnNextCutLineDlg([value](CutLineRequest& request) {
            request.value = value;
            return true;
        });
    }
    void NextSheetMakes(const char* bulk)
    {
        sheets.AcceptNextSheet([bulk] {
            g_EditLayer.m_Material.m_Bulk.m_strName = bulk;
            g_EditLayer.m_fHeight = 1.0f;
            g_EditLayer.m_Mesh.m_nMeshNum = 4;
        });
    }
};

const EditCase kEdits[] = {
    {"a horizontal cut through the bottom row",
     [](SideContactsFollowLayers& t) {
         t.Select(0, 0);
         t.CutLineAt(0.3);
         t.Run(ID_INSERT_HORI_LINE);
     },
     // Contact 1 lies above the cut: it goes up to the upper piece, measured from its lower edge.
     {"left 1 gaas 0.200..1.200", "left 2 ingaas 0.100..0.900", "right 3 sio2 0.200..0.800"}},
    {"a horizontal cut through the contacts",
     [](SideContactsFollowLayers& t) {
         t.Select(0, 2);
         t.CutLineAt(0.5);
         t.Run(ID_INSERT_HORI_LINE);
     },
     {"left 1 gaas 0.500..1.500", "left 2 ingaas 0.100..0.500", "right 3 sio2 0.200..0.500",
      "left 2 ingaas 0.000..0.400", "right 3 sio2 0.000..0.300"}},
    {"a new layer under the left contact's layer",
     [](SideContactsFollowLayers& t) {
         t.Select(0, 0);
         t.NextSheetMakes("gaas");
         t.Run(ID_LAYER_NEW);
     },
     // Only column 1 gains a row: its top layer carries contact 2 up; contact 3 stays on sio2.
     {"left 1 gaas 0.500..1.500", "right 3 sio2 0.200..0.800", "left 2 ingaas 0.100..0.900"}},
    {"a layer pasted under the left contact's layer",
     [](SideContactsFollowLayers& t) {
         t.Select(0, 2);
         t.Run(ID_LAYER_COPY);
         t.Select(0, 0);
         t.Run(ID_LAYER_PASTE);
     },
     {"left 1 gaas 0.500..1.500", "right 3 sio2 0.200..0.800", "left 2 ingaas 0.100..0.900"}},
    {"a cut of the bottom layer carrying a contact",
     [](SideContactsFollowLayers& t) {
         t.Select(0, 0);
         t.Run(ID_LAYER_CUT);
     },
     {"left 2 ingaas 0.100..0.900", "right 3 sio2 0.200..0.800"}},
    {"a row left empty by Modify and tidied away",
     [](SideContactsFollowLayers& t) {
         t.Select(0, 1);
         t.NextSheetMakes("void");
         t.Run(ID_LAYER_MODIFY);
     },
     {"left 1 gaas 0.500..1.500", "left 2 ingaas 0.100..0.900", "right 3 sio2 0.200..0.800"}},
    {"a cut of the column carrying the left contacts",
     [](SideContactsFollowLayers& t) {
         t.Select(0, 0);
         t.Run(ID_COLUMN_CUT);
     },
     // The remaining column's empty middle row goes too; contact 3 comes down with its layer.
     {"right 3 sio2 0.200..0.800"}},
};

}  // namespace

TEST_P(SideContactsFollowLayers, StayOnTheirLayerAfterTheEditUndoAndReopen)
{
    OpenStack();
    GetParam().edit(*this);
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(SideContacts(Seg(0)), GetParam().after);

    Run(ID_EDIT_UNDO);
    EXPECT_EQ(SideContacts(Seg(0)), kAsRead) << "after undo";
    Run(ID_EDIT_REDO);
    EXPECT_EQ(SideContacts(Seg(0)), GetParam().after) << "after redo";

    const std::string path = folder.File("edited.layer");
    ASSERT_TRUE(doc().OnSaveDocument(path));
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(SideContacts(Seg(0)), GetParam().after) << "after a save and a reopen";
}

INSTANTIATE_TEST_SUITE_P(Edits, SideContactsFollowLayers, ::testing::ValuesIn(kEdits));

namespace {

// The stack with a right contact (4) on the middle row, whose second column holds a void cell: the
// contact stands on the first column's algaas, the row's rightmost layer that is not empty.
class SideContactBesideAVoidCell : public BuildCommandsFixture {
protected:
    SideContactBesideAVoidCell() { app.mode3d = false; }

    void OpenStackWithContactBesideVoid()
    {
        std::string text = ExistingFileBytes(kLayerFixtures + "side_contacts_stack.layer");
        const std::string middle = "layer_mater macro_name=void column_num=2\r\nlayer d=1 n=4 r=1\r\n";
        const std::size_t at = text.find(middle);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + middle.size(), "right_contact from=0.1 to=0.6 contact_num=4 contact_type=ohmic\r\n");
        ASSERT_TRUE(doc().OnOpenDocument(folder.Write("stack.layer", text)));
        doc().SetThinLayerHeight(0, false, 0.0f);
        ASSERT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }
};

}  // namespace

TEST_F(SideContactBesideAVoidCell, StaysWhenTheColumnOfTheVoidCellIsCut)
{
    OpenStackWithContactBesideVoid();
    const Contacts asRead = {"left 1 gaas 0.500..1.500", "right 4 algaas 0.100..0.600", "left 2 ingaas 0.100..0.900",
                             "right 3 sio2 0.200..0.800"};
    ASSERT_EQ(SideContacts(Seg(0)), asRead);

    // Contact 3 stands on the second column's sio2 and goes with it; contact 4 is the first
    // column's and stays.
    doc().SetSelection(0, 1, 0);
    Run(ID_COLUMN_CUT);
    const Contacts after = {"left 1 gaas 0.500..1.500", "right 4 algaas 0.100..0.600", "left 2 ingaas 0.100..0.900"};
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(SideContacts(Seg(0)), after);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(SideContacts(Seg(0)), asRead) << "after undo";

    Run(ID_EDIT_REDO);
    const std::string path = folder.File("edited.layer");
    ASSERT_TRUE(doc().OnSaveDocument(path));
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_EQ(SideContacts(Seg(0)), after) << "after a save and a reopen";
}
