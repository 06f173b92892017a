#include "textfiles/CutLinesInText.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"

#include <algorithm>
#include <vector>

namespace {

// A statement the save pairs by its row: looked up among the row's statements of the old text.
bool IsRowStatement(const CKeywordLine& line)
{
    const std::string& k = line.m_strKeyword;
    return k == "layer" || k == "layer_mater" || k == "grating_compos" ||
           (!k.empty() && k[0] != '$' && Contains(k, "new_doping"));
}

// The load numbers a save tells the old statements apart by: each copy takes one no other has.
int LargestLoadNumber(const CKeywordLineList& lines)
{
    int largest = 0;
    for (const CKeywordLine& line : lines.m_lines)
        largest = std::max(largest, line.m_nLine);
    return largest;
}

// A statement the save pairs by the number of its column.
bool IsNumberedByColumn(const CKeywordLine& line)
{
    const std::string& k = line.m_strKeyword;
    return k == "layer_mater" || k == "grating_compos" || k == "top_contact" || k == "bottom_contact";
}

// The column a statement names, as the reader takes it: a missing or zero number is the first.
int ColumnOf(const CKeywordLine& line)
{
    const int number = AtoI(line.ParamValue("column_num"));
    return number == 0 ? 1 : number;
}

// Gives the statement another column number, in its own text where that holds the number as read,
// so that the rest of the line keeps its layout.
void Renumber(CKeywordLine& line, int column)
{
    const std::string number = StrFormat("%d", column);
    for (CKeywordParam& param : line.m_params) {
        if (param.m_strName != "column_num")
            continue;
        const std::string before = param.m_strSourcePrefix + param.m_strSourceValue;
        const std::size_t at = param.HasNoSourceText() ? std::string::npos : line.m_strText.find(before);
        param.m_strValue = number;
        if (at != std::string::npos) {
            param.m_strSourceValue = number;
            line.m_strText.replace(at, before.size(), param.m_strSourcePrefix + number);
        } else {
            param.m_strSourcePrefix.clear();
            param.m_strSourceValue.clear();
            line.RebuildText(ParamTextForm::asRead);
            line.WrapText();
        }
        return;
    }
}

}  // namespace

void CCutLinesInText::RepeatRow(CKeywordLineList& lines, int row)
{
    if (row < 0)
        return;
    int rowsSeen = 0;
    std::vector<CKeywordLine> copies;
    int layerAt = -1;
    for (int i = 0; i < lines.GetCount() && layerAt < 0; ++i) {
        const CKeywordLine& line = lines[i];
        if (rowsSeen == row && IsRowStatement(line))
            copies.push_back(line);
        if (line.m_strKeyword == "layer" && rowsSeen++ == row)
            layerAt = i;
    }
    if (layerAt < 0)
        return;
    int number = LargestLoadNumber(lines);
    CKeywordLineList inserted;
    for (CKeywordLine& copy : copies) {
        copy.m_nLine = ++number;
        inserted.Append(std::move(copy));
    }
    lines.InsertLines(layerAt + 1, std::move(inserted));
}

void CCutLinesInText::RepeatColumn(CKeywordLineList& lines, int column)
{
    if (column < 0)
        return;
    const int cut = column + 1;  // the number the cut column has in the file
    int number = LargestLoadNumber(lines);
    int columnsSeen = 0;
    std::vector<std::pair<int, CKeywordLine>> insertions;
    for (int i = 0; i < lines.GetCount(); ++i) {
        CKeywordLine& line = lines[i];
        if (line.m_strKeyword == "column") {
            // Columns pair by their count: the copy after the cut one keeps the rest in place.
            ++columnsSeen;
            if (columnsSeen > cut) {
                Renumber(line, columnsSeen + 1);
            } else if (columnsSeen == cut) {
                CKeywordLine copy = line;
                copy.m_nLine = ++number;
                Renumber(copy, cut + 1);
                insertions.emplace_back(i + 1, std::move(copy));
            }
            continue;
        }
        if (!IsNumberedByColumn(line))
            continue;
        const int named = ColumnOf(line);
        if (named > cut) {
            Renumber(line, named + 1);
        } else if (named == cut && (line.m_strKeyword == "layer_mater" || line.m_strKeyword == "grating_compos")) {
            CKeywordLine copy = line;
            copy.m_nLine = ++number;
            Renumber(copy, cut + 1);
            insertions.emplace_back(i + 1, std::move(copy));
        }
    }
    lines.InsertLinesAt(std::move(insertions));
}
