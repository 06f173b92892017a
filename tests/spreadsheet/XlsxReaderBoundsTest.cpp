// The workbook reader on crafted files: rows and columns outside what the format defines are
// refused with the sheet's name, far rows and columns cost what they hold, a whole workbook stays
// within one budget (each limit named when passed), and escapes that would put a NUL or a broken
// character into a structure file are left out.

#include "CraftedWorkbook.h"

#include "spreadsheet/XlsxReader.h"
#include "spreadsheet/WorkbookData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Holds what one read gave: whether ReadBytes succeeded, the reader's error text, and the workbook
// it filled. The refusal tests check that this workbook is left with no sheets.
struct ReadResult {
    bool read = false;
    std::string error;
    CWorkbookData workbook;
};

// Packs the parts with PackageBytes and reads them with a new CXlsxReader under the given limits,
// or the defaults when none are passed. It fills an out-parameter instead of returning because
// gtest's ASSERT_FALSE may only be used in a function returning void. An empty package ends the
// helper before any read.
void ReadParts(const PackageParts& parts, ReadResult& result, const CWorkbookLimits& limits = CWorkbookLimits())
{
    const std::string bytes = PackageBytes(parts);
    ASSERT_FALSE(bytes.empty());
    CXlsxReader reader(limits);
    result.read = reader.ReadBytes(bytes, result.workbook);
    result.error = reader.ErrorText();
}

// Every expected error quotes the sheet name "Layers", so each one-sheet workbook uses this name.
PackageParts OneSheet(const std::string& part) { return WorkbookParts({{"Layers", part}}); }

// Attributes are written exactly as given, so cases can pass malformed ones. With no cells the
// result is an empty row element.
std::string Row(const std::string& attributes, const std::string& cells = "")
{
    return "<row " + attributes + ">" + cells + "</row>";
}

// Joins piece(1) through piece(count). Counting from 1 lets callers use i directly as a row
// number, as XLSX rows start at 1. A count of 0 or less gives an empty string.
std::string Repeated(int count, const std::function<std::string(int)>& piece)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += piece(i);
    return text;
}

// name is what gtest prints for the case, part is the worksheet part, and place is the words the
// error must use for what lies outside.
struct OutsideCase {
    const char* name;
    std::string part;
    const char* place;
};

// gtest calls this to print a parameter, so a failing case shows its name instead of the bytes of
// the struct.
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

// The last row is 1048576 and the last column is XFD, which is 16384. XFE is 24·676 + 6·26 + 5 =
// 16385. A row or cell given without a number takes the one after its predecessor, so it is named
// as 1048577 or column 16385. A number past 64 bits, or a name of sixteen letters, is quoted as
// written and not converted.
const OutsideCase kOutsideCases[] = {
    {"a row numbered 2^31-1", SheetOfRows(Row("r=\"2147483647\"", InlineCell("A2147483647", "x"))), "row 2147483647"},
    {"a row numbered 0", SheetOfRows(Row("r=\"0\"")), "row 0"},
    {"a row past the last", SheetOfRows(Row("r=\"1048577\"")), "row 1048577"},
    {"a row numbered past 64 bits", SheetOfRows(Row("r=\"99999999999999999999999\"")), "row 99999999999999999999999"},
    {"an unnumbered row after the last",
     SheetOfRows(Row("r=\"1048576\"", InlineCell("A1048576", "x")) + Row("spans=\"1:1\"")), "row 1048577"},
    {"a cell in a row past the last", SheetOfRows(Row("r=\"1\"", InlineCell("B1048577", "x"))), "row 1048577"},
    {"a cell past column XFD", SheetOfRows(Row("r=\"1\"", InlineCell("XFE1", "x"))), "column 16385"},
    {"a cell named by many letters", SheetOfRows(Row("r=\"1\"", InlineCell("ABCDEFGHIJKLMNOP1", "x"))),
     "column ABCDEFGHIJKLMNOP"},
    {"an unnamed cell after column XFD",
     SheetOfRows(Row("r=\"1\"", InlineCell("XFD1", "x") + "<c t=\"inlineStr\"><is><t>y</t></is></c>")),
     "column 16385"},
    {"a column range to 2^31-1",
     SheetPart("<cols><col min=\"1\" max=\"2147483647\" width=\"9\" customWidth=\"1\"/></cols><sheetData/>"),
     "column 2147483647"},
    {"a column range from 0", SheetPart("<cols><col min=\"0\" max=\"3\" width=\"9\"/></cols><sheetData/>"), "column 0"},
    {"a column range from a negative column",
     SheetPart("<cols><col min=\"-2147483648\" max=\"3\" width=\"9\"/></cols><sheetData/>"), "column -2147483648"},
};

class OutsideWhatAWorkbookHolds : public ::testing::TestWithParam<OutsideCase> {};

}  // namespace

TEST_P(OutsideWhatAWorkbookHolds, IsRefusedNamingTheSheet)
{
    ReadResult result;
    ReadParts(OneSheet(GetParam().part), result);
    EXPECT_FALSE(result.read);
    EXPECT_EQ(result.error, std::string("The worksheet \"Layers\": ") + GetParam().place +
                                " is outside what a workbook can hold.");
    // A refused worksheet is not kept even partly: the workbook ends with no sheets.
    EXPECT_EQ(result.workbook.SheetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, OutsideWhatAWorkbookHolds, ::testing::ValuesIn(kOutsideCases));

TEST(WorkbookReaderBounds, TheLastRowAndColumnAreRead)
{
    ReadResult result;
    // The column range starts at C (3) and ends exactly at XFD. The single cell sits at the very
    // last row and column.
    ReadParts(OneSheet(SheetPart("<cols><col min=\"3\" max=\"16384\" width=\"12.7109375\" customWidth=\"1\"/></cols>"
                                 "<sheetData>" +
                                 Row("r=\"1048576\"", InlineCell("XFD1048576", "last")) + "</sheetData>")),
              result);
    ASSERT_TRUE(result.read) << result.error;
    const CWorksheetData& sheet = *result.workbook.m_Sheets.at(0);
    // FindCell counts from 0, so XFD1048576 is (1048575, 16383).
    ASSERT_NE(sheet.FindCell(1048575, 16383), nullptr);
    EXPECT_EQ(sheet.FindCell(1048575, 16383)->m_strText, "last");
    // RowCount reaches the last row's number even though only one row is written, and RowWidth
    // gives that row's width as XFD's 1-based number.
    EXPECT_EQ(sheet.RowCount(), 1048576);
    EXPECT_EQ(sheet.RowWidth(1048575), 16384);
    // One width for the columns from C to XFD: kept as the range it was written as.
    EXPECT_EQ(sheet.m_ColumnWidths.Spans().size(), 1u);
    ASSERT_NE(sheet.m_ColumnWidths.Find(16383), nullptr);
    EXPECT_EQ(*sheet.m_ColumnWidths.Find(16383), 12.0);
    // Find takes a 0-based column: 16383 is XFD, inside the range. Column 1 is B, which lies
    // before the range's start at C and so has no width.
    EXPECT_EQ(sheet.m_ColumnWidths.Find(1), nullptr);
}

TEST(WorkbookReaderBounds, ACellInColumnXfdOnThousandsOfRowsCostsWhatItHolds)
{
    const std::string rows = Repeated(5000, [](int r) {
        // Naming each cell in XFD would make a dense store hold 16384 entries per row, 5000 ×
        // 16384 in all.
        return Row("r=\"" + std::to_string(r) + "\"", "<c r=\"XFD" + std::to_string(r) + "\" s=\"0\"><v>1</v></c>");
    });
    ReadResult result;
    ReadParts(OneSheet(SheetOfRows(rows)), result);
    ASSERT_TRUE(result.read) << result.error;
    const CWorksheetData& sheet = *result.workbook.m_Sheets.at(0);
    EXPECT_EQ(sheet.CellCount(), 5000u);
    std::size_t stored = 0;
    // Summing every row's stored entries counts blanks too, so the total equals CellCount only
    // when rows hold just the cells written.
    for (const auto& row : sheet.Rows())
        stored += row.second.size();
    EXPECT_EQ(stored, 5000u) << "a row keeps its one cell, not the 16383 blanks before it";
    // ColumnCount follows the widest row, XFD, even with nothing stored before it.
    EXPECT_EQ(sheet.ColumnCount(), 16384);
}

TEST(WorkbookReaderBounds, ManyColumnRangesAreKeptAsRanges)
{
    // 20000 overlapping whole-sheet ranges: each replaces the one before it.
    const std::string cols = Repeated(20000, [](int i) {
        // min cycles through 1 to 7 and width through 1 to 50, and every range ends at XFD.
        return "<col min=\"" + std::to_string(i % 7 + 1) + "\" max=\"16384\" width=\"" + std::to_string(i % 50 + 1) +
               "\" customWidth=\"1\"/>";
    });
    ReadResult result;
    ReadParts(OneSheet(SheetPart("<cols>" + cols + "</cols><sheetData/>")), result);
    ASSERT_TRUE(result.read) << result.error;
    const CWorksheetData& sheet = *result.workbook.m_Sheets.at(0);
    // Only seven starts occur, and each range runs to the end of the sheet, so at most seven spans
    // can remain.
    EXPECT_LE(sheet.m_ColumnWidths.Spans().size(), 7u);
    // The last range, 20000 % 7 + 1 = 2 to XFD, width 20000 % 50 + 1 = 1 (stored with padding).
    ASSERT_NE(sheet.m_ColumnWidths.Find(16383), nullptr);
    // Index 1 is column B, the start of the last range. It must match XFD because that one range
    // covers both.
    EXPECT_EQ(*sheet.m_ColumnWidths.Find(1), *sheet.m_ColumnWidths.Find(16383));
}

TEST(WorkbookReaderBounds, CellsOfARowOutOfOrderAreSortedAndAColumnGivenTwiceIsRefused)
{
    // Columns given right to left across two row elements of the same row.
    const std::string rows = Row("r=\"4\"", InlineCell("C4", "third") + InlineCell("A4", "first")) +
                             Row("r=\"4\"", InlineCell("B4", "second"));
    ReadResult result;
    ReadParts(OneSheet(SheetOfRows(rows)), result);
    ASSERT_TRUE(result.read) << result.error;
    const CWorksheetData& sheet = *result.workbook.m_Sheets.at(0);
    // Rows() is looked up by 0-based row number, so row 4 is key 3. at() throws if the row was not
    // kept.
    const CRowCells& row = sheet.Rows().at(3);
    // The two row elements for row 4 are merged into one row, ordered by column, not by the order
    // the cells were written.
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].m_Cell.m_strText, "first");
    EXPECT_EQ(row[1].m_Cell.m_strText, "second");
    EXPECT_EQ(row[2].m_Cell.m_strText, "third");

    // One column given again, in the same row element or a later one: which of the two texts is
    // the user's nothing tells, so the sheet is refused naming the cell.
    for (const std::string& twice : {Row("r=\"4\"", InlineCell("C4", "third") + InlineCell("A4", "first") +
                                                      InlineCell("C4", "third again")),
                                     rows + Row("r=\"4\"", InlineCell("C4", "third again"))}) {
        ReadResult refused;
        ReadParts(OneSheet(SheetOfRows(twice)), refused);
        EXPECT_FALSE(refused.read);
        // The error is the same whether the repeat is in the same row element or a later one.
        EXPECT_EQ(refused.error, "The worksheet \"Layers\": cell C4 is given more than once.");
    }
}

namespace {

// parts is the whole package, limits lowers a single budget, and message is the exact refusal
// expected for it.
struct BudgetCase {
    const char* name;
    PackageParts parts;
    CWorkbookLimits limits;
    const char* message;
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

// Starts from the default limits and changes one member through a pointer to member, so a case
// names only the limit it lowers. For example, With(&CWorkbookLimits::m_nRows, 120) keeps every
// other default.
CWorkbookLimits With(std::uint64_t CWorkbookLimits::*limit, std::uint64_t value)
{
    CWorkbookLimits limits;
    limits.*limit = value;
    return limits;
}

// Writes rows × columns cells with no r attributes, so each position comes from the cell's order.
// Each cell holds the value 1 in format 0.
std::string CellsSheet(int rows, int columns)
{
    return SheetOfRows(Repeated(rows, [columns](int r) {
        return Row("r=\"" + std::to_string(r) + "\"",
                   Repeated(columns, [](int) { return std::string("<c s=\"0\"><v>1</v></c>"); }));
    }));
}

// Each case is read twice: under its lowered limit it must be refused, and under the defaults it
// must read. Worked examples: 40 sheets of 40 × 20 cells hold 32000 cells, more than 20000. Three
// sheets of 50 rows hold 150 rows, more than 120. 3000 empty cells pass 2000 elements.
const BudgetCase kBudgetCases[] = {
    {"forty sheets that share one part pass the unpacked bytes", SharedPartWorkbook(40, CellsSheet(40, 20)),
     With(&CWorkbookLimits::m_nBytes, 200000),
     "The workbook unpacks to more than 200000 bytes, the limit for a workbook."},
    {"forty sheets that share one part pass the cells", SharedPartWorkbook(40, CellsSheet(40, 20)),
     With(&CWorkbookLimits::m_nCells, 20000), "The workbook holds more than 20000 cells, the limit for a workbook."},
    {"a part larger than one part may be", OneSheet(CellsSheet(100, 20)),
     With(&CWorkbookLimits::m_nPartBytes, std::uint64_t(1) << 10),
     "The part \"xl/worksheets/sheet1.xml\" of the workbook unpacks to more than 1024 bytes, the limit for one part "
     "of a workbook."},
    // A part is read in pieces of 64 KB: the limit holds for the part as it grows, not for a piece.
    {"a part larger than one part may be, read in several pieces", OneSheet(CellsSheet(400, 20)),
     With(&CWorkbookLimits::m_nPartBytes, 100000),
     "The part \"xl/worksheets/sheet1.xml\" of the workbook unpacks to more than 100000 bytes, the limit for one "
     "part of a workbook."},
    {"a part of many tiny elements", OneSheet(SheetOfRows(Row("r=\"1\"", Repeated(3000, [](int) { return "<c/>"; })))),
     With(&CWorkbookLimits::m_nPartNodes, 2000),
     "The part \"xl/worksheets/sheet1.xml\" of the workbook holds more than 2000 XML elements and attributes, the "
     "limit for one part of a workbook."},
    // Cells within every other limit may still take much memory held: a cell's record and its text.
    {"cells that take more memory than a workbook may", OneSheet(CellsSheet(400, 20)),
     With(&CWorkbookLimits::m_nCellMemory, 100000),
     "The cells of the workbook take more than 100000 bytes of memory, the limit for a workbook."},
    {"too many rows", SharedPartWorkbook(3, CellsSheet(50, 1)), With(&CWorkbookLimits::m_nRows, 120),
     "The workbook holds more than 120 rows, the limit for a workbook."},
    {"too many sheets", SharedPartWorkbook(12, CellsSheet(1, 1)), With(&CWorkbookLimits::m_nSheets, 10),
     "The workbook holds more than 10 worksheets, the limit for a workbook."},
    {"one long shared text shown by many cells",
     [] {
         // 100 rows of two cells, all showing shared text 0. Each cell counts the 10000 bytes it
         // shows, so 200 × 10000 = 2000000 bytes passes 1 MB (1048576), though the text is stored
         // once.
         PackageParts parts = OneSheet(SheetOfRows(Repeated(100, [](int r) {
             return Row("r=\"" + std::to_string(r) + "\"", "<c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c>");
         })));
         // The shared-text part is added after the sheet parts so cells can refer to it by index
         // 0.
         parts["xl/sharedStrings.xml"] = "<sst><si><t>" + std::string(10000, 'x') + "</t></si></sst>";
         return parts;
     }(),
     With(&CWorkbookLimits::m_nTextBytes, std::uint64_t(1) << 20),
     "The cells of the workbook hold more than 1 MB of text, the limit for a workbook."},
};

class WorkbookBudget : public ::testing::TestWithParam<BudgetCase> {};

}  // namespace

TEST_P(WorkbookBudget, IsRefusedWithTheLimitPassed)
{
    ReadResult result;
    ReadParts(GetParam().parts, result, GetParam().limits);
    EXPECT_FALSE(result.read);
    EXPECT_EQ(result.error, GetParam().message);
    // The refusal must drop every sheet already read, not only the one that passed the limit.
    EXPECT_EQ(result.workbook.SheetCount(), 0);
}

TEST_P(WorkbookBudget, FitsTheWorkbookLimits)
{
    ReadResult result;
    // No limits are passed, so the defaults apply, and each crafted workbook must fit them.
    ReadParts(GetParam().parts, result);
    EXPECT_TRUE(result.read) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Table, WorkbookBudget, ::testing::ValuesIn(kBudgetCases));

TEST(WorkbookReaderBounds, FortySheetsSharingALargePartPassTheWorkbooksUnpackedBytes)
{
    // 16 MB of one comment, read once per sheet: 640 MB unpacked from a file of a few kB.
    const std::string part = SheetPart("<!--" + std::string(std::size_t(16) << 20, ' ') + "--><sheetData/>");
    ReadResult result;
    ReadParts(SharedPartWorkbook(40, part), result);
    EXPECT_FALSE(result.read);
    EXPECT_EQ(result.error, "The workbook unpacks to more than 512 MB, the limit for a workbook.");
}

TEST(WorkbookReaderBounds, WorksheetsReadOneAtATimeShareOneBudgetAndKeepOnlyTheRowsAsked)
{
    TempFolder folder;
    const std::string path = folder.Write("three.xlsx", PackageBytes(SharedPartWorkbook(3, CellsSheet(50, 1))));
    CXlsxReader reader(With(&CWorkbookLimits::m_nRows, 120));
    ASSERT_TRUE(reader.Open(path)) << reader.ErrorText();
    ASSERT_EQ(reader.GetSheetCount(), 3);
    // The rows not kept still count: two sheets of 50 rows fit, the third passes the 120 rows.
    CWorksheetData sheet;
    // The third argument keeps only the first 3 rows. All 50 still count toward the budget.
    ASSERT_TRUE(reader.ReadSheet(1, sheet, 3)) << reader.ErrorText();
    EXPECT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.CellCount(), 3u);
    // With no row count the whole sheet is kept. 100 rows are now counted.
    ASSERT_TRUE(reader.ReadSheet(0, sheet)) << reader.ErrorText();
    EXPECT_EQ(sheet.RowCount(), 50);
    // The third sheet's 50 rows bring the count to 150, past 120.
    EXPECT_FALSE(reader.ReadSheet(2, sheet, 3));
    EXPECT_EQ(reader.ErrorText(), "The workbook holds more than 120 rows, the limit for a workbook.");
    // A refused read empties the sheet passed in, although it still held the 50 rows of the
    // previous read.
    EXPECT_EQ(sheet.RowCount(), 0);
    // Once refused, the workbook reads no more.
    EXPECT_FALSE(reader.ReadSheet(0, sheet));
    EXPECT_EQ(reader.ErrorText(), "The workbook holds more than 120 rows, the limit for a workbook.");
}

namespace {

struct EscapeCase {
    const char* name;
    const char* written;
    std::string read;
    // The text expected when the cell is read; it is left empty for refused cases.
    const char* refusal = nullptr;  // what the refusal says of the cell, nullptr when it is read
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

// The suffix of the error for a forbidden character, shared by several cases.
const char kForbiddenCharacter[] = "holds a character XML does not allow (such as &#0;).";

// What no structure file may hold refuses the cell by name: left out, it would give the cell
// another text than it holds ("1", U+0007, "5" would read as 15).
const EscapeCase kEscapeCases[] = {
    {"a NUL escape", "a_x0000_b", "", kForbiddenCharacter},
    {"a control escape", "a_x0007_b", "", kForbiddenCharacter},
    {"a tab escape", "a_x0009_b", "a\tb"},
    {"a lone high surrogate escape", "a_xD800_b", "", kForbiddenCharacter},
    {"a lone low surrogate escape", "a_xDC00_b", "", kForbiddenCharacter},
    {"two high surrogate escapes", "_xD83D__xD83D_", "", kForbiddenCharacter},
    {"a surrogate pair of escapes", "_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
    {"a literal escape", "_x005F_x0041_", "_x0041_"},
    {"bytes that are no UTF-8", "a\xFF\xC3(b", "",
     "holds bytes that are no text in the encoding its part is read in (UTF-8 unless the part declares ISO-8859-1)."},
};

class CellTextEscapes : public ::testing::TestWithParam<EscapeCase> {};

}  // namespace

TEST_P(CellTextEscapes, AreReadAsWrittenOrRefuseTheirCell)
{
    const EscapeCase& c = GetParam();
    // An inline text, a shared text and a formula's text.
    const std::string cells[] = {InlineCell("A1", c.written), "<c r=\"A1\" t=\"s\"><v>0</v></c>",
                                 std::string("<c r=\"A1\" t=\"str\"><f>B1</f><v>") + c.written + "</v></c>"};
    for (const std::string& cell : cells) {
        SCOPED_TRACE(cell);
        PackageParts parts = OneSheet(SheetOfRows(Row("r=\"1\"", cell)));
        // The shared-text part holds the same written text, so the cell of type s, with index 0,
        // reads it.
        parts["xl/sharedStrings.xml"] = std::string("<sst><si><t>") + c.written + "</t></si></sst>";
        ReadResult result;
        ReadParts(parts, result);
        // For a refusal only the message is checked. continue moves on to the next form of the
        // cell.
        if (c.refusal) {
            EXPECT_FALSE(result.read);
            EXPECT_EQ(result.error, std::string("The worksheet \"Layers\": cell A1 ") + c.refusal);
            continue;
        }
        ASSERT_TRUE(result.read) << result.error;
        const CWorksheetData& sheet = *result.workbook.m_Sheets.at(0);
        // FindCell(0, 0) is A1.
        ASSERT_NE(sheet.FindCell(0, 0), nullptr);
        EXPECT_EQ(sheet.FindCell(0, 0)->m_strText, c.read);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CellTextEscapes, ::testing::ValuesIn(kEscapeCases));
