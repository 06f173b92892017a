/*
 * Builds a hash table over a statement's parameter names only when both the parameter count and
 * the expected lookups reach kIndexedFrom; otherwise IndexOf falls back to the statement's own
 * IndexOfParam. The table uses open addressing with linear probing and holds 1 + the index of the
 * first parameter of each name. Its size is the smallest power of two of at least twice the
 * parameter count, so it is at most half full and every probe ends on an empty slot.
 */
#include "statements/ParamLookup.h"

#include <functional>

CParamLookup::CParamLookup(const CKeywordLine& line, std::size_t lookups) : m_line(line)
{
    const std::size_t count = line.m_params.size();
    if (count < kIndexedFrom || lookups < kIndexedFrom)
        return;
    // Example: 40 parameters give sizes 1, 2, ... 64, all below 80, then 128, so the mask is 127.
    std::size_t size = 1;
    while (size < 2 * count)
        size *= 2;
    m_slots.assign(size, 0);
    m_mask = size - 1;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& name = line.m_params[k].m_strName;
        for (std::size_t slot = std::hash<std::string_view>()(name) & m_mask;; slot = (slot + 1) & m_mask) {
            const int held = m_slots[slot];
            // Zero marks an empty slot, which is why the index is stored shifted by one.
            if (held == 0) {
                m_slots[slot] = static_cast<int>(k) + 1;
                break;
            }
            // A name that repeats keeps its first index.
            if (line.m_params[static_cast<std::size_t>(held - 1)].m_strName == name)
                break;
        }
    }
}

int CParamLookup::IndexOf(std::string_view name) const
{
    if (m_slots.empty())
        return m_line.IndexOfParam(name);
    // Names are never removed from the table, so reaching an empty slot proves that no parameter
    // has this name.
    for (std::size_t slot = std::hash<std::string_view>()(name) & m_mask;; slot = (slot + 1) & m_mask) {
        const int held = m_slots[slot];
        if (held == 0)
            return -1;
        if (m_line.m_params[static_cast<std::size_t>(held - 1)].m_strName == name)
            return held - 1;
    }
}

const std::string* CParamLookup::FindValue(std::string_view name) const
{
    const int index = IndexOf(name);
    // The pointer points into the statement itself and stays valid only while its parameters are
    // unchanged.
    return index < 0 ? nullptr : &m_line.m_params[static_cast<std::size_t>(index)].m_strValue;
}
