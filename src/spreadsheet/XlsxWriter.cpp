#include "spreadsheet/XlsxWriter.h"

#include "spreadsheet/WorkbookData.h"

#include <xlsxwriter.h>

#include <algorithm>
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

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The file format reads "_xHHHH_" as an escaped character: a text that holds one literally has its
// "_" escaped ("_x005F_"), so it reads back as written.
std::string EscapeLiteralEscapes(const std::string& text)
{
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' && IsHex(text[i + 2]) &&
            IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]))
            out += "_x005F";
        out += text[i];
    }
    return out;
}

std::string CellName(int row, int column)
{
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row + 1);
}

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
    // A write given up part-way still lets the library free the workbook (and write what it has).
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
    m_strTempDir = scratchFolder;
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_strTempDir.empty() ? nullptr : &m_strTempDir[0];
    m_book = workbook_new_opt(path.c_str(), &options);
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
    for (const int row : RowsToWrite(sheet)) {
        auto height = sheet.m_RowHeights.find(row);
        if (height != sheet.m_RowHeights.end()) {
            const lxw_error error = worksheet_set_row(ws, static_cast<lxw_row_t>(row), height->second, nullptr);
            if (error != LXW_NO_ERROR)
                return Fail(std::string("Row height: ") + lxw_strerror(error));
        }
        auto cells = sheet.Rows().find(row);
        if (cells == sheet.Rows().end())
            continue;
        for (const CRowCell& placed : cells->second) {
            const CCellData& cell = placed.m_Cell;
            if (!cell.m_bHasValue && cell.m_nStyle == 0)
                continue;
            lxw_format* format = formatOf(cell.m_nStyle);
            const lxw_row_t r = static_cast<lxw_row_t>(row);
            const lxw_col_t c = static_cast<lxw_col_t>(placed.m_nColumn);
            const lxw_error error = cell.m_bHasValue && !cell.m_strText.empty()
                                        ? worksheet_write_string(ws, r, c, EscapeLiteralEscapes(cell.m_strText).c_str(), format)
                                        : worksheet_write_blank(ws, r, c, format);
            if (error != LXW_NO_ERROR)
                return Fail(sheet.m_strName + "!" + CellName(row, placed.m_nColumn) + ": " + lxw_strerror(error));
        }
    }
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
    return !m_bFailed;
}
