// A property of File > Import Excel over workbooks changed one cell at a time, seeded: the exports of
// the example deck and of fixtures, with one cell of a column or layer row cleared, blanked,
// deleted or given another text, or one number of a cell of numbers (a width, a thickness with its
// edge widths, a mesh) given another value, among them values beyond the range of the device's
// records. Each import either names the cell in a message, or gives the device the cells describe:
// the import of the unchanged workbook, changed at most in what that cell carries (the column of a
// column cell, the layers of the row of a layer cell), the numbers of a cell of numbers each held
// as the cell gives it, and a device whose written files open again to the same device.
//
// The devices include no structure: the rows of an included one stand apart from the layer rows
// they give.

#include "CarriedDevice.h"
#include "CellChanges.h"
#include "ExportImportFixture.h"

#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>

namespace import_property_test {

constexpr int kColumnValueRow = 4;
constexpr int kFirstLayerRow = 7;
constexpr int kColumnsPerBlock = 8;
constexpr int kChangesPerDevice = 24;

struct PropertyDevice {
    const char* name;
    std::string folder;               // the files' folder
    std::vector<const char*> files;   // the device's own file first
};

void PrintTo(const PropertyDevice& d, std::ostream* os) { *os << d.name; }

std::string ExamplesFolder() { return std::string(TESSARON_FIXTURES) + "/../../examples/"; }
std::string FixturesFolder(const char* sub) { return std::string(TESSARON_FIXTURES) + "/" + sub + "/"; }

const PropertyDevice kDevices[] = {
    {"flare", ExamplesFolder(),
     {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"}},
    {"ridge_two_columns", FixturesFolder("layer"), {"ridge_two_columns.layer"}},
    {"two_gaas", FixturesFolder("roundtrip"), {"two_gaas.layer"}},
    {"four_variables", FixturesFolder("roundtrip"), {"four_variables.layer"}},
};

// Whether the changed cell may carry the section: a column cell its column (with the column's
// layers), a layer cell the layers of its row in every column (the first column's mesh is the
// row's) and its column's line (which shows the width of the column's first layer).
bool CarriedByCell(const std::string& key, const CellChange& change)
{
    const std::string z = "z" + std::to_string(change.sheet);
    if (key.rfind(z + "/c", 0) != 0)
        return false;
    const std::size_t layer = key.find("/l");
    if (change.row == kColumnValueRow)
        return key.compare(z.size() + 2, std::string::npos,
                           std::to_string(change.column / kColumnsPerBlock + 1) +
                               (layer == std::string::npos ? "" : key.substr(layer))) == 0;
    if (layer == std::string::npos)
        return key == z + "/c" + std::to_string(change.column / kColumnsPerBlock + 1);
    return key.substr(layer + 2) == std::to_string(change.row - kFirstLayerRow + 1);
}

class ImportProperty : public ExportImportFixture, public ::testing::WithParamInterface<PropertyDevice> {
protected:
    void OpenAndExport(const PropertyDevice& d) { OpenAndExportFiles(d.folder, d.files); }

    // Imports the workbook into a folder of its own; the document's path afterwards, "" when the
    // import failed.
    std::string Import(CExcelWorkbook& workbook, TempFolder& into)
    {
        SaveBook(workbook, into.Path());
        prompts.Clear();
        return ImportBook(into.Path());
    }

    // The cells the changes pick from: those with a text in the column value row and the layer rows.
    std::vector<CellChange> CellsToChange(const CExcelWorkbook& workbook)
    {
        return CellsWithText(workbook, [](const CWorksheetData& data, int r) {
            return r == kColumnValueRow || (r >= kFirstLayerRow && r < kFirstLayerRow + LayerRows(data));
        });
    }

    // The layer rows of an export: from row 7 to the first row without a thickness in block 0.
    static int LayerRows(const CWorksheetData& data)
    {
        int n = 0;
        while (data.FindCell(kFirstLayerRow - 1 + n, 1) != nullptr)
            ++n;
        return n;
    }

    // Imports the workbook with the change; the cell is named, or the device is the one the cells
    // describe (unchanged: the sections of the unchanged workbook's import).
    void ExpectNamedOrDescribed(const CExcelWorkbook& exported, const CellChange& change,
                                const std::map<std::string, std::string>& unchanged);
};

}  // namespace import_property_test

using namespace import_property_test;

void ImportProperty::ExpectNamedOrDescribed(const CExcelWorkbook& exported, const CellChange& change,
                                            const std::map<std::string, std::string>& unchanged)
{
    const std::string own = CellTextOf(exported, change.sheet, change.row, change.column);
    const std::string cell = change.Name(exported.GetWorksheets().GetItem(change.sheet).GetName());
    SCOPED_TRACE(cell + " '" + own + "' " + change.Describe());

    CExcelWorkbook changed;
    ASSERT_TRUE(changed.Open(source.File("dev.xlsx")));
    ApplyCellChange(changed, change);
    TempFolder into;
    prompts.AllowUnscripted();
    const std::string deck = Import(changed, into);
    const std::vector<std::string> texts = prompts.Texts();
    if (NamesCell(texts, cell))
        return;
    ASSERT_NE(deck, "") << "failed without naming the cell: " << ::testing::PrintToString(texts);
    const std::string imported = CarriedDevice(doc(), true);
    for (const auto& [key, lines] : CarriedSections(imported)) {
        const auto before = unchanged.find(key);
        EXPECT_TRUE((before != unchanged.end() && before->second == lines) || CarriedByCell(key, change))
            << key << " changed without a word:\n"
            << (before != unchanged.end() ? before->second : "") << "became\n" << lines;
    }
    EXPECT_EQ(CarriedSections(imported).size(), unchanged.size());
    const std::string given = change.kind == CellChange::kOtherText ? change.text : std::string();
    EXPECT_EQ(CellNumbersNotImported(doc(), change, given), "") << "imported without a word";
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    EXPECT_EQ(CarriedDevice(doc(), true), imported) << "the written deck opens to another device";
}

TEST_P(ImportProperty, NamesTheChangedCellOrGivesTheDeviceItsCellsDescribe)
{
    const PropertyDevice& d = GetParam();
    OpenAndExport(d);
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();

    std::map<std::string, std::string> unchanged;
    {
        TempFolder into;
        ASSERT_NE(Import(exported, into), "") << ::testing::PrintToString(prompts.Texts());
        unchanged = CarriedSections(CarriedDevice(doc(), true));
    }
    const std::vector<CellChange> cells = CellsToChange(exported);
    ASSERT_FALSE(cells.empty());

    // The second seed once cleared a column's width cell, which was imported as a column of no width.
    for (const unsigned seed : {68u, 33u}) {
        std::mt19937 random(seed);
        for (int k = 0; k < kChangesPerDevice; ++k) {
            CellChange change = cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(random)];
            change.kind = static_cast<CellChange::Kind>(std::uniform_int_distribution<int>(0, 3)(random));
            change.text = OtherCellText(CellTextOf(exported, change.sheet, change.row, change.column), random);
            ExpectNamedOrDescribed(exported, change, unchanged);
        }
    }

    // One number of a cell of numbers given another value.
    std::vector<CellChange> numberCells;
    std::vector<std::string> numbers;
    for (const CellChange& cell : cells)
        if (NumbersOfText(CellTextOf(exported, cell.sheet, cell.row, cell.column), numbers))
            numberCells.push_back(cell);
    ASSERT_FALSE(numberCells.empty());
    for (const unsigned seed : {5u, 41u}) {
        std::mt19937 random(seed);
        for (int k = 0; k < kChangesPerDevice; ++k) {
            CellChange change =
                numberCells[std::uniform_int_distribution<std::size_t>(0, numberCells.size() - 1)(random)];
            change.kind = CellChange::kOtherText;
            change.text = OtherNumberText(CellTextOf(exported, change.sheet, change.row, change.column), random);
            ExpectNamedOrDescribed(exported, change, unchanged);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ExportsOfExamplesAndFixtures, ImportProperty, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });
