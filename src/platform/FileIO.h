#pragma once
// Byte-exact file reading and safe writing. Nothing is translated: line ends are what the caller
// writes (CR LF for statement files).
//
// Reading takes regular files only: a FIFO would wait for a writer for ever and a device such as
// /dev/zero never ends. Every read has a limit, which the caller gives: the size a file reports is
// not trusted (a /proc file reports 0 and may never end, a file may grow while it is read), so a
// read stops as soon as it has passed the limit, whatever the size says, and the file is refused.
//
// Writing goes to a temporary file beside the target, named ".<name>.saving-XXXXXX" so that a save
// killed part-way leaves a file a user can tell for what it is. The temporary file is written,
// synced, closed and renamed over the target only when all of that worked, so a failed or
// interrupted save never leaves a half-written file. While it writes, the writer holds a lock on
// its temporary file. A name of that form proves nothing about who made the file (a user may keep
// a file so named, and a deck may include it), so no writer removes a file for its name: the
// hidden files of a save cut off part-way are removed only by the settling of its commit record,
// which names them (FileSetRecovery.h). So every write has a record: a writer of one file (a
// copy, an exported workbook, a series' file) settles the target's folder and makes an empty
// record there before its temporary file, which takes the record's six characters, and removes
// the record once the file is in place or gone; the writers of a file set share the set's record.
//
// A write goes to the name exactly as given (see ResolveWritePath in Path.h): through a symbolic
// link to the file it leads to; never over a file of that name in another case. A target whose mode
// bits forbid writing is refused, as editors refuse it, even where the system would let root
// replace it. The system calls go through the installable FileCalls() service (FileCalls.h).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class CIntentRecordFile;

// The largest ".layer" file the program opens: far above any real device, below what would
// exhaust memory. The files a device reads with it (a deck's members, included files, the
// companions of a deck) and the files of its folder get the same limit.
constexpr std::size_t kMaxLayerFileBytes = std::size_t(256) * 1024 * 1024;

// Reads the whole file (path resolved with ResolveExistingPath), at most maxBytes of it. False when
// it cannot be read, is not a regular file or holds more than maxBytes; refusal (when given)
// then says why in a few words when the file is there but is not one that is read ("It is not a
// regular file.", "It is larger than 256 MB."), and is emptied otherwise. A file that holds more
// than its size says is counted, not kept, until it is known to fit.
bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string* refusal = nullptr);
// Reads the file as ReadFileBytes does, handing each piece read to take instead of keeping it;
// take returns false to stop early. Pieces of a file that turns out to be larger than maxBytes are
// handed over before it is refused.
bool ReadFilePieces(const std::string& path, std::size_t maxBytes,
                    const std::function<bool(const char* data, std::size_t size)>& take,
                    std::string* refusal = nullptr);
// Copies a file that is not read into memory (a simulator's output beside a device, of any size)
// piece by piece to a safely written target (CAtomicFileWriter). A file that is no regular file,
// or gives more bytes than its size said when it was opened (a file of /proc), is refused with the
// reason, as is a copy that cannot be written; the target is then left as it was.
enum class StreamedCopy { copied, notRead, notWritten };
StreamedCopy CopyFileStreamed(const std::string& from, const std::string& to, std::string& reason);
// The refusal of a file larger than maxBytes: "It is larger than 256 MB."
std::string TooLargeText(std::size_t maxBytes);

// Whether a file can be opened for reading, told without reading it.
enum class FileReadCheck {
    readable,    // a regular file of at most the size asked for, which this user may read
    cannotOpen,  // missing, or not readable by this user
    notRegular,  // a folder, FIFO, device or socket
    tooLarge,
};
// Checks path; reason tells why it cannot be read, in a few words ("No such file or directory",
// "It is not a regular file.", "It is larger than 256 MB.").
FileReadCheck CheckReadableFile(const std::string& path, std::size_t maxBytes, std::string& reason);

// Why a write may not replace the file at path (links followed), "" when it may or there is none:
// "It is not a regular file." for a folder, device, FIFO or socket, "Permission denied (the file is
// read-only)" for a file whose mode bits forbid writing. The writer refuses such a target; a save
// asks this before any question, so that it never asks about a file it then cannot write.
std::string ReplaceRefusal(const std::string& path);

// Writes bytes to path through a temporary file and a rename, as a file set of one file
// (FileTransaction.h): the folder is settled first, and a crash while it writes leaves only files
// that the next settling removes. False (target untouched) on failure.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// A file being written: created as a temporary file beside the target by Open, renamed over the
// target by Commit. Destroying it without Commit removes the temporary file and its record.
class CAtomicFileWriter {
public:
    CAtomicFileWriter();
    ~CAtomicFileWriter();
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // Creates the temporary file for target under a record of its own (see above), once the
    // target's folder is settled; false when the target may not be replaced (read-only, not a
    // regular file), the folder holds a save cut off that cannot be settled, or the folder cannot
    // take a new file.
    bool Open(const std::string& target);
    // Open for a file of a set (FileTransaction.h), without a record of its own: with the temporary
    // file's six unique characters given (those of the commit record of the set, which names it by
    // them) the file is made under exactly that name, and Open fails when one is there; with ""
    // (a set put in place without a commit point) under six characters of the system's choice.
    bool Open(const std::string& target, const std::string& uniquePart);
    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const std::string& bytes);
    bool Write(const void* data, std::size_t size);
    // Syncs, closes and renames over the target (keeping an existing target's permissions).
    bool Commit();
    // Commit in its steps, for a save of several files that are put in place together: Finish
    // syncs and closes the temporary file, Place renames it over the target, Release ends the
    // save's lock (and removes the writer's own record).
    bool Finish();
    bool Place();
    void Release();
    // For a file set that syncs its folder once for all its files: Place without the folder sync.
    bool PlaceWithoutFolderSync();
    // The temporary file between Open and Place ("" otherwise).
    const std::string& TempPath() const { return m_tempPath; }
    // Closes and removes the temporary file; the target stays as it was.
    void Abort();
    // The file that Commit replaces (links followed).
    const std::string& Target() const { return m_target; }
    // After a failure: the system's reason ("Permission denied", "No space left on device").
    const std::string& ErrorText() const { return m_strError; }

    // The name part every temporary file of target carries before its six random characters.
    static std::string TempNamePrefix(const std::string& targetName);

private:
    int m_fd = -1;
    int m_lockFd = -1;  // a second handle on the temporary file that keeps its lock until the end
    bool m_failed = false;
    std::string m_target;
    std::string m_tempPath;
    std::string m_strError;
    // The record a writer of one file makes for itself (none when it writes for a file set).
    std::unique_ptr<CIntentRecordFile> m_record;

    bool Fail(int error);
    bool Fail(const std::string& reason);
    // Fails and removes the temporary file at once.
    bool FailAndAbort(int error);
    void ReleaseLock();
    bool OpenTemporary(const std::string& target, bool ownRecord, const std::string& uniquePart);
    // Settles the folder and makes the writer's own record in it; false with the reason.
    bool MakeOwnRecord(const std::string& folder, const std::string& name);
    // Removes the writer's own record when its temporary file is gone (else the record stays, to
    // name it), and lets it go.
    void RemoveOwnRecord(bool tempGone);
};
