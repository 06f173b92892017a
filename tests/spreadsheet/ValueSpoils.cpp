/*
 * Builds the single-cell spoils of an exported workbook and the oracle for an import of a spoiled
 * one. The helpers in value_spoils read a worksheet's data by row (from 1) and column (from 0) and
 * find its parts: column blocks of eight counted along row 3, layer rows, the "Z-segment_num"
 * label with its z and taper rows, and contact headings. AllValueSpoils lists spoils from the
 * unchanged workbook and ApplyValueSpoil writes one into it. SpoilNotNamed then compares the
 * carried sections of the unchanged and spoiled imports with the cells that the import's messages
 * name.
 */
#include "ValueSpoils.h"

#include "CellChanges.h"

#include "platform/NumberText.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>

namespace value_spoils {

// Width of a column block: block b starts at column b * 8. Its thickness is at offset 1, its
// contact headings and the cells given a ';' tail at offset 3, and its remark at offset 6
// (kRemark).
constexpr int kBlock = 8;
constexpr int kFirstLayerRow = 7;
constexpr int kRemark = 6;
const char kTaperLabel[] = "taper_line;taper_points";

const CWorksheetData& SheetData(const CExcelWorkbook& workbook, int sheet)
{
    return workbook.GetWorksheets().GetItem(sheet).Data();
}

std::string Text(const CWorksheetData& data, int row, int column)
{
    // Rows count from 1 here, but FindCell takes them from 0, so row 5 reads FindCell(4, column).
    // A row below 1 or a missing cell gives an empty text.
    const CCellData* cell = row >= 1 ? data.FindCell(row - 1, column) : nullptr;
    return cell ? cell->m_strText : std::string();
}

bool Holds(const CWorksheetData& data, int row, int column)
{
    // A cell that holds only blanks, tabs or line breaks counts as empty.
    return Text(data, row, column).find_first_not_of(" \t\r\n") != std::string::npos;
}

int ColumnBlocks(const CWorksheetData& data)
{
    // Counts blocks whose first column holds something in row 3 and stops at the first that does
    // not. With A3 and I3 filled and Q3 empty the count is 2, and a filled Y3 after the gap is not
    // counted.
    int n = 0;
    while (Holds(data, 3, n * kBlock))
        ++n;
    return n;
}

// The row (from 1) of the label "Z-segment_num" in column A, 0 when there is none.
int GeometryLabelRow(const CWorksheetData& data)
{
    // Returns the first match from the top, so any later label is never seen.
    for (int r = 1; r <= data.RowCount(); ++r)
        if (Text(data, r, 0) == "Z-segment_num")
            return r;
    return 0;
}

// The rows of the taper cells below the block's label row.
std::vector<int> TaperRows(const CWorksheetData& data, int label)
{
    std::vector<int> rows;
    // Taper rows start three rows below the label, because the label row and the two rows below it
    // hold the z cells in column B. They run while column A is exactly kTaperLabel: with the label
    // at row 20 and A23 and A24 labelled, the result is {23, 24}.
    for (int r = label + 3; Text(data, r, 0) == kTaperLabel; ++r)
        rows.push_back(r);
    return rows;
}

// The rows that hold layers: those from row 7 to the first that holds nothing, and those below
// the heading of an included structure's block (a cell ["name"] in column A) to the first without
// a thickness.
std::vector<int> LayerRows(const CWorksheetData& data, int blocks)
{
    std::vector<int> rows;
    // A row is a layer row when the thickness cell (offset 1) of any block holds something.
    auto holdsThickness = [&](int r) {
        for (int b = 0; b < blocks; ++b)
            if (Holds(data, r, b * kBlock + 1))
                return true;
        return false;
    };
    // The first run stops at the first row with no thickness in any block.
    for (int r = kFirstLayerRow; holdsThickness(r); ++r)
        rows.push_back(r);
    static const std::regex heading(R"(^\[".*"\]$)");
    // Each heading row from row 7 down starts a further run, so the rows come back in scan order
    // rather than sorted.
    for (int h = kFirstLayerRow; h <= data.RowCount(); ++h)
        if (std::regex_match(Text(data, h, 0), heading))
            for (int r = h + 1; holdsThickness(r); ++r)
                rows.push_back(r);
    return rows;
}

// The text written by a kPlainRemark spoil. SpoilNotNamed counts a plain remark as carried when
// this text appears in a section of the spoiled block.
const char kPlainRemarkText[] = "kept remark 7";
// A column holds this many bottom contacts.
constexpr int kContactsPerColumn = 8;

// The row (from 1) of the contact headings of column block `block` ("edge" at offset 3), when the
// nine rows below them hold nothing but contacts (a block further down would be written over); 0
// otherwise.
int ContactHeadingRow(const CWorksheetData& data, int block)
{
    // Only the first row with "edge" at the block's offset 3 is judged. If that row fails, 0 is
    // returned without looking further down.
    for (int r = kFirstLayerRow; r <= data.RowCount(); ++r) {
        if (Text(data, r, block * kBlock + 3) != "edge")
            continue;
        // The ten rows below the headings (r+1 to r+10) are scanned over the first eight blocks. A
        // filled cell whose own block has an empty offset-3 cell in that row is no contact, and it
        // makes the result 0. With headings at row 12, rows 13 to 22 are checked.
        for (int below = r + 1; below <= r + kContactsPerColumn + 2; ++below)
            for (int c = 0; c < 8 * kBlock; ++c)
                if (Holds(data, below, c) && Text(data, below, (c / kBlock) * kBlock + 3).empty())
                    return 0;
        return r;
    }
    return 0;
}

// How many taper points a geometry line of a carried device gives: "... taper (0.5,20) (1.25,0)".
int PointsOf(const std::string& geometry) { return static_cast<int>(std::count(geometry.begin(), geometry.end(), '(')); }

// The lines of a section.
std::vector<std::string> Lines(const std::string& section)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Splits at each '\n'. A final line break adds no empty line, an empty section gives no lines,
    // and two breaks in a row give an empty line: "a\n\nb\n" gives {"a", "", "b"}.
    for (std::size_t at = section.find('\n'); at != std::string::npos; at = section.find('\n', from)) {
        lines.push_back(section.substr(from, at - from));
        from = at + 1;
    }
    if (from < section.size())
        lines.push_back(section.substr(from));
    return lines;
}

std::string CellOf(const CExcelWorkbook& workbook, int sheet, int row, int column)
{
    // Uses the worksheet's own name and turns the row back to 0-based. Row 19, column 1 of a sheet
    // named Sheet2 gives "Sheet2!B19".
    return workbook.GetWorksheets().GetItem(sheet).GetName() + "!" + MakeCellName(row - 1, column);
}

// The taper cells of worksheet `sheet` that no message names.
std::vector<std::string> UnnamedTaperCells(const CExcelWorkbook& workbook, int sheet,
                                           const std::vector<std::string>& texts)
{
    // Checks column B of each taper row with NamesCell against the import's messages. A sheet with
    // no geometry label gives none.
    const CWorksheetData& data = SheetData(workbook, sheet);
    std::vector<std::string> unnamed;
    const int label = GeometryLabelRow(data);
    if (label == 0)
        return unnamed;
    for (const int r : TaperRows(data, label))
        if (!NamesCell(texts, CellOf(workbook, sheet, r, 1)))
            unnamed.push_back(CellOf(workbook, sheet, r, 1));
    return unnamed;
}

}  // namespace value_spoils

using namespace value_spoils;

std::string ValueSpoil::Cell(const CExcelWorkbook& workbook) const { return CellOf(workbook, sheet, row, column); }

std::string ValueSpoil::Describe() const
{
    // Indexed by Kind, so these eight names must follow the enum's order. The prefix is "Sheet"
    // and the number, not the worksheet's name: "Sheet2: taper cell B19 given '1;4'".
    static const char* const kinds[] = {"z cell",       "taper cell",           "remark cell",
                                        "header cell",  "taper row added at",   "plain remark cell",
                                        "cell with a ';'", "ninth bottom contact at"};
    return "Sheet" + std::to_string(sheet) + ": " + kinds[kind] + " " + MakeCellName(row - 1, column) + " given '" +
           text + "'";
}

std::vector<ValueSpoil> AllValueSpoils(const CExcelWorkbook& workbook)
{
    static const char* const taperTexts[] = {"1;4", "4,4", "1", "x;4,4", "0;4,4", "1;x,4", "10;4,4", "1;4,4x", ";4,4",
                                             "1;4,"};
    static const char* const remarkTexts[] = {"clad\nlayer d=9", "a\r$layer d=9", "clad,##Layer7", "a\r\nb",
                                              "a\n\n$b", "end,##Layer2\n$x"};
    static const char* const headerTexts[] = {"remark\nend_layer", "a\rb", "a\r\n$b"};
    std::vector<ValueSpoil> spoils;
    // Geometry sheets are counted over every sheet before any spoil is made, because a taper row
    // is added only when two or more sheets hold a label.
    const int sheets = workbook.GetWorksheets().GetCount();
    int geometries = 0;
    for (int s = 1; s <= sheets; ++s)
        geometries += GeometryLabelRow(SheetData(workbook, s)) > 0 ? 1 : 0;
    for (int s = 1; s <= sheets; ++s) {
        const CWorksheetData& data = SheetData(workbook, s);
        // B1 and B2, the header cells, are spoiled on every sheet.
        for (const int r : {1, 2})
            for (const char* text : headerTexts)
                spoils.push_back({ValueSpoil::kHeaderText, s, r, 1, text});
        const int blocks = ColumnBlocks(data);
        // Each layer row of each block gets every remark text in its remark column.
        for (const int r : LayerRows(data, blocks))
            for (int b = 0; b < blocks; ++b)
                for (const char* text : remarkTexts)
                    spoils.push_back({ValueSpoil::kRemarkText, s, r, b * kBlock + kRemark, text});
        for (const int r : LayerRows(data, blocks))
            for (int b = 0; b < blocks; ++b) {
                spoils.push_back({ValueSpoil::kPlainRemark, s, r, b * kBlock + kRemark, kPlainRemarkText});
                for (const char* tail : {";x", ";1;ab", ";", "; vs9"})
                    spoils.push_back({ValueSpoil::kAfterSemicolon, s, r, b * kBlock + 3, Text(data, r, b * kBlock + 3) + tail});
                const std::string number = Text(data, r, b * kBlock);
                // The layer number cell (offset 0) is spoiled only when it is non-empty and has no
                // ';' yet.
                if (!number.empty() && number.find(';') == std::string::npos)
                    for (const char* tail : {";ab", ";", ";[x]", ";[\"nope.layer\"]"})
                        spoils.push_back({ValueSpoil::kAfterSemicolon, s, r, b * kBlock, number + tail});
            }
        for (int b = 0; b < blocks; ++b) {
            const int edge = ContactHeadingRow(data, b);
            if (edge > 0)
                spoils.push_back({ValueSpoil::kContactPastLimit, s, edge + kContactsPerColumn + 1, b * kBlock + 3, "bottom"});
        }
        const int label = GeometryLabelRow(data);
        if (label == 0)
            continue;
        // A z cell that is no number (or no count of z planes), and a z end below its start.
        for (const int r : {label + 1, label + 2})
            for (const std::string& text : {std::string("ten"), Text(data, r, 1) + " 4", std::string("1e999"),
                                            std::string("-"), std::string("")})
                spoils.push_back({ValueSpoil::kZText, s, r, 1, text});
        // The label row's B cell gets texts that are no whole count.
        for (const char* text : {"x", "2.5", "-1", "1e999", "3 planes"})
            spoils.push_back({ValueSpoil::kZText, s, label, 1, text});
        // strtod gives 0 when the start is no number. A start of 10 gives an end of "9.5", half a
        // unit below it.
        const double from = std::strtod(Text(data, label + 1, 1).c_str(), nullptr);
        spoils.push_back({ValueSpoil::kZText, s, label + 2, 1, StrFormat("%.17g", from - 0.5)});
        const std::vector<int> tapers = TaperRows(data, label);
        for (std::size_t i = 0; i < tapers.size(); ++i) {
            for (const char* text : taperTexts)
                spoils.push_back({ValueSpoil::kTaperText, s, tapers[i], 1, text});
            // A point of another line than its place.
            spoils.push_back({ValueSpoil::kTaperText, s, tapers[i], 1, std::to_string(i + 2) + ";4,4"});
        }
        // The added row goes just below the last taper row: with the label at 20 and two taper
        // rows it lands at row 25.
        if (geometries > 1)
            spoils.push_back({ValueSpoil::kTaperRowAdded, s, label + 3 + static_cast<int>(tapers.size()), 1, "2;5,5"});
    }
    return spoils;
}

void ApplyValueSpoil(CExcelWorkbook& workbook, const ValueSpoil& spoil)
{
    CExcelWorksheet sheet = workbook.GetWorksheets().GetItem(spoil.sheet);
    if (spoil.kind == ValueSpoil::kContactPastLimit) {
        // first is the block's first column. Rows row-8 to row get contacts numbered 1 to 9, so
        // the fourth (k = 3) gets "4", "3, 3.5", "ohmic" and "bottom" at offsets 0 to 3.
        const int first = spoil.column - 3;
        for (int r = spoil.row - kContactsPerColumn; r <= spoil.row; ++r) {
            const int k = r - (spoil.row - kContactsPerColumn);
            const std::string texts[] = {std::to_string(k + 1), StrFormat("%d, %d.5", k, k), "ohmic", "bottom"};
            for (int offset = 0; offset < 4; ++offset) {
                const std::string name = MakeCellName(r - 1, first + offset);
                sheet.GetRange(name, name).SetValue(texts[offset]);
            }
        }
        return;
    }
    if (spoil.kind == ValueSpoil::kTaperRowAdded) {
        // The taper label goes into column A so that TaperRows takes the new row in. The text then
        // goes into column B like any other kind.
        const std::string label = MakeCellName(spoil.row - 1, 0);
        sheet.GetRange(label, label).SetValue(kTaperLabel);
    }
    const std::string name = MakeCellName(spoil.row - 1, spoil.column);
    sheet.GetRange(name, name).SetValue(spoil.text);
}

std::string SpoilNotNamed(const CExcelWorkbook& spoiled, const ValueSpoil& spoil, const std::string& unchanged,
                          const std::string& imported, const std::vector<std::string>& texts)
{
    const std::string cell = spoil.Cell(spoiled);
    // The written file would be one its open refuses.
    if (spoil.kind == ValueSpoil::kContactPastLimit)
        return "a column of nine bottom contacts is imported";
    const std::map<std::string, std::string> before = CarriedSections(unchanged), after = CarriedSections(imported);
    // A plain remark is carried into its own column's layer, or named.
    const std::string column = "z" + std::to_string(spoil.sheet) + "/c" + std::to_string(spoil.column / kBlock + 1) + "/";
    const bool carried = spoil.kind == ValueSpoil::kPlainRemark &&
                         std::any_of(after.begin(), after.end(), [&](const auto& section) {
                             return section.first.compare(0, column.size(), column) == 0 &&
                                    section.second.find(kPlainRemarkText) != std::string::npos;
                         });
    // Every other spoiling text is one the import cannot read as it stands.
    if (!carried && !NamesCell(texts, cell))
        return cell + " is imported without a word";
    std::string why;
    // A section added or lost shows only here. The loop below skips keys missing from before and
    // never visits keys missing from after.
    if (before.size() != after.size())
        why += "the device has other columns or layers than the workbook's; ";
    for (const auto& [key, lines] : after) {
        const auto was = before.find(key);
        if (was == before.end() || was->second == lines)
            continue;
        // "z2", "z2/c1" or "z2/c1/l3".
        const int z = std::atoi(key.c_str() + 1);
        const std::size_t c = key.find("/c"), l = key.find("/l");
        const bool ownSheet = z == spoil.sheet;
        if (l != std::string::npos) {
            const int block = std::atoi(key.c_str() + c + 2) - 1;
            const bool ownCell = spoil.kind == ValueSpoil::kRemarkText || spoil.kind == ValueSpoil::kPlainRemark ||
                                 spoil.kind == ValueSpoil::kAfterSemicolon;
            // A changed layer is let pass only under a remark, plain remark or ';' tail spoil on
            // the same sheet and in the same block.
            if (!(ownSheet && ownCell && spoil.column / kBlock == block))
                why += key + " differs: " + was->second + " became " + lines + "; ";
            continue;
        }
        if (c != std::string::npos) {
            // A changed block section is never let pass.
            why += key + " differs: " + was->second + " became " + lines + "; ";
            continue;
        }
        // The header line, then the geometry: its z planes and range, then its taper points.
        const std::vector<std::string> old = Lines(was->second), now = Lines(lines);
        // An empty section or a changed count of lines is reported outright.
        if (old.size() != now.size() || old.empty()) {
            why += key + " differs: " + was->second + " became " + lines + "; ";
            continue;
        }
        // The header line may change only under a header spoil on its own sheet.
        if (old[0] != now[0] && !(ownSheet && spoil.kind == ValueSpoil::kHeaderText))
            why += key + "'s header " + old[0] + " became " + now[0] + "; ";
        if (old.size() < 2)
            continue;
        const std::size_t oldTaper = old[1].find(" taper"), nowTaper = now[1].find(" taper");
        // The part before " taper" holds the z planes and range, and may change only under a z
        // spoil on its own sheet.
        if (old[1].substr(0, oldTaper) != now[1].substr(0, nowTaper) && !(ownSheet && spoil.kind == ValueSpoil::kZText))
            why += key + "'s geometry " + old[1] + " became " + now[1] + "; ";
        // Changed taper points pass only when every taper cell of sheet z is named. Each unnamed
        // cell adds a reason.
        if (old[1].substr(oldTaper) != now[1].substr(nowTaper))
            for (const std::string& unnamed : UnnamedTaperCells(spoiled, z, texts))
                why += key + "'s taper points " + old[1].substr(oldTaper) + " became " + now[1].substr(nowTaper) +
                       " without naming " + unnamed + "; ";
    }
    // A taper cell that gives no point of its z-segment is named.
    for (int s = 1; s <= spoiled.GetWorksheets().GetCount(); ++s) {
        // Sheets with no section, no label or no geometry line are skipped.
        const auto section = after.find("z" + std::to_string(s));
        const CWorksheetData& data = SheetData(spoiled, s);
        const int label = GeometryLabelRow(data);
        if (section == after.end() || label == 0 || Lines(section->second).size() < 2)
            continue;
        const int cells = static_cast<int>(TaperRows(data, label).size());
        const int named = cells - static_cast<int>(UnnamedTaperCells(spoiled, s, texts).size());
        const int points = PointsOf(Lines(section->second)[1]);
        // The cells beyond the points must be named. With 4 taper cells and 3 points at least 1
        // must be named, and once the points reach the count of cells nothing is required.
        if (named < cells - points)
            why += StrFormat("z%d has %d taper points of %d cells, and %d of them are named; ", s, points, cells, named);
    }
    // Empty only when no check above added a reason.
    return why;
}
