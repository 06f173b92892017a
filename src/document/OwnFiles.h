#pragma once
// The files a save may replace without a question. A save writes the document's files under the
// names the document gives them now (a deck's ".layer" files after its title, their companion
// files, the included files a ".layer" file needs beside it), and a file of such a name may already
// lie in the folder without being one of the document's: replacing it would lose a file of the
// user's. The files a save may replace unasked are those the deck (or ".layer" file) at its target
// names on disk: that file, the ".layer" files of its "load_mesh" statements and the files its
// includes name. What the document remembers of the files it was read from does not count: after
// a Save As under another name the deck it was read as stays and keeps naming its files, and after
// an Undo the records may name files of that other deck. Own too are the files a command staged
// before the save began, after asking about them itself (an import's), and files that do not exist
// yet. A file of the user's that keeps its bytes loses nothing; but a file another deck names
// (OtherDecks.h) is that deck's whatever it holds: shared, the next save of either deck would
// change the other's. Every other file the save would replace is asked about, in one question
// naming them all by their real paths, each with the decks that name it, before anything is
// written.
//
// Files are told apart by what they are, their device and inode, never by how a path spells them:
// one file reached through a linked folder or another spelling is still that file, and a file that
// only matches a name ignoring case is another file. A save writes through a symbolic link to a file
// beside it, so that file is the one asked about; it never writes through a link to a file in
// another folder (LinksIntoAnotherFolder), never creates a file where a link leads nowhere, nor
// writes one outside the folder it saves into (a linked folder there leads elsewhere),
// and a file it could not write (a folder, a device, a read-only file) is refused before any
// question.

#include "platform/FileSystem.h"

#include <set>
#include <string>
#include <vector>

class CFileTransaction;
class COtherDecks;

class COwnFiles {
public:
    // What the question calls the document: "deck" or "document". savedFile is the file the save
    // writes: its folder, as the system knows it, is the one the save may make files in.
    COwnFiles(std::string owner, const std::string& savedFile);

    // A file that replaces another file (or has none to replace).
    struct Replaced {
        std::string path;                 // the real path of the file replaced
        std::vector<std::string> owners;  // the decks that name it
        std::string staged;               // the staged path that replaces it
    };

    void Add(const std::string& path);
    // A deck and every file it names (DeckNamedFiles.h): its z-segment files, their includes, the
    // files of its material blocks.
    void AddDeck(const std::string& deck);
    // A ".layer" file and the files it includes.
    void AddLayerFile(const std::string& layer);
    // Every file the transaction holds already.
    void AddStaged(const CFileTransaction& files);
    // True when path is one of the files added: the same file, however spelled.
    bool Holds(const std::string& path) const;
    // The saved file's folder as the system knows it, with its "/": no write leaves it.
    const std::string& RealFolder() const { return m_folder; }
    // A deck saved in place keeps the files it shares with another deck as the user made it share
    // them. Saved over another deck, the files that deck shares with a third one are the third's
    // too, and replacing one is asked about like a file of another's.
    void AskAboutShared(bool ask) { m_askShared = ask; }

    // Why the staged files cannot be written as they stand ("" when they can): a file to be made
    // where a symbolic link leads nowhere, a file made or replaced outside the saved file's folder
    // or through a link to a file in another folder, or a folder where a file is to go.
    std::string Refusal(const CFileTransaction& files) const;
    // Why staged files that do not exist yet cannot be made ("" when they can): another deck looks
    // for a file under the name, in this case or another, and would read the new file instead of
    // the one it finds now. The save cannot name such a file apart (an included file's copy).
    std::string TakenNamesRefusal(const CFileTransaction& files, const COtherDecks& others) const;
    // The staged files that would replace a file of another's: one that exists and is not the
    // document's own, unless no other deck names it and it holds the staged bytes already. A copy of
    // an included file (among copies) is asked about whatever its bytes: the file under its name
    // is the user's, and the saved deck would name it and rewrite it from then on.
    std::vector<Replaced> ForeignReplaced(const CFileTransaction& files, const COtherDecks* others,
                                          const std::vector<std::string>& copies = {}) const;
    // The copies of included files a save writes, under the names their include statements give:
    // the user chose the include's name, not the file under it, so the save may give a copy a name
    // of its own instead, unless it is among fixed (CLayerFileUpdater::FixedCopyNames).
    struct IncludeCopies {
        std::vector<std::string> copies;
        std::vector<std::string> fixed;
    };
    // What No to the question does, as the question says it: the question says nothing of it when
    // no copy of an included file is asked about (nothing is saved then, as the user expects).
    enum class OnNo { unsaid, namesApart, savesNothing };
    // True when the save may go on: nothing is refused (else a message says why), and no staged
    // file replaces a file of another's or the user agreed to replace them. When every file asked
    // about is a copy that can take a name of its own and renamed is given, the question says so
    // and No puts them in renamed, for the save to be prepared again with those copies named apart.
    // When a copy is asked about but No cannot name every file apart, the question says that No
    // saves nothing: a question about a copy must not leave the user expecting a copy of its own.
    bool ConfirmReplacing(const CFileTransaction& files, const COtherDecks* others = nullptr,
                          const IncludeCopies& includeCopies = {}, std::vector<std::string>* renamed = nullptr) const;
    // The question that names the files, each with the decks that name it, and says what No does.
    std::string QuestionText(const std::vector<Replaced>& replaced, OnNo onNo = OnNo::unsaid) const;
    // Why a file cannot be written at path ("" when it can), as Refusal gives it for a staged file.
    std::string RefusalOf(const std::string& path) const;
    // True when a file staged at path would be refused (RefusalOf, TakenNamesRefusal): a copy of an
    // included file goes under a name apart instead.
    bool RefusesNewFileAt(const std::string& path, const COtherDecks& others) const;
    // Why a save of the owner ("deck", "document") may not go to the name chosen ("" when it may):
    // the name is a symbolic link into another folder (to any file, the document's own too), or
    // beside it to a file that is not the document's own (documentFile, the file it was read from or
    // saved as): another deck or, for a ".layer" name, another ".layer" file. Written through it, the file and the files saved
    // beside it would land beside the file the link leads to, not where the user chose, or the
    // file it leads to would be rewritten as the document. A name whose file has other names (a
    // hard link) is refused as a link to that file would be, naming another name when one lies
    // beside it.
    static std::string ChosenLinkRefusal(const std::string& owner, const std::string& chosen,
                                         const std::string& documentFile);
    // True when the name path gives is a symbolic link to a file in another folder (another deck's
    // folder, a folder below, anywhere). A write through it would make its temporary file beside
    // that file and put it in place there, outside the folder the user saves into: a save never
    // writes a file of its own there, but names its file apart (OtherDecks::TitleTaken), and refuses
    // a file it cannot name apart.
    static bool LinksIntoAnotherFolder(const std::string& path);

private:
    // ChosenLinkRefusal for a name that is no symbolic link: a deck or ".layer" file with other
    // names (hard links) than the document's own file is another file as a link to one is.
    static std::string HardLinkRefusal(const std::string& owner, const std::string& chosen,
                                       const std::string& documentFile);
    // RefusalOf, and a file staged under a name that is a link to a file in another folder
    // (LinksIntoAnotherFolder).
    std::string StagedRefusalOf(const std::string& path) const;

    std::string m_owner;
    std::string m_folder;                // the saved file's real folder, with its "/"
    std::set<FileIdentity> m_files;      // the own files that exist
    std::set<std::string> m_unmade;      // the own files not there yet, as a write of each goes
    bool m_askShared = false;            // see AskAboutShared
};
