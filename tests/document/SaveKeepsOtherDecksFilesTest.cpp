// Every deck in a folder keeps its files, whichever deck the document came from: a save names its
// z-segment, gain and companion files apart from every file another deck names (numbering on past
// every file there by its exact name), however equal the bytes; where it must ask about a file the
// user's choice makes it replace, the question says which decks name it; a name chosen as a link
// into another folder is refused; a file the save could not write is refused before any question;
// and the hidden files of a save cut off below the deck's folder go at the next open.

#include "CommandIds.h"
#include "DeckFolder.h"
#include "SaveFilesFixture.h"
#include "SaveIdentityChecks.h"
#include "TreeDecks.h"
#include "document/OtherDecks.h"
#include "platform/UserPrompts.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

// Named apart: the test sources are compiled several to a unit.
namespace save_keeps_other_decks {
namespace {

namespace fs = std::filesystem;

const std::string kSaves = std::string(TESSARON_FIXTURES) + "/saves/";

// Every deck below a folder with what each of its files holds (the deck too), leaving out the
// deck at `target` and the files it names: those are the files a save to it may write.
using DeckStates = std::map<std::string, std::map<std::string, std::string>>;

DeckStates StatesOfDecks(const std::string& root, const std::string& target)
{
    const std::string real = fs::weakly_canonical(target).string();
    std::set<std::string> own = TreeDecks::NamedBy(real);
    own.insert(real);
    DeckStates states;
    const TreeDecks decks = TreeDecks::Find(root);
    for (const auto& [deck, record] : decks.All()) {
        std::set<std::string> files = record.named;
        files.insert(deck);
        for (const std::string& file : files) {
            const FileState state = StateOf(file);
            if (own.count(file) == 0)
                states[deck][file] = state.exists ? state.bytes : "(missing)";
        }
    }
    return states;
}

class SaveKeepsOtherDecksFiles : public SaveFilesFixture {
protected:
    // Save As under path (from the work folder), where no question is expected.
    bool SaveAsUnasked(const std::string& path)
    {
        prompts.AllowUnscripted();
        prompts.ChooseFileNext(work.File(path));
        return SavedUnasked(path, doc().OnFileSaveAs());
    }

    // Save (Save As when target is not "") with no question, and every other deck kept.
    void ExpectSavedKeepingOtherDecks(const std::string& target)
    {
        const DeckStates before = OtherDecks(target.empty() ? Relative(doc().GetPathName()) : target);
        if (target.empty()) {
            prompts.AllowUnscripted();
            doc().SetModifiedFlag();
            ASSERT_TRUE(SavedUnasked("(save)", doc().OnFileSave()));
        } else {
            ASSERT_TRUE(SaveAsUnasked(target));
        }
        ExpectOtherDecksKept(before);
    }

    // What a save said, as far as it is a question or a refusal: nothing.
    bool SavedUnasked(const std::string& what, bool saved)
    {
        for (const std::string& text : prompts.Texts())
            EXPECT_TRUE(text.rfind("The save would replace", 0) != 0 && text.rfind("Can't", 0) != 0) << what << ": " << text;
        prompts.Clear();
        return saved;
    }

    std::string Relative(const std::string& path) const
    {
        return fs::path(path).lexically_relative(work.Path()).generic_string();
    }

    void CutLayer(int zseg)
    {
        g_nCurZSeg = zseg + 1;
        doc().SetSelection(zseg, 0, 1);
        doc().OnCommand(ID_LAYER_CUT);
    }

    // What every deck holds but the one at target (from the work folder) and its files.
    DeckStates OtherDecks(const std::string& target) { return StatesOfDecks(work.Path(), work.File(target)); }

    // Every file of `before` holds what it held.
    static void ExpectOtherDecksKept(const DeckStates& before)
    {
        for (const auto& [deck, files] : before)
            for (const auto& [file, bytes] : files) {
                const FileState now = StateOf(file);
                EXPECT_EQ(now.exists ? now.bytes : "(missing)", bytes) << file << ", a file of " << deck << ", changed";
            }
    }

    // The deck at path (from the work folder) and the decks beside it share no file.
    void ExpectNoFileShared(const std::string& path)
    {
        const std::string real = fs::weakly_canonical(work.File(path)).string();
        const TreeDecks decks = TreeDecks::Find(work.Path());
        // Its z-segment files are part of it: a file one of them includes is not shared with them.
        std::set<std::string> itself = TreeDecks::NamedBy(real);
        itself.insert(real);
        for (const std::string& file : TreeDecks::NamedBy(real))
            EXPECT_EQ(decks.Owners(file, itself), std::set<std::string>{}) << path << " shares " << file;
    }

    std::string Canonical(const std::string& path) { return fs::weakly_canonical(work.File(path)).string(); }
};

}  // namespace
}  // namespace save_keeps_other_decks

using save_keeps_other_decks::SaveKeepsOtherDecksFiles;
using save_keeps_other_decks::kSaves;
namespace fs = std::filesystem;

// ------------------------------------------------------------------------------------------------
// Names a save chooses: never another deck's file

TEST_F(SaveKeepsOtherDecksFiles, ASaveAsBesideADeckTheDocumentDidNotComeFromTakesNoneOfItsFiles)
{
    // flare1.sol's first z-segment would be flare1.layer and flare1.gain: flare.sol's.
    const struct {
        const char* name;
        const char* opened;
        std::vector<const char*> saveAs;
    } cases[] = {
        {"after a Save As under another name", "flare/flare.sol", {"flare/laser.sol", "flare/flare1.sol"}},
        {"from a copy of the folder", "copy/flare.sol", {"flare/flare1.sol"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        StageExample("flare");
        StageExample("copy");
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.opened)));
        for (const char* path : c.saveAs)
            ASSERT_TRUE(SaveAsUnasked(path));
        ExpectNoFileShared("flare/flare1.sol");

        // A Layer Cut in z-segment 1 and a Save change the new deck's own files only.
        CutLayer(0);
        ExpectSavedKeepingOtherDecks("");
        const std::string device = DeviceLayers(doc());
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare1.sol")));
        EXPECT_EQ(DeviceLayers(doc()), device);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, AFileAnotherDeckNamesIsNamedApartHoweverItNamesIt)
{
    // dst/ holds another deck or layer file that names, as its reader finds it, a file a Save As
    // of the example as dst/laser.sol would write.
    const struct {
        const char* name;
        const char* other;  // the other deck, and what it holds
        const char* text;
        const char* file;   // the file it names, as it lies in dst/ (none: missing)
    } cases[] = {
        {"in another case", "dst/other.sol", "begin\r\nload_mesh mesh_inf=LASER.msh zseg_num=1\r\nend\r\n",
         "dst/laser.layer"},
        {"missing", "dst/other.sol",
         "begin\r\nbegin_zmater zseg_num=1\r\ninclude file=laser2.gain\r\nend_zmater\r\nend\r\n", nullptr},
        {"included by a layer file", "dst/ridge.layer", "begin_layer\r\ninclude file=laser3.layer\r\nend_layer\r\n",
         "dst/laser3.layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        prompts.Clear();
        OpenExample();
        work.Write(c.other, c.text);
        if (c.file)
            work.Write(c.file, "$ the other's rows\r\n");
        ExpectSavedKeepingOtherDecks("dst/laser.sol");
        ExpectNoFileShared("dst/laser.sol");
        if (!c.file)
            EXPECT_FALSE(fs::exists(work.File("dst/laser2.gain")));
        const std::string device = DeviceLayers(doc());
        ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/laser.sol")));
        EXPECT_EQ(DeviceLayers(doc()), device);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, VersionsSavedOneAfterAnotherEachKeepTheirFiles)
{
    // Each Save As names its files after a deck saved before it, or the deck it began with.
    const std::vector<std::vector<const char*>> chains = {
        {"flare1", "flare2", "flare3"},
        {"new2", "new"},
        {"laser", "flare1", "laser1", "laser2"},
        {"FLARE", "flare2"},
    };
    for (const std::vector<const char*>& chain : chains) {
        SCOPED_TRACE(chain.back());
        fs::remove_all(work.Path());
        OpenExample();
        for (const char* title : chain) {
            SCOPED_TRACE(title);
            const std::string deck = std::string("flare/") + title + ".sol";
            CutLayer(static_cast<int>(std::string(title).size() % 3));
            ExpectSavedKeepingOtherDecks(deck);
            ExpectNoFileShared(deck);
            // And its next save too.
            CutLayer(0);
            ExpectSavedKeepingOtherDecks("");
        }
        const std::string device = DeviceLayers(doc());
        ASSERT_TRUE(doc().OnOpenDocument(work.File(std::string("flare/") + chain.back() + ".sol")));
        EXPECT_EQ(DeviceLayers(doc()), device);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, ANewZsegmentSavedUnderANameDifferingInCaseWritesItsOwnCompanionFiles)
{
    // After a New z-segment and a Save, flare.sol names files of its fourth z-segment; FLARE.sol
    // names its own, which differ from those in case only.
    OpenExample();
    doc().SelectZsegment(2);
    sheets.AcceptNextPosition(34.0, 44.0);
    doc().OnCommand(ID_ZSEG_NEW);
    ExpectSavedKeepingOtherDecks("");
    ExpectSavedKeepingOtherDecks("flare/FLARE.sol");
    ExpectNoFileShared("flare/FLARE.sol");
    // Every file the new deck names is there under the very name it gives.
    const std::string deck = work.Read("flare/FLARE.sol");
    for (std::size_t at = deck.find("file="); at != std::string::npos; at = deck.find("file=", at + 1)) {
        const std::string name = deck.substr(at + 5, deck.find_first_of(" \r\n", at) - at - 5);
        EXPECT_TRUE(fs::exists(fs::symlink_status(work.File("flare/" + name)))) << name << " is not there";
    }
    ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/FLARE.sol")));
    EXPECT_EQ(g_nZSegCount, 4);
}

TEST_F(SaveKeepsOtherDecksFiles, ANameTheUserChoseDiffersFromAnotherDecksFilesByExactNameOnly)
{
    // Names differing only in case are different files: the deck saved takes the names after the
    // title the user chose, numbering on from none of them, and takes over none of the others.
    const struct {
        const char* name;
        std::vector<const char*> before;  // Save Ases of the example first, in the flare/ folder
        const char* file;                 // a file of the user's written first, no deck's ("": none)
        const char* chosen;
        std::set<std::string> named;      // the files the deck saved names, in flare/
    } cases[] = {
        {"beside a deck of that name in lower case", {"laser"}, "", "Laser",
         {"Laser.layer", "Laser2.layer", "Laser3.layer", "Laser.gain", "Laser2.gain", "Laser3.gain"}},
        {"beside the deck the document came from", {}, "", "FLARE",
         {"FLARE.layer", "FLARE2.layer", "FLARE3.layer", "FLARE.gain", "FLARE2.gain", "FLARE3.gain"}},
        {"beside a file of the user's in upper case", {}, "LASER2.layer", "laser",
         {"laser.layer", "laser2.layer", "laser3.layer", "laser.gain", "laser2.gain", "laser3.gain"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        prompts.Clear();
        OpenExample();
        for (const char* title : c.before) {
            ASSERT_TRUE(SaveAsUnasked(std::string("flare/") + title + ".sol"));
            ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        }
        if (*c.file)
            work.Write(std::string("flare/") + c.file, "$ the user's own file\r\n");
        const SavedTree before = TreeBytes(work.Path());
        CutLayer(1);
        const std::string deck = std::string("flare/") + c.chosen + ".sol";
        ExpectSavedKeepingOtherDecks(deck);
        std::set<std::string> named;
        for (const std::string& file : TreeDecks::NamedBy(Canonical(deck)))
            named.insert(fs::path(file).lexically_relative(Canonical("flare")).generic_string());
        EXPECT_EQ(named, c.named);
        ExpectNoFileShared(deck);
        if (*c.file)
            EXPECT_EQ(work.Read(std::string("flare/") + c.file), before.at(std::string("flare/") + c.file));
        const std::string device = DeviceLayers(doc());
        for (const std::string& other : {std::string("flare/flare.sol"), deck}) {
            ASSERT_TRUE(doc().OnOpenDocument(work.File(other)));
            EXPECT_EQ(DeviceLayers(doc()) == device, other == deck) << other;
        }
    }
}

TEST_F(SaveKeepsOtherDecksFiles, ANewZsegmentsCompanionFilesAreNamedApartFromAnotherDecks)
{
    // The fourth z-segment, new, gets a block naming new4.mater and new4.doping in dst/new.sol,
    // or flare4.* in the deck it came from; another deck there names one of them.
    const struct {
        const char* name;
        const char* other;  // the other deck, in the folder saved into
        const char* file;   // the companion it names
        bool exists;        // there with bytes of its own, or missing
        const char* saved;  // the deck saved ("": a Save of the example)
    } cases[] = {
        {"a materials file there", "dst/o.sol", "new4.mater", true, "dst/new.sol"},
        {"a doping file missing", "dst/o.sol", "new4.doping", false, "dst/new.sol"},
        {"a materials file there in another case", "dst/o.sol", "NEW4.mater", true, "dst/new.sol"},
        {"beside the deck the document came from", "flare/o.sol", "flare4.mater", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        prompts.Clear();
        OpenExample();
        const std::string folder = fs::path(c.other).parent_path().string() + "/";
        work.Write(c.other, std::string("begin\r\nbegin_zmater zseg_num=1\r\ninclude file=") + c.file +
                                "\r\nend_zmater\r\nend\r\n");
        if (c.exists)
            work.Write(folder + c.file, "$ o.sol's own\r\n");
        doc().SelectZsegment(2);
        sheets.AcceptNextPosition(34.0, 44.0);
        doc().OnCommand(ID_ZSEG_NEW);
        ASSERT_EQ(g_nZSegCount, 4);
        ExpectSavedKeepingOtherDecks(c.saved);
        const std::string deck = *c.saved ? c.saved : "flare/flare.sol";
        ExpectNoFileShared(deck);
        if (!c.exists)
            EXPECT_FALSE(fs::exists(fs::symlink_status(work.File(folder + c.file))));
        // The deck names every companion file it writes, under the very name it gives.
        const std::string text = work.Read(deck);
        for (std::size_t at = text.find("file="); at != std::string::npos; at = text.find("file=", at + 1)) {
            const std::string name = text.substr(at + 5, text.find_first_of(" \r\n", at) - at - 5);
            EXPECT_TRUE(fs::exists(fs::symlink_status(work.File(folder + name)))) << name << " is not there";
        }
        const std::string device = DeviceLayers(doc());
        ASSERT_TRUE(doc().OnOpenDocument(work.File(deck)));
        EXPECT_EQ(DeviceLayers(doc()), device);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, AZsegmentReadFromAnotherDecksFileGetsAFileOfItsOwn)
{
    // "Use existing layer file" names a file beside the deck that is not the deck's own.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"another deck's z-segment file", "flare/laser2.layer"},
        {"a stand-alone layer file", "flare/s.layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        prompts.Clear();
        OpenExample();
        ASSERT_TRUE(SaveAsUnasked("flare/laser.sol"));
        work.Write("flare/s.layer", work.Read("flare/flare2.layer"));
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        doc().SelectZsegment(2);
        sheets.AcceptNextPosition(34.0, 44.0, work.File(c.file));
        doc().OnCommand(ID_ZSEG_NEW);
        ASSERT_EQ(g_nZSegCount, 4);
        ExpectSavedKeepingOtherDecks("");
        ExpectNoFileShared("flare/flare.sol");
        EXPECT_NE(Seg(3).m_strLayerFile, work.File(c.file));
        // And saved again, after an edit of its own.
        CutLayer(3);
        ExpectSavedKeepingOtherDecks("");
        const std::string device = DeviceLayers(doc());
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        EXPECT_EQ(DeviceLayers(doc()), device);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, ANameTheSaveDerivesNumbersOnPastEveryEntryThereAndEveryNearbyDecksFile)
{
    // Each layout puts a deck naming dst/new.gain (or a file, a folder, a device) where a save of
    // the example as dst/new.sol would derive a name of its own: the save numbers on, asks nothing,
    // writes every file the new deck names and saves again unasked. "=name" is a copy of the
    // example's file of that name; a name ending in "/" is a folder.
    const std::string kReadOnly = "$ a read-only file\r\n";
    auto namingGain = [](const std::string& path) {
        return "begin\r\nbegin_zmater zseg_num=1\r\ninclude file=" + path + "\r\nend_zmater\r\nend\r\n";
    };
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::pair<const char*, const char*>> links;  // link, where it leads
        bool newZsegment;
        const char* savedFirst;  // a deck a Save As of the example made before, or none
        const char* target;
        const char* shared;      // a file of the target deck another deck names too: it keeps its bytes
    } cases[] = {
        {"a deck in the parent folder", {{"top.sol", namingGain("dst/new.gain")}}, {}, false, nullptr, "dst/new.sol", nullptr},
        {"a deck two levels down beside", {{"other/sub/o.sol", namingGain("../../dst/new.gain")}}, {}, false, nullptr,
         "dst/new.sol", nullptr},
        {"a deck in a folder below the target", {{"dst/sub/o.sol", namingGain("../new.gain")}}, {}, false, nullptr,
         "dst/new.sol", nullptr},
        {"a deck in the parent folder, its gain of the same bytes there",
         {{"top.sol", namingGain("dst/new.gain")}, {"dst/new.gain", "=flare1.gain"}}, {}, false, nullptr, "dst/new.sol",
         nullptr},
        {"a stand-alone layer file and a gain no deck names, of the same bytes",
         {{"dst/new.layer", "=flare1.layer"}, {"dst/new.gain", "=flare1.gain"}}, {}, false, nullptr, "dst/new.sol", nullptr},
        {"a stand-alone layer file of the user's", {{"dst/new.layer", "$ the user's own rows\r\n"}}, {}, false, nullptr,
         "dst/new.sol", nullptr},
        {"a folder, a read-only file and a device",
         {{"dst/new2.layer/", ""}, {"dst/new.layer", kReadOnly}}, {{"dst/new3.layer", "/dev/null"}}, false, nullptr,
         "dst/new.sol", nullptr},
        {"a new z-segment's companion files another deck names",
         {{"dst/o.sol", "begin\r\nbegin_zmater zseg_num=1\r\ninclude file=new4.mater\r\ninclude file=new4.gain\r\n"
                        "include file=new4.doping\r\nend_zmater\r\nend\r\n"},
          {"dst/new4.mater", "$ o.sol's materials\r\n"},
          {"dst/new4.gain", "$ o.sol's gain\r\n"}},
         {}, true, nullptr, "dst/new.sol", nullptr},
        {"a deck saved over, whose z-segment file another deck shares",
         {{"dst/a.sol", "begin\r\nload_mesh mesh_inf=b2.msh zseg_num=1\r\nend\r\n"}}, {}, false, "dst/b.sol",
         "dst/b.sol", "dst/b2.layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        prompts.Clear();
        OpenExample();
        fs::create_directories(work.File("dst"));
        if (c.savedFirst) {
            ASSERT_TRUE(SaveAsUnasked(c.savedFirst));
            ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        }
        for (const auto& [path, text] : c.files) {
            if (path.back() == '/')
                fs::create_directories(work.File(path));
            else
                work.Write(path, text.rfind('=', 0) == 0 ? work.Read("flare/" + text.substr(1)) : text);
            if (text == kReadOnly)
                ::chmod(work.File(path).c_str(), 0444);
        }
        for (const auto& [link, leadsTo] : c.links)
            fs::create_symlink(leadsTo, work.File(link));
        const std::string shared = c.shared ? work.Read(c.shared) : std::string();
        if (c.newZsegment) {
            doc().SelectZsegment(2);
            sheets.AcceptNextPosition(34.0, 44.0);
            doc().OnCommand(ID_ZSEG_NEW);
            ASSERT_EQ(g_nZSegCount, 4);
        }
        CutLayer(1);
        ExpectSavedKeepingOtherDecks(c.target);
        ExpectNoFileShared(c.target);
        // Every file the new deck includes is one the save wrote, under the very name it gives.
        const std::string deck = work.Read(c.target);
        const std::string folder = fs::path(c.target).parent_path().string() + "/";
        for (std::size_t at = deck.find("file="); at != std::string::npos; at = deck.find("file=", at + 1)) {
            const std::string name = deck.substr(at + 5, deck.find_first_of(" \r\n", at) - at - 5);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work.File(folder + name)))) << name << " is not there";
            EXPECT_EQ(TreeDecks::Find(work.Path()).Owners(Canonical(folder + name), {Canonical(c.target)}),
                      std::set<std::string>{})
                << name;
        }
        CutLayer(0);
        ExpectSavedKeepingOtherDecks("");
        if (c.shared)
            EXPECT_EQ(work.Read(c.shared), shared);
        const std::string device = DeviceLayers(doc());
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.target)));
        EXPECT_EQ(DeviceLayers(doc()), device);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, ADeckBesideTheTargetPastHundredsOfFoldersKeepsItsFile)
{
    // Folders of a project sort before the one whose deck names the file the save would make.
    OpenExample();
    fs::create_directories(work.File("dst"));
    for (int k = 0; k < 300; ++k)
        fs::create_directories(work.File("f" + std::to_string(1000 + k)));
    work.Write("zz/o.sol", "begin\r\nbegin_zmater zseg_num=1\r\ninclude file=../dst/new.gain\r\nend_zmater\r\nend\r\n");
    CutLayer(0);
    ExpectSavedKeepingOtherDecks("dst/new.sol");
    ExpectNoFileShared("dst/new.sol");
    EXPECT_FALSE(fs::exists(work.File("dst/new.gain")));
}

TEST_F(SaveKeepsOtherDecksFiles, ADeckBelowTheTargetKeepsTheFileItSharesWithItPastAParentOfManyThousandFiles)
{
    // The folder above dst/ holds a simulator's outputs, more entries than the walk reads below
    // the folders it reads whole, and dst/s/S.sol names B2.gain, which dst/B.sol names too: a Save
    // As over B.sol from another deck gives z-segment 2 a gain file of its own.
    OpenExample();
    fs::create_directories(work.File("dst"));
    ASSERT_TRUE(SaveAsUnasked("dst/B.sol"));
    const std::string shared = work.Read("dst/B2.gain");
    work.Write("dst/s/S.sol", "begin\r\nbegin_zmater zseg_num=1\r\ninclude file=../B2.gain\r\nend_zmater\r\nend\r\n");
    for (std::size_t k = 0; k <= COtherDecks::kEntriesExamined; ++k)
        std::ofstream(work.File("d" + std::to_string(100000 + k) + ".txt"));
    OpenExample();
    CutLayer(1);
    ExpectSavedKeepingOtherDecks("dst/B.sol");
    ExpectNoFileShared("dst/B.sol");
    EXPECT_EQ(work.Read("dst/B2.gain"), shared);
}

// ------------------------------------------------------------------------------------------------
// Files the save cannot name apart: the decks that name them are said

TEST_F(SaveKeepsOtherDecksFiles, AnIncludedFileIsTheTargetDecksOwnAndAnotherDecksIsAskedAboutNamingIt)
{
    // z-segment 1's file includes inc/sub/cladding.inc, which a Save As takes along.
    StageExample("flare");
    std::string first = ExistingFileBytes(kSaves + "dev.layer");
    first.replace(first.find("include file=cladding.inc"), 25, "include file=inc/sub/cladding.inc");
    work.Write("flare/flare1.layer", first);
    const std::string cladding = ExistingFileBytes(kSaves + "cladding.inc");
    work.Write("flare/inc/sub/cladding.inc", cladding);
    fs::create_directories(work.File("dst"));
    ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
    ASSERT_TRUE(SaveAsUnasked("dst/moved.sol"));

    // The source's cladding changed, saved as dst/moved.sol again: the file is that deck's own.
    const std::string changed = cladding + "$ changed at the source\r\n";
    work.Write("flare/inc/sub/cladding.inc", changed);
    ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
    ASSERT_TRUE(SaveAsUnasked("dst/moved.sol"));
    EXPECT_EQ(work.Read("dst/inc/sub/cladding.inc"), changed);

    // Saved beside it as another deck, the copy would replace dst/moved.sol's file, bytes equal or
    // not: the question names the decks. No keeps every file there and saves the copy under a name
    // of its own, numbered on past every file and deck's name there (the second past the first's),
    // which the saved z-segment file names.
    struct Case {
        bool equal;
        const char* deck;
        const char* copy;
    };
    for (const Case& c : {Case{true, "dst/other.sol", "dst/inc/sub/cladding_1.inc"},
                          Case{false, "dst/third.sol", "dst/inc/sub/cladding_2.inc"}}) {
        SCOPED_TRACE(c.deck);
        const std::string source = c.equal ? changed : cladding;
        work.Write("flare/inc/sub/cladding.inc", source);
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        const std::string device = DeviceOutline(doc());
        const save_keeps_other_decks::DeckStates others = OtherDecks(c.deck);
        const SavedTree before = TreeBytes(work.Path());
        prompts.AllowUnscripted(false);
        ASSERT_TRUE(SaveAs(work.File(c.deck), IDNO));
        const std::string question = OnlyText();
        EXPECT_EQ(ListedFiles(question), std::vector<std::string>{Canonical("dst/inc/sub/cladding.inc")});
        // The z-segment file that includes it is part of its deck: the deck is named.
        EXPECT_EQ(ListedOwners(question), (std::vector<std::vector<std::string>>{{Canonical("dst/moved.sol")}}));
        EXPECT_EQ(question.substr(question.rfind('\n') + 1),
                  "Replace it? No saves the deck's copy under a name of its own.");
        ExpectOtherDecksKept(others);
        for (const std::string& name : ChangedFiles(before, TreeBytes(work.Path())))
            EXPECT_EQ(before.count(name), 0u) << name << " was rewritten";
        EXPECT_EQ(work.Read(c.copy), source);
        const std::string name = fs::path(c.copy).filename().string();
        const std::string first = ExistingFileBytes(Seg(0).m_strLayerFile);
        EXPECT_NE(first.find("include file=inc/sub/" + name), std::string::npos) << first;
        EXPECT_EQ(first.find("include file=inc/sub/cladding.inc"), std::string::npos) << first;
        EXPECT_EQ(TreeDecks::NamedBy(Canonical(c.deck)).count(Canonical(c.copy)), 1u);
        ExpectNoFileShared(c.deck);
        // The saved deck reads the device as it was, and its next save asks nothing.
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.deck)));
        EXPECT_EQ(DeviceOutline(doc()), device);
        prompts.Clear();
        ExpectSavedKeepingOtherDecks("");
        prompts.Clear();
    }
}

TEST_F(SaveKeepsOtherDecksFiles, ANestedIncludesCopyIsNamedApartAndTheCopyOfTheFileIncludingItNamesIt)
{
    // z-segment 1's file includes inc/ridge.inc, which includes inc/cladding.inc: a Save As takes
    // both along. Where the nested copy would replace another deck's file, No saves it numbered on,
    // and the copy of the file that includes it (the deck's own, written by the save) names it.
    const std::string ridge = "$ the ridge's cladding\r\n  include file=cladding.inc\r\n$ end of the ridge\r\n";
    const std::string cladding = ExistingFileBytes(kSaves + "cladding.inc");
    const std::string changed = cladding + "$ changed at the source\r\n";
    std::string first = ExistingFileBytes(kSaves + "dev.layer");
    first.replace(first.find("include file=cladding.inc"), 25, "include file=inc/ridge.inc");
    auto renamedRidge = [&](const std::string& name) {
        std::string text = ridge;
        text.replace(text.find("cladding.inc"), 12, name);
        return text;
    };
    struct Case {
        const char* what;
        // What lies in dst before the save: a stand-alone ".layer" file of the user's naming
        // inc/cladding.inc, or a deck saved there before that names both files.
        bool deckBefore;
        std::vector<std::string> asked;     // from dst, the files the question names
        std::vector<std::string> owners;    // from dst, the file naming each
        std::string ridgeCopy, claddingCopy;  // from dst, the saved deck's copies
        std::string ridgeBytes;               // what the ridge's copy holds
    };
    const std::vector<Case> cases{
        {"another layer file's nested file", false, {"inc/cladding.inc"}, {"users.layer"}, "inc/ridge.inc",
         "inc/cladding_1.inc", renamedRidge("cladding_1.inc")},
        {"another deck's files, the including one too", true, {"inc/cladding.inc", "inc/ridge.inc"},
         {"first.sol", "first.sol"}, "inc/ridge_1.inc", "inc/cladding_1.inc", renamedRidge("cladding_1.inc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work.Path());
        StageExample("flare");
        work.Write("flare/flare1.layer", first);
        work.Write("flare/inc/ridge.inc", ridge);
        work.Write("flare/inc/cladding.inc", cladding);
        fs::create_directories(work.File("dst"));
        if (c.deckBefore) {
            ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
            ASSERT_TRUE(SaveAsUnasked("dst/first.sol"));
            EXPECT_EQ(work.Read("dst/inc/ridge.inc"), ridge);
        } else {
            std::string users = ExistingFileBytes(kSaves + "dev.layer");
            users.replace(users.find("include file=cladding.inc"), 25, "include file=inc/cladding.inc");
            work.Write("dst/users.layer", users);
            work.Write("dst/inc/cladding.inc", "$ the user's own cladding\r\n" + cladding);
        }
        work.Write("flare/inc/cladding.inc", changed);
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        const std::string device = DeviceOutline(doc());
        const save_keeps_other_decks::DeckStates others = OtherDecks("dst/moved.sol");
        const SavedTree before = TreeBytes(work.Path());
        prompts.Clear();
        prompts.AllowUnscripted(false);
        ASSERT_TRUE(SaveAs(work.File("dst/moved.sol"), IDNO));
        std::string question = c.asked.size() == 1 ? "The save would replace this file, which is not one of the deck's files:"
                                                   : "The save would replace these files, which are not files of the deck:";
        for (std::size_t k = 0; k < c.asked.size(); ++k)
            question += "\n" + Canonical("dst/" + c.asked[k]) + "  (named by " + Canonical("dst/" + c.owners[k]) + ")";
        question += c.asked.size() == 1 ? "\nReplace it? No saves the deck's copy under a name of its own."
                                        : "\nReplace them? No saves the deck's copies under names of their own.";
        EXPECT_EQ(OnlyText(), question);
        // Every other deck's file and every file there keeps its bytes; the copies are new files.
        ExpectOtherDecksKept(others);
        for (const std::string& name : ChangedFiles(before, TreeBytes(work.Path())))
            EXPECT_EQ(before.count(name), 0u) << name << " was rewritten";
        EXPECT_EQ(work.Read("dst/" + c.ridgeCopy), c.ridgeBytes);
        EXPECT_EQ(work.Read("dst/" + c.claddingCopy), changed);
        const std::string saved = ExistingFileBytes(Seg(0).m_strLayerFile);
        EXPECT_NE(saved.find("include file=" + c.ridgeCopy + "\r\n"), std::string::npos) << saved;
        const std::set<std::string> named = TreeDecks::NamedBy(Canonical("dst/moved.sol"));
        EXPECT_EQ(named.count(Canonical("dst/" + c.ridgeCopy)), 1u);
        EXPECT_EQ(named.count(Canonical("dst/" + c.claddingCopy)), 1u);
        ExpectNoFileShared("dst/moved.sol");
        // The saved deck reads the device as it was, and its next save asks nothing.
        ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/moved.sol")));
        EXPECT_EQ(DeviceOutline(doc()), device);
        prompts.Clear();
        ExpectSavedKeepingOtherDecks("");
        EXPECT_EQ(work.Read("dst/" + c.ridgeCopy), c.ridgeBytes);
        prompts.Clear();
    }
}

// ------------------------------------------------------------------------------------------------
// A name chosen as a link into another folder; a file the save could not write

TEST_F(SaveKeepsOtherDecksFiles, ANameChosenAsALinkIntoAnotherFolderIsRefusedNamingWhereItLeads)
{
    const struct {
        const char* name;
        bool builder;
        const char* link;
        const char* leadsTo;
        const char* real;
    } cases[] = {
        {"a link to another deck", false, "dst/flare2.sol", "../flare/flare.sol", "flare/flare.sol"},
        {"a link to a plain file", false, "dst/moved.sol", "../outside/notes.txt", "outside/notes.txt"},
        {"the builder's link to a layer file", true, "dst/x.layer", "../outside/p.layer", "outside/p.layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        app.mode3d = !c.builder;
        StageExample("flare");
        StageExample("copy");
        work.Write("outside/notes.txt", "the user's notes\r\n");
        work.Write("outside/p.layer", "$ a layer file of the user's\r\n");
        fs::create_directories(work.File("dst"));
        fs::create_symlink(c.leadsTo, work.File(c.link));
        if (c.builder) {
            work.Write("src/dev.layer", ExistingFileBytes(kSaves + "dev.layer"));
            work.Write("src/cladding.inc", ExistingFileBytes(kSaves + "cladding.inc"));
        }
        prompts.Clear();
        // The document is not the deck the link leads to.
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.builder ? "src/dev.layer" : "copy/flare.sol")));
        const SavedTree before = TreeBytes(work.Path());
        prompts.Clear();
        prompts.AllowUnscripted(false);
        prompts.ChooseFileNext(work.File(c.link));
        prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnFileSaveAs());
        const std::string real = Canonical(c.real);
        EXPECT_EQ(OnlyText().rfind("Can't create file!\n" + work.File(c.link) + ": it is a symbolic link to " + real +
                                       ", in " + fs::path(real).parent_path().string() + "/.",
                                   0),
                  0u)
            << OnlyText();
        EXPECT_EQ(TreeBytes(work.Path()), before);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, TheBuildersSaveAsOntoALinkBesideItNeverWritesAnotherLayerFileUnasked)
{
    // The layer builder's document is src/dev.layer; dst/ holds a layer file of the user's, a copy
    // of the example deck and a plain file, and the name chosen is a link there.
    enum Outcome { kRefused, kAsked, kSaved };
    const struct {
        const char* name;
        const char* link;
        const char* leadsTo;
        const char* real;  // the file it leads to, from the work folder
        Outcome outcome;
    } cases[] = {
        {"to a layer file of the user's", "dst/x.layer", "p.layer", "dst/p.layer", kRefused},
        {"spelled through the folder above", "dst/x.layer", "../dst/p.layer", "dst/p.layer", kRefused},
        {"to a deck's z-segment file", "dst/x.layer", "flare1.layer", "dst/flare1.layer", kRefused},
        {"to a plain file", "dst/x.layer", "notes.txt", "dst/notes.txt", kAsked},
        {"to the document's own file", "src/x.layer", "dev.layer", "src/dev.layer", kSaved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        app.mode3d = false;
        StageExample("dst");
        work.Write("dst/p.layer", "$ a layer file of the user's\r\n");
        work.Write("dst/notes.txt", "the user's notes\r\n");
        work.Write("src/dev.layer", ExistingFileBytes(kSaves + "dev.layer"));
        work.Write("src/cladding.inc", ExistingFileBytes(kSaves + "cladding.inc"));
        fs::create_symlink(c.leadsTo, work.File(c.link));
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File("src/dev.layer")));
        CutLayer(0);
        const SavedTree before = TreeBytes(work.Path());
        prompts.Clear();
        prompts.AllowUnscripted(false);
        prompts.ChooseFileNext(work.File(c.link));
        const std::string real = Canonical(c.real);
        if (c.outcome == kSaved) {
            prompts.AllowUnscripted();
            EXPECT_TRUE(SavedUnasked(c.link, doc().OnFileSaveAs()));
            EXPECT_TRUE(fs::is_symlink(work.File(c.link)));
            EXPECT_NE(work.Read(c.real), before.at(c.real));
            std::vector<std::string> changed = ChangedFiles(before, TreeBytes(work.Path()));
            EXPECT_EQ(changed, std::vector<std::string>{c.real});
            continue;
        }
        prompts.AnswerNext(c.outcome == kRefused ? IDOK : IDNO);
        EXPECT_FALSE(doc().OnFileSaveAs());
        if (c.outcome == kRefused)
            EXPECT_EQ(OnlyText(), "Can't create file!\n" + work.File(c.link) + ": it is a symbolic link to " + real +
                                      ", another layer file. The document would be written over that file. Save the "
                                      "document under another name.");
        else
            EXPECT_EQ(OnlyText(), "The save would replace this file, which is not one of the document's files:\n" +
                                      real + "\nReplace it?");
        EXPECT_EQ(TreeBytes(work.Path()), before);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, ALayerFileSavedOverAnotherDecksZsegmentFileIsAskedAboutNamingTheDeck)
{
    // dst/ holds the example deck; a ".layer" file is saved under the name of one of its z-segment
    // files, from the layer builder or as the 3-D editor's z-segment.
    const struct {
        const char* name;
        bool builder;
        const char* opened;
        const char* chosen;
        const char* deck;  // how dst/flare.sol spells its first z-segment's mesh ("": as it is)
        bool refused;      // a file that is not there, which the deck would read in place of its own
    } cases[] = {
        {"the builder's Save As", true, "src/dev.layer", "dst/flare1.layer", "", false},
        {"the 3-D editor's Save As of a layer file", false, "flare/flare.sol", "dst/flare2.layer", "", false},
        {"a name the deck finds only ignoring case", true, "src/dev.layer", "dst/Flare1.layer", "Flare1.msh", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        app.mode3d = !c.builder;
        StageExample("dst");
        StageExample("flare");
        if (*c.deck) {
            std::string deck = work.Read("dst/flare.sol");
            deck.replace(deck.find("flare1.msh"), 10, c.deck);
            work.Write("dst/flare.sol", deck);
        }
        work.Write("src/dev.layer", ExistingFileBytes(kSaves + "dev.layer"));
        work.Write("src/cladding.inc", ExistingFileBytes(kSaves + "cladding.inc"));
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.opened)));
        CutLayer(0);
        const SavedTree before = TreeBytes(work.Path());
        const std::string chosen = work.File(c.chosen);
        for (const int answer : {IDNO, IDYES}) {
            if (c.refused && answer == IDYES)
                break;
            prompts.Clear();
            prompts.AllowUnscripted(false);
            prompts.ChooseFileNext(chosen);
            if (!c.builder)
                prompts.AnswerNext(IDOK);  // the 3-D editor says first what it saves
            prompts.AnswerNext(c.refused ? IDOK : answer);
            EXPECT_EQ(doc().OnFileSaveAs(), answer == IDYES);
            const std::string text = prompts.Texts().empty() ? std::string() : prompts.Texts().back();
            if (c.refused)
                EXPECT_EQ(text, "Can't create file!\n" + chosen + ": " + Canonical("dst/flare.sol") +
                                    " looks for a file of this name (its reader matches names whatever their "
                                    "case) and would read this one in its place. Save the document in another "
                                    "folder.");
            else
                EXPECT_EQ(text, "The save would replace this file, which is not one of the document's files:\n" +
                                    Canonical(c.chosen) + "  (named by " + Canonical("dst/flare.sol") +
                                    ")\nReplace it?");
            if (answer == IDNO)
                EXPECT_EQ(TreeBytes(work.Path()), before);
            else
                // Beside the file it replaces, only files that were not there (an included file's copy).
                for (const std::string& name : ChangedFiles(before, TreeBytes(work.Path())))
                    EXPECT_TRUE(name == c.chosen || before.count(name) == 0) << name;
        }
        if (!c.refused)
            EXPECT_NE(work.Read(c.chosen), before.at(c.chosen));
    }
}

TEST_F(SaveKeepsOtherDecksFiles, ALayerFileSavedWhereADeckNearByNamesItIsAskedAboutNamingTheDeck)
{
    // proj/flare.sol reads its first z-segment from proj/sub/flare1.layer; proj/sub/deck/flare.sol's
    // first z-segment file includes ../../ridge.layer. Each deck lies outside the folder of the file
    // it names, a folder above it or two below.
    const struct {
        const char* name;
        bool builder;
        const char* opened;
        const char* chosen;
        const char* deck;
    } cases[] = {
        {"the builder's, a deck in the folder above", true, "src/dev.layer", "proj/sub/flare1.layer", "proj/flare.sol"},
        {"the 3-D editor's, a deck in the folder above", false, "flare/flare.sol", "proj/sub/flare1.layer",
         "proj/flare.sol"},
        {"the builder's, a deck two folders below", true, "src/dev.layer", "proj/ridge.layer",
         "proj/sub/deck/flare.sol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        app.mode3d = !c.builder;
        StageExample("flare");
        StageExample("proj");
        std::string deck = work.Read("proj/flare.sol");
        deck.replace(deck.find("mesh_inf=flare1.msh"), 19, "mesh_inf=sub/flare1.msh");
        work.Write("proj/flare.sol", deck);
        work.Write("proj/sub/flare1.layer", work.Read("proj/flare1.layer"));
        fs::remove(work.File("proj/flare1.layer"));
        StageExample("proj/sub/deck");
        work.Write("proj/sub/deck/flare1.layer", work.Read("proj/sub/deck/flare1.layer") + "include file=../../ridge.layer\r\n");
        work.Write("proj/ridge.layer", ExistingFileBytes(kSaves + "cladding.inc"));
        work.Write("src/dev.layer", ExistingFileBytes(kSaves + "dev.layer"));
        work.Write("src/cladding.inc", ExistingFileBytes(kSaves + "cladding.inc"));
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.opened)));
        CutLayer(0);
        const SavedTree before = TreeBytes(work.Path());
        prompts.Clear();
        prompts.AllowUnscripted(false);
        prompts.ChooseFileNext(work.File(c.chosen));
        if (!c.builder)
            prompts.AnswerNext(IDOK);  // the 3-D editor says first what it saves
        prompts.AnswerNext(IDNO);
        EXPECT_FALSE(doc().OnFileSaveAs());
        EXPECT_EQ(prompts.Texts().empty() ? std::string() : prompts.Texts().back(),
                  "The save would replace this file, which is not one of the document's files:\n" + Canonical(c.chosen) +
                      "  (named by " + Canonical(c.deck) + ")\nReplace it?");
        EXPECT_EQ(TreeBytes(work.Path()), before);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, TheBuildersSaveOfALayerFileADeckNamesAsksNothing)
{
    // Opened on its own in the layer builder, a deck's z-segment file is the document's file.
    app.mode3d = false;
    StageExample("dst");
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/flare2.layer")));
    CutLayer(0);
    const SavedTree before = TreeBytes(work.Path());
    prompts.Clear();
    prompts.AllowUnscripted();
    EXPECT_TRUE(SavedUnasked("save", doc().OnFileSave()));
    EXPECT_EQ(ChangedFiles(before, TreeBytes(work.Path())), std::vector<std::string>{"dst/flare2.layer"});
}

TEST_F(SaveKeepsOtherDecksFiles, AFileTheSaveCouldNotWriteIsRefusedBeforeAnyQuestion)
{
    // The name the user chose for the deck is refused. The copy of the include a z-segment's file
    // names, which the save takes along under a name it chooses itself, is numbered on past such a
    // file instead, as every name the save derives is, and the saved file names the copy so.
    const struct {
        const char* name;
        const char* file;
        const char* reason;  // nullptr: saved, the copy numbered on
    } cases[] = {
        {"a read-only deck", "dst/laser.sol", "Permission denied (the file is read-only)"},
        {"a read-only include", "dst/inc/clad.inc", nullptr},
        {"a device under an include's name", "dst/inc/clad.inc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        prompts.Clear();
        StageExample("flare");
        std::string first = ExistingFileBytes(kSaves + "dev.layer");
        first.replace(first.find("include file=cladding.inc"), 25, "include file=inc/clad.inc");
        work.Write("flare/flare1.layer", first);
        work.Write("flare/inc/clad.inc", ExistingFileBytes(kSaves + "cladding.inc"));
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        work.Write(c.file, "$ the user's own file\r\n");
        if (std::string(c.name).find("read-only") != std::string::npos) {
            ::chmod(work.File(c.file).c_str(), 0444);
        } else {
            fs::remove(work.File(c.file));
            fs::create_symlink("/dev/null", work.File(c.file));
        }
        const SavedTree before = TreeBytes(work.Path());
        prompts.AllowUnscripted(false);
        prompts.ChooseFileNext(work.File("dst/laser.sol"));
        if (!c.reason) {
            EXPECT_TRUE(doc().OnFileSaveAs());
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
            const SavedTree after = TreeBytes(work.Path());
            EXPECT_EQ(after.at(c.file), before.at(c.file));
            EXPECT_NE(work.Read("dst/laser.layer").find("include file=inc/clad_1.inc\r\n"), std::string::npos);
            EXPECT_EQ(after.at("dst/inc/clad_1.inc"), ExistingFileBytes(kSaves + "cladding.inc"));
            continue;
        }
        prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnFileSaveAs());
        EXPECT_EQ(OnlyText(), "Can't create file!\n" + work.File(c.file) + ": " + c.reason);
        EXPECT_EQ(TreeBytes(work.Path()), before);
    }
}

// ------------------------------------------------------------------------------------------------
// Decks in the folders beside the target, and links under the names a save chooses itself

TEST_F(SaveKeepsOtherDecksFiles, FilesOfDecksBesideTheFolderAndLinksUnderChosenNamesAreNamedApart)
{
    // Each layout has a file or an entry under a name a Save As of the example as dst/new.sol
    // would give its own files: the save numbers on, asks nothing, and saves again unasked.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link, where it leads
        int namingDeck;  // other/flare.sol names dst/new.gain: 0 not, 1 with other bytes, 2 the same bytes
    } cases[] = {
        {"a deck in a folder beside names the gain", {}, 1},
        {"and its gain holds the same bytes", {}, 2},
        {"links to another folder's deck files",
         {{"dst/new.layer", "../other/flare1.layer"}, {"dst/new.gain", "../other/flare1.gain"}}, 0},
        {"a link to a layer file beside it", {{"dst/new.layer", "ridge.layer"}}, 0},
        {"links that lead nowhere", {{"dst/new.layer", "../nowhere/new.layer"}, {"dst/new2.layer", "../nowhere/x.layer"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        prompts.Clear();
        OpenExample();
        StageExample("other");
        const std::string gain = work.Read("other/flare1.gain");
        if (c.namingDeck > 0) {
            std::string deck = work.Read("other/flare.sol");
            deck.replace(deck.find("file=flare1.gain"), 16, "file=../dst/new.gain");
            work.Write("other/flare.sol", deck);
            fs::remove(work.File("other/flare1.gain"));
            work.Write("dst/new.gain", c.namingDeck == 2 ? gain : gain + "$ other/flare.sol's own gain\r\n");
        }
        work.Write("dst/ridge.layer", work.Read("other/flare2.layer"));
        for (const auto& [link, leadsTo] : c.links)
            fs::create_symlink(leadsTo, work.File(link));
        CutLayer(0);
        ExpectSavedKeepingOtherDecks("dst/new.sol");
        ExpectNoFileShared("dst/new.sol");
        for (const auto& link : c.links)
            EXPECT_TRUE(fs::is_symlink(work.File(link.first))) << link.first;
        CutLayer(0);
        ExpectSavedKeepingOtherDecks("");
        const std::string device = DeviceLayers(doc());
        ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/new.sol")));
        EXPECT_EQ(DeviceLayers(doc()), device);
    }
}

TEST_F(SaveKeepsOtherDecksFiles, ASaveThatWouldChangeAnotherDeckItCannotNameApartIsRefusedNamingItAndACopyIsNamedApart)
{
    // The example's first z-segment file includes inc/clad.inc, which a Save As to dst/flare.sol
    // takes along, or the name chosen is a link beside it to another deck. The name chosen is
    // refused; the copy of the include, whose name the save chooses, is named apart instead.
    const std::string cladding = ExistingFileBytes(kSaves + "cladding.inc");
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;  // written beside the example
        std::vector<std::pair<const char*, const char*>> links;  // link, where it leads
        const char* chosen;
        std::vector<const char*> named;  // what the refusal names, from the work folder
        const char* apart;               // else the name the saved file gives the copy
    } cases[] = {
        {"a link to another deck in the same folder",
         {{"dst/a.sol", nullptr}},
         {{"dst/b.sol", "a.sol"}},
         "dst/b.sol",
         {"dst/a.sol"},
         nullptr},
        {"an include copy another deck's include finds ignoring case",
         {{"dst/o.layer", "begin_layer\r\ninclude file=inc/CLAD.inc\r\nend_layer\r\n"},
          {"dst/inc/Clad.inc", "$ o.layer's own row\r\n"}},
         {},
         "dst/flare.sol",
         {},
         "inc/clad_1.inc"},
        {"an include folder that is a link to another deck's folder",
         {{"elsewhere/e.layer", "begin_layer\r\ninclude file=inc/clad.inc\r\nend_layer\r\n"},
          {"elsewhere/inc/clad.inc", "$ e.layer's own row\r\n"}},
         {{"dst/inc", "../elsewhere/inc"}},
         "dst/flare.sol",
         {},
         "inc_1/clad.inc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        StageExample("flare");
        std::string first = ExistingFileBytes(kSaves + "dev.layer");
        first.replace(first.find("include file=cladding.inc"), 25, "include file=inc/clad.inc");
        work.Write("flare/flare1.layer", first);
        work.Write("flare/inc/clad.inc", cladding);
        fs::create_directories(work.File("dst"));
        for (const auto& [file, text] : c.files) {
            if (text) {
                work.Write(file, text);
            } else {
                prompts.Clear();
                ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
                ASSERT_TRUE(SaveAsUnasked(file));
            }
        }
        for (const auto& [link, leadsTo] : c.links)
            fs::create_symlink(leadsTo, work.File(link));
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        CutLayer(1);
        const SavedTree before = TreeBytes(work.Path());
        prompts.Clear();
        prompts.AllowUnscripted(false);
        prompts.ChooseFileNext(work.File(c.chosen));
        if (c.apart) {
            EXPECT_TRUE(doc().OnFileSaveAs());
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
            const SavedTree after = TreeBytes(work.Path());
            for (const auto& [entry, bytes] : before)
                EXPECT_TRUE(after.count(entry) > 0 && after.at(entry) == bytes) << entry << " changed";
            EXPECT_NE(work.Read("dst/flare.layer").find(std::string("include file=") + c.apart + "\r\n"),
                      std::string::npos);
            EXPECT_EQ(work.Read(std::string("dst/") + c.apart), cladding);
            continue;
        }
        prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnFileSaveAs());
        const std::string refusal = OnlyText();
        EXPECT_EQ(refusal.rfind("Can't create file!\n", 0), 0u) << refusal;
        for (const char* named : c.named)
            EXPECT_NE(refusal.find(Canonical(named)), std::string::npos) << named << " is not named:\n" << refusal;
        EXPECT_EQ(TreeBytes(work.Path()), before);
    }
}
