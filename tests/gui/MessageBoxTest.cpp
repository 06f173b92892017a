// Message boxes of the running program: a line wider than the screen allows is broken, at a path
// separator or a blank where it can be, with every character of the text kept, so that a message
// naming a very long path opens within the screen.

#include "AppHarness.h"
#include "CommandIds.h"
#include "MessageBoxWatch.h"
#include "app/MainFrame.h"
#include "app/MessageLines.h"
#include "app/WxUserPrompts.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <wx/display.h>

#include <ostream>

namespace {

// Ten pixels a character, so that widths read as character counts.
int TenPerCharacter(const wxString& text) { return int(text.length()) * 10; }

wxString WithoutBreaks(wxString text)
{
    text.Replace("\n", "");
    return text;
}

struct WrapCase {
    const char* text;
    int characters;   // the width allowed, in characters
    const char* wrapped;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.characters; }

class MessageLineWrap : public ::testing::TestWithParam<WrapCase> {};

// A message the program shows on a failed Save As: the real prompts show the message boxes, the
// file dialog is answered with the path given.
class SaveAsPrompts : public IUserPrompts {
public:
    explicit SaveAsPrompts(std::string path) : m_path(std::move(path)) { SetUserPrompts(this); }
    ~SaveAsPrompts() override { SetUserPrompts(nullptr); }

    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override
    {
        return m_real.MessageBox(text, caption, type);
    }
    bool FileDialog(FileDialogRequest& request) override
    {
        request.chosenPaths = {m_path};
        return true;
    }
    bool FontDialog(FontChoice&) override { return false; }

private:
    CWxUserPrompts m_real;
    std::string m_path;
};

}  // namespace

TEST_P(MessageLineWrap, BreaksOnlyWhereALineIsTooWideAndKeepsEveryCharacter)
{
    const WrapCase& c = GetParam();
    const wxString wrapped = WrapMessageLines(c.text, c.characters * 10, TenPerCharacter);
    EXPECT_EQ(wrapped, wxString(c.wrapped));
    EXPECT_EQ(WithoutBreaks(wrapped), WithoutBreaks(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLineWrap,
    ::testing::Values(
        WrapCase{"Can't create file", 20, "Can't create file"},
        WrapCase{"short\nlines stay\n", 10, "short\nlines stay\n"},
        // A path breaks after its last separator that fits; the separator stays on its line.
        WrapCase{"/home/user/devices/laser.layer", 20, "/home/user/devices/\nlaser.layer"},
        WrapCase{"C:\\work\\devices\\laser.layer", 12, "C:\\work\\\ndevices\\\nlaser.layer"},
        // A blank stays at the end of its line.
        WrapCase{"can not be written now", 12, "can not be \nwritten now"},
        // A name without a place to break is broken where the width ends.
        WrapCase{"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghij\nklmnopqrst\nuvwxyz"},
        WrapCase{"/abcdefghijkl", 5, "/abcd\nefghi\njkl"},
        // Each line of a message on its own; a line too wide for even one character keeps one.
        WrapCase{"first line\n/a/very/long/second", 8, "first \nline\n/a/very/\nlong/\nsecond"},
        WrapCase{"abc", 0, "a\nb\nc"}));

// A statement of many kilobytes quoted whole would give a box taller than the screen, and wrapping
// it by measuring ever longer parts of the rest of the line would keep the window from showing for
// minutes: the lines are bounded, and only parts about a line long are measured.
TEST(MessageLineBound, AVeryLongLineEndsAfterTheMostLinesAndIsMeasuredOnlyAsFarAsItIsShown)
{
    size_t measured = 0;
    const MeasureText counting = [&measured](const wxString& text) {
        measured += text.length();
        return int(text.length()) * 10;
    };
    const auto measuredFor = [&](size_t length) {
        measured = 0;
        const wxString wrapped = WrapMessageLines("statement " + wxString(length, 'x'), 800, counting);
        wxArrayString lines = wxSplit(wrapped, '\n', '\0');
        EXPECT_EQ(lines.size(), kMostMessageLines);
        EXPECT_EQ(lines.back(), wxString::FromUTF8("\xE2\x80\xA6"));
        EXPECT_EQ(lines.front(), "statement ");
        return measured;
    };
    const size_t shortLine = measuredFor(20000);
    EXPECT_EQ(measuredFor(100000), shortLine);
}

TEST(MessageBoxes, AMessageNamingAVeryLongPathOpensWithinTheScreen)
{
    AppTree tree;
    TempFolder work;
    const std::string device =
        work.Write("device.layer", FileBytes(std::string(TESSARON_FIXTURES) + "/layer/contacts_full.layer"));
    // A name the system cannot create: the save fails with a message that names the path.
    const std::string path = work.File(std::string(250, 'n') + ".layer");
    SaveAsPrompts prompts(path);
    ASSERT_TRUE(StartApp(tree, "brenvik", {"-2", device}));
    MessageBoxWatch watch;
    Frame()->RunCommand(ID_FILE_SAVE_AS);
    ASSERT_FALSE(watch.Boxes().empty());
    const MessageBoxWatch::Box& box = watch.Boxes().back();
    EXPECT_NE(WithoutBreaks(box.text).find(wxString::FromUTF8(path)), wxString::npos) << box.text;
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(screen.Contains(box.rect)) << "the box at " << box.rect.x << "," << box.rect.y << " is "
                                           << box.rect.width << " wide, the screen " << screen.width;
    StopApp();
}
