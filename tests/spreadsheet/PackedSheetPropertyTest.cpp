// A worksheet packed and put back holds every cell as it was: its row, column, text (any bytes,
// any length), format, whether it holds a value and what it shows. Over generated sheets, and over
// generated workbooks read by the reader packed and not packed.

#include "CraftedWorkbook.h"

#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/XlsxReader.h"
#include "support/TempFolder.h"
#include "support/UniformDraw.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A text of any bytes (NUL among them), mostly short, some longer than a string holds in itself,
// some longer than one byte of length says.
std::string AnyText(std::mt19937& random)
{
    const int kind = Uniform(random, 0, 9);
    const int size = kind < 2 ? 0 : kind < 6 ? Uniform(random, 1, 15) : kind < 9 ? Uniform(random, 16, 127)
                                                                                  : Uniform(random, 128, 20000);
    std::string text;
    for (int i = 0; i < size; ++i)
        text += static_cast<char>(Uniform(random, 0, 255));
    return text;
}

// A row or column far from the one before now and then, so that steps of one to three bytes occur.
int Step(std::mt19937& random, int most)
{
    const int kind = Uniform(random, 0, 9);
    return kind < 6 ? 1 : kind < 9 ? Uniform(random, 2, 200) : Uniform(random, 201, most);
}

CWorksheetData GeneratedSheet(std::mt19937& random)
{
    CWorksheetData sheet;
    sheet.m_strName = "Sheet";
    const int rows = Uniform(random, 0, 60);
    int row = Uniform(random, 0, 3) == 0 ? Uniform(random, 0, 1000000) : Uniform(random, 0, 5);
    for (int r = 0; r < rows && row < 1048576; ++r, row += Step(random, 100000)) {
        const int cells = Uniform(random, 0, 40);
        if (cells == 0)
            sheet.SetRow(row, CRowCells());
        int column = Uniform(random, 0, 3) == 0 ? Uniform(random, 0, 16000) : 0;
        for (int c = 0; c < cells && column < 16384; ++c, column += Step(random, 5000)) {
            CCellData& cell = sheet.Cell(row, column);
            cell.m_strText = AnyText(random);
            cell.m_nStyle = Uniform(random, 0, 3) == 0 ? Uniform(random, 0, 2000000) : Uniform(random, 0, 3);
            cell.m_bHasValue = Uniform(random, 0, 1) == 1;
            cell.m_Shown = static_cast<CellShown>(Uniform(random, 0, 3));
        }
    }
    return sheet;
}

using FlatCell = std::tuple<int, int, std::string, int, bool, int>;

// Every cell of the sheet's rows, in row and then column order.
std::vector<FlatCell> CellsOf(const CWorksheetData& sheet)
{
    std::vector<FlatCell> cells;
    for (const auto& [row, rowCells] : sheet.Rows())
        for (const CRowCell& cell : rowCells)
            cells.emplace_back(row, cell.m_nColumn, cell.m_Cell.m_strText, cell.m_Cell.m_nStyle,
                               cell.m_Cell.m_bHasValue, static_cast<int>(cell.m_Cell.m_Shown));
    return cells;
}

std::vector<FlatCell> PackedCellsOf(const CWorksheetData& sheet)
{
    std::vector<FlatCell> cells;
    sheet.VisitPacked([&](int row, int column, const CCellData& cell) {
        cells.emplace_back(row, column, cell.m_strText, cell.m_nStyle, cell.m_bHasValue,
                           static_cast<int>(cell.m_Shown));
        return true;
    });
    return cells;
}

// Rows with no cell at all are kept too: compared as the rows the sheet holds.
std::vector<int> RowsOf(const CWorksheetData& sheet)
{
    std::vector<int> rows;
    for (const auto& entry : sheet.Rows())
        rows.push_back(entry.first);
    return rows;
}

}  // namespace

TEST(PackedSheetProperty, EveryGeneratedSheetComesBackAsItWas)
{
    std::mt19937 random(20261215);
    for (int i = 0; i < 300; ++i) {
        CWorksheetData sheet = GeneratedSheet(random);
        const std::vector<FlatCell> before = CellsOf(sheet);
        const std::vector<int> rowsBefore = RowsOf(sheet);
        sheet.Pack();
        ASSERT_EQ(sheet.IsPacked(), !rowsBefore.empty()) << "sheet " << i;
        EXPECT_TRUE(sheet.Rows().empty()) << "sheet " << i;
        ASSERT_EQ(PackedCellsOf(sheet), before) << "sheet " << i;
        // A visit stopped at a cell sees the cells before it only.
        if (!before.empty()) {
            const auto stop = static_cast<std::size_t>(Uniform(random, 0, static_cast<int>(before.size()) - 1));
            std::size_t seen = 0;
            sheet.VisitPacked([&](int, int, const CCellData&) { return ++seen <= stop; });
            EXPECT_EQ(seen, stop + 1) << "sheet " << i;
        }
        sheet.Unpack();
        EXPECT_FALSE(sheet.IsPacked()) << "sheet " << i;
        ASSERT_EQ(CellsOf(sheet), before) << "sheet " << i;
        EXPECT_EQ(RowsOf(sheet), rowsBefore) << "sheet " << i;
        // The cells are found where they were.
        for (const FlatCell& cell : before) {
            const CCellData* found = sheet.FindCell(std::get<0>(cell), std::get<1>(cell));
            const bool held = std::get<4>(cell) || std::get<3>(cell) != 0 || std::get<5>(cell) != 0;
            ASSERT_EQ(found != nullptr, held) << "sheet " << i;
            if (found)
                EXPECT_EQ(found->m_strText, std::get<2>(cell)) << "sheet " << i;
        }
    }
}

namespace {

// A cell of the part as a workbook writer or a user's edit gives it: a number, an inline text, a
// boolean, an error, a formula with and without its result, an empty value.
std::string GeneratedCellXml(std::mt19937& random, const std::string& name)
{
    std::string digits = std::to_string(Uniform(random, 0, 99999));
    if (Uniform(random, 0, 1) == 1)
        digits += "." + std::to_string(Uniform(random, 0, 999999999)) + "E-" + std::to_string(Uniform(random, 1, 30));
    switch (Uniform(random, 0, 6)) {
    case 0: return "<c r=\"" + name + "\"><v>" + digits + "</v></c>";
    case 1: {
        std::string text;
        for (int i = Uniform(random, 0, 40); i > 0; --i)
            text += static_cast<char>(Uniform(random, 'a', 'z'));
        return InlineCell(name, Uniform(random, 0, 3) == 0 ? "  " + text + " " : text);
    }
    case 2: return "<c r=\"" + name + "\" t=\"b\"><v>" + std::to_string(Uniform(random, 0, 1)) + "</v></c>";
    case 3: return "<c r=\"" + name + "\" t=\"e\"><v>#N/A</v></c>";
    case 4: return "<c r=\"" + name + "\"><f>A1+1</f><v>" + digits + "</v></c>";
    case 5: return "<c r=\"" + name + "\"><f>A1+1</f></c>";
    default: return "<c r=\"" + name + "\"><v></v></c>";
    }
}

std::string ColumnName(int column)
{
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string GeneratedSheetPart(std::mt19937& random)
{
    std::string rows;
    int row = 1;
    for (int r = Uniform(random, 1, 40); r > 0; --r, row += Step(random, 50000)) {
        rows += "<row r=\"" + std::to_string(row) + "\">";
        int column = Uniform(random, 0, 3) == 0 ? Uniform(random, 0, 3000) : 0;
        for (int c = Uniform(random, 0, 30); c > 0 && column < 16384; --c, column += Step(random, 3000))
            rows += GeneratedCellXml(random, ColumnName(column) + std::to_string(row));
        rows += "</row>";
    }
    return SheetOfRows(rows);
}

}  // namespace

TEST(PackedSheetProperty, ASheetReadPackedIsTheSheetReadWhole)
{
    std::mt19937 random(1512);
    TempFolder folder;
    for (int i = 0; i < 40; ++i) {
        std::vector<std::pair<std::string, std::string>> parts;
        for (int s = Uniform(random, 1, 6); s > 0; --s)
            parts.emplace_back("Sheet" + std::to_string(s), GeneratedSheetPart(random));
        const std::string path = folder.File("generated" + std::to_string(i) + ".xlsx");
        ASSERT_TRUE(WritePackageFile(path, WorkbookParts(parts)));
        for (const int workers : {1, 3}) {
            CXlsxReader whole, packed;
            whole.SetWorkers(workers);
            packed.SetWorkers(workers);
            packed.SetPacked(true);
            ASSERT_TRUE(whole.Open(path)) << whole.ErrorText();
            ASSERT_TRUE(packed.Open(path)) << packed.ErrorText();
            std::vector<CWorksheetData> wholeSheets(parts.size()), packedSheets(parts.size());
            std::vector<CWorksheetData*> wholeRead, packedRead;
            for (std::size_t k = 0; k < parts.size(); ++k) {
                wholeRead.push_back(&wholeSheets[k]);
                packedRead.push_back(&packedSheets[k]);
            }
            ASSERT_TRUE(whole.ReadSheets(wholeRead)) << whole.ErrorText();
            ASSERT_TRUE(packed.ReadSheets(packedRead)) << packed.ErrorText();
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const std::vector<FlatCell> expected = CellsOf(wholeSheets[k]);
                EXPECT_EQ(packedSheets[k].IsPacked(), !expected.empty()) << "workbook " << i << " sheet " << k;
                EXPECT_EQ(PackedCellsOf(packedSheets[k]), expected) << "workbook " << i << " sheet " << k;
                packedSheets[k].Unpack();
                EXPECT_EQ(packedSheets[k].m_strName, wholeSheets[k].m_strName);
                EXPECT_EQ(CellsOf(packedSheets[k]), expected) << "workbook " << i << " sheet " << k;
                EXPECT_EQ(RowsOf(packedSheets[k]), RowsOf(wholeSheets[k])) << "workbook " << i << " sheet " << k;
            }
        }
    }
}
