#pragma once
// The decks a save could harm: every deck and ".layer" file in the folders the save writes into,
// in the folders near the deck's own and in the folder of the deck the document came from, and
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
    // The folders near folder, where the decks of one project lie and name each other's files by
    // paths such as "../dst/new.gain" or "sub/../new.gain": folder and its parent, each with its
    // sub-folders kLevelsDown levels down, nearest first; a linked folder there leads elsewhere and
    // is none of them. The folder and its parent are read whole; below them the reading stops
    // after kEntriesExamined entries.
    void AddNearbyFolders(const std::string& folder);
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
    // of them is named by another deck (even when the target deck names it too, unless the deck is
    // saved in place), or is there by its exact name (a file, a link, a folder) without the target
    // deck naming it; or, for a title numbered on, differs from a name there in case only.
    bool TitleTaken(const std::string& folder, const std::string& title, const std::vector<std::string>& extensions,
                    bool madeUp, bool inPlace = false) const;
    // TitleTaken for a name the save made up, given as the file's path.
    bool MadeUpNameTaken(const std::string& path) const;

    // A project's decks lie in the folder of the device, beside it, or a folder or two below; a
    // bound on the entries read keeps a save into a folder such as a home folder, with many thousands
    // of files below it, to a moment's reading of the nearest folders. Some tens of thousands of
    // entries hold hundreds of device folders with their decks, outputs and meshes.
    static constexpr int kLevelsDown = 2;
    static constexpr std::size_t kEntriesExamined = 20000;

private:
    // The owners with every ".layer" file a deck found names replaced by its decks, each once.
    std::vector<std::string> DecksAmong(const std::vector<std::string>& owners) const;

    struct Deck {
        std::string path;                  // its real path
        std::set<FileIdentity> files;      // the named files that exist
        std::set<std::string> missing;     // the named files not found: real folder and lower-cased name
    };

    const COwnFiles& m_own;
    std::set<std::string> m_folders;
    std::set<std::string> m_decks;     // the real paths of the decks added
    std::vector<Deck> m_found;
    std::size_t m_examined = 0;  // entries listed so far, files and folders
};
