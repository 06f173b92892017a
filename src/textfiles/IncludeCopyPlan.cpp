/*
 * Keeps a map from the resolved write path of each planned copy to the resolved path of the file
 * it is made from, beside a set of reserved paths, a blocked and a taken callback and an optional
 * folder prefix. HoldIncludedFiles walks the include statements recursively and plans each
 * existing file they reach as a copy of itself. Later copies are checked with HeldByAnother, and a
 * path held by another file gets a name from NameApart. Every lookup goes through CopyKey, so two
 * spellings of one write target share one key.
 */
#include "textfiles/IncludeCopyPlan.h"

#include "platform/Archive.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "statements/KeywordLineList.h"
#include "statements/LoadContext.h"
#include "textfiles/LayerFileUpdaterText.h"

#include <sys/stat.h>

#include <cctype>
#include <utility>

namespace {

// Where a copy at path goes, one key however the path is spelled.
std::string CopyKey(const std::string& path) { return ResolveWritePath(path); }

}  // namespace

CIncludeCopyPlan::CIncludeCopyPlan(NameTaken taken) : m_taken(std::move(taken)) {}

void CIncludeCopyPlan::HoldIncludedFiles(const CLoadContext& loaded)
{
    for (const auto& include : loaded.m_Includes) {
        CKeywordLine line;
        line.Parse(include.second);
        // Each top-level include starts at depth 0 in the context's include folder, with the file
        // name taken from the parsed statement.
        HoldIncludedFiles(loaded.m_strIncludeFolder, layer_updater::IncludeFileName(line), loaded, 0);
    }
}

void CIncludeCopyPlan::HoldIncludedFiles(const std::string& folder, const std::string& name,
                                         const CLoadContext& loaded, int depth)
{
    // The depth limit ends include chains that run too deep.
    if (name.empty() || depth > kMaxIncludeDepth)
        return;
    const std::string path = ResolveExistingPath(folder + NativePath(name));
    // A file already held is neither planned nor read again, which also ends cycles of files that
    // include each other.
    if (!FileExists(path) || m_copies.count(CopyKey(path)) > 0)
        return;
    // Planned before it is opened, so the file is held even when it cannot be read, and a file
    // that includes itself finds its own key already there.
    Plan(path, path);
    CArchive archive;
    if (!loaded.OpenForLoad(archive, path))
        return;
    CKeywordLineList lines;
    lines.SerializeFlat(archive);
    for (const CKeywordLine& line : lines.m_lines)
        if (line.m_strKeyword == "include")
            HoldIncludedFiles(PathFolder(path), layer_updater::IncludeFileName(line), loaded, depth + 1);
}

void CIncludeCopyPlan::Plan(const std::string& path, const std::string& source)
{
    // emplace keeps the first source planned for a key: a later Plan to the same path leaves it
    // unchanged.
    m_copies.emplace(CopyKey(path), ResolveExistingPath(source));
}

bool CIncludeCopyPlan::Holds(const std::string& path) const { return m_copies.count(CopyKey(path)) > 0; }

void CIncludeCopyPlan::Reserve(const std::string& path) { m_reserved.insert(CopyKey(path)); }

bool CIncludeCopyPlan::HeldByAnother(const std::string& path, const std::string& source) const
{
    // A path leading out of the kept folder counts as held whatever the source.
    if (LeadsOut(path))
        return true;
    const auto planned = m_copies.find(CopyKey(path));
    const std::string from = ResolveExistingPath(source);
    // The file itself there (under its name, or a link to it) is not written: nothing blocks it.
    if (planned == m_copies.end())
        return m_reserved.count(CopyKey(path)) > 0 || (m_blocked && m_blocked(path) && !IsSameFile(from, path));
    // With a plan there, the same source, by resolved path or by IsSameFile, is no conflict; any
    // other source is.
    return planned->second != from && !IsSameFile(planned->second, from);
}

bool CIncludeCopyPlan::LeadsOut(const std::string& path) const
{
    const std::string key = CopyKey(path);
    // An empty folder sets no limit; otherwise the key must begin with the folder text exactly.
    return !m_within.empty() && key.compare(0, m_within.size(), m_within) != 0;
}

bool CIncludeCopyPlan::Unavailable(const std::string& path) const
{
    return LeadsOut(path) || m_reserved.count(CopyKey(path)) > 0 || (m_blocked && m_blocked(path)) || (m_taken && m_taken(path));
}

std::string CIncludeCopyPlan::NameApart(const std::string& folder, const std::string& name) const
{
    const std::string base = NativePath(folder);
    const std::string native = NativePath(name);
    // A name made up takes no entry that is there, whatever it is.
    const auto noEntry = [](const std::string& at) {
        struct stat st;
        return ::lstat(ResolveWriteEntry(at).c_str(), &st) != 0;
    };
    // Checks each folder part of the name from the left; the first part with no entry ends the
    // check, and a plain folder lets it go on.
    for (std::size_t slash = native.find('/'); slash != std::string::npos; slash = native.find('/', slash + 1)) {
        const std::string below = native.substr(0, slash);
        struct stat st;
        if (::lstat((base + below).c_str(), &st) != 0)
            break;
        if (S_ISDIR(st.st_mode))
            continue;
        // No plain folder: whatever name the file takes in it, it cannot be made there.
        const std::string renamed = NumberedOn(base + below, noEntry);
        // For "inc/clad.inc" with "inc" a file, only the folder is renamed ("inc_1/clad.inc"), and
        // it needs only that no entry has that name.
        return PathFolder(below) + renamed + native.substr(slash);
    }
    const std::string path = base + native;
    // The file name is numbered on until no copy is planned there, no entry exists and the path is
    // not Unavailable.
    return PathFolder(native) + NumberedOn(path, [&](const std::string& at) {
               return m_copies.count(CopyKey(at)) == 0 && noEntry(at) && !Unavailable(at);
           });
}

std::string CIncludeCopyPlan::NumberedOn(const std::string& path, const std::function<bool(const std::string&)>& isFree)
{
    const std::string folder = PathFolder(path);
    const std::string name = PathFileName(path);
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    const std::string title = name.substr(0, name.size() - extension.size());
    std::size_t stemEnd = title.size();
    while (stemEnd > 0 && std::isdigit(static_cast<unsigned char>(title[stemEnd - 1])))
        --stemEnd;
    // Trailing digits count as a number only when there are one to nine of them: "clad" gives stem
    // "clad_" from 1 ("clad_1.inc"), "clad_1" goes on at 2. A name whose only dot is first, like
    // ".inc", has no extension and gives ".inc_1".
    const bool numbered = stemEnd < title.size() && title.size() - stemEnd < 10;
    const std::string stem = numbered ? title.substr(0, stemEnd) : title + "_";
    // The loop has no bound: it returns only when isFree accepts a candidate.
    for (long counter = numbered ? std::stol(title.substr(stemEnd)) + 1 : 1;; ++counter) {
        const std::string candidate = stem + std::to_string(counter) + extension;
        if (isFree(folder + candidate))
            return candidate;
    }
}
