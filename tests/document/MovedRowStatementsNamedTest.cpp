// A statement of a row that the reader takes into the device from where it stands, but that a save
// with no edit writes in another place, is named at the open by its own line: a material statement
// above "begin_layer" (the save writes it inside the block), and a row's label written among the
// material statements of the next row (the save writes it after the row it is read for). The save
// then writes what the open said; a label where the writer puts it opens without a word and saves
// to the same bytes.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace moved_row_statements {

const char kNotReadAsWritten[] = "Some statements are not read as they are written:";

// Two columns and two rows, each part as a case writes it.
struct Device {
    std::string header = "$ two columns\r\n";
    std::string begin = "begin_layer\r\nrotation angle=0.00\r\n";
    std::string firstRow = "layer_mater macro_name=gaas column_num=1\r\n"
                           "layer_mater macro_name=inp column_num=2\r\n"
                           "layer d=1 n=4 r=1\r\n";
    std::string secondRow = "layer_mater macro_name=algaas column_num=1 var1=0.3\r\n"
                            "layer_mater macro_name=void column_num=2\r\n"
                            "layer d=0.5 n=3 r=1\r\n";

    std::string Text() const
    {
        return header + begin +
               "column column_num=1 w=2 mesh_num=4 r=1\r\n"
               "column column_num=2 w=3 mesh_num=5 r=1\r\n" +
               firstRow + secondRow + "end_layer\r\n";
    }
};

const char kLabel[] = "layer_position  label=top  location=middle\r\n";

struct MovedStatement {
    const char* what;
    std::string opened;
    std::vector<std::string> lines;  // the message's lines after its first; none: no message
    std::string saved;               // the text a save with no edit writes
};

void PrintTo(const MovedStatement& c, std::ostream* os) { *os << c.what; }

Device WithMaterialAboveBegin()
{
    Device d;
    d.header += "layer_mater macro_name=gaas column_num=1\r\n";
    d.firstRow = "layer_mater macro_name=inp column_num=2\r\nlayer d=1 n=4 r=1\r\n";
    return d;
}

Device WithLabelAmongMaterials()
{
    Device d;
    d.secondRow = "layer_mater macro_name=algaas column_num=1 var1=0.3\r\n" + std::string(kLabel) +
                  "layer_mater macro_name=void column_num=2\r\nlayer d=0.5 n=3 r=1\r\n";
    return d;
}

Device WithLabelAfterItsRow()
{
    Device d;
    d.firstRow += kLabel;
    return d;
}

Device WithLabelAfterTheLastRow()
{
    Device d;
    d.secondRow += kLabel;
    return d;
}

const MovedStatement kCases[] = {
    // The save keeps the head of the block where it stands and writes the rows in the block:
    // the material statement is named at its own line.
    {"a material statement above begin_layer",
     WithMaterialAboveBegin().Text(),
     {"dev.layer, line 2: layer_mater (moved: a save writes it in another place)"},
     Device().Text()},
    {"a row's label among the materials of the row above it",
     WithLabelAmongMaterials().Text(),
     {"dev.layer, line 10: layer_position (moved: a save writes it in another place)"},
     WithLabelAfterItsRow().Text()},
    {"a row's label after its row", WithLabelAfterItsRow().Text(), {}, WithLabelAfterItsRow().Text()},
    {"the last row's label before end_layer", WithLabelAfterTheLastRow().Text(), {},
     WithLabelAfterTheLastRow().Text()},
    {"the statements where the writer writes them", Device().Text(), {}, Device().Text()},
};

class MovedRowStatements : public DocFixture, public ::testing::WithParamInterface<MovedStatement> {
protected:
    MovedRowStatements() : macros(LoadShippedMacroLibraries()) { doc().SetMacroList(&macros); }

    CMacroList macros;
    TempFolder folder;
};

}  // namespace moved_row_statements

using moved_row_statements::MovedRowStatements;

TEST_P(MovedRowStatements, AreNamedAtTheirLineAndTheSaveWritesWhatTheOpenSaid)
{
    const moved_row_statements::MovedStatement& c = GetParam();
    folder.Write("dev.layer", c.opened);
    const std::string path = folder.File("dev.layer");
    app.mode3d = false;
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(path));
    if (c.lines.empty()) {
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    } else {
        std::string expected = moved_row_statements::kNotReadAsWritten;
        for (const std::string& line : c.lines)
            expected += "\n" + folder.File(line);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{expected});
    }
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(FileBytes(path), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Opening, MovedRowStatements, ::testing::ValuesIn(moved_row_statements::kCases));
