// Included blocks: whether an include statement can be written back for them, or whether their
// lines have to be merged into the saved file itself.
//
// A block is everything one include statement of the main file brought in, the files it includes
// in turn among it. The load gives nested lines ids of their own (depth * 500 + index) that do not
// say which block they belong to, and two blocks at the same depth can share them; the block is
// therefore found by position and all its lines are given the id of its include statement. A block
// is written back as its include statement only when every statement in it says what the model
// says, nothing new falls inside it and no regenerated statement is anchored inside it but the side
// contacts and label positions it holds itself; otherwise its lines are merged like lines of the
// main file (nothing is lost, nothing written twice).

#include "textfiles/LayerFileUpdater.h"

#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "textfiles/IncludeCopyPlan.h"
#include "textfiles/LayerFileUpdaterText.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace layer_updater;

namespace {

constexpr int kNestedSource = 1000;  // ids of lines included by an included file start here

bool IsNested(int source) { return source >= kNestedSource; }

// The include statement's text with the file it names given as name.
std::string IncludeNaming(CKeywordLine include, const std::string& name)
{
    for (CKeywordParam& param : include.m_params)
        if (param.m_strName == "file") {
            param.m_strValue = param.m_strSourceValue = name;
            break;
        }
    include.WrapText();
    return include.m_strText;
}

// The bytes of an included file's copy with every include statement that names a file of renamed
// naming that file's copy instead; the other bytes stay as they are. False, the bytes untouched,
// when such a statement is continued over lines and has no line of its own to rewrite.
bool RenameIncludes(std::string& bytes, const std::map<std::string, std::string>& renamed, std::size_t statements)
{
    std::string out;
    out.reserve(bytes.size() + 16 * statements);
    std::size_t rewritten = 0;
    bool continued = false;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t newline = bytes.find('\n', start);
        const std::size_t end = newline == std::string::npos ? bytes.size() : newline + 1;
        std::size_t textEnd = end;
        while (textEnd > start && (bytes[textEnd - 1] == '\n' || bytes[textEnd - 1] == '\r'))
            --textEnd;
        const std::string text = bytes.substr(start, textEnd - start);
        const std::string trimmed = Trim(text);
        CKeywordLine line;
        if (!continued && line.Parse(trimmed) && IsKeyword(line.m_strKeyword, "include") &&
            renamed.count(IncludeFileName(line)) > 0) {
            const std::string naming = IncludeNaming(line, renamed.at(IncludeFileName(line)));
            out += text.substr(0, text.find_first_not_of(" \t"));
            out += naming;
            out.append(bytes, textEnd, end - textEnd);
            ++rewritten;
        } else {
            out.append(bytes, start, end - start);
        }
        continued = !trimmed.empty() && trimmed[0] != '$' && trimmed.size() >= 2 &&
                    trimmed.compare(trimmed.size() - 2, 2, "&&") == 0;
        start = end;
    }
    if (rewritten != statements)
        return false;
    bytes = std::move(out);
    return true;
}

// True when every one of the include statements of bytes that name the file name stands on a line
// of its own, which RenameIncludes can rewrite.
bool IncludesStandAlone(const std::string& bytes, const std::string& name, std::size_t statements)
{
    std::string probe = bytes;
    return RenameIncludes(probe, {{name, name}}, statements);
}

// True for a relative name that stays inside its folder.
bool IsSafeRelativeName(const std::string& name)
{
    if (name.empty() || IsPathSeparator(name[0]) || (name.size() > 1 && name[1] == ':'))
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsPathSeparator(name[end]))
            ++end;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

// The name include gives from folder, spelled plainly ("./sub/../sub/i1.inc" as "sub/i1.inc") when
// the plain spelling reaches the same file. Two statements naming one file by two spellings name one
// file: it goes beside the saved file as one copy, named alike, rather than one of them naming the
// file where it lies, outside the saved file's folder.
std::string PlainName(const std::string& folder, const std::string& name)
{
    const std::string native = NativePath(name);
    if (native.empty() || IsPathSeparator(native[0]) || (native.size() > 1 && native[1] == ':'))
        return name;
    const std::string plain = std::filesystem::path(native).lexically_normal().generic_string();
    if (plain == native || plain.empty() || plain.back() == '/' || !IsSafeRelativeName(plain))
        return name;
    const std::string given = ResolveExistingPath(folder + native);
    if (!FileExists(given) || !IsSameFile(given, ResolveExistingPath(folder + plain)))
        return name;
    return plain;
}

// The name from folder under which a write of it goes. A folder of the name that is not there by
// its exact spelling is written, as every write of the save is, into the folder there whose name
// matches it ignoring case (ResolveWriteEntry), and the include statement names the folder so: a
// statement naming another spelling would name a folder that is not there, which a later save may
// make, and the saved file would then read what it holds.
std::string SpelledAsWritten(const std::string& folder, const std::string& name)
{
    const std::size_t separator = FindLastSeparator(name);
    if (separator == std::string::npos)
        return name;
    const std::string base = NativePath(folder);
    const std::string given = base + NativePath(name.substr(0, separator + 1));
    struct stat st;
    if (::stat(given.c_str(), &st) == 0)
        return name;
    const std::string found = ResolveExistingPath(given);
    if (found == given || found.size() <= base.size() || found.compare(0, base.size(), base) != 0)
        return name;
    std::string spelled = found.substr(base.size());
    if (spelled.back() != '/')
        spelled += '/';
    return spelled + name.substr(separator + 1);
}

// True when the reader, looking for the files an included file includes beside it, looks in one
// folder from both of its names (a link in another folder names the file, but not its includes).
bool IsSameFolderOf(const std::string& a, const std::string& b)
{
    return IsSameFile(PathFolder(a) + ".", PathFolder(b) + ".");
}

// Side contacts and label positions follow the row they belong to.
bool IsRowAnchored(const CKeywordLine& line)
{
    const std::string& k = line.m_strKeyword;
    return IsKeyword(k, "left_contact") || IsKeyword(k, "right_contact") || IsKeyword(k, "layer_position");
}

bool HoldsLinesOf(const CKeywordLineList& list, int source)
{
    for (const CKeywordLine& line : list.m_lines)
        if (line.m_nSource == source)
            return true;
    return false;
}

// The statements that came from the included file `source` now belong to the main file.
void MoveIntoMainFile(CKeywordLineList& list, int source)
{
    for (CKeywordLine& line : list.m_lines)
        if (line.m_nSource == source)
            line.m_nSource = 0;
}

}  // namespace

void CLayerFileUpdater::PrepareIncludeUnits(CKeywordLineList& old)
{
    const int count = old.GetCount();
    int i = 0;
    while (i < count) {
        if (old[i].m_nSource <= 0) {
            ++i;
            continue;
        }
        const int begin = i;
        while (i < count && old[i].m_nSource > 0)
            ++i;
        const int end = i;

        // Owner of each nested line: the block of the main file's include around it.
        bool ambiguous = true;
        for (int k = begin; k < end; ++k)
            if (!IsNested(old[k].m_nSource))
                ambiguous = false;
        std::vector<int> owner(static_cast<std::size_t>(end - begin), 0);
        for (int k = begin; k < end && !ambiguous; ++k) {
            int source = old[k].m_nSource;
            if (!IsNested(source)) {
                owner[static_cast<std::size_t>(k - begin)] = source;
                continue;
            }
            int before = 0, after = 0;
            for (int b = k - 1; b >= begin && before == 0; --b)
                if (!IsNested(old[b].m_nSource))
                    before = old[b].m_nSource;
            for (int a = k + 1; a < end && after == 0; ++a)
                if (!IsNested(old[a].m_nSource))
                    after = old[a].m_nSource;
            if (before != 0 && after != 0 && before != after)
                ambiguous = true;  // the end of one block or the start of the next
            owner[static_cast<std::size_t>(k - begin)] = before != 0 ? before : after;
        }
        for (int k = begin; k < end; ++k)
            old[k].m_nSource = ambiguous ? 0 : owner[static_cast<std::size_t>(k - begin)];
    }

    // A block holding statements that are regenerated from the model cannot be written back: the
    // regenerated statements go into the main file and its copy would still hold the old ones.
    // Side contacts and label positions are the exception: when the model gives each after the
    // same row, the included file keeps them (KeepAnchorsOfIncludedBlocks), and edits of that file
    // still reach the device.
    int row = -1;
    for (int k = 0; k < old.GetCount(); ++k) {
        if (IsKeyword(old[k].m_strKeyword, "layer"))
            ++row;
        if (old[k].m_nSource <= 0 || !IsRegeneratedStatement(old[k]))
            continue;
        if (IsRowAnchored(old[k]))
            m_blockAnchors.push_back({old[k].m_nSource, row, old[k]});
        else
            InlineUnitOfOldLine(old, k);
    }
}

void CLayerFileUpdater::InlineUnitOfOldLine(CKeywordLineList& old, int index)
{
    const int source = old[index].m_nSource;
    if (source <= 0)
        return;
    MoveIntoMainFile(old, source);
}

void CLayerFileUpdater::InlineUnit(CKeywordLineList& old, CKeywordLineList& fresh, int source)
{
    if (source <= 0)
        return;
    MoveIntoMainFile(old, source);
    MoveIntoMainFile(fresh, source);
    m_units.erase(source);
    // Its side contacts and label positions are placed in the saved file like any others.
    m_freshHeldByBlock.erase(source);
}

void CLayerFileUpdater::KeepAnchorsOfIncludedBlocks(CKeywordLineList& old, CKeywordLineList& fresh)
{
    if (m_blockAnchors.empty())
        return;
    // The row each fresh statement follows, counted as the placing passes count it.
    std::vector<int> rowOf(static_cast<std::size_t>(fresh.GetCount()), -1);
    int row = -1;
    for (int i = 0; i < fresh.GetCount(); ++i) {
        if (IsKeyword(fresh[i].m_strKeyword, "layer"))
            ++row;
        else if (IsKeyword(fresh[i].m_strKeyword, "include"))
            row += CountLayersInInclude(fresh[i]);
        rowOf[static_cast<std::size_t>(i)] = row;
    }
    std::vector<bool> taken(static_cast<std::size_t>(fresh.GetCount()), false);
    std::set<int> blocks;
    for (const BlockAnchor& anchor : m_blockAnchors)
        blocks.insert(anchor.source);
    for (const int source : blocks) {
        // A block already given up (a new rotation angle in it, a changed column count) has its
        // statements placed in the saved file.
        if (!HoldsLinesOf(old, source))
            continue;
        std::vector<int> held;
        bool allGiven = true;
        for (const BlockAnchor& anchor : m_blockAnchors) {
            if (anchor.source != source)
                continue;
            int match = -1;
            for (int i = 0; i < fresh.GetCount() && match < 0; ++i)
                if (!taken[static_cast<std::size_t>(i)] && rowOf[static_cast<std::size_t>(i)] == anchor.row &&
                    IsRowAnchored(fresh[i]) && IsSameStatement(anchor.line, fresh[i], m_defaults))
                    match = i;
            if (match < 0) {
                allGiven = false;
                break;
            }
            taken[static_cast<std::size_t>(match)] = true;
            held.push_back(match);
        }
        if (!allGiven) {
            for (const int i : held)
                taken[static_cast<std::size_t>(i)] = false;
            InlineUnit(old, fresh, source);
            continue;
        }
        m_freshHeldByBlock[source] = held;
    }
}

bool CLayerFileUpdater::IsHeldByInclude(const CKeywordLineList& fresh, const CKeywordLine& statement) const
{
    if (m_freshHeldByBlock.empty() || fresh.m_lines.empty())
        return false;
    const std::ptrdiff_t index = &statement - fresh.m_lines.data();
    if (index < 0 || index >= fresh.GetCount())
        return false;
    for (const auto& block : m_freshHeldByBlock)
        if (std::find(block.second.begin(), block.second.end(), static_cast<int>(index)) != block.second.end())
            return true;
    return false;
}

void CLayerFileUpdater::InlineUnitsHoldingAnchors(CKeywordLineList& old, CKeywordLineList& fresh)
{
    KeepAnchorsOfIncludedBlocks(old, fresh);
    // Side contacts and layer positions follow their layer's "layer" statement; an include stands
    // for the layers of its file, so only the last of them can anchor after it.
    auto isLastLayerOfUnit = [&old](int source, int loadNumber) {
        for (int k = old.GetCount() - 1; k >= 0; --k)
            if (old[k].m_nSource == source && IsKeyword(old[k].m_strKeyword, "layer"))
                return old[k].m_nLine == loadNumber;
        return false;
    };
    int lastLayer = -1;
    int lastColumn = -1;
    for (int i = 0; i < fresh.GetCount(); ++i) {
        const std::string& keyword = fresh[i].m_strKeyword;  // inlining a block changes no keyword
        if (IsKeyword(keyword, "layer")) {
            lastLayer = i;
        } else if (IsKeyword(keyword, "column")) {
            lastColumn = i;
        } else if (IsKeyword(keyword, "left_contact") || IsKeyword(keyword, "right_contact") ||
                   IsKeyword(keyword, "layer_position")) {
            if (lastLayer < 0 || IsHeldByInclude(fresh, fresh[i]))
                continue;
            int source = fresh[lastLayer].m_nSource;
            if (source > 0 && !isLastLayerOfUnit(source, fresh[lastLayer].m_nLine))
                InlineUnit(old, fresh, source);
        } else if (IsKeyword(keyword, "column_position")) {
            // Column positions are placed only after "column" statements of the saved file itself.
            if (lastColumn >= 0 && fresh[lastColumn].m_nSource > 0)
                InlineUnit(old, fresh, fresh[lastColumn].m_nSource);
        } else if (IsKeyword(keyword, "vcsel_section")) {
            // A VCSEL section goes before the first material statement of its layer.
            for (int m = i + 1; m < fresh.GetCount(); ++m)
                if (IsKeyword(fresh[m].m_strKeyword, "layer_mater")) {
                    if (fresh[m].m_nSource > 0)
                        InlineUnit(old, fresh, fresh[m].m_nSource);
                    break;
                }
        }
    }
}

bool CLayerFileUpdater::IsUnitUnchanged(const CKeywordLineList& old, const CKeywordLineList& fresh, int source)
{
    IncludeUnit& unit = m_units[source];
    if (unit.decided)
        return unit.same;
    unit.decided = true;
    unit.same = false;

    std::vector<int> partners;
    for (const CKeywordLine& o : old.m_lines) {
        if (o.m_nSource != source || IsNonStructureLine(o))
            continue;
        if (o.m_nLine < 0)
            return false;
        int partner = -1;
        for (int f = 0; f < fresh.GetCount(); ++f) {
            const CKeywordLine& line = fresh[f];
            if (line.m_nLine != o.m_nLine || line.m_nSource != source || IsNonStructureLine(line))
                continue;
            if (partner >= 0)
                return false;  // two fresh statements claim one old one
            partner = f;
        }
        if (partner < 0 || !SaysWhatTheModelSays(o, fresh, partner))
            return false;
        partners.push_back(partner);
    }
    if (partners.empty() || !std::is_sorted(partners.begin(), partners.end()))
        return false;
    // Nothing new may fall inside the block; the side contacts and label positions it holds itself
    // are not new.
    for (int f = partners.front(); f <= partners.back(); ++f)
        if (!IsNonStructureLine(fresh[f]) && !IsHeldByInclude(fresh, fresh[f]) &&
            std::find(partners.begin(), partners.end(), f) == partners.end())
            return false;
    unit.same = true;
    return true;
}

bool CLayerFileUpdater::SaysWhatTheModelSays(const CKeywordLine& o, const CKeywordLineList& fresh, int index)
{
    // The included file is copied as it stands: what counts is the statement as the file holds it,
    // before the macro parameters the merge supplies anew were cleared from it.
    auto before = m_beforeClearing.find(o.m_nLine);
    const CKeywordLine& asInFile = (o.m_nLine > 0 && before != m_beforeClearing.end()) ? before->second : o;
    if (IsSameStatement(asInFile, fresh[index], m_defaults))
        return true;
    // The writer gives a row's doping to its "layer" statement and the save moves it into the
    // material statements: an included file holds it there, or in the "layer" statement.
    if (!m_haveFreshDopingMoved) {
        m_freshDopingMoved = fresh;
        UpdateDopingParams(m_freshDopingMoved);
        m_haveFreshDopingMoved = true;
    }
    return index < m_freshDopingMoved.GetCount() && IsSameStatement(asInFile, m_freshDopingMoved[index], m_defaults);
}

int CLayerFileUpdater::UnitStart(const CKeywordLineList& old, int source) const
{
    for (int i = 0; i < old.GetCount(); ++i)
        if (old[i].m_nSource == source)
            return i;
    return -1;
}

bool CLayerFileUpdater::CanWriteIncludeBack(int source) const
{
    return m_writtenUnits.count(source) > 0 || m_loaded.m_Includes.count(source) > 0;
}

void CLayerFileUpdater::WriteIncludeBack(CKeywordLineList& old, CKeywordLineList& result, int source)
{
    if (m_writtenUnits.count(source) > 0)
        return;  // the include statement stands in the result already, its lines are listed
    for (int i = 0; i < old.GetCount(); ++i)
        if (old[i].m_nSource == source && IsNonStructureLine(old[i]))
            m_includedLines.push_back(i);
    auto entry = m_loaded.m_Includes.find(source);
    if (entry == m_loaded.m_Includes.end())
        return;
    m_writtenUnits.insert(source);

    auto reached = m_reachedIncludes.find(source);
    CKeywordLine out;
    out.Parse(entry->second);
    out.m_strText = reached != m_reachedIncludes.end() ? reached->second : entry->second;
    CopyPrecedingLines(old, result, UnitStart(old, source));
    result.Append(out);
    m_loaded.m_Includes.erase(entry);
}

bool CLayerFileUpdater::ReachIncludedFile(int source)
{
    // A saved file must open again: its include statement has to find the included file from the
    // saved file's folder, as the file it was read with, or the block is written out in full.
    if (m_writtenUnits.count(source) > 0 || m_reachedIncludes.count(source) > 0)
        return true;
    auto entry = m_loaded.m_Includes.find(source);
    if (entry == m_loaded.m_Includes.end())
        return true;  // nothing to write for it
    CKeywordLine include;
    include.Parse(entry->second);
    const std::string given = IncludeFileName(include);
    const std::string name = PlainName(m_loaded.m_strIncludeFolder, given);
    const std::string toFolder = GetFolder();
    const std::string original = ResolveExistingPath(m_loaded.m_strIncludeFolder + NativePath(name));
    // A file put in place beside the saved file together with it (an import writes its included
    // files so, an earlier file of the save its copy of the same file) is reached there.
    if (!name.empty() && IsSafeRelativeName(name) && m_loaded.IsPending(toFolder + name) &&
        !(m_pCopyPlan && m_pCopyPlan->HeldByAnother(toFolder + NativePath(name), original))) {
        // Named as the write of it went.
        const std::string spelled = SpelledAsWritten(toFolder, name);
        m_reachedIncludes[source] = spelled == given ? entry->second : IncludeNaming(include, spelled);
        return true;
    }
    if (name.empty() || !FileExists(original))
        return false;
    const std::string there = ResolveExistingPath(toFolder + NativePath(name));
    // Saved elsewhere, a name that leads out of the saved file's folder (a linked folder there that
    // leads to the included file) names a file of another folder, perhaps another deck's: the file
    // is copied as if the name led nowhere.
    const bool inPlace = IsSameFile(m_loaded.m_strIncludeFolder + ".", toFolder + ".");
    if (IsSameFile(original, there) && IsSameFolderOf(original, there) &&
        (inPlace || !m_pCopyPlan || !m_pCopyPlan->LeadsOut(toFolder + NativePath(name)))) {
        m_reachedIncludes[source] = entry->second;  // saved in place, or the name leads there too
        return true;
    }
    // Carried along: copied beside the saved file with the files it includes (the copies go into the
    // save's file set, IncludedFileCopies).
    const std::map<std::string, std::string> plannedBefore = m_includedCopies;
    const std::map<std::string, std::string> sourcesBefore = m_copySources;
    const CIncludeCopyPlan::Copies savePlannedBefore = m_pCopyPlan ? m_pCopyPlan->Planned() : CIncludeCopyPlan::Copies();
    const std::set<std::string> fixedBefore = m_fixedCopyNames;
    const std::string copyName =
        SpelledAsWritten(toFolder, CopyNameApart(toFolder, CopyName(toFolder, SpelledAsWritten(toFolder, name)), original));
    if (CanCopyIncludedFile(m_loaded.m_strIncludeFolder, name, 0) &&
        CopyIncludedFile(m_loaded.m_strIncludeFolder, toFolder, name, 0, copyName)) {
        m_reachedIncludes[source] = copyName == given ? entry->second : IncludeNaming(include, copyName);
        return true;
    }
    // No copy of a file that the saved file does not name from its folder.
    m_includedCopies = plannedBefore;
    m_copySources = sourcesBefore;
    if (m_pCopyPlan)
        m_pCopyPlan->ReturnTo(savePlannedBefore);
    m_fixedCopyNames = fixedBefore;
    // Left where it is: the statement names it by a path from the saved file's folder.
    const std::string path = PathFromFolder(toFolder, original);
    if (path.empty())
        return false;
    const std::string naming = IncludeNaming(include, path);
    CKeywordLine reread;
    reread.Parse(naming);
    if (!IsSameFile(original, ResolveExistingPath(toFolder + NativePath(IncludeFileName(reread)))))
        return false;
    m_reachedIncludes[source] = naming;
    return true;
}

std::string CLayerFileUpdater::CopyName(const std::string& toFolder, const std::string& name) const
{
    if (!m_pCopyNames)
        return name;
    const auto given = m_pCopyNames->find(NativePath(toFolder + NativePath(name)));
    const std::string base = NativePath(toFolder);
    if (given == m_pCopyNames->end() || given->second.size() <= base.size() || given->second.compare(0, base.size(), base) != 0)
        return name;
    return given->second.substr(base.size());
}

std::string CLayerFileUpdater::CopyNameApart(const std::string& toFolder, const std::string& copyName,
                                             const std::string& from) const
{
    if (!m_pCopyPlan || !IsSafeRelativeName(copyName) || !m_pCopyPlan->HeldByAnother(toFolder + NativePath(copyName), from))
        return copyName;
    return m_pCopyPlan->NameApart(toFolder, copyName);
}

bool CLayerFileUpdater::ReadIncludedFile(const std::string& path, CKeywordLineList& lines) const
{
    CArchive archive;
    if (!m_loaded.OpenForLoad(archive, path))
        return false;
    lines.SerializeFlat(archive);
    return true;
}

bool CLayerFileUpdater::CanCopyIncludedFile(const std::string& fromFolder, const std::string& name, int depth) const
{
    // Only names inside the saved file's folder are copied, so that nothing is written elsewhere.
    if (depth > kMaxIncludeDepth || !IsSafeRelativeName(name))
        return false;
    const std::string from = ResolveExistingPath(fromFolder + NativePath(name));
    CKeywordLineList lines;
    if (!(m_loaded.IsPending(from) || FileExists(from)) || !ReadIncludedFile(from, lines))
        return false;
    for (const CKeywordLine& line : lines.m_lines)
        if (IsKeyword(line.m_strKeyword, "include") && !CanCopyIncludedFile(PathFolder(from), IncludeFileName(line), depth + 1))
            return false;
    return true;
}

bool CLayerFileUpdater::CopyIncludedFile(const std::string& fromFolder, const std::string& toFolder,
                                         const std::string& name, int depth, const std::string& toName)
{
    if (depth > kMaxIncludeDepth || !IsSafeRelativeName(name) || !IsSafeRelativeName(toName))
        return false;
    const std::string from = ResolveExistingPath(fromFolder + NativePath(name));
    const std::string to = NativePath(toFolder + NativePath(toName));
    // The file is already there; so are the files it includes when they are looked for in one
    // folder from both names, else they go along beside the name it has there.
    // Another file's copy goes there, or a file the save reads an include from lies there: this
    // file's copy cannot take its place, and a file that includes it names it as it stands.
    if (m_pCopyPlan && m_pCopyPlan->HeldByAnother(to, from))
        return false;
    const bool there = IsSameFile(from, to);
    if (m_pCopyPlan)
        m_pCopyPlan->Plan(to, from);
    if (there && IsSameFolderOf(from, to))
        return true;
    // Nothing is written here: the copy is put in place with the saved file, or not at all.
    std::string bytes;
    if (m_loaded.IsPending(from) ? !m_loaded.m_pPendingFiles->Read(from, bytes)
                                 : !ReadFileBytes(from, kMaxLayerFileBytes, bytes))
        return false;
    // The files it includes are looked for beside it: they go along.
    CKeywordLineList lines;
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, from);
    lines.SerializeFlat(archive);
    // A file it includes may have to go under a name of its own (SetCopyNames, or a name apart
    // where the save's plan holds the name for another file or no copy can go): the copy written
    // here is the save's own, and its include statement names that file's copy. A file that is
    // there already is not written, and names the files it includes as it does.
    std::map<std::string, std::string> renamed;
    std::size_t renamedStatements = 0;
    std::map<std::string, std::size_t> statements;
    for (const CKeywordLine& line : lines.m_lines)
        if (IsKeyword(line.m_strKeyword, "include"))
            ++statements[IncludeFileName(line)];
    for (const auto& [included, count] : statements) {
        if (included.empty())
            continue;
        // Unless this copy can name the included file's copy by another name, the included file's
        // copy keeps its name, whatever SetCopyNames says.
        if (there || !IncludesStandAlone(bytes, included, count)) {
            m_fixedCopyNames.insert(NativePath(PathFolder(to) + NativePath(included)));
            continue;
        }
        const std::string copyName = SpelledAsWritten(
            PathFolder(to),
            CopyNameApart(PathFolder(to), CopyName(PathFolder(to), SpelledAsWritten(PathFolder(to), included)),
                          ResolveExistingPath(PathFolder(from) + NativePath(included))));
        if (copyName != included) {
            renamed[included] = copyName;
            renamedStatements += count;
        }
    }
    if (!renamed.empty() && !RenameIncludes(bytes, renamed, renamedStatements))
        renamed.clear();
    if (!there)
        m_includedCopies[to] = bytes;
    // Counted where its includes are, until the copies of those are in place beside it.
    m_copySources[to] = from;
    bool copied = true;
    for (const CKeywordLine& line : lines.m_lines) {
        if (!IsKeyword(line.m_strKeyword, "include"))
            continue;
        const std::string included = IncludeFileName(line);
        const auto given = renamed.find(included);
        if (!CopyIncludedFile(PathFolder(from), PathFolder(to), included, depth + 1,
                              given == renamed.end() ? included : given->second))
            copied = false;
    }
    return copied;
}

int CLayerFileUpdater::CountLayersInInclude(const CKeywordLine& includeLine)
{
    const std::string path = GetFolder() + IncludeFileName(includeLine);
    // Each placed statement counts the layers again: a file is read (and a missing one reported)
    // once per save.
    auto known = m_includeLayerCounts.find(path);
    if (known != m_includeLayerCounts.end())
        return known->second;
    int& count = m_includeLayerCounts[path];
    // A file this save copies beside the saved file is not there yet: the file it is copied from
    // is counted, with the files it includes beside it.
    auto copied = m_copySources.find(NativePath(path));
    const std::string& from = copied != m_copySources.end() ? copied->second : path;
    CArchive archive;
    if (!m_loaded.OpenForLoad(archive, from)) {
        AfxMessageBox("Can't open file " + path, MB_OK);
        return count = 0;
    }
    // A load of its own: the load state of the file being saved stays as it is.
    CLoadContext context;
    context.m_pPendingFiles = m_loaded.m_pPendingFiles;
    CKeywordLineList lines;
    lines.Serialize(archive, context);
    return count = lines.CountLayerLines();
}
