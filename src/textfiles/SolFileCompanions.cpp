// The files a z-segment's material block includes. Some are the z-segment's own companion files
// (".gain", ".doping", ".mater" beside the deck): the z-segment holds their statements, and a save
// names them after the z-segment's ".layer" file. Every other include is the user's own
// arrangement (a file of another kind, in another folder, shared by several z-segments): it is
// kept as written and its file is left alone. A file a block names that is not there, or that is
// there but cannot be read (larger than a structure file may be, not a regular file), is told when
// the deck is opened; a save keeps naming it where it is and never writes an empty file in its
// place. What a save does with an own file is planned once (OwnFilePlanOf): the include's new name
// and the file written under it come from the same plan, so a deck never names a file its save
// did not write.

#include "textfiles/SolFile.h"

#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/UserPrompts.h"
#include "statements/LoadContext.h"

#include <algorithm>
#include <filesystem>

namespace {

const char kCantCreate[] = "Can't create file!";
// At most this many missing files are listed by name; the rest are counted.
constexpr std::size_t kListedMissingFiles = 10;

bool IsAbsoluteName(const std::string& value)
{
    return !value.empty() && (IsPathSeparator(value[0]) || (value.size() > 1 && value[1] == ':'));
}

// A name of a file beside the deck or in a folder below it: neither absolute nor through "..".
// Such a file goes with the deck as its z-segment files do; a file above or elsewhere is the user's.
bool IsInDeckFolderTree(const std::string& value)
{
    if (IsAbsoluteName(value))
        return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= value.size(); ++i)
        if (i == value.size() || IsPathSeparator(value[i])) {
            if (value.compare(start, i - start, "..") == 0)
                return false;
            start = i + 1;
        }
    return true;
}

// The statements of a companion file as a z-segment holds them once read, its includes left out:
// a save rewrites those to name their files from the deck's folder.
std::vector<std::string> StatementsBesideIncludes(const CKeywordLineList& lines)
{
    std::vector<std::string> texts;
    for (const CKeywordLine& line : lines.m_lines)
        if (line.m_strKeyword != "include")
            texts.push_back(line.m_strText);
    return texts;
}

std::string MissingIncludesText(const std::vector<std::string>& missing)
{
    std::string text = missing.size() == 1 ? "The deck includes a file that is missing or cannot be read:"
                                           : "The deck includes files that are missing or cannot be read:";
    for (std::size_t i = 0; i < missing.size() && i < kListedMissingFiles; ++i)
        text += "\n" + PathInMessage(missing[i]);
    if (missing.size() > kListedMissingFiles)
        text += "\n... and " + std::to_string(missing.size() - kListedMissingFiles) + " more";
    text += missing.size() == 1 ? "\nThe deck is opened without it. A save keeps the include and writes no file in its place."
                                : "\nThe deck is opened without them. A save keeps their includes and writes no file in their place.";
    return text;
}

}  // namespace

bool CSolFile::IsCompanionExtension(const std::string& extension)
{
    for (const Companion& companion : kCompanions)
        if (extension == companion.extension)
            return true;
    return false;
}

std::string CSolFile::IncludedFilePath(const std::string& folder, const std::string& value)
{
    return IsAbsoluteName(value) ? value : folder + value;
}

std::vector<std::string> CSolFile::IncludesOnDisk(const std::string& path)
{
    std::vector<std::string> named;
    CKeywordLineList lines;
    if (!ReadDeckFile(path, lines))
        return named;
    const std::string folder = PathFolder(ResolveExistingPath(path));
    for (const CKeywordLine& line : lines.m_lines)
        if (line.m_strKeyword == "include" && !line.GetParam("file").empty())
            named.push_back(ResolveExistingPath(IncludedFilePath(folder, line.GetParam("file"))));
    return named;
}

bool CSolFile::KeepsNameInPlace(const std::vector<CZSegment>& zsegs, int index, const std::string& value,
                                const std::vector<std::string>& onDisk)
{
    const std::string& folder = zsegs[static_cast<std::size_t>(index)].m_strMaterialFolder;
    if (folder.empty())
        return false;
    const std::string file = ResolveExistingPath(IncludedFilePath(folder, value));
    if (std::find(onDisk.begin(), onDisk.end(), file) == onDisk.end())
        return false;
    for (int k = 0; k < index; ++k) {
        const CZSegment& earlier = zsegs[static_cast<std::size_t>(k)];
        for (const CKeywordLine& line : earlier.m_MaterialLines.m_lines)
            if (line.m_strKeyword == "include" && !earlier.m_strMaterialFolder.empty() &&
                ResolveExistingPath(IncludedFilePath(earlier.m_strMaterialFolder, line.GetParam("file"))) == file)
                return false;
    }
    return true;
}

bool CSolFile::HoldsStatementsOf(const std::string& path, const std::string& extension, const CKeywordLineList& held)
{
    for (const Companion& companion : kCompanions)
        if (extension == companion.extension) {
            CZSegment read;
            CLoadContext context;
            return read.LoadStatementGroup(companion.group, path, context) &&
                   StatementsBesideIncludes(read.*companion.lines) == StatementsBesideIncludes(held);
        }
    return false;
}

const CKeywordLineList& CSolFile::GroupOf(const CZSegment& segment, const std::string& extension)
{
    for (const Companion& companion : kCompanions)
        if (extension == companion.extension)
            return segment.*companion.lines;
    static const CKeywordLineList kNone;
    return kNone;
}

bool CSolFile::IsOwnCompanionInclude(int index, const std::string& value) const
{
    if (!m_pDoc || index < 0 || index >= static_cast<int>(m_pDoc->zsegs.size()))
        return false;
    const std::string extension = PathExtension(value);
    if (!IsCompanionExtension(extension) || !IsInDeckFolderTree(value))
        return false;
    const CZSegment& segment = m_pDoc->zsegs[static_cast<std::size_t>(index)];
    // The block names it, as the first file of its kind: a second file of one kind cannot take the
    // one name the z-segment has for that kind.
    const CKeywordLine* first = nullptr;
    for (const CKeywordLine& line : segment.m_MaterialLines.m_lines)
        if (line.m_strKeyword == "include" && PathExtension(line.GetParam("file")) == extension) {
            first = &line;
            break;
        }
    if (!first || first->GetParam("file") != value)
        return false;
    // The z-segment holds the statements itself: a copy of another z-segment carries them.
    if (!GroupOf(segment, extension).IsEmpty())
        return true;
    for (int k = 0; k < ZSegmentsInUse(); ++k) {
        if (k == index)
            continue;
        for (const CKeywordLine& line : m_pDoc->zsegs[static_cast<std::size_t>(k)].m_MaterialLines.m_lines)
            if (line.m_strKeyword == "include" && line.GetParam("file") == value)
                return false;
    }
    return true;
}

// ------------------------------------------------------------------------------------------------
// Reading

void CSolFile::LoadBlockIncludes(const std::string& deckPath)
{
    m_missingIncludes.clear();
    if (!m_pDoc)
        return;
    // A deck named without a folder is in the current one: its blocks' files were read from there,
    // and a block with no folder is one that came from no deck, whose files a save writes from what
    // the z-segment holds (an include in them dissolved, every line end rewritten).
    std::string folder = PathFolder(deckPath);
    if (folder.empty() && !deckPath.empty())
        folder = "./";
    auto noteMissing = [&](const std::string& path) {
        if (std::find(m_missingIncludes.begin(), m_missingIncludes.end(), path) == m_missingIncludes.end())
            m_missingIncludes.push_back(path);
    };
    // Every block is read before any is classified: whether a file is shared shows only then.
    for (std::size_t index = 0; index < m_pDoc->zsegs.size(); ++index) {
        CZSegment& segment = m_pDoc->zsegs[index];
        if (segment.m_MaterialLines.IsEmpty())
            continue;
        segment.m_strMaterialFolder = folder;
        for (const CKeywordLine& line : segment.m_MaterialLines.m_lines) {
            const std::string value = line.GetParam("file");
            if (line.m_strKeyword != "include" || value.empty())
                continue;
            const std::string path = IncludedFilePath(folder, value);
            const std::string found = ResolveExistingPath(path);
            if (!IsOwnCompanionInclude(static_cast<int>(index), value)) {
                if (!FileExists(found))
                    noteMissing(path);
                continue;
            }
            if (!ReadableFileExists(found)) {
                noteMissing(path);
                continue;
            }
            for (const Companion& companion : kCompanions)
                if (PathExtension(value) == companion.extension) {
                    CLoadContext context;
                    std::string reason;
                    if (!segment.LoadStatementGroup(companion.group, found, context, &reason))
                        noteMissing(reason.empty() ? path : path + ": " + reason);
                }
        }
    }
}

void CSolFile::TellMissingIncludes() const
{
    if (!m_missingIncludes.empty())
        AfxMessageBox(MissingIncludesText(m_missingIncludes), MB_OK | MB_ICONEXCLAMATION);
}

// ------------------------------------------------------------------------------------------------
// Saving

bool CSolFile::IsSavedAsOwnFile(int index, const std::string& value) const
{
    if (!IsOwnCompanionInclude(index, value))
        return false;
    // A deck saved in place keeps its names: a block's file under another name than the
    // z-segment's ("extra.doping" of ridge2) stays that file, and no file of the z-segment's name
    // (which may be the user's) is written for it. Only a file the deck names, though.
    // A file in a folder below the deck is no different: under another name beside it, the new
    // deck would share it with the deck it came from, so it takes the z-segment's name there too.
    // Only a block that came from no deck was read from no folder: a file below it names nothing
    // the save could take along, and stays as written.
    const CZSegment& segment = m_pDoc->zsegs[static_cast<std::size_t>(index)];
    if (FindLastSeparator(value) != std::string::npos && segment.m_strMaterialFolder.empty())
        return false;
    return !m_bSavedInPlace || value == PathFileTitle(segment.m_strLayerFile) + PathExtension(value) ||
           !KeepsNameInPlace(m_pDoc->zsegs, index, value, m_includesOnDisk);
}

const CSolFile::OwnFilePlan& CSolFile::OwnFilePlanOf(int index, const std::string& value) const
{
    // A plan holds for the z-segment's file and folder it was made for.
    const CZSegment& segment = m_pDoc->zsegs[static_cast<std::size_t>(index)];
    const std::string key = std::to_string(index) + '\n' + value + '\n' + segment.m_strLayerFile + '\n' +
                            segment.m_strMaterialFolder;
    auto found = m_ownFilePlans.find(key);
    if (found == m_ownFilePlans.end())
        found = m_ownFilePlans.emplace(key, PlanOwnFile(index, value)).first;
    return found->second;
}

CSolFile::OwnFilePlan CSolFile::PlanOwnFile(int index, const std::string& value) const
{
    const CZSegment& segment = m_pDoc->zsegs[static_cast<std::size_t>(index)];
    const std::string extension = PathExtension(value);
    OwnFilePlan plan;
    plan.target = PathStripExtension(segment.m_strLayerFile) + extension;
    if (!segment.m_strMaterialFolder.empty()) {
        // The file as it is on the disk, not as this save may have staged it for another z-segment.
        const std::string source = ResolveExistingPath(IncludedFilePath(segment.m_strMaterialFolder, value));
        if (FileExists(source)) {
            // A file the save cannot read whole (past the limit, not a regular file) is not copied:
            // it stays where it is, and the include keeps naming it there.
            const CKeywordLineList& held = GroupOf(segment, extension);
            if (IsSameFile(source, ResolveWritePath(plan.target)))
                plan.kind = OwnFilePlan::kSame;
            else if (!held.IsEmpty() && !HoldsStatementsOf(source, extension, held)) {
                // Changed since the z-segment read it (another deck's now, after an Undo): the
                // file written holds what the z-segment holds.
                plan.kind = OwnFilePlan::kFromGroup;
                plan.bytes = held.StoreRawText();
            } else if (ReadableFileExists(source) && ReadFileBytes(source, kMaxLayerFileBytes, plan.bytes))
                plan.kind = OwnFilePlan::kCopy;
            else
                plan.kind = OwnFilePlan::kKeep;
            return plan;
        }
    }
    const CKeywordLineList& group = GroupOf(segment, extension);
    if (!group.IsEmpty()) {
        // The file is gone since it was read: the statements the z-segment holds put it back.
        plan.kind = OwnFilePlan::kFromGroup;
        plan.bytes = group.StoreRawText();
        return plan;
    }
    // Named but not found: nothing is known of it, so nothing is written in its place. A block that
    // came from no deck has nowhere its files were read from, and nothing to write.
    plan.kind = segment.m_strMaterialFolder.empty() ? OwnFilePlan::kNameOnly : OwnFilePlan::kKeep;
    return plan;
}

bool CSolFile::SavedIncludeValue(int index, const std::string& value, std::string& saved, bool tell)
{
    saved = value;
    if (!m_pDoc || index < 0 || index >= static_cast<int>(m_pDoc->zsegs.size()) || value.empty())
        return true;
    const CZSegment& segment = m_pDoc->zsegs[static_cast<std::size_t>(index)];
    // An own file the save writes takes the z-segment's name; one it cannot carry along (missing, or
    // unreadable) is kept where it is, as every other include is.
    if (IsSavedAsOwnFile(index, value) && OwnFilePlanOf(index, value).kind != OwnFilePlan::kKeep) {
        saved = PathFileTitle(segment.m_strLayerFile) + PathExtension(value);
        return true;
    }
    // Kept as written, unless the deck moves away from the file: then it names the same file from
    // its new folder. A missing file is named where it was looked for, so that the saved deck
    // still names it and not a file of the same name in its new folder.
    const std::string& from = segment.m_strMaterialFolder;
    const std::string to = PathFolder(segment.m_strLayerFile);
    if (from.empty() || IsAbsoluteName(value))
        return true;
    const std::string original = ResolveExistingPath(IncludedFilePath(from, value));
    if (FileExists(original) ? IsSameFile(original, ResolveExistingPath(IncludedFilePath(to, value)))
                             : IsSameFile(from, to))
        return true;
    saved = PathFromFolder(to, original);
    if (!saved.empty())
        return true;
    saved = value;
    if (!tell)
        return false;
    AfxMessageBox(std::string(kCantCreate) + "\n" + (m_strDestinationPath.empty() ? to : m_strDestinationPath) +
                      "\nThe deck includes " + original + ", which can't be named from the folder it is saved in.",
                  MB_OK);
    return false;
}

bool CSolFile::SaveMaterialLines(int index, CKeywordLineList& lines)
{
    lines.RemoveAll();
    const CZSegment& segment = m_pDoc->zsegs[static_cast<std::size_t>(index)];
    for (CKeywordLine line : segment.m_MaterialLines.m_lines) {
        if (line.m_strKeyword == "include") {
            const std::string value = line.GetParam("file");
            std::string saved;
            if (!SavedIncludeValue(index, value, saved))
                return false;
            if (IsSavedAsOwnFile(index, value) && !WriteOwnCompanionFile(index, value))
                return false;
            if (line.FindParamValue("file") || !saved.empty())
                line.SetParam("file", saved, true);
        }
        lines.Append(line);
    }
    m_savedMaterialLines[index] = lines;
    return true;
}

bool CSolFile::WriteOwnCompanionFile(int index, const std::string& value)
{
    const OwnFilePlan& plan = OwnFilePlanOf(index, value);
    if (plan.kind != OwnFilePlan::kCopy && plan.kind != OwnFilePlan::kFromGroup)
        return true;
    return WriteCompanionFile(plan.target, plan.bytes);
}

bool CSolFile::WriteDefaultCompanionFiles(const CZSegment& segment, const std::set<std::string>& included)
{
    const std::string stem = PathStripExtension(segment.m_strLayerFile);
    for (const std::string& extension : included) {
        const std::string path = stem + extension;
        // A file that is there is left as it is (the first z-segment's gain file goes along under
        // its new name, CopyCompanionFiles). But a simulator reads every file the deck includes: one
        // that is not there is written, empty.
        if (FileIsThere(path) || m_companionWrites.count(path) > 0)
            continue;
        if (!WriteCompanionFile(path, std::string()))
            return false;
    }
    return true;
}

bool CSolFile::WriteCompanionFile(const std::string& path, const std::string& bytes)
{
    if (m_bDeferCompanions) {
        m_companionWrites[path] = bytes;
        return true;
    }
    std::string reason;
    if (StoreBytes(path, bytes, &reason))
        return true;
    AfxMessageBox(std::string(kCantCreate) + "\n" + path + ": " + reason, MB_OK);
    return false;
}

bool CSolFile::StageNamedCompanionFiles(const CKeywordLineList& deck, const std::string& deckPath)
{
    m_bDeferCompanions = false;
    m_namedFiles.clear();
    const std::string folder = PathFolder(deckPath);
    bool inBlock = false;
    for (const CKeywordLine& line : deck.m_lines) {
        if (line.m_nLine < 0)
            continue;
        if (line.m_strKeyword == "begin_zmater")
            inBlock = true;
        else if (line.m_strKeyword == "end_zmater")
            inBlock = false;
        else if (inBlock && line.m_strKeyword == "include" && !line.GetParam("file").empty())
            m_namedFiles.insert(ResolveWritePath(IncludedFilePath(folder, line.GetParam("file"))));
    }
    m_bNamedKnown = true;
    std::map<std::string, std::string> writes;
    writes.swap(m_companionWrites);
    for (const auto& [path, bytes] : writes) {
        if (m_namedFiles.count(ResolveWritePath(path)) == 0)
            continue;
        const std::string clash = CompanionClash(path, bytes, deckPath);
        if (!clash.empty()) {
            AfxMessageBox(std::string(kCantCreate) + "\n" + path + ": " + clash + " Save the deck under another name.",
                          MB_OK);
            return false;
        }
        if (!WriteCompanionFile(path, bytes))
            return false;
    }
    return true;
}

std::string CSolFile::CompanionClash(const std::string& path, const std::string& bytes, const std::string& deckPath) const
{
    // A deck chosen as a link to "foo.doping" is named "foo", and so is its first z-segment's doping
    // file: written there too, the deck would take that file's place and include itself.
    if (IsSameWriteTarget(path, deckPath))
        return "the deck is saved under that name, and it cannot be a file it includes too.";
    // Another text of this save went there first (a file a z-segment includes, copied beside it):
    // one of the two would take the other's place.
    std::string staged;
    if (m_pFiles && m_pFiles->IsStaged(path) && m_pFiles->Read(path, staged) && staged != bytes)
        return "the save writes another file of that name.";
    return std::string();
}

void CSolFile::ApplySavedMaterialLines()
{
    if (!m_pDoc)
        return;
    const std::string folder = PathFolder(m_strDestinationPath);
    for (auto& [index, lines] : m_savedMaterialLines) {
        CZSegment& segment = m_pDoc->zsegs[static_cast<std::size_t>(index)];
        segment.m_MaterialLines = lines;
        segment.m_strMaterialFolder = folder.empty() ? PathFolder(segment.m_strLayerFile) : folder;
        // Saved by its bare name, the deck is in the current folder (see LoadBlockIncludes).
        if (segment.m_strMaterialFolder.empty() && !m_strDestinationPath.empty())
            segment.m_strMaterialFolder = "./";
    }
    m_savedMaterialLines.clear();
}
