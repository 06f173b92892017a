// The layer builder's cut lines made through the document's commands, as the 2-D view's menu makes
// them, and saved with File Save: a cut changes the lines of the row or column it cuts and adds
// those of the new piece; every other line of the file, and every comment, keeps its bytes and its
// place.

#include "CommandIds.h"
#include "support/DocFixture.h"
#include "support/FakeSheetRunner.h"
#include "support/FileBytes.h"
#include "support/GoldenFile.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace cut_lines_save {

std::string Fixtures() { return std::string(TESSARON_FIXTURES) + "/cutlines/"; }

// The physical lines of a text, each with its line end.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

// The lines of `original` that are not in `saved`, taken in order: a line is kept when the saved
// text holds it, bytes and all, after the one kept before it.
std::vector<std::string> LinesNotKept(const std::string& original, const std::string& saved)
{
    const std::vector<std::string> before = Lines(original);
    const std::vector<std::string> after = Lines(saved);
    std::vector<std::string> lost;
    std::size_t at = 0;
    for (const std::string& line : before) {
        std::size_t found = at;
        while (found < after.size() && after[found] != line)
            ++found;
        if (found == after.size()) {
            lost.push_back(line);
        } else {
            at = found + 1;
        }
    }
    return lost;
}

struct Cut {
    const char* what;
    int command;  // ID_INSERT_HORI_LINE or ID_INSERT_VERTI_LINE
    int column;   // the selected layer, from 0
    int row;
    double value;
    const char* golden;
    // The lines of the file the cut concerns: those it rewrites (the other lines stay as they are).
    std::vector<std::string> rewritten;
};

void PrintTo(const Cut& c, std::ostream* os) { *os << c.what; }

const Cut kCuts[] = {
    {"the first row, which has a comment above it and a label after it", ID_INSERT_HORI_LINE, 0, 0, 0.5,
     "first_row", {"layer  d=2  n=8  r=1\r\n"}},
    {"a middle row, with comments above it and beside its second material", ID_INSERT_HORI_LINE, 1, 1, 0.1,
     "middle_row", {"layer  d=0.5  n=6  r=1\r\n"}},
    {"the last row, below the top contact", ID_INSERT_HORI_LINE, 0, 2, 0.05, "last_row",
     {"layer d=0.2 n=3 r=1\r\n"}},
    // The statements of the columns past a vertical cut take their new numbers.
    {"the first column, which has the contacts", ID_INSERT_VERTI_LINE, 0, 1, 1.0, "first_column",
     {"column column_num=1 w=3 mesh_num=6 r=1\r\n", "column  column_num=2  w=2  mesh_num=8  r=1\r\n",
      "layer_mater macro_name=ingaasp column_num=2 var1=0.2\r\n",
      "layer_mater macro_name=sio2 column_num=2 insulator_macro=yes\r\n"}},
    {"the last column, with a comment beside its material", ID_INSERT_VERTI_LINE, 1, 0, 0.5, "last_column",
     {"column  column_num=2  w=2  mesh_num=8  r=1\r\n"}},
};

class CutLinesSave : public DocFixture, public ::testing::WithParamInterface<Cut> {
protected:
    CutLinesSave() : macros(LoadShippedMacroLibraries())
    {
        doc().SetMacroList(&macros);
        app.mode3d = false;
    }

    // Opens a copy of the fixture; the open has nothing to tell of it.
    std::string Open()
    {
        original = ExistingFileBytes(Fixtures() + "two_columns.layer");
        const std::string path = folder.Write("dev.layer", original);
        EXPECT_TRUE(doc().OnOpenDocument(path));
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        return path;
    }

    // Selects the layer and runs the command, the user entering the value in its dialog.
    void CutAt(const Cut& c)
    {
        doc().SetSelection(0, c.column, c.row);
        sheets.OnNextCutLineDlg([value = c.value](CutLineRequest& request) {
            request.value = value;
            return true;
        });
        ASSERT_TRUE(doc().OnCommand(c.command));
        ASSERT_EQ(sheets.cutLineDlgsRun.size(), 1u);
    }

    CMacroList macros;
    TempFolder folder;
    FakeSheetRunner sheets;
    std::string original;
};

TEST_P(CutLinesSave, RewriteOnlyTheLinesOfTheCut)
{
    const Cut& c = GetParam();
    const std::string path = Open();
    CutAt(c);
    ASSERT_TRUE(doc().IsModified());
    prompts.Clear();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    const std::string saved = ExistingFileBytes(path);
    EXPECT_EQ(LinesNotKept(original, saved), c.rewritten) << saved;
    ExpectGoldenFile(saved, Fixtures() + "golden/" + c.golden + ".layer");

    // The saved file opens without a word, with the piece the cut made.
    const int rows = Seg(0).GetColumn(0).GetLayersInUse();
    const int columns = Seg(0).GetColumnCount();
    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), rows);
    EXPECT_EQ(Seg(0).GetColumnCount(), columns);
}

// Undone, the cut leaves the file as it was: a save writes the file's own bytes.
TEST_P(CutLinesSave, UndoneWritesTheFileAsItWas)
{
    const std::string path = Open();
    CutAt(GetParam());
    doc().OnEditUndo();
    doc().SetModifiedFlag();
    prompts.Clear();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_EQ(ExistingFileBytes(path), original);
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutLinesSave, ::testing::ValuesIn(kCuts));

}  // namespace cut_lines_save
