// An included file that holds side contacts and label positions after its own rows stays an
// include: a save without an edit writes the main file and the included file as they were, and an
// edit the user then makes in the included file reaches the device at the next open.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileHarness.h"
#include "textfiles/LayerParamFlags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kMainFile[] = "begin_layer\r\n"
                         "rotation angle=0.00\r\n"
                         "column column_num=1 w=2 mesh_num=4 r=1\r\n"
                         "bottom_contact column_num=1 from=0 to=2 contact_num=1 contact_type=ohmic\r\n"
                         "include file=base.inc\r\n"
                         "layer_mater macro_name=ingaasp column_num=1 var1=0.2\r\n"
                         "layer d=0.5 n=3 r=1\r\n"
                         "end_layer\r\n";

// Two rows, a side contact after the first and a label after each.
const char kIncludedFile[] = "layer_mater macro_name=inp column_num=1\r\n"
                             "layer d=1 n=4 r=1\r\n"
                             "left_contact  from=0  to=0.5  contact_num=3  contact_type=ohmic\r\n"
                             "layer_position  label=sub  location=bottom\r\n"
                             "layer_mater macro_name=inp column_num=1\r\n"
                             "layer d=0.3 n=3 r=1\r\n"
                             "layer_position  label=buffer  location=top\r\n";

class IncludedAnchorsSave : public DocFixture {
protected:
    IncludedAnchorsSave() : macros(LoadShippedMacroLibraries())
    {
        FillLayerParamFlags();
        app.mode3d = false;
        app.DeriveFileMacros(macros);
        doc().SetMacroList(&macros);
        main = folder.Write("device.layer", kMainFile);
        folder.Write("base.inc", kIncludedFile);
    }

    void OpenQuietly()
    {
        ASSERT_TRUE(doc().OnOpenDocument(main));
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        prompts.Clear();
    }

    void ExpectRowLabel(int row, const std::string& text)
    {
        const std::vector<CLabelRec>& labels = Seg(0).GetColumn(0).GetLayer(row).m_Labels;
        ASSERT_EQ(labels.size(), 1u) << "row " << row;
        EXPECT_EQ(labels[0].m_strText, text);
    }

    CMacroList macros;
    TempFolder folder;
    std::string main;
};

}  // namespace

TEST_F(IncludedAnchorsSave, ASaveWithoutAnEditKeepsTheIncludeAndItsEditsReachTheDevice)
{
    OpenQuietly();
    ASSERT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 3);
    ASSERT_EQ(Seg(0).m_SideContacts.size(), 1u);
    EXPECT_EQ(Seg(0).m_SideContacts[0].m_nRow, 0);
    ExpectRowLabel(0, "sub");
    ExpectRowLabel(1, "buffer");
    const CZSegment opened = Seg(0);

    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(FileBytes(main), kMainFile);
    EXPECT_EQ(FileBytes(folder.File("base.inc")), kIncludedFile);

    OpenQuietly();
    ExpectSameZSegment(opened, Seg(0));

    // The user edits the included file by hand: the device shows it.
    std::string edited = kIncludedFile;
    const std::string::size_type at = edited.find("layer d=0.3");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 11, "layer d=0.4");
    folder.Write("base.inc", edited);
    OpenQuietly();
    EXPECT_FLOAT_EQ(Seg(0).GetColumn(0).GetLayer(1).m_fHeight, 0.4f);
    ExpectRowLabel(1, "buffer");
}
