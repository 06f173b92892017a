/*
 * Lists the files a deck or ".layer" file names, in two forms: Of gives each as found on disk,
 * Spelled as the statements write it. Both read the deck's own statements, add the files
 * CSavedIncludes finds they include, and drop repeats while keeping first order.
 */
#include "document/DeckNamedFiles.h"

#include "document/InterruptedSaves.h"
#include "document/SavedIncludes.h"
#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "textfiles/SolFile.h"

#include <set>

namespace {

// The files a deck's own statements name, by the paths its reader looks for them at.
std::vector<std::string> DeckStatementFiles(const std::string& deck)
{
    std::vector<std::string> named;
    CKeywordLineList lines;
    // An unreadable deck names nothing.
    if (!CSolFile::ReadDeckFile(deck, lines))
        return named;
    // The reader looks in the folder the deck really lies in.
    const std::string folder = PathFolder(ResolveDocumentPath(deck));
    for (const CKeywordLine& line : lines.m_lines) {
        if (line.m_strKeyword == "include" && !line.GetParam("file").empty()) {
            named.push_back(CSolFile::IncludedFilePath(folder, line.GetParam("file")));
        } else if (line.m_strKeyword == "load_mesh") {
            const std::string mesh = line.GetParam("mesh_inf");
            // The name up to its first dot, plus ".layer": "ring.v2.inf" gives "ring.layer", and
            // "ring" without a dot gives "ring.layer" too.
            if (!mesh.empty())
                named.push_back(folder + mesh.substr(0, mesh.find('.')) + ".layer");
        }
    }
    return named;
}

}  // namespace

bool CDeckNamedFiles::IsDeckName(const std::string& path) { return Contains(ToLowerAscii(PathFileName(path)), ".sol"); }

std::vector<std::string> CDeckNamedFiles::Of(const std::string& path)
{
    std::vector<std::string> direct;
    // A ".layer" file stands in for itself only to find its includes; it is not listed.
    if (IsDeckName(path))
        direct = DeckStatementFiles(path);
    else
        direct.push_back(path);
    // Resolved first, so the includes are read from the file as it lies on disk.
    for (std::string& file : direct)
        file = ResolveExistingPath(file);
    const CFileTransaction onDisk;
    std::vector<std::string> named = IsDeckName(path) ? direct : std::vector<std::string>{};
    for (const std::string& included : CSavedIncludes::Of(onDisk, direct))
        named.push_back(ResolveExistingPath(included));
    std::vector<std::string> once;
    std::set<std::string> seen;
    // The first occurrence wins, so the order is that in which files were first named.
    for (const std::string& file : named)
        if (seen.insert(file).second)
            once.push_back(file);
    return once;
}

std::vector<std::string> CDeckNamedFiles::Spelled(const std::string& path)
{
    std::vector<std::string> direct;
    if (IsDeckName(path))
        direct = DeckStatementFiles(path);
    else
        direct.push_back(path);
    // Nothing is resolved here, so two spellings of one file both stay.
    const CFileTransaction onDisk;
    std::vector<std::string> named = IsDeckName(path) ? direct : std::vector<std::string>{};
    for (const std::string& included : CSavedIncludes::Named(onDisk, direct))
        named.push_back(included);
    std::vector<std::string> once;
    std::set<std::string> seen;
    for (const std::string& file : named)
        if (seen.insert(file).second)
            once.push_back(file);
    return once;
}
