#pragma once
// Every deck of a folder tree and the files each names, found the way the simulators' readers find
// them and apart from the program's own code: a deck is a regular file whose name holds ".sol"
// (ignoring case) or ".layer"; a ".sol" deck names, from the folder it really lies in, the
// ".layer" file of each "load_mesh" statement (its mesh file's name up to the first ".") and the
// file of each include statement; every file named, and a ".layer" deck itself, names the files
// its include statements give, from the folder of the name it was reached by, in turn. A name that
// no file has exactly is looked for ignoring case, one component at a time. A symbolic link is an
// alias of the deck it leads to, not a deck of its own.

#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct TreeDeck {
    std::string path;                 // its real path
    std::set<std::string> named;      // the real paths of the files it names (not itself)
};

class TreeDecks {
public:
    // The decks below root.
    static TreeDecks Find(const std::string& root);
    // The files one deck (at its real path) names.
    static std::set<std::string> NamedBy(const std::string& deck);

    // The decks (real paths) naming the file at its real path, leaving out those in `except`.
    std::set<std::string> Owners(const std::string& file, const std::set<std::string>& except = {}) const;
    // The same, with the decks naming a file that was a hard link to it when the decks were found:
    // the program tells files apart by what they are, so it may name such a deck as the file's.
    std::set<std::string> OwnersByIdentity(const std::string& file, const std::set<std::string>& except = {}) const;
    const std::map<std::string, TreeDeck>& All() const { return m_decks; }
    bool Has(const std::string& deck) const { return m_decks.count(deck) > 0; }

private:
    void NoteIdentity(const std::string& real);

    std::map<std::string, TreeDeck> m_decks;
    // Every regular file below the root and every file a deck names, by real path: its device and
    // inode when the decks were found.
    std::map<std::string, std::pair<dev_t, ino_t>> m_identities;
};

// The names, from the folder of the ".layer" file at layer, of every file it includes, followed
// through the files those include in turn ("inc/sub/cladding.inc"): the names a save that takes the
// file into another folder gives the copies it takes along.
std::set<std::string> IncludedNames(const std::string& layer);

// What each file of a set holds (by real path): its device and inode, and its bytes; a file that
// is not there holds nothing. A save puts every file it writes in place by a rename, so a file it
// wrote has another inode even when its bytes are the same.
struct FileState {
    bool exists = false;
    std::pair<dev_t, ino_t> identity{0, 0};
    std::string bytes;
    bool operator==(const FileState& other) const
    {
        return exists == other.exists && identity == other.identity && bytes == other.bytes;
    }
};
FileState StateOf(const std::string& real);
