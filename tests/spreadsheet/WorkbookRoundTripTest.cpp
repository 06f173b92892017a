// The workbook object model written to an ".xlsx" file and read back: texts exactly (blanks,
// line breaks, non-ASCII, long texts), formats, row heights, column widths and sheet order.

#include "spreadsheet/ExcelPalette.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/XlsxWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class WorkbookRoundTrip : public ::testing::Test {
protected:
    // Saves the workbook into the test's folder as book.xlsx, then opens that file into a new
    // workbook and returns it. A failed save or open is reported with its ErrorText, but the test
    // goes on.
    CExcelWorkbook Saved(CExcelWorkbook& workbook)
    {
        const std::string path = folder.File("book.xlsx");
        EXPECT_TRUE(workbook.SaveAs(path, folder.Path() + "/")) << workbook.ErrorText();
        CExcelWorkbook read;
        EXPECT_TRUE(read.Open(path)) << read.ErrorText();
        return read;
    }
    // A fresh folder for each test, which Saved writes into.
    TempFolder folder;
};

}  // namespace

TEST_F(WorkbookRoundTrip, TextsComeBackAsWritten)
{
    CExcelWorkbook workbook;
    CExcelWorksheet sheet = workbook.GetWorksheets().Add("Sheet1");
    // Texts that a writer or reader could trim, split, read as numbers, cut short or unescape:
    // blanks inside and at the ends, a line break, non-ASCII UTF-8, the number-like "0.50" and
    // "1.e+018", 5000 characters, and a literal in the _xHHHH_ escape form of the file format.
    const std::string texts[] = {"   ", " padded ", "two\nlines", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "0.50",
                                 "1.e+018", std::string(5000, 'x'), "_x0041_ stays"};
    int row = 1;
    for (const std::string& text : texts)
        sheet.GetRange("B" + std::to_string(row), "B" + std::to_string(row)).SetValue(text), ++row;
    CExcelWorkbook read = Saved(workbook);
    CExcelWorksheet back = read.GetWorksheets().GetItem("Sheet1");
    ASSERT_TRUE(back.IsValid());
    row = 1;
    for (const std::string& text : texts) {
        EXPECT_EQ(back.GetRange("B" + std::to_string(row), "B" + std::to_string(row)).GetValue(), text) << row;
        ++row;
    }
    // A cell never written reads back as an empty text.
    EXPECT_EQ(back.GetRange("A1", "A1").GetValue(), "");
}

TEST_F(WorkbookRoundTrip, FormatsSizesAndSheetOrderComeBack)
{
    CExcelWorkbook workbook;
    CExcelSheets sheets = workbook.GetWorksheets();
    for (const char* name : {"Sheet1", "Sheet2", "Sheet3"})
        sheets.Add(name);
    // Only the middle sheet is formatted, so a mixed-up sheet order would show in its styles as
    // well as in its names.
    CExcelWorksheet sheet = sheets.GetItem(2);
    CExcelRange heading = sheet.GetRange("A1", "A1");
    heading.SetValue("Column_num");
    heading.GetFont().SetName("Times New Roman");
    heading.GetFont().SetSize(8);
    heading.GetFont().SetBold(true);
    CExcelRange band = sheet.GetRange("A1", "C2");
    band.SetWrapText(true);
    // The fill is set by palette index, and the reread fill is compared with PaletteColour(34),
    // the RGB that index maps to.
    band.GetInterior().SetColorIndex(34);
    band.GetBorders().SetWeight(2);
    // Set through one-cell ranges, but these belong to the whole of row 5 and column H.
    sheet.GetRange("D5", "D5").SetRowHeight(5);
    sheet.GetRange("H1", "H1").SetColumnWidth(0.5);

    CExcelWorkbook read = Saved(workbook);
    CExcelSheets back = read.GetWorksheets();
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetItem(1).GetName(), "Sheet1");
    EXPECT_EQ(back.GetItem(3).GetName(), "Sheet3");
    CExcelWorksheet second = back.GetItem(2);
    const CCellStyle& style = second.GetRange("A1", "A1").GetStyle();
    EXPECT_EQ(style.m_strFontName, "Times New Roman");
    EXPECT_EQ(style.m_dFontSize, 8.0);
    EXPECT_TRUE(style.m_bBold);
    EXPECT_TRUE(style.m_bWrapText);
    EXPECT_EQ(style.m_nFillRgb, PaletteColour(34));
    EXPECT_EQ(style.m_nBorderWeight, 2);
    // A formatted blank keeps its format and has no value.
    const CCellStyle& blank = second.GetRange("C2", "C2").GetStyle();
    EXPECT_EQ(blank.m_nFillRgb, PaletteColour(34));
    EXPECT_FALSE(blank.m_bBold);
    EXPECT_EQ(second.GetRange("D5", "D5").GetRowHeight(), 5.0);
    EXPECT_EQ(second.GetRange("H1", "H1").GetColumnWidth(), 0.5);
    // A column given no width reads back as -1.
    EXPECT_EQ(second.GetRange("G1", "G1").GetColumnWidth(), -1.0);
}

TEST_F(WorkbookRoundTrip, AFileThatIsNoWorkbookIsRefused)
{
    // The file has the .xlsx name but holds plain text, so Open must fail and leave an error text.
    const std::string path = folder.Write("text.xlsx", "not a zip");
    CExcelWorkbook workbook;
    EXPECT_FALSE(workbook.Open(path));
    EXPECT_FALSE(workbook.ErrorText().empty());
}

TEST_F(WorkbookRoundTrip, SheetsWrittenOneByOneFromWorkbooksOfTheirOwnKeepTheirFormats)
{
    // The export builds each sheet in a workbook of its own, whose format numbers start afresh:
    // the same number stands for a different look in each, and one look for different numbers.
    CExcelWorkbook first, second;
    CExcelWorksheet a = first.GetWorksheets().Add("Sheet1");
    a.GetRange("A1", "A1").SetValue("bold");
    a.GetRange("A1", "A1").GetFont().SetBold(true);
    a.GetRange("B2", "B2").GetInterior().SetColorIndex(34);
    CExcelWorksheet b = second.GetWorksheets().Add("Sheet2");
    b.GetRange("A1", "A1").GetInterior().SetColorIndex(34);
    b.GetRange("C3", "C3").SetValue("bold too");
    b.GetRange("C3", "C3").GetFont().SetBold(true);

    const std::string path = folder.File("sheets.xlsx");
    CXlsxWriter writer;
    // The writer is used in this order: Open with the file and a working folder, then WriteSheet
    // once per sheet with that sheet's own style table, then Close, which must succeed before the
    // file is read.
    ASSERT_TRUE(writer.Open(path, folder.Path() + "/")) << writer.ErrorText();
    EXPECT_TRUE(writer.WriteSheet(a.Data(), first.Data().m_Styles)) << writer.ErrorText();
    EXPECT_TRUE(writer.WriteSheet(b.Data(), second.Data().m_Styles)) << writer.ErrorText();
    ASSERT_TRUE(writer.Close()) << writer.ErrorText();

    CExcelWorkbook read;
    ASSERT_TRUE(read.Open(path)) << read.ErrorText();
    CExcelSheets back = read.GetWorksheets();
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetItem(1).GetName(), "Sheet1");
    EXPECT_EQ(back.GetItem(2).GetName(), "Sheet2");
    auto style = [&](int sheet, const char* cell) { return back.GetItem(sheet).GetRange(cell, cell).GetStyle(); };
    // Bold and fill sit on different cells in the two sheets, so styles looked up in the other
    // sheet's table would swap them.
    EXPECT_TRUE(style(1, "A1").m_bBold);
    EXPECT_EQ(style(1, "A1").m_nFillRgb, CCellStyle::kNoFill);
    EXPECT_FALSE(style(1, "B2").m_bBold);
    EXPECT_EQ(style(1, "B2").m_nFillRgb, PaletteColour(34));
    EXPECT_FALSE(style(2, "A1").m_bBold);
    EXPECT_EQ(style(2, "A1").m_nFillRgb, PaletteColour(34));
    EXPECT_TRUE(style(2, "C3").m_bBold);
    EXPECT_EQ(back.GetItem(2).GetRange("C3", "C3").GetValue(), "bold too");
}

TEST_F(WorkbookRoundTrip, AFormatOverCellsWrittenOutOfOrderReachesEachCellOnceAndKeepsTheirTexts)
{
    CExcelWorkbook workbook;
    CExcelWorksheet sheet = workbook.GetWorksheets().Add("Sheet1");
    // Written out of row and column order before the format, so the format meets cells already
    // stored in a mixed order.
    for (const char* name : {"E2", "B2", "D3", "B3"})
        sheet.GetRange(name, name).SetValue(name);
    sheet.GetRange("B2", "B2").GetFont().SetBold(true);
    CExcelRange band = sheet.GetRange("A2", "E3");
    band.GetInterior().SetColorIndex(34);
    band.SetWrapText(true);

    for (const std::string row : {"2", "3"})
        for (const std::string column : {"A", "B", "C", "D", "E"}) {
            const std::string name = column + row;
            const CCellStyle& style = sheet.GetRange(name, name).GetStyle();
            EXPECT_EQ(style.m_nFillRgb, PaletteColour(34)) << name;
            EXPECT_TRUE(style.m_bWrapText) << name;
            EXPECT_EQ(style.m_bBold, name == "B2") << name;
            const bool written = name == "E2" || name == "B2" || name == "D3" || name == "B3";
            EXPECT_EQ(sheet.GetRange(name, name).GetValue(), written ? name : "") << name;
        }
    // Two rows of five cells: the format creates the six blanks in A2:E3, and no cell is counted
    // twice.
    EXPECT_EQ(sheet.Data().CellCount(), 10u);
    // RowWidth counts rows from 0, so 2 is sheet row 3, whose cells run from A to E.
    EXPECT_EQ(sheet.Data().RowWidth(2), 5);
}

TEST_F(WorkbookRoundTrip, ACopiedOrMovedSheetKeepsCellsOfItsOwn)
{
    CWorksheetData sheet;
    sheet.Cell(4, 2).m_strText = "first";
    CWorksheetData copy = sheet;
    copy.Cell(4, 2).m_strText = "copy";
    CWorksheetData assigned;
    // assigned holds a cell before the assignment, so the assignment has to replace it rather than
    // merge with it.
    assigned.Cell(4, 2);
    assigned = sheet;
    assigned.Cell(4, 2).m_strText = "assigned";
    // Moved from copy, which is not used again after the move.
    CWorksheetData moved = std::move(copy);
    moved.Cell(4, 2).m_strText = "moved";
    // Each write went to its own sheet's row, not to the row another sheet looked up last.
    EXPECT_EQ(sheet.Cell(4, 2).m_strText, "first");
    EXPECT_EQ(assigned.Cell(4, 2).m_strText, "assigned");
    EXPECT_EQ(moved.Cell(4, 2).m_strText, "moved");
}
