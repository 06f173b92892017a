// A ".layer" file the reader refuses names the line that causes it, opened through the document:
// a misspelled end_layer or column is named as a slip of it, a row whose material statements
// outrun its layer statement is named where the counts first part (not at the file's end), and an
// include that names no file says so instead of blaming the folder. A seeded property test slips
// the structure of the example and fixture files the same ways and requires every refusal to name
// the slipped line, in the slipped file, within two lines of it. TESSARON_SLIP_ROUNDS multiplies
// the number tried.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/PlainStatements.h"
#include "support/ShippedMacros.h"
#include "support/StatementLines.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace layer_refusals {

const char kDataError[] = "File data error!";

// The lines of a text (CR LF ends), and back.
std::vector<std::string> Lines(const std::string& text) { return TextLines(text); }

std::string& LineAt(std::vector<std::string>& lines, int n) { return lines[static_cast<std::size_t>(n) - 1]; }

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The example device with count lines from line n (from 1) replaced by the given lines.
std::string Ridge(int n, const std::vector<std::string>& with, int count = 1)
{
    std::vector<std::string> lines = Lines(ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"));
    lines.erase(lines.begin() + n - 1, lines.begin() + n - 1 + count);
    lines.insert(lines.begin() + n - 1, with.begin(), with.end());
    return Joined(lines);
}

std::string RidgeLine(int n) { return Lines(ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"))[n - 1]; }

struct Refusal {
    const char* what;
    std::string text;
    std::vector<std::string> message;  // after "File data error!", each "line N:" after the file's path
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

std::vector<Refusal> Refusals()
{
    return {
        {"end_layer misspelled", Ridge(40, {"end_layr"}),
         {"{file}: begin_layer has no end_layer after it:", "line 40: end_layr (resembles end_layer: not read)",
          "line 3: begin_layer (no end_layer after it)"}},
        {"the one column misspelled",
         "begin_layer\r\nColumn column_num=1 w=2 mesh_num=4 r=1\r\nlayer_mater macro_name=gaas column_num=1\r\n"
         "layer d=1 n=4 r=1\r\nend_layer\r\n",
         {"{file}: it has no column statement:", "line 2: Column (resembles column: not read)"}},
        {"a layer statement joined to the material statement before it", Ridge(15, {RidgeLine(15) + " " + RidgeLine(16)}, 2),
         {"{file}: column 1 has 5 layer_mater statements but there are only 4 layer statements:",
          "line 15: layer_mater column_num=3 (no layer statement after it)",
          "line 18: layer_mater column_num=1 (layer_mater 2 of column 1, after 0 layer statements: one is missing, or a "
          "row has two layer_mater for the column)"}},
        {"a material statement doubled", Ridge(14, {RidgeLine(14), RidgeLine(14)}),
         {"{file}: column 2 has 6 layer_mater statements but there are only 5 layer statements:",
          "line 14: layer_mater column_num=2 (no layer statement after it)",
          "line 15: layer_mater column_num=2 (layer_mater 2 of column 2, after 0 layer statements: one is missing, or a "
          "row has two layer_mater for the column)"}},
        {"a layer statement left out", Ridge(22, {}),
         {"{file}: column 1 has 5 layer_mater statements but there are only 4 layer statements:",
          "line 21: layer_mater column_num=3 (no layer statement after it)",
          "line 23: layer_mater column_num=1 (layer_mater 3 of column 1, after 1 layer statement: one is missing, or a "
          "row has two layer_mater for the column)"}},
        {"an include without \"=\"", Ridge(4, {"include file x.inc"}),
         {"line 4: include (it names no file: \"file x.inc\" has no \"=\")"}},
    };
}

class LayerRefusals : public SaveFilesFixture, public ::testing::WithParamInterface<Refusal> {
protected:
    LayerRefusals() { prompts.AllowUnscripted(); }
};

// ---------------------------------------------------------------- the property

struct LayerFile {
    const char* folder;  // below the repository
    const char* file;
    const char* included;  // a file it includes, slipped too; "" none
};

const LayerFile kFiles[] = {
    {"examples", "ridge.layer", ""},
    {"examples", "flare1.layer", ""},
    {"examples", "flare2.layer", ""},
    {"tests/fixtures/layer", "three_columns_include.layer", "one_row.inc"},
    {"tests/fixtures/layer", "contacts_full.layer", ""},
    {"tests/fixtures/roundtrip", "with_include.layer", "cladding.inc"},
};

const unsigned kSeeds[] = {20261311u, 20261312u};
constexpr int kSlipsPerSeed = 50;

int Rounds()
{
    const char* rounds = std::getenv("TESSARON_SLIP_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 1;
}

struct StructuralSlip {
    std::string text;
    int line = 0;
    std::string what;
};

// A slip of the structure: end_layer or column misspelled, a statement line joined to the one
// before it, a material statement doubled, a layer statement left out, a statement line made an
// include without "=".
class StructureSlipper {
public:
    explicit StructureSlipper(unsigned seed) : m_random(seed) {}

    std::size_t Draw(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    // An empty text when the kind drawn finds nothing to slip.
    StructuralSlip Make(const std::string& sound)
    {
        std::vector<std::string> lines = Lines(sound);
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        const int kind = static_cast<int>(Draw(6));
        const auto pick = [&](const char* keyword) -> const PlainStatement* {
            std::vector<const PlainStatement*> found;
            for (const PlainStatement& statement : statements)
                if (statement.keyword == keyword || std::string(keyword).empty())
                    found.push_back(&statement);
            return found.empty() ? nullptr : found[Draw(found.size())];
        };
        StructuralSlip slip;
        const PlainStatement* statement = nullptr;
        switch (kind) {
        case 0:
        case 1:
            statement = pick(kind == 0 ? "end_layer" : "column");
            if (statement) {
                std::string& line = LineAt(lines, statement->first);
                line.replace(line.find(statement->keyword), statement->keyword.size(), Misspelt(statement->keyword));
                slip.what = "misspelt " + statement->keyword;
            }
            break;
        case 2:
            statement = pick("");
            if (statement && statement->first > 1) {
                // Joined to the line before it, whatever that line is.
                LineAt(lines, statement->first - 1) += " " + LineAt(lines, statement->first);
                lines.erase(lines.begin() + statement->first - 1);
                slip.what = "joined to the line before";
            } else {
                statement = nullptr;
            }
            break;
        case 3:
            statement = pick("layer_mater");
            if (statement) {
                lines.insert(lines.begin() + statement->first - 1, LineAt(lines, statement->first));
                slip.what = "doubled";
            }
            break;
        case 4:
            statement = pick("layer");
            if (statement && statement->first == statement->last) {
                lines.erase(lines.begin() + statement->first - 1);
                slip.what = "layer left out";
            } else {
                statement = nullptr;
            }
            break;
        default:
            statement = pick("");
            if (statement && statement->first == statement->last) {
                LineAt(lines, statement->first) = "include file x.inc";
                slip.what = "made an include without \"=\"";
            } else {
                statement = nullptr;
            }
            break;
        }
        if (!statement)
            return slip;
        slip.line = statement->first;
        slip.text = Joined(lines);
        slip.what = "line " + std::to_string(slip.line) + " " + slip.what;
        return slip;
    }

private:
    std::string Misspelt(std::string word)
    {
        const std::size_t at = Draw(word.size());
        switch (Draw(4)) {
        case 0: word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0]))); break;
        case 1: word.insert(at, 1, word[at]); break;
        case 2: word.erase(at, 1); break;
        default: word[at] = word[at] == 'q' ? 'x' : 'q'; break;
        }
        return word;
    }

    std::mt19937 m_random;
};

class LayerStructureSlips : public SaveFilesFixture {
protected:
    LayerStructureSlips() { prompts.AllowUnscripted(); }

    static std::string RepositoryFolder() { return ShippedDataFolder() + "../"; }
};

}  // namespace layer_refusals

using layer_refusals::LayerRefusals;
using layer_refusals::LayerStructureSlips;

TEST_P(LayerRefusals, NameTheLineThatCausesThem)
{
    const layer_refusals::Refusal& c = GetParam();
    const std::string path = work.Write("dev.layer", c.text);
    EXPECT_FALSE(doc().OnOpenDocument(path));
    std::string text = layer_refusals::kDataError;
    for (std::string line : c.message) {
        if (line.compare(0, 6, "{file}") == 0)
            line = path + line.substr(6);
        text += (line.compare(0, 5, "line ") == 0 ? "\n" + path + ", " : "\n") + line;
    }
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{text});
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerRefusals, ::testing::ValuesIn(layer_refusals::Refusals()));

TEST_F(LayerStructureSlips, EveryRefusalNamesTheSlippedLine)
{
    using namespace layer_refusals;
    int refused = 0;
    int tried = 0;
    for (int round = 0; round < Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            StructureSlipper slips(seed + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSlipsPerSeed; ++n) {
                const LayerFile& file = kFiles[slips.Draw(std::size(kFiles))];
                const std::string from = RepositoryFolder() + file.folder + "/";
                // The file itself or the file it includes takes the slip.
                const bool inIncluded = std::string(file.included).empty() ? false : slips.Draw(2) == 1;
                const std::string slipped = inIncluded ? file.included : file.file;
                const StructuralSlip slip = slips.Make(ExistingFileBytes(from + slipped));
                if (slip.text.empty())
                    continue;
                SCOPED_TRACE(std::string(file.folder) + "/" + slipped + ", seed " + std::to_string(seed) + ", slip " +
                             std::to_string(n) + ": " + slip.what);
                std::filesystem::remove_all(work.File("dev"));
                for (const char* name : {file.file, file.included})
                    if (!std::string(name).empty())
                        work.Write(std::string("dev/") + name, ExistingFileBytes(from + name));
                const std::string path = work.Write("dev/" + slipped, slip.text);
                const std::string opened = work.File(std::string("dev/") + file.file);
                prompts.Clear();
                ++tried;
                if (doc().OnOpenDocument(opened))
                    continue;
                ++refused;
                const std::vector<std::string> messages = prompts.Texts();
                bool named = false;
                for (int line : NamedLines(messages, path))
                    named = named || (line >= slip.line - 2 && line <= slip.line + 2);
                EXPECT_TRUE(named) << ::testing::PrintToString(messages);
            }
        }
    // Most of these slips make no device.
    EXPECT_GT(refused, tried / 3);
}
