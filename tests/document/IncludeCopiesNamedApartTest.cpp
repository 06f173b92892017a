// A copy of an included file that a save would write over another deck's file, under the name its
// include statement gives: the question names the deck, and says what No does. The layer builder's
// Save As offers what a deck save offers: No saves the copy under a name of its own, which the
// saved file, or the copy of the file that includes it, names. Where No cannot give a nested copy
// a name of its own (the file that includes it is there already and is not written, or names it by
// a statement continued over lines), the question promises nothing of the kind: No saves nothing.
// Saved over another ".layer" file, the file it includes is asked about like a deck's when other
// files include it too, naming them: the target naming it makes it no less theirs. Saved in place,
// the file keeps sharing it as the user made it share.

#include "DeckFolder.h"
#include "SaveFilesFixture.h"
#include "platform/UserPrompts.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Named apart: the test sources are compiled several to a unit.
namespace include_copies_named_apart {
namespace {

namespace fs = std::filesystem;

const std::string kSaves = std::string(TESSARON_FIXTURES) + "/saves/";
const char kApart[] = "\nReplace it? No saves the %s's copy under a name of its own.";
const char kNothing[] = "\nReplace it? No saves nothing.";

// How the source's cladding is included: by the saved file itself, or by inc/ridge.inc, whose
// statement stands on a line of its own, is continued over lines, or whose file lies in dst/
// already as a hard link to the source's.
enum class Ridge { none, ownLine, continued, hardLinked };

class IncludeCopiesNamedApart : public SaveFilesFixture {
protected:
    // dst/O.sol, a deck whose z-segment 1 includes dst/inc/cladding.inc, saved there from a copy
    // of the example; then src/ (the builder's dev.layer) and deck/ (the example deck) whose
    // cladding is src's, included as ridge says.
    void MakeLayout(Ridge ridge)
    {
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        StageExample("o");
        work.Write("o/flare1.layer", DevLayerIncluding("inc/cladding.inc"));
        work.Write("o/inc/cladding.inc", "$ O's own cladding\r\n" + Cladding());
        fs::create_directories(work.File("dst"));
        app.mode3d = true;
        ASSERT_TRUE(doc().OnOpenDocument(work.File("o/flare.sol")));
        prompts.AllowUnscripted();
        prompts.ChooseFileNext(work.File("dst/O.sol"));
        ASSERT_TRUE(doc().OnFileSaveAs()) << ::testing::PrintToString(prompts.Texts());
        ASSERT_EQ(work.Read("dst/inc/cladding.inc"), "$ O's own cladding\r\n" + Cladding());
        prompts.Clear();

        const std::string included = ridge == Ridge::none ? "inc/cladding.inc" : "inc/ridge.inc";
        StageExample("deck");
        for (const std::string folder : {"src", "deck"}) {
            work.Write(folder + "/inc/cladding.inc", Cladding());
            if (ridge != Ridge::none)
                work.Write(folder + "/inc/ridge.inc", RidgeText(ridge));
        }
        work.Write("src/dev.layer", DevLayerIncluding(included));
        work.Write("deck/flare1.layer", DevLayerIncluding(included));
        if (ridge == Ridge::hardLinked) {
            // Linked to the source the document is opened from.
            fs::create_directories(work.File("dst/inc"));
            std::error_code error;
            fs::create_hard_link(work.File(source + "/inc/ridge.inc"), work.File("dst/inc/ridge.inc"), error);
            ASSERT_FALSE(error) << error.message();
        }
    }

    static std::string Cladding() { return ExistingFileBytes(kSaves + "cladding.inc"); }

    static std::string DevLayerIncluding(const std::string& name)
    {
        std::string text = ExistingFileBytes(kSaves + "dev.layer");
        const std::string include = "include file=cladding.inc";
        text.replace(text.find(include), include.size(), "include file=" + name);
        return text;
    }

    static std::string RidgeText(Ridge ridge, const std::string& cladding = "cladding.inc")
    {
        const std::string statement = ridge == Ridge::continued ? "include &&\r\n  file=" + cladding
                                                                : "include file=" + cladding;
        return "$ the ridge's cladding\r\n" + statement + "\r\n$ end of the ridge\r\n";
    }

    std::string Canonical(const std::string& path) { return fs::weakly_canonical(work.File(path)).string(); }

    std::string Question(const std::string& owner, const char* onNo)
    {
        char tail[128];
        std::snprintf(tail, sizeof tail, onNo, owner.c_str());
        return "The save would replace this file, which is not one of the " + owner + "'s files:\n" +
               Canonical("dst/inc/cladding.inc") + "  (named by " + Canonical("dst/O.sol") + ")" + tail;
    }

    std::string source = "src";
};

TEST_F(IncludeCopiesNamedApart, NoSavesTheCopyApartWhereItCanAndOtherwiseSaysItSavesNothing)
{
    const struct Case {
        const char* what;
        bool builder;      // the layer builder's Save As of src/dev.layer, else a deck's of deck/
        Ridge ridge;
        bool apart;        // No saves the copy apart, else nothing
    } cases[] = {
        {"builder, included by the saved file", true, Ridge::none, true},
        {"builder, nested, its statement on a line of its own", true, Ridge::ownLine, true},
        {"builder, nested, its statement continued", true, Ridge::continued, false},
        {"builder, nested, the file including it hard-linked there", true, Ridge::hardLinked, false},
        {"deck, nested, its statement continued", false, Ridge::continued, false},
        {"deck, nested, the file including it hard-linked there", false, Ridge::hardLinked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source = c.builder ? "src" : "deck";
        MakeLayout(c.ridge);
        if (HasFatalFailure())
            return;
        app.mode3d = !c.builder;
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.builder ? "src/dev.layer" : "deck/flare.sol")));
        const std::string device = DeviceOutline(doc());
        const std::string saved = c.builder ? "dst/new.layer" : "dst/new.sol";
        const SavedTree before = TreeBytes(work.Path());
        prompts.Clear();
        prompts.AllowUnscripted(false);
        EXPECT_EQ(SaveAs(work.File(saved), IDNO), c.apart);
        const std::string owner = c.builder ? "document" : "deck";
        EXPECT_EQ(OnlyText(), Question(owner, c.apart ? kApart : kNothing));
        const SavedTree after = TreeBytes(work.Path());
        if (!c.apart) {
            EXPECT_EQ(after, before);
            continue;
        }
        // Only the saved file and the copies are written, every one a new file; O's cladding and
        // every other file keep their bytes.
        std::vector<std::string> written{saved, "dst/inc/cladding_1.inc"};
        if (c.ridge != Ridge::none)
            written.push_back("dst/inc/ridge.inc");
        std::sort(written.begin(), written.end());
        EXPECT_EQ(ChangedFiles(before, after), written);
        for (const std::string& file : written)
            EXPECT_EQ(before.count(file), 0u) << file << " was rewritten";
        EXPECT_EQ(after.at("dst/inc/cladding_1.inc"), Cladding());
        const std::string layer = after.at(saved);
        if (c.ridge == Ridge::none) {
            EXPECT_NE(layer.find("include file=inc/cladding_1.inc\r\n"), std::string::npos) << layer;
        } else {
            EXPECT_NE(layer.find("include file=inc/ridge.inc\r\n"), std::string::npos) << layer;
            EXPECT_EQ(after.at("dst/inc/ridge.inc"), RidgeText(c.ridge, "cladding_1.inc"));
        }
        EXPECT_EQ(layer.find("cladding.inc"), std::string::npos) << layer;
        // The saved file reads the device as it was.
        ASSERT_TRUE(doc().OnOpenDocument(work.File(saved))) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(DeviceOutline(doc()), device);
    }
}

// dst/y.layer, a ".layer" file the builder's Save As is to replace, includes dst/inc/cladding.inc,
// a cladding of its own (thicker than the source's), which the files of `sharers` include too; the
// source, src/dev.layer, includes src/inc/cladding.inc, whose copy would go over it.
struct SharedInclude {
    const char* what;
    std::vector<std::string> sharers;  // from dst: ".layer" files, or "flare.sol" (its flare1.layer)
    int answer;                        // to the question
    bool inPlace;                      // the builder opens dst/y.layer itself and saves it as itself
};

void PrintTo(const SharedInclude& c, std::ostream* out) { *out << c.what; }

class IncludeSharedWithTheTarget : public IncludeCopiesNamedApart,
                                   public ::testing::WithParamInterface<SharedInclude> {
protected:
    static std::string DstCladding()
    {
        std::string text = "$ the cladding dst's files share\r\n" + Cladding();
        text.replace(text.find("d=1.5"), 5, "d=9.5");
        return text;
    }

    void MakeSharedLayout(const SharedInclude& c)
    {
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        work.Write("src/dev.layer", DevLayerIncluding("inc/cladding.inc"));
        work.Write("src/inc/cladding.inc", Cladding());
        work.Write("dst/y.layer", "$ the file replaced\r\n" + DevLayerIncluding("inc/cladding.inc"));
        work.Write("dst/inc/cladding.inc", DstCladding());
        for (const std::string& sharer : c.sharers) {
            if (sharer == "flare.sol") {
                StageExample("dst");
                work.Write("dst/flare1.layer", DevLayerIncluding("inc/cladding.inc"));
            } else {
                // A file a folder below dst/ names the cladding by "../".
                const bool below = sharer.find('/') != std::string::npos;
                work.Write("dst/" + sharer, DevLayerIncluding(below ? "../inc/cladding.inc" : "inc/cladding.inc"));
            }
        }
    }

    // The device each sharer reads, opened as the program opens it: a deck in the 3-D editor, a
    // ".layer" file in the builder.
    std::map<std::string, std::string> SharersDevices(const SharedInclude& c)
    {
        std::map<std::string, std::string> devices;
        for (const std::string& sharer : c.sharers) {
            app.mode3d = fs::path(sharer).extension() == ".sol";
            prompts.Clear();
            prompts.AllowUnscripted(false);
            EXPECT_TRUE(doc().OnOpenDocument(work.File("dst/" + sharer))) << ::testing::PrintToString(prompts.Texts());
            devices[sharer] = DeviceOutline(doc());
        }
        app.mode3d = false;
        return devices;
    }
};

TEST_P(IncludeSharedWithTheTarget, IsAskedAboutNamingTheFilesThatShareItAndNoSavesACopyOfItsOwn)
{
    const SharedInclude& c = GetParam();
    const int answer = c.answer;
    MakeSharedLayout(c);
    if (HasFatalFailure())
        return;
    const std::map<std::string, std::string> sharersBefore = SharersDevices(c);
    app.mode3d = false;
    const std::string opened = c.inPlace ? "dst/y.layer" : "src/dev.layer";
    ASSERT_TRUE(doc().OnOpenDocument(work.File(opened)));
    const std::string device = DeviceOutline(doc());
    const SavedTree before = TreeBytes(work.Path());
    prompts.Clear();
    prompts.AllowUnscripted(false);
    prompts.ChooseFileNext(work.File("dst/y.layer"));
    if (!c.inPlace)
        prompts.AnswerNext(answer);
    ASSERT_TRUE(doc().OnFileSaveAs()) << ::testing::PrintToString(prompts.Texts());
    const SavedTree after = TreeBytes(work.Path());

    std::vector<std::string> written{"dst/y.layer"};
    std::string cladding = "inc/cladding.inc";
    if (c.inPlace) {
        // The file keeps sharing its cladding as the user made it share: nothing is asked.
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    } else {
        std::string owners;
        for (const std::string& sharer : c.sharers)
            owners += (owners.empty() ? "" : ", ") + Canonical("dst/" + sharer);
        EXPECT_EQ(OnlyText(), "The save would replace this file, which is not one of the document's files:\n" +
                                  Canonical("dst/inc/cladding.inc") + "  (named by " + owners +
                                  ")\nReplace it? No saves the document's copy under a name of its own.");
        if (answer == IDYES) {
            written.push_back("dst/inc/cladding.inc");
        } else {
            cladding = "inc/cladding_1.inc";
            written.push_back("dst/" + cladding);
        }
    }
    // Only the saved file and the cladding it names are written; every other file keeps its bytes.
    std::sort(written.begin(), written.end());
    std::vector<std::string> changed = ChangedFiles(before, after);
    std::sort(changed.begin(), changed.end());
    for (const std::string& file : changed)
        EXPECT_TRUE(std::find(written.begin(), written.end(), file) != written.end()) << file << " was written";
    if (!c.inPlace) {
        EXPECT_EQ(changed, written);
        EXPECT_EQ(after.at("dst/" + cladding), Cladding());
    }
    if (!c.inPlace && answer == IDNO)
        EXPECT_EQ(before.count("dst/" + cladding), 0u) << cladding << " was there";
    const std::string layer = after.at("dst/y.layer");
    EXPECT_NE(layer.find("include file=" + cladding + "\r\n"), std::string::npos) << layer;

    // The saved file reads the device saved; each file that shared the cladding reads its own
    // device still, unless the user agreed to replace the cladding.
    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/y.layer"))) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(DeviceOutline(doc()), device);
    const std::map<std::string, std::string> sharersAfter = SharersDevices(c);
    for (const std::string& sharer : c.sharers) {
        SCOPED_TRACE(sharer);
        if (answer == IDYES && !c.inPlace)
            EXPECT_NE(sharersAfter.at(sharer), sharersBefore.at(sharer));
        else
            EXPECT_EQ(sharersAfter.at(sharer), sharersBefore.at(sharer));
    }
}

const SharedInclude kSharedIncludes[] = {
    {"another layer file beside it, No", {"z.layer"}, IDNO, false},
    {"another layer file beside it, Yes", {"z.layer"}, IDYES, false},
    {"a deck beside it, No", {"flare.sol"}, IDNO, false},
    {"a deck beside it, Yes", {"flare.sol"}, IDYES, false},
    {"a layer file a folder below, No", {"sub/w.layer"}, IDNO, false},
    {"a deck and another layer file, No", {"flare.sol", "z.layer"}, IDNO, false},
    {"a deck and another layer file, Yes", {"flare.sol", "z.layer"}, IDYES, false},
    {"another layer file, saved in place", {"z.layer"}, IDNO, true},
};

INSTANTIATE_TEST_SUITE_P(BuildersSaveAsOntoALayerFile, IncludeSharedWithTheTarget, ::testing::ValuesIn(kSharedIncludes));

}  // namespace
}  // namespace include_copies_named_apart
