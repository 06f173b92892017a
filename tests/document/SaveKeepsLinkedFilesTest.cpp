// A deck saved where one of its files is a symbolic link to a file in another folder (another
// deck's z-segment file, a plain file of the user's, the file itself moved to a folder below) writes
// nothing through the link: the save, in place or by Save As under the deck's own name, after an
// edit, a Delete z-segment or a pasted z-segment, names its file apart, unasked, and leaves the link
// leading where it led and the file there as it was (its bytes and its inode). The layer builder's
// Save of a ".layer" file whose included file is such a link leaves that file too.

#include "CommandIds.h"
#include "DeckFolder.h"
#include "SaveIdentityChecks.h"
#include "SaveFilesFixture.h"
#include "TreeDecks.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace save_keeps_linked_files {
namespace {

namespace fs = std::filesystem;

const std::string kSaves = std::string(TESSARON_FIXTURES) + "/saves/";

// The entry of the deck's folder that is a link, and the file it leads to.
struct LinkedCase {
    const char* name;     // what the case is
    const char* link;     // in w/
    const char* leadsTo;  // the link's text
    enum Command { edit, deleteFirst, pasteSecond } command;
    bool saveAsSameName;
};

const LinkedCase kCases[] = {
    {"another deck's z-segment file", "flare2.layer", "../else/flare2.layer", LinkedCase::edit, false},
    {"another deck's file, Save As the deck's name", "flare2.layer", "../else/flare2.layer", LinkedCase::edit, true},
    {"another deck's file, after a Delete", "flare3.layer", "../else/flare3.layer", LinkedCase::deleteFirst, false},
    {"another deck's file, after a Paste", "flare2.layer", "../else/flare2.layer", LinkedCase::pasteSecond, false},
    {"a plain file elsewhere", "flare2.layer", "../far/plain.layer", LinkedCase::edit, false},
    {"the file moved below the deck", "flare2.layer", "sub/flare2.layer", LinkedCase::edit, false},
    {"the file moved below, absolute", "flare2.layer", "@/w/sub/flare2.layer", LinkedCase::edit, true},
    {"another deck's gain, after a Delete", "flare2.gain", "../else/flare2.gain", LinkedCase::deleteFirst, false},
};

class SaveKeepsLinkedFiles : public SaveFilesFixture {
protected:
    // w/flare.sol, the example; else/e.sol, another deck; far/plain.layer, a file of the user's;
    // w/sub/, with copies of the deck's z-segment files; then the case's link in place of its file.
    void MakeLayout(const LinkedCase& c)
    {
        StageExample("w");
        StageExample("else");
        fs::rename(work.File("else/flare.sol"), work.File("else/e.sol"));
        fs::create_directories(work.File("far"));
        fs::create_directories(work.File("w/sub"));
        fs::copy_file(work.File("w/flare2.layer"), work.File("far/plain.layer"));
        fs::copy_file(work.File("w/flare2.layer"), work.File("w/sub/flare2.layer"));
        fs::remove(work.File(std::string("w/") + c.link));
        std::string leadsTo = c.leadsTo;
        if (leadsTo.rfind("@/", 0) == 0)
            leadsTo = work.File(leadsTo.substr(2));
        fs::create_symlink(leadsTo, work.File(std::string("w/") + c.link));
    }

    void Command(LinkedCase::Command command)
    {
        switch (command) {
        case LinkedCase::edit:
            g_nCurZSeg = 2;
            doc().SetSelection(1, 0, 1);
            doc().OnCommand(ID_LAYER_CUT);
            break;
        case LinkedCase::deleteFirst:
            doc().SelectZsegment(0);
            doc().OnCommand(ID_ZSEG_DELETE);
            break;
        case LinkedCase::pasteSecond:
            doc().SelectZsegment(1);
            doc().OnCommand(ID_ZSEG_COPY);
            doc().SelectZsegment(g_nZSegCount - 1);
            doc().OnCommand(ID_ZSEG_PASTE);
            break;
        }
    }

    bool Save(bool saveAsSameName)
    {
        prompts.AllowUnscripted();
        if (saveAsSameName) {
            prompts.ChooseFileNext(work.File("w/flare.sol"));
            return doc().OnFileSaveAs();
        }
        doc().SetModifiedFlag();
        return doc().OnFileSave();
    }

    // Every file below the work folder that is not directly in w/, with its state; and every
    // link there, with its text.
    std::map<std::string, FileState> FilesElsewhere()
    {
        std::map<std::string, FileState> files;
        const fs::path deckFolder = fs::weakly_canonical(work.File("w"));
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work.Path()))
            if (entry.is_regular_file() && !entry.is_symlink() && entry.path().parent_path() != deckFolder)
                files[entry.path().string()] = StateOf(entry.path().string());
        return files;
    }

    static std::map<std::string, std::string> Links(const SavedTree& tree)
    {
        std::map<std::string, std::string> links;
        for (const auto& [name, bytes] : tree)
            if (bytes.rfind("-> ", 0) == 0)
                links[name] = bytes;
        return links;
    }
};

TEST_F(SaveKeepsLinkedFiles, NothingIsWrittenThroughALinkToAFileInAnotherFolder)
{
    for (const LinkedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        MakeLayout(c);
        ASSERT_TRUE(doc().OnOpenDocument(work.File("w/flare.sol")));
        Command(c.command);
        const std::map<std::string, FileState> elsewhere = FilesElsewhere();
        const std::map<std::string, std::string> links = Links(TreeBytes(work.Path()));
        prompts.Clear();
        EXPECT_TRUE(Save(c.saveAsSameName));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{}) << "asked or refused";
        prompts.Clear();
        const std::string device = DeviceLayers(doc());
        // The link leads where it led, and every file outside the deck's folder is as it was.
        EXPECT_EQ(Links(TreeBytes(work.Path())), links);
        for (const auto& [file, was] : elsewhere)
            EXPECT_TRUE(StateOf(file) == was) << file << " was written";
        // The deck names z-segment files of its own beside it (a gain it keeps naming, unwritten, may
        // stay the link), and reads back as saved.
        const std::string deck = fs::weakly_canonical(work.File("w/flare.sol")).string();
        for (const std::string& file : TreeDecks::NamedBy(deck))
            if (fs::path(file).extension() == ".layer")
                EXPECT_EQ(fs::path(file).parent_path(), fs::path(deck).parent_path()) << file;
        ASSERT_TRUE(doc().OnOpenDocument(work.File("w/flare.sol")));
        EXPECT_EQ(DeviceLayers(doc()), device);
    }
}

// The layer builder's Save of a ".layer" file whose included file is a link to a file in another
// folder leaves that file as it was, and the link.
TEST_F(SaveKeepsLinkedFiles, LayerBuilderSaveKeepsALinkedInclude)
{
    app.mode3d = false;
    work.Write("w/dev.layer", ExistingFileBytes(kSaves + "dev.layer"));
    work.Write("far/cladding.inc", ExistingFileBytes(kSaves + "cladding.inc"));
    fs::create_symlink("../far/cladding.inc", work.File("w/cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(work.File("w/dev.layer")));
    doc().SetSelection(0, 0, 1);
    doc().OnCommand(ID_LAYER_CUT);
    const FileState included = StateOf(work.File("far/cladding.inc"));
    prompts.AllowUnscripted();
    doc().SetModifiedFlag();
    EXPECT_TRUE(doc().OnFileSave());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_TRUE(StateOf(work.File("far/cladding.inc")) == included);
    EXPECT_EQ(fs::read_symlink(work.File("w/cladding.inc")).generic_string(), "../far/cladding.inc");
}

// A deck chosen by Save As whose file has another name (a hard link of another deck) is refused as
// a link to that deck is, naming the other name: written, it would leave that name holding the
// old deck while the files it names held this one's device.
TEST_F(SaveKeepsLinkedFiles, SaveAsOntoAHardLinkOfAnotherDeckIsRefused)
{
    StageExample("w");
    ASSERT_TRUE(doc().OnOpenDocument(work.File("w/flare.sol")));
    prompts.AllowUnscripted();
    prompts.ChooseFileNext(work.File("w/o.sol"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    ASSERT_TRUE(doc().OnOpenDocument(work.File("w/flare.sol")));
    fs::create_hard_link(work.File("w/o.sol"), work.File("w/b.sol"));
    const SavedTree before = TreeBytes(work.Path());
    const FileState deck = StateOf(work.File("w/o.sol"));
    prompts.Clear();
    prompts.ChooseFileNext(work.File("w/b.sol"));
    EXPECT_FALSE(doc().OnFileSaveAs());
    EXPECT_EQ(TreeBytes(work.Path()), before);
    EXPECT_TRUE(StateOf(work.File("w/b.sol")) == deck);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Can't create file!\n" + work.File("w/b.sol") + ": it is one file with " +
                                      fs::weakly_canonical(work.File("w/o.sol")).string() +
                                      ", another deck (a hard link). The deck would be written over that deck and its "
                                      "files. Save the deck under another name.");
    // Opened under either name, the deck saves in place.
    ASSERT_TRUE(doc().OnOpenDocument(work.File("w/b.sol")));
    prompts.Clear();
    doc().SetModifiedFlag();
    EXPECT_TRUE(doc().OnFileSave());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace save_keeps_linked_files
