#include "spreadsheet/SheetCells.h"

#include "spreadsheet/CellText.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/WorkbookBudget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// The columns and rows the format defines, counted from 1.
constexpr long long kMaxColumns = 16384;
constexpr long long kMaxRows = 1048576;

// A file stores a column's width with the cell padding added (in units of the default font's
// digit, 7 pixels, with 5 pixels of padding); the width the user set and sees is without it.
double UserColumnWidth(double stored)
{
    const double pixels = std::floor(stored * 7.0 + 0.5);
    const double width = pixels < 12.0 ? pixels / 12.0 : (pixels - 5.0) / 7.0;
    return std::floor(width * 100.0 + 0.5) / 100.0;
}

// A number attribute as the XML parser reads it (strtod on the whole value).
double NumberOf(std::string_view value) { return std::strtod(std::string(value).c_str(), nullptr); }

bool IsTrue(CPartValue value, bool missing)
{
    if (!value)
        return missing;
    return *value != "0" && *value != "false";
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned HexValue(const std::string& text, std::size_t at)
{
    return static_cast<unsigned>(std::strtoul(text.substr(at, 4).c_str(), nullptr, 16));
}

// "_xHHHH_" at i.
bool IsEscapeAt(const std::string& text, std::size_t i)
{
    return text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' && IsHex(text[i + 2]) &&
           IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]);
}

// The character XML does not allow that stands for any other such character of a part (see
// MarkForbiddenCharacters): the text of a cell that holds it is this alone, and the cell refused.
const char kForbiddenMark[] = "\xEF\xBF\xBF";
// The text of a cell whose bytes form no text in the encoding its part is read in: no UTF-8 text
// holds this byte.
const char kNoTextMark[] = "\xFF";

// The workbook format writes characters XML cannot carry as "_xHHHH_" (and a literal "_x" as
// "_x005F_x"); a character beyond the 16-bit codes is a pair of surrogate escapes. A lone
// surrogate, which no text holds, is written as the forbidden mark: the cell is refused.
std::string DecodeEscapes(std::string text)
{
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsEscapeAt(text, i)) {
            out += text[i++];
            continue;
        }
        const unsigned code = HexValue(text, i + 2);
        i += 7;
        if (code >= 0xD800 && code <= 0xDBFF && IsEscapeAt(text, i)) {
            const unsigned low = HexValue(text, i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                i += 7;
                continue;
            }
        }
        if (code < 0xD800 || code > 0xDFFF)
            AppendUtf8(out, code);
        else
            out += kForbiddenMark;
    }
    return out;
}

// "row 7" or "column 9": a place in a sheet, counted from 1, that the format does not define.
std::string OutsideText(const char* what, std::string_view number)
{
    // A number thousands of digits long says no more than its first digits.
    return std::string(what) + " " +
           (number.size() > 24 ? std::string(number.substr(0, 24)) + "..." : std::string(number));
}

// A value of a part in quotes, as a refusal shows it: a long one cut after its first characters.
std::string QuotedValue(std::string_view value)
{
    return "'" + (value.size() > 24 ? std::string(value.substr(0, 24)) + "..." : std::string(value)) + "'";
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A row or column number written in a part: digits only, from 1 to most.
bool ReadPlace(std::string_view text, long long most, long long& place)
{
    if (text.empty() || text.size() > 9)
        return false;
    place = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        place = place * 10 + (c - '0');
    }
    return place >= 1 && place <= most;
}

// The row and column (from 1) of a cell reference such as "AB12".
enum class Reference { kCell, kNoName, kRowOutside, kColumnOutside };

Reference ReadReference(std::string_view name, long long& row, long long& column, std::string& outside)
{
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= 'A' && name[digits] <= 'Z')
        ++digits;
    std::size_t end = digits;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9')
        ++end;
    if (digits == 0 || end == digits || end != name.size())
        return Reference::kNoName;
    // Thirteen letters still count within 64 bits; a longer name is shown by its letters.
    unsigned long long number = 0;
    for (std::size_t i = 0; i < digits; ++i)
        number = number * 26 + static_cast<unsigned long long>(name[i] - 'A' + 1);
    if (digits > 3 || number > static_cast<unsigned long long>(kMaxColumns)) {
        outside = OutsideText("column", digits > 13 ? std::string(name.substr(0, digits)) : std::to_string(number));
        return Reference::kColumnOutside;
    }
    column = static_cast<long long>(number);
    const std::string_view rowDigits = name.substr(digits);
    if (!ReadPlace(rowDigits, kMaxRows, row)) {
        outside = OutsideText("row", rowDigits);
        return Reference::kRowOutside;
    }
    return Reference::kCell;
}

}  // namespace

namespace {

// The text as read, or the mark of why it cannot be: a text that holds bytes of no UTF-8 character
// or a character XML does not allow (the forbidden mark among them) is the mark alone, and its
// cell refused. Left out, such a byte would give another text than the cell holds: "1\x805" in
// a part in another encoding, or "1", U+0001, "5", would read as 15.
std::string MarkedReadText(std::string text)
{
    switch (FindReadTextFault(text)) {
    case ReadTextFault::kNone: return text;
    case ReadTextFault::kNoUtf8: return kNoTextMark;
    case ReadTextFault::kForbidden: break;
    }
    return kForbiddenMark;
}

// The character reference ("&#48;", "&#x30;") at `at` as the XML parser reads one: digits up to a
// ';' (hex after a lower-case 'x'); false for what is none. A code past the last character is read
// as one past it.
bool ReadCharacterReference(const std::string& part, std::size_t at, std::size_t& end, unsigned long& code)
{
    std::size_t i = at + 2;
    const bool hex = i < part.size() && part[i] == 'x';
    if (hex)
        ++i;
    const std::size_t digits = i;
    code = 0;
    for (; i < part.size() && (hex ? IsHex(part[i]) : part[i] >= '0' && part[i] <= '9'); ++i) {
        const char c = part[i];
        const unsigned long digit = c <= '9' ? static_cast<unsigned long>(c - '0')
                                             : static_cast<unsigned long>((c | ' ') - 'a' + 10);
        code = std::min<unsigned long>(code * (hex ? 16 : 10) + digit, 0x110000);
    }
    if (i == digits || i >= part.size() || part[i] != ';')
        return false;
    end = i + 1;
    return true;
}

// The characters XML allows in a document.
bool IsXmlCharacter(unsigned long code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

}  // namespace

void CSheetCells::MarkForbiddenCharacters(std::string& part)
{
    std::size_t at = part.find("&#");
    if (at == std::string::npos)
        return;
    std::string marked;
    marked.reserve(part.size());
    std::size_t from = 0;
    for (; at != std::string::npos; at = part.find("&#", at + 1)) {
        std::size_t end = 0;
        unsigned long code = 0;
        if (!ReadCharacterReference(part, at, end, code) || IsXmlCharacter(code))
            continue;
        marked.append(part, from, at - from);
        marked += "&#xFFFF;";
        from = end;
        at = end - 1;
    }
    marked.append(part, from, std::string::npos);
    part = std::move(marked);
}

void CSheetCells::MarkUnreadBytes(std::string& part, bool beyondAscii)
{
    // 16 or 32 bits a character: a byte-order mark, or a NUL among the first bytes ("<\0?\0").
    const std::string_view start(part.data(), std::min<std::size_t>(part.size(), 4));
    if (start.rfind("\xFE\xFF", 0) == 0 || start.rfind("\xFF\xFE", 0) == 0 || start.find('\0') != std::string_view::npos)
        return;
    const bool nul = part.find('\0') != std::string::npos;
    if (!nul && !beyondAscii)
        return;
    std::string marked;
    marked.reserve(part.size());
    for (const char c : part) {
        if (c == '\0')
            marked += "&#xFFFF;";
        else if (beyondAscii && static_cast<unsigned char>(c) >= 0x80)
            marked += '\xFF';
        else
            marked += c;
    }
    part = std::move(marked);
}

std::string CSheetCells::ItemText(std::string written)
{
    return MarkedReadText(DecodeEscapes(std::move(written)));
}

std::string CSheetCells::ValueText(std::string_view type, std::string value)
{
    if (type == "s") {
        // Read as empty, the cell would let its row's other cells stand for another layer; read
        // with strtoul, "0.9", "1e0" or "abc" would stand for some other cell's text.
        if (!IsDigits(value)) {
            m_ValueFault = "gives " + QuotedValue(value) + " as the number of its shared text, which is no whole number";
            return std::string();
        }
        std::size_t index = 0;
        for (const char c : value)
            index = std::min<std::size_t>(index * 10 + static_cast<std::size_t>(c - '0'), m_context.shared.size());
        if (index < m_context.shared.size())
            return m_context.shared[index];
        m_ValueFault = "refers to the shared text " + OutsideText("number", value) + ", which the workbook does not hold";
        return std::string();
    }
    if (type == "b") {
        // A cell of this type holds 0 or 1: any other value ("true", "lower") is not FALSE, it is
        // a value the spreadsheet does not show as the import would read it.
        if (value != "0" && value != "1")
            m_ValueFault = "holds " + QuotedValue(value) + " as a truth value, which is neither 0 (FALSE) nor 1 (TRUE)";
        return value == "1" ? "TRUE" : "FALSE";
    }
    if (type == "str")
        return MarkedReadText(DecodeEscapes(std::move(value)));
    return MarkedReadText(std::move(value));
}

namespace {

// The memory a row entry of a sheet takes: its node in the map of rows, with its vector of cells.
constexpr std::uint64_t kRowMemory = sizeof(std::pair<const int, CRowCells>) + 4 * sizeof(void*);

// The memory a cell held takes: its record in its row and, for a text longer than a string holds
// in itself, the heap block of its text (with the allocator's own word, in blocks of 16 bytes).
std::uint64_t CellMemory(const std::string& text)
{
    const char* const own = reinterpret_cast<const char*>(&text);
    const bool inItself = text.data() >= own && text.data() < own + sizeof(std::string);
    const std::uint64_t heap = inItself ? 0 : (text.capacity() + 1 + sizeof(void*) + 15) / 16 * 16;
    return sizeof(CRowCell) + heap;
}

}  // namespace

void CSheetCells::ValueGivenTwice()
{
    if (!m_ValueFault)
        m_ValueFault = "gives its value more than once (two <v> or <is> elements), and which one it holds is not told";
}

bool CSheetCells::Outside(const std::string& place) { return Refuse(place + " is outside what a workbook can hold"); }

bool CSheetCells::Refuse(const std::string& fault)
{
    m_strOutside = "The worksheet \"" + m_sheet.m_strName + "\": " + fault + ".";
    return false;
}

std::string CSheetCells::Error() const
{
    return m_context.budget.Exceeded() ? m_context.budget.ErrorText() : m_strOutside;
}

bool CSheetCells::CellFits(long long row, long long column, const std::string* text)
{
    const std::optional<std::string> fault = std::move(m_ValueFault);
    m_ValueFault.reset();
    const bool otherRow = m_bRowNumbered && row != m_nRow;
    // A marked text is one byte or three: most texts are passed by their size.
    const bool marked = text != nullptr && text->size() <= 3 && (*text == kForbiddenMark || *text == kNoTextMark);
    if (!otherRow && !marked && !fault)
        return true;
    // Named only when refused: the cells of a whole workbook pass here.
    const std::string name = MakeCellName(static_cast<int>(row - 1), static_cast<int>(column - 1));
    // A cell put into another row than its own, or read as empty for want of its text, leaves a
    // gap in its row that the import would close with the next row's cells.
    if (otherRow)
        return Refuse("cell " + name + " stands in row " + std::to_string(m_nRow));
    if (fault)
        return Refuse("cell " + name + " " + *fault);
    Note(*text == kNoTextMark ? m_unreadBytes : m_forbidden, name);
    return true;
}

void CSheetCells::Note(MarkedCells& cells, std::string name)
{
    if (cells.names.size() < kListedMarked)
        cells.names.push_back(std::move(name));
    ++cells.count;
}

std::string CSheetCells::Subject(const MarkedCells& cells)
{
    if (cells.count == 1)
        return "cell " + cells.names.front() + " holds";
    std::string text = "cells ";
    for (std::size_t k = 0; k < cells.names.size(); ++k)
        text += (k > 0 ? ", " : "") + cells.names[k];
    if (cells.count > cells.names.size())
        text += ", and " + std::to_string(cells.count - cells.names.size()) + " more";
    return text + " hold";
}

std::string CSheetCells::MarkedFault() const
{
    std::string fault;
    if (m_unreadBytes.count > 0)
        fault = Subject(m_unreadBytes) +
                " bytes that are no text in the encoding its part is read in (UTF-8 unless the part declares "
                "ISO-8859-1)";
    if (m_forbidden.count > 0)
        fault += (fault.empty() ? "" : "; ") + Subject(m_forbidden) + " a character XML does not allow (such as &#0;)";
    return fault;
}

CRowCells& CSheetCells::Pending(int row)
{
    // The cells of a row come together: the row of the cell before is looked up once.
    if (m_pLastPending != nullptr && m_nLastPendingRow == row)
        return *m_pLastPending;
    auto found = m_pending.find(row);
    if (found == m_pending.end()) {
        found = m_pending.emplace_hint(m_pending.end(), row, CRowCells());
        // Rows of a sheet are mostly as wide as the row before: room for as many cells saves the
        // moves of a growing row (and the sheet's trimming of it afterwards).
        if (m_pLastPending != nullptr)
            found->second.reserve(m_pLastPending->size());
    }
    m_nLastPendingRow = row;
    m_pLastPending = &found->second;
    return found->second;
}

bool CSheetCells::Finish()
{
    if (const std::string fault = MarkedFault(); !fault.empty())
        return Refuse(fault);
    // The cells of each row sorted once: a row written out of order costs no more than one in order.
    for (auto& [row, cells] : m_pending) {
        // A cell given twice holds two texts, and nothing tells which is the user's: the workbook
        // is refused naming it rather than read with one of them.
        const int twice = ColumnGivenTwice(cells);
        if (twice >= 0)
            return Refuse("cell " + MakeCellName(row, twice) + " is given more than once");
        m_sheet.SetRow(row, std::move(cells));
    }
    m_pending.clear();
    m_pLastPending = nullptr;
    return true;
}

int CSheetCells::ColumnGivenTwice(const CRowCells& cells)
{
    // A row written in column order, as writers write it, has none.
    if (std::adjacent_find(cells.begin(), cells.end(), [](const CRowCell& a, const CRowCell& b) {
            return a.m_nColumn >= b.m_nColumn;
        }) == cells.end())
        return -1;
    std::vector<int> columns;
    columns.reserve(cells.size());
    for (const CRowCell& cell : cells)
        columns.push_back(cell.m_nColumn);
    std::sort(columns.begin(), columns.end());
    const auto twice = std::adjacent_find(columns.begin(), columns.end());
    return twice == columns.end() ? -1 : *twice;
}

bool CSheetCells::ColumnWidths(CPartValue min, CPartValue max, CPartValue width)
{
    if (!min || !width)
        return true;
    long long first = 0, last = 0;
    if (!ReadPlace(*min, kMaxColumns, first))
        return Outside(OutsideText("column", *min));
    if (!max)
        last = first;
    else if (!ReadPlace(*max, kMaxColumns, last))
        return Outside(OutsideText("column", *max));
    m_sheet.m_ColumnWidths.Set(static_cast<int>(first - 1), static_cast<int>(last - 1),
                               UserColumnWidth(NumberOf(*width)));
    return true;
}

bool CSheetCells::Row(CPartValue number, CPartValue height, CPartValue customHeight)
{
    if (!m_context.budget.TakeRow() || !m_context.budget.TakeCellMemory(kRowMemory))
        return false;
    long long row = m_nNextRow;
    if (number) {
        if (!ReadPlace(*number, kMaxRows, row))
            return Outside(OutsideText("row", *number));
    } else if (row > kMaxRows) {
        return Outside(OutsideText("row", std::to_string(row)));
    }
    m_nNextRow = row + 1;
    m_nRow = row;
    m_bRowNumbered = number.has_value();
    m_nNextColumn = 1;
    if (height && IsTrue(customHeight, false) && row <= m_keptRows)
        m_sheet.m_RowHeights[static_cast<int>(row - 1)] = NumberOf(*height);
    return true;
}

CellShown CSheetCells::Shown(std::string_view type, std::size_t style, bool hasValue, bool hasFormula) const
{
    if (!hasValue)
        return hasFormula ? CellShown::kFormulaWithoutResult : CellShown::kAsHeld;
    if (type == "e")
        return CellShown::kError;
    const bool number = type.empty() || type == "n";
    if (number && style < m_context.dateStyles.size() && m_context.dateStyles[style])
        return CellShown::kDate;
    return CellShown::kAsHeld;
}

bool CSheetCells::Cell(CPartValue reference, std::size_t style, bool hasValue, std::string text, CellShown shown)
{
    long long r = m_nRow, c = m_nNextColumn;
    if (reference) {
        std::string outside;
        switch (ReadReference(*reference, r, c, outside)) {
        case Reference::kCell: break;
        // Left out, the cell would take its text with it; read as the nearest name ("e9", "$E$9",
        // "E9.0" as E9) it would be read where the spreadsheet that wrote it may not have meant.
        case Reference::kNoName: return Refuse("a cell's reference " + QuotedValue(*reference) + " is no cell name such as B7");
        case Reference::kRowOutside:
        case Reference::kColumnOutside: return Outside(outside);
        }
    } else if (c > kMaxColumns) {
        return Outside(OutsideText("column", std::to_string(c)));
    }
    m_nNextColumn = c + 1;
    if (!CellFits(r, c, hasValue ? &text : nullptr))
        return false;
    if (!m_context.budget.TakeCell() || (hasValue && !m_context.budget.TakeText(text.size())) ||
        !m_context.budget.TakeCellMemory(CellMemory(text)))
        return false;
    if (r > m_keptRows)
        return true;
    // Made where it stays: a cell moved there would copy its text once more.
    CRowCell& placed = Pending(static_cast<int>(r - 1)).emplace_back();
    placed.m_nColumn = static_cast<int>(c - 1);
    CCellData& data = placed.m_Cell;
    data.m_nStyle = style < m_context.styles.size() ? m_context.styles[style] : 0;
    data.m_bHasValue = hasValue;
    data.m_Shown = shown;
    if (hasValue)
        data.m_strText = std::move(text);
    return true;
}
