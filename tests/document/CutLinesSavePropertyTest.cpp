// Property: a cut line made through the document's command in a generated ".layer" file, then
// saved with File Save, changes only the lines the cut concerns. Files of one to four columns and
// one to five rows, with comments above rows and beside materials and column and row lines laid
// out by hand, are cut at a random row or column. The oracle knows nothing of how the save pairs statements: it
// reads the original and the saved text line by line, in order. Every line of the original stays,
// byte for byte, but the cut row's "layer" line (a horizontal cut), or the cut column's "column"
// line and the lines of the columns past it (a vertical cut), which take the next column number
// (a row's "layer" line may take the dopings a save after any edit leaves there, its own words
// kept);
// each comment is followed by the line it was followed by (renumbered so); and the saved file
// opens again without a word as the device the cut made.

#include "CommandIds.h"
#include "support/DocFixture.h"
#include "support/FakeSheetRunner.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace cut_lines_save_property {

const unsigned kSeeds[] = {20261215u, 20261216u};
constexpr int kCutsPerSeed = 60;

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

// A generated file and what a cut of it may change.
class GeneratedFile {
public:
    explicit GeneratedFile(std::mt19937& random) : m_random(random)
    {
        m_columns = Pick(1, 4);
        m_rows = Pick(1, 5);
        Add("$ generated device");
        Add("begin_layer");
        Add("rotation angle=0.00");
        for (int c = 1; c <= m_columns; ++c)
            Add(Spaced("column column_num=" + std::to_string(c) + " w=" + std::to_string(Pick(1, 4)) +
                       " mesh_num=6 r=1"));
        Add("bottom_contact column_num=1 from=0 to=1 contact_num=1 contact_type=ohmic");
        // A macro, and what follows the column number.
        static const char* const kMaterials[][2] = {{"inp", " n_doping=1.e+24"}, {"gaas", ""}, {"ingaasp", " var1=0.2"},
                                                    {"sio2", " insulator_macro=yes"}, {"inp", " p_doping=1.e+24"}};
        for (int r = 0; r < m_rows; ++r) {
            if (Pick(0, 1))
                Add("$ row " + std::to_string(r + 1));
            bool doped = false;
            for (int c = 1; c <= m_columns; ++c) {
                if (c > 1 && Pick(0, 3) == 0)
                    Add("$ beside column " + std::to_string(c));
                // Material lines are laid out as a save writes them: a save with no edit lays a
                // material line out anew, cut or no cut.
                const auto& material = kMaterials[Pick(0, 4)];
                doped = doped || std::string(material[1]).find("doping") != std::string::npos;
                Add("layer_mater macro_name=" + std::string(material[0]) + " column_num=" + std::to_string(c) +
                    material[1]);
            }
            m_layerLines.push_back(static_cast<int>(m_lines.size()));
            // A save that merges a row of doped layers lays its "layer" line out with two blanks
            // between words (the doping passes through it on the way): the file has it so already.
            const std::string layer =
                "layer d=" + std::to_string(Pick(1, 3)) + " n=" + std::to_string(Pick(3, 8)) + " r=1";
            Add(doped ? std::regex_replace(layer, std::regex(" "), "  ") : Spaced(layer));
        }
        Add("end_layer");
    }

    std::string Text() const
    {
        std::string text;
        for (const std::string& line : m_lines)
            text += line;
        return text;
    }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    const std::vector<std::string>& FileLines() const { return m_lines; }
    // The index of the row's "layer" line, which a cut of the row rewrites.
    std::size_t LayerLineOf(int row) const
    {
        return static_cast<std::size_t>(m_layerLines[static_cast<std::size_t>(row)]);
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // The statement with the blanks between its words doubled now and then, as a hand may type it.
    std::string Spaced(const std::string& statement)
    {
        return Pick(0, 2) == 0 ? std::regex_replace(statement, std::regex(" "), "  ") : statement;
    }
    void Add(const std::string& line) { m_lines.push_back(line + "\r\n"); }

    std::mt19937& m_random;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::string> m_lines;
    std::vector<int> m_layerLines;
};

// A row's line without the dopings it names by column ("p_doping3=1.e+24"), a blank between words.
std::string WithoutColumnDopings(const std::string& line)
{
    const std::string words = std::regex_replace(line, std::regex("\\s+[np]_doping[0-9]+=\\S+"), "");
    return std::regex_replace(words, std::regex(" +"), " ");
}

// The column number a line names, or 0.
int ColumnNumberOf(const std::string& line)
{
    std::smatch match;
    return std::regex_search(line, match, std::regex("column_num=([0-9]+)")) ? std::stoi(match[1]) : 0;
}

// The line as a vertical cut of column `cut` (from 1) leaves it: numbered one on past the cut.
std::string Renumbered(const std::string& line, int cut)
{
    const int number = ColumnNumberOf(line);
    if (number <= cut)
        return line;
    return std::regex_replace(line, std::regex("column_num=[0-9]+"), "column_num=" + std::to_string(number + 1));
}

class CutLinesSaveProperty : public DocFixture {
protected:
    CutLinesSaveProperty() : macros(LoadShippedMacroLibraries())
    {
        doc().SetMacroList(&macros);
        app.mode3d = false;
    }

    // The bulk macro of every layer, column by column.
    std::vector<std::vector<std::string>> Device()
    {
        std::vector<std::vector<std::string>> device;
        for (const CColumnRec& column : Seg(0).GetColumns()) {
            device.emplace_back();
            for (int r = 0; r < column.GetLayersInUse(); ++r)
                device.back().push_back(column.GetLayer(r).m_Material.m_Bulk.m_strName);
        }
        return device;
    }

    CMacroList macros;
    TempFolder folder;
    FakeSheetRunner sheets;
};

TEST_F(CutLinesSaveProperty, ACutChangesOnlyTheLinesItConcerns)
{
    int cuts = 0;
    for (const unsigned seed : kSeeds) {
        std::mt19937 random(seed);
        for (int n = 0; n < kCutsPerSeed; ++n) {
            const GeneratedFile file(random);
            const bool vertical = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            const int row = std::uniform_int_distribution<int>(0, file.Rows() - 1)(random);
            const int column = std::uniform_int_distribution<int>(0, file.Columns() - 1)(random);
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " file " << n << (vertical ? " column " : " row ")
                                              << (vertical ? column : row) << "\n" << file.Text());
            const std::string path = folder.Write("dev.layer", file.Text());
            prompts.Clear();
            ASSERT_TRUE(doc().OnOpenDocument(path));
            ASSERT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());

            doc().SetSelection(0, column, row);
            sheets.OnNextCutLineDlg([](CutLineRequest& request) {
                request.value = 0.5;
                return true;
            });
            ASSERT_TRUE(doc().OnCommand(vertical ? ID_INSERT_VERTI_LINE : ID_INSERT_HORI_LINE));
            const std::vector<std::vector<std::string>> cutDevice = Device();
            ASSERT_TRUE(doc().OnFileSave());
            ASSERT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
            const std::vector<std::string> saved = Lines(ExistingFileBytes(path));

            // Each line of the original, as the cut leaves it, in order.
            const std::vector<std::string>& original = file.FileLines();
            std::size_t at = 0;
            // The lines the cut itself rewrites: the cut row's "layer" line, or the cut column's
            // "column" line. The lines of the columns past a vertical cut take the next number.
            const auto rewrittenByCut = [&](std::size_t i) {
                const std::string& line = original[i];
                return vertical ? line.rfind("column ", 0) == 0 && ColumnNumberOf(line) == column + 1
                                : i == file.LayerLineOf(row);
            };
            for (std::size_t i = 0; i < original.size(); ++i) {
                if (rewrittenByCut(i))
                    continue;
                const std::string& line = original[i];
                const std::string expected = vertical ? Renumbered(line, column + 1) : line;
                // A row's "layer" line carries the doping of each column on a save's way: a save
                // after any edit may leave there the dopings of columns by number (where a column
                // without doping comes before), the line's own words kept.
                const bool rowLine = line.rfind("layer ", 0) == 0;
                std::size_t found = at;
                while (found < saved.size() && saved[found] != expected &&
                       !(rowLine && WithoutColumnDopings(saved[found]) == WithoutColumnDopings(expected)))
                    ++found;
                if (found == saved.size()) {
                    ADD_FAILURE() << "line " << i + 1 << " not kept: " << expected << "saved:\n"
                                  << ExistingFileBytes(path);
                    continue;
                }
                at = found + 1;
                // A comment stands where it stood: before the line it stood before.
                if (line[0] == '$' && i + 1 < original.size() && !rewrittenByCut(i + 1)) {
                    ASSERT_LT(found + 1, saved.size());
                    EXPECT_EQ(saved[found + 1], vertical ? Renumbered(original[i + 1], column + 1) : original[i + 1])
                        << "the comment on line " << i + 1 << " moved";
                }
            }
            // The saved file opens as the device the cut made, without a word.
            prompts.Clear();
            ASSERT_TRUE(doc().OnOpenDocument(path));
            EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
            EXPECT_EQ(Device(), cutDevice);
            ++cuts;
            if (HasFailure())
                return;
        }
    }
    EXPECT_EQ(cuts, static_cast<int>(std::size(kSeeds)) * kCutsPerSeed);
}

}  // namespace cut_lines_save_property
