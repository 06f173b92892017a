/*
 * Checks a worksheet's cells against the layout's frame before values are read by position. Each
 * row is described by Slots, one per offset in a column block. CheckRow and CheckBlockRow feed
 * each non-empty cell to Fits, which accepts values, marks matching headings as taken and reports
 * anything else; HeadingsThere then names empty heading slots. Results are combined as `check &&
 * fits`, so every cell is visited and named in one pass. The Holds* queries classify rows without
 * reporting, CheckBelowLayers uses them, and NameUntakenCells reports what no one marked.
 */
#include "spreadsheet/ImportFrame.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "spreadsheet/SheetIOBase.h"
#include "spreadsheet/SheetLayout.h"

namespace {

// A sheet column splits into block and offset by kBlock: column 2 * kBlock + 3 is offset 3 of
// block 2.
constexpr int kBlock = CSheetIOBase::kColumnsPerBlock;
// Offsets within a block: kThickness is a layer row's thickness cell, kEdge a contact row's edge
// cell.
constexpr int kThickness = 1;
constexpr int kEdge = 3;
const char kOutOfFrame[] = "is not where the layout puts it";
const char kNotTheHeading[] = "is not the heading '%s' that the layout puts here: the cells of the worksheet are "
                              "not where the import reads them, so nothing is imported";
const char kNotEmpty[] = "stands where the layout leaves the cell empty: the cells of the worksheet are not "
                         "where the import reads them, so nothing is imported";
const char kHeadingMissing[] = "the layout puts the heading '%s' here, but the cell is empty (cleared, or covered "
                                "by a merged cell): the frame of the worksheet is not the one the import reads by, "
                                "so nothing is imported";
const char kNotRead[] = "stands where the layout has no cell that the import reads; it is not imported";

// The letters of a heading without blanks, in lower case.
std::string HeadingKey(const std::string& text)
{
    // Only space, tab, CR and LF are dropped and only A to Z lowered, so "Mesh; Num" and
    // "mesh;num" give one key while every other character must match exactly.
    std::string key;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

}  // namespace

bool CImportFrame::SameHeading(const std::string& text, const char* heading)
{
    // A null heading never matches, not even an empty cell.
    return heading && HeadingKey(text) == HeadingKey(heading);
}

std::vector<CImportFrame::Slot> CImportFrame::Headings(const char* const* headings, int count)
{
    std::vector<Slot> slots(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        slots[static_cast<std::size_t>(i)] =
            headings[i] ? Slot{Slot::kHeading, headings[i]} : Slot{Slot::kValue, std::string()};
    return slots;
}

bool CImportFrame::CheckHead() const
{
    const std::vector<Slot> values(3, Slot{Slot::kValue, std::string()});
    // Each row is checked whole, so that every cell out of place is named at once.
    bool fits = CheckRow(CSheetLayout::kColumnHeadingRow, Headings(CSheetLayout::kColumnHeadings, 3));
    // The check stands before `&& fits` so that a failure in an earlier row never skips this one.
    // The row after the value row gets no slots, so any cell in it is named.
    fits = CheckRow(CSheetLayout::kColumnValueRow, values) && fits;
    fits = CheckRow(CSheetLayout::kColumnValueRow + 1, {}) && fits;
    fits = CheckRow(CSheetLayout::kLayerHeadingRow, Headings(CSheetLayout::kLayerHeadings, 7)) && fits;
    return fits;
}

bool CImportFrame::Fits(int row, int column, const std::string& text, const std::vector<Slot>& slots) const
{
    // Slots exist only for blocks below m_nColumns. An offset beyond the slot vector, or a kEmpty
    // slot, falls through to the reports below.
    const int block = column / kBlock, offset = column % kBlock;
    const Slot* slot =
        block < m_nColumns && offset < static_cast<int>(slots.size()) ? &slots[static_cast<std::size_t>(offset)] : nullptr;
    // A value slot accepts any text and leaves the cell unmarked here.
    if (slot && slot->kind == Slot::kValue)
        return true;
    if (slot && slot->kind == Slot::kHeading) {
        if (SameHeading(text, slot->text.c_str())) {
            m_sheet.Mark(row, block, offset);
            return true;
        }
        m_sheet.Report(row, block, offset, text, StrFormat(kNotTheHeading, slot->text.c_str()), kOutOfFrame);
        return false;
    }
    // Right of the column blocks, in the rows of their headings and values: a block whose first
    // heading is missing, whose cells the count of the columns would leave out.
    if (block >= m_nColumns && row >= CSheetLayout::kColumnHeadingRow && row <= CSheetLayout::kLayerHeadingRow) {
        // The first column heading found right of the counted blocks means that a further block
        // exists, but its heading cell, where the count stopped, is empty.
        if (SameHeading(text, CSheetLayout::kColumnHeadings[0])) {
            m_sheet.Report(row, block, offset, text,
                           StrFormat("is not where the layout puts it: a column block begins every eight columns, and "
                                     "%s, where the next one begins, is empty; nothing is imported",
                                     m_sheet.CellName(CSheetLayout::kColumnHeadingRow, m_nColumns, 0).c_str()),
                           kOutOfFrame);
            return false;
        }
        m_sheet.Report(row, block, offset, text,
                       StrFormat("stands in a column block whose heading '%s' (%s) is not there: the columns end at "
                                 "the first block without it, so nothing is imported",
                                 CSheetLayout::kColumnHeadings[0],
                                 m_sheet.CellName(CSheetLayout::kColumnHeadingRow, m_nColumns, 0).c_str()),
                       kOutOfFrame);
        return false;
    }
    // Inside the blocks, an empty or absent slot must hold nothing; right of the blocks, outside
    // the heading rows, any cell is out of place.
    m_sheet.Report(row, block, offset, text, kNotEmpty, kOutOfFrame);
    return false;
}

bool CImportFrame::CheckHeadingThere(int row, int block, int offset, const char* heading) const
{
    // Only emptiness is tested here; a wrong heading is reported by Fits.
    if (!m_sheet.Read(row, block, offset).empty())
        return true;
    m_sheet.Refuse(row, block, offset, StrFormat(kHeadingMissing, heading), kHeadingMissing);
    return false;
}

bool CImportFrame::HeadingsThere(int row, int first, int end, const std::vector<Slot>& slots) const
{
    bool there = true;
    for (int block = first; block < end; ++block)
        for (std::size_t offset = 0; offset < slots.size(); ++offset)
            if (slots[offset].kind == Slot::kHeading)
                there = CheckHeadingThere(row, block, static_cast<int>(offset), slots[offset].text.c_str()) && there;
    return there;
}

bool CImportFrame::CheckRow(int row, const std::vector<Slot>& slots) const
{
    bool fits = true;
    m_sheet.VisitRow(row, [&](int column, const std::string& text) { fits = Fits(row, column, text, slots) && fits; });
    // A row whose cells are out of place is named by them; the headings it lacks would say no more.
    return fits && HeadingsThere(row, 0, m_nColumns, slots);
}

bool CImportFrame::CheckBlockRow(int row, int block, const std::vector<Slot>& slots) const
{
    bool fits = true;
    for (int offset = 0; offset < kBlock; ++offset) {
        // Empty cells are skipped; a heading missing among them is caught by HeadingsThere.
        const std::string text = m_sheet.Read(row, block, offset);
        if (!text.empty())
            fits = Fits(row, block * kBlock + offset, text, slots) && fits;
    }
    return fits && HeadingsThere(row, block, block + 1, slots);
}

bool CImportFrame::HoldsLayerRow(int row) const
{
    // Column A of a layer row holds its number or a reference; a label there is another block's.
    const std::string a = m_sheet.Read(row, 0, 0);
    // Text in column A that is neither a count nor holds a ';' rules the row out before any
    // thickness is looked at; an empty column A does not.
    if (!a.empty() && !CImportSheet::IsCountText(a) && a.find(';') == std::string::npos)
        return false;
    for (int b = 0; b < m_nColumns; ++b) {
        std::string thickness, rest;
        // Only the text before the first ',' must be a number, so "2.5, 3" counts by its "2.5".
        CImportSheet::SplitAt(m_sheet.Read(row, b, kThickness), ',', thickness, rest);
        if (CImportSheet::IsNumberText(thickness))
            return true;
    }
    return false;
}

bool CImportFrame::HoldsContactRow(int row) const
{
    for (int b = 0; b < m_nColumns; ++b) {
        const std::string edge = ToLowerAscii(m_sheet.Read(row, b, kEdge));
        // Compared after ToLowerAscii, so "Top" and "BOTTOM" match too.
        if (edge == "bottom" || edge == "top")
            return true;
    }
    return false;
}

bool CImportFrame::HoldsCells(int row) const
{
    bool holds = false;
    // Only columns inside the counted blocks count; cells further right make no difference.
    m_sheet.VisitRow(row, [&](int column, const std::string&) { holds = holds || column < m_nColumns * kBlock; });
    return holds;
}

bool CImportFrame::HoldsBlockCells(int row, int block, int lastOffset) const
{
    for (int offset = 0; offset <= lastOffset; ++offset)
        if (!m_sheet.Read(row, block, offset).empty())
            return true;
    return false;
}

bool CImportFrame::CheckBelowLayers(int end) const
{
    // The layer rows end at the first row without a layer: a layer row further down is one the
    // layers would end above, its cells read as contacts.
    if (HoldsLayerRow(end + 1)) {
        // Only the first block with a non-empty thickness cell is named, so the row is refused
        // once.
        for (int b = 0; b < m_nColumns; ++b)
            if (!m_sheet.Read(end + 1, b, kThickness).empty()) {
                m_sheet.Refuse(end + 1, b, kThickness,
                               StrFormat("a layer row below the empty row %d, where the layers end; nothing is imported",
                                         end));
                break;
            }
        return false;
    }
    // Row end + 1 gets no slots, so any cell in it is named as not empty.
    if (!CheckRow(end + 1, {}))
        return false;
    const int headings = end + 2;
    // A layer or contact row right below an empty heading row is one row lower than the layout
    // puts it: told as such rather than as the headings missing.
    if (HoldsCells(headings) || !(HoldsLayerRow(headings + 1) || HoldsContactRow(headings + 1)))
        return CheckRow(headings, Headings(CSheetLayout::kContactHeadings, 4));
    m_sheet.Refuse(headings, 0, 0,
                   StrFormat("the layout puts the contact headings in this row, two rows below the empty row %d "
                             "where the layers end, but it is empty and row %d holds a %s row; nothing is imported",
                             end, headings + 1, HoldsLayerRow(headings + 1) ? "layer" : "contact"));
    return false;
}

void CImportFrame::NameUntakenCells() const
{
    // Meant for the end of a worksheet, since a cell marked later would already have been named.
    // The column is split into block and offset for the report.
    m_sheet.VisitUnmarked([&](int row, int column, const std::string& text) {
        m_sheet.Report(row, column / kBlock, column % kBlock, text, kNotRead);
    });
}
