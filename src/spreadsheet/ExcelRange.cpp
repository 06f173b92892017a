/*
 * Gives a rectangle of cells on one worksheet the operations the export uses: reading and writing
 * text, changing font, fill, wrap and border through shared styles, and sizing rows and columns. A
 * range keeps the workbook alive through a shared pointer and points at its sheet. Its corners are
 * sorted on construction, and a whole-column range leaves its last row open until LastRow asks the
 * sheet for its row count. The font, interior and borders objects each wrap a copy of a range and
 * route every setter through ChangeStyle, which interns the changed style in the workbook's table.
 * Free functions convert between A1-style names and zero-based row and column numbers.
 */
#include "spreadsheet/ExcelRange.h"

#include "spreadsheet/ExcelPalette.h"
#include "spreadsheet/WorkbookData.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace {

constexpr int kMaxSheetColumns = 16384;
constexpr int kMaxSheetRows = 1048576;
// Characters per point of font size, and the margin, of a fitted column.
constexpr double kDefaultFontSize = 11.0;

// Counts the characters of the longest line, so a two-byte UTF-8 character such as "é" adds one to
// the length, not two.
std::size_t LongestLine(const std::string& text)
{
    std::size_t longest = 0, length = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            longest = std::max(longest, length);
            length = 0;
        } else if ((c & 0xC0) != 0x80) {  // one per character, not per byte
            ++length;
        }
    }
    return std::max(longest, length);
}

}  // namespace

// Reads an A1-style name into zero-based numbers, with the letters read as a base-26 column that
// has no zero digit: "AB12" gives c = 1 * 26 + 2 = 28, so column 27 and row 11. Returns false,
// leaving row and column untouched, when the letters or digits are missing, another character
// follows, or the row is 0.
bool ParseCellName(const std::string& name, int& row, int& column)
{
    std::size_t i = 0;
    long c = 0, r = 0;
    while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i]))) {
        c = c * 26 + (std::toupper(static_cast<unsigned char>(name[i])) - 'A' + 1);
        // Checked after each letter, so a long run of letters fails before the long can overflow.
        if (c > kMaxSheetColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == name.size())
        return false;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
        r = r * 10 + (name[i] - '0');
        if (r > kMaxSheetRows)
            return false;
    }
    if (r < 1)
        return false;
    row = static_cast<int>(r - 1);
    column = static_cast<int>(c - 1);
    return true;
}

std::string ColumnLetters(int column)
{
    std::string letters;
    // Reverses the column reading in ParseCellName: taking 1 off before each step gives digits
    // from 1 to 26, so column 27 starts at n = 28, giving 'B' and then n = 1, which gives 'A',
    // making "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string MakeCellName(int row, int column) { return ColumnLetters(column) + std::to_string(row + 1); }

CExcelRange::CExcelRange(std::shared_ptr<CWorkbookData> workbook, CWorksheetData* sheet, int firstRow,
                         int firstColumn, int lastRow, int lastColumn)
    : m_workbook(std::move(workbook)), m_sheet(sheet), m_firstRow(std::min(firstRow, lastRow)),
      m_firstColumn(std::min(firstColumn, lastColumn)), m_lastRow(std::max(firstRow, lastRow)),
      m_lastColumn(std::max(firstColumn, lastColumn))
{
    // Either end given as kAllRows makes the range span the whole column, and LastRow then follows
    // the sheet's row count at each call.
    if (firstRow == kAllRows || lastRow == kAllRows) {
        m_firstRow = 0;
        m_lastRow = kAllRows;
    }
}

int CExcelRange::LastRow() const { return m_lastRow == kAllRows ? m_sheet->RowCount() - 1 : m_lastRow; }

// Reads only the top-left cell; a cell the sheet does not hold gives empty text.
std::string CExcelRange::GetValue() const
{
    const CCellData* cell = m_sheet->FindCell(m_firstRow, m_firstColumn);
    return cell ? cell->m_strText : std::string();
}

void CExcelRange::SetValue(const std::string& text)
{
    // Every cell of the rectangle is marked as holding a value, even when the text is empty.
    for (int r = m_firstRow; r <= LastRow(); ++r)
        for (int c = m_firstColumn; c <= m_lastColumn; ++c) {
            CCellData& cell = m_sheet->Cell(r, c);
            cell.m_strText = text;
            cell.m_bHasValue = true;
        }
}

CExcelFont CExcelRange::GetFont() const { return CExcelFont(*this); }
CExcelInterior CExcelRange::GetInterior() const { return CExcelInterior(*this); }
CExcelBorders CExcelRange::GetBorders() const { return CExcelBorders(*this); }

CExcelRange CExcelRange::GetEntireColumn() const
{
    return CExcelRange(m_workbook, m_sheet, kAllRows, m_firstColumn, kAllRows, m_lastColumn);
}

CExcelRange CExcelRange::GetResize(int columns) const
{
    CExcelRange resized = *this;
    // Keeps the first column and the rows; a count below 1 still leaves one column.
    resized.m_lastColumn = m_firstColumn + std::max(columns, 1) - 1;
    return resized;
}

// Runs apply once for each distinct style index in the range. The changed copy is interned and the
// old-to-new pair cached, so cells that shared a style end up sharing the new one.
void CExcelRange::ChangeStyleBy(void (*apply)(CCellStyle&, const void*), const void* argument)
{
    CStyleTable& styles = m_workbook->m_Styles;
    // Old format -> new format, worked out once per format; a range holds few formats, and the cell
    // before mostly had the same. The export changes the format of one cell at a time for most of
    // its cells: the first few pairs are kept without a heap allocation.
    constexpr std::size_t kPairsInPlace = 8;
    std::pair<int, int> inPlace[kPairsInPlace];
    std::size_t pairs = 0;
    std::vector<std::pair<int, int>> more;
    auto find = [&](int from) -> const std::pair<int, int>* {
        for (std::size_t i = 0; i < pairs; ++i)
            if (inPlace[i].first == from)
                return &inPlace[i];
        for (const std::pair<int, int>& pair : more)
            if (pair.first == from)
                return &pair;
        return nullptr;
    };
    // The pair used last, so a run of cells with the same style skips the search.
    int lastFrom = -1, lastTo = -1;
    auto change = [&](CCellData& cell) {
        if (cell.m_nStyle != lastFrom) {
            const std::pair<int, int>* known = find(cell.m_nStyle);
            if (!known) {
                CCellStyle style = styles.Get(cell.m_nStyle);
                apply(style, argument);
                const std::pair<int, int> pair(cell.m_nStyle, styles.Intern(style));
                if (pairs < kPairsInPlace) {
                    inPlace[pairs] = pair;
                    known = &inPlace[pairs++];
                } else {
                    more.push_back(pair);
                    // The pointer is read at once, before any later push_back can move the vector.
                    known = &more.back();
                }
            }
            lastFrom = known->first;
            lastTo = known->second;
        }
        cell.m_nStyle = lastTo;
    };
    const int lastRow = LastRow();
    for (int r = m_firstRow; r <= lastRow; ++r)
        m_sheet->VisitCells(r, m_firstColumn, m_lastColumn, change);
}

void CExcelRange::AutoFit()
{
    const CStyleTable& styles = m_workbook->m_Styles;
    for (int c = m_firstColumn; c <= m_lastColumn; ++c) {
        double width = 0.0;
        for (int r = m_firstRow; r <= LastRow(); ++r) {
            const CCellData* cell = m_sheet->FindCell(r, c);
            if (!cell || cell->m_strText.empty())
                continue;
            const CCellStyle& style = styles.Get(cell->m_nStyle);
            const double size = style.m_dFontSize > 0.0 ? style.m_dFontSize : kDefaultFontSize;
            // A worked width: 10 characters in a 22-point font give 10 * 22 / 11 + 1 = 21.
            width = std::max(width, double(LongestLine(cell->m_strText)) * size / kDefaultFontSize + 1.0);
        }
        // A width is capped at 255; a column with no text in the range loses its set width
        // instead.
        if (width > 0.0)
            m_sheet->m_ColumnWidths.Set(c, c, std::min(width, 255.0));
        else
            m_sheet->m_ColumnWidths.Clear(c, c);
    }
}

void CExcelRange::SetColumnWidth(double width)
{
    m_sheet->m_ColumnWidths.Set(m_firstColumn, m_lastColumn, width);
}

void CExcelRange::SetRowHeight(double height)
{
    for (int r = m_firstRow; r <= LastRow(); ++r)
        m_sheet->m_RowHeights[r] = height;
}

void CExcelRange::SetWrapText(bool wrap)
{
    ChangeStyle([wrap](CCellStyle& style) { style.m_bWrapText = wrap; });
}

const CCellStyle& CExcelRange::GetStyle() const
{
    const CCellData* cell = m_sheet->FindCell(m_firstRow, m_firstColumn);
    // A cell the sheet does not hold reads as style 0.
    return m_workbook->m_Styles.Get(cell ? cell->m_nStyle : 0);
}

double CExcelRange::GetColumnWidth() const
{
    const double* width = m_sheet->m_ColumnWidths.Find(m_firstColumn);
    // -1 means the column has no width of its own.
    return width ? *width : -1.0;
}

double CExcelRange::GetRowHeight() const
{
    auto height = m_sheet->m_RowHeights.find(m_firstRow);
    return height == m_sheet->m_RowHeights.end() ? -1.0 : height->second;
}

void CExcelFont::SetName(const std::string& name)
{
    m_range.ChangeStyle([&name](CCellStyle& style) { style.m_strFontName = name; });
}

void CExcelFont::SetSize(double size)
{
    m_range.ChangeStyle([size](CCellStyle& style) { style.m_dFontSize = size; });
}

void CExcelFont::SetBold(bool bold)
{
    m_range.ChangeStyle([bold](CCellStyle& style) { style.m_bBold = bold; });
}

void CExcelInterior::SetColorIndex(int index)
{
    const std::int32_t rgb = PaletteColour(index);
    // A negative palette colour leaves the cell with no fill.
    m_range.ChangeStyle([rgb](CCellStyle& style) { style.m_nFillRgb = rgb < 0 ? CCellStyle::kNoFill : rgb; });
}

void CExcelBorders::SetWeight(int weight)
{
    m_range.ChangeStyle([weight](CCellStyle& style) { style.m_nBorderWeight = weight; });
}
