// The frame of a worksheet (the headings of rows 3 and 6, the empty rows between the blocks, the
// contact headings, the labels of the grating and 3d-Geometry blocks) that the import checks
// before it reads cells by their places, through File > Export Excel and File > Import Excel:
// changes a spreadsheet user makes to the exports of the example devices, each either refused
// with the cell that is out of place named, or imported as the device the workbook carries. Also
// what the import says of cells it does not read, of worksheets without a 3d-Geometry block, of
// worksheets whose z ranges do not follow each other, and in the status bar.

#include "CarriedDevice.h"
#include "CellChanges.h"
#include "ExportImportFixture.h"
#include "StructureChanges.h"

#include "platform/NumberText.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/SheetIOBase.h"
#include "spreadsheet/WorkbookData.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace import_frame_test {

std::string ExamplesFolder() { return std::string(TESSARON_FIXTURES) + "/../../examples/"; }

const char kRidge[] = "ridge";                     // the layer builder's export of examples/ridge.layer
const char kFlare[] = "flare";                     // the 3-D editor's of examples/flare.sol
const char kGrating[] = "ridge_two_columns";       // the 3-D editor's of a device with a grating

// The row (from 1) of the first cell of the sheet that holds the text, in column A.
int RowOf(const CExcelWorkbook& workbook, int sheet, const std::string& text)
{
    for (const auto& [row, cells] : workbook.GetWorksheets().GetItem(sheet).Data().Rows())
        for (const CRowCell& cell : cells)
            if (cell.m_Cell.m_strText == text)
                return row + 1;
    return 0;
}

void SetCell(CExcelWorkbook& workbook, int sheet, const std::string& name, const std::string& text)
{
    workbook.GetWorksheets().GetItem(sheet).GetRange(name, name).SetValue(text);
}

// The cell of column `letter` in the row of the grating block's label.
std::string GratingCell(const CExcelWorkbook& workbook, const char* letter, const char* label)
{
    return letter + std::to_string(RowOf(workbook, 1, label));
}

// Copies the cells of the column block `from` (from 0) of every row into the blocks after it up to
// `blocks`, each with the number of its own column in the value row 4.
void RepeatBlock(CExcelWorkbook& workbook, int sheet, int from, int blocks)
{
    CExcelWorksheet worksheet = workbook.GetWorksheets().GetItem(sheet);
    std::vector<std::pair<int, CRowCell>> cells;
    for (const auto& [row, rowCells] : worksheet.Data().Rows())
        for (const CRowCell& cell : rowCells)
            if (cell.m_nColumn >= from * 8 && cell.m_nColumn < from * 8 + 8)
                cells.emplace_back(row + 1, cell);
    for (int b = from + 1; b < blocks; ++b)
        for (const auto& [row, cell] : cells) {
            const std::string name = CSheetIOBase::ColumnName(b, cell.m_nColumn - from * 8) + std::to_string(row);
            const bool number = row == 4 && cell.m_nColumn == from * 8;
            SetCell(workbook, sheet, name, number ? std::to_string(b + 1) : cell.m_Cell.m_strText);
        }
}

// Layer rows 7 to 6 + layers, each a copy of the first layer row with its own number: the rows
// below (the contacts) are written over.
void FillLayerRows(CExcelWorkbook& workbook, int layers, int columns)
{
    std::vector<std::string> first;
    for (int c = 0; c < columns * 8; ++c) {
        const CCellData* cell = workbook.GetWorksheets().GetItem(1).Data().FindCell(6, c);
        first.push_back(cell ? cell->m_strText : std::string());
    }
    for (int layer = 1; layer <= layers; ++layer)
        for (int c = 0; c < columns * 8; ++c) {
            const std::string name = CSheetIOBase::ColumnName(0, c) + std::to_string(6 + layer);
            const std::string& text = first[static_cast<std::size_t>(c)];
            SetCell(workbook, 1, name, c % 8 == 0 && !text.empty() ? std::to_string(layer) : text);
        }
}

struct FrameCase {
    const char* name;
    const char* device;
    std::function<void(CExcelWorkbook&)> change;
    // The messages (the first line of each), none when the import gives the unchanged device.
    std::vector<std::string> says;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

StructureChange Structure(StructureChange::Kind kind, int sheet, int row, int column)
{
    return StructureChange{kind, sheet, row, column};
}

std::function<void(CExcelWorkbook&)> Apply(StructureChange change)
{
    return [change](CExcelWorkbook& workbook) { ApplyStructureChange(workbook, change); };
}

const char kOutOfPlace[] = "' is not the heading '%s' that the layout puts here: the cells of the worksheet are not "
                           "where the import reads them, so nothing is imported";

std::string NotTheHeading(const std::string& cell, const std::string& text, const char* heading)
{
    return cell + ": '" + text + StrFormat(kOutOfPlace, heading);
}

const char kMissing[] = ": the layout puts the heading '%s' here, but the cell is empty (cleared, or covered by a "
                        "merged cell): the frame of the worksheet is not the one the import reads by, so nothing is "
                        "imported";

std::string HeadingMissing(const std::string& cell, const char* heading) { return cell + StrFormat(kMissing, heading); }

const FrameCase kFrameCases[] = {
    // A cell of a no-break space in the empty row below the layers: the row is refused, naming it.
    {"a no-break space below the layers", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "B12", "\u00a0"); },
     {"Sheet1!B12: '\u00a0' is not a thickness (a number), so nothing is imported",
      "Sheet1!J12: the layer row has no thickness in this column, so nothing is imported"}},
    // A row inserted among the layer rows ends the layers above it: the rows below are named.
    {"an empty row above row 9", kRidge, Apply(Structure(StructureChange::kInsertRow, 1, 9, 0)),
     {"Sheet1!B10: a layer row below the empty row 9, where the layers end; nothing is imported"}},
    {"an empty row above row 7", kRidge, Apply(Structure(StructureChange::kInsertRow, 1, 7, 0)),
     {"Sheet1!B8: a layer row below the empty row 7, where the layers end; nothing is imported"}},
    // The second column block's heading cleared: its cells would be left out.
    {"the heading I3 cleared", kRidge,
     [](CExcelWorkbook& w) { SetCell(w, 1, "I3", ""); },
     {"Sheet1!J3: 'Width' stands in a column block whose heading 'Column_num' (Sheet1!I3) is not there: the columns "
      "end at the first block without it, so nothing is imported"}},
    // A column inserted in a block moves the cells right of it under other headings.
    {"a column inserted at F", kRidge, Apply(Structure(StructureChange::kInsertColumn, 1, 0, 5)),
     {"Sheet1!J3: 'Column_num' is not where the layout puts it: a column block begins every eight columns, and "
      "Sheet1!I3, where the next one begins, is empty; nothing is imported"}},
    {"a column inserted at L", kRidge, Apply(Structure(StructureChange::kInsertColumn, 1, 0, 11)),
     {"Sheet1!R3: 'Column_num' is not where the layout puts it: a column block begins every eight columns, and "
      "Sheet1!Q3, where the next one begins, is empty; nothing is imported"}},
    // A heading of row 6 under another: the cells below it would be read as that one's.
    {"a column inserted at F and a column deleted at P", kRidge,
     [](CExcelWorkbook& w) {
         ApplyStructureChange(w, Structure(StructureChange::kInsertColumn, 1, 0, 5));
         ApplyStructureChange(w, Structure(StructureChange::kDeleteColumn, 1, 0, 8));
     },
     {NotTheHeading("Sheet1!G6", "Mesh;num,ratio,(shft_ctr)", "Remark")}},
    {"the last sheet's A3 cleared", kFlare, [](CExcelWorkbook& w) { SetCell(w, 3, "A3", ""); },
     {"The worksheet Sheet3 holds no column (its cell A3 is empty): a z-segment without columns cannot be saved, so "
      "the workbook is not imported."}},
    // Every heading and label the export writes is checked, in every block: one cleared (or
    // covered by a merged cell, which keeps the first cell's text) is named, and nothing imported.
    {"the heading D14 cleared", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "D14", ""); },
     {HeadingMissing("Sheet1!D14", "edge")}},
    {"the headings C14 and D14 merged", kRidge, Apply(Structure(StructureChange::kMergeHeading, 1, 14, 2)),
     {HeadingMissing("Sheet1!D14", "edge")}},
    {"the headings A14 to D14 merged", kRidge,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"B14", "C14", "D14"})
             SetCell(w, 1, cell, "");
     },
     {HeadingMissing("Sheet1!B14", "from-to")}},
    {"the heading L14 cleared", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "L14", ""); },
     {HeadingMissing("Sheet1!L14", "edge")}},
    {"the heading B3 cleared", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "B3", ""); },
     {HeadingMissing("Sheet1!B3", "Width")}},
    {"the heading S3 cleared", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "S3", ""); },
     {HeadingMissing("Sheet1!S3", "Mesh;num,ratio, (shft_ctr)")}},
    {"the headings A6 and B6 merged", kRidge, Apply(Structure(StructureChange::kMergeHeading, 1, 6, 0)),
     {HeadingMissing("Sheet1!B6", "Thickness, (lower_width, higher_width)")}},
    {"the heading M6 cleared", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "M6", ""); },
     {HeadingMissing("Sheet1!M6", "doping")}},
    {"the heading W6 cleared", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "W6", ""); },
     {HeadingMissing("Sheet1!W6", "Remark")}},
    {"the label A1 cleared", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "A1", ""); },
     {HeadingMissing("Sheet1!A1", "Dev_type:")}},
    {"the label A2 changed", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "A2", "Note"); },
     {"Sheet2!A2: 'Note' is not the label Remark that the layout puts here, so nothing is imported"}},
    // Letter case and blanks aside, a heading is the layout's.
    {"headings in other letter case and with trailing blanks", kRidge,
     [](CExcelWorkbook& w) {
         SetCell(w, 1, "B3", "WIDTH ");
         SetCell(w, 1, "A14", "contact_num");
     },
     {}},
    {"the 3d-Geometry title cleared", kFlare, [](CExcelWorkbook& w) { SetCell(w, 1, "A17", ""); },
     {HeadingMissing("Sheet1!A17", "3d-Geometry")}},
    {"the label Z-segment_from cleared", kFlare, [](CExcelWorkbook& w) { SetCell(w, 1, "A19", ""); },
     {HeadingMissing("Sheet1!A19", "Z-segment_from")}},
    {"the label Z-segment_num cleared", kFlare, [](CExcelWorkbook& w) { SetCell(w, 3, "A18", ""); },
     {HeadingMissing("Sheet3!A18", "Z-segment_num")}},
    {"the label Z-segment_num changed to a text holding it", kFlare,
     [](CExcelWorkbook& w) { SetCell(w, 1, "A18", "no segment_num here"); },
     {"Sheet1!A18: 'no segment_num here' is not the label Z-segment_num that the layout puts here, so nothing is "
      "imported"}},
    {"the title cleared and the label changed", kFlare,
     [](CExcelWorkbook& w) {
         SetCell(w, 1, "A17", "");
         SetCell(w, 1, "A18", "segment_num");
     },
     {HeadingMissing("Sheet1!A17", "3d-Geometry"),
      "Sheet1!A18: 'segment_num' is not the label Z-segment_num that the layout puts here, so nothing is imported"}},
    {"a taper label cleared", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "A21", ""); },
     {"Sheet2!B21: '1;4,4' stands where the layout puts a taper point, but the label taper_line;taper_points beside "
      "it (Sheet2!A21) is empty, so nothing is imported",
      HeadingMissing("Sheet2!A21", "taper_line;taper_points")}},
    // The row below the taper points, where the label of one more would stand: the cells it holds
    // are named with the label missing.
    {"a text below the taper rows", kFlare, [](CExcelWorkbook& w) { SetCell(w, 1, "B22", "x"); },
     {"Sheet1!B22: 'x' stands where the layout puts a taper point, but the label taper_line;taper_points beside it "
      "(Sheet1!A22) is empty, so nothing is imported",
      HeadingMissing("Sheet1!A22", "taper_line;taper_points")}},
    {"a grating label cleared", kGrating,
     [](CExcelWorkbook& w) { SetCell(w, 1, GratingCell(w, "I", "lo_layer"), ""); },
     {HeadingMissing("Sheet1!I20", "lo_layer")}},
    {"a grating heading cleared", kGrating,
     [](CExcelWorkbook& w) { SetCell(w, 1, "K" + std::to_string(RowOf(w, 1, "grating_order") - 1), ""); },
     {HeadingMissing("Sheet1!K17", "macro_name")}},
    {"row 5 deleted", kRidge, Apply(Structure(StructureChange::kDeleteRow, 1, 5, 0)),
     {"Sheet1!A5: 'Layer_num; ([layer_link])' stands where the layout leaves the cell empty: the cells of the "
      "worksheet are not where the import reads them, so nothing is imported"}},
    {"row 6 deleted", kRidge, Apply(Structure(StructureChange::kDeleteRow, 1, 6, 0)),
     {NotTheHeading("Sheet1!A6", "1", "Layer_num; ([layer_link])")}},
    {"a row of the grating block deleted", kGrating,
     [](CExcelWorkbook& w) {
         ApplyStructureChange(w, Structure(StructureChange::kDeleteRow, 1, RowOf(w, 1, "hi_layer"), 0));
     },
     {"Sheet1!I19: 'lo_layer' is not the label hi_layer that the layout puts here, so nothing is imported"}},
    // The worksheets are the z-segments in their order.
    {"the second sheet moved after the third", kFlare, Apply(Structure(StructureChange::kMoveSheet, 2, 0, 0)),
     {"Sheet2!B19: '14' starts the z-segment before the z-segment of the worksheet before it ends (Sheet3!B20: "
      "'34'): the worksheets are the z-segments in their order, so nothing is imported"}},
    // A z range not read as written would leave its z-segment at 0 to 0 between the others.
    {"a z end that is no number", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "B20", "ten"); },
     {"Sheet2!B20: 'ten' is not a number: the z range of the worksheet is not read as written, so nothing is "
      "imported"}},
    {"a z start that is no number", kFlare, [](CExcelWorkbook& w) { SetCell(w, 3, "B19", "2 4"); },
     {"Sheet3!B19: '2 4' is not a number: the z range of the worksheet is not read as written, so nothing is "
      "imported"}},
    {"a z end below its start", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "B20", "12"); },
     {"Sheet2!B20: '12' is below the z-segment's start 14: the z range of the worksheet is not read as written, so "
      "nothing is imported"}},
    {"the second sheet's 3d-Geometry block cleared", kFlare,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"A17", "A18", "B18", "A19", "B19", "A20", "B20", "A21", "B21"})
             SetCell(w, 2, cell, "");
     },
     {"You did not set z-segment info in sheet 2",
      "The worksheet Sheet2 has no 3d-Geometry block, so its z-segment would run from 0 to 0, before the z-segment of "
      "the worksheet before it ends (Sheet1!B20: '10'): the worksheets are the z-segments in their order, so nothing "
      "is imported."}},
    {"the third sheet's z range after a sheet without the block", kFlare,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"A17", "A18", "B18", "A19", "B19", "A20", "B20", "A21", "B21"})
             SetCell(w, 1, cell, "");
         SetCell(w, 2, "B19", "-4");
         SetCell(w, 2, "B20", "-2");
     },
     {"You did not set z-segment info in sheet 1",
      "Sheet2!B19: '-4' starts the z-segment before the z-segment of the worksheet before it ends (Sheet1 without a "
      "3d-Geometry block: 0): the worksheets are the z-segments in their order, so nothing is imported"}},
    // A grating block's distance or order that the block leaves out, or that is none.
    {"a grating distance cleared", kGrating,
     [](CExcelWorkbook& w) { SetCell(w, 1, GratingCell(w, "J", "raise_layer"), ""); },
     {"Sheet1!J21: the grating block gives no raise_layer distance, so nothing is imported"}},
    {"a grating distance merged into its label", kGrating,
     [](CExcelWorkbook& w) {
         ApplyStructureChange(w, Structure(StructureChange::kMergeHeading, 1, RowOf(w, 1, "fall_layer"), 8));
     },
     {"Sheet1!J22: the grating block gives no fall_layer distance, so nothing is imported"}},
    {"a negative grating distance", kGrating,
     [](CExcelWorkbook& w) { SetCell(w, 1, GratingCell(w, "J", "hi_layer"), "-0.12"); },
     {"Sheet1!J19: '-0.12' is not a hi_layer distance (a number, 0 or more), so nothing is imported"}},
    {"a grating distance that is no number", kGrating,
     [](CExcelWorkbook& w) { SetCell(w, 1, GratingCell(w, "J", "lo_layer"), "x"); },
     {"Sheet1!J20: 'x' is not a lo_layer distance (a number, 0 or more), so nothing is imported"}},
    {"a grating order cleared", kGrating,
     [](CExcelWorkbook& w) { SetCell(w, 1, GratingCell(w, "J", "grating_order"), ""); },
     {"Sheet1!J18: the grating block gives no grating_order, so nothing is imported"}},
    {"a grating order of 0", kGrating,
     [](CExcelWorkbook& w) { SetCell(w, 1, GratingCell(w, "J", "grating_order"), "0"); },
     {"Sheet1!J18: '0' is not a grating order (a whole number from 1), so nothing is imported"}},
    // A second 3d-Geometry block below the first, with a taper row: the row is refused, and the
    // block's other cells are named as they are without it.
    {"a second 3d-Geometry block with a taper row", kFlare,
     [](CExcelWorkbook& w) {
         const std::pair<const char*, const char*> cells[] = {
             {"A24", "3d-Geometry"}, {"A25", "Z-segment_num"}, {"B25", "5"},
             {"A26", "Z-segment_from"}, {"B26", "20"}, {"A27", "Z-segment_to"},
             {"B27", "24"}, {"A28", "taper_line;taper_points"}, {"B28", "1;3,3"}};
         for (const auto& [cell, text] : cells)
             SetCell(w, 2, cell, text);
     },
     {"Sheet2!B28: a taper row below row 22, where the taper points end (a z-segment has at most 9); nothing is "
      "imported",
      "Sheet2!A24: '3d-Geometry' stands where the layout has no cell that the import reads; it is not imported"}},
    // A layer mesh that is none is named in every column that gives it, and the import refused in
    // both editors: left out, the layer builder would read the row without a mesh and the 3-D
    // editor's deck save would make one up.
    {"a layer mesh beyond a count in every column", kRidge,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"F7", "N7", "V7"})
             SetCell(w, 1, cell, "2147483648,1");
     },
     {"Sheet1!F7: '2147483648,1' is not a layer mesh (a whole count, a ratio and a shift centre if any), so nothing "
      "is imported"}},
    {"a layer mesh beyond a count in the 3-D editor", kFlare,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"F7", "N7"})
             SetCell(w, 1, cell, "2147483648,1");
     },
     {"Sheet1!F7: '2147483648,1' is not a layer mesh (a whole count, a ratio and a shift centre if any), so nothing "
      "is imported"}},
    // The 3d-Geometry block a column right of its place (a column inserted before it in its rows):
    // the worksheet was imported as a z-segment from 0 to 0.
    {"the 3d-Geometry block a column right", kFlare,
     [](CExcelWorkbook& w) {
         for (int row = 17; row <= 21; ++row) {
             const std::string label = CellTextOf(w, 1, row, 0), value = CellTextOf(w, 1, row, 1);
             SetCell(w, 1, "A" + std::to_string(row), "");
             SetCell(w, 1, "B" + std::to_string(row), label);
             SetCell(w, 1, "C" + std::to_string(row), value);
         }
     },
     {"Sheet1!B17: '3d-Geometry' is a label of the 3d-Geometry block, which the layout puts in column A: its values "
      "are not read as the z-segment's, so nothing is imported"}},
    // A thickness that is no number is as one left out: the row has no layer without it.
    {"a thickness that is no number", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "B8", "x"); },
     {"Sheet1!B8: 'x' is not a thickness (a number), so nothing is imported"}},
    {"a thickness cleared", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "B8", ""); },
     {"Sheet1!B8: the layer row has no thickness in this column, so nothing is imported"}},
    // Past the device's limits the written file would not open again: refused, the first cell past
    // the limit named.
    {"21 column blocks", kRidge, [](CExcelWorkbook& w) { RepeatBlock(w, 1, 2, 21); },
     {"Sheet1!FE3: column block 21 and those after it (Sheet1!FE3:FL17) are past the 20 columns that a z-segment "
      "holds, so nothing is imported"}},
    {"21 column blocks in the second worksheet", kFlare, [](CExcelWorkbook& w) { RepeatBlock(w, 2, 0, 21); },
     {"Sheet2!FE3: column block 21 and those after it (Sheet2!FE3:FL22) are past the 20 columns that a z-segment "
      "holds, so nothing is imported"}},
    {"nine bottom contacts in a column", kRidge,
     [](CExcelWorkbook& w) {
         for (int r = 15; r <= 23; ++r) {
             SetCell(w, 1, "A" + std::to_string(r), std::to_string(r - 14));
             SetCell(w, 1, "B" + std::to_string(r), std::to_string(r - 15) + ", " + std::to_string(r - 15) + ".5");
             SetCell(w, 1, "C" + std::to_string(r), "ohmic");
             SetCell(w, 1, "D" + std::to_string(r), "bottom");
         }
     },
     {"Sheet1!D23: contact row with a bottom contact past the 8 that a column holds, so nothing is imported"}},
    {"501 layer rows", kRidge, [](CExcelWorkbook& w) { FillLayerRows(w, 501, 3); },
     {"Sheet1!B507: layer 501 is past the 500 layers that a column holds, so nothing is imported"}},
};

class ImportFrame : public ExportImportFixture {
protected:
    void OpenAndExport(const std::string& device)
    {
        app.mode3d = device != kRidge;
        if (device == kFlare)
            OpenAndExportFiles(ExamplesFolder(), {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer",
                                                  "flare1.gain", "flare2.gain", "flare3.gain"});
        else if (device == kRidge)
            OpenAndExportFiles(ExamplesFolder(), {"ridge.layer"});
        else
            OpenAndExportFiles(std::string(TESSARON_FIXTURES) + "/layer/", {"ridge_two_columns.layer"});
    }

    // Imports the workbook saved into the folder; true when it went through.
    bool Import(CExcelWorkbook& workbook, TempFolder& into)
    {
        SaveBook(workbook, into.Path());
        prompts.Clear();
        prompts.AllowUnscripted();
        prompts.ChooseFileNext(into.File("dev.xlsx"));
        EXPECT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
        return doc().GetPathName() == into.File(app.mode3d ? "dev.sol" : "dev.layer");
    }

    // The first line of each message, and of each kind of fault in the import's summary.
    std::vector<std::string> FirstLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& text : prompts.Texts())
            for (const std::string& kind : Paragraphs(text))
                lines.push_back(kind.substr(0, kind.find('\n')));
        return lines;
    }

    static std::vector<std::string> Paragraphs(const std::string& text)
    {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", from)) {
            parts.push_back(text.substr(from, at - from));
            from = at + 2;
        }
        parts.push_back(text.substr(from));
        return parts;
    }

    // The import's one summary of the kinds of fault.
    static std::vector<std::string> Summary(const std::vector<std::string>& kinds)
    {
        std::string text;
        for (const std::string& kind : kinds)
            text += (text.empty() ? "" : "\n\n") + kind;
        return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
    }
};

class ImportFrameCases : public ImportFrame, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ImportFrameCases, AreRefusedNamingTheCellOrImportedAsCarried)
{
    const FrameCase& c = GetParam();
    OpenAndExport(c.device);
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    TempFolder unchanged;
    ASSERT_TRUE(Import(workbook, unchanged)) << ::testing::PrintToString(prompts.Texts());
    const std::string device = CarriedDevice(doc(), app.mode3d);

    c.change(workbook);
    TempFolder into;
    const bool imported = Import(workbook, into);
    EXPECT_EQ(FirstLines(), c.says);
    EXPECT_EQ(imported, c.says.empty());
    if (imported)
        EXPECT_EQ(CarriedDevice(doc(), app.mode3d), device);
    else
        EXPECT_EQ(into.List(), "dev.xlsx");
}

INSTANTIATE_TEST_SUITE_P(ExamplesExports, ImportFrameCases, ::testing::ValuesIn(kFrameCases));

TEST_F(ImportFrame, EveryCellOfATaperRowWithoutItsLabelIsNamed)
{
    OpenAndExport(kFlare);
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    SetCell(workbook, 1, "B22", "x");
    SetCell(workbook, 1, "D22", "note");
    TempFolder into;
    EXPECT_FALSE(Import(workbook, into));
    EXPECT_EQ(prompts.Texts(),
              Summary({"Sheet1!B22: 'x' stands where the layout puts a taper point, but the label "
                       "taper_line;taper_points beside it (Sheet1!A22) is empty, so nothing is imported\n"
                       "The same in one more cell: Sheet1!D22.",
                       HeadingMissing("Sheet1!A22", "taper_line;taper_points")}));
    EXPECT_EQ(into.List(), "dev.xlsx");
}

// Cells the import reads otherwise than they stand, or that the deck cannot keep: each is named in
// the one summary, and the rest is imported.
struct NamedCase {
    const char* name;
    const char* device;
    std::function<void(CExcelWorkbook&)> change;
    std::vector<std::string> says;  // the whole messages
    int taperPoints;                // of every z-segment imported, in the 3-D editor
};

void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

const char kDropped[] = "' is not imported: a deck keeps taper points only when every z-segment has as many, and the "
                        "worksheets give different numbers (z-segment 1: 1, z-segment 2: 0, z-segment 3: 1)\nThe same "
                        "in one more cell: Sheet3!B21.";

std::string TaperCellSays(const char* cell, const char* text)
{
    return std::string(cell) + ": '" + text + "' is not a taper point";
}

const NamedCase kNamedCases[] = {
    {"a taper row cleared", kFlare,
     [](CExcelWorkbook& w) {
         SetCell(w, 2, "A21", "");
         SetCell(w, 2, "B21", "");
     },
     {std::string("Sheet1!B21: '1;2,2") + kDropped}, 0},
    {"a taper row added", kFlare,
     [](CExcelWorkbook& w) {
         SetCell(w, 2, "A22", "taper_line;taper_points");
         SetCell(w, 2, "B22", "2;5,5");
     },
     {"Sheet1!B21: '1;2,2' is not imported: a deck keeps taper points only when every z-segment has as many, and the "
      "worksheets give different numbers (z-segment 1: 1, z-segment 2: 2, z-segment 3: 1)\nThe same in 3 more "
      "cells of 3 worksheets: Sheet2!B21:B22, Sheet3!B21."},
     0},
    {"a taper point without its y", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "B21", "1;4"); },
     {TaperCellSays("Sheet2!B21", "1;4"), std::string("Sheet1!B21: '1;2,2") + kDropped}, 0},
    {"a taper point without its line", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "B21", "4,4"); },
     {TaperCellSays("Sheet2!B21", "4,4"), std::string("Sheet1!B21: '1;2,2") + kDropped}, 0},
    {"a taper line alone", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "B21", "1"); },
     {TaperCellSays("Sheet2!B21", "1"), std::string("Sheet1!B21: '1;2,2") + kDropped}, 0},
    {"a taper line that is no number", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "B21", "x;4,4"); },
     {TaperCellSays("Sheet2!B21", "x;4,4"), std::string("Sheet1!B21: '1;2,2") + kDropped}, 0},
    {"a taper line of 0", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "B21", "0;4,4"); },
     {TaperCellSays("Sheet2!B21", "0;4,4"), std::string("Sheet1!B21: '1;2,2") + kDropped}, 0},
    // A z-segment's taper points are its lines in their order: a point of another line than its
    // place was read as the line of its place.
    {"a taper point of another line", kFlare, [](CExcelWorkbook& w) { SetCell(w, 2, "B21", "2;4.5,4"); },
     {"Sheet2!B21: '2;4.5,4' gives the taper line 2 where its place among the taper points gives line 1; it is left "
      "out",
      std::string("Sheet1!B21: '1;2,2") + kDropped},
     0},
    {"taper points of every worksheet on line 2", kFlare,
     [](CExcelWorkbook& w) {
         for (int sheet = 1; sheet <= 3; ++sheet)
             SetCell(w, sheet, "B21", "2;4,4");
     },
     {"Sheet1!B21: '2;4,4' gives the taper line 2 where its place among the taper points gives line 1; it is left "
      "out\nThe same in 2 more cells of 3 worksheets: Sheet2!B21, Sheet3!B21."},
     0},
    // A remark's later lines are comment lines of their own, each begun with '$' as the export
    // writes them.
    {"a remark of two lines as the export writes it", kRidge,
     [](CExcelWorkbook& w) { SetCell(w, 1, "G8", "clad\n$layer d=9"); }, {}, 0},
    {"a remark with a line break", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "G8", "clad\nlayer d=9"); },
     {"Sheet1!G8: 'clad\nlayer d=9' holds a line break: each line is read as a remark line of its own, begun with "
      "'$'"},
     0},
    {"a remark with a carriage return", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "G8", "a\r$layer d=9"); },
     {"Sheet1!G8: 'a\r$layer d=9' holds a line break: each line is read as a remark line of its own, begun with "
      "'$'"},
     0},
    {"a remark that holds the layer tag", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "G8", "clad,##Layer7"); },
     {"Sheet1!G8: 'clad,##Layer7' holds \",##Layer\", where the remark of a layer ends: it is read as 'clad'"}, 0},
    // A number the device's records hold otherwise than the cell gives it, in either editor: the
    // written file gives it back so, and the next open reads it so.
    {"a thickness beyond single precision in every column", kRidge,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"B7", "J7", "R7"})
             SetCell(w, 1, cell, "16777217");
     },
     {"Sheet1!B7: '16777217' is read as 16777216., the number the device holds and the file gives back\nThe same "
      "in 2 more cells: Sheet1!J7, Sheet1!R7."},
     0},
    {"a thickness of ten digits", kFlare,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"B7", "J7"})
             SetCell(w, 1, cell, "0.1234567891");
     },
     {"Sheet1!B7: '0.1234567891' is read as 0.12345679, the number the device holds and the file gives back\nThe "
      "same in one more cell: Sheet1!J7."},
     1},
    {"a width beyond single precision", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "B4", "1e30"); },
     {"Sheet1!B4: '1e30' is read as 1000000015047466219876688855040., the number the device holds and the file gives "
      "back"},
     0},
    {"a doping of four digits", kFlare, [](CExcelWorkbook& w) { SetCell(w, 1, "E7", "n,1.234e+24"); },
     {"Sheet1!E7: '1.234e+24' is read as 1.23e+24, the number the device holds and the file gives back"}, 1},
    {"a mesh ratio of twelve digits", kRidge,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"F7", "N7", "V7"})
             SetCell(w, 1, cell, "8,1.00000000001");
     },
     {"Sheet1!F7: '1.00000000001' is read as 1., the number the device holds and the file gives back\nThe same in "
      "2 more cells: Sheet1!N7, Sheet1!V7."},
     0},
    // The deck writes z positions and taper points to six decimals.
    {"a z position of many digits", kFlare, [](CExcelWorkbook& w) { SetCell(w, 1, "B20", "10.123456789123"); },
     {"Sheet1!B20: '10.123456789123' is read as 10.123457, the z position the deck is saved with (to six decimals)"}, 1},
    {"a taper point of many digits", kFlare, [](CExcelWorkbook& w) { SetCell(w, 1, "B21", "1;2.1234567891,2"); },
     {"Sheet1!B21: '2.1234567891' is read as 2.123457, the number the device holds and the file gives back"}, 1},
    // The grating block's numbers are written to seven digits.
    {"a grating distance of twelve digits", kGrating,
     [](CExcelWorkbook& w) { SetCell(w, 1, GratingCell(w, "J", "hi_layer"), "0.123456789012"); },
     {"Sheet1!J19: '0.123456789012' is read as 1.234568e-1, the number the device holds and the file gives back"}, 0},
    {"a grating distance and a grating macro value beyond single precision", kGrating,
     [](CExcelWorkbook& w) {
         SetCell(w, 1, GratingCell(w, "J", "lo_layer"), "16777217");
         SetCell(w, 1, GratingCell(w, "K", "lo_layer"), "algaas, 0.123456789012");
     },
     {"Sheet1!J20: '16777217' is read as 1.677722e+7, the number the device holds and the file gives back\nThe "
      "same in one more cell: Sheet1!K20."},
     0},
    {"grating values of seven digits", kGrating,
     [](CExcelWorkbook& w) {
         SetCell(w, 1, GratingCell(w, "J", "raise_layer"), "0.1234567");
         SetCell(w, 1, GratingCell(w, "K", "hi_layer"), "ingaas, 1234567");
     },
     {}, 0},
    // The grating block found whole, but not where the layout puts it below the contacts: it is
    // read where it stands, and the move named.
    {"the grating block a row lower", kGrating, Apply(Structure(StructureChange::kInsertRow, 1, 17, 0)),
     {"Sheet1!I18: the grating block begins here, 1 row below row 17 where the layout puts it (two rows below row "
      "15, where the last block above it ends); it is read where it stands"},
     0},
    {"the grating block three rows lower", kGrating,
     [](CExcelWorkbook& w) {
         for (int k = 0; k < 3; ++k)
             ApplyStructureChange(w, Structure(StructureChange::kInsertRow, 1, 17, 0));
     },
     {"Sheet1!I20: the grating block begins here, 3 rows below row 17 where the layout puts it (two rows below row "
      "15, where the last block above it ends); it is read where it stands"},
     0},
    {"the grating block a row higher", kGrating, Apply(Structure(StructureChange::kDeleteRow, 1, 16, 0)),
     {"Sheet1!I16: the grating block begins here, 1 row above row 17 where the layout puts it (two rows below row "
      "15, where the last block above it ends); it is read where it stands"},
     0},
    {"values the file gives back as they stand", kRidge,
     [](CExcelWorkbook& w) {
         for (const char* cell : {"B8", "J8", "R8"})
             SetCell(w, 1, cell, "0.1");
         SetCell(w, 1, "B4", "2.5");
     },
     {}, 0},
    // The 3d-Geometry block found whole, but not where the layout puts it below the contacts: it
    // is read where it stands, and the move named.
    {"the 3d-Geometry block a row lower", kFlare,
     Apply(Structure(StructureChange::kInsertRow, 1, 17, 0)),
     {"Sheet1!A18: the 3d-Geometry block begins here, 1 row below row 17 where the layout puts it (two rows below "
      "row 15, where the blocks above it end); it is read where it stands"},
     1},
    {"the 3d-Geometry block two rows higher", kFlare,
     [](CExcelWorkbook& w) {
         ApplyStructureChange(w, Structure(StructureChange::kDeleteRow, 3, 16, 0));
         ApplyStructureChange(w, Structure(StructureChange::kDeleteRow, 3, 15, 0));
     },
     {"Sheet3!A15: the 3d-Geometry block begins here, 2 rows above row 17 where the layout puts it (two rows below "
      "row 15, where the blocks above it end); it is read where it stands"},
     1},
    // One empty row between it and the contacts, as between the other blocks: taken as laid out.
    {"the 3d-Geometry block right below the empty row after the contacts", kFlare,
     Apply(Structure(StructureChange::kDeleteRow, 2, 16, 0)), {}, 1},
    // A cell of blanks only holds something too.
    {"a cell of blanks outside the layout", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "AB9", "   "); },
     {"Sheet1!AB9: '   ' stands where the layout has no cell that the import reads; it is not imported"}, 0},
    {"a header remark with a line break", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "B2", "remark\nend_layer"); },
     {"Sheet1!B2: 'remark\nend_layer' holds a line break, which the header's one line cannot: it is read as 'remark "
      "end_layer'"},
     0},
    // A layer keeps a remark in its row's first column only: one in a later column is named.
    {"remarks in the second and third column", kRidge,
     [](CExcelWorkbook& w) {
         SetCell(w, 1, "O8", "remark in block 2");
         SetCell(w, 1, "W10", "third block remark");
     },
     {"Sheet1!O8: 'remark in block 2' is a remark in a later column than the first, and the device keeps a layer's "
      "remark in its first column only: the written file holds it as a comment, the device does not\nThe same in "
      "one more cell: Sheet1!W10."},
     0},
    // Text after the ';' of a macro or layer number cell is a reference: one that is none, or that
    // names no block, is named, and the cell read without it.
    {"an active macro cell with a short text after its ';'", kRidge,
     [](CExcelWorkbook& w) {
         SetCell(w, 1, "L9", "mqw_ingaasp;x");
         SetCell(w, 1, "T9", "mqw_ingaasp;");
     },
     {"Your grating_compos refrence is not correct!\nIn 2 cells: Sheet1!L9, Sheet1!T9."}, 0},
    {"a layer number with a ';' and no reference", kRidge, [](CExcelWorkbook& w) { SetCell(w, 1, "A9", "3;"); },
     {"Your include refrence is not correct!\nIn cell Sheet1!A9."}, 0},
    {"a layer number with a reference to no block", kRidge,
     [](CExcelWorkbook& w) { SetCell(w, 1, "A9", "3;[\"nope.layer\"]"); },
     {"Sheet1!A9: '3;[\"nope.layer\"]' names no included structure: no block below it in its column has that "
      "heading; the row is read as a layer row"},
     0},
};

class ImportNamedCases : public ImportFrame, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(ImportNamedCases, AreNamedInTheSummaryAndTheRestImported)
{
    const NamedCase& c = GetParam();
    OpenAndExport(c.device);
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    c.change(workbook);
    TempFolder into;
    ASSERT_TRUE(Import(workbook, into)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), Summary(c.says));
    if (app.mode3d) {
        for (int k = 0; k < g_nZSegCount; ++k)
            EXPECT_EQ(doc().m_ZSegments.at(static_cast<std::size_t>(k)).m_Params.m_nTaperPointCount, c.taperPoints)
                << k;
        // The deck holds what the device holds.
        EXPECT_EQ(into.Read("dev.sol").find("taper_line") != std::string::npos, c.taperPoints > 0);
    }
    // The files the import wrote, opened again, give the device it imported without a word, but for
    // a number it named as read otherwise (which the open names again, or holds as the file gives it).
    const bool numberNamed = std::any_of(c.says.begin(), c.says.end(), [](const std::string& says) {
        return says.find("the number the device holds") != std::string::npos;
    });
    if (numberNamed)
        return;
    const std::string imported = CarriedDevice(doc(), app.mode3d);
    prompts.Clear();
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_TRUE(doc().OnOpenDocument(into.File(app.mode3d ? "dev.sol" : "dev.layer")));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(CarriedDevice(doc(), app.mode3d), imported);
}

INSTANTIATE_TEST_SUITE_P(ExamplesExports, ImportNamedCases, ::testing::ValuesIn(kNamedCases));

// A cell outside the layout, a note say, is named and not imported; the rest is.
TEST_F(ImportFrame, ACellWhereTheLayoutHasNoneIsNamedAndTheRestImported)
{
    OpenAndExport(kRidge);
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    TempFolder unchanged;
    ASSERT_TRUE(Import(workbook, unchanged));
    const std::string device = CarriedDevice(doc(), false);
    SetCell(workbook, 1, "Z30", "checked by Bob");
    SetCell(workbook, 1, "H7", "note");
    TempFolder into;
    ASSERT_TRUE(Import(workbook, into));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Sheet1!H7: 'note' stands where the layout has no cell that the "
                                                        "import reads; it is not imported\nThe same in one more cell: "
                                                        "Sheet1!Z30."});
    EXPECT_EQ(CarriedDevice(doc(), false), device);
}

// A thickness or width below the least size the reader takes would be written into files whose
// next open names it: nothing is imported, and every such cell is named.
TEST_F(ImportFrame, ASizeBelowTheLeastIsNamedAndNothingIsImported)
{
    OpenAndExport(kRidge);
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    for (const char* cell : {"B8", "J8", "R8"})
        SetCell(workbook, 1, cell, "5e-6");
    SetCell(workbook, 1, "J4", "0");
    TempFolder into;
    EXPECT_FALSE(Import(workbook, into));
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Sheet1!J4: '0' is less than 0.00001, the least size the device takes, so "
                                       "nothing is imported\nThe same in 3 more cells: Sheet1!B8, Sheet1!J8, "
                                       "Sheet1!R8."});
    EXPECT_EQ(into.List(), "dev.xlsx");
}

// A grating macro of one letter is a name as any other: it was dropped, the grating left without it.
TEST_F(ImportFrame, AGratingMacroOfOneLetterIsImportedAsItStands)
{
    OpenAndExport(kGrating);
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    SetCell(workbook, 1, GratingCell(workbook, "K", "hi_layer"), "x");
    SetCell(workbook, 1, GratingCell(workbook, "L", "lo_layer"), "z");
    TempFolder into;
    ASSERT_TRUE(Import(workbook, into)) << ::testing::PrintToString(prompts.Texts());
    const std::string layer = into.Read("dev.layer");
    EXPECT_NE(layer.find("hi_macro_name=x "), std::string::npos) << into.List() << "\n" << layer;
    EXPECT_NE(layer.find("lo_active_macro=z "), std::string::npos) << layer;
}

// Forty worksheets without a 3d-Geometry block gave forty message boxes: one summary names them.
TEST_F(ImportFrame, WorksheetsWithoutTheGeometryBlockAreNamedInOneMessage)
{
    OpenAndExport(kRidge);
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    for (int i = 2; i <= 40; ++i) {
        CExcelWorksheet added = workbook.GetWorksheets().Add("Sheet" + std::to_string(i));
        added.Data() = workbook.GetWorksheets().GetItem(1).Data();
        added.Data().m_strName = "Sheet" + std::to_string(i);
    }
    app.mode3d = true;
    TempFolder into;
    ASSERT_TRUE(Import(workbook, into));
    std::string says = "You did not set z-segment info in sheet 1\nThe same in 39 more worksheets: ";
    for (int sheet = 2; sheet <= 40; ++sheet)
        says += "Sheet" + std::to_string(sheet) + (sheet < 40 ? ", " : ".");
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{says});
    EXPECT_EQ(g_nZSegCount, 40);
}

// A device type that speaks of "begin_layer" stays a comment of the z-segment file's head in the
// 3-D editor, as in the layer builder: the deck save put a rotation statement after it, which
// pushed the remark out of the head, and the file reopened without it.
TEST_F(ImportFrame, ADeviceTypeSpeakingOfTheLayerBlockStaysInTheHeadWithTheRemark)
{
    const struct {
        const char* type;
        const char* says;
    } cases[] = {
        {" begin_layer", nullptr},
        {" a begin_layer b", nullptr},
        {" line1\nbegin_layer", "Sheet1!B1: ' line1\nbegin_layer' holds a line break, which the header's one line "
                                "cannot: it is read as 'line1 begin_layer'"},
    };
    OpenAndExport(kFlare);
    const std::string remark = doc().m_ZSegments.at(0).m_strHeaderComment[1];
    ASSERT_FALSE(remark.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CExcelWorkbook workbook;
        ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
        SetCell(workbook, 1, "B1", c.type);
        TempFolder into;
        ASSERT_TRUE(Import(workbook, into));
        EXPECT_EQ(prompts.Texts(), c.says ? std::vector<std::string>{c.says} : std::vector<std::string>{});
        std::string type = c.type;
        std::replace(type.begin(), type.end(), '\n', ' ');
        const std::string head = "$" + type + "\r\n$" + CellTextOf(workbook, 1, 2, 1) + "\r\nbegin_layer\r\nrotation";
        EXPECT_EQ(into.Read("dev.layer").substr(0, head.size()), head);
        // Opened again, the z-segment has both comments of its head.
        prompts.Clear();
        ASSERT_TRUE(doc().OnNewDocument());
        ASSERT_TRUE(doc().OnOpenDocument(into.File("dev.sol")));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        EXPECT_EQ(doc().m_ZSegments.at(0).m_strHeaderComment[1], remark);
        EXPECT_NE(doc().m_ZSegments.at(0).m_strHeaderComment[0].find("begin_layer"), std::string::npos);
    }
}

// A workbook has no cell for the solution method: the deck the import wrote kept the method of the
// deck open before it ("3d_flow=yes" of one device written into the deck of another).
TEST_F(ImportFrame, TheDeckHasTheSolutionMethodOfANewDeckNotOfTheDeckOpenBefore)
{
    OpenAndExport(kFlare);
    const std::string flow = "3d_solution_method  3d_flow=";
    std::string deck = ExistingFileBytes(ExamplesFolder() + "flare.sol");
    ASSERT_NE(deck.find(flow + "no"), std::string::npos);
    deck.replace(deck.find(flow + "no"), flow.size() + 2, flow + "yes");
    TempFolder other;
    other.Write("flare.sol", deck);
    for (const char* name : {"flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain",
                             "flare3.gain"})
        other.Write(name, ExistingFileBytes(ExamplesFolder() + name));
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(other.File("flare.sol"))) << ::testing::PrintToString(prompts.Texts());
    ASSERT_TRUE(doc().OnSaveDocument(other.File("saved.sol")));
    ASSERT_NE(other.Read("saved.sol").find("3d_flow=yes"), std::string::npos);

    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    TempFolder into;
    ASSERT_TRUE(Import(workbook, into)) << ::testing::PrintToString(prompts.Texts());
    const std::string written = into.Read("dev.sol");
    EXPECT_NE(written.find("3d_flow=no"), std::string::npos) << written;
    EXPECT_EQ(written.find("3d_flow=yes"), std::string::npos) << written;

    // A refused import gives the deck open before back with its method.
    SetCell(workbook, 1, "B8", "x");
    ASSERT_TRUE(doc().OnOpenDocument(other.File("flare.sol")));
    TempFolder refused;
    ASSERT_FALSE(Import(workbook, refused));
    ASSERT_TRUE(doc().OnSaveDocument(other.File("again.sol")));
    EXPECT_NE(other.Read("again.sol").find("3d_flow=yes"), std::string::npos);
}

// The status bar said "Exported the device to ..." after an import; it says what was imported, and
// where the files went, or that nothing was.
TEST_F(ImportFrame, TheStatusBarSaysWhatWasImportedAndWhere)
{
    OpenAndExport(kFlare);
    ASSERT_FALSE(views.statusTexts.empty());
    EXPECT_EQ(views.statusTexts.back(), "Exported the device to " + source.File("dev.xlsx"));
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(source.File("dev.xlsx")));
    TempFolder into;
    ASSERT_TRUE(Import(workbook, into));
    EXPECT_EQ(views.statusTexts.back(), "Imported 3 worksheets of " + into.File("dev.xlsx") + " as " +
                                            into.File("dev.sol") + "; its files were written in " + into.Path() +
                                            "/; a workbook carries no material statements: the deck includes "
                                            "material files of its own, written empty where there were none");

    SetCell(workbook, 1, "B8", "x");
    TempFolder refused;
    ASSERT_FALSE(Import(workbook, refused));
    EXPECT_EQ(views.statusTexts.back(), "Nothing was imported from " + refused.File("dev.xlsx"));
}

}  // namespace import_frame_test
