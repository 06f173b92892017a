// A single click on "contact" in the Material page's bulk list, then OK, on a layer that is no
// contact layer: the contact dialog opens before the layer becomes a contact, since its values reach
// every contact of the same number. The device's contact 1 is schottky with a barrier of 0.8 in two
// ranges; the saved file shows what each answer leaves of it.

#include "ContactPageFixture.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char kBottomRange[] = "bottom_contact column_num=1 from=0 to=1 contact_num=1 contact_type=schottky barrier=0.8";
const char kTopRange[] = "top_contact column_num=2 from=0 to=1 contact_num=1 contact_type=schottky barrier=0.8";

struct PickCase {
    const char* name;
    // What the user does in the contact dialog; nullptr: the dialog is not expected.
    std::function<bool(CContactParamDlg&)> dialog;
    bool accepted;
    // The saved file holds each of these.
    std::vector<std::string> saved;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickingContact : public ContactPageFixture, public ::testing::WithParamInterface<PickCase> {
protected:
    void SetUp() override { Open(FileBytes(std::string(TESSARON_FIXTURES) + "/layer/contact_one_schottky.layer"), false); }
};

const PickCase kCases[] = {
    {"a new contact number leaves contact 1 as it was",
     [](CContactParamDlg& dialog) {
         dialog.m_nContactNum = 2;
         return true;
     },
     true,
     {kBottomRange, kTopRange, "macro_name=contact column_num=1 contact_num=2 contact_type=ohmic"}},
    {"contact 1 as the ranges have it",
     [](CContactParamDlg& dialog) {
         dialog.m_strType = "schottky";
         dialog.m_nTypeSelection = 1;
         dialog.m_dBarrier = 0.8;
         return true;
     },
     true,
     {kBottomRange, kTopRange, "macro_name=contact column_num=1 contact_num=1 contact_type=schottky barrier=0.8"}},
    {"contact 1 made ohmic by the user reaches both ranges",
     [](CContactParamDlg& dialog) { return dialog.m_nContactNum == 1; },
     true,
     {"bottom_contact column_num=1 from=0 to=1 contact_num=1 contact_type=ohmic\r\n",
      "top_contact column_num=2 from=0 to=1 contact_num=1 contact_type=ohmic\r\n",
      "macro_name=contact column_num=1 contact_num=1 contact_type=ohmic"}},
    {"a cancelled dialog keeps the sheet open and changes nothing",
     [](CContactParamDlg&) { return false; },
     false,
     {kBottomRange, kTopRange, "layer_mater macro_name=algaas column_num=1 var1=0.1"}},
};

}  // namespace

TEST_P(PickingContact, OpensTheContactDialogAtOkAndSavesWhatTheUserGaveIt)
{
    const PickCase& c = GetParam();
    dialogs.contactSteps.push_back(c.dialog);
    const bool accepted = Modify(
        0, 1,
        [&](CGeneral& sheet, CLayerContact&) {
            CLayerBulkActive& page = ShowMaterial(sheet);
            page.OnListSelection(CLayerBulkActive::BULK, "contact");
            EXPECT_EQ(g_EditLayer.m_Material.m_Bulk.m_strName, "algaas_old_style") << "a click alone changes nothing";
        },
        false);
    EXPECT_EQ(accepted, c.accepted);
    ASSERT_EQ(dialogs.contactRuns.size(), 1u) << "the dialog opens at OK";
    // A layer that was no contact layer opens the dialog with its defaults.
    EXPECT_EQ(dialogs.contactRuns[0].m_nContactNum, 1);
    EXPECT_EQ(dialogs.contactRuns[0].m_strType, "ohmic");
    if (!c.accepted) {
        EXPECT_FALSE(doc().IsModified());
        EXPECT_EQ(window.closed, 0);
    }
    const std::string saved = JoinedStatements(Save());
    for (const std::string& line : c.saved)
        EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, PickingContact, ::testing::ValuesIn(kCases));

TEST_F(ContactPageFixture, AContactLayerThatShowsContactAgainKeepsItsValuesWithoutTheDialog)
{
    Open(FileBytes(std::string(TESSARON_FIXTURES) + "/layer/contacts_shared.layer"), false);
    EXPECT_TRUE(Modify(
        1, 3,
        [&](CGeneral& sheet, CLayerContact&) {
            ShowMaterial(sheet).OnListSelection(CLayerBulkActive::BULK, "contact");
        },
        false));
    EXPECT_TRUE(dialogs.contactRuns.empty());
    EXPECT_EQ(LayerAt(0, 1, 3).m_Material.m_Bulk.m_dVar[0], 20.0);
    EXPECT_FALSE(doc().IsModified()) << "nothing changed";
}
