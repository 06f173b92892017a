#include "spreadsheet/XlsxWriter.h"

#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/ZipPackageWriter.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

uint8_t BorderOfWeight(int weight)
{
    switch (weight) {
    case 1: return LXW_BORDER_HAIR;
    case 2: return LXW_BORDER_THIN;
    case -4138: return LXW_BORDER_MEDIUM;
    case 4: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
    }
}

lxw_format* MakeFormat(lxw_workbook* workbook, const CCellStyle& style)
{
    lxw_format* format = workbook_add_format(workbook);
    if (!format)
        return nullptr;
    if (!style.m_strFontName.empty())
        format_set_font_name(format, style.m_strFontName.c_str());
    if (style.m_dFontSize > 0.0)
        format_set_font_size(format, style.m_dFontSize);
    if (style.m_bBold)
        format_set_bold(format);
    if (style.m_bWrapText)
        format_set_text_wrap(format);
    if (style.m_nFillRgb != CCellStyle::kNoFill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, static_cast<lxw_color_t>(style.m_nFillRgb));
    }
    if (style.m_nBorderWeight != CCellStyle::kNoBorder)
        format_set_border(format, BorderOfWeight(style.m_nBorderWeight));
    return format;
}

// --- The rows of a worksheet as XML ---
// The library writes a cell with several formatted prints and a heap allocation for each of its
// attributes, which for the three million cells of a large device's export costs more than laying
// the cells out. The rows are therefore written here, into the file the library keeps the sheet's
// rows in while the workbook is open (constant-memory mode), in the very form the library gives
// them: the library then puts them into the sheet's part as it would its own. What the library
// records of the rows (the sheet's dimension) is set as its own cell writes would set it.

constexpr lxw_row_t kMaxRows = 1048576;
constexpr lxw_col_t kMaxColumns = 16384;
constexpr double kDefaultRowHeight = 15.0;
constexpr std::size_t kMaxStringCharacters = 32767;

// A column's letters ("B"). A column outside the sheet still gets letters, for the message that
// refuses it.
void AppendColumnLetters(std::string& out, int column)
{
    char letters[8];  // seven letters pass the largest column number
    char* const end = letters + sizeof letters;
    char* at = end;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        *--at = static_cast<char>('A' + (n - 1) % 26);
    out.append(at, static_cast<std::size_t>(end - at));
}

// A cell's name ("B12").
void AppendCellName(std::string& out, int row, int column)
{
    AppendColumnLetters(out, column);
    out += std::to_string(static_cast<long long>(row) + 1);
}

// The letters of the columns a sheet's rows write, each made once: the rows name every cell they
// write, and a sheet has far fewer columns than cells.
class CColumnLetters {
public:
    const std::string& Of(int column)
    {
        const std::size_t at = static_cast<std::size_t>(column);
        if (at >= m_letters.size())
            m_letters.resize(at + 1);
        if (m_letters[at].empty())
            AppendColumnLetters(m_letters[at], column);
        return m_letters[at];
    }

private:
    std::vector<std::string> m_letters;
};

std::string CellName(int row, int column)
{
    std::string name;
    AppendCellName(name, row, column);
    return name;
}

// A row height as the library gives it: up to 16 significant digits, a two-digit exponent, a dot
// whatever the user's locale.
void AppendHeight(std::string& out, double height)
{
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%.16G", height);
    for (int i = 0; i < length && i < static_cast<int>(sizeof text); ++i)
        out += text[i] == ',' ? '.' : text[i];
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "_xHHHH_" at i, which the file format reads as an escaped character.
bool IsLiteralEscape(const char* text, std::size_t i, std::size_t size)
{
    return i + 7 <= size && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_' && IsHex(text[i + 2]) &&
           IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]);
}

// The text (up to a NUL, where the file's text ends) as an inline string holds it: "&", "<" and ">"
// as entities, the control characters other than tab and line feed as "_xHHHH_", and a literal
// "_xHHHH_" with its "_" escaped ("_x005F_xHHHH_") so that it reads back as written; a text that
// starts or ends with white space keeps it. Returns the characters of the text as written, which
// the spreadsheet's limit counts. The bytes between two replacements are appended as one piece.
std::size_t AppendInlineString(std::string& out, const std::string& text)
{
    const char* bytes = text.c_str();
    const std::size_t size = std::strlen(bytes);
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    const bool preserve = size > 0 && (blank(bytes[0]) || blank(bytes[size - 1]));
    out += preserve ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
    static const char kHex[] = "0123456789ABCDEF";
    std::size_t characters = 0;
    std::size_t pending = 0;  // the first byte not appended yet
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        characters += (c & 0xC0) != 0x80 ? 1 : 0;
        if (c == '_' && IsLiteralEscape(bytes, i, size)) {
            out.append(bytes + pending, i - pending);
            out += "_x005F";
            characters += 6;
            pending = i;  // the "_" itself goes with the bytes after it
            continue;
        }
        const bool control = c < 0x20 && c != '\t' && c != '\n';
        if (!control && c != '&' && c != '<' && c != '>')
            continue;
        out.append(bytes + pending, i - pending);
        pending = i + 1;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            const char escaped[] = {'_', 'x', '0', '0', kHex[c >> 4], kHex[c & 15], '_'};
            out.append(escaped, sizeof escaped);
        }
    }
    out.append(bytes + pending, size - pending);
    out += "</t></is></c>";
    return characters;
}

// The rows and columns the written rows reach, kept in the library's record of the sheet. A row
// height alone reaches its row and, on a sheet with nothing yet, the first column.
void RecordRow(lxw_worksheet* ws, lxw_row_t row)
{
    if (ws->dim_colmin == kMaxColumns) {
        ws->dim_colmin = 0;
        ws->dim_colmax = 0;
    }
    ws->dim_rowmin = std::min(ws->dim_rowmin, row);
    ws->dim_rowmax = std::max(ws->dim_rowmax, row);
}

void RecordCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t column)
{
    ws->dim_rowmin = std::min(ws->dim_rowmin, row);
    ws->dim_rowmax = std::max(ws->dim_rowmax, row);
    ws->dim_colmin = std::min(ws->dim_colmin, column);
    ws->dim_colmax = std::max(ws->dim_colmax, column);
}

// In constant-memory mode the library keeps, for each worksheet until the workbook is closed, an
// index of the cells of the row it is writing: one pointer for every column the file format allows
// (128 KB). The rows written here never use it, and over a workbook of 40 sheets it came to more
// memory than a sheet's cells, so it is given back once the sheet's rows are written. The library
// frees it with free() when it frees the worksheet, which a null pointer leaves a no-op.
void ReleaseRowIndex(lxw_worksheet* ws)
{
    std::free(ws->array);
    ws->array = nullptr;
}

// The worksheet number of a part the library names "xl/worksheets/sheet<n>.xml"; 0 for any other.
int SheetNumberOfPart(const std::string& name)
{
    static const std::string kPrefix = "xl/worksheets/sheet";
    static const std::string kSuffix = ".xml";
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return 0;
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    int number = 0;
    const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return read.ec == std::errc() && read.ptr == digits.data() + digits.size() ? number : 0;
}

// Where the library leaves a worksheet's rows out: it writes the rows element empty, open and closed,
// when the sheet has rows it was told of but not given.
const char kEmptyRows[] = "<sheetData></sheetData>";
constexpr std::size_t kRowsOpenLength = sizeof "<sheetData>" - 1;

// The rows that have a height or cells, in order: the library takes rows in order only.
std::vector<int> RowsToWrite(const CWorksheetData& sheet)
{
    std::vector<int> rows;
    rows.reserve(sheet.Rows().size() + sheet.m_RowHeights.size());
    for (const auto& row : sheet.Rows())
        rows.push_back(row.first);
    for (const auto& height : sheet.m_RowHeights)
        rows.push_back(height.first);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

CXlsxWriter::~CXlsxWriter()
{
    // A write given up part-way still lets the library free the workbook (and write what it has,
    // into the scratch folder that goes with the writer).
    if (m_book)
        workbook_close(m_book);
}

bool CXlsxWriter::Fail(const std::string& text)
{
    if (m_strError.empty())
        m_strError = text;
    m_bFailed = true;
    return false;
}

bool CXlsxWriter::Write(const CWorkbookData& workbook, const std::string& path, const std::string& scratchFolder)
{
    if (!Open(path, scratchFolder))
        return false;
    for (const auto& sheet : workbook.m_Sheets)
        if (!WriteSheet(*sheet, workbook.m_Styles))
            break;
    return Close();
}

bool CXlsxWriter::Open(const std::string& path, const std::string& scratchFolder)
{
    m_strError.clear();
    m_bFailed = false;
    m_formats.clear();
    m_strPath = path;
    m_strTempDir = scratchFolder;
    if (m_scratch.Path().empty() && !m_scratch.Create("tessaron-xlsx"))
        return Fail("The workbook could not be created: " + m_scratch.ErrorText());
    m_strLibraryPath = m_scratch.Path() + "library.xlsx";
    const std::string rowsPath = m_scratch.Path() + "rows.deflate";
    m_rows = std::make_unique<CSheetRowsDeflater>();
    if (!m_rows->Open(rowsPath))
        return Fail("The workbook could not be created: " + rowsPath + ": " + std::strerror(errno));
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_strTempDir.empty() ? nullptr : &m_strTempDir[0];
    m_book = workbook_new_opt(m_strLibraryPath.c_str(), &options);
    if (!m_book)
        return Fail("The workbook could not be created.");
    return true;
}

lxw_format* CXlsxWriter::FormatOf(const CCellStyle& style, bool isDefault)
{
    if (isDefault)
        return nullptr;
    auto found = m_formats.find(style);
    if (found != m_formats.end())
        return found->second;
    lxw_format* format = MakeFormat(m_book, style);
    m_formats.emplace(style, format);
    return format;
}

bool CXlsxWriter::WriteSheet(const CWorksheetData& sheet, const CStyleTable& styles)
{
    if (!m_book || m_bFailed)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(m_book, sheet.m_strName.c_str());
    if (!ws)
        return Fail("The worksheet \"" + sheet.m_strName + "\" could not be added.");
    for (const auto& [first, span] : sheet.m_ColumnWidths.Spans()) {
        const lxw_error error = worksheet_set_column(ws, static_cast<lxw_col_t>(first),
                                                     static_cast<lxw_col_t>(span.m_nLast), span.m_dWidth, nullptr);
        if (error != LXW_NO_ERROR)
            return Fail(std::string("Column width: ") + lxw_strerror(error));
    }
    // The formats of this sheet's style numbers, found once per number.
    std::vector<lxw_format*> formats(static_cast<std::size_t>(styles.Count()), nullptr);
    std::vector<bool> known(formats.size(), false);
    auto formatOf = [&](int id) -> lxw_format* {
        if (id <= 0 || id >= styles.Count())
            return nullptr;
        const std::size_t at = static_cast<std::size_t>(id);
        if (!known[at]) {
            formats[at] = FormatOf(styles.Get(id), false);
            known[at] = true;
        }
        return formats[at];
    };
    // The format number attribute of each style number, made when the style is first written: the
    // library numbers its formats in the order cells first use them.
    std::vector<std::string> styleAttributes(formats.size());
    std::vector<bool> numbered(formats.size(), false);
    auto styleAttribute = [&](int id, lxw_format* format) -> const std::string& {
        static const std::string none;
        if (!format)
            return none;
        const std::size_t at = static_cast<std::size_t>(id);
        if (!numbered[at]) {
            const int32_t index = lxw_format_get_xf_index(format);
            if (index > 0)
                styleAttributes[at] = " s=\"" + std::to_string(index) + "\"";
            numbered[at] = true;
        }
        return styleAttributes[at];
    };
    // The rows are handed over to be deflated in pieces of about this size.
    constexpr std::size_t kPieceBytes = 256 * 1024;
    if (!m_rows)
        return Fail("The workbook could not be created.");
    std::string xml = m_rows->TakeBuffer();
    xml.reserve(kPieceBytes + kPieceBytes / 4);
    // A worksheet given up part-way is not ended: the failure ends the whole write.
    m_rows->BeginSheet();
    CColumnLetters columnLetters;
    for (const int row : RowsToWrite(sheet)) {
        if (row < 0 || static_cast<lxw_row_t>(row) >= kMaxRows)
            return Fail(sheet.m_strName + "!" + CellName(row, 0) + ": " +
                        lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
        const lxw_row_t r = static_cast<lxw_row_t>(row);
        const std::size_t rowBegin = xml.size();
        const std::string rowNumber = std::to_string(row + 1);
        xml += "<row r=\"";
        xml += rowNumber;
        xml += '"';
        auto height = sheet.m_RowHeights.find(row);
        if (height != sheet.m_RowHeights.end()) {
            if (height->second != kDefaultRowHeight) {
                xml += " ht=\"";
                AppendHeight(xml, height->second);
                xml += "\" customHeight=\"1\"";
            }
            RecordRow(ws, r);
        }
        const std::size_t rowStart = xml.size();
        xml += '>';
        bool hasCells = false;
        auto cells = sheet.Rows().find(row);
        if (cells != sheet.Rows().end()) {
            for (const CRowCell& placed : cells->second) {
                const CCellData& cell = placed.m_Cell;
                if (!cell.m_bHasValue && cell.m_nStyle == 0)
                    continue;
                lxw_format* format = formatOf(cell.m_nStyle);
                const bool isText = cell.m_bHasValue && !cell.m_strText.empty();
                // A blank without a format is no cell to the file.
                if (!isText && !format)
                    continue;
                if (placed.m_nColumn < 0 || static_cast<lxw_col_t>(placed.m_nColumn) >= kMaxColumns)
                    return Fail(sheet.m_strName + "!" + CellName(row, placed.m_nColumn) + ": " +
                                lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
                const lxw_col_t c = static_cast<lxw_col_t>(placed.m_nColumn);
                RecordCell(ws, r, c);
                hasCells = true;
                xml += "<c r=\"";
                xml += columnLetters.Of(placed.m_nColumn);
                xml += rowNumber;
                xml += '"';
                xml += styleAttribute(cell.m_nStyle, format);
                if (!isText) {
                    xml += "/>";
                } else if (AppendInlineString(xml, cell.m_strText) > kMaxStringCharacters) {
                    return Fail(sheet.m_strName + "!" + CellName(row, placed.m_nColumn) + ": " +
                                lxw_strerror(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED));
                }
            }
        }
        // A row of neither a height nor a cell is not written at all.
        if (!hasCells && height == sheet.m_RowHeights.end()) {
            xml.resize(rowBegin);
            continue;
        }
        if (hasCells) {
            xml += "</row>";
        } else {
            xml.resize(rowStart);
            xml += "/>";
        }
        if (xml.size() >= kPieceBytes) {
            m_rows->Add(std::move(xml));
            xml = m_rows->TakeBuffer();
            xml.reserve(kPieceBytes + kPieceBytes / 4);
        }
    }
    m_rows->Add(std::move(xml));
    m_rows->EndSheet();
    ReleaseRowIndex(ws);
    return true;
}

bool CXlsxWriter::Close()
{
    if (!m_book)
        return Fail("The workbook could not be created.");
    // The library frees the workbook in any case; a failure to write the file shows here.
    const lxw_error closed = workbook_close(m_book);
    m_book = nullptr;
    if (closed != LXW_NO_ERROR)
        Fail(lxw_strerror(closed));
    if (m_rows && !m_rows->Finish())
        Fail("The worksheets' rows could not be written.");
    if (!m_bFailed)
        AssemblePackage();
    m_rows.reset();
    return !m_bFailed;
}

bool CXlsxWriter::AssemblePackage()
{
    if (!m_rows)
        return Fail("The worksheets' rows could not be written.");
    int error = 0;
    zip_t* library = zip_open(m_strLibraryPath.c_str(), ZIP_RDONLY, &error);
    if (!library)
        return Fail("The workbook's parts could not be read back.");
    CZipPackageWriter package;
    bool written = package.Open(m_strPath);
    const zip_int64_t count = zip_get_num_entries(library, 0);
    for (zip_int64_t i = 0; written && i < count; ++i)
        written = CopyPart(library, i, package);
    zip_discard(library);
    const bool closed = package.Close();
    if (written && !closed)
        return Fail(package.ErrorText());
    if (!written)
        return Fail(package.ErrorText().empty() ? std::string("The workbook's parts could not be read back.")
                                                : package.ErrorText());
    return true;
}

bool CXlsxWriter::CopyPart(zip_t* library, std::int64_t index, CZipPackageWriter& package)
{
    zip_stat_t stat;
    if (zip_stat_index(library, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE))
        return false;
    const std::string name = stat.name;
    std::string text(static_cast<std::size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(library, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return false;
    const bool read = zip_fread(file, text.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    zip_fclose(file);
    if (!read)
        return false;
    const int sheet = SheetNumberOfPart(name);
    const std::vector<CSheetRowsDeflater::CSheetRows>& sheets = m_rows->Sheets();
    if (sheet < 1 || sheet > static_cast<int>(sheets.size()))
        return WritePart(package, name, text);
    const CSheetRowsDeflater::CSheetRows& rows = sheets[static_cast<std::size_t>(sheet) - 1];
    if (text.find(kEmptyRows) == std::string::npos) {
        // A worksheet without rows has its rows element closed on itself.
        if (rows.m_nSize > 0)
            return Fail("The rows of " + name + " have no place in it.");
        return WritePart(package, name, text);
    }
    return WriteSheetPart(package, name, text, rows);
}

bool CXlsxWriter::WritePart(CZipPackageWriter& package, const std::string& name, const std::string& text)
{
    std::string deflated;
    std::uint32_t crc = 0;
    return CRawDeflater::DeflateText(text, true, deflated, crc) &&
           package.BeginEntry(name, crc, text.size(), deflated.size()) &&
           package.Write(deflated.data(), deflated.size());
}

bool CXlsxWriter::WriteSheetPart(CZipPackageWriter& package, const std::string& name, const std::string& text,
                                 const CSheetRowsDeflater::CSheetRows& rows)
{
    const std::size_t split = text.find(kEmptyRows) + kRowsOpenLength;
    const std::string head = text.substr(0, split);
    const std::string tail = text.substr(split);
    std::string headDeflated, tailDeflated;
    std::uint32_t headCrc = 0, tailCrc = 0;
    if (!CRawDeflater::DeflateText(head, false, headDeflated, headCrc) ||
        !CRawDeflater::DeflateText(tail, true, tailDeflated, tailCrc))
        return false;
    const std::uint32_t crc =
        CRawDeflater::CombineCrc(CRawDeflater::CombineCrc(headCrc, rows.m_nCrc, rows.m_nSize), tailCrc, tail.size());
    if (!package.BeginEntry(name, crc, head.size() + rows.m_nSize + tail.size(),
                            headDeflated.size() + rows.m_nCompressedSize + tailDeflated.size()) ||
        !package.Write(headDeflated.data(), headDeflated.size()))
        return false;
    // The rows, as deflated when the worksheet was written.
    if (!m_rows->CopyRows(rows, [&](const char* data, std::size_t size) { return package.Write(data, size); }))
        return false;
    return package.Write(tailDeflated.data(), tailDeflated.size());
}
