#include "textfiles/CutLinesInText.h"

#include "platform/StringUtil.h"

#include <algorithm>
#include <vector>

namespace {

// A statement the save pairs by its row: looked up among the row's statements of the old text.
bool IsRowStatement(const CKeywordLine& line)
{
    const std::string& k = line.m_strKeyword;
    return k == "layer" || k == "layer_mater" || k == "grating_compos" || (!k.empty() && k[0] != '$' && Contains(k, "new_doping"));
}

// The load numbers a save tells the old statements apart by: each copy takes one no other has.
int LargestLoadNumber(const CKeywordLineList& lines)
{
    int largest = 0;
    for (const CKeywordLine& line : lines.m_lines)
        largest = std::max(largest, line.m_nLine);
    return largest;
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
