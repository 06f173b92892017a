// The blocks at the top of a worksheet (device header, column block, layer headings), the contact
// block, and the formatting that follows once a sheet is filled: colour bands, separator rows and
// separator columns.

#include "spreadsheet/ExcelExporter.h"

#include "document/TessaronDoc.h"
#include "platform/NumberText.h"
#include "spreadsheet/ExcelPalette.h"
#include "spreadsheet/SheetLayout.h"
#include "spreadsheet/WorkbookData.h"

#include <algorithm>
#include <cmath>

namespace {

// Colour indexes of the bands.
constexpr int kHeaderColour = 37;
constexpr int kColumnColour = 34;
constexpr int kLayerColour = 36;
constexpr int kContactColour = 40;
constexpr int kIncludedColour = 3;
constexpr int kGratingColour = 44;
constexpr int kGeometryColour = 34;
constexpr int kSeparatorColour = 3;
constexpr int kThinBorder = 2;
constexpr double kSeparatorRowHeight = 5.0;
constexpr double kSeparatorColumnWidth = 0.5;
constexpr int kSeparatorOffset = 7;

// Unset is matched within 0.0001 of kUnsetValue, not by exact equality, so a value that went
// through a float and back still counts as unset.
bool IsUnset(double value) { return std::abs(value - kUnsetValue) <= 0.0001; }

}  // namespace

void CExcelExporter::AutoFitColumns(const CExcelWorksheet& sheet, int columns)
{
    if (columns < 1)
        return;
    // Only row 0 is taken, widened to whole sheet columns; with 3 blocks the columns 0 to 3 *
    // kColumnsPerBlock - 1 are fitted. Zero or fewer blocks fit nothing.
    sheet.GetCells(0, 0, 0, columns * kColumnsPerBlock - 1).GetEntireColumn().AutoFit();
}

void CExcelExporter::WriteDeviceHeader(int zseg, const CExcelWorksheet& sheet)
{
    const CZSegment& segment = m_pDoc->m_ZSegments[static_cast<std::size_t>(zseg)];
    // Labels go in offset 0 with the last argument true, and the two header comments go in offset
    // 1 of the same rows.
    WriteCell(sheet, 1, 0, 0, CSheetLayout::kHeaderLabels[0], true);
    WriteCell(sheet, 1, 0, 1, segment.m_strHeaderComment[0], false);
    WriteCell(sheet, 2, 0, 0, CSheetLayout::kHeaderLabels[1], true);
    WriteCell(sheet, 2, 0, 1, segment.m_strHeaderComment[1], false);
}

void CExcelExporter::WriteColumnBlock(int& row, const CExcelWorksheet& sheet, int zseg)
{
    const CZSegment& segment = m_pDoc->m_ZSegments[static_cast<std::size_t>(zseg)];
    // The column range spans the heading row and the values row below it, which is why row then
    // moves on by two.
    m_ColumnRange = {row, row + 1};
    for (int b = 0; b < segment.GetColumnCount(); ++b) {
        const CColumnRec& column = segment.GetColumn(b);
        for (int offset = 0; offset < 3; ++offset)
            WriteCell(sheet, row, b, offset, CSheetLayout::kColumnHeadings[offset], true);
        WriteCell(sheet, row + 1, b, 0, StrFormat("%d", b + 1), false);
        // A column's width is the lower width of its first layer, the same value that
        // ColumnWidthOf gives the layer rows.
        WriteCell(sheet, row + 1, b, 1, Number(column.GetLayer(0).m_fLowerWidth, true), false);
        // The shift centre goes with the count and ratio: the import reads it as the third value.
        WriteCell(sheet, row + 1, b, 2, FormatMeshValues(column.m_Mesh, NumberForm::exact), false);
    }
    row += 2;
}

void CExcelExporter::WriteLayerHeadings(int& row, int columns, const CExcelWorksheet& sheet)
{
    // Only the start is set here; WriteLayerRows sets m_LayerRange.last once the layer rows are
    // written.
    m_LayerRange.first = row;
    for (int b = 0; b < columns; ++b)
        for (int offset = 0; offset < 7; ++offset)
            WriteCell(sheet, row, b, offset, CSheetLayout::kLayerHeadings[offset], true);
    row += 1;
}

void CExcelExporter::WriteContactHeadings(int row, int columns, const CExcelWorksheet& sheet)
{
    for (int b = 0; b < columns; ++b)
        for (int offset = 0; offset < 4; ++offset)
            WriteCell(sheet, row, b, offset, CSheetLayout::kContactHeadings[offset], true);
}

void CExcelExporter::WriteContactBlock(int& row, int zseg, const CExcelWorksheet& sheet)
{
    const CZSegment& segment = m_pDoc->m_ZSegments[static_cast<std::size_t>(zseg)];
    // The range starts as the heading row alone, and it stays so when no column has a contact.
    m_ContactRange = {row, row};
    WriteContactHeadings(row, segment.GetColumnCount(), sheet);
    row += 1;
    // Every column's contacts start in the first contact row; the block ends with the longest list.
    int deepest = row;
    for (int c = 0; c < segment.GetColumnCount(); ++c) {
        const CColumnContacts contacts = segment.GetColumn(c).m_Contacts;
        int own = row;
        WriteBottomContacts(own, c, sheet, contacts);
        WriteTopContacts(own, c, sheet, contacts);
        // Example: with the first contact row at 10, a column with two bottoms and one top ends
        // with own at 13, so deepest becomes 13 and last becomes 12. A later column with one
        // contact (own 11) changes nothing.
        if (own > deepest) {
            deepest = own;
            m_ContactRange.last = own - 1;
        }
    }
    // The row left empty below the longest list is m_ContactRange.last + 1 when a contact was
    // written, which SetSeparatorRowHeights then narrows.
    row = deepest + 1;
}

void CExcelExporter::WriteContactRow(int row, int column, const CExcelWorksheet& sheet, const CContactRange& range,
                                     const char* edge)
{
    WriteCell(sheet, row, column, 0, StrFormat("%d", range.m_nContactNum), false);
    // From and to share one cell, joined by ", ".
    WriteCell(sheet, row, column, 1, Number(range.m_fFrom, true) + ", " + Number(range.m_fTo, true), false);
    std::string type = range.m_strType;
    if (!IsUnset(range.m_dWorkFunction)) {
        // The cell gives the work function to single precision: an import gives it back so.
        const std::string workFunction = Number(static_cast<float>(range.m_dWorkFunction), true);
        type += "," + workFunction;
        // The text is read back and compared with the stored double; when they differ, the
        // shortening is recorded against the sheet's z-segment rather than refused.
        if (StrToD(workFunction) != range.m_dWorkFunction)
            m_Omissions.NoteShortened(m_nSheetZseg, std::string("work_function of ") + edge + "_contact");
    }
    WriteCell(sheet, row, column, 2, type, false);
    WriteCell(sheet, row, column, 3, edge, false);
}

void CExcelExporter::WriteBottomContacts(int& row, int column, const CExcelWorksheet& sheet,
                                         const CColumnContacts& contacts)
{
    // The shared row advances once per contact, bottoms before tops, so the caller's row ends just
    // past both lists.
    for (const CBottomContact& range : contacts.GetBottoms())
        WriteContactRow(row++, column, sheet, range, "bottom");
}

void CExcelExporter::WriteTopContacts(int& row, int column, const CExcelWorksheet& sheet, const CColumnContacts& contacts)
{
    for (const CTopContact& range : contacts.GetTops())
        WriteContactRow(row++, column, sheet, range, "top");
}

void CExcelExporter::FormatBand(const CExcelRange& range, int columns, int colourIndex, bool oneCell)
{
    // The band keeps the rows of the given range and is made one column wide, or as wide as all
    // blocks together.
    CExcelRange band = range.GetResize(oneCell ? 1 : columns * kColumnsPerBlock);
    // Wrapping, fill and borders in one pass over the band's cells (as setting them one after
    // another through the range's wrapping, interior and borders would leave them).
    const std::int32_t rgb = PaletteColour(colourIndex);
    band.ChangeStyle([rgb, oneCell](CCellStyle& style) {
        style.m_bWrapText = true;
        // PaletteColour gives a negative value for an index it cannot map, and that becomes no
        // fill rather than a colour.
        style.m_nFillRgb = rgb < 0 ? CCellStyle::kNoFill : rgb;
        // One-cell bands, the separator columns, get no border.
        if (!oneCell)
            style.m_nBorderWeight = kThinBorder;
    });
}

void CExcelExporter::ColourBlocks(const CExcelWorksheet& sheet, int columns)
{
    auto band = [&](int first, int last, int colour) {
        // The ranges hold the row numbers that the writers were given; GetCells is given each of
        // them less one.
        FormatBand(sheet.GetCells(first - 1, 0, last - 1, 0), columns, colour, false);
    };
    band(1, 2, kHeaderColour);
    band(m_ColumnRange.first, m_ColumnRange.last, kColumnColour);
    band(m_LayerRange.first, m_LayerRange.last, kLayerColour);
    band(m_ContactRange.first, m_ContactRange.last, kContactColour);
    for (const auto& [range, colour] : {std::make_pair(m_IncludedRange, kIncludedColour),
                                        std::make_pair(m_GratingRange, kGratingColour),
                                        std::make_pair(m_GeometryRange, kGeometryColour)})
        if (range.first > 0 && range.first < range.last)
            band(range.first, range.last, colour);
}

void CExcelExporter::SetSeparatorRowHeights(const CExcelWorksheet& sheet, int columns)
{
    auto separatorRow = [&](int row) { sheet.GetCells(row - 1, 0, row - 1, 0).SetRowHeight(kSeparatorRowHeight); };
    // Each separator is the row just after a block's last row.
    separatorRow(m_ColumnRange.last + 1);
    separatorRow(m_LayerRange.last + 1);
    separatorRow(m_ContactRange.last + 1);
    if (m_IncludedRange.first > 0 && m_IncludedRange.first < m_IncludedRange.last)
        separatorRow(m_IncludedRange.last + 1);
    // The geometry block's separator comes above it, at first - 1, and only when that row is above
    // row 1.
    if (m_GeometryRange.first > 1)
        separatorRow(m_GeometryRange.first - 1);

    // The separator columns reach down to the deepest of the contact, grating and geometry blocks.
    const int lastRow = std::max({m_ContactRange.last, m_GratingRange.last, m_GeometryRange.last});
    for (int b = 0; b < columns; ++b) {
        // Offset 7 is the sheet column just after a block's seven layer cells; block 1, for
        // example, gets kColumnsPerBlock + 7.
        const int column = b * kColumnsPerBlock + kSeparatorOffset;
        CExcelRange separator = sheet.GetCells(0, column, lastRow - 1, column);
        separator.SetColumnWidth(kSeparatorColumnWidth);
        // With oneCell true the full column height is kept but one column wide, filled in the
        // separator colour without borders.
        FormatBand(separator, columns, kSeparatorColour, true);
    }
}
