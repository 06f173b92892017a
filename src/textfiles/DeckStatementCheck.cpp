#include "textfiles/DeckStatementCheck.h"

#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/DeckParamCheck.h"
#include "textfiles/NameResemblance.h"
#include "textfiles/SolFile.h"
#include "textfiles/StatementPlaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// The deck's own statements, its solver steps and its section block (the old-form keywords are
// known too: such a deck is refused by name).
constexpr std::array<std::string_view, 26> kDeckKeywords = {
    "begin",       "end",          "3d_solution_method", "cylindrical",   "z_structure",    "load_mesh",
    "output",      "more_output",  "begin_zmater",       "include",       "end_zmater",     "end_mater",
    "newton_par",  "init_wave",    "optical_field",      "multimode",     "equilibrium",    "rtgain_phase",
    "scan",        "scan3d",       "begin_zsol",         "end_zsol",      "section",        "layer_mater",
    "3dflow_segment", "taper3d"};
const std::vector<std::string_view> kDeckKeywordList(kDeckKeywords.begin(), kDeckKeywords.end());

// Section lengths are in metres, z positions in micrometres.
constexpr double kSectionLengthScale = 1000000.0;
// Below this a z extent or gap counts as having no length: the reader gives it no section.
constexpr float kNoLength = 0.00001f;

// The walk over the deck in file order, with each statement's physical line.
class CDeckWalk {
public:
    CDeckWalk(const CKeywordLineList& deck, const std::string& path)
        : m_deck(deck), m_path(path), m_lengthForm(CSolFile::ReadUniformZStructure(deck) == 1)
    {
    }

    std::vector<CMisplacedStatement> Walk()
    {
        const int zSegments = m_deck.CountKeyword("z_structure");
        const std::vector<int> lines = CDeckStatementCheck::StatementLines(m_deck);
        int zStructures = 0;
        for (int i = 0; i < m_deck.GetCount(); ++i) {
            const CKeywordLine& line = m_deck[i];
            const int own = lines[static_cast<std::size_t>(i)];
            const std::string& keyword = line.m_strKeyword;
            if (keyword.empty() || line.IsComment())
                continue;
            if (!CDeckStatementCheck::IsKnownKeyword(keyword)) {
                Add(own, QuotedInMessage(keyword), UnknownKeywordReason(keyword));
                continue;
            }
            const std::size_t before = m_found.size();
            const std::string* number = line.FindParamValue("zseg_num");
            // A statement is named once, for the first fault found.
            const bool named = CheckNumbers(own, line);
            if (keyword == "z_structure")
                ++zStructures;
            if (!named) {
                if (keyword == "z_structure") {
                    if (!CheckZStructure(own, line, zStructures, zSegments))
                        CheckZExtent(own, line);
                } else if (keyword == "3d_solution_method")
                    CheckSolutionMethod(own, line);
                else if (number && !number->empty() && zSegments > 0)
                    CheckNamedZSegment(own, line, *number, zSegments);
            }
            CheckParams(own, line, m_found.size() > before);
        }
        CheckSectionSpans(lines);
        return std::move(m_found);
    }

private:
    static std::string UnknownKeywordReason(const std::string& keyword)
    {
        const std::string_view like = ResembledName(keyword, kDeckKeywordList);
        return "a keyword the program does not know, not read" +
               (like.empty() ? std::string() : "; it resembles " + std::string(like));
    }

    // The parameters the reader does not take as written, named together (with the statement's
    // last fault when it has one already); and in a deck that gives its z extents in one form,
    // those of the other form, which the reader passes over.
    void CheckParams(int own, const CKeywordLine& line, bool named)
    {
        std::vector<std::string> reasons = CDeckParamCheck::Check(line);
        if (line.m_strKeyword == "z_structure")
            for (const char* name : OtherFormParams())
                if (line.FindParamValue(name))
                    reasons.push_back(std::string(name) + " not read: the deck gives its z extents by " +
                                      (m_lengthForm ? "uniform_length" : "uniform_zseg_from and uniform_zseg_to"));
        if (reasons.empty())
            return;
        std::string reason = named ? m_found.back().m_strReason : std::string();
        for (const std::string& more : reasons)
            reason += (reason.empty() ? "" : "; ") + more;
        if (named)
            m_found.back().m_strReason = reason;
        else
            Add(own, line.m_strKeyword, reason);
    }

    std::vector<const char*> OtherFormParams() const
    {
        if (m_lengthForm)
            return {"uniform_zseg_from", "uniform_zseg_to"};
        return {"uniform_length", "taper_length"};
    }

    void Add(int line, std::string statement, std::string reason)
    {
        m_found.push_back(CMisplacedStatement{m_path, line, std::move(statement), std::move(reason)});
    }

    static std::string Named(const CKeywordLine& line, const std::string& number)
    {
        return line.m_strKeyword + " zseg_num=" + QuotedInMessage(number);
    }

    // Values the deck reader takes as numbers, by their leading number ("10,5" as 10, "1um" as 1,
    // "x" as 0): a save writes the number read. True when one of the statement's was named.
    bool CheckNumbers(int own, const CKeywordLine& line)
    {
        const bool zStructure = line.m_strKeyword == "z_structure";
        bool named = false;
        for (const CKeywordParam& param : line.m_params) {
            const bool whole = param.m_strName == "zseg_num" ||
                               (zStructure && (param.m_strName == "taper_line" || param.m_strName == "zplanes"));
            if (!whole && !(zStructure && IsZStructureLength(param.m_strName)))
                continue;
            const std::string reason = NumberReason(param.m_strValue, whole);
            if (!reason.empty()) {
                Add(own, line.m_strKeyword + " " + param.m_strName + "=" + QuotedInMessage(param.m_strValue), reason);
                named = true;
            }
        }
        return named;
    }

    static bool IsZStructureLength(const std::string& name)
    {
        return name == "uniform_zseg_from" || name == "uniform_zseg_to" || name == "uniform_length" ||
               name == "taper_length";
    }

    // Why the value is not the number the reader takes it for; "" when it is that number. An empty
    // "zseg_num" is told by the checks of the z-segments.
    static std::string NumberReason(const std::string& value, bool whole)
    {
        std::size_t consumed = 0;
        StrToD(value, &consumed);
        if (whole) {
            const std::size_t sign = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
            consumed = value.find_first_not_of("0123456789", sign);
            if (consumed == sign && !value.empty())
                consumed = 0;
        }
        // A z extent beyond the range of the records is read as 0, as one that is no number.
        if (!whole && !value.empty() && consumed == value.size() && !FitsFloat(StrToD(value)))
            return "too large, read as 0";
        if (value.empty() || consumed == std::string::npos || consumed >= value.size())
            return std::string();
        if (consumed == 0)
            return "not a number, read as 0";
        return "read as " + value.substr(0, consumed);
    }

    // The k-th "z_structure" statement is z-segment k.
    // True when the statement was named.
    bool CheckZStructure(int own, const CKeywordLine& line, int k, int count)
    {
        const std::string number = line.GetParam("zseg_num");
        if (AtoI(number) == k)
            return false;
        Add(own, Named(line, number),
            StrFormat("z_structure statement %d of %d: the z-segments are counted by these statements", k, count));
        return true;
    }

    // A z-segment that starts beyond its end is a slip of the hand (the two values swapped, or a
    // digit lost), and the device the reader builds from it is nothing the user meant.
    void CheckZExtent(int own, const CKeywordLine& line)
    {
        const std::string* from = line.FindParamValue("uniform_zseg_from");
        const std::string* to = line.FindParamValue("uniform_zseg_to");
        if (m_lengthForm || from == nullptr || to == nullptr || from->empty() || to->empty())
            return;
        if (StrToD(*from) > StrToD(*to))
            Add(own, Named(line, line.GetParam("zseg_num")),
                "uniform_zseg_from=" + QuotedInMessage(*from) + " lies beyond uniform_zseg_to=" +
                    QuotedInMessage(*to) + ": the z-segment ends before it starts");
    }

    // The reader takes every "3d_flow" other than "no" (a misspelled value, one in capitals, none)
    // for one flow through every z-segment, and a save then writes the solver steps and outputs of
    // z-segment 1 for the whole device.
    void CheckSolutionMethod(int own, const CKeywordLine& line)
    {
        const std::string* method = line.FindParamValue("3d_flow");
        if (method == nullptr)
            Add(own, line.m_strKeyword, "no 3d_flow, read as one flow through every z-segment");
        else if (*method != "no" && *method != "yes")
            Add(own, line.m_strKeyword + " 3d_flow=" + QuotedInMessage(*method),
                "read as one flow through every z-segment");
    }

    // A statement tied to a z-segment must name one that a "z_structure" statement gives.
    void CheckNamedZSegment(int own, const CKeywordLine& line, const std::string& number, int count)
    {
        const int z = AtoI(number);
        if (z < 1 || z > count)
            Add(own, Named(line, number),
                StrFormat("the deck's %d z_structure statements give no z-segment %d", count, z));
    }

    // The sections cut the z axis in file order from the first z-segment's start; the reader gives
    // every z extent, and every gap between two z-segments, that holds none of them a section of
    // its own, which a save then writes into the deck. Named at the last section, where the
    // sections end short (with the reader's rules: its form, its precision, its tolerance). A
    // section the reader finds no place for is the reader's to refuse.
    void CheckSectionSpans(const std::vector<int>& lines)
    {
        std::vector<float> ends;  // where each section ends
        std::vector<float> starts, stops;
        int lastSection = -1;
        float running = 0.0f;
        for (int i = 0; i < m_deck.GetCount(); ++i) {
            const CKeywordLine& line = m_deck[i];
            if (line.m_strKeyword == "section") {
                const float from = ends.empty() ? 0.0f : ends.back();
                ends.push_back(from + static_cast<float>(AtoF(line.GetParam("length")) * kSectionLengthScale));
                lastSection = i;
            } else if (line.m_strKeyword == "z_structure") {
                AddExtent(line, running, starts, stops);
            }
        }
        if (ends.empty() || starts.empty())
            return;
        // The spans the reader places sections in, shifted to start at 0 as it shifts them.
        std::vector<std::pair<float, float>> spans;
        std::vector<std::string> names;
        for (std::size_t j = 0; j < starts.size(); ++j) {
            spans.push_back({starts[j] - starts.front(), stops[j] - starts.front()});
            names.push_back(StrFormat("the z extent of z-segment %d", static_cast<int>(j + 1)));
            if (j + 1 == starts.size())
                break;
            spans.push_back({stops[j] - starts.front(), starts[j + 1] - starts.front()});
            names.push_back(StrFormat("the gap after z-segment %d", static_cast<int>(j + 1)));
        }
        // A section without a place is refused by the reader, which names the sections itself.
        std::vector<bool> placed(ends.size(), false);
        std::vector<std::string> empty;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            bool holds = std::fabs(spans[k].second - spans[k].first) < kNoLength;
            for (std::size_t i = 0; i < ends.size(); ++i) {
                const float start = i == 0 ? 0.0f : ends[i - 1];
                if (spans[k].first <= start + CSolFile::kSectionTolerance &&
                    ends[i] - CSolFile::kSectionTolerance <= spans[k].second)
                    holds = placed[i] = true;
            }
            if (!holds)
                empty.push_back(names[k]);
        }
        if (empty.empty() || std::find(placed.begin(), placed.end(), false) != placed.end())
            return;
        std::string list;
        for (std::size_t k = 0; k < empty.size(); ++k)
            list += (k == 0 ? "" : k + 1 == empty.size() ? " and " : ", ") + empty[k];
        Add(lines[static_cast<std::size_t>(lastSection)], "section",
            "the sections end before the z-segments do: a save adds a section for " + list);
    }

    // The z extent of a z_structure statement as the reader reads it in the deck's form; running
    // is where the next one starts in the length form.
    void AddExtent(const CKeywordLine& line, float& running, std::vector<float>& starts, std::vector<float>& stops) const
    {
        float start = 0.0f;
        float stop = 0.0f;
        if (!m_lengthForm) {
            start = static_cast<float>(AtoFWithinFloat(line.GetParam("uniform_zseg_from")));
            stop = static_cast<float>(AtoFWithinFloat(line.GetParam("uniform_zseg_to")));
        } else if (!line.GetParam("uniform_length").empty()) {
            start = running;
            stop = running + static_cast<float>(AtoFWithinFloat(line.GetParam("uniform_length")));
            running = stop;
        }
        if (m_lengthForm && !line.GetParam("taper_length").empty())
            running += static_cast<float>(AtoFWithinFloat(line.GetParam("taper_length")));
        starts.push_back(start);
        stops.push_back(stop);
    }

    const CKeywordLineList& m_deck;
    const std::string& m_path;
    const bool m_lengthForm;
    std::vector<CMisplacedStatement> m_found;
};

}  // namespace

bool CDeckStatementCheck::IsKnownKeyword(const std::string& keyword)
{
    return std::find(kDeckKeywords.begin(), kDeckKeywords.end(), std::string_view(keyword)) != kDeckKeywords.end();
}

std::vector<CMisplacedStatement> CDeckStatementCheck::Check(const std::string& path)
{
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return {};
    CKeywordLineList deck;
    deck.SerializeFlat(archive);
    archive.Close();
    return Check(deck, path);
}

std::vector<CMisplacedStatement> CDeckStatementCheck::Check(const CKeywordLineList& deck, const std::string& path)
{
    return CDeckWalk(deck, path).Walk();
}

std::vector<int> CDeckStatementCheck::StatementLines(const CKeywordLineList& deck)
{
    std::vector<int> lines;
    lines.reserve(static_cast<std::size_t>(deck.GetCount()));
    int start = 0;  // the physical line (from 0) the statement's raw text starts on
    for (const CKeywordLine& line : deck.m_lines) {
        const std::string& text = line.GetText();
        lines.push_back(StatementOwnLine(text, start));
        start += static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    }
    return lines;
}
