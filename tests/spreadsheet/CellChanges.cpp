#include "CellChanges.h"

#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"

#include <algorithm>
#include <iterator>
#include <sstream>

std::string CellChange::Name(const std::string& sheetName) const
{
    return sheetName + "!" + MakeCellName(row - 1, column);
}

std::string CellChange::Describe() const
{
    static const char* const kinds[] = {"cleared", "blanked", "deleted", "given the text"};
    return std::string(kinds[kind]) + (kind == kOtherText ? " '" + text + "'" : std::string());
}

std::string OtherCellText(const std::string& own, std::mt19937& random)
{
    const std::string texts[] = {"x", own + "x", "1e-400", own + ",", "," + own, own + ",1,2,3", "-", "0.5 d=9"};
    return texts[std::uniform_int_distribution<std::size_t>(0, std::size(texts) - 1)(random)];
}

void ApplyCellChange(CExcelWorkbook& workbook, const CellChange& change)
{
    CExcelWorksheet sheet = workbook.GetWorksheets().GetItem(change.sheet);
    const std::string name = MakeCellName(change.row - 1, change.column);
    if (change.kind == CellChange::kDelete) {
        const auto row = sheet.Data().Rows().find(change.row - 1);
        if (row == sheet.Data().Rows().end())
            return;
        CRowCells cells = row->second;
        cells.erase(std::remove_if(cells.begin(), cells.end(),
                                   [&](const CRowCell& c) { return c.m_nColumn == change.column; }),
                    cells.end());
        sheet.Data().SetRow(change.row - 1, std::move(cells));
        return;
    }
    const char* const blanks = change.kind == CellChange::kBlank ? "  " : "";
    sheet.GetRange(name, name).SetValue(change.kind == CellChange::kOtherText ? change.text : blanks);
}

std::string CellTextOf(const CExcelWorkbook& workbook, int sheet, int row, int column)
{
    return workbook.GetWorksheets().GetItem(sheet).GetCells(row - 1, column, row - 1, column).GetValue();
}

std::map<std::string, std::string> CarriedSections(const std::string& carried)
{
    std::map<std::string, std::string> sections;
    std::istringstream lines(carried);
    std::string line, key = "device";
    int z = 0, c = 0, l = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("z-segment ", 0) == 0)
            key = "z" + std::to_string(++z), c = 0;
        else if (line.rfind("  column", 0) == 0)
            key = "z" + std::to_string(z) + "/c" + std::to_string(++c), l = 0;
        else if (line.rfind("    layer", 0) == 0)
            key = "z" + std::to_string(z) + "/c" + std::to_string(c) + "/l" + std::to_string(++l);
        sections[key] += line + "\n";
    }
    return sections;
}

bool NamesCell(const std::vector<std::string>& texts, const std::string& cell)
{
    for (const std::string& text : texts)
        for (std::size_t at = text.find(cell); at != std::string::npos; at = text.find(cell, at + 1)) {
            const std::size_t end = at + cell.size();
            if (end == text.size() || text[end] < '0' || text[end] > '9')
                return true;
        }
    return false;
}
