#include "textfiles/DeckSaveChanges.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/DeckStatementDiff.h"
#include "textfiles/ReaderDefaults.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

const char kMoved[] = "moved: a save writes it in another place";
const char kLeftOut[] = "not read; a save leaves it out";

// Blank text and a bare "$" say nothing (as in a ".layer" file).
bool SaysNothing(const CKeywordLine& line) { return line.m_strKeyword.empty() || line.m_strKeyword == "$"; }

bool HasNumber(const CKeywordLine& line)
{
    const std::string* number = line.FindParamValue("zseg_num");
    return number && !number->empty();
}

bool IsBlockBound(const CKeywordLine& line)
{
    return line.m_strKeyword == "begin_zmater" || line.m_strKeyword == "end_zmater";
}

// The z-segment a statement is tied to, as the reader takes it: its number, 1 without one.
int ZSegmentOf(const CKeywordLine& line) { return HasNumber(line) ? AtoI(line.GetParam("zseg_num")) : 1; }

// The walk that looks for each loaded statement in the saved deck: first the same statement in
// the same block, then the same one elsewhere, then the statement written for the same z-segment
// in its place; what is left the save does not write.
class CDeckPairing {
public:
    CDeckPairing(const CKeywordLineList& loaded, const CKeywordLineList& saved, CMacroList* macros)
        : m_oldBlocks(CDeckSaveChanges::MaterialBlocks(loaded)), m_newBlocks(CDeckSaveChanges::MaterialBlocks(saved)),
          m_read(loaded), m_saved(saved), m_defaults(saved, macros),
          m_taken(static_cast<std::size_t>(saved.GetCount()), false),
          m_oneOutput(std::count_if(loaded.m_lines.begin(), loaded.m_lines.end(),
                                    [](const CKeywordLine& line) { return line.m_strKeyword == "output"; }) <= 1)
    {
        for (int j = 0; j < saved.GetCount(); ++j)
            if (!SaysNothing(saved[j]))
                m_byKeyword[saved[j].m_strKeyword].push_back(j);
    }

    std::vector<CChangedStatement> Pair()
    {
        std::vector<CPartner> partners;
        std::vector<int> open;
        for (int i = 0; i < m_read.GetCount(); ++i) {
            if (SaysNothing(m_read[i]))
                continue;
            const int j = Take(i, [&](int k) { return SameBlock(i, k) && Same(i, k); });
            if (j >= 0)
                partners.push_back({i, j, true});
            else
                open.push_back(i);
        }
        std::vector<CChangedStatement> changed;
        std::vector<int> rest;
        for (int i : open) {
            // A block's own bounds are where they are: one that is left over went with its block.
            if (!IsBlockBound(m_read[i]) && Take(i, [&](int j) { return Same(i, j); }) >= 0)
                changed.push_back({i, kMoved});
            else
                rest.push_back(i);
        }
        for (int i : rest) {
            const int j = Take(i, [&](int k) { return SameBlock(i, k) && SameZSegment(i, k); });
            if (j >= 0)
                partners.push_back({i, j, false});
            else
                changed.push_back({i, LeftOutReason(i)});
        }
        // The save writes a statement where it stood when it stands in the same order among the
        // others as in the file: the partners kept in order are the most that say the same, then
        // the most of the rest; every other one the save writes elsewhere.
        std::sort(partners.begin(), partners.end(),
                  [](const CPartner& a, const CPartner& b) { return a.m_nLoaded < b.m_nLoaded; });
        const std::vector<bool> inOrder = KeptInOrder(partners);
        for (std::size_t k = 0; k < partners.size(); ++k) {
            const CPartner& partner = partners[k];
            if (partner.m_bSame && !inOrder[k])
                changed.push_back({partner.m_nLoaded, kMoved});
            else if (!partner.m_bSame)
                changed.push_back({partner.m_nLoaded, ReadAsReason(partner.m_nLoaded, partner.m_nSaved) +
                                                          (inOrder[k] ? "" : std::string("; ") + kMoved)});
        }
        std::sort(changed.begin(), changed.end(),
                  [](const CChangedStatement& a, const CChangedStatement& b) { return a.m_nIndex < b.m_nIndex; });
        return changed;
    }

private:
    // A loaded statement and the saved one the save writes for it: the same statement, or what
    // the save makes of it.
    struct CPartner {
        int m_nLoaded;
        int m_nSaved;
        bool m_bSame;
    };

    // Which partners (in the order of the loaded statements) keep their order in the saved deck:
    // the heaviest chain rising in saved order, a partner that says the same outweighing every
    // one that does not. A tree of running maxima over the saved positions finds it in n log n.
    static std::vector<bool> KeptInOrder(const std::vector<CPartner>& partners)
    {
        const long long same = static_cast<long long>(partners.size()) + 1;
        int top = 0;
        for (const CPartner& partner : partners)
            top = std::max(top, partner.m_nSaved + 1);
        // best[j]: the heaviest chain ending at a saved position below j, and the partner ending it.
        std::vector<std::pair<long long, int>> best(static_cast<std::size_t>(top) + 1, {0, -1});
        const auto heaviestBelow = [&](int j) {
            std::pair<long long, int> found{0, -1};
            for (; j > 0; j -= j & -j)
                found = std::max(found, best[static_cast<std::size_t>(j)]);
            return found;
        };
        std::vector<int> before(partners.size(), -1);
        std::pair<long long, int> heaviest{0, -1};
        for (std::size_t k = 0; k < partners.size(); ++k) {
            const std::pair<long long, int> chain = heaviestBelow(partners[k].m_nSaved);
            before[k] = chain.second;
            const std::pair<long long, int> ending{chain.first + (partners[k].m_bSame ? same : 1), static_cast<int>(k)};
            heaviest = std::max(heaviest, ending);
            for (int j = partners[k].m_nSaved + 1; j <= top; j += j & -j)
                best[static_cast<std::size_t>(j)] = std::max(best[static_cast<std::size_t>(j)], ending);
        }
        std::vector<bool> kept(partners.size(), false);
        for (int k = heaviest.second; k >= 0; k = before[static_cast<std::size_t>(k)])
            kept[static_cast<std::size_t>(k)] = true;
        return kept;
    }

    // A material statement of a deck is compared as in a ".layer" file; the deck's own statements
    // parameter by parameter, absence never the same as a value.
    bool Same(int i, int j) const
    {
        if (m_read[i].m_strKeyword == "layer_mater")
            return CChangedStatements::SaySame(m_read[i], m_saved[j], m_defaults);
        return CDeckStatementDiff::Differences(m_read[i], m_saved[j], m_oneOutput).empty();
    }

    std::string ReadAsReason(int i, int j) const
    {
        if (m_read[i].m_strKeyword == "layer_mater")
            return "read as " + QuotedInMessage(m_saved[j].FormatParams());
        return CDeckStatementDiff::Joined(CDeckStatementDiff::Differences(m_read[i], m_saved[j], m_oneOutput));
    }

    // The statement the save writes for the same z-segment: a material block's bounds are the
    // block's, numbered or not; any other statement's is its number, 1 without one.
    bool SameZSegment(int i, int j) const
    {
        return IsBlockBound(m_read[i]) || ZSegmentOf(m_read[i]) == ZSegmentOf(m_saved[j]);
    }
    bool SameBlock(int i, int j) const
    {
        return m_oldBlocks[static_cast<std::size_t>(i)] == m_newBlocks[static_cast<std::size_t>(j)];
    }

    // The first saved statement of the keyword of loaded statement i, not taken yet, that fits:
    // taken now; -1 when none does.
    template <typename Fits>
    int Take(int i, Fits fits)
    {
        const auto kind = m_byKeyword.find(m_read[i].m_strKeyword);
        if (kind == m_byKeyword.end())
            return -1;
        for (int j : kind->second)
            if (!m_taken[static_cast<std::size_t>(j)] && fits(j)) {
                m_taken[static_cast<std::size_t>(j)] = true;
                return j;
            }
        return -1;
    }

    // A block the reader adds to the one of the same z-segment before it goes into that one.
    std::string LeftOutReason(int i) const
    {
        const int block = m_oldBlocks[static_cast<std::size_t>(i)];
        if (IsBlockBound(m_read[i]) && block > 0 &&
            std::find(m_newBlocks.begin(), m_newBlocks.end(), block) != m_newBlocks.end())
            return StrFormat("another material block of z-segment %d: a save writes its statements into one block", block);
        const int first = FirstOfItsZSegment(i);
        if (first >= 0)
            return MergedReason(i, first);
        return kLeftOut;
    }

    // The first loaded statement before i that a save merges statement i into: one of the same
    // z-segment's mesh or output statements (a number left out or misspelled reads as z-segment 1);
    // -1 when there is none. A deck has many sections, which are not merged this way.
    int FirstOfItsZSegment(int i) const
    {
        const std::string& keyword = m_read[i].m_strKeyword;
        if (keyword != "load_mesh" && keyword != "output")
            return -1;
        for (int k = 0; k < i; ++k)
            if (m_read[k].m_strKeyword == keyword && ZSegmentOf(m_read[k]) == ZSegmentOf(m_read[i]))
                return k;
        return -1;
    }

    // What the save writes of a statement it merges into the first of its z-segment: the
    // parameters that one lacks, in it; the rest not at all.
    std::string MergedReason(int i, int first) const
    {
        std::string added;
        for (const CKeywordParam& param : m_read[i].m_params)
            if (!param.m_strName.empty() && !m_read[first].FindParamValue(param.m_strName))
                added += (added.empty() ? "" : " ") + param.m_strName + "=" + QuotedInMessage(param.m_strValue);
        std::string reason = StrFormat("read as z-segment %d's %s again", ZSegmentOf(m_read[i]),
                                       m_read[i].m_strKeyword.c_str());
        if (!HasNumber(m_read[i]))
            reason = "no zseg_num, " + reason;
        return reason + (added.empty() ? std::string(": not read; a save leaves it out")
                                       : ": a save writes " + added + " into the first and leaves the rest out");
    }

    const std::vector<int> m_oldBlocks;
    const std::vector<int> m_newBlocks;
    const CKeywordLineList m_read;
    const CKeywordLineList& m_saved;
    const CReaderDefaults m_defaults;
    std::map<std::string, std::vector<int>> m_byKeyword;  // the saved statements of each keyword
    std::vector<bool> m_taken;
    const bool m_oneOutput;  // the deck gives at most one output statement
};

}  // namespace

std::vector<int> CDeckSaveChanges::MaterialBlocks(const CKeywordLineList& deck)
{
    std::vector<int> blocks;
    blocks.reserve(static_cast<std::size_t>(deck.GetCount()));
    if (deck.GetZSegmentCount() == 0) {
        // A 2-D deck: every include belongs to its one z-segment, and blocks mean nothing.
        for (const CKeywordLine& line : deck.m_lines)
            blocks.push_back(line.m_strKeyword == "include" ? 1 : 0);
        return blocks;
    }
    int current = 1;  // the z-segment of the next block without a number
    int block = 0;
    for (const CKeywordLine& line : deck.m_lines) {
        if (line.m_strKeyword == "begin_zmater") {
            if (HasNumber(line))
                current = AtoI(line.GetParam("zseg_num"));
            block = current;
        }
        blocks.push_back(block);
        if (line.m_strKeyword == "end_zmater")
            block = 0;
    }
    return blocks;
}

std::vector<CChangedStatement> CDeckSaveChanges::Find(const CKeywordLineList& loaded, const CKeywordLineList& saved,
                                                      CMacroList* macros)
{
    return CDeckPairing(loaded, saved, macros).Pair();
}
