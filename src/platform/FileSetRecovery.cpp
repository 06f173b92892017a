#include "platform/FileSetRecovery.h"

#include "platform/FileCalls.h"
#include "platform/FileSetRecord.h"
#include "platform/UniqueName.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kFolderReadOnly[] = "Permission denied (the folder is read-only)";
// A record names a few files per z-segment of a deck; one larger than this was not written by a save.
constexpr std::size_t kMaxRecordBytes = std::size_t(1) << 20;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The reason a folder cannot take changes, "" when it can. A folder without any write bit counts
// as read-only even for a user the system would let write, as a read-only file does.
std::string WhyNotWritable(const std::string& folder)
{
    const std::string path = folder.empty() ? "." : folder;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return std::strerror(errno);
    if ((st.st_mode & 0222) == 0)
        return kFolderReadOnly;
    if (::access(path.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return std::string();
}

// The whole bytes of an open file, at most limit of them; false when it cannot be read or is
// longer.
bool ReadAll(int fd, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    char buffer[8192];
    for (;;) {
        if (bytes.size() > limit)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Whether the file at path holds exactly the bytes an entry was to put there.
bool HoldsNewBytes(const std::string& path, const CFileSetRecord::Entry& entry)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_size) != entry.size)
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    std::string bytes;
    const bool read = ReadAll(fd, bytes, static_cast<std::size_t>(st.st_size));
    ::close(fd);
    return read && bytes.size() == entry.size && CFileSetRecord::Hash(bytes.data(), bytes.size()) == entry.hash;
}

// The files' names, the first few of a long list and how many more.
std::string JoinNames(const std::vector<std::string>& paths)
{
    constexpr std::size_t kNamed = 4;
    std::string text;
    for (std::size_t i = 0; i < paths.size() && i < kNamed; ++i)
        text += (text.empty() ? "" : ", ") + NameOf(paths[i]);
    if (paths.size() > kNamed)
        text += " and " + std::to_string(paths.size() - kNamed) + " more";
    return text;
}

// How far the files of a record cut short are looked for below its folder: a deck's included files
// lie a few folders down, and a folder tree this large is not one a save wrote into.
constexpr int kMaxSweepDepth = 16;
constexpr int kMaxSweepEntries = 100000;

// Whether name is that of a temporary or kept file made by the save whose record ends in
// uniquePart: a save gives all its hidden files its record's six unique characters.
bool IsFileOfRecord(const std::string& name, const std::string& uniquePart)
{
    return CFileSetRecord::IsLeftoverName(name) &&
           name.compare(name.size() - kUniquePartLength, kUniquePartLength, uniquePart) == 0;
}

// Removes, in folder and the folders below it (never through a link), the files of the record
// whose name ends in uniquePart that no running save holds; budget bounds the entries looked at.
// How many it removed.
int SweepFilesOfRecordIn(const std::string& folder, const std::string& uniquePart, int depth, int& budget)
{
    std::vector<std::string> files;
    std::vector<std::string> folders;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    while (dirent* entry = ::readdir(dir)) {
        if (--budget < 0)
            break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        if (::lstat((folder + name).c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            folders.push_back(name);
        else if (S_ISREG(st.st_mode) && IsFileOfRecord(name, uniquePart))
            files.push_back(name);
    }
    ::closedir(dir);
    int swept = 0;
    for (const std::string& name : files) {
        const std::string path = folder + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlink(path.c_str()) == 0)
            ++swept;
        ::close(fd);
    }
    if (depth < kMaxSweepDepth)
        for (const std::string& name : folders)
            swept += SweepFilesOfRecordIn(folder + name + "/", uniquePart, depth + 1, budget);
    return swept;
}

// The hidden files of a save whose record, named recordName in folder, is cut short: the record
// names them by its six unique characters, which the save gave each of them, beside the record
// and in the folders below it where it wrote included files.
int SweepFilesOfRecord(const std::string& folder, const std::string& recordName)
{
    int budget = kMaxSweepEntries;
    return SweepFilesOfRecordIn(folder, recordName.substr(recordName.size() - kUniquePartLength), 0, budget);
}

// One record being dealt with: its entries as whole paths, and what became of it.
class RecordRecovery {
public:
    RecordRecovery(const std::string& folder, const std::string& recordPath, CFileSetRecovery::Report& report)
        : m_folder(folder), m_record(recordPath), m_report(report)
    {
    }

    // A record cut short: nothing was renamed before it was whole. False when it could not be
    // dealt with (the report says why).
    bool UndoCutRecord()
    {
        // Its temporary and kept files go first, while the record still names them by its unique
        // characters, then the record.
        m_report.sweptLeftovers += SweepFilesOfRecord(m_folder, NameOf(m_record));
        if (!RemoveRecord())
            return false;
        ++m_report.cutRecords;
        return true;
    }

    // A whole record of the commit's form (its names lie in the folder).
    bool Run(std::vector<CFileSetRecord::Entry> entries)
    {
        for (CFileSetRecord::Entry& entry : entries) {
            entry.target = m_folder + entry.target;
            entry.temp = m_folder + entry.temp;
            if (!entry.kept.empty())
                entry.kept = m_folder + entry.kept;
        }
        // Once the record was whole the renames began: a file no longer under its temporary name
        // was renamed already when its target holds the new bytes, and is lost otherwise.
        std::vector<bool> placed(entries.size());
        bool lost = false;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (IsRegularFile(entries[i].temp))
                continue;
            placed[i] = HoldsNewBytes(entries[i].target, entries[i]);
            lost = lost || !placed[i];
        }
        return lost ? Undo(entries, placed) : Finish(entries, placed);
    }

private:
    std::string m_folder;
    std::string m_record;
    CFileSetRecovery::Report& m_report;

    bool Refuse(int error) { return Refuse(std::string(std::strerror(error))); }
    bool Refuse(const std::string& reason)
    {
        m_report.refusedRecord = m_record;
        m_report.refusedReason = reason;
        return false;
    }

    // The record's folder and every folder below it that a file of the record lies in.
    bool SyncFolders(const std::vector<CFileSetRecord::Entry>& entries)
    {
        std::set<std::string> folders{m_folder};
        for (const CFileSetRecord::Entry& entry : entries)
            folders.insert(FolderOf(entry.target));
        for (const std::string& folder : folders)
            if (FileCalls().SyncFolder(folder.c_str()) != 0)
                return Refuse(errno);
        return true;
    }

    bool RemoveRecord() { return FileCalls().Remove(m_record.c_str()) == 0 || errno == ENOENT || Refuse(errno); }

    bool Finish(const std::vector<CFileSetRecord::Entry>& entries, const std::vector<bool>& placed)
    {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!placed[i] && FileCalls().Rename(entries[i].temp.c_str(), entries[i].target.c_str()) != 0)
                return Refuse(errno);
        }
        if (!SyncFolders(entries))
            return false;
        // The kept files go before the record that names them; one that stays keeps the record.
        for (const CFileSetRecord::Entry& entry : entries)
            if (!entry.kept.empty() && FileCalls().Remove(entry.kept.c_str()) != 0 && errno != ENOENT)
                return Refuse(errno);
        if (!RemoveRecord())
            return false;
        for (const CFileSetRecord::Entry& entry : entries)
            m_report.finished.push_back(entry.target);
        return true;
    }

    bool Undo(const std::vector<CFileSetRecord::Entry>& entries, const std::vector<bool>& placed)
    {
        // The files already renamed get their old files back, last first.
        for (std::size_t i = entries.size(); i-- > 0;) {
            const CFileSetRecord::Entry& entry = entries[i];
            if (!placed[i])
                continue;
            if (entry.kept.empty()) {
                if (FileCalls().Remove(entry.target.c_str()) != 0 && errno != ENOENT)
                    return Refuse(errno);
            } else if (IsRegularFile(entry.kept) &&
                       FileCalls().Rename(entry.kept.c_str(), entry.target.c_str()) != 0) {
                return Refuse(errno);
            }
        }
        for (const CFileSetRecord::Entry& entry : entries)
            if (IsRegularFile(entry.temp) && FileCalls().Remove(entry.temp.c_str()) != 0)
                return Refuse(errno);
        if (!SyncFolders(entries))
            return false;
        for (const CFileSetRecord::Entry& entry : entries)
            if (!entry.kept.empty() && IsRegularFile(entry.kept))
                FileCalls().Remove(entry.kept.c_str());
        if (!RemoveRecord())
            return false;
        for (const CFileSetRecord::Entry& entry : entries)
            m_report.undone.push_back(entry.target);
        return true;
    }
};

// Whether every folder on the way from the record's folder down to subfolder ("inc/sub/") that
// exists is a folder of its own there, not a link (which could lead out of the folder).
bool StepsThroughOwnFolders(const std::string& folder, const std::string& subfolder)
{
    for (std::size_t slash = subfolder.find('/'); slash != std::string::npos; slash = subfolder.find('/', slash + 1)) {
        struct stat st;
        if (::lstat((folder + subfolder.substr(0, slash)).c_str(), &st) == 0 ? !S_ISDIR(st.st_mode) : errno != ENOENT)
            return false;
    }
    return true;
}

// Whether every name of a record that exists in the folder is a file of its own there: the commit
// writes only regular files, so a name that is a link (which could lead out of the folder), a
// folder or a device is not one of its names, and a file below the folder is reached through
// folders, not links. The renames and removals of a recovery never follow a link at the end of a
// name, so a name changed into one after this check still acts on the name in the folder.
bool NamesPlainFiles(const std::string& folder, const std::vector<CFileSetRecord::Entry>& entries)
{
    for (const CFileSetRecord::Entry& entry : entries) {
        if (!StepsThroughOwnFolders(folder, CFileSetRecord::SubfolderOf(entry.target)))
            return false;
        for (const std::string* name : {&entry.target, &entry.temp, &entry.kept}) {
            if (name->empty())
                continue;
            struct stat st;
            if (::lstat((folder + *name).c_str(), &st) == 0 ? !S_ISREG(st.st_mode) : errno != ENOENT)
                return false;
        }
    }
    return true;
}

// What a record's file holds, as far as a recovery is concerned.
enum class RecordState {
    held,     // a save that still runs holds it, or it is gone
    ignored,  // not a record the commit writes: left as it is
    cut,      // cut short: the record alone is removed
    whole,    // a whole record of the commit's form
};

// Reads the record at folder + name (which an open file of it, fd, locks while it is dealt with).
RecordState ReadRecord(int fd, const std::string& folder, const std::string& name,
                       std::vector<CFileSetRecord::Entry>& entries)
{
    // A save that still runs holds its record's lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? RecordState::held : RecordState::ignored;
    struct stat st;
    std::string bytes;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_size) > kMaxRecordBytes || !ReadAll(fd, bytes, kMaxRecordBytes))
        return RecordState::ignored;
    if (!CFileSetRecord::Decode(bytes, entries))
        return CFileSetRecord::BeginsAsRecord(bytes) ? RecordState::cut : RecordState::ignored;
    if (!CFileSetRecord::HasCommitForm(name, entries) || !NamesPlainFiles(folder, entries))
        return RecordState::ignored;
    return RecordState::whole;
}

// Deals with the record named name in folder; false when the folder could not be settled.
bool RecoverRecord(const std::string& folder, const std::string& name, CFileSetRecovery::Report& report)
{
    const std::string path = folder + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)  // else dealt with by someone else meanwhile
            report.ignoredRecords.push_back(path);
        return true;
    }
    std::vector<CFileSetRecord::Entry> entries;
    const RecordState state = ReadRecord(fd, folder, name, entries);
    bool settled = true;
    if (state == RecordState::ignored) {
        report.ignoredRecords.push_back(path);
    } else if (state != RecordState::held) {
        const std::string notWritable = WhyNotWritable(folder);
        if (!notWritable.empty()) {
            report.refusedRecord = path;
            report.refusedReason = notWritable;
            settled = false;
        } else {
            RecordRecovery recovery(folder, path, report);
            settled = state == RecordState::cut ? recovery.UndoCutRecord() : recovery.Run(entries);
        }
    }
    ::close(fd);
    return settled;
}

}  // namespace

std::string CFileSetRecovery::Report::StatusText() const
{
    std::string text;
    if (!finished.empty())
        text += "Finished a save that was cut off: " + JoinNames(finished) + ".";
    if (!undone.empty())
        text += std::string(text.empty() ? "" : " ") + "Undid a save that was cut off; as before it: " +
                JoinNames(undone) + ".";
    if (cutRecords > 0)
        text += std::string(text.empty() ? "" : " ") +
                "Undid a save that was cut off before it was complete; the files are as they were.";
    return text;
}

std::string CFileSetRecovery::Report::RefusalText() const
{
    return "A save that was cut off left " + refusedRecord + ", which cannot be finished or undone:\n" +
           refusedReason;
}

std::string CFileSetRecovery::Report::IgnoredText() const
{
    std::string text = ignoredRecords.size() == 1 ? "An unreadable commit record was ignored; nothing it names "
                                                     "was changed:"
                                                   : "Unreadable commit records were ignored; nothing they name "
                                                     "was changed:";
    for (const std::string& path : ignoredRecords)
        text += "\n" + path;
    return text;
}

CFileSetRecovery::Report CFileSetRecovery::RecoverFolder(const std::string& folderIn)
{
    Report report;
    const std::string folder = folderIn.empty() || folderIn.back() == '/' ? folderIn : folderIn + "/";
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return report;
    std::vector<std::string> records;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (CFileSetRecord::IsRecordName(name))
            records.push_back(name);
    }
    ::closedir(dir);

    // Only what a record names is changed or removed: a hidden file that merely has the name of a
    // save's file is the user's (a deck may include it), and stays.
    for (const std::string& name : records)
        if (!RecoverRecord(folder, name, report))
            return report;  // its files stay for a later try
    return report;
}

void CFileSetRecovery::Report::Add(const Report& other)
{
    finished.insert(finished.end(), other.finished.begin(), other.finished.end());
    undone.insert(undone.end(), other.undone.begin(), other.undone.end());
    cutRecords += other.cutRecords;
    sweptLeftovers += other.sweptLeftovers;
    ignoredRecords.insert(ignoredRecords.end(), other.ignoredRecords.begin(), other.ignoredRecords.end());
    if (!Refused()) {
        refusedRecord = other.refusedRecord;
        refusedReason = other.refusedReason;
    }
}
