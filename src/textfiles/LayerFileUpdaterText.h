#pragma once
// Small text tests shared by the source files of CLayerFileUpdater.

#include "statements/KeywordLine.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace layer_updater {

// True when the keyword is exactly the word. Inline, with the lengths compared first: the passes
// ask this of every statement, most of which have another keyword.
inline bool IsKeyword(const std::string& keyword, std::string_view word)
{
    return std::string_view(keyword) == word;
}

// The merge kind that covers a fresh statement ("column", "layer", "bottom_contact",
// "top_contact", "vcsel_section"), or "" for a statement no kind covers.
const std::string& KindCovering(const CKeywordLine& line);

// The statements regenerated from the model on every save and placed after their anchors.
bool IsRegeneratedStatement(const CKeywordLine& line);

// The "file" value of an include statement, blanks trimmed.
std::string IncludeFileName(const CKeywordLine& line);

// A row (or any count) with a text, as the hashed key of a statement of a large file.
struct CountTextHash {
    std::size_t operator()(const std::pair<int, std::string_view>& key) const
    {
        return std::hash<int>()(key.first) * 31u + std::hash<std::string_view>()(key.second);
    }
};

// Copies a material statement into one with room for the doping parameter that
// UpdateDopingParams appends to each: the append then moves neither its parameters nor its text.
void CopyWithRoomForDoping(const CKeywordLine& from, CKeywordLine& to);

// A parameter name without its trailing digits ("var3" gives "var").
std::string StripTrailingDigits(std::string name);

}  // namespace layer_updater
