#pragma once
// The decks a save could harm: every deck and ".layer" file in the folders the save writes into,
// in the folders beside the deck's own and in the folder of the deck the document came from, and
// that deck, each with the files it names on disk (DeckNamedFiles.h). A file one of them names is
// that deck's: a save gives its own files other names rather than take it over, and asks before it
// replaces one under a name the user chose, naming the decks.
//
// A file is named when it is the very file (device and inode) a deck reaches under the name it
// gives. A file that is not there yet is named when a deck looks for it and finds no file of its
// exact name (or finds one only ignoring case): the reader would then take the new file, whose name
// matches ignoring case, for it.
// The deck at the save's target, and every file of it, is the save's own and none of these.

#include "platform/FileSystem.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

class COwnFiles;

class COtherDecks {
public:
    // own: the files of the deck at the save's target, which are no other deck.
    explicit COtherDecks(const COwnFiles& own);

    // Every deck and ".layer" file in the folder (each folder once; a symbolic link there is an
    // alias of a deck elsewhere, not one of the folder's).
    void AddFolder(const std::string& folder);
    // The folders beside folder (its parent's sub-folders, one level down), at most kSiblingFolders
    // of them, in name order; a linked folder there leads elsewhere and is none of them.
    void AddSiblingFolders(const std::string& folder);
    // The folders of the files given, as the system knows them: the folder where each name lies and
    // the one a link there leads into.
    void AddFoldersOf(const std::vector<std::string>& files);
    // One deck or ".layer" file.
    void AddDeck(const std::string& path);

    // The decks (by their real paths, in the order found) that name the file a write of path goes
    // to.
    std::vector<std::string> Owners(const std::string& path) const;
    bool Names(const std::string& path) const { return !Owners(path).empty(); }
    // Whether a z-segment's files under title beside a deck in folder (the title with each of the
    // extensions: its ".layer" file and the companion files it writes) would take over a file: one
    // of them, not the target deck's, is named by another deck; is a link to a file or to nothing;
    // or, for a title the save made up (numbered on), is there at all by its exact name or differs
    // from a name there in case only.
    bool TitleTaken(const std::string& folder, const std::string& title, const std::vector<std::string>& extensions,
                    bool madeUp) const;

    // Decks that name files by paths such as "../dst/new.gain" lie in a folder beside the one they
    // name, as devices of one project do; a bound on those read keeps a save beside a folder of
    // thousands from reading every deck there.
    static constexpr std::size_t kSiblingFolders = 256;

private:
    struct Deck {
        std::string path;                  // its real path
        std::set<FileIdentity> files;      // the named files that exist
        std::set<std::string> missing;     // the named files not found: real folder and lower-cased name
    };

    const COwnFiles& m_own;
    std::set<std::string> m_folders;
    std::set<FileIdentity> m_decks;
    std::vector<Deck> m_found;
};
