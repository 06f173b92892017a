// The workbook as the import reads it: every worksheet is read when it is opened, so that a fault
// anywhere refuses the whole workbook; the first rows of each stay at hand for the whole import,
// and each worksheet is handed over whole once, when the import comes to it.

#include "CraftedWorkbook.h"

#include "spreadsheet/ImportWorkbook.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

std::string RowOf(int row, const std::string& text)
{
    const std::string number = std::to_string(row);
    return "<row r=\"" + number + "\">" + InlineCell("A" + number, text) + "</row>";
}

// A worksheet with a cell in each of rows 1 to 3 and one far below them.
std::string SheetNamed(const std::string& name)
{
    return SheetOfRows(RowOf(1, name + " type") + RowOf(2, name + " remark") + RowOf(3, name + " heading") +
                       RowOf(9, name + " layer"));
}

class ImportWorkbookTest : public ::testing::Test {
protected:
    std::string Write(const PackageParts& parts)
    {
        const std::string path = folder.File("device.xlsx");
        EXPECT_TRUE(WritePackageFile(path, parts));
        return path;
    }

    TempFolder folder;
    CImportWorkbook workbook;
};

}  // namespace

TEST_F(ImportWorkbookTest, HandsEachWorksheetOverWholeOnceAndKeepsEveryHead)
{
    ASSERT_TRUE(workbook.Open(Write(WorkbookParts({{"First", SheetNamed("first")}, {"Second", SheetNamed("second")}}))))
        << workbook.ErrorText();
    ASSERT_EQ(workbook.GetCount(), 2);
    // The heads hold the first rows only.
    EXPECT_EQ(workbook.Head(1).Name(), "Second");
    EXPECT_EQ(workbook.Head(1).Read(3, 0, 0), "second heading");
    EXPECT_EQ(workbook.Head(1).Read(9, 0, 0), "");

    CImportSheet sheet;
    ASSERT_TRUE(workbook.Load(1, sheet)) << workbook.ErrorText();
    EXPECT_EQ(sheet.Name(), "Second");
    EXPECT_EQ(sheet.Read(1, 0, 0), "second type");
    EXPECT_EQ(sheet.Read(9, 0, 0), "second layer");
    EXPECT_EQ(sheet.EndRow(), 10);
    // The head is still there once its worksheet is handed over.
    EXPECT_EQ(workbook.Head(1).Read(2, 0, 0), "second remark");

    ASSERT_TRUE(workbook.Load(0, sheet)) << workbook.ErrorText();
    EXPECT_EQ(sheet.Read(9, 0, 0), "first layer");

    // A worksheet handed over is the caller's: the workbook holds it no longer.
    EXPECT_FALSE(workbook.Load(1, sheet));
    EXPECT_EQ(workbook.ErrorText(), "The workbook has no worksheet 2 left to read.");
    // The worksheet the caller held before is dropped whatever the answer.
    EXPECT_EQ(sheet.Name(), "");
}

TEST_F(ImportWorkbookTest, AFaultInTheLastWorksheetRefusesTheWholeWorkbookAtOpening)
{
    const std::string broken = SheetOfRows("<row r=\"1\">" + InlineCell("XFE1", "x") + "</row>");
    EXPECT_FALSE(workbook.Open(Write(WorkbookParts({{"First", SheetNamed("first")}, {"Last", broken}}))));
    EXPECT_EQ(workbook.ErrorText(), "The worksheet \"Last\": column 16385 is outside what a workbook can hold.");
    EXPECT_EQ(workbook.GetCount(), 0);
    CImportSheet sheet;
    EXPECT_FALSE(workbook.Load(0, sheet));
}
