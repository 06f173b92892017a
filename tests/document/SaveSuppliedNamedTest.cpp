// What a save with no edit writes that the file does not say, named at the open with the file and
// line: a mesh count left out or of 0 (the save writes a mesh the program makes, its own ratio in
// place of the user's), a statement the device holds once written with the values the device took
// (a second rotation, a VCSEL section whose grating model is slipped), and a statement the save
// adds where the file slipped its keyword (a rotation, a deck's chaining of a z-segment's file). Opened and saved through the document: the message
// is told word for word, and the saved file is the file with just what the message says.

#include "RidgeSlipFixture.h"
#include "support/FileBytes.h"
#include "support/TextEdits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace save_supplied_named {

const char kNotRead[] = "Some statements are not read as they are written:";
const char kNumbers[] = "Some values cannot be used as numbers:";

using Edits = TextEdits;

struct SuppliedCase {
    const char* what;
    const char* file;  // "ridge.layer" (opened alone), or a file of the example deck (the deck opened)
    Edits slip;        // made in the file's sound text, in order
    // The open's one message: its first line, then the rest ("line N:" after the file's path,
    // "{deck}: ..." after the deck's).
    std::vector<std::string> message;
    Edits saved;  // what the no-edit save makes of the slipped text, in order
};

void PrintTo(const SuppliedCase& c, std::ostream* os) { *os << c.what; }

const char kSection[] = "vcsel_section vcsel_type=dbr grating_modle=2layers active=no layer1=1.e-06 index1=3.5 "
                        "layer2=2.e-06 index2=3.2\r\n";

const SuppliedCase kCases[] = {
    {"a row without its mesh count", "ridge.layer", {{"layer  d=0.5  n=6  r=1", "layer  d=0.5  r=1"}},
     {kNumbers, "line 22: n missing (read as 0, no mesh count: a save writes a mesh the program makes from the "
                "mesh totals in place of r=1)"},
     {{"layer  d=0.5  r=1", "layer  d=0.5  r=-1.2  n=3  shift_center=0.0625"}}},
    {"a row's mesh count of 0", "ridge.layer", {{"layer  d=2  n=8  r=1", "layer  d=2  n=0  r=1"}},
     {kNumbers, "line 16: n=0 (no mesh count: a save writes a mesh the program makes from the mesh totals in place "
                "of r=1)"},
     {{"layer  d=2  n=0  r=1", "layer  d=2  n=3  r=0.8"}}},
    {"a unit as a word that swallows the mesh count", "ridge.layer",
     {{"layer  d=1.5  n=8  r=1", "layer  d=1.5 um  n=8  r=1"}},
     {kNotRead, "line 33: layer (\"um\" has no \"=\": not read, nor the n after it)", "", kNumbers,
      "line 33: n missing (read as 0, no mesh count: a save writes a mesh the program makes from the mesh totals in "
      "place of r=1)"},
     {{"layer  d=1.5 um  n=8  r=1", "layer  d=1.5  um n=8  r=-1.2  n=3  shift_center=0.0441176470588"}}},
    {"a column's mesh count slipped", "ridge.layer",
     {{"column column_num=1 w=3 mesh_num=6 r=1", "column column_num=1 w=3 mesh_nm=6 r=1"}},
     {kNotRead, "line 5: column column_num=1 (mesh_nm resembles mesh_num: not read)", "", kNumbers,
      "line 5: mesh_num missing (read as 0, no mesh count: a save writes a mesh the program makes from the mesh "
      "totals in place of r=1)"},
     {{"column column_num=1 w=3 mesh_nm=6 r=1", "column column_num=1 w=3 mesh_nm=6 r=1 mesh_num=2"}}},
    {"a VCSEL section's grating model slipped", "ridge.layer",
     {{"layer  d=2  n=8  r=1", std::string(kSection) + "layer  d=2  n=8  r=1  vcsel_type=dbr"}},
     {kNotRead, "line 16: vcsel_section (grating_modle resembles grating_model: not read; grating_modle=2layers left "
                "out by a save; layer1=1.e-06 left out by a save; index1=3.5 left out by a save; layer2=2.e-06 left "
                "out by a save; index2=3.2 left out by a save; grating_model missing (read as 1layer))"},
     {{kSection, "vcsel_section  vcsel_type=dbr  grating_model=1layer  active=no\r\n"}}},
    {"a rotation's keyword slipped", "ridge.layer", {{"rotation angle=0.00", "rotaton angle=0.00"}},
     {kNotRead, "line 4: rotaton (a keyword the program does not know, not read; a save adds rotation "
                "angle=0.00)"},
     {{"rotaton angle=0.00", "rotation angle=0.00\r\nrotaton angle=0.00"}}},
    {"a second rotation", "ridge.layer", {{"rotation angle=0.00\r\n", "rotation angle=0.00\r\nrotation angle=5.00\r\n"}},
     {kNotRead, "line 4: rotation (read as rotation angle=5.00)"},
     {{"rotation angle=0.00\r\n", "rotation angle=5.00\r\n"}}},
    {"a deck member's chaining keyword slipped", "flare2.layer",
     {{"previous_layer  file=flare1.layer", "previous_layr  file=flare1.layer"}},
     {kNotRead, "line 4: previous_layr (a keyword the program does not know, not read; a save adds previous_layer "
                "file=flare1.layer)"},
     {{"previous_layr  file=flare1.layer", "previous_layer  file=flare1.layer\r\nprevious_layr  file=flare1.layer"}}},
};

class SaveSuppliedNamed : public RidgeSlipFixture, public ::testing::WithParamInterface<SuppliedCase> {
protected:
    // The slipped file in its place; the path the open is given.
    std::string Stage(std::string& file)
    {
        const SuppliedCase& c = GetParam();
        const bool alone = std::string(c.file) == "ridge.layer";
        file = alone ? work.File("dev.layer") : work.File(std::string("deck/") + c.file);
        const std::string opened = alone ? file : StageExample("deck");
        work.Write(alone ? "dev.layer" : std::string("deck/") + c.file,
                   WithEdits(alone ? Ridge() : FileBytes(file), c.slip));
        return opened;
    }

    static std::string Message(const std::vector<std::string>& lines, const std::string& file, const std::string& opened)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            if (line.compare(0, 6, "{deck}") == 0)
                line = opened + line.substr(6);
            else if (line.compare(0, 5, "line ") == 0)
                line = file + ", " + line;
            text += (i == 0 ? "" : "\n") + line;
        }
        return text;
    }
};

}  // namespace save_supplied_named

using save_supplied_named::SaveSuppliedNamed;

TEST_P(SaveSuppliedNamed, IsNamedAtTheOpenAndWrittenSo)
{
    const save_supplied_named::SuppliedCase& c = GetParam();
    std::string file;
    const std::string opened = Stage(file);
    const std::string slipped = FileBytes(file);
    ASSERT_TRUE(doc().OnOpenDocument(opened));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{Message(c.message, file, opened)});
    ASSERT_TRUE(doc().OnSaveDocument(opened));
    EXPECT_EQ(FileBytes(file), WithEdits(slipped, c.saved));
}

INSTANTIATE_TEST_SUITE_P(Slips, SaveSuppliedNamed, ::testing::ValuesIn(save_supplied_named::kCases));
