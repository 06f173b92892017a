// File > Import Excel of a worksheet part whose XML declares another encoding than UTF-8: its texts
// are read in that encoding ("caf\xE9" in Latin-1 is "café"), by whichever pass reads the part, as
// the same texts written in UTF-8 are; in an encoding the reader does not convert from, a cell of
// any byte beyond ASCII is refused by name.

#include "CraftedWorkbook.h"

#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <ostream>

namespace encoding_test {

struct EncodingCase {
    const char* name;
    const char* declaration;
    const char* remark;  // the remark cell's bytes in that encoding
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

const EncodingCase kEncodingCases[] = {
    {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "caf\xC3\xA9 \xC2\xB5m"},
    {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "caf\xE9 \xB5m"},
    {"iso-8859-1 in single quotes", "<?xml version='1.0' encoding='iso-8859-1' standalone='yes'?>",
     "caf\xE9 \xB5m"},
    {"latin1", "<?xml version=\"1.0\" encoding=\"latin1\"?>", "caf\xE9 \xB5m"},
};

// One column of one layer whose remark is given, in a part that starts with the declaration.
std::string DeclaredSheetPart(const std::string& declaration, const std::string& remark)
{
    const std::string part =
        SheetOfRows("<row r=\"1\">" + InlineCell("A1", "Dev_type:") + InlineCell("B1", "ridge") + "</row>" +
                    "<row r=\"2\">" + FrameCells(2) + "</row>" + "<row r=\"3\">" + InlineCell("A3", "Column_num") +
                    FrameCells(3) + "</row>" + "<row r=\"4\">" + InlineCell("A4", "1") + InlineCell("B4", "2") +
                    InlineCell("C4", "4,1") + "</row>" + "<row r=\"6\">" + FrameCells(6) + "</row>" +
                    "<row r=\"7\">" + InlineCell("A7", "1") + InlineCell("B7", "0.5") + InlineCell("C7", "gaas") +
                    InlineCell("F7", "4,1") + InlineCell("G7", remark) + "</row>" + "<row r=\"10\">" +
                    ContactHeadingCells(10) + "</row>");
    return declaration + part.substr(part.find("?>") + 2);
}

class ImportOfADeclaredEncoding : public DocFixture, public ::testing::WithParamInterface<EncodingCase> {
protected:
    ImportOfADeclaredEncoding()
    {
        app.mode3d = false;
        doc().SetWorkbookImporter(&importer);
    }

    CWorkbookImportService importer;
    TempFolder folder;
};

}  // namespace encoding_test

using namespace encoding_test;

TEST_P(ImportOfADeclaredEncoding, ReadsTheTextsInThatEncoding)
{
    const EncodingCase& c = GetParam();
    const std::string book = folder.File("dev.xlsx");
    ASSERT_TRUE(WritePackageFile(book, WorkbookParts({{"Sheet1", DeclaredSheetPart(c.declaration, c.remark)}})));
    prompts.ChooseFileNext(book);
    ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    const std::string text = folder.Read("dev.layer");
    EXPECT_NE(text.find("$caf\xC3\xA9 \xC2\xB5m,##Layer1\r\nlayer_mater macro_name=gaas column_num=1\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(doc().GetPathName(), folder.File("dev.layer"));
}

INSTANTIATE_TEST_SUITE_P(Table, ImportOfADeclaredEncoding, ::testing::ValuesIn(kEncodingCases));

// An encoding the reader does not convert from is read as UTF-8: its texts of ASCII alone read as
// they are, any other byte would be read as another text than the part holds ("1", 0x80, "5" as
// 15; "caf\xC3\xA9", in windows-1252 "caf\xC3\xA9" of four letters and a sign, as "café"), so
// the cell that holds one is refused by name.
namespace encoding_test {

struct UnreadCase {
    const char* name;
    const char* declaration;
    const char* remark;
    const char* refusedCell;  // nullptr when the remark is imported as it stands
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

const UnreadCase kUnreadCases[] = {
    {"windows-1252, a euro sign", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "1\x80" "5", "G7"},
    {"windows-1252, bytes that are UTF-8 too", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "caf\xC3\xA9",
     "G7"},
    {"windows-1252, ASCII alone", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "cap layer", nullptr},
    {"US-ASCII, a byte beyond it", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", "caf\xE9", "G7"},
    {"UTF-8, a stray byte", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "caf\xE9", "G7"},
};

class ImportOfAnUnreadEncodingCase : public DocFixture, public ::testing::WithParamInterface<UnreadCase> {
protected:
    ImportOfAnUnreadEncodingCase()
    {
        app.mode3d = false;
        doc().SetWorkbookImporter(&importer);
    }

    CWorkbookImportService importer;
    TempFolder folder;
};

}  // namespace encoding_test

TEST_P(ImportOfAnUnreadEncodingCase, ReadsASCIIAndRefusesTheCellOfAnyOtherByte)
{
    const UnreadCase& c = GetParam();
    const std::string book = folder.File("dev.xlsx");
    ASSERT_TRUE(WritePackageFile(book, WorkbookParts({{"Sheet1", DeclaredSheetPart(c.declaration, c.remark)}})));
    if (c.refusedCell)
        prompts.AnswerNext(IDOK);
    prompts.ChooseFileNext(book);
    ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    if (!c.refusedCell) {
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        EXPECT_NE(folder.Read("dev.layer").find(std::string("$") + c.remark + ",##Layer1\r\n"), std::string::npos);
        return;
    }
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Cannot open " + book + ":\nThe worksheet \"Sheet1\": cell " + c.refusedCell +
                                       " holds bytes that are no text in the encoding its part is read in (UTF-8 "
                                       "unless the part declares ISO-8859-1)."});
    EXPECT_EQ(folder.List(), "dev.xlsx");
}

INSTANTIATE_TEST_SUITE_P(Table, ImportOfAnUnreadEncodingCase, ::testing::ValuesIn(kUnreadCases));

// Every cell of a part that holds what is no text is named, each kind once: the user mends them
// all before the next import, not one an import.
TEST_F(ImportOfAnUnreadEncodingCase, RefusesNamingEveryCellThatHoldsNoText)
{
    std::string part = DeclaredSheetPart("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "caf\xE9");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{">gaas<", ">ga\xE9s<"}, {">0.5<", ">0&#1;5<"}}) {
        ASSERT_NE(part.find(from), std::string::npos) << part;
        part.replace(part.find(from), from.size(), to);
    }
    const std::string book = folder.File("dev.xlsx");
    ASSERT_TRUE(WritePackageFile(book, WorkbookParts({{"Sheet1", part}})));
    prompts.AnswerNext(IDOK);
    prompts.ChooseFileNext(book);
    ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Cannot open " + book + ":\nThe worksheet \"Sheet1\": cells C7, G7 hold bytes "
                                       "that are no text in the encoding its part is read in (UTF-8 unless the part "
                                       "declares ISO-8859-1); cell B7 holds a character XML does not allow (such as "
                                       "&#0;)."});
    EXPECT_EQ(folder.List(), "dev.xlsx");
}
