// File > Import Excel of cells whose text is written with markup: a number or remark parted by a
// comment or by CDATA sections is read whole, a number too small or too large for the device's
// records is named rather than read as 0, and a reference to a character XML does not allow
// refuses the workbook with the cell's name rather than give another number than the cell shows, as
// do such a character written as it stands and bytes that form no text.

#include "CraftedWorkbook.h"

#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <ostream>

namespace markup_test {

// One column of one layer; the layer's thickness and remark cells as given.
std::string OneLayerSheet(const std::string& thickness, const std::string& remark)
{
    return SheetOfRows("<row r=\"1\">" + InlineCell("A1", "Dev_type:") + InlineCell("B1", "ridge") + "</row>" +
                       "<row r=\"2\">" + FrameCells(2) + "</row>" + "<row r=\"3\">" + InlineCell("A3", "Column_num") +
                       FrameCells(3) + "</row>" + "<row r=\"4\">" + InlineCell("A4", "1") + InlineCell("B4", "2") +
                       InlineCell("C4", "4,1") + "</row>" + "<row r=\"6\">" + FrameCells(6) + "</row>" +
                       "<row r=\"7\">" + InlineCell("A7", "1") + thickness + InlineCell("C7", "gaas") +
                       InlineCell("F7", "4,1") + remark + "</row>" + "<row r=\"10\">" + ContactHeadingCells(10) +
                       "</row>");
}

std::string NumberCell(const char* name, const std::string& inner)
{
    return std::string("<c r=\"") + name + "\"><v>" + inner + "</v></c>";
}

std::string TextCell(const char* name, const std::string& inner)
{
    return std::string("<c r=\"") + name + "\" t=\"inlineStr\"><is><t>" + inner + "</t></is></c>";
}

struct MarkupCase {
    const char* name;
    std::string thickness;  // the B7 cell
    std::string remark;     // the G7 cell
    const char* statements;  // the remark and layer lines the file holds, "" when the import fails
    std::vector<std::string> messages;  // "<book>" stands for the workbook's path
};

void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

const char kForbidden[] = "holds a character XML does not allow (such as &#0;).";
const char kNoText[] =
    "holds bytes that are no text in the encoding its part is read in (UTF-8 unless the part declares ISO-8859-1).";

const MarkupCase kMarkupCases[] = {
    {"a number parted by a comment", NumberCell("B7", "0.<!-- x -->8"), "",
     "$,##Layer1\r\nlayer_mater macro_name=gaas column_num=1\r\nlayer d=0.8 n=4 r=1\r\n", {}},
    {"a remark of two CDATA sections", NumberCell("B7", "0.5"),
     TextCell("G7", "<![CDATA[first]]><![CDATA[ and second]]>"),
     "$first and second,##Layer1\r\nlayer_mater macro_name=gaas column_num=1\r\nlayer d=0.5 n=4 r=1\r\n", {}},
    // A layer without its thickness is not imported, whatever the cell holds instead.
    {"a number too small to hold", NumberCell("B7", "1e-400"), "", "",
     {"Sheet1!B7: '1e-400' is not a thickness (a number), so nothing is imported"}},
    {"a number too large to hold", NumberCell("B7", "4e38"), "", "",
     {"Sheet1!B7: '4e38' is not a thickness (a number), so nothing is imported"}},
    {"a NUL by its number", NumberCell("B7", "1&#0;5"), "", "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell B7 " + std::string(kForbidden)}},
    {"a NUL by a number past 32 bits", NumberCell("B7", "1&#4294967296;5"), "", "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell B7 " + std::string(kForbidden)}},
    {"a lone surrogate", TextCell("B7", "1&#xD800;5"), "", "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell B7 " + std::string(kForbidden)}},
    {"a control in a remark, after a comment", NumberCell("B7", "0.5"), TextCell("G7", "<!-- -->cap&#x1;"), "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell G7 " + std::string(kForbidden)}},
    // Written as they stand, such bytes were left out: "1", 0x80, "5" was imported as 15.
    {"a byte that is no UTF-8 in a number", NumberCell("B7", "1\x80" "5"), "", "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell B7 " + std::string(kNoText)}},
    {"a character cut short in a remark", NumberCell("B7", "0.5"), TextCell("G7", "caf\xC3"), "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell G7 " + std::string(kNoText)}},
    {"a raw control in a number", NumberCell("B7", "1\x01" "5"), "", "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell B7 " + std::string(kForbidden)}},
    {"a raw NUL in a remark", NumberCell("B7", "0.5"), TextCell("G7", std::string("cap\0x", 5)), "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell G7 " + std::string(kForbidden)}},
    {"a control written as the format's escape", NumberCell("B7", "0.5"), TextCell("G7", "cap_x0001_"), "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell G7 " + std::string(kForbidden)}},
    {"a lone surrogate written as the format's escape", NumberCell("B7", "0.5"), TextCell("G7", "cap_xD800_"), "",
     {"Cannot open <book>:\nThe worksheet \"Sheet1\": cell G7 " + std::string(kForbidden)}},
};

class ImportOfMarkup : public DocFixture, public ::testing::WithParamInterface<MarkupCase> {
protected:
    ImportOfMarkup()
    {
        app.mode3d = false;
        doc().SetWorkbookImporter(&importer);
    }

    CWorkbookImportService importer;
    TempFolder folder;
};

class ImportOfASharedText : public DocFixture {};

}  // namespace markup_test

using namespace markup_test;

TEST_P(ImportOfMarkup, ReadsTheCellWholeOrNamesIt)
{
    const MarkupCase& c = GetParam();
    const std::string book = folder.File("dev.xlsx");
    ASSERT_TRUE(WritePackageFile(book, WorkbookParts({{"Sheet1", OneLayerSheet(c.thickness, c.remark)}})));
    std::vector<std::string> expected;
    for (std::string message : c.messages) {
        if (message.rfind("Cannot open <book>", 0) == 0)
            message.replace(12, 6, book);
        expected.push_back(message);
        prompts.AnswerNext(IDOK);
    }
    prompts.ChooseFileNext(book);
    ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    EXPECT_EQ(prompts.Texts(), expected);
    if (*c.statements) {
        const std::string text = folder.Read("dev.layer");
        EXPECT_NE(text.find(c.statements), std::string::npos) << text;
        EXPECT_EQ(doc().GetPathName(), folder.File("dev.layer"));
    } else {
        EXPECT_EQ(folder.List(), "dev.xlsx");
        EXPECT_EQ(doc().GetPathName(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ImportOfMarkup, ::testing::ValuesIn(kMarkupCases));

// A shared text holds the reference: the cell that shows it is named.
TEST_F(ImportOfASharedText, WithAForbiddenCharacterNamesTheCellThatShowsIt)
{
    app.mode3d = false;
    CWorkbookImportService importer;
    doc().SetWorkbookImporter(&importer);
    TempFolder folder;
    PackageParts parts = WorkbookParts(
        {{"Sheet1", OneLayerSheet(NumberCell("B7", "0.5"), "<c r=\"G7\" t=\"s\"><v>1</v></c>")}});
    parts["xl/sharedStrings.xml"] = "<?xml version=\"1.0\"?><sst "
                                    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                    "<si><t>fine</t></si><si><t>c&#xFFFE;p</t></si></sst>";
    const std::string book = folder.File("dev.xlsx");
    ASSERT_TRUE(WritePackageFile(book, parts));
    prompts.AnswerNext(IDOK);
    prompts.ChooseFileNext(book);
    ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Cannot open " + book +
                                                        ":\nThe worksheet \"Sheet1\": cell G7 " + kForbidden});
    EXPECT_EQ(folder.List(), "dev.xlsx");
}
