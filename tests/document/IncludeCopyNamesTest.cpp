// The name a copy of an included file takes in the folder a Save As writes into. The include
// statement gives the name, but the save chose to copy the file there, not the user: where the
// name is one no file can be written under (a link, a folder, a device or a read-only file there, a
// folder of the name that is a file or a link out of the folder), or one the save writes a file of
// its own under (a z-segment's file, a companion file, the saved file itself), the copy is numbered
// on, past every entry there of any kind and every name the save writes, and the saved file names
// it so. A folder of the name that is only there in another case ("INC/" for "inc/") is where
// every write of the name goes, and the statement names that folder as it is spelled there. Every
// file that was there keeps its bytes, the saved file names only files that are there by their
// exact names, and it opens again as the device saved.

#include "DeckFolder.h"
#include "SaveFilesFixture.h"
#include "platform/UserPrompts.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

// Named apart: the test sources are compiled several to a unit.
namespace include_copy_names {
namespace {

namespace fs = std::filesystem;

const std::string kSaves = std::string(TESSARON_FIXTURES) + "/saves/";

std::string Cladding() { return ExistingFileBytes(kSaves + "cladding.inc"); }

// The example's first ".layer" file with its cladding included by the name given.
std::string DevLayerIncluding(const std::string& name)
{
    std::string text = ExistingFileBytes(kSaves + "dev.layer");
    const std::string include = "include file=cladding.inc";
    text.replace(text.find(include), include.size(), "include file=" + name);
    return text;
}

// The names the include statements of a file give, in their order.
std::vector<std::string> IncludedNames(const std::string& bytes)
{
    static const std::regex include(R"((^|\n)[ \t]*include[ \t]+file=([^\s]+))");
    std::vector<std::string> names;
    for (std::sregex_iterator it(bytes.begin(), bytes.end(), include), end; it != end; ++it)
        names.push_back((*it)[2].str());
    return names;
}

class IncludeCopyNames : public SaveFilesFixture {
protected:
    // src/, the example deck whose z-segment 1 includes its cladding by the name given, and an
    // empty dst/ with outside/ beside it.
    void MakeSource(const std::string& included)
    {
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        StageExample("src");
        work.Write("src/flare1.layer", DevLayerIncluding(included));
        work.Write("src/" + included, Cladding());
        fs::create_directories(work.File("dst"));
        fs::create_directories(work.File("outside"));
    }

    void Link(const std::string& target, const std::string& link)
    {
        fs::create_directories(fs::path(work.File(link)).parent_path());
        fs::create_symlink(target, work.File(link));
    }

    // Saves the document as saved, answering No to the one question when asked, else asked nothing;
    // checks that every entry
    // that was there keeps its bytes, that the saved ".layer" file (z-segment 1's, or the one
    // saved) names its cladding by a name that is a regular file there by its exact spelling and
    // holds the cladding, and that the saved file opens again as the device saved. The name the
    // saved file gives its cladding.
    std::string SaveAndCheck(const std::string& saved, const std::string& layer, bool asked = false)
    {
        const std::string device = DeviceOutline(doc());
        const SavedTree before = TreeBytes(work.Path());
        prompts.Clear();
        prompts.AllowUnscripted(false);
        prompts.ChooseFileNext(work.File(saved));
        if (asked)
            prompts.AnswerNext(IDNO);
        EXPECT_TRUE(doc().OnFileSaveAs()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(prompts.Texts().size(), asked ? 1u : 0u) << ::testing::PrintToString(prompts.Texts());
        const SavedTree after = TreeBytes(work.Path());
        for (const auto& [entry, bytes] : before) {
            const auto now = after.find(entry);
            EXPECT_TRUE(now != after.end() && now->second == bytes) << entry << " changed";
        }
        const std::vector<std::string> names = IncludedNames(work.Read(layer));
        EXPECT_EQ(names.size(), 1u) << work.Read(layer);
        if (names.size() != 1)
            return std::string();
        const fs::path copy = fs::path(work.File(layer)).parent_path() / names.front();
        EXPECT_EQ(fs::symlink_status(copy).type(), fs::file_type::regular) << copy << " is not there by that name";
        if (fs::is_regular_file(fs::symlink_status(copy)))
            EXPECT_EQ(ExistingFileBytes(copy.string()), Cladding());
        EXPECT_TRUE(doc().OnOpenDocument(work.File(saved))) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(DeviceOutline(doc()), device);
        return names.front();
    }
};

TEST_F(IncludeCopyNames, ACopyThatCannotGoUnderItsOwnNameIsNumberedOnAndNamedSo)
{
    const struct Case {
        const char* what;
        std::function<void()> make;  // what dst/ holds before the save
        const char* name;                              // the name the saved deck gives the copy
        bool asked;                                    // a file of the user's there is asked about
    } cases[] = {
        {"dst/INC/ only", [this] { fs::create_directories(work.File("dst/INC")); },
         "INC/cladding.inc", false},
        {"dst/INC/ with a file of the user's under the name",
         [this] { work.Write("dst/INC/cladding.inc", "$ the user's\r\n"); }, "INC/cladding_1.inc",
         true},
        {"a link to nothing under the name",
         [this] { Link("../../outside/nothing.inc", "dst/inc/cladding.inc"); },
         "inc/cladding_1.inc", false},
        {"a link to a file outside under the name",
         [this] {
             work.Write("outside/x.inc", "$ outside\r\n");
             Link("../../outside/x.inc", "dst/inc/cladding.inc");
         },
         "inc/cladding_1.inc", false},
        {"a read-only file under the name",
         [this] {
             work.Write("dst/inc/cladding.inc", "$ read-only\r\n");
             fs::permissions(work.File("dst/inc/cladding.inc"), fs::perms::owner_read | fs::perms::group_read);
         },
         "inc/cladding_1.inc", false},
        {"a folder under the name", [this] { fs::create_directories(work.File("dst/inc/cladding.inc")); },
         "inc/cladding_1.inc", false},
        {"a folder and a link under the numbered names too",
         [this] {
             fs::create_directories(work.File("dst/inc/cladding.inc"));
             Link("nowhere.inc", "dst/inc/cladding_1.inc");
         },
         "inc/cladding_2.inc", false},
        {"dst/inc a link to a folder outside",
         [this] {
             fs::create_directories(work.File("outside/inc"));
             Link("../outside/inc", "dst/inc");
         },
         "inc_1/cladding.inc", false},
        {"dst/inc a file", [this] { work.Write("dst/inc", "i am a file\r\n"); },
         "inc_1/cladding.inc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSource("inc/cladding.inc");
        c.make();
        app.mode3d = true;
        ASSERT_TRUE(doc().OnOpenDocument(work.File("src/flare.sol")));
        EXPECT_EQ(SaveAndCheck("dst/B.sol", "dst/B.layer", c.asked), c.name);
        std::error_code error;
        fs::permissions(work.File("dst/inc/cladding.inc"), fs::perms::owner_all, error);
    }
}

TEST_F(IncludeCopyNames, ACopyUnderANameTheSaveWritesItselfIsNumberedOnPastThem)
{
    const struct Case {
        const char* what;
        const char* included;  // the name src/flare1.layer includes its cladding by
        bool builder;          // the layer builder's Save As of src/flare1.layer, else the deck's
        const char* saved;
        const char* layer;     // the saved ".layer" file that includes the cladding
        const char* name;
    } cases[] = {
        // B2.layer is z-segment 2's file; numbered on, B3.layer is z-segment 3's.
        {"a later z-segment's file", "B2.layer", false, "dst/B.sol", "dst/B.layer", "B4.layer"},
        {"a later z-segment's companion", "B3.gain", false, "dst/B.sol", "dst/B.layer", "B4.gain"},
        {"the deck itself", "B.sol", false, "dst/B.sol", "dst/B.layer", "B_1.sol"},
        {"the file the builder saves", "new.layer", true, "dst/new.layer", "dst/new.layer", "new_1.layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSource(c.included);
        app.mode3d = !c.builder;
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.builder ? "src/flare1.layer" : "src/flare.sol")));
        EXPECT_EQ(SaveAndCheck(c.saved, c.layer), c.name);
    }
}

}  // namespace
}  // namespace include_copy_names
