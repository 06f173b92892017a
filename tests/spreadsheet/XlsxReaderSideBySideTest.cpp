// Worksheets read side by side on several threads come out as read one after the other: the same
// sheets, the same refusal (that of the first worksheet refused, in workbook order), the same
// budget taken. Generated workbooks of several worksheets, some of them broken, are read with
// limits set near what they take, by one thread and by several, and the readings compared; a
// worksheet read once more afterwards shows that the budget left is the same too.

#include "CraftedWorkbook.h"
#include "WorkbookDump.h"

#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/XlsxReader.h"
#include "support/TempFolder.h"
#include "support/UniformDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A generated workbook and about what reading it whole takes, to set limits around.
struct GeneratedWorkbook {
    PackageParts parts;
    int sheets = 0;
    std::uint64_t rows = 0, cells = 0, text = 0, bytes = 0;
    std::uint64_t largestPartNodes = 0, largestPartBytes = 0;
};

enum class Fault { kNone, kComment, kOutside, kOtherRow, kMissingShared, kUnparsable, kMissingPart };

std::string Letters(std::mt19937& random, int most)
{
    std::string text(static_cast<std::size_t>(Uniform(random, 0, most)), 'a');
    for (char& c : text)
        c = static_cast<char>('a' + Uniform(random, 0, 25));
    return text;
}

Fault RandomFault(std::mt19937& random)
{
    const int roll = Uniform(random, 0, 99);
    if (roll < 80)
        return Fault::kNone;
    if (roll < 90)
        return Fault::kComment;
    return static_cast<Fault>(2 + roll % 5);
}

// One cell of row r, column c (from 1), of a workbook of `shared` shared texts.
std::string GeneratedCell(std::mt19937& random, int r, int c, const std::vector<std::string>& shared,
                          GeneratedWorkbook& book)
{
    const std::string name = std::string(1, static_cast<char>('A' + c - 1)) + std::to_string(r);
    ++book.cells;
    switch (Uniform(random, 0, 2)) {
    case 0: {
        const std::string number = std::to_string(Uniform(random, 0, 100000));
        book.text += number.size();
        return "<c r=\"" + name + "\" s=\"0\"><v>" + number + "</v></c>";
    }
    case 1: {
        const std::string text = Letters(random, 12);
        book.text += text.size();
        return InlineCell(name, text);
    }
    default: {
        const int index = Uniform(random, 0, static_cast<int>(shared.size()) - 1);
        book.text += shared[static_cast<std::size_t>(index)].size();
        return "<c r=\"" + name + "\" t=\"s\"><v>" + std::to_string(index) + "</v></c>";
    }
    }
}

// A worksheet part of random size with the fault in a random row.
std::string GeneratedSheet(std::mt19937& random, Fault fault, const std::vector<std::string>& shared,
                           GeneratedWorkbook& book)
{
    const int rows = Uniform(random, 0, 3) == 0 ? Uniform(random, 200, 400) : Uniform(random, 0, 120);
    const int faultRow = Uniform(random, 1, std::max(rows, 1));
    std::string xml;
    for (int r = 1; r <= rows; ++r) {
        xml += "<row r=\"" + std::to_string(r) + "\">";
        ++book.rows;
        if (r == faultRow) {
            switch (fault) {
            case Fault::kComment: xml += "<!-- read by the parser -->"; break;
            case Fault::kOutside: xml += InlineCell("XFE" + std::to_string(r), "x"); break;
            case Fault::kOtherRow: xml += InlineCell("A" + std::to_string(r + 1), "x"); break;
            case Fault::kMissingShared: xml += "<c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>99999</v></c>"; break;
            default: break;
            }
        }
        const int columns = Uniform(random, 1, 6);
        for (int c = 1; c <= columns; ++c)
            xml += GeneratedCell(random, r, c, shared, book);
        xml += "</row>";
    }
    if (fault == Fault::kUnparsable)
        return SheetPart("<sheetData>" + xml + "</sheetData><!-- the parser's --><open>");
    return SheetOfRows(xml);
}

std::uint64_t NodesOf(const std::string& part)
{
    return static_cast<std::uint64_t>(std::count(part.begin(), part.end(), '<') +
                                      std::count(part.begin(), part.end(), '='));
}

GeneratedWorkbook Generate(std::mt19937& random)
{
    GeneratedWorkbook book;
    std::vector<std::string> shared(static_cast<std::size_t>(Uniform(random, 1, 8)));
    std::string sharedPart = "<sst>";
    for (std::string& text : shared) {
        text = Letters(random, 20);
        sharedPart += "<si><t>" + text + "</t></si>";
        book.text += text.size() + sizeof(std::string);
    }
    book.sheets = Uniform(random, 2, 9);
    std::vector<std::pair<std::string, std::string>> sheets;
    std::vector<std::string> missing;
    for (int i = 1; i <= book.sheets; ++i) {
        const Fault fault = RandomFault(random);
        sheets.emplace_back("Sheet" + std::to_string(i), GeneratedSheet(random, fault, shared, book));
        if (fault == Fault::kMissingPart)
            missing.push_back("xl/worksheets/sheet" + std::to_string(i) + ".xml");
    }
    book.parts = WorkbookParts(sheets);
    book.parts["xl/sharedStrings.xml"] = sharedPart + "</sst>";
    for (const std::string& part : missing)
        book.parts.erase(part);
    for (const auto& [name, bytes] : book.parts) {
        book.bytes += bytes.size();
        book.largestPartNodes = std::max(book.largestPartNodes, NodesOf(bytes));
        book.largestPartBytes = std::max<std::uint64_t>(book.largestPartBytes, bytes.size());
    }
    return book;
}

// A limit near what a workbook takes: that much, one less, or anywhere from a third to a quarter more.
std::uint64_t Near(std::mt19937& random, std::uint64_t taken)
{
    switch (Uniform(random, 0, 3)) {
    case 0: return taken;
    case 1: return taken > 0 ? taken - 1 : 0;
    default: return std::uniform_int_distribution<std::uint64_t>(taken / 3, taken + taken / 4 + 1)(random);
    }
}

CWorkbookLimits LimitsNear(std::mt19937& random, const GeneratedWorkbook& book)
{
    CWorkbookLimits limits;
    switch (Uniform(random, 0, 8)) {
    case 0: break;
    // The memory a cell takes held is some tens of bytes, more for a long text.
    case 8: limits.m_nCellMemory = Near(random, book.cells * 64 + book.rows * 64); break;
    case 1: limits.m_nRows = Near(random, book.rows); break;
    case 2: limits.m_nCells = Near(random, book.cells); break;
    case 3: limits.m_nTextBytes = Near(random, book.text); break;
    case 4: limits.m_nBytes = Near(random, book.bytes); break;
    case 5: limits.m_nSheets = static_cast<std::uint64_t>(Uniform(random, 1, book.sheets)); break;
    case 6: limits.m_nPartNodes = Near(random, book.largestPartNodes); break;
    default: limits.m_nPartBytes = Near(random, book.largestPartBytes); break;
    }
    return limits;
}

// What reading every worksheet gave, and reading one of them once more afterwards.
struct Reading {
    bool opened = false, read = false;
    std::string error, dump;
    bool readAgain = false;
    std::string againError, againDump;
};

Reading ReadWith(const std::string& path, const CWorkbookLimits& limits, int workers, int again)
{
    Reading reading;
    CXlsxReader reader(limits);
    reader.SetWorkers(workers);
    reading.opened = reader.Open(path);
    reading.error = reader.ErrorText();
    if (!reading.opened)
        return reading;
    CWorkbookData workbook;
    workbook.m_Styles = reader.Styles();
    std::vector<CWorksheetData*> sheets;
    for (int i = 0; i < reader.GetSheetCount(); ++i)
        sheets.push_back(&workbook.AddSheet(std::string()));
    reading.read = reader.ReadSheets(sheets);
    reading.error = reader.ErrorText();
    if (!reading.read)
        return reading;
    reading.dump = DumpWorkbook(workbook);
    CWorkbookData once;
    once.m_Styles = reader.Styles();
    reading.readAgain = reader.ReadSheet(again, once.AddSheet(std::string()));
    reading.againError = reader.ErrorText();
    reading.againDump = DumpWorkbook(once);
    return reading;
}

void ExpectSameReading(const Reading& inTurn, const Reading& sideBySide)
{
    EXPECT_EQ(sideBySide.opened, inTurn.opened);
    EXPECT_EQ(sideBySide.read, inTurn.read);
    EXPECT_EQ(sideBySide.error, inTurn.error);
    EXPECT_EQ(sideBySide.dump, inTurn.dump);
    EXPECT_EQ(sideBySide.readAgain, inTurn.readAgain);
    EXPECT_EQ(sideBySide.againError, inTurn.againError);
    EXPECT_EQ(sideBySide.againDump, inTurn.againDump);
}

}  // namespace

TEST(WorksheetsReadSideBySide, ComeOutAsReadInTurnForGeneratedWorkbooksNearTheLimits)
{
    TempFolder folder;
    int read = 0, refused = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const GeneratedWorkbook book = Generate(random);
        const std::string path = folder.File("book" + std::to_string(seed) + ".xlsx");
        ASSERT_TRUE(WritePackageFile(path, book.parts));
        const CWorkbookLimits limits = LimitsNear(random, book);
        const int again = Uniform(random, 0, book.sheets - 1);
        const Reading inTurn = ReadWith(path, limits, 1, again);
        (inTurn.read ? read : refused) += 1;
        for (const int workers : {2, 3, 8}) {
            SCOPED_TRACE(std::to_string(workers) + " threads");
            ExpectSameReading(inTurn, ReadWith(path, limits, workers, again));
        }
    }
    // Both kinds of outcome are compared, many times each.
    EXPECT_GT(read, 20);
    EXPECT_GT(refused, 20);
}

namespace {

std::string CellsSheet(int rows)
{
    std::string xml;
    for (int r = 1; r <= rows; ++r)
        xml += "<row r=\"" + std::to_string(r) + "\"><c><v>" + std::to_string(r) + "</v></c></row>";
    return SheetOfRows(xml);
}

struct SideBySideCase {
    const char* name;
    PackageParts parts;
    CWorkbookLimits limits;
    const char* error;  // "" when the workbook is read
};

void PrintTo(const SideBySideCase& c, std::ostream* os) { *os << c.name; }

CWorkbookLimits RowsLimit(std::uint64_t rows)
{
    CWorkbookLimits limits;
    limits.m_nRows = rows;
    return limits;
}

CWorkbookLimits RowsAndBytesLimits(std::uint64_t rows, std::uint64_t bytes)
{
    CWorkbookLimits limits = RowsLimit(rows);
    limits.m_nBytes = bytes;
    return limits;
}

const SideBySideCase kSideBySideCases[] = {
    // The last of five worksheets holds most of the rows, far more than a share of four threads.
    {"a worksheet larger than its share, within the budget",
     WorkbookParts({{"A", CellsSheet(10)}, {"B", CellsSheet(10)}, {"C", CellsSheet(10)}, {"D", CellsSheet(10)},
                    {"E", CellsSheet(900)}}),
     RowsLimit(940), ""},
    {"a worksheet larger than its share, past the budget by one row",
     WorkbookParts({{"A", CellsSheet(10)}, {"B", CellsSheet(10)}, {"C", CellsSheet(10)}, {"D", CellsSheet(10)},
                    {"E", CellsSheet(900)}}),
     RowsLimit(939), "The workbook holds more than 939 rows, the limit for a workbook."},
    // The rows pass in the second worksheet; the bytes would pass with the third, unpacked before
    // the second is scanned.
    {"a limit passed by the cells of a worksheet before one its part passes",
     WorkbookParts({{"A", CellsSheet(10)}, {"B", CellsSheet(300)}, {"C", CellsSheet(2000)}}),
     RowsAndBytesLimits(200, 40000), "The workbook holds more than 200 rows, the limit for a workbook."},
    {"a worksheet refused before a later one is",
     WorkbookParts({{"A", CellsSheet(10)},
                    {"B", SheetOfRows("<row r=\"1\">" + InlineCell("XFE1", "x") + "</row>")},
                    {"C", CellsSheet(10)},
                    {"D", SheetOfRows("<row r=\"1\">" + InlineCell("A2", "x") + "</row>")}}),
     CWorkbookLimits(), "The worksheet \"B\": column 16385 is outside what a workbook can hold."},
};

class WorksheetsSideBySide : public ::testing::TestWithParam<SideBySideCase> {};

}  // namespace

TEST_P(WorksheetsSideBySide, AreReadAsInTurn)
{
    TempFolder folder;
    const std::string path = folder.File("book.xlsx");
    ASSERT_TRUE(WritePackageFile(path, GetParam().parts));
    const Reading inTurn = ReadWith(path, GetParam().limits, 1, 0);
    const Reading sideBySide = ReadWith(path, GetParam().limits, 4, 0);
    EXPECT_EQ(sideBySide.read, std::string(GetParam().error).empty());
    EXPECT_EQ(sideBySide.error, GetParam().error);
    ExpectSameReading(inTurn, sideBySide);
}

INSTANTIATE_TEST_SUITE_P(Table, WorksheetsSideBySide, ::testing::ValuesIn(kSideBySideCases));
