// Intent records planted beside a deck's files, as anyone who can write to the folder can plant
// them: opening the deck or one of its ".layer" files through the document, and saving it, leaves
// every file outside the folder, the record itself and the hidden files it names as they were,
// opens the document, and says once per open or save, with the record's path, that the record was
// ignored.

#include "support/CraftedRecords.h"
#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "textfiles/SolDeckHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace {

const char kIgnored[] = "An unreadable commit record was ignored; nothing it names was changed:\n";

// A crafted record beside the deck, and the file of the deck that is opened.
class PlantedBesideADeck : public DocFixture,
                           public ::testing::WithParamInterface<std::tuple<CraftedRecord, const char*>> {
protected:
    PlantedBesideADeck()
    {
        doc().SetMacroList(&layers.macros);
        WriteOutsideFiles(root.Path());
        for (const auto& entry : std::filesystem::directory_iterator(kSolFixtures + "corvex_pos"))
            root.Write("deck/" + entry.path().filename().string(), ExistingFileBytes(entry.path().string()));
    }

    long Said(const std::string& text) const
    {
        const std::vector<std::string> texts = prompts.Texts();
        return std::count(texts.begin(), texts.end(), text);
    }

    LayerFileHarness layers;
    TempFolder root;
};

}  // namespace

TEST_P(PlantedBesideADeck, OpensAndSavesTouchingNothingOutsideAndSayOnce)
{
    const CraftedRecord& crafted = std::get<0>(GetParam());
    const std::string opened = std::get<1>(GetParam());
    const std::string path = root.File("deck/" + opened);
    const std::string record = crafted.plant(root.Path(), opened);
    const auto before = TreeState(root.Path());
    const std::string said = kIgnored + record;

    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{said});
    EXPECT_EQ(TreeState(root.Path()), before);
    EXPECT_GT(g_nZSegCount, 0);

    prompts.Clear();
    prompts.AllowUnscripted();
    doc().SetModifiedFlag();
    const auto outside = OutsideState(root.Path());
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(Said(said), 1) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(OutsideState(root.Path()), outside);
    const std::string recordEntry = "deck/" + record.substr(root.File("deck/").size());
    EXPECT_EQ(TreeState(root.Path())[recordEntry], before.at(recordEntry));
    // Nor does the save remove a file the record may name: every hidden file stays as it was.
    const auto saved = TreeState(root.Path());
    for (const auto& [entry, state] : before) {
        if (entry.rfind("deck/.", 0) == 0) {
            EXPECT_EQ(saved.count(entry) ? saved.at(entry) : "gone", state) << entry;
        }
    }

    // Opened again, the saved file reads, and the record is said once more.
    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(Said(said), 1);
}

INSTANTIATE_TEST_SUITE_P(InterruptedSaves, PlantedBesideADeck,
                         ::testing::Combine(::testing::ValuesIn(CraftedRecords()),
                                            ::testing::Values("ridge1.layer", "ridge.sol")),
                         [](const auto& info) {
                             std::string file = std::get<1>(info.param);
                             std::replace(file.begin(), file.end(), '.', '_');
                             return std::string(std::get<0>(info.param).name) + "_" + file;
                         });
