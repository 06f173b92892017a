// A property of File > Import Excel over workbooks of devices that include structures, seeded: the
// exports of fixtures whose ".layer" file includes one or two structures, with one change at a time
// to an included structure's rows or to the name that ties a layer row to its block (another name,
// one that climbs out of the folder, an absolute path, a file the import writes itself, a name
// that differs from another only in case, none), and now and then a file of the user's where an
// included structure goes, which the user keeps (No) or lets the import replace (Yes); and one
// number of a number cell of an included structure's rows given another value, among them values
// beyond the range of the device's records.
//
// Each import either names a changed cell and imports nothing, or gives the device the cells
// describe: the layers of the main rows, and at each reference the layers of the block its name
// finds (the numbers of a changed number cell held, by every layer its row gives, as the cell
// gives them), written so that the deck opens again to the same device. Whatever the cells say, no file
// outside the workbook's folder is written, and the import writes in the folder only its own
// files and the included structures the files it wrote name; after No every file is as it was and
// the device on screen stays.

#include "CarriedDevice.h"
#include "CellChanges.h"
#include "ExportImportFixture.h"

#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "support/DeckIncludes.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>

namespace import_includes_property_test {

constexpr int kFirstLayerRow = 7;
constexpr int kColumnsPerBlock = 8;
constexpr int kChangesPerDevice = 12;
const char kUsersText[] = "$ the user's own structure\r\n";

struct IncludingDevice {
    const char* name;
    std::vector<const char*> files;  // fixture paths below tests/fixtures, the device's own file first
};

void PrintTo(const IncludingDevice& d, std::ostream* os) { *os << d.name; }

const IncludingDevice kDevices[] = {
    {"two_includes",
     {"spreadsheet/includes/two_includes.layer", "spreadsheet/includes/lower.inc", "spreadsheet/includes/inc/upper.inc"}},
    {"with_include", {"roundtrip/with_include.layer", "roundtrip/cladding.inc"}},
    {"sub_include", {"roundtrip/sub_include.layer", "roundtrip/inc/cladding.inc"}},
    {"three_columns_include", {"layer/three_columns_include.layer", "layer/one_row.inc"}},
};

// A fixture's place in the device's folder: below the folder of the device's own file it keeps its
// place (an included file in a sub-folder).
std::string PlaceInFolder(const std::string& path, const std::string& deviceFile)
{
    const std::string folder = deviceFile.substr(0, deviceFile.find_last_of('/') + 1);
    return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size())
                                                        : path.substr(path.find_last_of('/') + 1);
}

// What the first worksheet of an export holds of the included structures: the main layer rows
// (a layer, or a reference '2;["a.inc"]' to a block) and the blocks, each a heading '["a.inc"]' and
// the rows of its layers.
struct MainRow {
    int row = 0;               // from 1
    bool reference = false;
    std::string name;          // the name a reference gives
    int position = 0;          // the position (from 1) the unchanged import gives a layer row's layer
};

struct Block {
    int heading = 0;           // the heading row, from 1
    int rows = 0;              // the layer rows below it
    std::vector<int> layers;   // the positions (from 1) the unchanged import gives its layers
};

struct Layout {
    std::vector<MainRow> main;
    std::vector<Block> blocks;
    int columns = 0;
};

const std::regex kReference(R"re(^(\d+);\["(.*)"\]$)re");

std::string Tag(const std::string& name) { return "[\"" + name + "\"]"; }

Layout ReadLayout(const CExcelWorkbook& workbook)
{
    Layout layout;
    const CWorksheetData& data = workbook.GetWorksheets().GetItem(1).Data();
    while (!CellTextOf(workbook, 1, 3, layout.columns * kColumnsPerBlock).empty())
        ++layout.columns;
    int r = kFirstLayerRow;
    for (;; ++r) {
        const std::string a = CellTextOf(workbook, 1, r, 0);
        std::smatch match;
        if (std::regex_match(a, match, kReference))
            layout.main.push_back({r, true, match[2]});
        else if (!CellTextOf(workbook, 1, r, 1).empty())
            layout.main.push_back({r, false, ""});
        else
            break;
    }
    for (; r <= data.RowCount(); ++r) {
        const std::string a = CellTextOf(workbook, 1, r, 0);
        if (a.size() < 4 || a.compare(0, 2, "[\"") != 0 || a.compare(a.size() - 2, 2, "\"]") != 0)
            continue;
        Block block{r, 0, {}};
        while (!CellTextOf(workbook, 1, r + 1 + block.rows, 1).empty())
            ++block.rows;
        layout.blocks.push_back(block);
    }
    return layout;
}

// The block a reference of row `row` finds by its name: the first whose heading (block 0 of the
// sheet, as it stands now) reads the tag, below the row; -1 when none does.
int FoundBlock(const CExcelWorkbook& workbook, const Layout& layout, int row, const std::string& name)
{
    for (std::size_t b = 0; b < layout.blocks.size(); ++b)
        if (layout.blocks[b].heading > row && CellTextOf(workbook, 1, layout.blocks[b].heading, 0) == Tag(name))
            return static_cast<int>(b);
    return -1;
}

// The positions of the unchanged import's layers, in the order the workbook's main rows now give
// them; false when a reference finds no block or a main row is no layer row any more.
bool LayerPositions(const CExcelWorkbook& workbook, Layout& layout, std::vector<int>& positions, bool record)
{
    int position = 0;
    positions.clear();
    for (MainRow& main : layout.main) {
        const std::string a = CellTextOf(workbook, 1, main.row, 0);
        std::smatch match;
        if (!main.reference) {
            if (record)
                main.position = position + 1;
            positions.push_back(main.position);
            ++position;
            continue;
        }
        if (!std::regex_match(a, match, kReference))
            return false;
        const int b = FoundBlock(workbook, layout, main.row, match[2]);
        if (b < 0)
            return false;
        Block& block = layout.blocks[static_cast<std::size_t>(b)];
        if (record && block.layers.empty())
            for (int l = 0; l < block.rows; ++l)
                block.layers.push_back(position + 1 + l);
        if (block.layers.size() != static_cast<std::size_t>(block.rows))
            return false;
        positions.insert(positions.end(), block.layers.begin(), block.layers.end());
        position += block.rows;
    }
    return true;
}

// The sections of the device whose layers are those of the unchanged import at the positions.
std::map<std::string, std::string> Rearranged(const std::map<std::string, std::string>& unchanged,
                                              const std::vector<int>& positions, int columns)
{
    std::map<std::string, std::string> sections;
    for (const auto& [key, lines] : unchanged)
        if (key.find("/l") == std::string::npos)
            sections[key] = lines;
    for (int c = 1; c <= columns; ++c)
        for (std::size_t l = 0; l < positions.size(); ++l) {
            const std::string column = "z1/c" + std::to_string(c) + "/l";
            sections[column + std::to_string(l + 1)] = unchanged.at(column + std::to_string(positions[l]));
        }
    return sections;
}

// Every file and folder below a folder with its bytes ("/" for a folder), by relative path.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = std::filesystem::relative(entry.path(), folder).generic_string();
        if (entry.is_symlink() || !entry.is_regular_file())
            files[relative] = entry.is_directory() ? "/" : "?";
        else
            files[relative] = ExistingFileBytes(entry.path().string());
    }
    return files;
}

// The "file" values of the include statements of a ".layer" file.
std::vector<std::string> LayerFileIncludes(const std::string& path)
{
    std::vector<std::string> names;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("include file=", 0) == 0)
            names.push_back(line.substr(13));
    }
    return names;
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The names a reference or a heading is given instead of its own.
std::vector<std::string> OtherNames(const std::string& own, const std::vector<std::string>& others,
                                    const std::string& outside)
{
    std::vector<std::string> names = {"../" + own, "a/../../up.inc", "..\\up.inc", "inc/../../up.inc", outside,
                                      "dev.layer", "dev.sol", "dev.gain", "dev.doping", "dev.xlsx", "./dev.layer",
                                      "dev.layer/x.inc", "dev2.layer", "DEV.layer", "", "fresh.inc",
                                      "new/fresh.inc", "a b.inc", "inc", ".", own + "/"};
    for (const std::string& other : others) {
        names.push_back(other);
        std::string upper = other;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        names.push_back(upper);
    }
    return names;
}

class ImportIncludesProperty : public ExportImportFixture, public ::testing::WithParamInterface<IncludingDevice> {
protected:
    void OpenAndExport(const IncludingDevice& d)
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const char* file : d.files)
            files.emplace_back(PlaceInFolder(file, d.files.front()), std::string(TESSARON_FIXTURES) + "/" + file);
        OpenAndExportFiles(files);
    }

    // Imports the workbook from the folder "book" of `world`; the document's path afterwards when it
    // is the deck written there, else "".
    std::string Import(CExcelWorkbook& workbook, const TempFolder& world)
    {
        const std::string book = world.File("book");
        std::filesystem::create_directories(book);
        SaveBook(workbook, book);
        return ImportSaved(world);
    }

    std::string ImportSaved(const TempFolder& world) { return ImportBook(world.File("book")); }
};

// One trial: the changes to the workbook and the file of the user's where an include goes.
struct Trial {
    std::vector<CellChange> changes;
    std::vector<std::string> cellNames;  // the cells whose naming refuses the workbook
    std::string users;                   // an include's name, where the user's file stands; "" none
    bool keep = false;                   // the user answers No to replacing it
    bool layoutChange = false;           // a reference or heading was changed
    std::string Describe(const CExcelWorkbook& workbook) const
    {
        std::string text;
        for (const CellChange& c : changes)
            text += c.Name("Sheet1") + " '" + CellTextOf(workbook, c.sheet, c.row, c.column) + "' " + c.Describe() +
                    "; ";
        if (!users.empty())
            text += "the user's file at " + users + (keep ? ", kept" : ", replaced");
        return text;
    }
};

// A reference '3;["a.inc"]' with another name: '3;["b.inc"]'.
std::string Renamed(const std::string& reference, const std::string& name)
{
    return reference.substr(0, reference.find(';') + 1) + Tag(name);
}

CellChange SetText(int row, int column, const std::string& text)
{
    CellChange change{1, row, column, CellChange::kOtherText, text};
    return change;
}

TEST_P(ImportIncludesProperty, NamesAChangedCellOrGivesTheDeviceItsCellsDescribeAndWritesOnlyItsOwnFiles)
{
    OpenAndExport(GetParam());
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();
    Layout layout = ReadLayout(exported);
    ASSERT_FALSE(layout.blocks.empty());

    std::map<std::string, std::string> unchanged;
    {
        TempFolder world;
        ASSERT_NE(Import(exported, world), "") << ::testing::PrintToString(prompts.Texts());
        unchanged = CarriedSections(CarriedDevice(doc(), true));
    }
    std::vector<int> positions;
    ASSERT_TRUE(LayerPositions(exported, layout, positions, true));
    std::vector<std::string> names;
    for (const Block& block : layout.blocks) {
        const std::string tag = CellTextOf(exported, 1, block.heading, 0);
        names.push_back(tag.substr(2, tag.size() - 4));
    }

    // One trial: the workbook with the trial's changes imported into the folder "book" of world,
    // and what the import did with the files, the device and the messages.
    const auto runTrial = [&](Trial& trial, const Block& block, const TempFolder& world, const std::string& label) {
        const std::string book = world.File("book");
        // A change is refused by naming its cell, or a cell of a reference row whose name finds
        // no block (its row is then read as a layer row of no thickness).
        for (const CellChange& change : trial.changes)
            trial.cellNames.push_back(change.Name("Sheet1"));
        for (const MainRow& main : layout.main)
            if (main.reference)
                for (int column = 0; column < layout.columns * kColumnsPerBlock; ++column)
                    trial.cellNames.push_back("Sheet1!" + MakeCellName(main.row - 1, column));
        SCOPED_TRACE(label + ": " + trial.Describe(exported));

        CExcelWorkbook changed;
        ASSERT_TRUE(changed.Open(source.File("dev.xlsx")));
        for (const CellChange& change : trial.changes)
            ApplyCellChange(changed, change);
        std::filesystem::create_directories(book);
        if (!trial.users.empty())
            world.Write("book/" + trial.users, kUsersText);
        world.Write("outside.txt", "a file beside the workbook's folder");
        EXPECT_TRUE(changed.SaveAs(book + "/dev.xlsx", book + "/")) << changed.ErrorText();
        const std::map<std::string, std::string> before = Snapshot(world.Path());
        const std::string deviceBefore = CarriedDevice(doc(), true);
        const std::string pathBefore = doc().GetPathName();

        prompts.Clear();
        prompts.AllowUnscripted();
        if (trial.keep)
            prompts.AnswerNext(IDNO);
        const std::string deck = ImportSaved(world);
        // The workbook may no longer name the user's file: then nothing asked about it.
        prompts.DropUnaskedAnswers();
        const std::vector<std::string> texts = prompts.Texts();
        const std::map<std::string, std::string> after = Snapshot(world.Path());

        // Nothing outside the workbook's folder, whatever the cells say.
        for (const auto& [file, bytes] : after) {
            if (file.rfind("book/", 0) != 0 && file != "book") {
                EXPECT_TRUE(before.count(file) && before.at(file) == bytes) << file << " written outside";
            }
        }
        for (const auto& [file, bytes] : before)
            EXPECT_TRUE(after.count(file)) << file << " removed";

        const bool askedFirst = !prompts.Shown_().empty() &&
                                texts.front() == book + "/" + trial.users + " exists, Do you want to continue?";
        if (trial.keep && askedFirst) {
            EXPECT_EQ(after, before) << "No changed the files";
            EXPECT_EQ(deck, "");
            EXPECT_EQ(doc().GetPathName(), pathBefore);
            EXPECT_EQ(CarriedDevice(doc(), true), deviceBefore) << "No changed the device on screen";
            return;
        }
        if (deck.empty()) {
            bool named = false;
            for (const std::string& cell : trial.cellNames)
                named = named || NamesCell(texts, cell);
            EXPECT_TRUE(named) << "failed without naming a changed cell: " << ::testing::PrintToString(texts);
            EXPECT_EQ(after, before) << "a refused import changed the files";
            EXPECT_EQ(doc().GetPathName(), pathBefore);
            EXPECT_EQ(CarriedDevice(doc(), true), deviceBefore) << "a refused import changed the device";
            return;
        }

        // Imported: the device the cells describe.
        const std::string imported = CarriedDevice(doc(), true);
        const std::map<std::string, std::string> sections = CarriedSections(imported);
        if (trial.layoutChange) {
            Layout now = layout;
            std::vector<int> expected;
            ASSERT_TRUE(LayerPositions(changed, now, expected, false))
                << "imported a workbook whose reference finds no block: " << ::testing::PrintToString(texts);
            EXPECT_EQ(sections, Rearranged(unchanged, expected, layout.columns))
                << ::testing::PrintToString(texts);
        } else {
            const CellChange& change = trial.changes.front();
            // A cell of the block's l-th row carries the layers the block gives wherever it is
            // included (the column's line shows the width of the column's first layer).
            std::vector<std::string> carried;
            const int l = change.row - block.heading - 1;
            if (l >= 0)
                for (std::size_t i = 0; i < block.layers.size(); i += static_cast<std::size_t>(block.rows))
                    for (int c = 1; c <= layout.columns; ++c)
                        carried.push_back("z1/c" + std::to_string(c) + "/l" +
                                          std::to_string(block.layers[i + static_cast<std::size_t>(l)]));
            for (const auto& [key, lines] : sections) {
                const bool mayChange = std::find(carried.begin(), carried.end(), key) != carried.end();
                EXPECT_TRUE((unchanged.count(key) && unchanged.at(key) == lines) || mayChange)
                    << key << " changed without a word:\n"
                    << (unchanged.count(key) ? unchanged.at(key) : "") << "became\n"
                    << lines << ::testing::PrintToString(texts);
            }
            EXPECT_EQ(sections.size(), unchanged.size()) << ::testing::PrintToString(texts);
            // The numbers of a number cell are held as the cell gives them, by every layer its
            // row gives, unless the cell is named.
            if (l >= 0 && !NamesCell(texts, change.Name("Sheet1"))) {
                std::vector<int> layers;
                for (std::size_t i = 0; i < block.layers.size(); i += static_cast<std::size_t>(block.rows))
                    layers.push_back(block.layers[i + static_cast<std::size_t>(l)] - 1);
                const std::string given = change.kind == CellChange::kOtherText ? change.text : std::string();
                EXPECT_EQ(LayerCellNumbersNotImported(doc(), 0, change.column, layers, given), "")
                    << "imported without a word: " << ::testing::PrintToString(texts);
            }
        }

        // Written in the folder: the import's own files and the included structures the
        // workbook names (the deck save may give a structure's changed layers in the file
        // that includes it); a file that was there only after Yes to replacing it.
        std::vector<std::string> allowed = {"book/dev.sol", "book/dev.layer"};
        for (const std::string& file : IncludedFiles(deck))
            allowed.push_back("book/" + file);
        std::vector<std::string> includes = LayerFileIncludes(book + "/dev.layer");
        for (const std::string& include : includes)
            EXPECT_NE(FileBytes(book + "/" + include), kUsersText) << include << " is the user's file";
        for (const MainRow& main : layout.main) {
            std::smatch match;
            const std::string a = CellTextOf(changed, 1, main.row, 0);
            if (std::regex_match(a, match, kReference))
                includes.push_back(match[2]);
        }
        for (const std::string& include : includes) {
            std::string path = std::filesystem::path(include).lexically_normal().generic_string();
            for (allowed.push_back("book/" + path); path.find('/') != std::string::npos;) {
                path.erase(path.rfind('/'));
                allowed.push_back("book/" + path);
            }
        }
        for (const auto& [file, bytes] : after) {
            if (before.count(file) && before.at(file) == bytes)
                continue;
            // Folders are found ignoring case (the files come from a system that ignores it).
            const auto same = [&file = file](const std::string& a) { return EqualsNoCase(a, file); };
            EXPECT_NE(std::find_if(allowed.begin(), allowed.end(), same), allowed.end()) << file << " written";
            const std::string question = book + "/" + file.substr(5) + " exists, Do you want to continue?";
            if (before.count(file)) {
                EXPECT_NE(std::find(texts.begin(), texts.end(), question), texts.end())
                    << file << " replaced without asking";
            }
        }
        ASSERT_TRUE(doc().OnOpenDocument(deck));
        EXPECT_EQ(CarriedDevice(doc(), true), imported) << "the written deck opens to another device";
    };

    for (const unsigned seed : {7u, 19u}) {
        std::mt19937 random(seed);
        auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        for (int k = 0; k < kChangesPerDevice; ++k) {
            TempFolder world;
            const std::size_t b = pick(layout.blocks.size());
            const Block& block = layout.blocks[b];
            std::vector<std::string> others;
            for (std::size_t o = 0; o < names.size(); ++o)
                if (o != b)
                    others.push_back(names[o]);

            Trial trial;
            if (pick(2) == 0) {
                // A cell of one of the block's rows, its heading row among them.
                const int row = block.heading + static_cast<int>(pick(static_cast<std::size_t>(block.rows) + 1));
                int column = static_cast<int>(pick(static_cast<std::size_t>(layout.columns * kColumnsPerBlock)));
                if (column % kColumnsPerBlock == kColumnsPerBlock - 1)
                    --column;
                if (row == block.heading && column == 0)
                    column = 1;
                CellChange change{1, row, column, static_cast<CellChange::Kind>(pick(4)), ""};
                change.text = OtherCellText(CellTextOf(exported, 1, row, column), random);
                trial.changes.push_back(change);
            } else {
                // The name of the block in a reference to it, in its heading, or in both.
                const std::vector<std::string> choices = OtherNames(names[b], others, world.File("abs.inc"));
                const std::string name = choices[pick(choices.size())];
                const int where = static_cast<int>(pick(3));
                if (where != 1)
                    for (const MainRow& main : layout.main)
                        if (main.reference && main.name == names[b])
                            trial.changes.push_back(SetText(main.row, 0, Renamed(CellTextOf(exported, 1, main.row, 0), name)));
                if (where != 0)
                    trial.changes.push_back(SetText(block.heading, 0, Tag(name)));
                trial.layoutChange = true;
            }
            if (pick(3) == 0) {
                trial.users = names[pick(names.size())];
                trial.keep = pick(2) == 0;
            }
            runTrial(trial, block, world, "seed " + std::to_string(seed) + " trial " + std::to_string(k));
        }
    }

    // One number of a number cell of an included structure's rows (a thickness with its edge
    // widths, the first column's mesh) given another value: one beyond the records, too small to
    // hold, or one that fits.
    std::vector<CellChange> numberCells;
    for (const Block& block : layout.blocks)
        for (int row = block.heading + 1; row <= block.heading + block.rows; ++row)
            for (int c = 0; c < layout.columns; ++c)
                for (const int offset : {1, 5}) {
                    const int column = c * kColumnsPerBlock + offset;
                    std::vector<std::string> numbers;
                    if ((offset == 1 || c == 0) && NumbersOfText(CellTextOf(exported, 1, row, column), numbers))
                        numberCells.push_back(CellChange{1, row, column, CellChange::kOtherText, ""});
                }
    ASSERT_FALSE(numberCells.empty());
    for (const unsigned seed : {5u, 41u}) {
        std::mt19937 random(seed);
        for (int k = 0; k < kChangesPerDevice; ++k) {
            CellChange change =
                numberCells[std::uniform_int_distribution<std::size_t>(0, numberCells.size() - 1)(random)];
            change.text = OtherNumberText(CellTextOf(exported, 1, change.row, change.column), random);
            const Block& block = *std::find_if(layout.blocks.begin(), layout.blocks.end(), [&](const Block& b) {
                return change.row > b.heading && change.row <= b.heading + b.rows;
            });
            TempFolder world;
            Trial trial;
            trial.changes.push_back(change);
            runTrial(trial, block, world, "number seed " + std::to_string(seed) + " trial " + std::to_string(k));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ExportsOfIncludingFixtures, ImportIncludesProperty, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace import_includes_property_test
