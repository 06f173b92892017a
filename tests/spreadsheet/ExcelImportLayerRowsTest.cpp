// File > Import Excel of an exported example whose layer rows were changed in a spreadsheet program:
// a row that lacks the thickness of a column (a cleared, blank or deleted cell) would give that
// column's layers one row lower against the others', or end the layers early; the import names
// the cell and imports nothing, and the device on screen stays as it was. So does a column whose
// width cell is empty: it would be read as a column of no width.

#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/WorkbookExportService.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace layer_rows_test {

// The flared ridge laser of the examples: three z-segments of two columns and three layers.
class ImportOfAChangedExport : public DocFixture {
protected:
    ImportOfAChangedExport()
    {
        doc().SetMacroList(&macros);
        doc().SetWorkbookExporter(&exporter);
        doc().SetWorkbookImporter(&importer);
    }

    void OpenExample()
    {
        const std::string examples = std::string(TESSARON_FIXTURES) + "/../../examples/";
        for (const char* name : {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain",
                                 "flare2.gain", "flare3.gain"})
            device.Write(name, ExistingFileBytes(examples + name));
        prompts.AllowUnscripted();
        ASSERT_TRUE(doc().OnOpenDocument(device.File("flare.sol")));
        prompts.ChooseFileNext(out.File("dev.xlsx"));
        ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
        prompts.AllowUnscripted(false);
        prompts.Clear();
        ASSERT_EQ(g_nZSegCount, 3);
    }

    // Each worksheet of the exported workbook changed by `change`, saved over it.
    void ChangeEverySheet(const std::function<void(CExcelWorksheet)>& change)
    {
        CExcelWorkbook workbook;
        ASSERT_TRUE(workbook.Open(out.File("dev.xlsx"))) << workbook.ErrorText();
        for (int i = 1; i <= workbook.GetWorksheets().GetCount(); ++i)
            change(workbook.GetWorksheets().GetItem(i));
        ASSERT_TRUE(workbook.SaveAs(out.File("dev.xlsx"), out.Path() + "/")) << workbook.ErrorText();
    }

    void Import()
    {
        prompts.ChooseFileNext(out.File("dev.xlsx"));
        ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    }

    CMacroList macros = LoadShippedMacroLibraries();
    CWorkbookExportService exporter;
    CWorkbookImportService importer;
    TempFolder device;
    TempFolder out;
};

// The cell taken out of its row, as a spreadsheet program's Delete leaves it.
void DeleteCell(CExcelWorksheet sheet, const std::string& name)
{
    int row = 0, column = 0;
    ASSERT_TRUE(ParseCellName(name, row, column));
    const auto found = sheet.Data().Rows().find(row);
    ASSERT_NE(found, sheet.Data().Rows().end());
    CRowCells cells = found->second;
    cells.erase(std::remove_if(cells.begin(), cells.end(), [&](const CRowCell& c) { return c.m_nColumn == column; }),
                cells.end());
    sheet.Data().SetRow(row, std::move(cells));
}

struct MissingCellCase {
    const char* name;
    const char* cell;  // the cell cleared, blanked or deleted
    const char* fault; // what the message says of it
    std::function<void(CExcelWorksheet, const std::string&)> change;
};

void PrintTo(const MissingCellCase& c, std::ostream* os) { *os << c.name << " " << c.cell; }

void SetText(CExcelWorksheet sheet, const std::string& cell, const std::string& text)
{
    sheet.GetRange(cell, cell).SetValue(text);
}

const char kNoThickness[] = "the layer row has no thickness in this column, so nothing is imported";
const char kNoWidth[] = "the column has no width, so nothing is imported";

// Thickness cells of the first layer rows, and the widths of the first column (B4) and the second (J4).
const MissingCellCase kMissingCellCases[] = {
    {"cleared", "B7", kNoThickness, [](CExcelWorksheet s, const std::string& cell) { SetText(s, cell, ""); }},
    {"blank", "B7", kNoThickness, [](CExcelWorksheet s, const std::string& cell) { SetText(s, cell, "   "); }},
    {"deleted", "B7", kNoThickness, DeleteCell},
    {"cleared", "J7", kNoThickness, [](CExcelWorksheet s, const std::string& cell) { SetText(s, cell, ""); }},
    {"deleted", "J8", kNoThickness, DeleteCell},
    {"cleared", "B4", kNoWidth, [](CExcelWorksheet s, const std::string& cell) { SetText(s, cell, ""); }},
    {"blank", "J4", kNoWidth, [](CExcelWorksheet s, const std::string& cell) { SetText(s, cell, "   "); }},
    {"deleted", "J4", kNoWidth, DeleteCell},
};

class ImportOfAMissingCell : public ImportOfAChangedExport, public ::testing::WithParamInterface<MissingCellCase> {};

}  // namespace layer_rows_test

using namespace layer_rows_test;

TEST_P(ImportOfAMissingCell, NamesTheCellAndImportsNothing)
{
    const MissingCellCase& c = GetParam();
    OpenExample();
    const std::string files = out.List();
    ChangeEverySheet([&](CExcelWorksheet sheet) { c.change(sheet, c.cell); });
    prompts.AnswerNext(IDOK);
    Import();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Sheet1!" + std::string(c.cell) + ": " + c.fault});
    EXPECT_EQ(out.List(), files);
    EXPECT_EQ(doc().GetPathName(), device.File("flare.sol"));
    EXPECT_EQ(g_nZSegCount, 3);
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 3);
    EXPECT_EQ(Seg(0).GetColumn(1).GetLayersInUse(), 3);
}

INSTANTIATE_TEST_SUITE_P(Table, ImportOfAMissingCell, ::testing::ValuesIn(kMissingCellCases));
