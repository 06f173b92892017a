// File > Import Excel on crafted workbooks, in both modes: a row or column outside what a workbook
// can hold, a cell of another row than its own, given twice or without its shared text, or a
// workbook past the reader's budget, is a failure with a message that names it; no
// file is written and the device on screen before the import comes back whole. Whatever the import
// throws is caught by the command and shown. A NUL escape in a cell never reaches the ".layer" file.

#include "CraftedWorkbook.h"

#include "document/WorkbookImporter.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>

namespace {

class ImportCommand : public DocFixture {
protected:
    void Import(const std::string& path)
    {
        prompts.ChooseFileNext(path);
        ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    }
    // The device on screen before the import: a failed import must give it back whole.
    void OpenDevice()
    {
        prompts.AllowUnscripted();
        ASSERT_TRUE(doc().OnOpenDocument(kDevice));
        prompts.Clear();
        prompts.AllowUnscripted(false);
        ASSERT_EQ(g_nZSegCount, 1);
        columnsBefore = Seg(0).GetColumnCount();
        ASSERT_GT(columnsBefore, 0);
    }
    void ExpectFailedImport()
    {
        EXPECT_EQ(g_nZSegCount, 1);
        EXPECT_EQ(doc().GetPathName(), kDevice);
        EXPECT_EQ(Seg(0).GetColumnCount(), columnsBefore);
        EXPECT_FALSE(doc().IsModified());
    }

    const std::string kDevice = std::string(TESSARON_FIXTURES) + "/layer/ridge_two_columns.layer";
    int columnsBefore = 0;

    TempFolder folder;
};

struct BadWorkbookCase {
    const char* name;
    bool threeD;
    PackageParts parts;
    const char* message;
};

void PrintTo(const BadWorkbookCase& c, std::ostream* os) { *os << c.name << (c.threeD ? " (3-D)" : " (layers)"); }

std::vector<BadWorkbookCase> BadWorkbookCases()
{
    const std::pair<const char*, std::pair<PackageParts, const char*>> cases[] = {
        {"a row numbered 2^31-1",
         {WorkbookParts({{"Sheet1", SheetOfRows("<row r=\"2147483647\">" + InlineCell("A2147483647", "x") + "</row>")}}),
          "The worksheet \"Sheet1\": row 2147483647 is outside what a workbook can hold."}},
        {"a column range to 2^31-1",
         {WorkbookParts({{"Sheet1", SheetPart("<cols><col min=\"1\" max=\"2147483647\" width=\"9\"/></cols>"
                                              "<sheetData/>")}}),
          "The worksheet \"Sheet1\": column 2147483647 is outside what a workbook can hold."}},
        {"a cell past column XFD on the second sheet",
         {WorkbookParts({{"Sheet1", SheetOfRows("")},
                         {"Second", SheetOfRows("<row r=\"1\">" + InlineCell("XFE1", "x") + "</row>")}}),
          "The worksheet \"Second\": column 16385 is outside what a workbook can hold."}},
        // Read as empty, either would leave a gap in its row that the next row's cells close.
        {"a shared text the workbook does not hold",
         {WorkbookParts({{"Sheet1", SheetOfRows("<row r=\"7\"><c r=\"B7\" t=\"s\"><v>5</v></c></row>")}}),
          "The worksheet \"Sheet1\": cell B7 refers to the shared text number 5, which the workbook does not hold."}},
        {"a cell that names another row than its own",
         {WorkbookParts({{"Sheet1", SheetOfRows("<row r=\"7\">" + InlineCell("B8", "0.5") + "</row>")}}),
          "The worksheet \"Sheet1\": cell B8 stands in row 7."}},
        // Read with one of the two, the cell would give a text nothing tells to be the user's.
        {"a cell given twice in its row",
         {WorkbookParts({{"Sheet1", SheetOfRows("<row r=\"7\">" + InlineCell("B7", "0.5") + InlineCell("C7", "gaas") +
                                                InlineCell("B7", "9") + "</row>")}}),
          "The worksheet \"Sheet1\": cell B7 is given more than once."}},
        {"a cell that gives its value twice",
         {WorkbookParts({{"Sheet1", SheetOfRows("<row r=\"7\"><c r=\"B7\"><v>0.5</v><v>9</v></c></row>")}}),
          "The worksheet \"Sheet1\": cell B7 gives its value more than once (two <v> or <is> elements), and which one "
          "it holds is not told."}},
        {"a cell given again in a second element of its row",
         {WorkbookParts({{"Sheet1", SheetOfRows("<row r=\"7\">" + InlineCell("B7", "0.5") + "</row><row r=\"8\">" +
                                                InlineCell("B8", "1") + "</row><row r=\"7\">" + InlineCell("B7", "9") +
                                                "</row>")}}),
          "The worksheet \"Sheet1\": cell B7 is given more than once."}},
        {"more sheets sharing one part than a workbook may hold",
         {SharedPartWorkbook(1001, SheetOfRows("<row r=\"1\">" + InlineCell("A1", "x") + "</row>")),
          "The workbook holds more than 1000 worksheets, the limit for a workbook."}},
    };
    std::vector<BadWorkbookCase> all;
    for (const bool threeD : {true, false})
        for (const auto& [name, c] : cases)
            all.push_back({name, threeD, c.first, c.second});
    return all;
}

class ImportOfABadWorkbook : public ImportCommand, public ::testing::WithParamInterface<BadWorkbookCase> {
protected:
    ImportOfABadWorkbook() { doc().SetWorkbookImporter(&importer); }
    CWorkbookImportService importer;
};

}  // namespace

TEST_P(ImportOfABadWorkbook, FailsWithAMessageAndWritesNothing)
{
    const BadWorkbookCase& c = GetParam();
    app.mode3d = c.threeD;
    const std::string path = folder.File("bad.xlsx");
    ASSERT_TRUE(WritePackageFile(path, c.parts));
    OpenDevice();
    prompts.AnswerNext(IDOK);
    Import(path);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Cannot open " + path + ":\n" + c.message});
    ExpectFailedImport();
    EXPECT_EQ(folder.List(), "bad.xlsx");
}

INSTANTIATE_TEST_SUITE_P(Table, ImportOfABadWorkbook, ::testing::ValuesIn(BadWorkbookCases()));

// A NUL or a lone surrogate, written as the format's escape, has no place in a structure file: left
// out, the cell would give another text than it holds. The workbook is refused with the cell.
TEST_F(ImportCommand, ANulEscapeInACellRefusesTheWorkbookWithTheCellsName)
{
    app.mode3d = false;
    CWorkbookImportService importer;
    doc().SetWorkbookImporter(&importer);
    for (const char* remark : {"lone_xD800_ surrogate", "a NUL_x0000_"}) {
        SCOPED_TRACE(remark);
        const std::string rows = "<row r=\"1\">" + InlineCell("A1", "Dev_type:") + InlineCell("B1", "ridge") +
                                 "</row><row r=\"2\">" + InlineCell("B2", remark) + "</row>" + "<row r=\"3\">" +
                                 InlineCell("A3", "Column_num") + "</row>" + "<row r=\"4\">" + InlineCell("A4", "1") +
                                 InlineCell("B4", "2") + InlineCell("C4", "4,1") + "</row>" + "<row r=\"7\">" +
                                 InlineCell("B7", "0.5") + InlineCell("C7", "gaas") + InlineCell("F7", "4,1") +
                                 "</row>";
        const std::string path = folder.File("dev.xlsx");
        ASSERT_TRUE(WritePackageFile(path, WorkbookParts({{"Sheet1", SheetOfRows(rows)}})));
        OpenDevice();
        prompts.AnswerNext(IDOK);
        Import(path);
        EXPECT_EQ(prompts.Texts(),
                  std::vector<std::string>{"Cannot open " + path +
                                           ":\nThe worksheet \"Sheet1\": cell B2 holds a character XML does not allow "
                                           "(such as &#0;)."});
        ExpectFailedImport();
        EXPECT_EQ(folder.List(), "dev.xlsx");
    }
}

namespace {

// An importer that loads a z-segment, as a real one does sheet by sheet, and then throws.
class ThrowingImporter : public IWorkbookImporter {
public:
    explicit ThrowingImporter(std::function<void()> error) : m_error(std::move(error)) {}
    std::string ImportWorkbook(CTessaronDoc& doc, const std::string&, int& status) override
    {
        status = 1;
        doc.LoadZsegmentLayerFile(std::string(TESSARON_FIXTURES) + "/layer/ridge_two_columns.layer", 0);
        m_error();
        return "never.sol";
    }

private:
    std::function<void()> m_error;
};

struct ThrowCase {
    const char* name;
    std::function<void()> error;
    const char* shown;
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

const ThrowCase kThrowCases[] = {
    {"memory runs out", [] { throw std::bad_alloc(); }, "There is not enough memory to import the workbook."},
    {"a standard exception", [] { throw std::length_error("vector too long"); }, "vector too long"},
    {"anything else", [] { throw 7; }, "The import stopped on an unexpected error."},
};

class ImportThatThrows : public ImportCommand, public ::testing::WithParamInterface<ThrowCase> {};

}  // namespace

TEST_P(ImportThatThrows, IsCaughtByTheCommandAndShown)
{
    ThrowingImporter importer(GetParam().error);
    doc().SetWorkbookImporter(&importer);
    const std::string path = folder.File("any.xlsx");
    OpenDevice();
    prompts.AnswerNext(IDOK);
    Import(path);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Cannot import " + path + ":\n" + GetParam().shown});
    ExpectFailedImport();
}

INSTANTIATE_TEST_SUITE_P(Table, ImportThatThrows, ::testing::ValuesIn(kThrowCases));
