#pragma once
// Small text tests shared by the source files of CLayerFileUpdater.

#include "statements/KeywordLine.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace layer_updater {

// True when the keyword is exactly the word. Inline, with the lengths compared first: the passes
// ask this of every statement, most of which have another keyword.
inline bool IsKeyword(const std::string& keyword, std::string_view word)
{
    return std::string_view(keyword) == word;
}

// The same for a parameter's name or value: the passes ask it of every parameter they compare.
inline bool IsWord(const std::string& text, std::string_view word)
{
    return std::string_view(text) == word;
}

// The merge kind that covers a fresh statement ("column", "layer", "bottom_contact",
// "top_contact", "vcsel_section"), or "" for a statement no kind covers.
const std::string& KindCovering(const CKeywordLine& line);

// The statements regenerated from the model on every save and placed after their anchors.
bool IsRegeneratedStatement(const CKeywordLine& line);

// A line a save keeps as text where it stands: a comment, a statement kept as the user wrote it
// (its keyword cleared), or one of a keyword the reader does not know. The regenerated statements
// go back after as many such lines as stood before them below their row.
bool IsTextKeptInPlace(const CKeywordLine& line);

// The "file" value of an include statement, blanks trimmed.
std::string IncludeFileName(const CKeywordLine& line);

// A row (or any count) with a text, as the hashed key of a statement of a large file.
struct CountTextHash {
    std::size_t operator()(const std::pair<int, std::string_view>& key) const
    {
        return std::hash<int>()(key.first) * 31u + std::hash<std::string_view>()(key.second);
    }
};

// The numbers CompareValueText reads from a statement's parameter values, each read once: the
// comparison of two statements looks at every value pair from both sides.
class CParamNumbers {
public:
    explicit CParamNumbers(const CKeywordLine& line);
    double Of(std::size_t index);

private:
    // Most statements have a few dozen parameters: their numbers are kept without an allocation.
    static constexpr std::size_t kInline = 48;
    const CKeywordLine& m_line;
    double m_inline[kInline];
    bool m_inlineKnown[kInline] = {};
    std::vector<double> m_values;
    std::vector<bool> m_known;
};

// CompareValueText of the value of parameter ia of one statement and b, the value of parameter ib
// of another (null numbers: b belongs to no statement), their numbers taken from the caches.
bool CompareParamValues(const std::string& a, CParamNumbers& numbersA, std::size_t ia, const std::string& b,
                        CParamNumbers* numbersB, std::size_t ib);

// Copies a material statement into one with room for the doping parameter that
// UpdateDopingParams appends to each: the append then moves neither its parameters nor its text.
void CopyWithRoomForDoping(const CKeywordLine& from, CKeywordLine& to);

// A parameter name without its trailing digits ("var3" gives "var").
std::string StripTrailingDigits(std::string name);

}  // namespace layer_updater
