/*
 * Walks the include statements of a save's ".layer" files depth-first, reading each text through
 * the file transaction and parsing it only when the word "include" occurs in it. Of and Named
 * share Follow. Both collect the followed paths in found, so a file reached again (by
 * IsSameWriteTarget) is not followed twice, which also ends include cycles. Named also keeps each
 * distinct spelling of an included path. Nesting is cut off past kMaxIncludeDepth.
 */
#include "document/SavedIncludes.h"

#include "platform/Archive.h"
#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "statements/KeywordLineList.h"

#include <algorithm>

std::vector<std::string> CSavedIncludes::Of(const CFileTransaction& files, const std::vector<std::string>& layerFiles)
{
    std::vector<std::string> found;
    for (const std::string& layer : layerFiles)
        Follow(files, layer, 0, found, nullptr);
    return found;
}

std::vector<std::string> CSavedIncludes::Named(const CFileTransaction& files, const std::vector<std::string>& layerFiles)
{
    std::vector<std::string> found;
    std::vector<std::string> named;
    for (const std::string& layer : layerFiles)
        Follow(files, layer, 0, found, &named);
    return named;
}

void CSavedIncludes::Follow(const CFileTransaction& files, const std::string& path, int depth,
                            std::vector<std::string>& found, std::vector<std::string>* named)
{
    std::string bytes;
    // A large device's files seldom include anything: those are not parsed again.
    if (depth > kMaxIncludeDepth || !files.Read(path, bytes) || bytes.find("include") == std::string::npos)
        return;
    CKeywordLineList lines;
    CArchive archive;
    archive.OpenLoadFromMemory(std::move(bytes), path);
    lines.SerializeFlat(archive);
    archive.Close();
    // Named from the including file's folder, as the reader looks for it.
    const std::string folder = PathFolder(path);
    for (const CKeywordLine& line : lines.m_lines) {
        if (line.m_strKeyword != "include")
            continue;
        const std::string name = Trim(line.GetParam("file"));
        if (name.empty())
            continue;
        // The name is taken relative to the including file's folder, not the layer's. A file
        // included from an included file is therefore looked for beside that file.
        const std::string included = folder + NativePath(name);
        // named compares exact strings, so two spellings of one file both land here, while found
        // below compares write targets.
        if (named && std::find(named->begin(), named->end(), included) == named->end())
            named->push_back(included);
        if (std::any_of(found.begin(), found.end(),
                        [&](const std::string& seen) { return IsSameWriteTarget(seen, included); }))
            continue;
        // The path is recorded before the recursion, so a file that includes itself stops at the
        // check above instead of recursing.
        found.push_back(included);
        Follow(files, included, depth + 1, found, named);
    }
}
