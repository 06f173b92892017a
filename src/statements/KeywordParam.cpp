/*
 * Lays out one parameter's text. The text as read is its source prefix and value exactly as they
 * stood; the canonical text is " name=value" with the value's number text made compact. GetText
 * builds that text in a fresh string through AppendText.
 */
#include "statements/KeywordParam.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"

namespace {

bool IsAllWhiteSpace(const std::string& text)
{
    for (char c : text)
        if (!IsWhiteSpace(c))
            return false;
    return true;
}

}  // namespace

bool CKeywordParam::HasNoSourceText() const { return IsAllWhiteSpace(m_strSourcePrefix) && IsAllWhiteSpace(m_strSourceValue); }

std::string CKeywordParam::GetText(ParamTextForm form) const
{
    // Made in one block: a save asks this of every parameter it lays out.
    std::string text;
    AppendText(form, text);
    return text;
}

void CKeywordParam::AppendText(ParamTextForm form, std::string& out) const
{
    // A parameter whose source prefix and value are both only white space has no text as read, so
    // it falls back to the canonical form even when asRead is asked for.
    if (form == ParamTextForm::asRead && !HasNoSourceText()) {
        out += m_strSourcePrefix;
        out += m_strSourceValue;
        return;
    }
    std::string value = m_strValue;
    // Normalized on a copy, so the held value keeps exactly what was set.
    NormalizeNumberText(value);
    // The 2 is for the leading blank and the "=".
    out.reserve(out.size() + 2 + m_strName.size() + value.size());
    out += ' ';
    out += m_strName;
    out += '=';
    out += value;
}
