// A saved deck's companion files are its own: after a Delete z-segment and its Undo, a paste, a
// file changed or taken over by another deck meanwhile, or a gain kept in a folder below the deck,
// each z-segment's gain is a file of its own beside the saved deck, under the z-segment's title as
// its ".layer" file is numbered, holding what that z-segment holds; no file of another deck, nor one
// the deck on disk stopped naming, is named or written; and the deck opens again as the device saved.

#include "CommandIds.h"
#include "SaveFilesFixture.h"
#include "SaveIdentityChecks.h"
#include "TreeDecks.h"
#include "support/FileBytes.h"
#include "support/GoldenFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Named apart: the test sources are compiled several to a unit.
namespace saved_companions_own {
namespace {

namespace fs = std::filesystem;

std::string Gain(int temperature)
{
    return "gain_model model=quantum_well temperature=" + std::to_string(temperature) + " wells=2\r\n";
}

// Every regular file below root, by its path from root, with its bytes.
std::map<std::string, std::string> WorkTree(const std::string& root)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && !entry.is_symlink())
            tree[fs::path(entry.path()).lexically_relative(root).generic_string()] =
                ExistingFileBytes(entry.path().string());
    return tree;
}

// The ".gain" include of each material block of the deck's text, in block order.
std::vector<std::string> BlockGains(const std::string& deck)
{
    std::vector<std::string> gains;
    bool inBlock = false;
    std::string text = deck;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.rfind("begin_zmater", 0) == 0)
            inBlock = true;
        else if (line.rfind("end_zmater", 0) == 0)
            inBlock = false;
        const std::size_t file = line.find("file=");
        if (inBlock && line.rfind("include", 0) == 0 && file != std::string::npos &&
            line.find(".gain") != std::string::npos) {
            std::string value = line.substr(file + 5);
            while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
                value.pop_back();
            gains.push_back(value);
        }
    }
    return gains;
}

class SavedCompanionsOwn : public SaveFilesFixture {
protected:
    // The example in folder with distinct gains 301, 302, 303 (the z-segments' numbers).
    void StageWithGains(const std::string& folder)
    {
        StageExample(folder);
        for (int k = 1; k <= 3; ++k)
            work.Write(folder + "/flare" + std::to_string(k) + ".gain", Gain(300 + k));
    }

    void Open(const std::string& deck) { ASSERT_TRUE(doc().OnOpenDocument(work.File(deck))); }

    void Command(int zseg, int command)
    {
        doc().SelectZsegment(zseg);
        doc().OnCommand(command);
    }

    bool SaveAsUnasked(const std::string& deck)
    {
        prompts.AllowUnscripted();
        prompts.ChooseFileNext(work.File(deck));
        return doc().OnFileSaveAs();
    }

    bool SaveUnasked()
    {
        prompts.AllowUnscripted();
        doc().SetModifiedFlag();
        return doc().OnFileSave();
    }

    // The last save, of the deck at deck, judged: every file that was there before and that the
    // deck does not name now holds what it held; each z-segment's gain is beside the deck, apart
    // from every other, and holds the gain wanted; the deck opens again as the device saved.
    void ExpectOwnGains(const std::string& deck, const std::map<std::string, std::string>& before,
                        const std::set<std::string>& namedBefore, const std::vector<int>& temperatures)
    {
        const std::string real = fs::weakly_canonical(work.File(deck)).string();
        const std::set<std::string> named = TreeDecks::NamedBy(real);
        for (const auto& [file, bytes] : before) {
            const std::string path = fs::weakly_canonical(work.File(file)).string();
            if (path != real && named.count(path) == 0)
                EXPECT_EQ(work.Read(file), bytes) << file << ", not the saved deck's, changed";
        }
        const std::vector<std::string> gains = BlockGains(work.Read(deck));
        ASSERT_EQ(gains.size(), temperatures.size()) << ::testing::PrintToString(gains);
        const std::string folder = fs::path(deck).parent_path().generic_string();
        for (std::size_t k = 0; k < gains.size(); ++k) {
            SCOPED_TRACE("z-segment " + std::to_string(k + 1) + " names " + gains[k]);
            EXPECT_EQ(gains[k].find('/'), std::string::npos) << "not beside the deck";
            EXPECT_EQ(work.Read(folder + "/" + gains[k]), Gain(temperatures[k]));
            // Not a file that was there before and that the deck on disk did not name then, however
            // equal its bytes.
            if (before.count(folder + "/" + gains[k]) > 0)
                EXPECT_EQ(namedBefore.count(fs::weakly_canonical(work.File(folder + "/" + gains[k])).string()), 1u)
                    << "a file the deck did not name";
            for (std::size_t j = 0; j < k; ++j)
                EXPECT_NE(gains[j], gains[k]) << "shared with z-segment " << j + 1;
        }
        const std::string device = DeviceLayers(doc());
        Open(deck);
        EXPECT_EQ(DeviceLayers(doc()), device) << "the saved deck reads back as another device";
    }

    // Each case: the tree and the steps before the last save, the save, judged.
    void SaveEachCase();
};

void SavedCompanionsOwn::SaveEachCase()
{
    // The deck each case saves, and the gains its z-segments hold, in order.
    const struct {
        const char* name;
        std::function<void(SavedCompanionsOwn&)> before;
        std::function<bool(SavedCompanionsOwn&)> save;
        const char* deck;
        std::vector<int> temperatures;
    } cases[] = {
        {"Undo of a Delete after a Save As, another deck's files beside it",
         [](SavedCompanionsOwn& t) {
             // dst/O.sol, the example under the titles O, O2 and O3.
             t.StageWithGains("dst");
             for (const auto& [from, to] : {std::pair<std::string, std::string>{"flare1", "O"}, {"flare2", "O2"},
                                            {"flare3", "O3"}})
                 for (const char* extension : {".gain", ".layer"})
                     fs::rename(t.work.File("dst/" + from + extension), t.work.File("dst/" + to + extension));
             std::string deck = t.work.Read("dst/flare.sol");
             for (const auto& [from, to] : {std::pair<std::string, std::string>{"flare1.", "O."}, {"flare2.", "O2."},
                                            {"flare3.", "O3."}})
                 for (std::size_t at = deck.find(from); at != std::string::npos; at = deck.find(from))
                     deck.replace(at, from.size(), to);
             fs::remove(t.work.File("dst/flare.sol"));
             t.work.Write("dst/O.sol", deck);
             t.Open("dst/O.sol");
             t.Command(0, ID_ZSEG_DELETE);
             ASSERT_TRUE(t.SaveAsUnasked("dst/B.sol"));
             t.doc().OnCommand(ID_EDIT_UNDO);
         },
         [](SavedCompanionsOwn& t) { return t.SaveUnasked(); }, "dst/B.sol", {301, 302, 303}},
        {"Undo of a Delete whose gain another deck took over meanwhile",
         [](SavedCompanionsOwn& t) {
             t.StageWithGains("src");
             t.Open("src/flare.sol");
             ASSERT_TRUE(t.SaveAsUnasked("dst/B.sol"));
             t.Command(1, ID_ZSEG_DELETE);
             ASSERT_TRUE(t.SaveUnasked());
             t.work.Write("dst/B2.gain", "gain_model model=bulk temperature=999\r\n");
             t.work.Write("dst/O.sol", "begin\r\ninclude  file=B2.gain\r\nend\r\n");
             t.doc().OnCommand(ID_EDIT_UNDO);
         },
         [](SavedCompanionsOwn& t) { return t.SaveUnasked(); }, "dst/B.sol", {301, 302, 303}},
        {"Undo of a Delete whose gain the deck stopped naming, with equal bytes",
         [](SavedCompanionsOwn& t) {
             // Every gain holds the same bytes: the one the deck stopped naming is told by name alone.
             t.StageExample("src");
             for (int k = 1; k <= 3; ++k)
                 t.work.Write("src/flare" + std::to_string(k) + ".gain", Gain(301));
             t.Open("src/flare.sol");
             ASSERT_TRUE(t.SaveAsUnasked("dst/B.sol"));
             t.Command(0, ID_ZSEG_DELETE);
             ASSERT_TRUE(t.SaveUnasked());
             t.doc().OnCommand(ID_EDIT_UNDO);
         },
         [](SavedCompanionsOwn& t) { return t.SaveUnasked(); }, "dst/B.sol", {301, 301, 301}},
        {"a pasted copy of a z-segment",
         [](SavedCompanionsOwn& t) {
             t.StageWithGains("dst");
             t.Open("dst/flare.sol");
             t.Command(0, ID_ZSEG_COPY);
             t.Command(2, ID_ZSEG_PASTE);
         },
         [](SavedCompanionsOwn& t) { return t.SaveUnasked(); }, "dst/flare.sol", {301, 302, 303, 301}},
        {"a gain in a folder below the source, saved into another folder",
         [](SavedCompanionsOwn& t) {
             t.StageWithGains("src");
             fs::create_directories(t.work.File("src/g"));
             fs::rename(t.work.File("src/flare2.gain"), t.work.File("src/g/flare2.gain"));
             std::string deck = t.work.Read("src/flare.sol");
             deck.replace(deck.find("file=flare2.gain"), 16, "file=g/flare2.gain");
             t.work.Write("src/flare.sol", deck);
             t.Open("src/flare.sol");
         },
         [](SavedCompanionsOwn& t) { return t.SaveAsUnasked("dst/B.sol"); }, "dst/B.sol", {301, 302, 303}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        fs::create_directories(work.File("dst"));
        prompts.Clear();
        c.before(*this);
        if (HasFatalFailure())
            return;
        const auto before = WorkTree(work.Path());
        const std::set<std::string> namedBefore = TreeDecks::NamedBy(fs::weakly_canonical(work.File(c.deck)).string());
        prompts.Clear();
        ASSERT_TRUE(c.save(*this)) << ::testing::PrintToString(prompts.Texts());
        // Nothing to ask: no file the save writes is another's.
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        ExpectOwnGains(c.deck, before, namedBefore, c.temperatures);
    }
}

}  // namespace
}  // namespace saved_companions_own

using saved_companions_own::SavedCompanionsOwn;

TEST_F(SavedCompanionsOwn, EachZsegmentsGainIsItsOwnFileWithItsOwnContent)
{
    SaveEachCase();
}

// A gain in a folder below the deck goes along only with a deck saved into another folder (the case
// above): saved in its own folder, over itself or under another name, the deck keeps naming that
// file where the user placed it, leaves it as it is and writes no gain of the z-segment's title.
TEST_F(SavedCompanionsOwn, AGainInAFolderBelowTheDeckKeepsItsNameInTheDecksOwnFolder)
{
    const struct {
        const char* name;
        std::function<bool()> save;
        const char* deck;
    } cases[] = {
        {"saved in place", [this] { return SaveUnasked(); }, "src/flare.sol"},
        {"saved under another name beside it", [this] { return SaveAsUnasked("src/B.sol"); },
         "src/B.sol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(work.Path());
        StageWithGains("src");
        std::filesystem::create_directories(work.File("src/g"));
        std::filesystem::rename(work.File("src/flare2.gain"), work.File("src/g/flare2.gain"));
        std::string deck = work.Read("src/flare.sol");
        deck.replace(deck.find("file=flare2.gain"), 16, "file=g/flare2.gain");
        work.Write("src/flare.sol", deck);
        Open("src/flare.sol");
        const auto before = saved_companions_own::WorkTree(work.Path());
        prompts.Clear();
        ASSERT_TRUE(c.save()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        const std::vector<std::string> gains = saved_companions_own::BlockGains(work.Read(c.deck));
        ASSERT_EQ(gains.size(), 3u) << ::testing::PrintToString(gains);
        EXPECT_EQ(gains[1], "g/flare2.gain");
        EXPECT_EQ(work.Read("src/g/flare2.gain"), saved_companions_own::Gain(302));
        // No gain file appears but those the deck names beside itself.
        for (const auto& [file, bytes] : saved_companions_own::WorkTree(work.Path()))
            if (before.count(file) == 0 && std::filesystem::path(file).extension() == ".gain")
                EXPECT_TRUE(file == "src/" + gains[0] || file == "src/" + gains[2]) << file << " written";
        const std::string device = DeviceLayers(doc());
        Open(c.deck);
        EXPECT_EQ(DeviceLayers(doc()), device) << "the saved deck reads back as another device";
    }
}

// A z-segment's title numbers past the files the deck's own layer files include. The source's first
// z-segment file includes "B2.gain", which a Save As to dst/B.sol copies beside the deck under a
// name past the z-segments' titles; a pasted z-segment then comes to that title. Its gain, layer
// file and companions take the next title instead: the included copy keeps its bytes and every
// z-segment's gain holds what it held. Each way to the save leaves the one tree held in golden files
// under tests/fixtures/companions/pasted_past_include/.
TEST_F(SavedCompanionsOwn, APastedZsegmentsTitleNumbersPastTheFilesTheLayerFilesInclude)
{
    const std::string kSaves = std::string(TESSARON_FIXTURES) + "/saves/";
    const struct {
        const char* name;
        bool reopen;  // the deck saved as dst/B.sol is opened again before the paste
        std::function<bool()> save;
    } cases[] = {
        {"paste_then_save", false, [this] { return SaveUnasked(); }},
        {"paste_then_save_as_itself", false, [this] { return SaveAsUnasked("dst/B.sol"); }},
        {"reopen_paste_then_save_as_itself", true, [this] { return SaveAsUnasked("dst/B.sol"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(work.Path());
        std::filesystem::create_directories(work.File("dst"));
        StageWithGains("src");
        std::string first = ExistingFileBytes(kSaves + "dev.layer");
        const std::string include = "include file=cladding.inc";
        first.replace(first.find(include), include.size(), "include file=B2.gain");
        work.Write("src/flare1.layer", first);
        work.Write("src/B2.gain", ExistingFileBytes(kSaves + "cladding.inc"));
        Open("src/flare.sol");
        prompts.Clear();
        ASSERT_TRUE(SaveAsUnasked("dst/B.sol")) << ::testing::PrintToString(prompts.Texts());
        if (c.reopen)
            Open("dst/B.sol");
        Command(1, ID_ZSEG_COPY);
        Command(2, ID_ZSEG_PASTE);
        const auto before = saved_companions_own::WorkTree(work.Path());
        const std::set<std::string> namedBefore =
            TreeDecks::NamedBy(std::filesystem::weakly_canonical(work.File("dst/B.sol")).string());
        prompts.Clear();
        ASSERT_TRUE(c.save()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        const std::string golden = std::string(TESSARON_FIXTURES) + "/companions/pasted_past_include/";
        const auto tree = saved_companions_own::WorkTree(work.Path());
        std::set<std::string> goldenNames;
        if (std::filesystem::is_directory(golden))
            for (const auto& [name, bytes] : saved_companions_own::WorkTree(golden))
                goldenNames.insert(name);
        std::set<std::string> names;
        for (const auto& [name, bytes] : tree) {
            names.insert(name);
            ExpectGoldenFile(bytes, golden + name);
        }
        if (!std::getenv("TESSARON_WRITE_GOLDEN"))
            EXPECT_EQ(names, goldenNames);
        ExpectOwnGains("dst/B.sol", before, namedBefore, {301, 302, 303, 302});
    }
}
