#pragma once
// The files a save may replace without a question. A save writes the document's files under the
// names the document gives them now (a deck's ".layer" files after its title, their companion
// files, the included files a ".layer" file needs beside it), and a file of such a name may already
// lie in the folder without being one of the document's: replacing it would lose a file of the
// user's. The files that are the document's own are those it was opened with (the deck or ".layer"
// file, every file the deck names, every z-segment's ".layer" file) while it is saved under the
// name it was opened with; after a Save As under another name the deck it was opened as stays and
// keeps naming its files, so only a z-segment saved back into its own ".layer" file keeps that
// file. Own too are the file the save was asked to write (Save keeps the document's own name; Save
// As asked before it replaced a file) and the files a command staged before the save began, after
// asking about them itself (an import's). A file that keeps its bytes loses nothing. Every other
// file the save would replace is asked about, in one question naming them all, before anything is
// written.

#include <set>
#include <string>
#include <vector>

class CFileTransaction;

class COwnFiles {
public:
    // What the question calls the document: "deck" or "document".
    explicit COwnFiles(std::string owner) : m_owner(std::move(owner)) {}

    void Add(const std::string& path);
    // A deck, the ".layer" files its "load_mesh" statements name and the files its includes name.
    void AddDeck(const std::string& deck);
    // Every file the transaction holds already.
    void AddStaged(const CFileTransaction& files);
    // Each file of `before` that `after` names at the same place: a part of the document saved
    // back into the file it was read from.
    void AddKeptFiles(const std::vector<std::string>& before, const std::vector<std::string>& after);

    // The staged files that would replace a file of another's: one that exists, is not the
    // document's own and does not hold the staged bytes already.
    std::vector<std::string> ForeignReplaced(const CFileTransaction& files) const;
    // True when the save may go on: no staged file replaces a file of another's, or the user agreed
    // to replace them.
    bool ConfirmReplacing(const CFileTransaction& files) const;
    // The question that names the files.
    std::string QuestionText(const std::vector<std::string>& paths) const;

private:
    bool IsOwn(const std::string& path) const;

    std::string m_owner;
    std::set<std::string> m_paths;  // as a write of each goes (ResolveWritePath)
};
