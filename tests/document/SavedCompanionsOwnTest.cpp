// A saved deck's companion files are its own: after a Delete z-segment and its Undo, a paste (of a
// copied z-segment's number after a Delete too), a file changed or taken over by another deck
// meanwhile, or a gain kept in a folder below the deck saved elsewhere or under another name,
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
        {"a gain in a folder below the source, saved under another name beside it",
         [](SavedCompanionsOwn& t) {
             t.StageWithGains("src");
             fs::create_directories(t.work.File("src/g"));
             fs::rename(t.work.File("src/flare2.gain"), t.work.File("src/g/flare2.gain"));
             std::string deck = t.work.Read("src/flare.sol");
             deck.replace(deck.find("file=flare2.gain"), 16, "file=g/flare2.gain");
             t.work.Write("src/flare.sol", deck);
             t.Open("src/flare.sol");
             t.doc().SetModifiedFlag();
         },
         [](SavedCompanionsOwn& t) { return t.SaveAsUnasked("src/B.sol"); }, "src/B.sol", {301, 302, 303}},
        // Copy z-segment remembers a number: once z-segment 1 is deleted, that number is the
        // z-segment that followed it, whose copy the paste inserts, with that one's gain.
        {"a copied z-segment deleted, the deck saved, the number pasted, saved over itself",
         [](SavedCompanionsOwn& t) {
             t.StageWithGains("dst");
             t.Open("dst/flare.sol");
             t.Command(0, ID_ZSEG_COPY);
             t.Command(0, ID_ZSEG_DELETE);
             ASSERT_TRUE(t.SaveUnasked());
             t.Command(0, ID_ZSEG_PASTE);
         },
         [](SavedCompanionsOwn& t) { return t.SaveUnasked(); }, "dst/flare.sol", {302, 302, 303}},
        {"a copied z-segment deleted, the deck saved, the number pasted, saved and saved into another folder",
         [](SavedCompanionsOwn& t) {
             t.StageWithGains("dst");
             fs::create_directories(t.work.File("d2"));
             t.Open("dst/flare.sol");
             t.Command(0, ID_ZSEG_COPY);
             t.Command(0, ID_ZSEG_DELETE);
             ASSERT_TRUE(t.SaveUnasked());
             t.Command(0, ID_ZSEG_PASTE);
             ASSERT_TRUE(t.SaveUnasked());
         },
         [](SavedCompanionsOwn& t) { return t.SaveAsUnasked("d2/B.sol"); }, "d2/B.sol", {302, 302, 303}},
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

// A gain in a folder below the deck keeps its name only while the deck is saved over itself: it
// stays where the user placed it and no gain of the z-segment's title is written. Saved under
// another name beside it, the new deck would share that file with the deck it came from: it gets a
// gain of its own under the z-segment's title, and the source's file stays as it was.
TEST_F(SavedCompanionsOwn, AGainInAFolderBelowTheDeckKeepsItsNameOnlyInASaveOverItself)
{
    const struct {
        const char* name;
        std::function<bool()> save;
        const char* deck;
        const char* gain;  // the second z-segment's gain the saved deck names
    } cases[] = {
        {"saved in place", [this] { return SaveUnasked(); }, "src/flare.sol", "g/flare2.gain"},
        {"saved under another name beside it", [this] { return SaveAsUnasked("src/B.sol"); }, "src/B.sol",
         "B2.gain"},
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
        EXPECT_EQ(gains[1], c.gain);
        EXPECT_EQ(work.Read("src/" + gains[1]), saved_companions_own::Gain(302));
        // The source deck's file below it is left as it was, and that deck still names it.
        EXPECT_EQ(work.Read("src/g/flare2.gain"), before.at("src/g/flare2.gain"));
        EXPECT_NE(work.Read("src/flare.sol").find("file=g/flare2.gain"), std::string::npos);
        // No gain file appears but those the deck names beside itself.
        for (const auto& [file, bytes] : saved_companions_own::WorkTree(work.Path()))
            if (before.count(file) == 0 && std::filesystem::path(file).extension() == ".gain")
                EXPECT_TRUE(file == "src/" + gains[0] || file == "src/" + gains[1] || file == "src/" + gains[2])
                    << file << " written";
        const std::string device = DeviceLayers(doc());
        Open(c.deck);
        EXPECT_EQ(DeviceLayers(doc()), device) << "the saved deck reads back as another device";
    }
}

// A copy of the z-segment whose gain lies below the deck, pasted and saved over the deck: the
// z-segment keeps naming the file below, and the copy gets a gain of its own beside the deck with
// the same statements, so that the two never share one file.
TEST_F(SavedCompanionsOwn, APastedCopyOfAZsegmentWithAGainBelowGetsAGainOfItsOwn)
{
    StageWithGains("src");
    std::filesystem::create_directories(work.File("src/g"));
    std::filesystem::rename(work.File("src/flare2.gain"), work.File("src/g/flare2.gain"));
    std::string deck = work.Read("src/flare.sol");
    deck.replace(deck.find("file=flare2.gain"), 16, "file=g/flare2.gain");
    work.Write("src/flare.sol", deck);
    Open("src/flare.sol");
    Command(1, ID_ZSEG_COPY);
    Command(2, ID_ZSEG_PASTE);
    const auto before = saved_companions_own::WorkTree(work.Path());
    prompts.Clear();
    ASSERT_TRUE(SaveUnasked()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    const std::vector<std::string> gains = saved_companions_own::BlockGains(work.Read("src/flare.sol"));
    ASSERT_EQ(gains, (std::vector<std::string>{"flare1.gain", "g/flare2.gain", "flare3.gain", "flare4.gain"}));
    EXPECT_EQ(work.Read("src/g/flare2.gain"), before.at("src/g/flare2.gain"));
    EXPECT_EQ(work.Read("src/flare4.gain"), saved_companions_own::Gain(302));
    for (const char* kept : {"src/flare1.gain", "src/flare3.gain"})
        EXPECT_EQ(work.Read(kept), before.at(kept)) << kept;
    const std::string device = DeviceLayers(doc());
    Open("src/flare.sol");
    EXPECT_EQ(DeviceLayers(doc()), device) << "the saved deck reads back as another device";
}
