/*
 * Writes a workbook's data out as text, sheet by sheet. Each sheet gets a "== name" line, then one
 * line per column width and one per row height. Then comes one line per stored cell, with its
 * style in brackets and, when the cell has a value, its text in quotes. FormatText gives the font
 * first and then only the attributes that are set.
 */
#include "WorkbookDump.h"

#include "platform/NumberText.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/WorkbookData.h"

namespace {

std::string FormatText(const CCellStyle& style)
{
    // Font name and size always come first, as in "Times New Roman 8 bold wrap border=2". A fill
    // is printed as six hex digits.
    std::string text = style.m_strFontName + " " + StrFormat("%g", style.m_dFontSize);
    if (style.m_bBold)
        text += " bold";
    if (style.m_bWrapText)
        text += " wrap";
    if (style.m_nFillRgb != CCellStyle::kNoFill)
        text += StrFormat(" fill=%06X", static_cast<unsigned>(style.m_nFillRgb));
    if (style.m_nBorderWeight != CCellStyle::kNoBorder)
        text += StrFormat(" border=%d", style.m_nBorderWeight);
    return text;
}

}  // namespace

std::string DumpWorkbook(const CWorkbookData& workbook)
{
    std::string out;
    for (const auto& sheet : workbook.m_Sheets) {
        out += "== " + sheet->m_strName + "\n";
        // Each span covers columns first to m_nLast, so a span of three columns gives three width
        // lines.
        for (const auto& [first, span] : sheet->m_ColumnWidths.Spans())
            for (int column = first; column <= span.m_nLast; ++column)
                out += "width " + ColumnLetters(column) + " " + StrFormat("%g", span.m_dWidth) + "\n";
        for (const auto& [row, height] : sheet->m_RowHeights)
            out += "height " + std::to_string(row + 1) + " " + StrFormat("%g", height) + "\n";
        for (int r = 0; r < sheet->RowCount(); ++r)
            for (int c = 0; c < sheet->RowWidth(r); ++c) {
                const CCellData* cell = sheet->FindCell(r, c);
                if (!cell)
                    continue;
                out += MakeCellName(r, c) + " [" + FormatText(workbook.m_Styles.Get(cell->m_nStyle)) + "]";
                if (cell->m_bHasValue)
                    out += " \"" + cell->m_strText + "\"";
                out += "\n";
            }
    }
    return out;
}
