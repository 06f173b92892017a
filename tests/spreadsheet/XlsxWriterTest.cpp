// The worksheet parts the workbook writer puts in the package: each row and cell in the form
// libxlsxwriter gives them (the golden file was written by the library's own cell writes), the
// sheet's dimension as the library records it, and the library's limits refused with its words.

#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/XlsxReader.h"
#include "spreadsheet/XlsxWriter.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

// Resolves a name under the spreadsheet folder of the fixtures root that the build passes in as
// TESSARON_FIXTURES.
std::string SpreadsheetFixture(const std::string& name) { return std::string(TESSARON_FIXTURES) + "/spreadsheet/" + name; }

// The bytes of one part of a written package; "" when it has no such part.
std::string PartOf(const std::string& path, const std::string& part)
{
    int error = 0;
    // A package that cannot be opened yields "", the same as a missing part, so callers see an
    // unreadable file as empty parts.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!zip)
        return std::string();
    std::string bytes;
    zip_stat_t stat;
    // zip_stat runs first because its size fixes the buffer. A part the archive does not list is
    // never opened and leaves the bytes empty.
    zip_file_t* file = zip_stat(zip, part.c_str(), 0, &stat) == 0 ? zip_fopen(zip, part.c_str(), 0) : nullptr;
    if (file) {
        bytes.resize(static_cast<std::size_t>(stat.size));
        // A short read clears the buffer, so a part comes back whole or as "", never cut off.
        if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            bytes.clear();
        zip_fclose(file);
    }
    // The archive was opened read-only, so it is discarded rather than closed, and nothing is
    // written back.
    zip_discard(zip);
    return bytes;
}

// Row and column count from 0, so (1, 1) is the cell the writer names B2. hasValue false marks the
// cell as a blank that carries only its style.
void Put(CWorksheetData& sheet, int row, int column, const std::string& text, int style, bool hasValue = true)
{
    CCellData& cell = sheet.Cell(row, column);
    cell.m_strText = text;
    cell.m_bHasValue = hasValue;
    cell.m_nStyle = style;
}

// The index Intern returns is what the cells take as m_nStyle. Index 0 is what the tests pass for
// a cell without a format.
int Style(CWorkbookData& workbook, const char* font, double size, bool bold, bool wrap, std::int32_t rgb, int border)
{
    CCellStyle style;
    style.m_strFontName = font;
    style.m_dFontSize = size;
    style.m_bBold = bold;
    style.m_bWrapText = wrap;
    style.m_nFillRgb = rgb;
    style.m_nBorderWeight = border;
    return workbook.m_Styles.Intern(style);
}

// Every test writes to the same book.xlsx in its own temporary folder.
class XlsxWriterRows : public ::testing::Test {
protected:
    std::string Written(const CWorkbookData& workbook, bool expectWritten = true)
    {
        const std::string path = folder.File("book.xlsx");
        CXlsxWriter writer;
        // Whether the write succeeded must match expectWritten, and the writer's error text is
        // shown when it does not. The path is returned either way, and the error text is kept in
        // `error` for the limit cases to compare.
        EXPECT_EQ(writer.Write(workbook, path, folder.Path() + "/"), expectWritten) << writer.ErrorText();
        error = writer.ErrorText();
        return path;
    }
    TempFolder folder;
    std::string error;
};

}  // namespace

TEST_F(XlsxWriterRows, EveryRowAndCellIsInTheLibrarysFormAndTheDimensionAsItRecordsIt)
{
    CWorkbookData workbook;
    const int heading = Style(workbook, "Times New Roman", 8, true, true, 0x99CCFF, 2);
    const int arial = Style(workbook, "Arial", 10, false, false, CCellStyle::kNoFill, 1);
    // An empty font name and a size of 0 are taken to mean the default look, which the comment at
    // 414 relies on.
    const int plain = Style(workbook, "", 0, false, false, CCellStyle::kNoFill, 0);  // the default look
    const int red = Style(workbook, "", 0, false, true, 0xFF0000, -4138);
    const int courier = Style(workbook, "Courier", 12.5, true, false, 0x00FF00, 4);

    CWorksheetData& texts = workbook.AddSheet("First");
    texts.m_RowHeights[0] = 1.0 / 3;
    Put(texts, 0, 0, "a & b < c > d \" e ' f", heading);
    Put(texts, 0, 1, " lead", arial);
    Put(texts, 0, 2, "trail ", 0);
    Put(texts, 0, 3, "line1\nline2\ttab\rcr", red);
    Put(texts, 0, 4, "ctl\x01\x1f end", courier);
    Put(texts, 0, 5, "", heading);        // an empty text with a format: a formatted blank
    Put(texts, 0, 6, "", 0);              // without one: no cell at all
    Put(texts, 0, 7, "", plain, false);   // a blank of the default look: a cell without a format number
    Put(texts, 0, 8, "x", plain);
    // Texts of the _xHHHH_ form, along with shortened and lowercase ones, are pinned by the golden
    // file to the way the writer sets them down.
    Put(texts, 0, 9, "\xc3\xa9_x0041_ _x12_ _xABCD_", 0);
    Put(texts, 0, 10, "\rx", 0);
    Put(texts, 0, 11, "x\v", 0);
    // The length argument keeps the embedded NUL and the text after it; built from the bare
    // literal, the string would stop at "nul".
    Put(texts, 0, 12, std::string("nul\0inside", 10), 0);
    texts.m_RowHeights[2] = 15.0;         // the default height: a row without one
    texts.m_RowHeights[4] = 1e-5;
    texts.m_RowHeights[5] = 409.5;
    // Column index 702 counts from 0. A to Z take 26 columns and AA to ZZ take 676, so 702 is the
    // first three-letter column, AAA.
    Put(texts, 5, 702, "AAA", heading);
    Put(texts, 7, 0, "", 0, false);       // a row of nothing is not written
    Put(texts, 8, 2, "\n", arial);
    texts.m_ColumnWidths.Set(2, 4, 12.5);
    texts.m_ColumnWidths.Set(7, 7, 0.5);

    // The 15.0 height is the default one, so this sheet should come out with only row 4 carrying a
    // height.
    workbook.AddSheet("Heights only").m_RowHeights = {{3, 5.0}, {6, 15.0}};
    workbook.AddSheet("Empty");
    CWorksheetData& heightFirst = workbook.AddSheet("Height first");
    heightFirst.m_RowHeights[1] = 5.0;
    Put(heightFirst, 4, 3, "x", arial);
    Put(heightFirst, 4, 5, "y", courier);
    CWorksheetData& cellsFirst = workbook.AddSheet("Cells then height");
    Put(cellsFirst, 1, 3, "x", red);
    cellsFirst.m_RowHeights[6] = 5.0;
    Put(workbook.AddSheet("Nothing writable"), 2, 2, "", 0);
    CWorksheetData& blanks = workbook.AddSheet("Blank rows");
    Put(blanks, 2, 2, "", 0, false);
    Put(blanks, 3, 3, "", heading, false);

    // Each part is headed "== name", and a part the package lacks shows as an empty section, so a
    // missing sheet still changes the golden text.
    const std::string path = Written(workbook);
    std::string parts;
    for (const std::string part : {"xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                   "xl/worksheets/sheet3.xml", "xl/worksheets/sheet4.xml", "xl/worksheets/sheet5.xml",
                                   "xl/worksheets/sheet6.xml", "xl/worksheets/sheet7.xml"})
        parts += "== " + part + "\n" + PartOf(path, part) + "\n";
    ExpectGoldenFile(parts, SpreadsheetFixture("golden/writer_parts.txt"));
}

// The zip's central directory records for each entry its method and, for deflate, the level it
// was made at (bits 1 and 2 of the flags: both set for the fastest).
TEST_F(XlsxWriterRows, EveryPartIsDeflatedAtTheFastestLevel)
{
    CWorkbookData workbook;
    Put(workbook.AddSheet("One"), 0, 0, "x", 0);
    std::ifstream in(Written(workbook), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads a little-endian 16-bit field at the given offset of the file.
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    int entries = 0;
    // "PK\x01\x02" marks a central directory record, whose flags sit 8 bytes in and compression
    // method 10 bytes in. The bound at+12 keeps both reads inside the file, and the search resumes
    // past the signature.
    for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos && at + 12 <= bytes.size();
         at = bytes.find("PK\x01\x02", at + 4)) {
        ++entries;
        // Method 8 is deflate; a stored entry would have method 0.
        EXPECT_EQ(u16(at + 10), 8u) << "entry " << entries << " is deflated";
        EXPECT_EQ(u16(at + 8) & 6u, 6u) << "entry " << entries << " is made at the fastest level";
    }
    // The count makes sure records were found at all, since a loop that matched nothing would pass
    // every check.
    EXPECT_GE(entries, 8) << "the package's parts";
}

// A worksheet's rows are deflated in pieces as they are laid out and put into its part when the
// package is written: a sheet of many pieces, and one after it, read back whole, cell for cell (the
// reader checks each part's CRC-32 as it inflates it).
TEST_F(XlsxWriterRows, ASheetDeflatedInManyPiecesAndTheSheetAfterItReadBackWhole)
{
    CWorkbookData workbook;
    const int framed = Style(workbook, "Arial", 10, false, false, 0x99CCFF, 2);
    // Every cell gets a distinct text, so a cell read back in the wrong place fails. Columns not
    // divisible by 3 add "&" and "<", which the writer has to escape.
    auto textOf = [](int sheet, int row, int column) {
        return std::to_string(sheet) + ":" + std::to_string(row * 31 + column) + (column % 3 ? " & <more>" : "");
    };
    for (int s = 0; s < 2; ++s) {
        CWorksheetData& sheet = workbook.AddSheet("Sheet" + std::to_string(s + 1));
        // 6000 rows of 12 cells make 72,000 cells on the first sheet. The 40-row sheet after it
        // checks that the pieces of one part do not run into the next.
        const int rows = s == 0 ? 6000 : 40;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 12; ++c)
                Put(sheet, r, c, textOf(s, r, c), c % 2 ? framed : 0);
    }
    const std::string path = Written(workbook);
    // Over a million bytes of sheet XML means the rows were deflated in many pieces, not in one.
    ASSERT_GT(PartOf(path, "xl/worksheets/sheet1.xml").size(), 1000000u) << "rows of several pieces";

    CWorkbookData read;
    CXlsxReader reader;
    ASSERT_TRUE(reader.Read(path, read)) << reader.ErrorText();
    ASSERT_EQ(read.SheetCount(), 2);
    for (int s = 0; s < 2; ++s) {
        const CWorksheetData& sheet = *read.m_Sheets[static_cast<std::size_t>(s)];
        const int rows = s == 0 ? 6000 : 40;
        ASSERT_EQ(sheet.RowCount(), rows) << sheet.m_strName;
        ASSERT_EQ(sheet.CellCount(), static_cast<std::size_t>(rows) * 12) << sheet.m_strName;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 12; ++c) {
                const CCellData* cell = sheet.FindCell(r, c);
                ASSERT_NE(cell, nullptr) << sheet.m_strName << " " << r << "," << c;
                ASSERT_EQ(cell->m_strText, textOf(s, r, c));
            }
    }
}

TEST_F(XlsxWriterRows, AWorkbookThatCannotBeWrittenSaysWhere)
{
    CWorkbookData workbook;
    Put(workbook.AddSheet("One"), 0, 0, "x", 0);
    // The subfolder is never created, so the write fails and its error must name the path.
    const std::string path = folder.File("no such folder/book.xlsx");
    CXlsxWriter writer;
    EXPECT_FALSE(writer.Write(workbook, path, folder.Path() + "/"));
    EXPECT_NE(writer.ErrorText().find(path), std::string::npos) << writer.ErrorText();
}

namespace {

struct LimitCase {
    const char* what;
    int row;
    int column;
    std::string text;
    const char* error;  // "" when the cell is written
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.what; }

// Adds parameters to the row fixture, so each case reuses Written and `error`.
class XlsxWriterLimits : public XlsxWriterRows, public ::testing::WithParamInterface<LimitCase> {};

std::string Repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

}  // namespace

TEST_P(XlsxWriterLimits, AreTheLibrarysAndNamedByTheCell)
{
    const LimitCase& c = GetParam();
    CWorkbookData workbook;
    CWorksheetData& sheet = workbook.AddSheet("Limits");
    // A1 is filled first, so the tested cell is never the sheet's only one.
    Put(sheet, 0, 0, "first", 0);
    Put(sheet, c.row, c.column, c.text, 0);
    const std::string path = Written(workbook, std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
    if (!std::string(c.error).empty())
        return;
    const std::string part = PartOf(path, "xl/worksheets/sheet1.xml");
    // Each case that is written holds text with nothing to escape, so it appears verbatim inside
    // <t>.
    EXPECT_NE(part.find("<t>" + c.text + "</t>"), std::string::npos);
}

// 32767 two-byte characters are 65534 bytes and still pass, so the limit counts characters, not
// bytes. The escape case is 7 + 32760 = 32767 characters before escaping and passes the limit once
// the literal _x0041_ is escaped. Indexes 1048575 and 16383 are the last row and column,
// XFD1048576, and one more of either is refused.
INSTANTIATE_TEST_SUITE_P(
    Cells, XlsxWriterLimits,
    ::testing::Values(
        LimitCase{"32767 characters", 1, 1, std::string(32767, 'a'), ""},
        LimitCase{"32767 two-byte characters", 1, 1, Repeated("\xc3\xa9", 32767), ""},
        LimitCase{"the last cell of a sheet", 1048575, 16383, "corner", ""},
        LimitCase{"32768 characters", 1, 1, std::string(32768, 'a'),
                  "Limits!B2: String exceeds Excel's limit of 32,767 characters."},
        LimitCase{"a literal escape that its escaping takes past the limit", 1, 2, "_x0041_" + std::string(32760, 'a'),
                  "Limits!C2: String exceeds Excel's limit of 32,767 characters."},
        LimitCase{"a column past the last", 1, 16384, "x", "Limits!XFE2: Worksheet row or column index out of range."},
        LimitCase{"a row past the last", 1048576, 0, "x", "Limits!A1048577: Worksheet row or column index out of range."}));
