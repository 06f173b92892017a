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
    if (form == ParamTextForm::asRead && !HasNoSourceText())
        return m_strSourcePrefix + m_strSourceValue;
    std::string value = m_strValue;
    NormalizeNumberText(value);
    // Made in one block: a save asks this of every parameter it lays out.
    std::string text;
    text.reserve(2 + m_strName.size() + value.size());
    text += ' ';
    text += m_strName;
    text += '=';
    text += value;
    return text;
}
