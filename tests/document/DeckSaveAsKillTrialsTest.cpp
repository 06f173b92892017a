// A deck Save As whose z-segment includes a file in a folder below it ("inc/sub/cladding.inc"),
// made over an earlier Save As of the same deck into the same folder, cut off at every file call in
// turn: the saving program runs in a child process that is killed (SIGKILL) right after the call.
// The next open of the deck settles the folder: every trial gives the files of the earlier save or
// of the new one, byte for byte, below the deck's folder too, and the device they describe, and
// leaves no hidden file of the save anywhere.

#include "DeckFolder.h"
#include "platform/FileSetRecord.h"
#include "platform/UserPrompts.h"
#include "support/DocFixture.h"
#include "support/FakeSheetRunner.h"
#include "support/FileBytes.h"
#include "support/KilledRun.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

using KillTree = std::map<std::string, std::string>;

const std::string kKillTrialFixtures = std::string(TESSARON_FIXTURES) + "/saves/";

// Every file below root by its path from there, with its bytes; a folder as "name/".
KillTree KillTrialTree(const std::string& root)
{
    KillTree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).generic_string();
        tree[entry.is_directory() ? name + "/" : name] = entry.is_directory() ? "" : ExistingFileBytes(entry.path().string());
    }
    return tree;
}

bool IsHiddenSaveFile(const std::string& relative)
{
    const std::size_t slash = relative.rfind('/', relative.size() - 2);
    return CFileSetRecord::IsSaveName(relative.substr(slash == std::string::npos ? 0 : slash + 1));
}

KillTree WithoutHiddenSaveFiles(const KillTree& tree)
{
    KillTree visible;
    for (const auto& [name, bytes] : tree)
        if (!IsHiddenSaveFile(name))
            visible[name] = bytes;
    return visible;
}

// Makes folder `sub` of work hold exactly the tree.
void PutTree(const TempFolder& work, const std::string& sub, const KillTree& tree)
{
    fs::remove_all(work.File(sub));
    fs::create_directories(work.File(sub));
    for (const auto& [name, bytes] : tree) {
        if (name.back() == '/')
            fs::create_directories(work.File(sub + "/" + name));
        else
            work.Write(sub + "/" + name, bytes);
    }
}

class DeckSaveAsKillTrials : public DocFixture {
protected:
    DeckSaveAsKillTrials() : macros(LoadShippedMacroLibraries()) { doc().SetMacroList(&macros); }

    // The example deck in work/flare/, its z-segment 1 including inc/sub/cladding.inc; the deck.
    std::string StageDeckWithIncludeBelow()
    {
        const std::string examples = ShippedDataFolder() + "../examples/";
        for (const char* name : {"flare.sol", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"})
            work.Write(std::string("flare/") + name, ExistingFileBytes(examples + name));
        std::string first = ExistingFileBytes(kKillTrialFixtures + "dev.layer");
        const std::string include = "include file=cladding.inc";
        first.replace(first.find(include), include.size(), "include file=inc/sub/cladding.inc");
        work.Write("flare/flare1.layer", first);
        work.Write("flare/inc/sub/cladding.inc", ExistingFileBytes(kKillTrialFixtures + "cladding.inc"));
        return work.File("flare/flare.sol");
    }

    // Opens the deck and moves z-segment 2's end: a change its files and the deck show.
    void OpenAndEdit(const std::string& deck)
    {
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(deck)) << ::testing::PrintToString(prompts.Texts());
        doc().m_ZSegments[1].m_Params.m_dZTo += 5.0;
        doc().SetModifiedFlag();
    }

    void SaveAs(const std::string& path)
    {
        prompts.AllowUnscripted();
        prompts.ChooseFileNext(path);
        doc().OnFileSaveAs();
    }

    std::string OpenedDevice(const std::string& deck)
    {
        prompts.Clear();
        views.statusTexts.clear();
        EXPECT_TRUE(doc().OnOpenDocument(deck)) << ::testing::PrintToString(prompts.Texts());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        return DeviceOutline(doc());
    }

    CMacroList macros;
    FakeSheetRunner sheets;
    TempFolder work;
};

}  // namespace

TEST_F(DeckSaveAsKillTrials, EveryTrialSettlesAtTheNextOpenToTheEarlierSaveOrTheNewOne)
{
    const std::string source = StageDeckWithIncludeBelow();
    const std::string dst = work.File("dst");
    const std::string target = dst + "/moved.sol";
    fs::create_directories(dst);
    // The earlier save of the same deck: its files, the included one two folders down among them.
    ASSERT_TRUE(doc().OnOpenDocument(source));
    SaveAs(target);
    const KillTree oldTree = KillTrialTree(dst);
    ASSERT_EQ(oldTree.count("inc/sub/cladding.inc"), 1u) << ::testing::PrintToString(oldTree);
    const std::string oldDevice = OpenedDevice(target);

    OpenAndEdit(source);
    const auto saveAs = [&] { SaveAs(target); };
    const int calls = CountFileCalls(saveAs);
    const KillTree newTree = KillTrialTree(dst);
    const std::string newDevice = OpenedDevice(target);
    ASSERT_NE(newDevice, oldDevice);
    ASSERT_GT(calls, 20);

    int finished = 0;
    int undone = 0;
    for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE("killed after file call " + std::to_string(k));
        PutTree(work, "dst", oldTree);
        OpenAndEdit(source);
        ASSERT_TRUE(RunKilledAfter(k, saveAs));

        const std::string device = OpenedDevice(target);
        const KillTree settled = KillTrialTree(dst);
        const bool isNew = WithoutHiddenSaveFiles(settled) == newTree;
        EXPECT_TRUE(isNew || WithoutHiddenSaveFiles(settled) == oldTree) << ::testing::PrintToString(settled);
        EXPECT_EQ(device, isNew ? newDevice : oldDevice);
        // Nothing of the cut-off save is left, beside the deck or below it.
        for (const auto& [name, bytes] : settled)
            EXPECT_FALSE(IsHiddenSaveFile(name)) << name;
        for (const std::string& text : views.statusTexts) {
            finished += text.rfind("Finished a save that was cut off", 0) == 0;
            undone += text.rfind("Undid a save that was cut off", 0) == 0;
        }
    }
    EXPECT_GT(finished, 0);
    EXPECT_GT(undone, 0);
}
