/*
 * Saves and puts back the document's editing state: globals such as colour usage, z-segment count
 * and current z-segment, the five changed flags of the current layer parameters and the edit
 * target and mode, plus members of CTessaronDoc. Capture and Restore copy the same fields in
 * opposite directions, so a field added to one must be added to the other. FollowSavedFiles
 * updates a captured snapshot after a save renamed files, so that restoring it does not bring back
 * the names the save replaced.
 */
#include "document/DocSnapshot.h"

#include "model/ProcessState.h"
#include "document/TessaronDoc.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

void CDocSnapshot::Capture(const CTessaronDoc& doc)
{
    // The whole member array is copied, so g_ColourUsage must be at least as large as
    // m_ColourUsage.
    std::memcpy(m_ColourUsage, g_ColourUsage, sizeof m_ColourUsage);
    m_nZSegCount = g_nZSegCount;
    m_nCurZSeg = g_nCurZSeg;
    // Index order 0 lower width, 1 upper width, 2 spare, 3 height, 4 width; Restore reads the same
    // indices.
    m_PageFlags[0] = g_CurLayerParams.m_bLowerWidthChanged;
    m_PageFlags[1] = g_CurLayerParams.m_bUpperWidthChanged;
    m_PageFlags[2] = g_CurLayerParams.m_bSpareChanged;
    m_PageFlags[3] = g_CurLayerParams.m_bHeightChanged;
    m_PageFlags[4] = g_CurLayerParams.m_bWidthChanged;
    m_EditLayer = g_EditLayer;
    m_EditColumn = g_EditColumn;
    m_EditZSegment = g_EditZSegment;
    m_nLayerEditMode = g_nLayerEditMode;

    m_nRefColumn = doc.m_nRefColumn;
    m_nRefLayer = doc.m_nRefLayer;
    m_nForcedSelection = doc.m_nForcedSelection;
    m_nLastSheetAccepted = doc.m_nLastSheetAccepted;
    m_ZSegClipboard = doc.m_ZSegClipboard;
    m_LayerLines = doc.m_LayerLines;
    m_ZSegments = doc.m_ZSegments;
    m_SegInfoList = doc.m_SegInfoList;
    m_MaterialSets = doc.m_MaterialSets;
    m_VcselSections = doc.m_VcselSections;
}

void CDocSnapshot::Restore(CTessaronDoc& doc) const
{
    std::memcpy(g_ColourUsage, m_ColourUsage, sizeof m_ColourUsage);
    g_nZSegCount = m_nZSegCount;
    g_nCurZSeg = m_nCurZSeg;
    g_CurLayerParams.m_bLowerWidthChanged = m_PageFlags[0];
    g_CurLayerParams.m_bUpperWidthChanged = m_PageFlags[1];
    g_CurLayerParams.m_bSpareChanged = m_PageFlags[2];
    g_CurLayerParams.m_bHeightChanged = m_PageFlags[3];
    g_CurLayerParams.m_bWidthChanged = m_PageFlags[4];
    g_EditLayer = m_EditLayer;
    g_EditColumn = m_EditColumn;
    g_EditZSegment = m_EditZSegment;
    g_nLayerEditMode = m_nLayerEditMode;

    doc.m_nRefColumn = m_nRefColumn;
    doc.m_nRefLayer = m_nRefLayer;
    doc.m_nForcedSelection = m_nForcedSelection;
    doc.m_nLastSheetAccepted = m_nLastSheetAccepted;
    doc.m_ZSegClipboard = m_ZSegClipboard;
    doc.m_LayerLines = m_LayerLines;
    doc.m_ZSegments = m_ZSegments;
    doc.m_SegInfoList = m_SegInfoList;
    doc.m_MaterialSets = m_MaterialSets;
    doc.m_VcselSections = m_VcselSections;
}

namespace {

// The z-segment the save knew as the file a snapshot's z-segment j names: j itself when it had that
// file, else the first that had it; -1 for none.
int SavedIndexOf(const std::vector<std::string>& filesBefore, const std::string& file, std::size_t j)
{
    // A z-segment with no layer file never matches.
    if (file.empty())
        return -1;
    // The same index is preferred: with files {"a", "b", "a"} and "a", j = 2 gives 2 and j = 1
    // gives 0.
    if (j < filesBefore.size() && filesBefore[j] == file)
        return static_cast<int>(j);
    for (std::size_t i = 0; i < filesBefore.size(); ++i)
        if (filesBefore[i] == file)
            return static_cast<int>(i);
    return -1;
}

// Names the files a block includes as the save named them: the save rewrote a block's include
// statements one for one (before -> after), changing only the file each names.
void FollowRenamedIncludes(CKeywordLineList& block, const CKeywordLineList& before, const CKeywordLineList& after)
{
    // Differing counts break the one-for-one pairing, so nothing is renamed.
    if (before.m_lines.size() != after.m_lines.size())
        return;
    std::map<std::string, std::string> renamed;
    for (std::size_t k = 0; k < before.m_lines.size(); ++k) {
        const CKeywordLine& was = before.m_lines[k];
        const CKeywordLine& is = after.m_lines[k];
        // Only include statements whose file changed enter the map, each old name keyed to its new
        // one.
        if (was.m_strKeyword == "include" && is.m_strKeyword == "include" && was.GetParam("file") != is.GetParam("file"))
            renamed[was.GetParam("file")] = is.GetParam("file");
    }
    if (renamed.empty())
        return;
    for (CKeywordLine& line : block.m_lines) {
        if (line.m_strKeyword != "include")
            continue;
        const auto found = renamed.find(line.GetParam("file"));
        if (found != renamed.end())
            line.SetParam("file", found->second, true);
    }
}

}  // namespace

void CDocSnapshot::FollowSavedFiles(const std::vector<std::string>& filesBefore,
                                    const std::vector<CZSegment>& zsegments, const CSegInfoList& names,
                                    const std::vector<CKeywordLineList>& blocksBefore,
                                    const std::map<int, CMaterialSet>& savedSets)
{
    // Bounded by the shorter of the two lists, so GetAt(j) stays in range.
    const std::size_t count = std::min(m_ZSegments.size(), static_cast<std::size_t>(m_SegInfoList.GetCount()));
    for (std::size_t j = 0; j < count; ++j) {
        CZSegment& segment = m_ZSegments[j];
        const int i = SavedIndexOf(filesBefore, segment.m_strLayerFile, j);
        // Skipped when the save did not know the file or its index lies beyond the save's lists.
        if (i < 0 || i >= names.GetCount() || static_cast<std::size_t>(i) >= zsegments.size())
            continue;
        segment.m_strLayerFile = zsegments[static_cast<std::size_t>(i)].m_strLayerFile;
        segment.m_strMaterialFolder = zsegments[static_cast<std::size_t>(i)].m_strMaterialFolder;
        // Includes are followed only when the save kept the block it rewrote for that index.
        if (static_cast<std::size_t>(i) < blocksBefore.size())
            FollowRenamedIncludes(segment.m_MaterialLines, blocksBefore[static_cast<std::size_t>(i)],
                                  zsegments[static_cast<std::size_t>(i)].m_MaterialLines);
        // Saved sets are keyed by the save's index i but stored at the snapshot's position j.
        const auto saved = savedSets.find(i);
        if (saved != savedSets.end()) {
            if (j < m_MaterialSets.size())
                m_MaterialSets[j] = saved->second;
            m_SegInfoList.GetAt(static_cast<int>(j))->m_MaterialSet = saved->second;
        }
        // Each matched z-segment takes the name and named flag the save gave index i.
        m_SegInfoList.GetAt(static_cast<int>(j))->m_strName = names.GetAt(i)->m_strName;
        m_SegInfoList.GetAt(static_cast<int>(j))->m_nNamed = names.GetAt(i)->m_nNamed;
    }
    // The list-wide name is taken even when no z-segment matched.
    m_SegInfoList.m_strName = names.m_strName;
}
