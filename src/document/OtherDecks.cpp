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
    m_examined += names.size();
    // A symbolic link is another name of a deck that lies where it leads, not a deck of this folder.
    struct stat st;
    for (const std::string& name : names)
        if (IsDeckOrLayerName(name) && ::lstat((real + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            AddDeck(real + "/" + name);
}

void COtherDecks::AddNearbyFolders(const std::string& folder)
{
    std::string real = ResolveWritePath(folder.empty() ? std::string(".") : folder);
    while (real.size() > 1 && real.back() == '/')
        real.pop_back();
    // Nearest first, a level at a time, so that the bound cuts off the farthest folders only.
    std::vector<std::string> level{real};
    std::string parent = PathFolder(real);
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    if (!parent.empty() && parent != real)
        level.push_back(parent);
    std::set<std::string> walked;
    // The folder and its parent are read whole, however many files they hold (a folder of a
    // simulator's outputs beside the decks): the bound is on the walk below them.
    std::size_t belowFrom = m_examined;
    for (int depth = 0; depth <= kLevelsDown && !level.empty(); ++depth) {
        std::vector<std::string> below;
        for (const std::string& current : level) {
            if (depth > 0 && m_examined - belowFrom >= kEntriesExamined)
                return;
            // The folder itself is one of its parent's sub-folders.
            if (!walked.insert(current).second)
                continue;
            AddFolder(current);
            if (depth == kLevelsDown)
                continue;
            std::vector<std::string> names;
            ListSubfolders(current, names);
            m_examined += names.size();
            // A linked folder leads elsewhere: the decks there are found where they lie, if at all.
            struct stat st;
            for (const std::string& name : names) {
                const std::string sub = WithSlash(current) + name;
                if (::lstat(sub.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                    below.push_back(sub);
            }
        }
        level.swap(below);
        if (depth == 0)
            belowFrom = m_examined;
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
    // Each deck once by its real path: a deck with other names (hard links) is found under each
    // of them, as the user knows it by each, and a question names every one.
    if (path.empty() || !IdentifyFile(path, identity) || m_own.Holds(path) ||
        !m_decks.insert(ResolveWritePath(path)).second)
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
    return DecksAmong(owners);
}

std::vector<std::string> COtherDecks::DecksAmong(const std::vector<std::string>& owners) const
{
    // A z-segment's ".layer" file is part of its deck, which names every file it includes too: the
    // user knows the device by its deck. A ".layer" file no deck found names stands on its own.
    std::vector<std::string> decks;
    auto add = [&](const std::string& path) {
        if (std::find(decks.begin(), decks.end(), path) == decks.end())
            decks.push_back(path);
    };
    for (const std::string& owner : owners) {
        bool inDeck = false;
        FileIdentity layer;
        if (!CDeckNamedFiles::IsDeckName(owner) && IdentifyFile(owner, layer))
            for (const Deck& deck : m_found)
                if (CDeckNamedFiles::IsDeckName(deck.path) && deck.files.count(layer) > 0) {
                    inDeck = true;
                    add(deck.path);
                }
        if (!inDeck)
            add(owner);
    }
    return decks;
}

bool COtherDecks::TitleTaken(const std::string& folder, const std::string& title,
                             const std::vector<std::string>& extensions, bool madeUp, bool inPlace) const
{
    for (const std::string& extension : extensions) {
        const std::string path = folder + title + extension;
        // A link there to a file in another folder is the user's way to that file, whoever names
        // it: the deck's file goes under a name of its own, the link and its file kept as they are.
        if (COwnFiles::LinksIntoAnotherFolder(path))
            return true;
        // A file a deck saved over shares with another deck stays that deck's too: rewritten, it
        // would change the other deck without a word. A deck saved in place keeps the files it
        // shares as the user made it share them.
        if (m_own.Holds(path) && (inPlace || !Names(path)))
            continue;
        if (Names(path))
            return true;
        // The save made the name up from the deck's: an entry of that exact name that the target
        // deck does not name is someone else's, whatever it holds (a stand-alone ".layer" file, a
        // copy with equal bytes, a folder, a device, a read-only file), and numbering on takes
        // nothing from anyone where asking or refusing would leave the deck unsaved.
        struct stat st;
        if (::lstat(ResolveWriteEntry(path).c_str(), &st) == 0)
            return true;
        if (madeUp && HasNameIgnoringCase(path))
            return true;
    }
    return false;
}

bool COtherDecks::MadeUpNameTaken(const std::string& path) const
{
    const std::string name = PathFileName(path);
    const std::size_t dot = name.rfind('.');
    const std::size_t titleEnd = dot == std::string::npos || dot == 0 ? name.size() : dot;
    return TitleTaken(PathFolder(path), name.substr(0, titleEnd), {name.substr(titleEnd)}, true);
}
