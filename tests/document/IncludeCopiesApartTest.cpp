// Copies of included files never take one another's place, nor that of a file a z-segment reads or
// another deck shares: two z-segments whose files include files of one name from different folders
// each keep their own (the second copy numbered on, its include statement naming it), one file
// included by two z-segments is written once, a save in place leaves the files its z-segments read
// their includes from, and an include the deck at the target shares with another deck beside it
// is asked about naming that deck. Every file of the tree is compared before and after; the deck
// saved opens again as the device it was.

#include "CommandIds.h"
#include "DeckFolder.h"
#include "SaveFilesFixture.h"
#include "SaveIdentityChecks.h"
#include "TreeDecks.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Named apart: the test sources are compiled several to a unit.
namespace include_copies_apart {
namespace {

namespace fs = std::filesystem;

const char kSubstrate[] = "layer_mater macro_name=inp column_num=1 n_doping=1e24\r\n"
                          "layer_mater macro_name=inp column_num=2 n_doping=1e24\r\n"
                          "layer  d=1.5  n=8  r=1\r\n";

std::string Thickness(const std::string& d)
{
    std::string text = kSubstrate;
    text.replace(text.find("d=1.5"), 5, "d=" + d);
    return text;
}

// The example's layer text with its substrate taken from the file include names.
std::string IncludingSubstrate(std::string layer, const std::string& include)
{
    const std::size_t at = layer.find(kSubstrate);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        layer.replace(at, sizeof kSubstrate - 1, "include file=" + include + "\r\n");
    return layer;
}

// The names the include statements of a saved ".layer" file give, in order.
std::vector<std::string> IncludesOf(const std::string& layer)
{
    std::vector<std::string> names;
    const std::string text = ExistingFileBytes(layer);
    for (std::size_t at = text.find("include file="); at != std::string::npos; at = text.find("include file=", at + 1)) {
        const std::size_t from = at + 13;
        names.push_back(text.substr(from, text.find_first_of("\r\n", from) - from));
    }
    return names;
}

class IncludeCopiesApart : public SaveFilesFixture {
protected:
    IncludeCopiesApart() { SetUserPrompts(&answering); }
    ~IncludeCopiesApart() override { SetUserPrompts(&prompts); }

    // The example in src/ whose z-segment `includer` takes its substrate from src/clad.inc, and
    // other/x.layer, the example's first z-segment file, taking its own from other/<otherName>.
    void MakeLayout(int includer, const std::string& otherName)
    {
        StageExample("src");
        const std::string layer = "src/flare" + std::to_string(includer) + ".layer";
        work.Write(layer, IncludingSubstrate(work.Read(layer), "clad.inc"));
        work.Write("src/clad.inc", kSubstrate);
        work.Write("other/x.layer", IncludingSubstrate(ExistingFileBytes(ExamplesFolder() + "flare1.layer"), otherName));
        work.Write("other/" + otherName, Thickness("3.25"));
        fs::create_directories(work.File("dst"));
    }

    // dst/T.sol's first z-segment file includes inc/clad.inc, which dst/P.sol's P1.layer includes
    // too. The source deck's first z-segment file includes its own inc/clad.inc.
    void MakeSharedLayout()
    {
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        StageExample("src");
        work.Write("src/flare1.layer", IncludingSubstrate(work.Read("src/flare1.layer"), "inc/clad.inc"));
        work.Write("src/inc/clad.inc", kSubstrate);
        StageExample("dst");
        work.Write("dst/flare1.layer", IncludingSubstrate(work.Read("dst/flare1.layer"), "inc/clad.inc"));
        work.Write("dst/inc/clad.inc", Thickness("2.5"));
        fs::rename(work.File("dst/flare.sol"), work.File("dst/T.sol"));
        std::string p = work.Read("dst/T.sol");
        for (std::size_t at = p.find("flare"); at != std::string::npos; at = p.find("flare", at))
            p.replace(at, 5, "P");
        work.Write("dst/P.sol", p);
        work.Write("dst/P1.layer", work.Read("dst/flare1.layer"));
    }

    static std::string ExamplesFolder() { return ShippedDataFolder() + "../examples/"; }

    // A New z-segment after z-segment `after` (from 1), read from layerFile.
    void NewZsegmentFrom(int after, const std::string& layerFile)
    {
        doc().SelectZsegment(after - 1);
        const double from = Seg(after - 1).m_Params.m_dZTo;
        sheets.AcceptNextPosition(from, from + 5.0, work.File(layerFile));
        doc().OnCommand(ID_ZSEG_NEW);
        ASSERT_EQ(Seg(after).m_strLayerFile.empty(), false);
    }

    // Save (target "") or Save As, every question answered `answer`; the questions about files.
    bool Save(const std::string& target, int answer, std::vector<std::string>& questions)
    {
        answering.texts.clear();
        answering.answer = answer;
        bool saved;
        if (target.empty()) {
            doc().SetModifiedFlag();
            saved = doc().OnFileSave();
        } else {
            answering.chosen = work.File(target);
            saved = doc().OnFileSaveAs();
        }
        for (const std::string& text : answering.texts)
            if (text.rfind("The save would replace", 0) == 0 || text.rfind("Can't", 0) == 0)
                questions.push_back(text);
        return saved;
    }

    std::string Canonical(const std::string& path) { return fs::weakly_canonical(work.File(path)).string(); }

    EveryQuestionAnswered answering;
};

}  // namespace
}  // namespace include_copies_apart

using include_copies_apart::IncludeCopiesApart;
using include_copies_apart::IncludesOf;
using include_copies_apart::IncludingSubstrate;
using include_copies_apart::kSubstrate;
using include_copies_apart::Thickness;
namespace fs = std::filesystem;

TEST_F(IncludeCopiesApart, TwoIncludesOfOneNameFromTwoFoldersEachKeepTheirFile)
{
    struct Case {
        const char* name;
        int includer;              // the example's z-segment whose file includes src/clad.inc
        int after;                 // the New z-segment goes after this one
        const char* importFrom;    // the ".layer" file the New z-segment is read from
        const char* otherName;     // the name other/x.layer includes its file by
        bool deckInDst;            // dst/O.sol names dst/clad.inc (a question; answered No)
        const char* target;        // Save As to it, or "" for a Save in place
        const char* includerCopy;  // what the includer's saved file includes, from the deck's folder
        const char* importedCopy;  // and the New z-segment's
    };
    const Case cases[] = {
        {"Save As into an empty folder", 1, 3, "other/x.layer", "clad.inc", false, "dst/B.sol", "clad.inc", "clad_1.inc"},
        {"the New z-segment before the includer", 3, 1, "other/x.layer", "clad.inc", false, "dst/B.sol", "clad_1.inc",
         "clad.inc"},
        {"Save in place", 1, 3, "other/x.layer", "clad.inc", false, "", "clad.inc", "clad_1.inc"},
        {"Save in place, the New z-segment before the includer", 3, 1, "other/x.layer", "clad.inc", false, "",
         "clad.inc", "clad_1.inc"},
        {"No renames a copy to the name the other include gives", 1, 3, "other/x.layer", "clad_1.inc", true,
         "dst/B.sol", "clad_1.inc", "clad_2.inc"},
        {"one file included by two z-segments", 1, 3, "src/flare1.layer", "clad.inc", false, "dst/B.sol", "clad.inc",
         "clad.inc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        MakeLayout(c.includer, c.otherName);
        if (c.deckInDst) {
            work.Write("dst/clad.inc", Thickness("9.75"));
            work.Write("dst/O.sol", "begin\r\ninclude  file=clad.inc\r\nend\r\n");
        }
        ASSERT_TRUE(doc().OnOpenDocument(work.File("src/flare.sol")));
        NewZsegmentFrom(c.after, c.importFrom);
        const int includer = c.includer <= c.after ? c.includer - 1 : c.includer;
        const int imported = c.after;
        const std::string deck = *c.target ? std::string(c.target) : "src/flare.sol";
        const std::set<std::string> deckFiles = TreeDecks::NamedBy(Canonical(deck));
        const SavedTree before = TreeBytes(work.Path());

        std::vector<std::string> questions;
        ASSERT_TRUE(Save(c.target, IDNO, questions));
        // As saved: a save sets every z-segment's taper lines to none when their counts differ.
        const std::string device = DeviceOutline(doc());
        if (c.deckInDst) {
            ASSERT_EQ(questions.size(), 1u) << ::testing::PrintToString(questions);
            EXPECT_EQ(ListedFiles(questions[0]), std::vector<std::string>{Canonical("dst/clad.inc")});
            EXPECT_EQ(ListedOwners(questions[0]), (std::vector<std::vector<std::string>>{{Canonical("dst/O.sol")}}));
        } else {
            EXPECT_EQ(questions, std::vector<std::string>{});
        }

        // Each z-segment's saved file names a file of its own holding what it included.
        const std::string folder = fs::path(work.File(deck)).parent_path().string() + "/";
        EXPECT_EQ(IncludesOf(Seg(includer).m_strLayerFile), std::vector<std::string>{c.includerCopy});
        EXPECT_EQ(IncludesOf(Seg(imported).m_strLayerFile), std::vector<std::string>{c.importedCopy});
        EXPECT_EQ(ExistingFileBytes(folder + c.includerCopy), kSubstrate);
        const std::string importedBytes = std::string(c.importFrom) == "other/x.layer" ? Thickness("3.25") : kSubstrate;
        EXPECT_EQ(ExistingFileBytes(folder + c.importedCopy), importedBytes);

        // No file there before changed but the deck's own z-segment files, gains and the deck, and
        // no included file among them; every new file lies beside the deck saved.
        const SavedTree after = TreeBytes(work.Path());
        for (const std::string& entry : ChangedFiles(before, after)) {
            const std::string real = fs::weakly_canonical(work.File(entry)).string();
            if (before.count(entry) > 0) {
                EXPECT_TRUE(real == Canonical(deck) || (deckFiles.count(real) > 0 && fs::path(entry).extension() != ".inc"))
                    << entry << " changed";
            } else {
                EXPECT_EQ(fs::path(real).parent_path().string() + "/", fs::weakly_canonical(folder).string() + "/")
                    << entry << " made";
                if (fs::path(entry).extension() == ".inc")
                    EXPECT_TRUE(entry == fs::path(deck).parent_path().string() + "/" + c.includerCopy ||
                                entry == fs::path(deck).parent_path().string() + "/" + c.importedCopy)
                        << entry << " made";
            }
        }

        // The deck saved reads the device it was; its next save changes no file but the deck's own.
        ASSERT_TRUE(doc().OnOpenDocument(work.File(deck)));
        EXPECT_EQ(DeviceOutline(doc()), device);
        questions.clear();
        ASSERT_TRUE(Save("", IDNO, questions));
        EXPECT_EQ(questions, std::vector<std::string>{});
        ASSERT_TRUE(doc().OnOpenDocument(work.File(deck)));
        EXPECT_EQ(DeviceOutline(doc()), device);
    }
}

TEST_F(IncludeCopiesApart, AnIncludeTheTargetSharesWithAnotherDeckIsAskedAboutNamingIt)
{
    struct Case {
        int answer;
        const char* copy;          // what T.sol's first z-segment file includes after the save
        const char* sharedHolds;   // what dst/inc/clad.inc holds after it
    };
    for (const Case& c : {Case{IDNO, "inc/clad_1.inc", "2.5"}, Case{IDYES, "inc/clad.inc", "1.5"}}) {
        SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
        MakeSharedLayout();
        const SavedTree start = TreeBytes(work.Path());
        ASSERT_TRUE(doc().OnOpenDocument(work.File("src/flare.sol")));
        const std::string device = DeviceOutline(doc());
        std::set<std::string> targetFiles = TreeDecks::NamedBy(Canonical("dst/T.sol"));
        targetFiles.insert(Canonical("dst/T.sol"));
        std::vector<std::string> questions;
        ASSERT_TRUE(Save("dst/T.sol", c.answer, questions));
        // Of the files there, only the target deck's changed, and the shared one only after Yes.
        for (const std::string& entry : ChangedFiles(start, TreeBytes(work.Path())))
            EXPECT_TRUE(start.count(entry) == 0 ||
                        (targetFiles.count(Canonical(entry)) > 0 && (entry != "dst/inc/clad.inc" || c.answer == IDYES)))
                << entry << " changed";
        ASSERT_EQ(questions.size(), 1u) << ::testing::PrintToString(questions);
        EXPECT_EQ(ListedFiles(questions[0]), std::vector<std::string>{Canonical("dst/inc/clad.inc")});
        EXPECT_EQ(ListedOwners(questions[0]), (std::vector<std::vector<std::string>>{{Canonical("dst/P.sol")}}));
        EXPECT_EQ(questions[0].substr(questions[0].rfind('\n') + 1),
                  "Replace it? No saves the deck's copy under a name of its own.");
        EXPECT_EQ(IncludesOf(Seg(0).m_strLayerFile), std::vector<std::string>{c.copy});
        EXPECT_EQ(work.Read("dst/" + std::string(c.copy)), kSubstrate);
        EXPECT_EQ(work.Read("dst/inc/clad.inc"), c.sharedHolds == std::string("1.5") ? kSubstrate : Thickness("2.5"));
        EXPECT_EQ(work.Read("dst/P.sol"), start.at("dst/P.sol"));
        EXPECT_EQ(work.Read("dst/P1.layer"), start.at("dst/P1.layer"));
        ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/T.sol")));
        EXPECT_EQ(DeviceOutline(doc()), device);

        // Saved in place, the deck keeps sharing the file as it does: nothing is asked.
        questions.clear();
        ASSERT_TRUE(Save("", IDNO, questions));
        EXPECT_EQ(questions, std::vector<std::string>{});
    }
}

// A copy goes to a name only when the file there is the saved deck's own: a file of the user's
// with the copy's very bytes is no more the deck's than one with other bytes (the deck would name
// it and rewrite it from then on), and a name that leads through a linked folder to the source's
// own file lies outside the chosen folder. Two spellings of one included file are one file, copied
// once. Every file there before keeps its bytes; every new file is the saved deck's own, beside it.
TEST_F(IncludeCopiesApart, AnIncludeCopyTakesNoFileByItsBytesItsSpellingOrALinkedFolder)
{
    struct Case {
        const char* name;
        bool builder;            // the layer builder's Save As of src/flare1.layer, else the deck's
        const char* layout;      // "equal": dst/sub/i1.inc holds the copy's bytes; "link": dst/sub
                                 // leads to ../src/sub; "spelled": flare2.layer names sub/i1.inc as
                                 // ./sub/../sub/i1.inc
        std::vector<std::string> includes;  // what the saved z-segment files include, in order
        bool asked;              // the question lists dst/sub/i1.inc (answered No)
    };
    const Case cases[] = {
        {"equal bytes, deck", false, "equal", {"sub/i2.inc", "sub/i3.inc"}, true},
        {"equal bytes, builder", true, "equal", {"sub/i2.inc"}, true},
        {"linked folder, deck", false, "link", {"sub_1/i1.inc", "sub_1/i2.inc"}, false},
        {"linked folder, builder", true, "link", {"sub_1/i1.inc"}, false},
        {"two spellings of one file, deck", false, "spelled", {"sub/i1.inc", "sub/i1.inc"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        StageExample("src");
        work.Write("src/flare1.layer", IncludingSubstrate(work.Read("src/flare1.layer"), "sub/i1.inc"));
        const std::string second = c.layout == std::string("spelled") ? "./sub/../sub/i1.inc" : "sub/i2.inc";
        work.Write("src/flare2.layer", IncludingSubstrate(work.Read("src/flare2.layer"), second));
        work.Write("src/sub/i1.inc", kSubstrate);
        if (second == "sub/i2.inc")
            work.Write("src/sub/i2.inc", Thickness("2.5"));
        fs::create_directories(work.File("dst"));
        if (c.layout == std::string("equal"))
            work.Write("dst/sub/i1.inc", kSubstrate);
        if (c.layout == std::string("link"))
            fs::create_directory_symlink("../src/sub", work.File("dst/sub"));

        app.mode3d = !c.builder;
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.builder ? "src/flare1.layer" : "src/flare.sol")));
        const std::string device = DeviceOutline(doc());
        const std::string target = c.builder ? "dst/y.layer" : "dst/B.sol";
        const SavedTree before = TreeBytes(work.Path());
        std::vector<std::string> questions;
        ASSERT_TRUE(Save(target, IDNO, questions)) << ::testing::PrintToString(questions);
        if (c.asked) {
            ASSERT_EQ(questions.size(), 1u) << ::testing::PrintToString(questions);
            EXPECT_EQ(ListedFiles(questions[0]), std::vector<std::string>{Canonical("dst/sub/i1.inc")});
            EXPECT_EQ(ListedOwners(questions[0]), std::vector<std::vector<std::string>>{{}});
        } else {
            EXPECT_EQ(questions, std::vector<std::string>{});
        }

        // The z-segment files saved include the copies named, each holding what its source held.
        std::vector<std::string> includes;
        for (int i = 0; i < (c.builder ? 1 : 2); ++i) {
            const std::string layer = c.builder ? work.File(target) : Seg(i).m_strLayerFile;
            for (const std::string& name : IncludesOf(layer))
                includes.push_back(name);
        }
        EXPECT_EQ(includes, c.includes);
        EXPECT_EQ(work.Read("dst/" + c.includes[0]), kSubstrate);
        if (c.includes.size() > 1 && c.includes[1] != c.includes[0])
            EXPECT_EQ(work.Read("dst/" + c.includes[1]), Thickness("2.5"));

        // Nothing there before changed; the new files are the saved file and the files it names,
        // every one of them in dst/ as the system knows it.
        const SavedTree after = TreeBytes(work.Path());
        std::set<std::string> made;
        for (const std::string& entry : ChangedFiles(before, after)) {
            EXPECT_EQ(before.count(entry), 0u) << entry << " changed";
            if (entry.back() != '/')
                made.insert(Canonical(entry));
        }
        std::set<std::string> own = TreeDecks::NamedBy(Canonical(target));
        own.insert(Canonical(target));
        EXPECT_EQ(made, own);
        for (const std::string& file : own)
            EXPECT_EQ(fs::path(file).parent_path().string().rfind(Canonical("dst"), 0), 0u) << file;

        // The saved file reads the device it was; saved again in place it asks nothing and leaves
        // every file not its own as it was.
        ASSERT_TRUE(doc().OnOpenDocument(work.File(target)));
        EXPECT_EQ(DeviceOutline(doc()), device);
        const SavedTree saved = TreeBytes(work.Path());
        questions.clear();
        ASSERT_TRUE(Save("", IDNO, questions));
        EXPECT_EQ(questions, std::vector<std::string>{});
        for (const std::string& entry : ChangedFiles(saved, TreeBytes(work.Path())))
            EXPECT_GT(own.count(Canonical(entry)), 0u) << entry << " changed";
    }
}
