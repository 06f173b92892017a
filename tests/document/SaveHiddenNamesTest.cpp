// Files of the user's whose names have the form of a save's hidden files (".x.gain.old-backup",
// ".y.gain.saving-Zz99Yy"), named by a deck or by none, beside the decks and in the folders of
// their included files: an open, a Save, a Save As and the settling of a save killed part-way
// leave every one of them as it was; only what a save's own commit record names is removed. And a
// Save of a document opened through a symbolic link into another folder is refused as a Save As
// onto that link is, writing nothing, and Save As stays the way to save it.

#include "CommandIds.h"
#include "DeckFolder.h"
#include "platform/FileSetRecord.h"
#include "support/DocFixture.h"
#include "support/FakeSheetRunner.h"
#include "support/FileBytes.h"
#include "support/KilledRun.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace save_hidden_names {
namespace {

namespace fs = std::filesystem;

// Every entry below root by its path from there: a file with its bytes, a link with where it
// leads, a folder as "folder".
using Tree = std::map<std::string, std::string>;

Tree TreeOf(const std::string& root)
{
    Tree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).generic_string();
        if (entry.is_symlink())
            tree[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            tree[name] = "folder";
        else
            tree[name] = "file " + ExistingFileBytes(entry.path().string());
    }
    return tree;
}

// The entries of after that are not in before or hold something else, and those gone.
std::vector<std::string> Changes(const Tree& before, const Tree& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, state] : before)
        if (!after.count(name) || after.at(name) != state)
            changed.push_back((after.count(name) ? "changed " : "gone ") + name);
    for (const auto& [name, state] : after)
        if (!before.count(name))
            changed.push_back("new " + name);
    return changed;
}

std::string NameOf(const std::string& relative) { return fs::path(relative).filename().string(); }

class HiddenNames : public DocFixture {
protected:
    HiddenNames() : macros(LoadShippedMacroLibraries()) { doc().SetMacroList(&macros); }

    // The example deck in folder/ under title, its files named after it.
    void StageDeck(const std::string& folder, const std::string& title)
    {
        const std::string examples = ShippedDataFolder() + "../examples/";
        std::string deck = ExistingFileBytes(examples + "flare.sol");
        for (const char* suffix : {"1.layer", "2.layer", "3.layer", "1.gain", "2.gain", "3.gain"})
            work.Write(folder + "/" + title + suffix, ExistingFileBytes(examples + "flare" + suffix));
        // Its z-segment files by their meshes' names, its gains by their includes.
        for (const char* zseg : {"1.", "2.", "3."})
            ReplaceAll(deck, std::string("flare") + zseg, title + zseg);
        work.Write(folder + "/" + title + ".sol", deck);
    }

    // The deck at relative names file where it named `was`.
    void Rename(const std::string& deck, const std::string& was, const std::string& file)
    {
        std::string text = work.Read(deck);
        ReplaceAll(text, "file=" + was, "file=" + file);
        work.Write(deck, text);
    }

    static void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
    {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    bool Open(const std::string& relative)
    {
        prompts.Clear();
        prompts.AllowUnscripted();
        return doc().OnOpenDocument(work.File(relative));
    }

    // Moves the end of z-segment 2 (of a layer file's only one): a change the files show.
    void Edit()
    {
        doc().m_ZSegments[g_nZSegCount > 1 ? 1 : 0].m_Params.m_dZTo += 5.0;
        doc().SetModifiedFlag();
    }

    // What was said, but for the word that a file of a record's name holding no record was left
    // alone.
    std::vector<std::string> SaidButIgnoredRecords() const
    {
        std::vector<std::string> said;
        for (const std::string& text : prompts.Texts())
            if (text.rfind("An unreadable commit record was ignored", 0) != 0)
                said.push_back(text);
        return said;
    }

    bool SaveAs(const std::string& relative)
    {
        prompts.ChooseFileNext(work.File(relative));
        return doc().OnFileSaveAs();
    }

    CMacroList macros;
    FakeSheetRunner sheets;
    TempFolder work;
};

// The hidden files of a save of the program's, which only its commit record's settling removes.
bool IsHiddenSaveName(const std::string& relative) { return CFileSetRecord::IsSaveName(NameOf(relative)); }

}  // namespace

TEST_F(HiddenNames, FilesUnderASavesHiddenNamesStayWhoeverNamesThem)
{
    const struct {
        const char* name;
        // A deck dst/O.sol names these hidden files of dst/ as its gains; the document's own deck
        // (src/flare.sol) names its z-segment 2 gain by `own` ("" none).
        std::vector<std::string> namedInDst;
        std::string own;
        std::vector<std::string> unnamed;  // beside the source and in dst/, named by no deck
        bool saveAs;                       // Save As dst/B.sol, else Save
    } cases[] = {
        {"save as beside a deck naming them", {".x.gain.old-backup", ".y.gain.saving-Zz99Yy"}, "", {}, true},
        {"save as beside unnamed ones", {}, "", {".B.sol.saving-a1B2c3", ".B2.layer.old-Q9w8e7", ".B.sol.commit-backup"}, true},
        {"a deck's own gain under such a name, saved", {}, ".flare2.gain.old-backup", {".flare.sol.saving-abcdef"}, false},
        {"a deck's own gain under such a name, saved as", {}, ".flare2.gain.saving-XYZ123", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        fs::create_directories(work.File("dst"));
        StageDeck("src", "flare");
        if (!c.own.empty()) {
            fs::rename(work.File("src/flare2.gain"), work.File("src/" + c.own));
            Rename("src/flare.sol", "flare2.gain", c.own);
        }
        if (!c.namedInDst.empty()) {
            StageDeck("dst", "O");
            for (std::size_t i = 0; i < c.namedInDst.size(); ++i) {
                const std::string was = "O" + std::to_string(i + 1) + ".gain";
                fs::rename(work.File("dst/" + was), work.File("dst/" + c.namedInDst[i]));
                Rename("dst/O.sol", was, c.namedInDst[i]);
            }
        }
        for (const std::string& name : c.unnamed) {
            work.Write("src/" + name, "$ the user's " + name + "\r\n");
            work.Write("dst/" + name, "$ the user's " + name + "\r\n");
        }
        const Tree before = TreeOf(work.Path());

        // Opening reads the deck's own hidden gain as it reads any gain: nothing is missing.
        ASSERT_TRUE(Open("src/flare.sol"));
        for (const std::string& text : prompts.Texts())
            EXPECT_EQ(text.find("missing"), std::string::npos) << text;
        EXPECT_EQ(Changes(before, TreeOf(work.Path())), std::vector<std::string>{});
        Edit();
        ASSERT_TRUE(c.saveAs ? SaveAs("dst/B.sol") : doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());

        // Every hidden file that was there holds what it held; and the save left none of its own.
        const Tree after = TreeOf(work.Path());
        for (const auto& [name, state] : before)
            if (IsHiddenSaveName(name)) {
                ASSERT_TRUE(after.count(name)) << name << " is gone";
                EXPECT_EQ(after.at(name), state) << name;
            }
        for (const auto& [name, state] : after)
            if (IsHiddenSaveName(name))
                EXPECT_TRUE(before.count(name)) << name << " was left by the save";
        // The deck dst/O.sol reads its gains as it did.
        if (!c.namedInDst.empty()) {
            ASSERT_TRUE(Open("dst/O.sol")) << ::testing::PrintToString(prompts.Texts());
            EXPECT_EQ(SaidButIgnoredRecords(), std::vector<std::string>{});
        }
        // The deck saved reads its gain, with no question about a missing file.
        ASSERT_TRUE(Open(c.saveAs ? "dst/B.sol" : "src/flare.sol"));
        EXPECT_EQ(SaidButIgnoredRecords(), std::vector<std::string>{});
    }
}

TEST_F(HiddenNames, ASaveOfADocumentOpenedThroughALinkIntoAnotherFolderIsRefusedAsASaveAsOntoItIs)
{
    const struct {
        const char* name;
        const char* link;    // in dst/
        const char* leadsTo;
        bool deck;
    } cases[] = {
        {"deck", "dst/B.sol", "../other/X.sol", true},
        {"layer builder", "dst/y.layer", "../other/z.layer", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        fs::create_directories(work.File("dst"));
        app.mode3d = c.deck;
        if (c.deck)
            StageDeck("other", "X");
        else
            work.Write("other/z.layer", ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"));
        fs::create_symlink(c.leadsTo, work.File(c.link));
        const std::string real = fs::weakly_canonical(work.File(std::string("other/") + NameOf(c.leadsTo))).string();
        const Tree before = TreeOf(work.Path());

        ASSERT_TRUE(Open(c.link)) << ::testing::PrintToString(prompts.Texts());
        Edit();
        prompts.Clear();
        prompts.AllowUnscripted();
        EXPECT_FALSE(doc().OnFileSave());
        const std::string owner = c.deck ? "deck" : "document";
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't create file!\n" + work.File(c.link) +
                                                            ": it is a symbolic link to " + real + ", in " +
                                                            work.File("other/") + ". The " + owner +
                                                            " and the files saved with it would be written there, not "
                                                            "in " + work.File("dst/") + ". Save the " + owner +
                                                            " under another name."});
        EXPECT_EQ(Changes(before, TreeOf(work.Path())), std::vector<std::string>{});
        EXPECT_TRUE(doc().IsModified());

        // Save As, the way the refusal leaves, saves it in the folder chosen.
        prompts.Clear();
        prompts.AllowUnscripted();
        const std::string saved = c.deck ? "dst/C.sol" : "dst/c.layer";
        ASSERT_TRUE(SaveAs(saved)) << ::testing::PrintToString(prompts.Texts());
        for (const std::string& change : Changes(before, TreeOf(work.Path())))
            EXPECT_EQ(change.rfind("new dst/", 0), 0u) << change;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work.File(saved))));
    }
    app.mode3d = true;
}

namespace {

const std::vector<unsigned> kSeeds = {84, 6, 2026};
const int kLayouts = 12;
const int kSteps = 4;

// A generated tree: the example deck in src/ (at times its z-segment 1 including inc/sub/
// cladding.inc two folders down), at times an earlier save of it in dst/, and in every folder a
// save touches (src/, src/inc/sub/, dst/, dst/inc/sub/) files of the user's under the names of a
// save's hidden files: of every kind (".saving-", ".old-", and ".commit-" holding no record), after
// the deck's own files or others, their six characters drawn, some of them a deck's gain. Steps:
// Save, Save As into dst/ or beside, and a Save As into dst/ killed after a drawn file call, then
// the deck opened again.
class HiddenNamesProperty : public HiddenNames {
protected:
    std::string Six()
    {
        static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string six;
        for (int i = 0; i < 6; ++i)
            six += kChars[Pick(62)];
        return six;
    }
    int Pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    void IncludeTwoFoldersDown(const std::string& folder)
    {
        std::string first = ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/dev.layer");
        const std::string include = "include file=cladding.inc";
        first.replace(first.find(include), include.size(), "include file=inc/sub/cladding.inc");
        work.Write(folder + "/flare1.layer", first);
        work.Write(folder + "/inc/sub/cladding.inc",
                   ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/cladding.inc"));
    }

    // A hidden name of a save's form: after one of the names a save there writes, or another.
    std::string DecoyName()
    {
        static const char* const kBases[] = {"flare.sol", "flare1.layer", "flare2.gain", "B.sol", "B2.layer",
                                             "B3.gain",   "moved.sol",    "cladding.inc", "notes.txt"};
        static const char* const kKinds[] = {".saving-", ".old-", ".saving-", ".old-", ".commit-"};
        const std::string base = kBases[Pick(9)];
        const std::string kind = kKinds[Pick(5)];
        return "." + base + kind + Six();
    }

    void MakeLayout(std::ostringstream& log)
    {
        fs::remove_all(work.Path());
        StageDeck("src", "flare");
        fs::create_directories(work.File("dst"));
        const bool below = Chance(50);
        if (below)
            IncludeTwoFoldersDown("src");
        log << (below ? " include-below" : "");
        // The deck's own gain of z-segment 2 under a hidden name, at times.
        if (Chance(40)) {
            const std::string own = "." + std::string(Chance(50) ? "flare2.gain.old-" : "flare2.gain.saving-") + Six();
            fs::rename(work.File("src/flare2.gain"), work.File("src/" + own));
            Rename("src/flare.sol", "flare2.gain", own);
            log << " own " << own;
        }
        // A deck in dst/ whose gains are hidden files.
        if (Chance(50)) {
            StageDeck("dst", "O");
            for (const char* was : {"O1.gain", "O3.gain"}) {
                const std::string name = "." + std::string(was) + (Chance(50) ? ".old-" : ".saving-") + Six();
                fs::rename(work.File(std::string("dst/") + was), work.File("dst/" + name));
                Rename("dst/O.sol", was, name);
            }
            log << " dst/O.sol";
        }
        for (const std::string folder : {"src", "src/inc/sub", "dst", "dst/inc/sub"}) {
            for (int count = Pick(4); count > 0; --count) {
                const std::string name = DecoyName();
                const bool commit = name.find(".commit-") != std::string::npos;
                work.Write(folder + "/" + name, commit ? "$ the user's notes, not a record\r\n" : "$ the user's " + name + "\r\n");
                log << " " << folder << "/" << name;
            }
        }
        decoys.clear();
        for (const auto& [name, state] : TreeOf(work.Path()))
            if (IsHiddenSaveName(name))
                decoys[name] = state;
    }

    // Every file the layout put under a hidden name holds what it held; no other hidden file of a
    // save is in the tree.
    void CheckHiddenFiles(const std::string& when)
    {
        SCOPED_TRACE(when);
        const Tree now = TreeOf(work.Path());
        for (const auto& [name, state] : decoys) {
            ASSERT_TRUE(now.count(name)) << name << " is gone";
            EXPECT_EQ(now.at(name), state) << name;
        }
        for (const auto& [name, state] : now)
            if (IsHiddenSaveName(name))
                EXPECT_TRUE(decoys.count(name)) << name << " was left by a save";
    }

    void Step(std::ostringstream& log, int& killedSaves)
    {
        const std::string current = fs::relative(doc().GetPathName(), work.Path()).generic_string();
        Edit();
        prompts.AllowUnscripted();
        switch (Pick(4)) {
        case 0:
            log << " | save";
            ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
            break;
        case 1: {
            const std::string target = std::string(Chance(50) ? "dst/" : "src/") + (Chance(50) ? "B" : "moved") + ".sol";
            log << " | save as " << target;
            ASSERT_TRUE(SaveAs(target)) << ::testing::PrintToString(prompts.Texts());
            break;
        }
        default: {
            // Killed part-way: the next open of the deck, or the next save there, settles the folder.
            const std::string target = "dst/moved.sol";
            const auto saveAs = [&] {
                prompts.AllowUnscripted();
                SaveAs(target);
            };
            const int calls = CountFileCalls(saveAs);
            ASSERT_GT(calls, 0);
            const int k = 1 + Pick(calls);
            log << " | save as " << target << " killed after call " << k << " of " << calls;
            ASSERT_TRUE(RunKilledAfter(k, saveAs));
            ++killedSaves;
            if (fs::exists(work.File(target)))
                ASSERT_TRUE(Open(target)) << ::testing::PrintToString(prompts.Texts());
            else
                ASSERT_TRUE(SaveAs(target)) << ::testing::PrintToString(prompts.Texts());
            ASSERT_TRUE(Open(current)) << ::testing::PrintToString(prompts.Texts());
            break;
        }
        }
    }

    std::mt19937 random;
    Tree decoys;
};

}  // namespace

TEST_F(HiddenNamesProperty, NoOpenSaveOrSettlingRemovesAFileForItsNameAlone)
{
    int killedSaves = 0;
    int layouts = 0;
    for (unsigned seed : kSeeds) {
        random.seed(seed);
        for (int layout = 0; layout < kLayouts; ++layout) {
            std::ostringstream log;
            log << "seed " << seed << " layout " << layout;
            MakeLayout(log);
            SCOPED_TRACE(log.str());
            ASSERT_TRUE(Open("src/flare.sol")) << ::testing::PrintToString(prompts.Texts());
            CheckHiddenFiles("after the open");
            for (int step = 0; step < kSteps && !HasFailure(); ++step) {
                Step(log, killedSaves);
                if (HasFatalFailure())
                    return;
                CheckHiddenFiles(log.str());
            }
            if (HasFailure())
                return;
            ++layouts;
        }
    }
    EXPECT_EQ(layouts, static_cast<int>(kSeeds.size()) * kLayouts);
    EXPECT_GT(killedSaves, 5);
}

}  // namespace save_hidden_names
