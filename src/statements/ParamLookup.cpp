#include "statements/ParamLookup.h"

CParamLookup::CParamLookup(const CKeywordLine& line, std::size_t lookups) : m_line(line)
{
    if (line.m_params.size() < kIndexedFrom || lookups < kIndexedFrom)
        return;
    m_byName.reserve(line.m_params.size());
    // A name that repeats keeps its first index.
    for (std::size_t k = 0; k < line.m_params.size(); ++k)
        m_byName.emplace(line.m_params[k].m_strName, static_cast<int>(k));
}

int CParamLookup::IndexOf(std::string_view name) const
{
    if (m_byName.empty())
        return m_line.IndexOfParam(name);
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? -1 : found->second;
}

const std::string* CParamLookup::FindValue(std::string_view name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &m_line.m_params[static_cast<std::size_t>(index)].m_strValue;
}
