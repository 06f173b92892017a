/*
 * Resolves a grating reference from a layer's active-macro cell into one "grating_compos"
 * statement. ResolveReference resets the per-reference state and checks the tag's shape.
 * FindPosition then finds the tag in column 0 of the same block below the reference row.
 * ReadGratingBlock checks the frame and reads the order, four distances and the hi/lo macro cells
 * into members, and WriteLine builds the text from those members. A missing or malformed block is
 * named on the sheet, sets m_bRefused and yields ""; a malformed reference is told but leaves
 * m_bRefused false.
 */
#include "spreadsheet/GratingComposWriter.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "spreadsheet/ImportFrame.h"
#include "spreadsheet/SheetLayout.h"
#include "textfiles/MacroDef.h"
#include "textfiles/MacroList.h"

namespace {

const char kBadReference[] = "Your grating_compos refrence is not correct!";
const char kNotFound[] = "the grating block %s that the cell refers to is not found below the row, so nothing is "
                        "imported";
const char kOutOfFrame[] = "is not where the layout puts it";
// The reference stands in the active-macro cell of its column block.
constexpr int kReferenceCell = 3;

}  // namespace

std::string CGratingComposWriter::ResolveReference(const CImportSheet& sheet, int row, int block,
                                                   const std::string& reference)
{
    // Reset first so that GetLine, GetEndRow and Refused describe only this reference, even when
    // it is rejected early.
    m_strLine.clear();
    m_nEndRow = -1;
    m_bRefused = false;
    std::string before, tag;
    // Without a ';' the text SplitAt left in `before` serves as the tag.
    if (!CImportSheet::SplitAt(reference, ';', before, tag))
        tag = before;
    // Whatever stands after the ';' is meant as a grating's tag: one too short to be any is told too.
    if (tag.size() <= 3 || (tag.front() != '[' && tag.back() != ']')) {
        // A tag of three characters or fewer, or one that neither starts with '[' nor ends with
        // ']', is told at the reference cell. m_bRefused stays false because no block was looked
        // at.
        sheet.Tell(row, block, kReferenceCell, kBadReference);
        return std::string();
    }
    const int first = FindPosition(sheet, row, block, tag);
    // FindPosition has already refused the reference cell and set m_bRefused.
    if (first < 0)
        return std::string();
    ReadGratingBlock(sheet, first, block);
    if (m_bRefused)
        return std::string();
    WriteLine(block);
    // The block spans the tag row and five label rows. With the tag at row 10, first is 11, the
    // labels run from 11 to 15 and reading resumes at 16.
    m_nEndRow = first + 5;
    return m_strLine;
}

// Compares case-insensitively from the row after the reference to the end of the used range, and
// the first match wins, so a repeated tag further down is never reached. Returns the row after the
// tag because the grating_order label sits there.
int CGratingComposWriter::FindPosition(const CImportSheet& sheet, int row, int block, const std::string& tag)
{
    const std::string wanted = ToLowerAscii(tag);
    for (int r = row + 1; r < sheet.EndRow(); ++r)
        if (ToLowerAscii(sheet.Read(r, block, 0)) == wanted)
            return r + 1;
    // Without its block the layer would lose its grating.
    sheet.Refuse(row, block, kReferenceCell, StrFormat(kNotFound, tag.c_str()));
    m_bRefused = true;
    return -1;
}

bool CGratingComposWriter::CheckFrame(const CImportSheet& sheet, int first, int block)
{
    // The tag's row and the labels of the five rows below it: a label out of its row means the
    // block's rows moved, and their values would be read as others.
    sheet.Mark(first - 1, block, 0);
    // Built with block + 1 column blocks so that `block` lies inside the counted blocks; with
    // fewer, Fits would treat the row's cells as standing right of the blocks.
    const CImportFrame frame(sheet, block + 1);
    // Offset 0 of the tag row holds the tag itself and offsets 1 to 3 the three headings. Offsets
    // 4 to 7 accept any value, and an empty heading is named by HeadingsThere.
    if (!frame.CheckBlockRow(first - 1, block,
                             {{CImportFrame::Slot::kValue, ""},
                              {CImportFrame::Slot::kHeading, CSheetLayout::kGratingHeadings[1]},
                              {CImportFrame::Slot::kHeading, CSheetLayout::kGratingHeadings[2]},
                              {CImportFrame::Slot::kHeading, CSheetLayout::kGratingHeadings[3]},
                              {CImportFrame::Slot::kValue, ""},
                              {CImportFrame::Slot::kValue, ""},
                              {CImportFrame::Slot::kValue, ""},
                              {CImportFrame::Slot::kValue, ""}}))
        return false;
    for (int k = 0; k < 5; ++k) {
        const std::string label = sheet.Read(first + k, block, 0);
        // CheckHeadingThere only names an empty label; a label holding other text passes it and is
        // caught by SameHeading below, so each bad label gets one message and the loop stops at
        // the first.
        if (!frame.CheckHeadingThere(first + k, block, 0, CSheetLayout::kGratingLabels[k]))
            return false;
        if (!CImportFrame::SameHeading(label, CSheetLayout::kGratingLabels[k])) {
            sheet.Report(first + k, block, 0, label,
                         StrFormat("is not the label %s that the layout puts here, so nothing is imported",
                                   CSheetLayout::kGratingLabels[k]),
                         kOutOfFrame);
            return false;
        }
        sheet.Mark(first + k, block, 0);
    }
    return true;
}

float CGratingComposWriter::ReadDistance(const CImportSheet& sheet, int row, int block)
{
    // A distance the block leaves out, or one that is no length, would become 0 or the default.
    const std::string text = sheet.Take(row, block, 1);
    // m_nFirstRow must already hold the block's first row: rows first + 1 to first + 4 map to
    // label indexes 1 to 4, the labels of the four distances.
    const char* const label = CSheetLayout::kGratingLabels[row - m_nFirstRow];
    if (text.empty()) {
        sheet.Refuse(row, block, 1, StrFormat("the grating block gives no %s distance, so nothing is imported", label));
        m_bRefused = true;
        return 0.0f;
    }
    // Text that IsNumberText accepts but whose value is negative is refused here as well.
    if (!CImportSheet::IsNumberText(text) || AtoF(text) < 0.0) {
        sheet.Report(row, block, 1, text,
                     StrFormat("is not a %s distance (a number, 0 or more), so nothing is imported", label));
        m_bRefused = true;
        return 0.0f;
    }
    const float value = static_cast<float>(AtoF(text));
    sheet.NameNumberReadOtherwise(row, block, 1, text, Number(value));
    return value;
}

void CGratingComposWriter::ReadGratingBlock(const CImportSheet& sheet, int first, int block)
{
    // Set before anything else because ReadDistance and GetTagRow derive from it.
    m_nFirstRow = first;
    m_nGratingOrder = 0;
    // A frame failure returns before any value cell of the block is taken.
    if (!CheckFrame(sheet, first, block)) {
        m_bRefused = true;
        return;
    }
    const std::string order = sheet.Take(first, block, 1);
    if (order.empty()) {
        sheet.Refuse(first, block, 1, "the grating block gives no grating_order, so nothing is imported");
        m_bRefused = true;
    } else if (!CImportSheet::IsCountText(order) || CImportSheet::LeadingInt(order) < 1) {
        sheet.Report(first, block, 1, order,
                     "is not a grating order (a whole number from 1), so nothing is imported");
        m_bRefused = true;
    } else {
        m_nGratingOrder = CImportSheet::LeadingInt(order);
    }
    // A bad order does not stop reading: the distances and macro cells are still taken and checked
    // in the same pass, and m_nGratingOrder stays 0.
    m_fDHigh = ReadDistance(sheet, first + 1, block);
    m_fDLow = ReadDistance(sheet, first + 2, block);
    m_fDRise = ReadDistance(sheet, first + 3, block);
    m_fDFall = ReadDistance(sheet, first + 4, block);
    // The macro cells sit at offsets 2 and 3 of the d_high row for the hi macros, and of the d_low
    // row for the lo macros.
    m_strHiMacro = ParseMacroRef(sheet, first + 1, block, 2, m_fHiVar);
    m_strHiActiveMacro = ParseMacroRef(sheet, first + 1, block, 3, m_fHiAvar);
    m_strLoMacro = ParseMacroRef(sheet, first + 2, block, 2, m_fLoVar);
    m_strLoActiveMacro = ParseMacroRef(sheet, first + 2, block, 3, m_fLoAvar);
}

std::string CGratingComposWriter::ParseMacroRef(const CImportSheet& sheet, int row, int block, int offset,
                                                float values[kValues])
{
    // Every slot is reset to kUnset first, so a slot the cell leaves out is later skipped by
    // MacroParams.
    for (int i = 0; i < kValues; ++i)
        values[i] = kUnset;
    // A name of one letter is a name as any other: the save writes it so.
    const std::string text = sheet.Take(row, block, offset);
    if (text.empty())
        return std::string();
    std::string name, rest;
    // A cell without a comma is a macro name with no values.
    if (!CImportSheet::SplitAt(text, ',', name, rest))
        return sheet.CheckedName(row, block, offset, text);
    name = sheet.CheckedName(row, block, offset, name);
    const std::vector<std::string> items = CImportSheet::SplitAll(rest, ',');
    // An empty item keeps its position, so each value keeps the index it stands at. The limit is
    // tested only for non-empty items, so empty items past the fifth pass without a report.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].empty())
            continue;
        if (i >= static_cast<std::size_t>(kValues)) {
            sheet.Report(row, block, offset, text, StrFormat("has more than %d values; the rest is left out", kValues));
            break;
        }
        const std::string number = sheet.CheckedNumber(row, block, offset, items[i]);
        // An item that CheckedNumber gives back empty leaves its slot at kUnset.
        if (number.empty())
            continue;
        values[i] = static_cast<float>(AtoF(number));
        sheet.NameNumberReadOtherwise(row, block, offset, number, Number(values[i]));
    }
    return name;
}

std::string CGratingComposWriter::Number(float value)
{
    // Formatted with %e, then passed through TrimNumberText; every number of the line and of
    // NameNumberReadOtherwise goes through here.
    std::string text = StrFormat("%e", static_cast<double>(value));
    TrimNumberText(text);
    return text;
}

std::string CGratingComposWriter::SymbolOf(const std::string& macro, int i) const
{
    CMacroDef def;
    // Without a macro list, or with a name the list does not hold, no symbol is written, only the
    // value.
    if (!m_pMacros || !m_pMacros->Find(macro, def))
        return std::string();
    return def.FindParamValue(StrFormat("var_symbol%d", i));
}

std::string CGratingComposWriter::MacroParams(const std::string& name, const char* nameKey, const char* symbolKey,
                                              const char* valueKey, const float values[kValues]) const
{
    if (name.empty())
        return std::string();
    std::string text = StrFormat(" %s=%s", nameKey, name.c_str());
    for (int i = 1; i <= kValues; ++i) {
        // Slots at or below kSetAbove, kUnset among them, are skipped. Keys are numbered from 1
        // while the array is indexed from 0.
        if (!(values[i - 1] > kSetAbove))
            continue;
        const std::string symbol = SymbolOf(name, i);
        if (!symbol.empty())
            text += StrFormat(" %s%d=%s", symbolKey, i, symbol.c_str());
        text += StrFormat(" %s%d=%s", valueKey, i, Number(values[i - 1]).c_str());
    }
    return text;
}

void CGratingComposWriter::WriteLine(int block)
{
    std::string line = "grating_compos";
    const std::pair<const char*, float> distances[] = {
        {"d_high", m_fDHigh}, {"d_low", m_fDLow}, {"d_rise", m_fDRise}, {"d_fall", m_fDFall}};
    for (const auto& [key, value] : distances)
        if (value > -0.00001f)
            line += StrFormat(" %s=%s", key, Number(value).c_str());
    line += MacroParams(m_strHiMacro, "hi_macro_name", "hi_var_symbol", "hi_var", m_fHiVar);
    line += MacroParams(m_strHiActiveMacro, "hi_active_macro", "hi_avar_symbol", "hi_avar", m_fHiAvar);
    line += MacroParams(m_strLoMacro, "lo_macro_name", "lo_var_symbol", "lo_var", m_fLoVar);
    line += MacroParams(m_strLoActiveMacro, "lo_active_macro", "lo_avar_symbol", "lo_avar", m_fLoAvar);
    // An order of 0 is what a refused or missing order leaves, so it is omitted.
    if (m_nGratingOrder > 0)
        line += StrFormat(" grating_order=%d", m_nGratingOrder);
    // Blocks are counted from 0 on the sheet and from 1 in column_num.
    line += StrFormat(" column_num=%d", block + 1);
    m_strLine = line;
}
