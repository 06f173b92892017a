// The z-segment files of a saved deck, adjusted once the deck and the ".layer" files are written so
// that they refer to each other under their present names: the "previous_layer" statement chaining
// each ".layer" file to the one before, the "$xrange"/"$yrange" lines with a z-segment's lateral
// extent, the first z-segment's ".gain" file under its new name, and the include statements inside
// the companion files.
//
// A file that cannot be read is left alone: nothing is ever written back in place of a file whose
// content was not read.

#include "textfiles/SolFile.h"

#include "platform/Archive.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"


namespace {

const char kXRange[] = "$xrange";
const char kYRange[] = "$yrange";

// The statement chaining a z-segment's ".layer" file to the previous one's, in the one form it is
// written in (its own text on one line); `number` keeps the place of a statement it replaces.
CKeywordLine PreviousLayerLine(const std::string& previous, int number)
{
    CKeywordLine line;
    line.Parse(StrFormat("previous_layer  file=%s", previous.c_str()));
    line.m_nLine = number;
    return line;
}

// A flat-loaded list as a statement file: each statement as read, or rebuilt when changed, ended by
// CR LF.
std::string StatementFileText(const CKeywordLineList& list)
{
    std::string out;
    for (const CKeywordLine& line : list.m_lines) {
        if (line.m_nLine < 0)
            continue;
        out += line.m_bModified ? line.CanonicalLines() : line.m_strText + "\r\n";
    }
    return out;
}

// The statements of a ".layer" file's bytes as a flat load gives them, for the chaining below, which
// looks at no statement but "begin_layer" and "previous_layer" and stores the others as read: only
// those two are parsed (a z-segment's file holds thousands of statements), each other statement
// keeps its text as read and no keyword.
void LoadChainStatements(const std::string& bytes, const std::string& path, CKeywordLineList& list)
{
    list.RemoveAll();
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, path);
    std::string logical, raw;
    while (CKeywordLineList::ReadNextStatement(archive, logical, raw)) {
        CKeywordLine line;
        if (TextHasKeyword(logical, "previous_layer") || TextHasKeyword(logical, "begin_layer"))
            line.ParseAsRead(logical, std::move(raw));
        else
            line.m_strText = std::move(raw);
        list.m_lines.push_back(std::move(line));
    }
    archive.Close();
}

}  // namespace

void CSolFile::UpdatePreviousLayer()
{
    const int count = ZSegmentsInUse();
    if (count == 0)
        return;
    std::string previous;
    for (int k = 0; k < count; ++k) {
        const std::string& path = m_pDoc->zsegs[static_cast<std::size_t>(k)].m_strLayerFile;
        CKeywordLineList list;
        std::string bytes;
        if (ReadBytes(path, bytes)) {
            LoadChainStatements(bytes, path, list);
            if (k == 0) {
                // The first z-segment follows none.
                for (int i = 0; i < list.GetCount(); ++i)
                    if (list[i].m_strKeyword == "previous_layer") {
                        list.RemoveLine(i);
                        break;
                    }
            } else {
                int lastBegin = -1;
                bool found = false;
                for (int i = 0; i < list.GetCount() && !found; ++i) {
                    if (list[i].m_strKeyword == "begin_layer")
                        lastBegin = i;
                    if (list[i].m_strKeyword == "previous_layer") {
                        // Written in one form whether it is new, renamed or unchanged, so that a
                        // saved deck saved again gives the same bytes.
                        if (list[i].GetParam("file") != previous)
                            list[i] = PreviousLayerLine(previous, list[i].m_nLine);
                        found = true;
                    }
                }
                if (!found) {
                    CKeywordLineList inserted;
                    inserted.Append(PreviousLayerLine(previous, 0));
                    list.InsertLines(lastBegin + 1, inserted);
                }
            }
            // Stored as the ".layer" file was written, each statement's text ended by CR LF: the
            // file has the line ends of a ".layer" file the layer builder saves.
            StoreBytes(path, list.StoreRawText());
        }
        previous = PathFileTitle(path) + ".layer";
    }
}

bool CSolFile::GetSegmentBounds(int index, float& minX, float& maxX, float& minY, float& maxY)
{
    if (!m_pDoc || index < 0 || index >= static_cast<int>(m_pDoc->zsegs.size()))
        return false;
    // Measured as laid out, the records left as they are: the ".layer" file is already written
    // from them, and they must stay what it holds.
    return m_pDoc->zsegs[static_cast<std::size_t>(index)].ExtendBoundsLaidOutForSave(minX, maxX, minY, maxY);
}

void CSolFile::RewriteRanges(int index)
{
    float minX = 1e10f, maxX = -1e10f, minY = 1e10f, maxY = -1e10f;
    if (!GetSegmentBounds(index, minX, maxX, minY, maxY))
        return;
    const std::string& path = m_pDoc->zsegs[static_cast<std::size_t>(index)].m_strLayerFile;
    std::string text;
    if (!ReadBytes(path, text))
        return;
    // The range lines take the line end the file has.
    const std::string end = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const std::string x = StrFormat("$xrange %f %f", double(minX), double(maxX)) + end;
    const std::string y = StrFormat("$yrange %f %f", double(minY), double(maxY)) + end;
    std::string out;
    out.reserve(text.size() + x.size() + y.size() + end.size());
    bool hasX = false, hasY = false;
    // Line by line in place: a z-segment's file has thousands of lines, of which two are replaced.
    const std::string_view whole(text);
    for (std::size_t start = 0; start < whole.size();) {
        const std::size_t newline = whole.find('\n', start);
        const std::size_t next = newline == std::string_view::npos ? whole.size() : newline + 1;
        const std::string_view line = whole.substr(start, next - start);
        start = next;
        if (Contains(line, kXRange)) {
            out += x;
            hasX = true;
        } else if (Contains(line, kYRange)) {
            out += y;
            hasY = true;
        } else {
            out += line;
        }
    }
    if (!out.empty() && out.back() != '\n')
        out += end;
    if (!hasX)
        out += x;
    if (!hasY)
        out += y;
    StoreBytes(path, out);
}

void CSolFile::CopyCompanionFiles(const std::string& oldLayer, const std::string& newLayer, const std::string& extension)
{
    if (oldLayer.empty() || newLayer.empty())
        return;
    const std::string from = PathStripExtension(oldLayer) + extension;
    const std::string to = PathStripExtension(newLayer) + extension;
    std::string bytes;
    if (FileIsThere(to) || !ReadBytes(from, bytes))
        return;
    // A save writes it only when the deck it makes includes it.
    if (m_pFiles || m_bDeferCompanions) {
        m_companionWrites[to] = bytes;
        return;
    }
    StoreBytes(to, bytes);
}

void CSolFile::RenameCompanionIncludes(const std::string& extension)
{
    const int count = ZSegmentsInUse();
    if (count < 1 || (!m_bNamedKnown && !FileIsThere(PathStripExtension(m_pDoc->zsegs[0].m_strLayerFile) + extension)))
        return;
    for (int k = 0; k < count; ++k) {
        const std::string& layer = m_pDoc->zsegs[static_cast<std::size_t>(k)].m_strLayerFile;
        const std::string path = PathStripExtension(layer) + extension;
        // A file the deck does not name is not the deck's.
        if (m_bNamedKnown && m_namedFiles.count(ResolveWritePath(path)) == 0)
            continue;
        CKeywordLineList list;
        // A z-segment without such a file gets none.
        if (!LoadFlat(path, list))
            continue;
        bool changed = false;
        for (CKeywordLine& line : list.m_lines) {
            line.m_bModified = 0;
            if (line.m_strKeyword != "include")
                continue;
            const std::string value = line.GetParam("file");
            std::string saved;
            SavedIncludeValue(k, value, saved, false);
            if (saved != value) {
                line.SetParam("file", saved, true);
                changed = true;
            }
        }
        // What the save does not change keeps its bytes; what it changes gets the line end of
        // every statement file it writes.
        if (changed)
            StoreBytes(path, StatementFileText(list));
    }
}
