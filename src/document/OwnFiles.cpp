#include "document/OwnFiles.h"

#include "platform/FileIO.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "textfiles/SolFile.h"

#include <sys/stat.h>

#include <utility>

namespace {

const char kCantCreate[] = "Can't create file!";

// The folder of a path as a write of it goes, with its "/"; "" for a bare name.
std::string RealFolderOf(const std::string& path)
{
    const std::string real = ResolveWritePath(path);
    const std::size_t slash = real.rfind('/');
    return slash == std::string::npos ? std::string() : real.substr(0, slash + 1);
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

COwnFiles::COwnFiles(std::string owner, const std::string& savedFile)
    : m_owner(std::move(owner)), m_folder(RealFolderOf(savedFile))
{
}

void COwnFiles::Add(const std::string& path)
{
    if (Trim(path).empty())
        return;
    FileIdentity identity;
    if (IdentifyFile(path, identity))
        m_files.insert(identity);
    else
        m_unmade.insert(ResolveWritePath(path));
}

bool COwnFiles::Holds(const std::string& path) const
{
    if (Trim(path).empty())
        return false;
    FileIdentity identity;
    if (IdentifyFile(path, identity))
        return m_files.count(identity) > 0;
    return m_unmade.count(ResolveWritePath(path)) > 0;
}

void COwnFiles::AddDeck(const std::string& deck)
{
    if (Trim(deck).empty() || !PathNamesKind(deck, ".sol"))
        return;
    Add(deck);
    // Only a deck at the target itself names files: a deck whose name matches only ignoring case is
    // another deck, which the reader would open in its place.
    FileIdentity identity;
    CKeywordLineList lines;
    if (!IdentifyFile(deck, identity) || !CSolFile::ReadDeckFile(deck, lines))
        return;
    // The deck reader looks for every file the deck names in the deck's folder.
    const std::string folder = PathFolder(ResolveExistingPath(deck));
    for (const CKeywordLine& line : lines.m_lines) {
        std::string file;
        if (line.m_strKeyword == "include") {
            file = PathFileName(line.GetParam("file"));
        } else if (line.m_strKeyword == "load_mesh") {
            const std::string mesh = line.GetParam("mesh_inf");
            if (!mesh.empty())
                file = mesh.substr(0, mesh.find('.')) + ".layer";
        }
        // Found as the reader finds it, ignoring case when no file has the name's exact case.
        if (!file.empty())
            Add(ResolveExistingPath(folder + file));
    }
}

void COwnFiles::AddLayerFile(const std::string& layer)
{
    if (Trim(layer).empty())
        return;
    Add(layer);
    FileIdentity identity;
    CKeywordLineList lines;
    if (!IdentifyFile(layer, identity) || !CSolFile::ReadDeckFile(layer, lines))
        return;
    // An include names its file from the including file's folder.
    const std::string folder = PathFolder(ResolveExistingPath(layer));
    for (const CKeywordLine& line : lines.m_lines)
        if (line.m_strKeyword == "include" && !line.GetParam("file").empty())
            Add(ResolveExistingPath(CSolFile::IncludedFilePath(folder, line.GetParam("file"))));
}

void COwnFiles::AddStaged(const CFileTransaction& files)
{
    for (const std::string& path : files.StagedPaths())
        Add(path);
}

std::string COwnFiles::RefusalOf(const std::string& path) const
{
    const std::string real = ResolveWritePath(path);
    struct stat st;
    if (::stat(real.c_str(), &st) == 0)
        // Worded as the writer words it, so a folder is refused alike whichever step finds it.
        return S_ISDIR(st.st_mode) ? path + ": It is not a regular file." : std::string();
    // The file would be made: where a link leads nowhere it would appear in a place the user never
    // chose, and outside the saved file's folder (through a linked folder) it would be a file the
    // user cannot see there.
    if (IsSymbolicLink(ResolveWriteEntry(path)))
        return path + ": it is a symbolic link to " + real + ", which does not exist; no file is made there.";
    if (!m_folder.empty() && !StartsWith(real, m_folder))
        return path + ": it would be made in " + PathFolder(real) + ", outside " + m_folder +
               ", where a symbolic link leads.";
    return std::string();
}

std::string COwnFiles::Refusal(const CFileTransaction& files) const
{
    std::string refusal;
    for (const std::string& path : files.StagedPaths()) {
        const std::string reason = RefusalOf(path);
        if (!reason.empty())
            refusal += (refusal.empty() ? "" : "\n") + reason;
    }
    return refusal;
}

std::vector<std::string> COwnFiles::ForeignReplaced(const CFileTransaction& files) const
{
    std::vector<std::string> foreign;
    for (const std::string& path : files.StagedPaths()) {
        FileIdentity identity;
        if (!IdentifyFile(path, identity) || m_files.count(identity) > 0)
            continue;
        // A file that keeps its bytes loses nothing.
        const std::string real = ResolveWritePath(path);
        std::string onDisk, staged;
        if (ReadFileBytes(real, kMaxLayerFileBytes, onDisk) && files.Read(path, staged) && onDisk == staged)
            continue;
        foreign.push_back(real);
    }
    return foreign;
}

std::string COwnFiles::QuestionText(const std::vector<std::string>& paths) const
{
    std::string text = "The save would replace ";
    text += paths.size() == 1 ? "this file, which is not one of the " + m_owner + "'s files:"
                              : "these files, which are not files of the " + m_owner + ":";
    for (const std::string& path : paths)
        text += "\n" + path;
    text += "\nReplace ";
    text += paths.size() == 1 ? "it?" : "them?";
    return text;
}

bool COwnFiles::ConfirmReplacing(const CFileTransaction& files) const
{
    const std::string refusal = Refusal(files);
    if (!refusal.empty()) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + refusal, MB_OK);
        return false;
    }
    const std::vector<std::string> foreign = ForeignReplaced(files);
    return foreign.empty() || AfxMessageBox(QuestionText(foreign), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
