#include "spreadsheet/ImportSheet.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "platform/TextRoutines.h"
#include "platform/UserPrompts.h"
#include "spreadsheet/ImportMessages.h"
#include "spreadsheet/SheetIOBase.h"
#include "spreadsheet/WorkbookData.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/UnusableNumbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

const CCellData* CImportSheet::Find(int row, int block, int offset) const
{
    if (!m_sheet.IsValid() || row < 1)
        return nullptr;
    return m_sheet.Data().FindCell(row - 1, block * CSheetIOBase::kColumnsPerBlock + offset);
}

std::string CImportSheet::ReadRaw(int row, int block, int offset) const
{
    const CCellData* cell = Find(row, block, offset);
    return cell ? cell->m_strText : std::string();
}

std::string CImportSheet::Read(int row, int block, int offset) const
{
    // Trimmed where the cell holds it: the converter reads every cell of a device this way.
    const CCellData* cell = Find(row, block, offset);
    return cell ? std::string(TrimmedView(cell->m_strText)) : std::string();
}

int CImportSheet::EndRow() const { return m_sheet.IsValid() ? m_sheet.Data().RowCount() + 1 : 1; }

std::string CImportSheet::Take(int row, int block, int offset) const
{
    Mark(row, block, offset);
    return Read(row, block, offset);
}

std::string CImportSheet::TakeRaw(int row, int block, int offset) const
{
    Mark(row, block, offset);
    return ReadRaw(row, block, offset);
}

void CImportSheet::Mark(int row, int block, int offset) const
{
    if (row < 1)
        return;
    const auto r = static_cast<std::size_t>(row);
    const auto column = static_cast<std::size_t>(block * CSheetIOBase::kColumnsPerBlock + offset);
    if (m_marked.size() <= r)
        m_marked.resize(r + 1);
    std::vector<bool>& marked = m_marked[r];
    if (marked.size() <= column)
        marked.resize(column + 1);
    marked[column] = true;
}

void CImportSheet::VisitRow(int row, const std::function<void(int column, const std::string& text)>& visit) const
{
    if (!m_sheet.IsValid() || row < 1)
        return;
    const auto& rows = m_sheet.Data().Rows();
    const auto found = rows.find(row - 1);
    if (found == rows.end())
        return;
    for (const CRowCell& cell : found->second) {
        const std::string_view text = TrimmedView(cell.m_Cell.m_strText);
        if (!text.empty())
            visit(cell.m_nColumn, std::string(text));
    }
}

void CImportSheet::VisitUnmarked(const std::function<void(int row, int column, const std::string& text)>& visit) const
{
    if (!m_sheet.IsValid())
        return;
    for (const auto& [index, cells] : m_sheet.Data().Rows()) {
        const auto r = static_cast<std::size_t>(index) + 1;
        const std::vector<bool>* marked = r < m_marked.size() ? &m_marked[r] : nullptr;
        for (const CRowCell& cell : cells) {
            const auto column = static_cast<std::size_t>(cell.m_nColumn);
            if (marked && column < marked->size() && (*marked)[column])
                continue;
            // A cell of blanks only holds what the user typed there as well: it is named with them.
            const std::string_view text = TrimmedView(cell.m_Cell.m_strText);
            if (!cell.m_Cell.m_strText.empty())
                visit(index + 1, cell.m_nColumn, text.empty() ? cell.m_Cell.m_strText : std::string(text));
        }
    }
}

bool CImportSheet::IsMarked(int row, int column) const
{
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    return r < m_marked.size() && c < m_marked[r].size() && m_marked[r][c];
}

namespace {

const char kErrorShown[] = "is an error the spreadsheet shows in place of a formula's result, not a value, so "
                           "nothing is imported";
const char kFormulaNotRead[] = "holds a formula that stores no result where the layout has no cell that the import "
                               "reads; it is not imported";

}  // namespace

const char CImportSheet::kFormulaWithoutResultRefused[] =
    "holds a formula that stores no result (the workbook was saved without its values), so nothing is imported";

bool CImportSheet::HoldsFormulaWithoutResult(int row, int block, int offset) const
{
    const CCellData* cell = Find(row, block, offset);
    return cell && cell->m_Shown == CellShown::kFormulaWithoutResult;
}

bool CImportSheet::CheckTakenCellsShownOtherwise() const
{
    if (!m_sheet.IsValid())
        return true;
    bool fits = true;
    for (const auto& [index, cells] : m_sheet.Data().Rows()) {
        for (const CRowCell& cell : cells) {
            const CellShown shown = cell.m_Cell.m_Shown;
            if (shown == CellShown::kAsHeld || !IsMarked(index + 1, cell.m_nColumn))
                continue;
            const int block = cell.m_nColumn / CSheetIOBase::kColumnsPerBlock;
            const int offset = cell.m_nColumn % CSheetIOBase::kColumnsPerBlock;
            const std::string text(TrimmedView(cell.m_Cell.m_strText));
            if (shown == CellShown::kError) {
                Report(index + 1, block, offset, text, kErrorShown);
                fits = false;
            } else if (shown == CellShown::kFormulaWithoutResult) {
                Refuse(index + 1, block, offset, kFormulaWithoutResultRefused);
                fits = false;
            } else if (!text.empty()) {
                Report(index + 1, block, offset, text, "is shown as a date or a time; it is read as the number " + text,
                       "shown as a date");
            }
        }
    }
    return fits;
}

void CImportSheet::NameUntakenFormulas() const
{
    if (!m_sheet.IsValid())
        return;
    for (const auto& [index, cells] : m_sheet.Data().Rows())
        for (const CRowCell& cell : cells)
            if (cell.m_Cell.m_Shown == CellShown::kFormulaWithoutResult && !IsMarked(index + 1, cell.m_nColumn))
                Refuse(index + 1, cell.m_nColumn / CSheetIOBase::kColumnsPerBlock,
                       cell.m_nColumn % CSheetIOBase::kColumnsPerBlock, kFormulaNotRead);
}

std::string CImportSheet::CellName(int row, int block, int offset) const
{
    return Name() + "!" + CSheetIOBase::ColumnName(block, offset) + std::to_string(row);
}

void CImportSheet::NoteNamed(const std::string& cell, const std::string& what, const std::string& message) const
{
    if (m_pMessages)
        m_pMessages->NoteNamed(what, message, cell);
    else
        AfxMessageBox(message, MB_OK);
}

void CImportSheet::Report(int row, int block, int offset, const std::string& text, const std::string& what) const
{
    Report(row, block, offset, text, what, what);
}

void CImportSheet::Report(int row, int block, int offset, const std::string& text, const std::string& what,
                          const std::string& kind) const
{
    const std::string cell = CellName(row, block, offset);
    // Only the first cell of a kind is told with its text; the others are named after it.
    if (m_pMessages && m_pMessages->HoldsNamed(kind)) {
        m_pMessages->NoteNamed(kind, std::string(), cell);
        return;
    }
    NoteNamed(cell, kind, cell + ": '" + QuotedInMessage(text) + "' " + what);
}

void CImportSheet::Refuse(int row, int block, int offset, const std::string& what) const
{
    Refuse(row, block, offset, what, what);
}

void CImportSheet::Refuse(int row, int block, int offset, const std::string& what, const std::string& kind) const
{
    const std::string cell = CellName(row, block, offset);
    NoteNamed(cell, kind, cell + ": " + what);
}

void CImportSheet::Tell(int row, int block, int offset, const std::string& text) const
{
    const std::string cell = CellName(row, block, offset);
    if (m_pMessages)
        m_pMessages->Note(text, cell);
    else
        AfxMessageBox(CImportMessages::Single(text, cell), MB_OK);
}

std::string CImportSheet::CheckedNumber(int row, int block, int offset, const std::string& text) const
{
    if (IsNumberText(text))
        return Trim(text);
    Report(row, block, offset, text, NumberFault(text));
    return std::string();
}

std::string CImportSheet::NameNumberReadOtherwise(int row, int block, int offset, const std::string& number,
                                                  const std::string& back) const
{
    // The number of the cell against that of the file's text, read as one reads the other: the
    // writer decides how a value comes back, so no tolerance is kept here that could drift from it.
    std::string trimmed = Trim(number);
    if (number.empty() || StrToD(trimmed) == StrToD(back))
        return trimmed;
    std::string shown = back;
    NormalizeNumberText(shown);
    Report(row, block, offset, number, "is read as " + shown + ", the number the device holds and the file gives back",
           "is read as another number");
    return back;
}

std::string CImportSheet::NameFloatReadOtherwise(int row, int block, int offset, const std::string& number) const
{
    if (number.empty())
        return number;
    return NameNumberReadOtherwise(row, block, offset, number,
                                   FileNumberOfFloat(static_cast<float>(StrToD(Trim(number)))));
}

std::string CImportSheet::NameDoubleReadOtherwise(int row, int block, int offset, const std::string& number) const
{
    if (number.empty())
        return number;
    return NameNumberReadOtherwise(row, block, offset, number, SettledFileNumber(StrToD(Trim(number))));
}

std::string CImportSheet::SettledFileNumber(double value)
{
    // The writer gives a double to within its rounding noise, so its text read back may be written
    // a digit shorter again: the 3-D editor writes the device the import read, not the import's
    // text. The text that is written as itself is what every later save gives, so it is the one
    // the device holds and the message names. Each round drops a digit: it ends within 17.
    std::string text = FileNumber(value);
    for (int round = 0; round < 17; ++round) {
        std::string again = FileNumber(AtoF(text));
        if (again == text)
            break;
        text = std::move(again);
    }
    return text;
}

bool CImportSheet::NameSizeBelowLeast(int row, int block, int offset, const std::string& number) const
{
    // The reader names such a size when the file is opened, and the layer's page refuses it.
    if (number.empty() || static_cast<float>(StrToD(Trim(number))) >= CUnusableNumbers::kLeastSize)
        return false;
    Report(row, block, offset, number, "is less than 0.00001, the least size the device takes, so nothing is imported");
    return true;
}

std::string CImportSheet::CheckedName(int row, int block, int offset, const std::string& text) const
{
    if (IsNameText(text))
        return text;
    Report(row, block, offset, text, "is not a name");
    return std::string();
}

bool CImportSheet::SplitAt(const std::string& text, char separator, std::string& first, std::string& second)
{
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) {
        first = Trim(text);
        second.clear();
        return false;
    }
    first = Trim(text.substr(0, at));
    second = Trim(text.substr(at + 1));
    return true;
}

std::vector<std::string> CImportSheet::SplitAll(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string rest = text;
    std::string part;
    while (SplitAt(rest, separator, part, rest))
        parts.push_back(part);
    parts.push_back(part);
    return parts;
}

// The whole text read as one number; false when it is none. A zero from digits that are not all 0
// ("1e-400") reads as the 0 it is rounded to.
bool CImportSheet::ReadWholeNumber(const std::string& trimmed, double& value)
{
    if (trimmed.empty())
        return false;
    if (ParseDoubleStrict(trimmed, value))
        return true;
    // "-0" and ".0" are numbers too; the strict reading only refuses them as zero.
    std::size_t used = 0;
    value = StrToD(trimmed.c_str(), &used);
    return used == trimmed.size() && value == 0.0;
}

bool CImportSheet::IsTooSmallNumber(const std::string& text)
{
    const std::string trimmed = Trim(text);
    double value = 0.0;
    if (!ReadWholeNumber(trimmed, value))
        return false;
    const std::string mantissa = trimmed.substr(0, trimmed.find_first_of("eE"));
    return std::fabs(value) < static_cast<double>(FLT_MIN) && mantissa.find_first_of("123456789") != std::string::npos;
}

const char* CImportSheet::NumberFault(const std::string& text)
{
    if (IsTooSmallNumber(text))
        return "is too close to 0 for the device to hold (the least it holds is 1.1754944e-38)";
    return "is not a number";
}

bool CImportSheet::IsNumberText(const std::string& text)
{
    const std::string trimmed = Trim(text);
    double value = 0.0;
    // A number other than 0 that is closer to 0 than the device's single-precision records hold
    // whole ("1e-300", "1e-40", "4.9e-324") would be kept as 0, or with its digits cut, where the
    // cell shows another value.
    if (!ReadWholeNumber(trimmed, value) || IsTooSmallNumber(trimmed))
        return false;
    // "inf" and "nan" read as numbers but no statement takes them; a number starts as one does. A
    // number beyond the range of the device's records ("4e38" as a thickness) would be kept as
    // infinity, or read as 0 from the file the import writes.
    const char first = trimmed[0];
    return FitsFloat(value) && (IsDigit(first) || first == '-' || first == '+' || first == '.');
}

bool CImportSheet::IsCountText(const std::string& text)
{
    const std::string trimmed = Trim(text);
    const std::size_t digits = !trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+') ? 1 : 0;
    if (trimmed.size() == digits || trimmed.size() - digits > 10)
        return false;
    for (std::size_t i = digits; i < trimmed.size(); ++i)
        if (!IsDigit(trimmed[i]))
            return false;
    const long long value = std::stoll(trimmed);
    return value >= INT_MIN && value <= INT_MAX;
}

bool CImportSheet::IsNameText(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == '=' || c == '"' || c == '&')
            return false;
    return true;
}

int CImportSheet::LeadingInt(const std::string& text) { return AtoI(Trim(text)); }

double CImportSheet::LeadingDouble(const std::string& text) { return AtoF(Trim(text)); }
