// The workbook reader reads a worksheet part in one quick pass when it is plain XML and through the
// full XML parser otherwise. Each part below is read both ways (a comment inside it, which the
// quick pass leaves to the parser, makes the second) and must give the same workbook, byte for
// byte, and the text the part holds. A part the quick pass gives up on halfway is read again from
// the start, its budget counted once; a part that is no XML is refused as before.

#include "CraftedWorkbook.h"
#include "WorkbookDump.h"

#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/XlsxReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Three formats, so that a cell's format number shows.
const char kStyles[] = "<styleSheet><fonts><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                       "<font><b/><sz val=\"9\"/><name val=\"Arial\"/></font></fonts>"
                       "<fills><fill><patternFill patternType=\"none\"/></fill></fills><borders><border/></borders>"
                       "<cellXfs><xf fontId=\"0\"/><xf fontId=\"1\"/><xf fontId=\"1\"><alignment wrapText=\"1\"/></xf>"
                       "</cellXfs></styleSheet>";

struct ScanCase {
    const char* name;
    std::string inner;  // what the worksheet element holds
    int row, column;    // a cell to look at, from 0
    std::string text;   // and its text
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

const ScanCase kScanCases[] = {
    {"names with a prefix",
     "<x:sheetData xmlns:x=\"urn:x\"><x:row x:r=\"2\"><x:c x:r=\"B2\" x:s=\"1\" x:t=\"inlineStr\"><x:is><x:t>a</x:t>"
     "</x:is></x:c></x:row></x:sheetData>",
     1, 1, "a"},
    {"escapes of XML and of the workbook format",
     "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a&amp;b&lt;&gt;&quot;&apos;</t></is></c>"
     "<c r=\"B1\" t=\"str\"><v>&#x41;&#66;&#xe9;&#x1F600;</v></c>"
     "<c r=\"C1\" t=\"inlineStr\"><is><t>_x0041__x005F_x0042_ &#x9;</t></is></c></row></sheetData>",
     0, 1, "AB\xC3\xA9\xF0\x9F\x98\x80"},
    {"runs, their formats and phonetic runs",
     "<sheetData><row r=\"1\"><c r=\"A1\" s=\"2\" t=\"inlineStr\"><is><r><rPr><b/><sz val=\"11\"/></rPr><t>bold</t>"
     "<t>a second text of the run</t></r><r><t xml:space=\"preserve\"> plain</t></r><rPh sb=\"0\" eb=\"1\"><t>ph</t>"
     "</rPh><t>tail</t></is></c></row></sheetData>",
     0, 0, "bold plaintail"},
    {"values of every type",
     "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>00</v></c>"
     "<c r=\"C1\" t=\"b\"><v>1</v></c><c r=\"D1\" t=\"b\"><v>0</v></c><c r=\"E1\"><v>1.5E-3</v></c>"
     "<c r=\"F1\" t=\"str\"><f>A1</f><v>x</v></c><c r=\"G1\" t=\"inlineStr\"><v>not read</v></c>"
     "<c r=\"H1\"><v></v></c><c r=\"I1\"><v/></c><c r=\"J1\"><v>first</v></c>"
     "<c r=\"K1\" t=\"n\"><is><t>inline</t></is><v>value</v></c><c r=\"L1\" t=\"e\"><v>#N/A</v></c></row></sheetData>",
     0, 9, "first"},
    {"rows and cells without numbers, out of order, a row given twice",
     "<sheetData><row><c><v>1</v></c><c s=\"1\"/><c><v>3</v></c></row>"
     "<row r=\"5\"><c r=\"C5\"><v>5</v></c><c><v>6</v></c></row>"
     "<row r=\"3\"><c r=\"B3\"><v>a</v></c><c><v>b</v></c></row>"
     "<row r=\"5\"><c r=\"A5\"><v>4</v></c><c r=\"E5\"><v>5 again</v></c></row><row/></sheetData>",
     4, 4, "5 again"},
    {"heights, widths and formats",
     "<cols><col min=\"1\" max=\"3\" width=\"12.7109375\" customWidth=\"1\"/><col min=\"5\" width=\"20\"/>"
     "<col max=\"9\" width=\"4\"/></cols><cols><col min=\"1\" max=\"1\" width=\"99\"/></cols><sheetData>"
     "<row r=\"1\" ht=\"30\" customHeight=\"1\"><c r=\"A1\" s=\"1\"/><c r=\"B1\" s=\"9\"><v>x</v></c></row>"
     "<row r=\"2\" ht=\"40\" customHeight=\"false\"><c r=\"A2\" s=\"2\"><v>y</v></c></row>"
     "<row r=\"3\" ht=\"50\" customHeight=\"true\"/><row r=\"4\" ht=\"60\"/></sheetData>",
     0, 1, "x"},
    {"widths after the rows",
     "<sheetData><row r=\"1\"><c r=\"A1\"><v>x</v></c></row></sheetData>"
     "<cols><col min=\"2\" max=\"2\" width=\"30\"/></cols>",
     0, 0, "x"},
    {"blanks, quotes and elements the reader does not know",
     "\n  <sheetPr><tabColor rgb=\"FF00FF00\"/></sheetPr>\n  <sheetData>\n    <row r = '1' >\n"
     "      <c r='A1' t = 'inlineStr' ><is><t xml:space=\"preserve\">  </t></is></c>\n"
     "      <c r=\"B1\"><extLst><ext><deep><deeper a=\"&amp;\">text &amp; more</deeper></deep></ext></extLst>"
     "<v>2</v></c>\n    </row>\n  </sheetData>\n  <sheetData><row r=\"9\"><c r=\"A9\"><v>not read</v></c></row>"
     "</sheetData>\n",
     0, 1, "2"},
    {"values the parser converts",
     "<sheetData><row r=\"1\" ht=\"&#49;5\" customHeight=\"1\"><c r=\"&#65;1\" t=\"inline&#83;tr\"><is><t>a\r\nb</t>"
     "</is></c><c r=\"B1\" s=\"\t1\"><v>&unknown; x</v></c></row></sheetData>",
     0, 0, "a\nb"},
};

struct ScanResult {
    bool read = false;
    std::string error;
    CWorkbookData workbook;
};

void ReadPart(const std::string& sheetPart, ScanResult& result)
{
    PackageParts parts = WorkbookParts({{"Layers", sheetPart}});
    parts["xl/styles.xml"] = kStyles;
    parts["xl/sharedStrings.xml"] = "<sst><si><t>shared</t></si></sst>";
    const std::string bytes = PackageBytes(parts);
    ASSERT_FALSE(bytes.empty());
    CXlsxReader reader;
    result.read = reader.ReadBytes(bytes, result.workbook);
    result.error = reader.ErrorText();
}

class QuickAndFullReading : public ::testing::TestWithParam<ScanCase> {};

}  // namespace

TEST_P(QuickAndFullReading, GiveTheSameWorkbook)
{
    const ScanCase& c = GetParam();
    ScanResult quick, full;
    ReadPart(SheetPart(c.inner), quick);
    ReadPart(SheetPart(c.inner + "<!-- read by the parser -->"), full);
    ASSERT_TRUE(quick.read) << quick.error;
    ASSERT_TRUE(full.read) << full.error;
    EXPECT_EQ(DumpWorkbook(quick.workbook), DumpWorkbook(full.workbook));
    const CCellData* cell = quick.workbook.m_Sheets.at(0)->FindCell(c.row, c.column);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_strText, c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, QuickAndFullReading, ::testing::ValuesIn(kScanCases));

namespace {

// Cells whose text would be another than the cell holds: a character XML does not allow (which
// the parser writes as a NUL that ends the text, or leaves out) and a shared text that is missing.
const std::pair<const char*, const char*> kRefusedCells[] = {
    {"<sheetData><row r=\"1\"><c r=\"C1\" t=\"inlineStr\"><is><t>a &#x7;</t></is></c></row></sheetData>",
     "The worksheet \"Layers\": cell C1 holds a character XML does not allow (such as &#0;)."},
    {"<sheetData><row r=\"1\"><c r=\"B1\"><v>&unknown; &#0;x</v></c></row></sheetData>",
     "The worksheet \"Layers\": cell B1 holds a character XML does not allow (such as &#0;)."},
    {"<sheetData><row r=\"1\"><c r=\"B1\" t=\"s\"><v>7</v></c></row></sheetData>",
     "The worksheet \"Layers\": cell B1 refers to the shared text number 7, which the workbook does not hold."},
    // A cell given twice, in two elements of its row or in one: nothing tells which is the user's.
    {"<sheetData><row r=\"5\"><c r=\"C5\"><v>5</v></c></row><row r=\"5\"><c r=\"C5\"><v>5 again</v></c></row></sheetData>",
     "The worksheet \"Layers\": cell C5 is given more than once."},
    {"<sheetData><row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"A2\"><v>2</v></c></row></sheetData>", "The worksheet \"Layers\": cell A2 is given more than once."},
    // A value or inline text given twice in one cell: the second was dropped without a word.
    {"<sheetData><row r=\"8\"><c r=\"B8\"><v>0.5</v><v>9</v></c></row></sheetData>",
     "The worksheet \"Layers\": cell B8 gives its value more than once (two <v> or <is> elements), and which one it "
     "holds is not told."},
    {"<sheetData><row r=\"8\"><c r=\"C8\" t=\"inlineStr\"><is><t>gaas</t></is><is><t>inp</t></is></c></row>"
     "</sheetData>",
     "The worksheet \"Layers\": cell C8 gives its value more than once (two <v> or <is> elements), and which one it "
     "holds is not told."},
};

// Values no spreadsheet writes in a cell of their type, and references that name no cell: each
// would be read as some other text, or the cell left out with its text.
std::vector<std::pair<std::string, std::string>> UnreadValuesAndReferences()
{
    std::vector<std::pair<std::string, std::string>> cases;
    const auto refused = [&](const std::string& cell, const std::string& error) {
        cases.emplace_back("<sheetData><row r=\"9\">" + cell + "</row></sheetData>",
                           "The worksheet \"Layers\": " + error + ".");
    };
    for (const char* index : {"0.9", "1e0", "abc", "", " 0", "-0", "+0"})
        refused("<c r=\"E9\" t=\"s\"><v>" + std::string(index) + "</v></c>",
                "cell E9 gives '" + std::string(index) + "' as the number of its shared text, which is no whole number");
    refused("<c r=\"E9\" t=\"s\"><v>000000000000000000000000001</v></c>",
            "cell E9 refers to the shared text number 000000000000000000000000..., which the workbook does not hold");
    for (const char* value : {"true", "false", "0.5", "lower", "", "01", " 1"})
        refused("<c r=\"E9\" t=\"b\"><v>" + std::string(value) + "</v></c>",
                "cell E9 holds '" + std::string(value) + "' as a truth value, which is neither 0 (FALSE) nor 1 (TRUE)");
    for (const char* reference : {"E9x", "E9 ", " E9", "E-9", "e9", "$E$9", "E9.0", "", "9", "E"})
        refused("<c r=\"" + std::string(reference) + "\"><v>p,7e23</v></c>",
                "a cell's reference '" + std::string(reference) + "' is no cell name such as B7");
    refused("<c r=\"E9" + std::string(30, 'x') + "\"/>",
            "a cell's reference 'E9" + std::string(22, 'x') + "...' is no cell name such as B7");
    return cases;
}

}  // namespace

TEST(QuickAndFullReadingOfRefusedCells, RefuseThemAlike)
{
    std::vector<std::pair<std::string, std::string>> cases(std::begin(kRefusedCells), std::end(kRefusedCells));
    for (const auto& refused : UnreadValuesAndReferences())
        cases.push_back(refused);
    for (const auto& [inner, error] : cases) {
        SCOPED_TRACE(inner);
        ScanResult quick, full;
        ReadPart(SheetPart(inner), quick);
        ReadPart(SheetPart(std::string(inner) + "<!-- read by the parser -->"), full);
        EXPECT_FALSE(quick.read);
        EXPECT_FALSE(full.read);
        EXPECT_EQ(quick.error, error);
        EXPECT_EQ(full.error, error);
    }
}

TEST(WorkbookReaderScan, APartTheQuickPassGivesUpOnHalfwayCountsItsRowsOnce)
{
    std::string rows;
    for (int r = 1; r <= 50; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c><v>" + std::to_string(r) + "</v></c></row>";
    // The comment after the rows: the quick pass has counted all 50 when it gives the part up.
    TempFolder folder;
    const std::string path = folder.Write(
        "two.xlsx", PackageBytes(SharedPartWorkbook(2, SheetPart("<sheetData>" + rows + "</sheetData><!-- end -->"))));
    CWorkbookLimits limits;
    limits.m_nRows = 120;
    CXlsxReader reader(limits);
    ASSERT_TRUE(reader.Open(path)) << reader.ErrorText();
    CWorksheetData sheet;
    ASSERT_TRUE(reader.ReadSheet(0, sheet, 3)) << reader.ErrorText();
    EXPECT_EQ(sheet.RowCount(), 3);
    ASSERT_TRUE(reader.ReadSheet(1, sheet)) << reader.ErrorText();
    EXPECT_EQ(sheet.RowCount(), 50);
    ASSERT_NE(sheet.FindCell(49, 0), nullptr);
    EXPECT_EQ(sheet.FindCell(49, 0)->m_strText, "50");
}

namespace {

struct BrokenCase {
    const char* name;
    std::string part;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

const BrokenCase kBrokenCases[] = {
    {"an end tag that closes another element", SheetPart("<sheetData><row r=\"1\"></sheetData></row>")},
    {"an element left open", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"},
    {"a part cut inside a tag", "<worksheet><sheetData><row r=\"1\"><c r=\"A1"},
    {"an attribute without a value", SheetPart("<sheetData><row r></row></sheetData>")},
    {"no element at all", "<?xml version=\"1.0\"?>"},
};

class BrokenWorksheetPart : public ::testing::TestWithParam<BrokenCase> {};

}  // namespace

TEST_P(BrokenWorksheetPart, IsRefusedAsNoWorksheet)
{
    ScanResult result;
    ReadPart(GetParam().part, result);
    EXPECT_FALSE(result.read);
    EXPECT_EQ(result.error, "The worksheet \"Layers\" cannot be read.");
    EXPECT_EQ(result.workbook.SheetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenWorksheetPart, ::testing::ValuesIn(kBrokenCases));
