// Start-up and shut-down of the real application object against temporary folder trees.

#include "AppHarness.h"
#include "CommandIds.h"
#include "support/FileBytes.h"
#include "support/SameStatements.h"
#include "support/ScriptedPrompts.h"
#include "app/MainFrame.h"
#include "app/ShellRegistration.h"
#include "app/WxProfile.h"
#include "model/ProcessState.h"
#include "document/TessaronDoc.h"
#include "platform/FatalExit.h"
#include "platform/TextureImage.h"
#include "textfiles/LayerParamFlags.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Turns a fatal exit into a thrown CFatalExitCalled that carries the exit code, so a test can
// catch it and go on instead of the process ending; the destructor sets an empty handler again, so
// later tests do not throw.
struct FatalExitThrows {
    FatalExitThrows() { SetFatalExitHandler([](int code) { throw CFatalExitCalled{code}; }); }
    ~FatalExitThrows() { SetFatalExitHandler({}); }
};

}  // namespace

// The mode is decided by the program name alone. m_bBuilder is always the inverse of m_b3dMode,
// and StopApp writes the mode to the "status" setting.
TEST(Startup, ModeFollowsTheProgramNameAndIsStoredAtExit)
{
    const struct {
        const char* program;
        std::vector<std::string> args;
        int b3dMode;
    } cases[] = {
        {"brenvik", {}, 0},
        {"Brenvik", {}, 0},             // the title is compared lower-cased
        {"brenvik.bin", {}, 0},         // ... without its extension
        {"tessaron", {}, 1},
        {"tessaron", {"-2"}, 1},        // the start-mode flags decide nothing
        {"brenvik", {"/3"}, 0},
    };
    AppTree tree;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ScriptedPrompts prompts;
        ASSERT_TRUE(StartApp(tree, c.program, c.args));
        EXPECT_EQ(TestApp().m_b3dMode, c.b3dMode);
        EXPECT_EQ(TestApp().m_bBuilder, c.b3dMode ? 0 : 1);
        ASSERT_NE(Frame(), nullptr);
        EXPECT_TRUE(Frame()->IsShown());
        EXPECT_EQ(Frame()->GetTitle().ToStdString(), std::string("Untitled - ") + (c.b3dMode ? "Tessaron" : "Brenvik"));
        StopApp();
        // -5 is a default that no mode takes, so a missing entry fails here instead of passing as
        // 0.
        EXPECT_EQ(ProfileIntFromFile("Settings", "status", -5), c.b3dMode);
        EXPECT_TRUE(prompts.Texts().empty());
    }
}

TEST(Startup, ABadFileOnTheCommandLineShowsItsMessageAndTheProgramGoesOnEmpty)
{
    AppTree tree;
    TempFolder work;
    // The fixture supplies the truncated case: it is cut ten characters past "column
    // column_num=1", which leaves begin_layer with no end_layer.
    const std::string device = FileBytes(std::string(TESSARON_FIXTURES) + "/updater/device.layer");
    ::mkfifo(work.File("pipe.layer").c_str(), 0644);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {work.Write("empty.layer", ""), "File data error!\n" + work.File("empty.layer") + ": the file is empty."},
        {work.Write("binary.layer", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe", 12)),
         "File data error!\n" + work.File("binary.layer") + ": it is not a text file (it holds NUL bytes)."},
        {work.Write("truncated.layer", device.substr(0, device.find("column column_num=1") + 10)),
         "File data error!\n" + work.File("truncated.layer") + ": begin_layer has no end_layer after it; the file may be cut off.\n" +
             work.File("truncated.layer") + ", line 2: begin_layer (no end_layer after it)"},
        {work.File("pipe.layer"), "Can't open file " + work.File("pipe.layer") + "\nIt is not a regular file."},
        {work.File("missing.layer"), "Can't open file " + work.File("missing.layer")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ScriptedPrompts prompts;
        // Each case expects exactly one message box, answered OK; the program must then go on with
        // an empty, unmodified document.
        prompts.AnswerNext(IDOK);
        ASSERT_TRUE(StartApp(tree, "brenvik", {c.path}));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message});
        ASSERT_NE(Frame(), nullptr);
        EXPECT_TRUE(Frame()->IsShown());
        EXPECT_EQ(Frame()->GetTitle().ToStdString(), "Untitled - Brenvik");
        EXPECT_EQ(g_nZSegCount, 0);
        EXPECT_FALSE(TestApp().GetDocument()->IsModified());
        StopApp();
    }
}

namespace {

// The thickness of every layer of every column of the first z-segment.
std::vector<std::vector<float>> LayerHeights(const CTessaronDoc& doc)
{
    // One inner vector per column, in column order, each holding GetLayersInUse() heights. at(0)
    // throws if the document has no z-segment, so such a document fails the test instead of
    // reading past the end.
    std::vector<std::vector<float>> heights;
    const CZSegment& segment = doc.m_ZSegments.at(0);
    for (int c = 0; c < segment.GetColumnCount(); ++c) {
        heights.emplace_back();
        for (int r = 0; r < segment.GetColumn(c).GetLayersInUse(); ++r)
            heights.back().push_back(segment.GetColumn(c).GetLayer(r).m_fHeight);
    }
    return heights;
}

}  // namespace

TEST(Startup, ALayerFileOnTheCommandLineOpensAsFileOpenOpensIt)
{
    // The file is read while the program starts; the open takes what was read where it is the
    // file's, and reads a file with an include itself. Either way the document holds what File
    // Open, which reads the file anew, gives.
    AppTree tree;
    TempFolder work;
    const std::string ridge = FileBytes(std::string(TESSARON_FIXTURES) + "/../../examples/ridge.layer");
    ASSERT_FALSE(ridge.empty());
    work.Write("part.inc", "$ a part\r\n");
    // The second file is the first one with an include of a file that holds only a comment put in
    // front, so both paths of the start-up open are covered.
    const std::string paths[] = {work.Write("ridge.layer", ridge),
                                 work.Write("included.layer", "include file=part.inc\r\n" + ridge)};
    // A file that holds only comments is not kept as an include by a save: both opens say so alike.
    const std::vector<std::string> said[] = {
        {},
        {"Some statements are not read as they are written:\n" + paths[1] +
         ", line 1: include file=part.inc (a save writes the lines of part.inc into this file in place of its include)"}};
    // i indexes paths and said together: the plain file is expected to produce no message, and the
    // included one the single remark.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& path = paths[i];
        SCOPED_TRACE(path);
        ScriptedPrompts prompts;
        prompts.AllowUnscripted();
        ASSERT_TRUE(StartApp(tree, "brenvik", {path}));
        EXPECT_EQ(prompts.Texts(), said[i]);
        CTessaronDoc& doc = *TestApp().GetDocument();
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_FALSE(doc.IsModified());
        // The device: three columns of the file's five layers.
        EXPECT_EQ(g_nZSegCount, 1);
        const std::vector<std::vector<float>> started = LayerHeights(doc);
        ASSERT_EQ(started.size(), 3u);
        for (const std::vector<float>& column : started) {
            ASSERT_EQ(column.size(), 5u);
            // Each column's five layers sum to 4.5 (2 + 0.5 + 0.3 + 1.5 + 0.2).
            EXPECT_NEAR(column[0] + column[1] + column[2] + column[3] + column[4], 2 + 0.5 + 0.3 + 1.5 + 0.2, 1e-5);
        }
        // Copies are taken here because File Open replaces the document's line lists and load
        // context, and the new ones are compared field by field with these.
        const CKeywordLineList startedLoaded = *doc.m_LoadedLines;
        const CKeywordLineList startedLines = *doc.m_LayerLines;
        const CLoadContext startedContext = doc.m_LoadContext;

        // Cleared so that the messages of File Open are compared on their own, without those of
        // the start.
        prompts.Clear();
        prompts.ChooseFileNext(path);
        Frame()->RunCommand(ID_FILE_OPEN);
        EXPECT_EQ(prompts.Texts(), said[i]);
        EXPECT_EQ(doc.GetPathName(), path);
        ExpectSameStatementFields(startedLoaded, *doc.m_LoadedLines);
        ExpectSameStatementFields(startedLines, *doc.m_LayerLines);
        ExpectSameLoadContext(startedContext, doc.m_LoadContext);
        EXPECT_EQ(started, LayerHeights(doc));
        StopApp();
    }
}

TEST(Startup, LoadsEveryTextureWithEntriesFifteenOnReadAgainFromTheFirstFiles)
{
    AppTree tree;
    ScriptedPrompts prompts;
    ASSERT_TRUE(StartApp(tree, "brenvik"));
    for (int i = 0; i < kTextureImageCount; ++i) {
        ASSERT_NE(g_TextureImages[i], nullptr) << i;
        EXPECT_EQ(g_TextureImages[i]->sizeX, 32);
        EXPECT_EQ(g_TextureImages[i]->sizeY, 32);
    }
    // Entries from 15 on are loaded again from the first files. Entry 15 has entry 0's pixels and
    // entry 22 has entry 7's, but each entry is a separate image object.
    EXPECT_NE(g_TextureImages[15].get(), g_TextureImages[0].get());
    EXPECT_EQ(g_TextureImages[15]->data, g_TextureImages[0]->data);
    EXPECT_EQ(g_TextureImages[22]->data, g_TextureImages[7]->data);
    // Entries 0 and 1 differ, which shows that the equal data above are not the same for every
    // file.
    EXPECT_NE(g_TextureImages[1]->data, g_TextureImages[0]->data);
    EXPECT_EQ(g_layerParamFlags.size(), 47u);  // the keyword flag map is filled once at start-up
    StopApp();
    EXPECT_EQ(g_TextureImages[0], nullptr);  // freed at exit
}

// The tree is built without 8.bmp. Loading stops at that file: entry 7 is loaded, entry 8 is not,
// and no frame is created.
TEST(Startup, AMissingBitmapStopsWithItsMessageAfterTheFilesBeforeIt)
{
    AppTree tree({"GUI/Data/8.bmp"});
    ScriptedPrompts prompts;
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(StartApp(tree, "tessaron"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"You lost data directory:" + tree.Root() +
                                                        "GUI/Data/8.bmp! \nPlease contact with Veltrane Software Inc."});
    EXPECT_NE(g_TextureImages[7], nullptr);
    EXPECT_EQ(g_TextureImages[8], nullptr);
    EXPECT_EQ(Frame(), nullptr);
    StopApp();
    // Start-up stopped before the mode choice: the stored mode is 0.
    EXPECT_EQ(ProfileIntFromFile("Settings", "status", -5), 0);
}

TEST(Startup, AProgramWithoutAParentFolderCannotFindItsData)
{
    ScriptedPrompts prompts;
    prompts.AnswerNext(IDOK);
    // A program at the root has no parent folder. InitInstance is called directly, and
    // ExitInstance is called afterwards to undo whatever it did set up.
    TestApp().SetProgramPath("/brenvik");
    TestApp().SetArguments({});
    EXPECT_FALSE(TestApp().InitInstance());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"can't find GUI\\data dir"});
    TestApp().ExitInstance();
}

TEST(Startup, AMissingMacroLibraryEndsTheProcessWithMinusOne)
{
    for (const char* missing : {"veltrane.mac", "more.mac"}) {
        SCOPED_TRACE(missing);
        AppTree tree({missing});
        ScriptedPrompts prompts;
        prompts.AnswerNext(IDOK);
        FatalExitThrows intercept;
        {
            // The inner block ends the profile object's life before start-up begins. The emptied
            // "status" entry then reads back as -5 unless start-up writes a mode.
            CWxProfile clear("Brenvik");
            clear.WriteProfileString("Settings", "status", "");
        }
        TestApp().SetProgramPath(tree.Program("brenvik"));
        TestApp().SetArguments({});
        try {
            TestApp().InitInstance();
            // Reached only if InitInstance returns instead of going through the fatal exit.
            ADD_FAILURE() << "start-up went on without " << missing;
        } catch (const CFatalExitCalled& exit) {
            EXPECT_EQ(exit.code, -1);
        }
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{tree.Root() + missing + " is not exist"});
        EXPECT_EQ(Frame(), nullptr);
        // The process ends at once: nothing is stored.
        EXPECT_EQ(ProfileIntFromFile("Settings", "status", -5), -5);
    }
}

TEST(Startup, RegistersLayerFilesWithTheDesktop)
{
    AppTree tree;
    ScriptedPrompts prompts;
    ASSERT_TRUE(StartApp(tree, "brenvik"));
    EXPECT_EQ(FileBytes(CShellRegistration::MimePackagePath()), CShellRegistration::MimePackageText());
    const std::string entry = FileBytes(CShellRegistration::DesktopEntryPath());
    // The Exec line quotes the program path and passes -2 and the chosen file (%f), so opening a
    // .layer file from the desktop starts the layer builder with it.
    EXPECT_NE(entry.find("Exec=\"" + tree.Program("brenvik") + "\" -2 %f\n"), std::string::npos) << entry;
    EXPECT_NE(CShellRegistration::MimePackageText().find("<glob pattern=\"*.layer\"/>"), std::string::npos);
    StopApp();
}

TEST(Startup, DesktopEntryQuotesAwkwardProgramPaths)
{
    // A space in the path stays inside the quotes, a percent sign is doubled, and a double quote
    // becomes two backslashes followed by the quote. For example, 100% becomes 100%% and "x"
    // becomes \\"x\\".
    const std::string text = CShellRegistration::DesktopEntryText("/opt/my apps/100%/\"x\"/brenvik");
    EXPECT_NE(text.find("Exec=\"/opt/my apps/100%%/\\\\\"x\\\\\"/brenvik\" -2 %f\n"), std::string::npos) << text;
}

TEST(Startup, ExitWritesTheWindowPlacement)
{
    AppTree tree;
    ScriptedPrompts prompts;
    ASSERT_TRUE(StartApp(tree, "brenvik"));
    StopApp();
    const std::string rect = ProfileStringFromFile("Window size", "Rect");
    // Nineteen characters: four four-digit fields and the three spaces between them.
    ASSERT_EQ(rect.size(), 19u) << rect;  // "%04d %04d %04d %04d"
    EXPECT_EQ(ProfileIntFromFile("Window size", "icon", -5), 0);
    // The "max" entry only has to be present here; its value is checked in the maximised test.
    EXPECT_NE(ProfileIntFromFile("Window size", "max", -5), -5);
}

TEST(Startup, AMaximisedFrameStoresMaxAndItsNormalRectangle)
{
    AppTree tree;
    ScriptedPrompts prompts;
    ASSERT_TRUE(StartApp(tree, "brenvik"));
    ASSERT_TRUE(Frame()->IsMaximized());  // every start shows the frame maximised
    StopApp();
    EXPECT_EQ(ProfileIntFromFile("Window size", "icon", -5), 0);
    EXPECT_EQ(ProfileIntFromFile("Window size", "max", -5), 1);
    // "left top right bottom" of the size the frame returns to when it is restored.
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(ProfileStringFromFile("Window size", "Rect").c_str(), "%d %d %d %d", &left, &top, &right,
                          &bottom), 4);
    // The stored rectangle is the frame's restored size, 1000 by 700, not its maximised size.
    EXPECT_EQ(right - left, 1000);
    EXPECT_EQ(bottom - top, 700);
}

TEST(Startup, ALinkToTheProgramFindsTheDataOfTheProgramAndKeepsItsNameForTheMode)
{
    namespace fs = std::filesystem;
    AppTree tree;
    // An empty file stands as the target. bin/brenvik is a relative link to it, and a second link
    // in another folder points at that link.
    tree.Folder().Write("bin/tessaron", "");
    fs::create_symlink("tessaron", tree.Program("brenvik"));
    // A link elsewhere, as on the search path, named after the layer builder.
    const fs::path elsewhere = fs::path(tree.Folder().Path()) / "elsewhere" / "bin";
    fs::create_directories(elsewhere);
    fs::create_symlink(tree.Program("brenvik"), elsewhere / "brenvik");
    ScriptedPrompts prompts;
    ASSERT_TRUE(StartProgram((elsewhere / "brenvik").string()));
    EXPECT_TRUE(prompts.Texts().empty());
    // The mode comes from the name the program was started by (brenvik, so 0), while the root
    // folder is found by following the links. The canonical paths are compared so that link
    // spellings do not matter.
    EXPECT_EQ(TestApp().m_b3dMode, 0);
    EXPECT_EQ(fs::canonical(TestApp().RootFolder()), fs::canonical(tree.Root()));
    EXPECT_NE(g_TextureImages[14], nullptr);
    StopApp();
}

TEST(Startup, AnUnreadableBitmapLeavesItsEntryEmptyAndStartUpGoesOn)
{
    AppTree tree;
    tree.Folder().Write("GUI/Data/3.bmp", "not a bitmap");
    ScriptedPrompts prompts;
    ASSERT_TRUE(StartApp(tree, "brenvik"));
    // An unreadable bitmap leaves only its own entry null. Loading goes on with the next file, and
    // no message is shown, unlike a missing file.
    EXPECT_EQ(g_TextureImages[3], nullptr);
    EXPECT_NE(g_TextureImages[4], nullptr);
    EXPECT_TRUE(prompts.Texts().empty());
    StopApp();
}

TEST(Startup, AProgramPathOfAnyLengthFindsItsData)
{
    // Twelve 40-character folder names joined by slashes come to 491 characters, so the program
    // path exceeds 500.
    std::string deep;
    for (int i = 0; i < 12; ++i)
        deep += (i ? "/" : "") + std::string(40, char('a' + i));
    AppTree tree({}, deep);
    ASSERT_GT(tree.Program("brenvik").size(), 500u);
    ScriptedPrompts prompts;
    ASSERT_TRUE(StartApp(tree, "brenvik"));
    EXPECT_NE(g_TextureImages[0], nullptr);
    // The macro libraries are read through the long path as well, not only the textures.
    EXPECT_GT(TestApp().m_macros.GetCount(), 0);
    StopApp();
}
