#include "document/OwnFiles.h"

#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "textfiles/SolFile.h"

#include <utility>

void COwnFiles::Add(const std::string& path)
{
    if (!Trim(path).empty())
        m_paths.insert(ResolveWritePath(path));
}

void COwnFiles::AddDeck(const std::string& deck)
{
    if (Trim(deck).empty() || !PathNamesKind(deck, ".sol"))
        return;
    Add(deck);
    CKeywordLineList lines;
    if (!CSolFile::ReadDeckFile(deck, lines))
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
        if (!file.empty())
            Add(folder + file);
    }
}

void COwnFiles::AddStaged(const CFileTransaction& files)
{
    for (const std::string& path : files.StagedPaths())
        Add(path);
}

bool COwnFiles::IsOwn(const std::string& path) const { return m_paths.count(ResolveWritePath(path)) > 0; }

std::vector<std::string> COwnFiles::ForeignReplaced(const CFileTransaction& files) const
{
    std::vector<std::string> foreign;
    for (const std::string& path : files.StagedPaths()) {
        if (!FileExists(path) || IsOwn(path))
            continue;
        // A file that keeps its bytes loses nothing.
        std::string onDisk, staged;
        if (ReadFileBytes(path, kMaxLayerFileBytes, onDisk) && files.Read(path, staged) && onDisk == staged)
            continue;
        foreign.push_back(path);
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
    const std::vector<std::string> foreign = ForeignReplaced(files);
    return foreign.empty() || AfxMessageBox(QuestionText(foreign), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
