// Loading a deck, telling which simulator and which z-extent form it was written for, and reading
// its material blocks with their companion files.

#include "textfiles/SolFile.h"

#include "platform/Archive.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"

#include <algorithm>
#include <iterator>
#include <utility>

// Empties the list before opening, so a file that cannot be opened or is over kMaxLayerFileBytes
// leaves the list empty and returns false.
bool CSolFile::ReadDeckFile(const std::string& path, CKeywordLineList& list)
{
    list.RemoveAll();
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return false;
    list.SerializeFlat(archive);
    archive.Close();
    return true;
}

int CSolFile::DetectDeckSimulator(const std::string& path)
{
    // Gives -1 for a name without ".sol" in any case, 2 for a deck with a "begin_zsol" statement,
    // 1 for any other statement with text, and -1 when only "$" lines and begin/end remain.
    if (!Contains(ToLowerAscii(PathFileName(path)), ".sol"))
        return -1;
    CKeywordLineList list;
    // The result is not checked: an unreadable file leaves the list empty, so the answer is -1.
    ReadDeckFile(path, list);
    int result = -1;
    for (const CKeywordLine& line : list.m_lines) {
        const std::string& keyword = line.m_strKeyword;
        if (StartsWith(keyword, "$"))
            continue;
        // Only the lumivo simulator solves along sections.
        if (keyword == "begin_zsol")
            return 2;
        if (keyword == "begin" || keyword == "end")
            continue;
        if (!Trim(line.GetText()).empty())
            result = 1;
    }
    return result;
}

int CSolFile::ReadUniformZStructure(const CKeywordLineList& list)
{
    for (const CKeywordLine& line : list.m_lines) {
        if (line.m_strKeyword != "z_structure")
            continue;
        const bool position = !line.GetParam("uniform_zseg_from").empty();
        // The first z_structure statement with either parameter decides. "uniform_zseg_from" wins
        // over "uniform_length" on the same statement, and a deck with neither counts as the
        // position form 0.
        if (position || !line.GetParam("uniform_length").empty())
            return position ? 0 : 1;
    }
    return 0;
}

void CSolFile::ReadCylindrical()
{
    if (!m_pDoc)
        return;
    m_pDoc->settings.cylinder = m_pDoc->lines.CountKeyword("cylindrical") > 0 ? 1 : 0;
}

void CSolFile::CheckSimulatorMatch()
{
    if (!m_pDoc)
        return;
    const bool sections = m_pDoc->lines.CountKeyword("begin_zsol") > 0;
    const int target = GetSimulatorTarget();
    // Target 2 is lumivo and targets up to 1 are corvex3d, so a section deck paired with target 2,
    // or a plain deck with targets up to 1, passes silently.
    if (!sections && target == 2)
        AfxMessageBox("Your open the corvex3d example, but you select lumivo option,\n"
                      "Please use menu item options->Corvex3d to select corvex3d!",
                      MB_OK | MB_ICONEXCLAMATION);
    else if (sections && target <= 1)
        AfxMessageBox("Your open the lumivo3d example, but you select corvex3d option,\n"
                      "Please use menu item options->Lumivo to select lumivo!",
                      MB_OK | MB_ICONEXCLAMATION);
}

void CSolFile::ReadZmaterBlocks(const std::string& path)
{
    if (!m_pDoc)
        return;
    std::vector<CZSegment>& zsegs = m_pDoc->zsegs;
    // A block without "zseg_num" keeps the number of the block before it, or 1 for the first
    // block.
    int current = 1;
    bool inBlock = false;
    for (const CKeywordLine& line : m_pDoc->lines.m_lines) {
        const std::string& keyword = line.m_strKeyword;
        if (keyword == "begin_zmater") {
            const std::string number = line.GetParam("zseg_num");
            if (!number.empty())
                current = AtoI(number);
            inBlock = true;
            continue;
        }
        if (keyword == "end_zmater") {
            inBlock = false;
            continue;
        }
        // A block of a z-segment the records do not hold is passed over (a deck that has one is
        // refused before its blocks are read).
        if (!inBlock || keyword.empty() || current < 1 || current > static_cast<int>(zsegs.size()))
            continue;
        // Block numbers are 1-based; the records are 0-based.
        zsegs[static_cast<std::size_t>(current) - 1].AddZmaterLine(line);
    }
    // Runs only after every block line has reached its z-segment.
    LoadBlockIncludes(path);
}

void CSolFile::Read2DMaterials(const std::string& path)
{
    if (!m_pDoc || m_pDoc->zsegs.empty())
        return;
    CZSegment& segment = m_pDoc->zsegs.front();
    // For example, "dir/deck.sol" gives "dir/deck.layer".
    segment.m_strLayerFile = PathStripExtension(path) + ".layer";
    segment.ClearKeywordLists();
    CKeywordLineList kept;
    for (const CKeywordLine& line : m_pDoc->lines.m_lines) {
        if (line.m_strKeyword != "include") {
            kept.Append(line);
            continue;
        }
        // Includes of companion files belong to the z-segment alone.
        if (!IsCompanionExtension(PathExtension(line.GetParam("file"))))
            kept.Append(line);
        // Every include reaches the z-segment, but companion-file includes leave the deck's own
        // list.
        segment.AddZmaterLine(line);
    }
    m_pDoc->lines = kept;
    // The deck now has a single z-segment, whatever it held before.
    m_pDoc->settings.zsegCount = 1;
    LoadBlockIncludes(path);
}
