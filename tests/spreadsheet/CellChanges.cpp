/*
 * Supports property tests that alter one cell of an exported workbook and then check the import.
 * CellsWithText picks candidate cells, OtherCellText and OtherNumberText choose replacement texts,
 * and ApplyCellChange writes the change. CellNumbersNotImported and LayerCellNumbersNotImported
 * compare a number cell's parsed values with the document's records, reporting each mismatch as a
 * phrase. The sheet layout is fixed by constants: column values in row 4, layers from row 7, and
 * eight sheet columns per device column. CellChange rows count from 1 while worksheet data rows
 * count from 0, so each call converts with row - 1.
 */
#include "CellChanges.h"

#include "document/TessaronDoc.h"
#include "platform/NumberText.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

std::string CellChange::Name(const std::string& sheetName) const
{
    // The 1-based row becomes the 0-based one MakeCellName is given; the column is passed
    // unchanged.
    return sheetName + "!" + MakeCellName(row - 1, column);
}

std::string CellChange::Describe() const
{
    // The array is indexed by Kind, so its order must match the enum: clear, blank, delete, other
    // text.
    static const char* const kinds[] = {"cleared", "blanked", "deleted", "given the text"};
    return std::string(kinds[kind]) + (kind == kOtherText ? " '" + text + "'" : std::string());
}

std::string OtherCellText(const std::string& own, std::mt19937& random)
{
    // Half the texts are built from the cell's own text; for own "2.5" these are "2.5x", "2.5,",
    // ",2.5" and "2.5,1,2,3". One of the eight is chosen uniformly.
    const std::string texts[] = {"x", own + "x", "1e-400", own + ",", "," + own, own + ",1,2,3", "-", "0.5 d=9"};
    return texts[std::uniform_int_distribution<std::size_t>(0, std::size(texts) - 1)(random)];
}

namespace {

// Row (from 1) of the column values: block offset 1 holds the width, offset 2 the mesh.
constexpr int kValueRow = 4;
// A layer's index is its row minus this, so row 7 is layer 0.
constexpr int kFirstLayerRow = 7;
// Sheet columns per device column: sheet column 17 is block 2, offset 1.
constexpr int kBlock = 8;

std::string Trimmed(const std::string& text)
{
    // Only spaces and tabs are trimmed; a text of nothing but those gives "".
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits at every comma and trims each part. An empty text yields one empty part, "1,,2" yields
// "1", "" and "2", and a trailing comma yields a trailing empty part.
std::vector<std::string> Parts(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(','); ; at = text.find(',', from)) {
        parts.push_back(Trimmed(text.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

bool IsNumber(const std::string& text)
{
    // The first-character check rejects leading whitespace and words such as "inf" or "nan", which
    // strtod would accept. The text must then be consumed whole, so "1e5x" fails while an
    // out-of-range "1e999" passes.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+' ||
                          text[0] == '.'))
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// The value the cell gives, as the record's type holds it.
double AsFloat(const std::string& text) { return static_cast<float>(std::strtod(text.c_str(), nullptr)); }
double AsDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Compares exactly; each mismatch ends in "; " so that several can be concatenated.
std::string Differs(const char* what, double held, double given)
{
    if (held == given)
        return std::string();
    return StrFormat("%s holds %.9g where the cell gives %.9g; ", what, held, given);
}

std::string MeshNotImported(const CMeshSettings& mesh, const std::vector<std::string>& n)
{
    std::string why;
    // A count below its floor is held at the floor, which the import names the cell for. A count
    // of 0 is unset: the deck save fills it in, as the save of an opened file does.
    if (AsDouble(n[0]) != 0.0 || mesh.m_nMeshNum <= 0)
        why += Differs("the mesh count", mesh.m_nMeshNum, AsDouble(n[0]));
    why += Differs("the mesh ratio", mesh.m_fRatio, AsFloat(n[1]));
    // With only two numbers in the cell, the shift centre is expected to be 0.
    why += Differs("the shift centre", mesh.m_dShiftCenter, n.size() == 3 ? AsDouble(n[2]) : 0.0);
    return why;
}

}  // namespace

std::string OtherNumberText(const std::string& own, std::mt19937& random)
{
    // Only parts that parse as numbers are candidates; empty parts and words stay as they are.
    std::vector<std::string> parts = Parts(own);
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (IsNumber(parts[i]))
            numbers.push_back(i);
    if (numbers.empty())
        return std::string();
    const std::string values[] = {"4e38", "-4e38", "1e999", "-1e999", "1e-400", "0.375", "2.5e1", "17"};
    // For own "10, 0.5", picking index 1 and "17" gives "10,17"; the spaces are lost because the
    // parts were trimmed.
    const std::size_t which = numbers[std::uniform_int_distribution<std::size_t>(0, numbers.size() - 1)(random)];
    parts[which] = values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(random)];
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? "," : "") + parts[i];
    return text;
}

bool NumbersOfText(const std::string& text, std::vector<std::string>& numbers)
{
    // Empty parts stay as "" so each number keeps its position: ",3" gives {"", "3"} and true,
    // while "," gives false.
    numbers = Parts(text);
    bool any = false;
    for (const std::string& part : numbers) {
        if (!part.empty() && !IsNumber(part))
            return false;
        any = any || !part.empty();
    }
    return any;
}

std::string CellNumbersNotImported(const CTessaronDoc& doc, const CellChange& change, const std::string& text)
{
    std::vector<std::string> n;
    if (!NumbersOfText(text, n))
        return std::string();
    // Sheet s (from 1) is z-segment s - 1.
    const CZSegment& segment = doc.m_ZSegments.at(static_cast<std::size_t>(change.sheet - 1));
    // Sheet column 10 is block 1, offset 2.
    const int block = change.column / kBlock, offset = change.column % kBlock;
    if (block >= segment.GetColumnCount())
        return "the device has no column " + std::to_string(block + 1);
    const CColumnRec& column = segment.GetColumn(block);
    // In the value row, offset 1 with one number is the width and offset 2 with two or three
    // numbers is the mesh; any other shape says nothing.
    if (change.row == kValueRow) {
        if (offset == 1 && n.size() == 1)
            return Differs("the column's width", column.m_Size.m_fLowerWidth, AsFloat(n[0]));
        if (offset == 2 && (n.size() == 2 || n.size() == 3) && !n[0].empty() && !n[1].empty())
            return MeshNotImported(column.m_Mesh, n);
        return std::string();
    }
    const int layer = change.row - kFirstLayerRow;
    // Rows above the layers, or beyond this column's layer count, say nothing; a layer row is
    // checked as a single position.
    if (change.row < kFirstLayerRow || layer >= column.GetLayersInUse())
        return std::string();
    return LayerCellNumbersNotImported(doc, change.sheet - 1, change.column, {layer}, text);
}

std::string LayerCellNumbersNotImported(const CTessaronDoc& doc, int zsegment, int sheetColumn,
                                        const std::vector<int>& layers, const std::string& text)
{
    std::vector<std::string> n;
    if (!NumbersOfText(text, n))
        return std::string();
    const CZSegment& segment = doc.m_ZSegments.at(static_cast<std::size_t>(zsegment));
    const int block = sheetColumn / kBlock, offset = sheetColumn % kBlock;
    if (block >= segment.GetColumnCount())
        return "the device has no column " + std::to_string(block + 1);
    const CColumnRec& column = segment.GetColumn(block);
    std::string why;
    // Each missing position is reported and skipped, while the other positions are still checked.
    for (const int layer : layers) {
        if (layer < 0 || layer >= column.GetLayersInUse()) {
            why += "the column has no layer " + std::to_string(layer + 1) + "; ";
            continue;
        }
        // Offset 1 holds the thickness and the two edge widths; an empty part leaves that value
        // unchecked.
        if (offset == 1 && n.size() <= 3) {
            // The row's thickness is every column's; the edge widths are the column's own.
            if (!n[0].empty())
                for (int c = 0; c < segment.GetColumnCount(); ++c)
                    if (layer < segment.GetColumn(c).GetLayersInUse())
                        why += Differs("a layer's thickness", segment.GetColumn(c).GetLayer(layer).m_fHeight,
                                       AsFloat(n[0]));
            const CLayerRec& own = column.GetLayer(layer);
            if (n.size() > 1 && !n[1].empty())
                why += Differs("the lower width", own.m_fLowerWidth, AsFloat(n[1]));
            if (n.size() > 2 && !n[2].empty())
                why += Differs("the upper width", own.m_fUpperWidth, AsFloat(n[2]));
        }
        // Only the first block's offset 5 carries the row mesh, and it is checked against every
        // column that has the layer.
        if (offset == 5 && block == 0 && (n.size() == 2 || n.size() == 3) && !n[0].empty() && !n[1].empty())
            for (int c = 0; c < segment.GetColumnCount(); ++c)
                if (layer < segment.GetColumn(c).GetLayersInUse())
                    why += MeshNotImported(segment.GetColumn(c).GetLayer(layer).m_Mesh, n);
    }
    return why;
}

void ApplyCellChange(CExcelWorkbook& workbook, const CellChange& change)
{
    // GetItem takes the sheet number from 1, as CellChange holds it.
    CExcelWorksheet sheet = workbook.GetWorksheets().GetItem(change.sheet);
    const std::string name = MakeCellName(change.row - 1, change.column);
    // A delete copies the row's cells without the target column and stores them back with SetRow;
    // a row that has no data is left alone.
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
    // A blank writes two spaces, while a clear writes an empty text.
    const char* const blanks = change.kind == CellChange::kBlank ? "  " : "";
    sheet.GetRange(name, name).SetValue(change.kind == CellChange::kOtherText ? change.text : blanks);
}

std::vector<CellChange> CellsWithText(const CExcelWorkbook& workbook,
                                      const std::function<bool(const CWorksheetData& data, int row)>& taken)
{
    std::vector<CellChange> cells;
    CExcelSheets sheets = workbook.GetWorksheets();
    for (int s = 1; s <= sheets.GetCount(); ++s) {
        const CWorksheetData& data = sheets.GetItem(s).Data();
        for (const auto& [row, rowCells] : data.Rows()) {
            // The data row (from 0) is converted to a row from 1 before it is given to taken.
            const int r = row + 1;
            if (!taken(data, r))
                continue;
            // Only cells with a value count, and offset 7 of each block is skipped; every entry
            // starts as kClear with no text.
            for (const CRowCell& cell : rowCells)
                if (cell.m_Cell.m_bHasValue && cell.m_nColumn % kBlock != kBlock - 1)
                    cells.push_back(CellChange{s, r, cell.m_nColumn, CellChange::kClear, std::string()});
        }
    }
    return cells;
}

std::string CellTextOf(const CExcelWorkbook& workbook, int sheet, int row, int column)
{
    // Converts the 1-based row to the 0-based one GetCells takes.
    return workbook.GetWorksheets().GetItem(sheet).GetCells(row - 1, column, row - 1, column).GetValue();
}

std::map<std::string, std::string> CarriedSections(const std::string& carried)
{
    std::map<std::string, std::string> sections;
    std::istringstream lines(carried);
    // Lines before the first z-segment, such as "z-segments 2", go under "device".
    std::string line, key = "device";
    int z = 0, c = 0, l = 0;
    while (std::getline(lines, line)) {
        // The trailing space keeps "z-segments" from matching. Contact lines and layer detail
        // lines fall into the current key, and filler layers get keys like any other layer.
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

namespace {

// The capital letters of `text` from `at` on, and the digits (at most nine, as a row's).
std::string NameLetters(const std::string& text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && text[end] >= 'A' && text[end] <= 'Z')
        ++end;
    return text.substr(at, end - at);
}

std::string NameDigits(const std::string& text, std::size_t at)
{
    // Returns "" when no digit follows or more than nine do; the cap keeps std::stol in range even
    // where long is 32 bits.
    std::size_t end = at;
    while (end < text.size() && end - at < 9 && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end < text.size() && text[end] >= '0' && text[end] <= '9' ? std::string() : text.substr(at, end - at);
}

}  // namespace

bool NamesCell(const std::vector<std::string>& texts, const std::string& cell)
{
    // "Sheet2!B22" is named by itself or within a range down its column ("Sheet2!B21:B40").
    const std::size_t bang = cell.rfind('!');
    // Without a '!', prefix is empty and letters stay empty, so the check below returns false.
    const std::string prefix = cell.substr(0, bang + 1);
    const std::string letters = bang == std::string::npos ? std::string() : NameLetters(cell, bang + 1);
    const std::string digits = letters.empty() ? std::string() : NameDigits(cell, bang + 1 + letters.size());
    // The cell must be exactly sheet, '!', capital letters and digits, with nothing after them.
    if (digits.empty() || bang + 1 + letters.size() + digits.size() != cell.size())
        return false;
    const long row = std::stol(digits);
    for (const std::string& text : texts)
        for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
            std::size_t next = at + prefix.size();
            const std::string column = NameLetters(text, next);
            next += column.size();
            const std::string first = NameDigits(text, next);
            // The letters must match exactly, so "BC7" never names "B7"; "Sheet1!B70" reads its
            // row as 70, which is not 7.
            if (column != letters || first.empty())
                continue;
            next += first.size();
            long last = std::stol(first);
            // An end is taken only in the same column: "B21:B40" gives 21..40, so B22 matches,
            // while "B21:C40" counts as B21 alone.
            if (next < text.size() && text[next] == ':' && NameLetters(text, next + 1) == letters) {
                const std::string end = NameDigits(text, next + 1 + letters.size());
                if (!end.empty())
                    last = std::stol(end);
            }
            if (std::stol(first) <= row && row <= last)
                return true;
        }
    return false;
}
