#pragma once
// A set of files written as one: a save of several files that belong together (a ".sol" deck with
// its z-segment ".layer" files and their companion files) either replaces all of them or none.
//
// While a save prepares its files it stages their bytes here (Stage) and reads what it staged
// back (Read), so that a pass working on a file written by an earlier pass sees that file. Commit
// first settles the folders it writes into (FileSetRecovery.h: what an earlier save cut off is
// finished or undone), then writes every staged file to a temporary file beside its target
// (CAtomicFileWriter) and syncs it. A failure while writing removes every temporary file and
// leaves every target as it was. Every file that could not be written is listed, not only the
// first.
//
// A set of several files is put in place through one commit point, as a database commits a
// transaction that spans several files. Its intent record (FileSetRecord.h) is made first, empty,
// and every temporary and kept file of the set takes the record's six unique characters, so that
// whatever a crash leaves is named by a record. Once all files are written, each old file is kept
// under a second name, the record is filled with every target, temporary and kept file, synced,
// and its folder synced; only then are the temporary files renamed over their targets, the folders
// synced again, the kept files removed and the record last. A crash before the record is on the
// disk leaves the old files; after it, whoever finds the record finishes the save. A rename that
// fails in the running program puts back the files already replaced. A set of one file is simply
// renamed over its target, and its folder synced, but it too makes its record first and leaves it
// empty: a crash while it is written leaves a temporary file that the record, cut short, names by
// its six characters, so the next settling of the folder removes it (and nothing of its name alone).
//
// A record names only files of its own folder and of folders below it (whoever settles a folder
// acts on nothing outside it, FileSetRecord.h). Its folder is the one the set's shallowest files
// lie in: a deck save writes the deck and its z-segment files beside the deck and the files they
// include in folders below it ("inc/sub/cladding.inc"), and its record lies beside the deck, where
// the next open of the deck settles it. A set whose files do not all lie in that folder or below it
// through real folders (which no save of the program makes, unless a file of the set is a link into
// another folder) is put in place file by file, as without the commit point: each file is whole, a
// failure puts back the files already replaced, but a crash may leave some replaced.
//
//     CFileTransaction files;
//     files.Stage(deckPath, deckText);
//     files.Stage(layerPath, layerText);
//     if (!files.Commit()) { ...files.Failures() ... }

#include <memory>
#include <string>
#include <vector>

class CAtomicFileWriter;
class CIntentRecordFile;

class CFileTransaction {
public:
    // A file that could not be written, with the system's reason.
    struct Failure {
        std::string path;
        std::string reason;
    };

    CFileTransaction() = default;
    CFileTransaction(const CFileTransaction&) = delete;
    CFileTransaction& operator=(const CFileTransaction&) = delete;

    // The bytes path is to hold once the transaction commits; a later Stage of the same file
    // replaces them.
    void Stage(const std::string& path, const std::string& bytes);
    // The staged bytes of path, or else the file's bytes on disk; false when neither exists. The
    // files of a set are structure files: one on disk is read with their limit (kMaxLayerFileBytes,
    // FileIO.h), and refusal (when given) says why one that is there was refused.
    bool Read(const std::string& path, std::string& bytes, std::string* refusal = nullptr) const;
    bool IsStaged(const std::string& path) const;
    // Staged, or a file on disk under that exact name (a file whose name matches only ignoring case
    // is another file, which a write of path would not replace).
    bool Exists(const std::string& path) const;
    int GetCount() const { return static_cast<int>(m_files.size()); }
    // The staged files' paths, in the order they were first staged.
    std::vector<std::string> StagedPaths() const;

    // What is staged at a moment, to go back to (ReturnTo) when a save prepares its files over
    // again, another name given to one of them.
    class Mark;
    Mark Marked() const;
    void ReturnTo(const Mark& mark);

    // Writes every staged file (see above); true when all are in place. The staged files are
    // dropped either way.
    bool Commit();
    // Tests and benchmarks only: false puts a set in place without the commit point (each file
    // renamed and its folder synced in turn, nothing settled first), as saves were made before.
    static void UseCommitPoint(bool use);

    // After a failed Commit: every file that could not be written.
    const std::vector<Failure>& Failures() const { return m_failures; }
    // "path: reason" per failed file, one a line.
    std::string FailureText() const;

private:
    struct Staged {
        std::string key;   // the file a write of the path goes to (ResolveWritePath)
        std::string path;  // as given
        std::string bytes;
    };
    using Writers = std::vector<std::unique_ptr<CAtomicFileWriter>>;

    // The folder of the set's commit record: the folder the set's shallowest files lie in, when
    // every other file lies in a folder below it, reached through real folders (not links).
    static bool FindRecordFolder(const std::vector<Staged>& files, std::string& recordFolder);
    int IndexOf(const std::string& path) const;
    bool SettleFolders(const std::vector<Staged>& files);
    bool PlaceOne(const Staged& file, CAtomicFileWriter& writer);
    bool PlaceOneByOne(const std::vector<Staged>& files, Writers& writers);
    bool PlaceThroughRecord(const std::vector<Staged>& files, Writers& writers, const std::string& recordFolder,
                            CIntentRecordFile& record);
    const Staged* Find(const std::string& path) const;

    std::vector<Staged> m_files;
    std::vector<Failure> m_failures;
};

class CFileTransaction::Mark {
    friend class CFileTransaction;
    std::vector<Staged> m_files;
};
