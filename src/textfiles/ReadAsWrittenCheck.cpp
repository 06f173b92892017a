#include "textfiles/ReadAsWrittenCheck.h"

#include <algorithm>
#include <string_view>

using namespace changed_statements;

namespace {

// A row's material statements take their doping from the row's "layer" statement after them: a
// part that ends among a row's materials cannot be put into the save's form by itself.
bool EndsAmongMaterials(const CKeywordLineList& part)
{
    for (auto line = part.m_lines.rbegin(); line != part.m_lines.rend(); ++line) {
        if (std::string_view(line->m_strKeyword) == "layer")
            return false;
        if (std::string_view(line->m_strKeyword) == "layer_mater")
            return true;
    }
    return false;
}

bool HoldsColumn(const CKeywordLineList& part)
{
    return std::any_of(part.m_lines.begin(), part.m_lines.end(),
                       [](const CKeywordLine& line) { return std::string_view(line.m_strKeyword) == "column"; });
}

}  // namespace

CReadAsWrittenCheck::CReadAsWrittenCheck(const CKeywordLineList& loaded, CMacroList* macros)
    : m_loaded(loaded), m_macros(macros)
{
    // The loaded statements are compared as the file gives them; old-style doping would have to
    // be compared in the writer's form as well, which the whole list's pairing does.
    if (HasOldStyleDoping(loaded)) {
        m_gaveUp = true;
        return;
    }
    m_saying = SayingStatements(loaded);
    m_places = PlacesOf(loaded);
    m_fileHasRotation = std::any_of(loaded.m_lines.begin(), loaded.m_lines.end(),
                                    [](const CKeywordLine& line) { return std::string_view(line.m_strKeyword) == "rotation"; });
}

bool CReadAsWrittenCheck::Take(CKeywordLineList& written)
{
    if (m_gaveUp)
        return false;
    if (EndsAmongMaterials(written))
        return GiveUp();
    MoveDopingIntoMaterials(written);
    // The defaults a statement may leave out come from the columns, which the first part holds.
    if (!m_defaults)
        m_defaults.emplace(written, m_macros);
    else if (HoldsColumn(written))
        return GiveUp();
    for (const CKeywordLine& line : written.m_lines) {
        const CPlace place = m_writtenPlace;
        AdvancePlace(m_writtenPlace, line);
        if (!SaysNothing(line) && !Pair(line, place))
            return GiveUp();
    }
    return true;
}

bool CReadAsWrittenCheck::Pair(const CKeywordLine& written, const CPlace& place)
{
    // The writer always gives the rotation; a file that leaves it out is read at no rotation, and
    // the pairing passes over the statement the save adds.
    if (!m_fileHasRotation && std::string_view(written.m_strKeyword) == "rotation")
        return true;
    while (m_next < m_saying.size()) {
        const int at = m_saying[m_next];
        const CKeywordLine& loaded = m_loaded[at];
        if (SayTheSame(loaded, written, *m_defaults)) {
            ++m_next;
            return SamePlaceOf(loaded.m_strKeyword, m_places[static_cast<std::size_t>(at)], place);
        }
        // The chaining of a deck's z-segment file to the one before is a line no writer makes:
        // the pairing passes over it, and a save keeps it.
        if (loaded.m_strKeyword != "previous_layer")
            return false;
        ++m_next;
    }
    return false;
}

bool CReadAsWrittenCheck::GiveUp()
{
    m_gaveUp = true;
    return false;
}

bool CReadAsWrittenCheck::ReadAsWritten() const
{
    if (m_gaveUp || !m_defaults)
        return false;
    return std::all_of(m_saying.begin() + static_cast<std::ptrdiff_t>(m_next), m_saying.end(),
                       [this](int at) { return IsDeckLink(m_loaded[at]); });
}
