#include "textfiles/DeckStatementDiff.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/DeckParamCheck.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

namespace {

// The largest difference the save's six places make of a number.
constexpr double kWrittenPlaces = 0.5e-6;

bool WholeNumber(const std::string& text, double& value)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return false;
    std::size_t consumed = 0;
    value = StrToD(trimmed, &consumed);
    return consumed == trimmed.size() && std::isfinite(value);
}

bool SameNumberText(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    double x = 0.0;
    double y = 0.0;
    return WholeNumber(a, x) && WholeNumber(b, y) && std::fabs(x - y) <= kWrittenPlaces * std::max(1.0, std::fabs(x));
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while ((pos = text.find_first_not_of(" \t", pos)) != std::string::npos) {
        const std::size_t end = text.find_first_of(" \t", pos);
        words.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end;
    }
    return words;
}

bool IsGroup(const std::string& value)
{
    return value.size() >= 2 && ((value.front() == '(' && value.back() == ')') ||
                                 (value.front() == '[' && value.back() == ']') ||
                                 (value.front() == '{' && value.back() == '}'));
}

// The value as a message shows it: numbers in their compact form.
std::string Shown(const std::string& value)
{
    if (!IsGroup(value)) {
        std::string text = value;
        NormalizeNumberText(text);
        return QuotedInMessage(text);
    }
    std::string text(1, value.front());
    for (std::string word : Words(value.substr(1, value.size() - 2))) {
        NormalizeNumberText(word);
        text += (text.size() > 1 ? " " : "") + word;
    }
    return QuotedInMessage(text + value.back());
}

// The save writes the one output of a flow through the whole device without a number: it is
// z-segment 1's, as the statement said.
bool LeftOutOfFlowOutput(const CKeywordLine& loaded, const CKeywordParam& param)
{
    double value = 0.0;
    return loaded.m_strKeyword == "output" && param.m_strName == "zseg_num" && WholeNumber(param.m_strValue, value) &&
           value == 1.0;
}

// The save writes the statement without the parameter, and its absence reads as the value given.
bool LeftOutAsItReads(const CKeywordLine& loaded, const CKeywordParam& param, bool theOnlyOutput)
{
    if (theOnlyOutput && LeftOutOfFlowOutput(loaded, param))
        return true;
    if (loaded.m_strKeyword != "z_structure")
        return false;
    double value = 0.0;
    if (!WholeNumber(param.m_strValue, value))
        return false;
    if (param.m_strName == "taper_length")
        return std::fabs(value) < 1e-5;
    if (param.m_strName == "zplanes")
        return value == 1.0;
    if (param.m_strName == "taper_line")
        return value == 0.0;
    return false;
}


}  // namespace

bool CDeckStatementDiff::SameValue(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    if (IsGroup(a) != IsGroup(b))
        return false;
    if (!IsGroup(a))
        return SameNumberText(a, b);
    if (a.front() != b.front())
        return false;
    const std::vector<std::string> x = Words(a.substr(1, a.size() - 2));
    const std::vector<std::string> y = Words(b.substr(1, b.size() - 2));
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!SameNumberText(x[i], y[i]))
            return false;
    return true;
}

std::vector<std::string> CDeckStatementDiff::Differences(const CKeywordLine& loaded, const CKeywordLine& saved,
                                                         bool theOnlyOutput)
{
    if (loaded.m_strKeyword != saved.m_strKeyword)
        return {"read as " + QuotedInMessage(saved.m_strKeyword)};
    std::vector<std::string> differences;
    std::set<std::string_view> seen;
    for (const CKeywordParam& param : loaded.m_params) {
        if (!seen.insert(param.m_strName).second)
            continue;
        const std::string* written = saved.FindParamValue(param.m_strName);
        const std::string named = QuotedInMessage(param.m_strName) + "=" + QuotedInMessage(param.m_strValue);
        if (written == nullptr) {
            if (!LeftOutAsItReads(loaded, param, theOnlyOutput))
                differences.push_back(named + " left out by a save");
        } else if (!SameValue(param.m_strValue, *written)) {
            differences.push_back(named + " read as " + Shown(*written));
        }
    }
    // Words after the last value are no parameter, and the save writes most statements from the
    // records: what it does not write again the user loses.
    const std::string unread = loaded.UnreadText();
    if (!unread.empty()) {
        const std::string written = saved.UnreadText();
        if (written.empty())
            differences.push_back("\"" + QuotedInMessage(unread) + "\" left out by a save");
        else if (written != unread)
            differences.push_back("\"" + QuotedInMessage(unread) + "\" read as \"" + QuotedInMessage(written) + "\"");
    }
    // A parameter of the deck's own the file leaves out is one the reader supplied; any other the
    // save took from another statement of the file.
    const std::vector<std::string_view>* own = CDeckParamCheck::KnownParams(loaded.m_strKeyword);
    for (const CKeywordParam& param : saved.m_params) {
        if (!seen.insert(param.m_strName).second)
            continue;
        const std::string name = QuotedInMessage(param.m_strName);
        if (own && std::find(own->begin(), own->end(), param.m_strName) != own->end())
            differences.push_back(name + " missing (read as " + Shown(param.m_strValue) + ")");
        else
            differences.push_back("a save adds " + name + "=" + Shown(param.m_strValue));
    }
    return differences;
}

std::string CDeckStatementDiff::Joined(const std::vector<std::string>& differences)
{
    std::string text;
    for (const std::string& difference : differences)
        text += (text.empty() ? "" : "; ") + difference;
    return text;
}
