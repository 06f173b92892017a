// Cells whose text is not what the spreadsheet shows, through File > Import Excel: an error shown in
// place of a formula's result and a formula that stores no result are refused wherever the import
// reads them (as a number cell that holds no number is) and named as not imported elsewhere; a
// number shown as a date or a time is read as its number and named so. And a stray cell that makes
// a row below the layers or the contacts look like one of theirs is named itself.

#include "CraftedWorkbook.h"
#include "FramedCells.h"
#include "spreadsheet/ExcelImporter.h"
#include "support/DocFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace shown_cells {

// Cell formats: 1 a built-in date, 2 a date format of the workbook's own, 3 two decimals (no date),
// 4 a built-in time, 5 a format of the workbook's own that shows a date only in quotes.
const char kStylesPart[] =
    "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.0&quot; days&quot;\"/></numFmts>"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
    "<borders count=\"1\"><border/></borders>"
    "<cellXfs count=\"6\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"2\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"21\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
    "</styleSheet>";

std::string Inline(const std::string& name, const std::string& text)
{
    return "<c r=\"" + name + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// The cells of a small device in the frame the export writes, each an inline text, by name.
std::map<std::string, std::string> SmallSheet()
{
    std::map<std::string, std::string> texts = {
        {"A1", "Dev_type:"}, {"B1", "typed"},   {"A3", "Column_num"}, {"A4", "1"},     {"B4", "2.5"},
        {"C4", "4,1"},       {"A7", "1"},       {"B7", "0.5"},        {"C7", "gaas"},  {"E7", "n,1e+18"},
        {"F7", "4,1"},       {"G7", "cap"},     {"D10", "edge"},      {"A11", "1"},    {"B11", "0,2.5"},
        {"C11", "ohmic"},    {"D11", "bottom"},
    };
    std::map<std::string, std::string> cells;
    for (const auto& [name, text] : WithLayoutFrame(texts))
        cells[name] = Inline(name, text);
    return cells;
}

int RowOf(const std::string& name) { return std::stoi(name.substr(name.find_first_of("0123456789"))); }

std::string SheetPart(const std::map<std::string, std::string>& cells)
{
    std::map<int, std::map<std::string, std::string>> rows;
    for (const auto& [name, element] : cells) {
        // Column order within a row: shorter letters first, then as written.
        const std::size_t letters = name.find_first_of("0123456789");
        rows[RowOf(name)][std::string(3 - letters, ' ') + name] = element;
    }
    std::string xml = "<?xml version=\"1.0\"?><worksheet "
                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (const auto& [row, elements] : rows) {
        xml += "<row r=\"" + std::to_string(row) + "\">";
        for (const auto& [key, element] : elements)
            xml += element;
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// The workbook of the one sheet "Typed" holding the cells, with the cell formats above.
void WriteTypedWorkbook(const std::string& path, const std::map<std::string, std::string>& cells)
{
    PackageParts parts = WorkbookParts({{"Typed", SheetPart(cells)}});
    parts["xl/styles.xml"] = kStylesPart;
    ASSERT_TRUE(WritePackageFile(path, parts));
}

struct ShownCase {
    const char* name;
    const char* cell;
    const char* element;  // the cell's element in place of its text
    bool imported;
    std::vector<std::string> messages;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

const char kErrorSaid[] = "is an error the spreadsheet shows in place of a formula's result, not a value, so "
                          "nothing is imported";
const char kNoResultSaid[] = "holds a formula that stores no result (the workbook was saved without its values), so "
                             "nothing is imported";

const ShownCase kCases[] = {
    {"ErrorInTheDeviceType", "B1", "<c r=\"B1\" t=\"e\"><f>X()</f><v>#NAME?</v></c>", false,
     {std::string("Typed!B1: '#NAME?' ") + kErrorSaid}},
    {"ErrorInTheBulkMacro", "C7", "<c r=\"C7\" t=\"e\"><v>#NULL!</v></c>", false,
     {std::string("Typed!C7: '#NULL!' ") + kErrorSaid}},
    {"ErrorInTheRemark", "G7", "<c r=\"G7\" t=\"e\"><v>#REF!</v></c>", false,
     {std::string("Typed!G7: '#REF!' ") + kErrorSaid}},
    {"ErrorInTheDoping", "E7", "<c r=\"E7\" t=\"e\"><v>#N/A</v></c>", false,
     {std::string("Your doping setting is not correct!\nIn cell Typed!E7.\n\nTyped!E7: '#N/A' ") + kErrorSaid}},
    {"ErrorInTheContactType", "C11", "<c r=\"C11\" t=\"e\"><v>#VALUE!</v></c>", false,
     {std::string("Typed!C11: '#VALUE!' ") + kErrorSaid}},
    {"ErrorFarFromEveryBlock", "Z30", "<c r=\"Z30\" t=\"e\"><v>#DIV/0!</v></c>", true,
     {"Typed!Z30: '#DIV/0!' stands where the layout has no cell that the import reads; it is not imported"}},
    {"FormulaWithoutResultInTheDeviceType", "B1", "<c r=\"B1\" t=\"str\"><f>\"ridge\"</f></c>", false,
     {std::string("Typed!B1: ") + kNoResultSaid}},
    {"FormulaWithoutResultInTheBulkMacro", "C7", "<c r=\"C7\" t=\"str\"><f>\"gaas\"</f></c>", false,
     {std::string("Typed!C7: ") + kNoResultSaid}},
    {"FormulaWithoutResultInTheRemark", "G7", "<c r=\"G7\"><f>1+1</f></c>", false,
     {std::string("Typed!G7: ") + kNoResultSaid}},
    {"FormulaWithoutResultInTheContactType", "C11", "<c r=\"C11\" t=\"str\"><f>\"ohmic\"</f></c>", false,
     {std::string("Typed!C11: ") + kNoResultSaid}},
    {"FormulaWithoutResultFarFromEveryBlock", "Z30", "<c r=\"Z30\" t=\"str\"><f>\"x\"</f></c>", true,
     {"Typed!Z30: holds a formula that stores no result where the layout has no cell that the import reads; it "
      "is not imported"}},
    {"ThicknessShownAsABuiltInDate", "B7", "<c r=\"B7\" s=\"1\"><v>45292</v></c>", true,
     {"Typed!B7: '45292' is shown as a date or a time; it is read as the number 45292"}},
    {"WidthShownAsADateOfTheWorkbooksOwn", "B4", "<c r=\"B4\" s=\"2\"><v>45292</v></c>", true,
     {"Typed!B4: '45292' is shown as a date or a time; it is read as the number 45292"}},
    {"ThicknessShownAsATime", "B7", "<c r=\"B7\" s=\"4\"><v>0.5</v></c>", true,
     {"Typed!B7: '0.5' is shown as a date or a time; it is read as the number 0.5"}},
    // A format that rounds, or that writes a date's letters in quotes, shows the number: read as held.
    {"ThicknessShownWithTwoDecimals", "B7", "<c r=\"B7\" s=\"3\"><v>0.5</v></c>", true, {}},
    {"ThicknessWithLettersInQuotes", "B7", "<c r=\"B7\" s=\"5\"><v>0.5</v></c>", true, {}},
    // A formula that stores its result is read as the result.
    {"FormulaWithItsResult", "C7", "<c r=\"C7\" t=\"str\"><f>\"gaas\"</f><v>gaas</v></c>", true, {}},
    // A cell in the empty row below the layers, or beside the contacts in the row below them, is
    // named itself, not only the thickness or edge that the row then lacks.
    {"StrayCellBelowTheLayers", "C8", "<c r=\"C8\" t=\"inlineStr\"><is><t>x</t></is></c>", false,
     {"Typed!B8: the layer row has no thickness in this column, so nothing is imported\n\nTyped!C8: 'x' stands in a "
      "layer row that has no thickness in this column, so nothing is imported"}},
    {"StrayCellBelowTheContacts", "F12", "<c r=\"F12\" t=\"inlineStr\"><is><t>x</t></is></c>", false,
     {"Typed!D12: the contact row has no edge (bottom or top), so nothing is imported\n\nTyped!F12: 'x' stands in a "
      "contact row that has no edge (bottom or top), so nothing is imported"}},
};

class ExcelImportShownCells : public DocFixture, public ::testing::WithParamInterface<ShownCase> {
protected:
    TempFolder folder;
};

TEST_P(ExcelImportShownCells, AreReadAsShownOrNamed)
{
    const ShownCase& c = GetParam();
    std::map<std::string, std::string> cells = SmallSheet();
    cells[c.cell] = c.element;
    const std::string path = folder.File("shown.xlsx");
    WriteTypedWorkbook(path, cells);
    app.mode3d = false;
    CExcelImporter importer(false);
    importer.SetDocument(&doc());
    if (!c.messages.empty())
        prompts.AnswerNext(IDOK);
    importer.Import(path);
    EXPECT_EQ(importer.GetStatus(), c.imported ? 1 : 0);
    EXPECT_EQ(prompts.Texts(), c.messages);
    EXPECT_EQ(folder.List().find("shown.layer") != std::string::npos, c.imported) << folder.List();
}

INSTANTIATE_TEST_SUITE_P(Table, ExcelImportShownCells, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace shown_cells

namespace shown_cells {

class ExcelImportStrayCells : public DocFixture {
protected:
    TempFolder folder;
};

// Stray cells each a range of its own: the summary names the first ranges and counts the rest, so
// that a workbook of millions of them gives a summary of a few lines that still counts every cell.
TEST_F(ExcelImportStrayCells, TheSummaryNamesTheFirstRangesAndCountsTheRest)
{
    std::map<std::string, std::string> cells = SmallSheet();
    std::string expected = "Typed!Z40: 'x' stands where the layout has no cell that the import reads; it is not "
                           "imported\nThe same in 59 more cells: ";
    for (int k = 0; k < 60; ++k) {
        const std::string name = (k % 2 == 0 ? "Z" : "AB") + std::to_string(40 + k);
        cells[name] = Inline(name, "x");
        if (k >= 1 && k < 50)
            expected += (k == 1 ? "Typed!" : ", Typed!") + name;
    }
    expected += ", and 10 more cells.";
    const std::string path = folder.File("stray.xlsx");
    WriteTypedWorkbook(path, cells);
    app.mode3d = false;
    CExcelImporter importer(false);
    importer.SetDocument(&doc());
    prompts.AnswerNext(IDOK);
    importer.Import(path);
    EXPECT_EQ(importer.GetStatus(), 1);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{expected});
}

}  // namespace shown_cells
