// The save's check of duplicate labels sees the labels the save writes: after New Layer in one
// column of examples/ridge.layer, the label its three columns give one row is written for two rows,
// and the save that writes it names it.

#include "CommandIds.h"
#include "SaveFilesFixture.h"
#include "model/ProcessState.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SavedLabelsCheck : public SaveFilesFixture {
protected:
    SavedLabelsCheck()
    {
        prompts.AllowUnscripted();
        app.mode3d = false;
    }
};

TEST_F(SavedLabelsCheck, NamesALabelWrittenForTwoRowsAtTheSaveThatWritesIt)
{
    const std::string path =
        work.Write("dev.layer", ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"));
    ASSERT_TRUE(doc().OnOpenDocument(path));
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{});
    doc().SetSelection(0, 1, 0);
    sheets.AcceptNextSheet([] {
        g_EditLayer.m_Material.m_Bulk.m_strName = "inp";
        g_EditLayer.m_fHeight = 0.5f;
        g_EditLayer.m_Mesh.m_nMeshNum = 4;
    });
    doc().OnCommand(ID_LAYER_NEW);
    prompts.Clear();
    EXPECT_TRUE(doc().OnFileSave());
    const std::vector<std::string> texts = prompts.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "(Face 1 layer 3) layer label is same as \n(Face 1 layer 4) layer label");
}
