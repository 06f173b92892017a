/*
 * Lists the structure changes a user could make to an exported workbook, applies one to the
 * worksheet data, and works out what the import should then give. AllStructureChanges names, for
 * each sheet, an insert and a delete at every row up to one past the last and at every column,
 * three changes for each bold, non-blank cell, a rename, and a move for each sheet but the last.
 * ApplyStructureChange carries one of them out. DeviceWithoutDeletedData splits the carried device
 * text into z-segments, columns, contacts and layers, finds in the sheet which part the changed
 * row holds, and joins the text again without it. It returns an empty string for any change it
 * does not follow. A change's row counts from 1 and its column from 0, while the worksheet data
 * keys its rows from 0.
 */
#include "StructureChanges.h"

#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"

#include <regex>
#include <sstream>

namespace {

// Each device column takes eight worksheet columns, so block b starts at column b * 8.
constexpr int kBlock = 8;
// Row, counted from 1, of the first layer row under the headings of rows 3 and 6.
constexpr int kFirstLayerRow = 7;

// The sheet number counts from 1, as AllStructureChanges numbers the sheets.
CWorksheetData& SheetData(const CExcelWorkbook& workbook, int sheet)
{
    return workbook.GetWorksheets().GetItem(sheet).Data();
}

// The row counts from 1 and the column from 0. The text comes back without leading or trailing
// blanks, tabs, CRs and LFs, so "  top \n" reads as "top". Row 0, a missing cell and an all-blank
// cell all read as empty.
std::string Text(const CWorksheetData& data, int row, int column)
{
    const CCellData* cell = row >= 1 ? data.FindCell(row - 1, column) : nullptr;
    if (!cell)
        return std::string();
    const std::size_t first = cell->m_strText.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string()
                                      : cell->m_strText.substr(first, cell->m_strText.find_last_not_of(" \t\r\n") - first + 1);
}

// Where a row (from 0) goes when a row is inserted before `from` (by 1) or `from` is deleted (by
// -1, the row itself then goes nowhere: -1).
int MovedRow(int row, int from, int by)
{
    // For example, with from = 3: row 2 stays where it is. Inserting moves row 3 to 4, while
    // deleting drops row 3 and moves row 5 to 4.
    if (row < from)
        return row;
    if (by > 0)
        return row + 1;
    return row == from ? -1 : row - 1;
}

void ShiftRows(CWorksheetData& data, int from, int by)
{
    // Builds a new sheet that keeps the name and column widths and moves every row and row height
    // through MovedRow. The deleted row's cells and its height are left out.
    CWorksheetData moved;
    moved.m_strName = data.m_strName;
    moved.m_ColumnWidths = data.m_ColumnWidths;
    for (const auto& [row, cells] : data.Rows())
        if (MovedRow(row, from, by) >= 0)
            moved.SetRow(MovedRow(row, from, by), cells);
    for (const auto& [row, height] : data.m_RowHeights)
        if (MovedRow(row, from, by) >= 0)
            moved.m_RowHeights[MovedRow(row, from, by)] = height;
    data = moved;
}

void ShiftColumns(CWorksheetData& data, int from, int by)
{
    // The name and row heights are kept. Each row, even one left with no cells, is set again under
    // its own number.
    CWorksheetData moved;
    moved.m_strName = data.m_strName;
    moved.m_RowHeights = data.m_RowHeights;
    for (const auto& [row, cells] : data.Rows()) {
        CRowCells shifted;
        for (const CRowCell& cell : cells) {
            if (by < 0 && cell.m_nColumn == from)
                continue;
            CRowCell copy = cell;
            // With from = 2, inserting moves columns 2 and up one to the right. Deleting drops
            // column 2, moves column 3 to 2 and leaves column 1 where it is.
            if (cell.m_nColumn > from || (by > 0 && cell.m_nColumn == from))
                copy.m_nColumn += by;
            shifted.push_back(copy);
        }
        moved.SetRow(row, std::move(shifted));
    }
    data = moved;
}

void ClearCell(CWorksheetData& data, int row, int column)
{
    // The row counts from 1. A row that is not held is left alone, and a row whose only cell goes
    // stays held with no cells.
    const auto found = data.Rows().find(row - 1);
    if (found == data.Rows().end())
        return;
    CRowCells cells;
    for (const CRowCell& cell : found->second)
        if (cell.m_nColumn != column)
            cells.push_back(cell);
    data.SetRow(row - 1, std::move(cells));
}

// --- The device as CarriedDevice writes it, in parts that a deleted row takes out ---

struct CarriedColumn {
    // The "  column " line, holding keys such as w=.
    std::string line;
    // The "    bottom " and "    top " lines, in the order they were read.
    std::vector<std::string> contacts;
    std::vector<std::string> layers;  // each with its lines
};

// A "z-segment " line, its "  zplanes=" geometry line, and its columns.
struct CarriedZsegment {
    std::string head;
    std::string geometry;
    std::vector<CarriedColumn> columns;
};

// The "z-segments " line, and the z-segments in their order.
struct Carried {
    std::string head;
    std::vector<CarriedZsegment> zsegments;
};

Carried ParseCarried(const std::string& text)
{
    // Each line gets its newline back, and any line matching none of the prefixes is added to the
    // last layer of the last column. The lines must come in the device's own order: a z-segment
    // before its geometry and columns, a column before its contacts and layers, and a layer before
    // its extra lines, because back() is taken without a check.
    Carried carried;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line += "\n";
        if (line.rfind("z-segments ", 0) == 0)
            carried.head = line;
        else if (line.rfind("z-segment ", 0) == 0)
            carried.zsegments.push_back({line, std::string(), {}});
        else if (line.rfind("  zplanes=", 0) == 0)
            carried.zsegments.back().geometry = line;
        else if (line.rfind("  column ", 0) == 0)
            carried.zsegments.back().columns.push_back({line, {}, {}});
        else if (line.rfind("    bottom ", 0) == 0 || line.rfind("    top ", 0) == 0)
            carried.zsegments.back().columns.back().contacts.push_back(line);
        else if (line.rfind("    layer ", 0) == 0)
            carried.zsegments.back().columns.back().layers.push_back(line);
        else
            carried.zsegments.back().columns.back().layers.back() += line;
    }
    return carried;
}

std::string Join(const Carried& carried)
{
    // Writes the head first, then for each z-segment its head and geometry, then each column's
    // line, contacts and layers. Text that ends in a newline and is parsed and joined comes back
    // unchanged.
    std::string text = carried.head;
    for (const CarriedZsegment& z : carried.zsegments) {
        text += z.head + z.geometry;
        for (const CarriedColumn& c : z.columns) {
            text += c.line;
            for (const std::string& contact : c.contacts)
                text += contact;
            for (const std::string& layer : c.layers)
                text += layer;
        }
    }
    return text;
}

// The value of "key=" in a line, up to the next blank.
std::string ValueOf(const std::string& line, const std::string& key)
{
    // Example: on "  column 1 w=2.5 h=3\n" with key "w", the value starts three characters past
    // the blank before "w" and ends at the next blank, giving "2.5". A value at the end of the
    // line ends at its newline.
    const std::size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return std::string();
    const std::size_t from = at + key.size() + 2;
    return line.substr(from, line.find_first_of(" \n", from) - from);
}

void RemoveLayers(CarriedZsegment& z, int first, int count)
{
    // The range [first, first + count) is cut from every column and clamped to each column's own
    // layers. A column with no more than `first` layers is left as it is.
    for (CarriedColumn& column : z.columns) {
        const int end = std::min(first + count, static_cast<int>(column.layers.size()));
        if (first >= end)
            continue;
        column.layers.erase(column.layers.begin() + first, column.layers.begin() + end);
        // A column's width is that of its first layer.
        if (first == 0 && !column.layers.empty()) {
            // Example: a line with w=3 whose layers were lower=3 and lower=5 has its width
            // replaced by 5 once the first layer goes.
            const std::string width = ValueOf(column.line, "w");
            column.line.replace(column.line.find(" w=" + width) + 3, width.size(), ValueOf(column.layers[0], "lower"));
        }
    }
}

// The main layer rows of a worksheet: each row's first layer position and its number of layers
// (one, or the rows of the included structure it refers to).
struct LayerRows {
    // The rows count from 1. positions is each row's first layer index within a column, and counts
    // is how many layers that row stands for.
    std::vector<int> rows, positions, counts;
    std::vector<std::pair<int, int>> includedBlocks;  // heading row, the main row's index
};

int IncludedRows(const CWorksheetData& data, int heading, int columns)
{
    // Counts the rows below the heading in which any block has text in its second column, stopping
    // at the first row where none does. Example: a heading on row 20 with text on rows 21 and 22
    // but not on 23 gives 2.
    int n = 0;
    for (;; ++n) {
        bool layer = false;
        for (int b = 0; b < columns; ++b)
            layer = layer || !Text(data, heading + 1 + n, b * kBlock + 1).empty();
        if (!layer)
            return n;
    }
}

LayerRows ReadLayerRows(const CWorksheetData& data)
{
    // The device has as many columns as row 3 holds text at columns 0, 8, 16 and so on.
    int columns = 0;
    while (!Text(data, 3, columns * kBlock).empty())
        ++columns;
    LayerRows found;
    // Column A such as 3;["ring"] refers to an included structure, and match[1] is ["ring"]. That
    // name is then looked for in column A of a later row.
    static const std::regex reference(R"(^\d+;(\[".*"\])$)");
    int position = 0;
    // Reads from row 7 down to the first row with no text in any block. Example: a plain row 7, a
    // row 8 that refers to a structure of three rows, and a plain row 9 give positions 0, 1, 4 and
    // counts 1, 3, 1. A reference whose name is never found counts as one layer.
    for (int r = kFirstLayerRow;; ++r) {
        bool holds = false;
        for (int c = 0; c < columns * kBlock; ++c)
            holds = holds || !Text(data, r, c).empty();
        if (!holds)
            break;
        int count = 1;
        std::smatch match;
        const std::string a = Text(data, r, 0);
        if (std::regex_match(a, match, reference))
            for (int h = r + 1; h < data.RowCount() + 1; ++h)
                if (Text(data, h, 0) == match[1].str()) {
                    count = IncludedRows(data, h, columns);
                    found.includedBlocks.emplace_back(h, static_cast<int>(found.rows.size()));
                    break;
                }
        found.rows.push_back(r);
        found.positions.push_back(position);
        found.counts.push_back(count);
        position += count;
    }
    return found;
}

// Contact rows hold "bottom" or "top" in a block's fourth column.
bool IsEdge(const std::string& text) { return text == "bottom" || text == "top"; }

}  // namespace

std::string StructureChange::Describe() const
{
    // Indexed by kind, so this list must keep the order of StructureChange's kinds.
    static const char* const kinds[] = {"row inserted before", "row deleted",     "column inserted before",
                                        "column deleted",      "heading cleared", "heading merged with the next cell",
                                        "sheet renamed",       "sheet moved after the next",
                                        "heading given another text"};
    // Example: deleting row 5 of sheet 1 reads "Sheet1: row deleted 5".
    std::string text = "Sheet" + std::to_string(sheet) + ": " + kinds[kind];
    if (kind == kInsertRow || kind == kDeleteRow)
        text += " " + std::to_string(row);
    if (kind == kInsertColumn || kind == kDeleteColumn)
        text += " " + MakeCellName(0, column).substr(0, MakeCellName(0, column).size() - 1);
    if (kind == kClearHeading || kind == kMergeHeading || kind == kChangeHeading)
        text += " " + MakeCellName(row - 1, column);
    return text;
}

std::vector<StructureChange> AllStructureChanges(const CExcelWorkbook& workbook)
{
    std::vector<StructureChange> changes;
    const int sheets = workbook.GetWorksheets().GetCount();
    for (int s = 1; s <= sheets; ++s) {
        const CWorksheetData& data = SheetData(workbook, s);
        // Inserting at one past the last row is an insert after every row.
        for (int r = 1; r <= data.RowCount() + 1; ++r) {
            changes.push_back({StructureChange::kInsertRow, s, r, 0});
            changes.push_back({StructureChange::kDeleteRow, s, r, 0});
        }
        for (int c = 0; c <= data.ColumnCount(); ++c) {
            changes.push_back({StructureChange::kInsertColumn, s, 0, c});
            changes.push_back({StructureChange::kDeleteColumn, s, 0, c});
        }
        for (const auto& [row, cells] : data.Rows())
            for (const CRowCell& cell : cells)
                if (!cell.m_Cell.m_strText.empty() && workbook.Data().m_Styles.Get(cell.m_Cell.m_nStyle).m_bBold) {
                    changes.push_back({StructureChange::kClearHeading, s, row + 1, cell.m_nColumn});
                    changes.push_back({StructureChange::kMergeHeading, s, row + 1, cell.m_nColumn});
                    changes.push_back({StructureChange::kChangeHeading, s, row + 1, cell.m_nColumn});
                }
        changes.push_back({StructureChange::kRenameSheet, s, 0, 0});
        // The last sheet has no next sheet to swap with.
        if (s < sheets)
            changes.push_back({StructureChange::kMoveSheet, s, 0, 0});
    }
    return changes;
}

void ApplyStructureChange(CExcelWorkbook& workbook, const StructureChange& change)
{
    CWorksheetData& data = SheetData(workbook, change.sheet);
    switch (change.kind) {
    // The change's row counts from 1 and is passed to ShiftRows from 0, while columns are passed
    // as they are.
    case StructureChange::kInsertRow: ShiftRows(data, change.row - 1, 1); break;
    case StructureChange::kDeleteRow: ShiftRows(data, change.row - 1, -1); break;
    case StructureChange::kInsertColumn: ShiftColumns(data, change.column, 1); break;
    case StructureChange::kDeleteColumn: ShiftColumns(data, change.column, -1); break;
    case StructureChange::kClearHeading: ClearCell(data, change.row, change.column); break;
    // The merged cell keeps the text of its first cell.
    case StructureChange::kMergeHeading: ClearCell(data, change.row, change.column + 1); break;
    case StructureChange::kRenameSheet: data.m_strName = "Renamed " + data.m_strName; break;
    // Swaps all of the two sheets' data, names included.
    case StructureChange::kMoveSheet: std::swap(data, SheetData(workbook, change.sheet + 1)); break;
    // Another word in the heading's place, as one typed over it.
    case StructureChange::kChangeHeading:
        // Writes through the workbook's range rather than the data, so that "Layer_num" becomes
        // "Note Layer_num".
        workbook.GetWorksheets().GetItem(change.sheet).GetRange(MakeCellName(change.row - 1, change.column),
                                                               MakeCellName(change.row - 1, change.column))
            .SetValue("Note " + Text(data, change.row, change.column));
        break;
    }
}

std::string DeviceWithoutDeletedData(const CExcelWorkbook& exported, const std::string& carried,
                                     const StructureChange& change)
{
    const CWorksheetData& data = SheetData(exported, change.sheet);
    Carried device = ParseCarried(carried);
    if (change.sheet > static_cast<int>(device.zsegments.size()))
        return std::string();
    CarriedZsegment& z = device.zsegments[static_cast<std::size_t>(change.sheet - 1)];
    const int r = change.row;
    if (change.kind == StructureChange::kMergeHeading && change.column == 0 && (r == 1 || r == 2)) {
        // "z-segment 1 [type] [remark]": the merged text is empty.
        std::size_t open = z.head.find('[');
        // Example: in "z-segment 1 [ridge] [note]\n" with r = 2, the '[' after the first ']' opens
        // "[note]", and its text is erased to leave "[]".
        if (r == 2)
            open = z.head.find('[', z.head.find(']'));
        z.head.erase(open + 1, z.head.find(']', open) - open - 1);
        return Join(device);
    }
    if (change.kind != StructureChange::kDeleteRow)
        return std::string();
    const LayerRows layers = ReadLayerRows(data);
    for (std::size_t j = 0; j < layers.rows.size(); ++j)
        if (layers.rows[j] == r) {
            // A main row takes out all its layers, for example layers 1 to 3 for position 1 and
            // count 3.
            RemoveLayers(z, layers.positions[j], layers.counts[j]);
            return Join(device);
        }
    for (const auto& [heading, main] : layers.includedBlocks)
        if (r > heading && r <= heading + layers.counts[static_cast<std::size_t>(main)]) {
            RemoveLayers(z, layers.positions[static_cast<std::size_t>(main)] + (r - heading - 1), 1);
            return Join(device);
        }
    // The contact rows follow their headings, each column's from the first.
    const int last = layers.rows.empty() ? kFirstLayerRow - 1 : layers.rows.back();
    for (int h = last + 1; h <= data.RowCount(); ++h) {
        if (Text(data, h, 0) != "Contact_num")
            continue;
        // Only the first "Contact_num" after the last main row is looked at, and a deleted row at
        // or above it goes on to the taper check.
        if (r <= h)
            break;
        bool contactRow = false;
        for (std::size_t b = 0; b < z.columns.size(); ++b)
            contactRow = contactRow || IsEdge(Text(data, r, static_cast<int>(b) * kBlock + 3));
        bool contiguous = true;
        for (int k = h + 1; k < r && contiguous; ++k) {
            bool any = false;
            for (std::size_t b = 0; b < z.columns.size(); ++b)
                any = any || IsEdge(Text(data, k, static_cast<int>(b) * kBlock + 3));
            contiguous = any;
        }
        // The deleted row must be a contact row, and so must every row between it and the heading.
        if (!contactRow || !contiguous)
            break;
        // Example: heading 15 and r = 17 remove contact 1 from each column that has more than one
        // contact.
        for (CarriedColumn& column : z.columns)
            if (r - h - 1 < static_cast<int>(column.contacts.size()))
                column.contacts.erase(column.contacts.begin() + (r - h - 1));
        return Join(device);
    }
    if (Text(data, r, 0) == "taper_line;taper_points") {
        int t = 0;
        // t counts the taper rows directly above r, so the first taper row has t = 0 and erases "
        // (0.5,20)" in the example below.
        while (Text(data, r - 1 - t, 0) == "taper_line;taper_points")
            ++t;
        // "  zplanes=1 z=0..10 taper (0.5,20) (1.25,0)": the point t goes.
        std::size_t at = z.geometry.find(" (");
        for (int k = 0; k < t; ++k)
            at = z.geometry.find(" (", at + 1);
        z.geometry.erase(at, z.geometry.find(')', at) - at + 1);
        return Join(device);
    }
    return std::string();
}

bool MovesCells(const CExcelWorkbook& workbook, const StructureChange& change)
{
    // A sheet move always counts as moving cells. A heading change or rename never does.
    const bool rows = change.kind == StructureChange::kInsertRow || change.kind == StructureChange::kDeleteRow;
    const bool columns = change.kind == StructureChange::kInsertColumn || change.kind == StructureChange::kDeleteColumn;
    if (!rows && !columns)
        return change.kind == StructureChange::kMoveSheet;
    // Inserted before `first`, or deleted at it: the cells after it move.
    const int first = rows ? change.row - 1 : change.column;
    // Row indices here count from 0. Example: inserting before row 4 gives first = 3 and moves row
    // 4 itself, while deleting row 4 gives moved = 4 and moves rows 5 on but not the deleted row's
    // own cells. Only cells with text count.
    const int moved = change.kind == StructureChange::kInsertRow || change.kind == StructureChange::kInsertColumn
                          ? first
                          : first + 1;
    for (const auto& [row, cells] : SheetData(workbook, change.sheet).Rows())
        for (const CRowCell& cell : cells)
            if ((rows ? row : cell.m_nColumn) >= moved && !Text(SheetData(workbook, change.sheet), row + 1,
                                                                cell.m_nColumn).empty())
                return true;
    return false;
}

std::string ChangedHeadingCell(const CExcelWorkbook& workbook, const StructureChange& change, std::string& text)
{
    if (change.kind != StructureChange::kClearHeading && change.kind != StructureChange::kMergeHeading &&
        change.kind != StructureChange::kChangeHeading)
        return std::string();
    // A merge takes out the text of the cell to the right, so that is the cell whose text goes.
    const int column = change.kind == StructureChange::kMergeHeading ? change.column + 1 : change.column;
    const CWorksheetData& data = SheetData(workbook, change.sheet);
    const CCellData* cell = data.FindCell(change.row - 1, column);
    // text is set only for the three heading kinds, and it is set even when the cell then turns
    // out not to be a bold heading.
    text = Text(data, change.row, column);
    if (!cell || text.empty() || !workbook.Data().m_Styles.Get(cell->m_nStyle).m_bBold)
        return std::string();
    // The cell's address as the sheet's name, "!", and the cell's name.
    return data.m_strName + "!" + MakeCellName(change.row - 1, column);
}

bool NamesSheet(const std::vector<std::string>& texts, const std::string& sheet)
{
    // A match followed by a digit does not count, so the sheet name "Sheet1" is not found in
    // "Sheet12" but is found in "Sheet1.". The character before a match is not checked, so
    // "Renamed Sheet1" counts as well.
    for (const std::string& text : texts)
        for (std::size_t at = text.find(sheet); at != std::string::npos; at = text.find(sheet, at + 1)) {
            const std::size_t end = at + sheet.size();
            if (end == text.size() || text[end] < '0' || text[end] > '9')
                return true;
        }
    return false;
}
