#include "document/OtherDecks.h"

#include "document/DeckNamedFiles.h"
#include "document/OwnFiles.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// A file's real folder with its "/" and its name lower-cased: how a missing file is matched by a
// new file whose name differs only in case.
std::string NameIgnoringCase(const std::string& path)
{
    const std::string real = ResolveWritePath(path);
    const std::size_t slash = real.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : real.substr(0, slash + 1);
    return folder + ToLowerAscii(real.substr(folder.size()));
}

bool IsDeckOrLayerName(const std::string& name)
{
    return CDeckNamedFiles::IsDeckName(name) || Contains(ToLowerAscii(name), ".layer");
}

// A link under a name the save gives its own files leads to a file that is not the deck's (or to
// none): written through, that file would change or one would appear where the link leads. The
// title is numbered on instead; a link to a device or a folder is refused as the file itself is.
bool LeadsToAFileOrNowhere(const std::string& entry, const struct stat& linkStatus)
{
    struct stat st;
    return S_ISLNK(linkStatus.st_mode) && (::stat(entry.c_str(), &st) != 0 || S_ISREG(st.st_mode));
}

// True when the folder of path holds an entry whose name is path's ignoring case: a new file beside
// it would be taken for it by a reader that ignores case, or it for the new file.
bool HasNameIgnoringCase(const std::string& path)
{
    const std::string entry = ResolveWriteEntry(path);
    const std::string name = ToLowerAscii(PathFileName(entry));
    std::vector<std::string> names;
    ListFolderFiles(PathFolder(entry), "", names, false);
    ListSubfolders(PathFolder(entry), names);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return ToLowerAscii(n) == name; });
}

std::string WithSlash(const std::string& folder) { return !folder.empty() && folder.back() == '/' ? folder : folder + "/"; }

}  // namespace

COtherDecks::COtherDecks(const COwnFiles& own) : m_own(own) {}

void COtherDecks::AddFolder(const std::string& folder)
{
    std::string real = ResolveWritePath(folder.empty() ? std::string(".") : folder);
    while (real.size() > 1 && real.back() == '/')
        real.pop_back();
    if (!m_folders.insert(real).second)
        return;
    std::vector<std::string> names;
    ListFolderFiles(real, "", names, false);
    // A symbolic link is another name of a deck that lies where it leads, not a deck of this folder.
    struct stat st;
    for (const std::string& name : names)
        if (IsDeckOrLayerName(name) && ::lstat((real + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            AddDeck(real + "/" + name);
}

void COtherDecks::AddSiblingFolders(const std::string& folder)
{
    std::string real = ResolveWritePath(folder.empty() ? std::string(".") : folder);
    while (real.size() > 1 && real.back() == '/')
        real.pop_back();
    const std::string parent = PathFolder(real);
    if (parent.empty() || parent == real)
        return;
    std::vector<std::string> names;
    ListSubfolders(parent, names);
    struct stat st;
    std::size_t read = 0;
    for (const std::string& name : names) {
        const std::string sibling = WithSlash(parent) + name;
        if (read == kSiblingFolders)
            break;
        if (::lstat(sibling.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            AddFolder(sibling);
            ++read;
        }
    }
}

void COtherDecks::AddFoldersOf(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        AddFolder(PathFolder(ResolveWriteEntry(file)));
        AddFolder(PathFolder(ResolveWritePath(file)));
    }
}

void COtherDecks::AddDeck(const std::string& path)
{
    FileIdentity identity;
    if (path.empty() || !IdentifyFile(path, identity) || m_own.Holds(path) || !m_decks.insert(identity).second)
        return;
    Deck deck;
    deck.path = ResolveWritePath(path);
    for (const std::string& file : CDeckNamedFiles::Of(path)) {
        FileIdentity named;
        if (IdentifyFile(file, named))
            deck.files.insert(named);
        else
            deck.missing.insert(NameIgnoringCase(file));
    }
    // A name found only ignoring case is the deck's too under its own spelling: a file made there
    // would be read in place of the one found.
    struct stat st;
    for (const std::string& file : CDeckNamedFiles::Spelled(path))
        if (::lstat(ResolveWriteEntry(file).c_str(), &st) != 0)
            deck.missing.insert(NameIgnoringCase(file));
    if (!deck.files.empty() || !deck.missing.empty())
        m_found.push_back(std::move(deck));
}

std::vector<std::string> COtherDecks::Owners(const std::string& path) const
{
    std::vector<std::string> owners;
    if (path.empty())
        return owners;
    FileIdentity identity;
    const bool exists = IdentifyFile(path, identity);
    const std::string name = exists ? std::string() : NameIgnoringCase(path);
    for (const Deck& deck : m_found)
        if (exists ? deck.files.count(identity) > 0 : deck.missing.count(name) > 0)
            owners.push_back(deck.path);
    return owners;
}

bool COtherDecks::TitleTaken(const std::string& folder, const std::string& title,
                             const std::vector<std::string>& extensions, bool madeUp) const
{
    for (const std::string& extension : extensions) {
        const std::string path = folder + title + extension;
        if (m_own.Holds(path))
            continue;
        struct stat st;
        const std::string entry = ResolveWriteEntry(path);
        if (::lstat(entry.c_str(), &st) != 0) {
            if (Names(path) || (madeUp && HasNameIgnoringCase(path)))
                return true;
            continue;
        }
        if (Names(path) || madeUp || LeadsToAFileOrNowhere(entry, st))
            return true;
    }
    return false;
}
