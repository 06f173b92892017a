#include "platform/FileTransaction.h"

#include "platform/FileCalls.h"
#include "platform/FileIO.h"
#include "platform/FileSetRecord.h"
#include "platform/FileSetRecovery.h"
#include "platform/FileSystem.h"
#include "platform/IntentRecordFile.h"
#include "platform/Path.h"
#include "platform/UniqueName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool g_commitPoint = true;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

std::string SystemReason(int error) { return std::strerror(error); }

// Writes bytes to the open file fd (named path), syncs and closes it. False with the reason on
// failure, when the file is removed.
bool WriteAndClose(int fd, const std::string& path, const std::string& bytes, std::string& reason)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool written = true;
    while (written && left > 0) {
        const ssize_t n = FileCalls().Write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = SystemReason(n < 0 ? errno : EIO);
            written = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (written && FileCalls().Sync(fd) != 0) {
        reason = SystemReason(errno);
        written = false;
    }
    if (FileCalls().Close(fd) != 0 && written) {
        reason = SystemReason(errno);
        written = false;
    }
    if (!written)
        ::unlink(path.c_str());
    return written;
}

// An old file kept under a second name while the new files are put in place, so that they can be
// put back: a hard link, or where the file system gives none, a copy. The kept name takes the
// unique characters of the new file's temporary name (those of the set's commit record), which no
// other file of the save has, so that the record names it by them.
class KeptFile {
public:
    KeptFile() = default;
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;
    ~KeptFile() { Unlock(); }

    // Keeps the target of writer; false with the reason when its old file cannot be kept.
    bool Keep(const CAtomicFileWriter& writer, std::string& reason)
    {
        m_target = writer.Target();
        // The lock is on the old file itself, so it holds under the kept name too: a sweep of the
        // folder by another program leaves the kept file alone while this save runs.
        m_lockFd = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_lockFd < 0) {
            if (errno == ENOENT)
                return true;  // a new file: nothing to keep
            reason = SystemReason(errno);
            return false;
        }
        m_existed = true;
        ::flock(m_lockFd, LOCK_EX | LOCK_NB);
        const std::string& temp = writer.TempPath();
        const std::string prefix = FolderOf(m_target) + CFileSetRecord::KeptNamePrefix(NameOf(m_target));
        const std::string linkPath = prefix + temp.substr(temp.size() - 6);
        if (FileCalls().Link(m_target.c_str(), linkPath.c_str()) == 0) {
            m_path = linkPath;
            return true;
        }
        if (errno != EEXIST && errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP) {
            reason = SystemReason(errno);
            return false;
        }
        std::string bytes, refusal;
        if (!ReadFileBytes(m_target, kMaxLayerFileBytes, bytes, &refusal)) {
            reason = refusal.empty() ? SystemReason(errno ? errno : EIO) : refusal;
            return false;
        }
        const int fd = FileCalls().CreateNew(linkPath.c_str());
        if (fd < 0) {
            reason = SystemReason(errno);
            return false;
        }
        if (!WriteAndClose(fd, linkPath, bytes, reason))
            return false;
        m_path = linkPath;
        return true;
    }

    bool Existed() const { return m_existed; }
    const std::string& Path() const { return m_path; }
    const std::string& Target() const { return m_target; }

    // The old file back in its place (a new one removed), after the new one was placed.
    bool PutBack()
    {
        if (!m_existed)
            return FileCalls().Remove(m_target.c_str()) == 0;
        if (FileCalls().Rename(m_path.c_str(), m_target.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }
    // False when the kept file is still there.
    bool Forget()
    {
        const bool removed = m_path.empty() || FileCalls().Remove(m_path.c_str()) == 0 || errno == ENOENT;
        m_path.clear();
        Unlock();
        return removed;
    }
    void Unlock()
    {
        if (m_lockFd >= 0)
            ::close(m_lockFd);
        m_lockFd = -1;
    }

private:
    std::string m_target;
    bool m_existed = false;
    std::string m_path;
    int m_lockFd = -1;
};

bool SyncFolders(const std::set<std::string>& folders)
{
    bool synced = true;
    for (const std::string& folder : folders)
        if (FileCalls().SyncFolder(folder.c_str()) != 0)
            synced = false;
    return synced;
}

}  // namespace

void CFileTransaction::UseCommitPoint(bool use) { g_commitPoint = use; }

int CFileTransaction::IndexOf(const std::string& path) const
{
    const std::string key = ResolveWritePath(path);
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (m_files[i].key == key)
            return static_cast<int>(i);
    return -1;
}

const CFileTransaction::Staged* CFileTransaction::Find(const std::string& path) const
{
    const int index = IndexOf(path);
    return index < 0 ? nullptr : &m_files[static_cast<std::size_t>(index)];
}

void CFileTransaction::Stage(const std::string& path, const std::string& bytes)
{
    const int index = IndexOf(path);
    if (index >= 0)
        m_files[static_cast<std::size_t>(index)].bytes = bytes;
    else
        m_files.push_back(Staged{ResolveWritePath(path), path, bytes});
}

bool CFileTransaction::Read(const std::string& path, std::string& bytes, std::string* refusal) const
{
    if (const Staged* known = Find(path)) {
        bytes = known->bytes;
        return true;
    }
    return ReadFileBytes(path, kMaxLayerFileBytes, bytes, refusal);
}

CFileTransaction::Mark CFileTransaction::Marked() const
{
    Mark mark;
    mark.m_files = m_files;
    return mark;
}

void CFileTransaction::ReturnTo(const Mark& mark) { m_files = mark.m_files; }

bool CFileTransaction::IsStaged(const std::string& path) const { return Find(path) != nullptr; }

bool CFileTransaction::Exists(const std::string& path) const
{
    FileIdentity identity;
    return IsStaged(path) || IdentifyFile(path, identity);
}

std::vector<std::string> CFileTransaction::StagedPaths() const
{
    std::vector<std::string> paths;
    for (const Staged& file : m_files)
        paths.push_back(file.path);
    return paths;
}

bool CFileTransaction::SettleFolders(const std::vector<Staged>& files)
{
    std::set<std::string> folders;
    for (const Staged& file : files)
        folders.insert(FolderOf(file.key));
    for (const std::string& folder : folders) {
        const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(folder);
        if (report.Refused()) {
            m_failures.push_back(Failure{report.refusedRecord, report.refusedReason});
            return false;
        }
    }
    return true;
}

bool CFileTransaction::Commit()
{
    m_failures.clear();
    std::vector<Staged> files;
    files.swap(m_files);
    if (g_commitPoint && !SettleFolders(files))
        return false;

    // A set put in place through a record makes the record first: its files are named after it.
    // A set of one file makes it too, and leaves it empty: its rename needs no commit point, but a
    // crash while it is written leaves a temporary file that only a record can name as the save's.
    CIntentRecordFile record;
    std::string recordFolder;
    if (g_commitPoint && !files.empty() && FindRecordFolder(files, recordFolder)) {
        const auto first = std::find_if(files.begin(), files.end(),
                                        [&](const Staged& file) { return FolderOf(file.key) == recordFolder; });
        std::string reason;
        if (!record.Create(recordFolder, NameOf(first->key), reason)) {
            m_failures.push_back(Failure{files[0].path, reason});
            return false;
        }
    }
    const std::string uniquePart = record.IsMade() ? record.UniquePart() : std::string();

    // Every file written, synced and closed beside its target; all of them are tried, so that
    // every file that cannot be written is known.
    Writers writers;
    for (const Staged& file : files) {
        auto writer = std::make_unique<CAtomicFileWriter>();
        if (writer->Open(file.path, uniquePart) && writer->Write(file.bytes) && writer->Finish())
            writers.push_back(std::move(writer));
        else
            m_failures.push_back(Failure{file.path, writer->ErrorText()});
    }
    if (!m_failures.empty()) {
        writers.clear();  // their temporary files go first, then the record that names them
        if (record.IsMade())
            record.Remove();
        return false;
    }
    if (writers.size() == 1) {
        const bool placed = PlaceOne(files[0], *writers[0]);
        // The temporary file is in place or gone: the record, still empty, names nothing more.
        if (record.IsMade())
            record.Remove();
        return placed;
    }
    return record.IsMade() ? PlaceThroughRecord(files, writers, recordFolder, record) : PlaceOneByOne(files, writers);
}

bool CFileTransaction::FindRecordFolder(const std::vector<Staged>& files, std::string& recordFolder)
{
    // The shallowest folder of the set: the one the deck and its z-segment files lie in.
    recordFolder = FolderOf(files.front().key);
    for (const Staged& file : files)
        if (FolderOf(file.key).size() < recordFolder.size())
            recordFolder = FolderOf(file.key);
    // Every other folder lies below it, reached through folders of its own: a recovery acts on
    // nothing outside the record's folder.
    for (const Staged& file : files) {
        const std::string folder = FolderOf(file.key);
        if (folder.compare(0, recordFolder.size(), recordFolder) != 0)
            return false;
        for (std::size_t start = recordFolder.size(); start < folder.size();) {
            const std::size_t slash = folder.find('/', start);
            const std::string step = folder.substr(start, slash - start);
            struct stat st;
            if (!CFileSetRecord::IsPlainName(step) || CFileSetRecord::IsSaveName(step) ||
                ::lstat(folder.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return false;
            start = slash + 1;
        }
    }
    return true;
}

bool CFileTransaction::PlaceOne(const Staged& file, CAtomicFileWriter& writer)
{
    if (!writer.Place()) {
        m_failures.push_back(Failure{file.path, writer.ErrorText()});
        return false;
    }
    writer.Release();
    return true;
}

bool CFileTransaction::PlaceOneByOne(const std::vector<Staged>& files, Writers& writers)
{
    std::vector<std::unique_ptr<KeptFile>> replaced;
    for (std::size_t i = 0; i < writers.size(); ++i) {
        auto kept = std::make_unique<KeptFile>();
        std::string reason;
        const bool keptOld = kept->Keep(*writers[i], reason);
        if (keptOld && writers[i]->Place()) {
            replaced.push_back(std::move(kept));
            continue;
        }
        m_failures.push_back(Failure{files[i].path, keptOld ? writers[i]->ErrorText() : reason});
        kept->Forget();
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it)
            (*it)->PutBack();
        return false;
    }
    for (auto& kept : replaced)
        kept->Forget();
    for (auto& writer : writers)
        writer->Release();
    return true;
}

bool CFileTransaction::PlaceThroughRecord(const std::vector<Staged>& files, Writers& writers,
                                          const std::string& recordFolder, CIntentRecordFile& record)
{
    const std::size_t count = writers.size();
    // Every folder a name changes in, and those on the way down to them, whose new entries (a
    // folder made for this save) go to the disk with them.
    std::set<std::string> folders{recordFolder};
    for (const auto& writer : writers)
        for (std::string folder = FolderOf(writer->Target()); folder.size() > recordFolder.size();
             folder = FolderOf(folder.substr(0, folder.size() - 1)))
            folders.insert(folder);
    std::vector<std::unique_ptr<KeptFile>> kept;
    auto forgetKept = [&] {
        for (auto& file : kept)
            file->Forget();
    };
    // What a save that stops before its renames leaves: its temporary files go (the writers), its
    // kept files, and then the record that names them.
    auto abandon = [&] {
        for (auto& writer : writers)
            writer->Abort();
        forgetKept();
        record.Remove();
    };
    // Every old file kept, so that a rename that fails can be taken back.
    for (std::size_t i = 0; i < count; ++i) {
        kept.push_back(std::make_unique<KeptFile>());
        std::string reason;
        if (!kept.back()->Keep(*writers[i], reason)) {
            m_failures.push_back(Failure{files[i].path, reason});
            abandon();
            return false;
        }
    }

    // The commit point: the record on the disk, with every name in it from its folder down. It is
    // named after the first file of its own folder, which its first entry names.
    std::vector<CFileSetRecord::Entry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string subfolder = FolderOf(writers[i]->Target()).substr(recordFolder.size());
        CFileSetRecord::Entry entry;
        entry.target = subfolder + NameOf(writers[i]->Target());
        entry.temp = subfolder + NameOf(writers[i]->TempPath());
        if (kept[i]->Existed())
            entry.kept = subfolder + NameOf(kept[i]->Path());
        entry.size = files[i].bytes.size();
        entry.hash = CFileSetRecord::Hash(files[i].bytes.data(), files[i].bytes.size());
        entries.push_back(entry);
    }
    const auto first = std::find_if(entries.begin(), entries.end(), [](const CFileSetRecord::Entry& entry) {
        return CFileSetRecord::SubfolderOf(entry.target).empty();
    });
    std::rotate(entries.begin(), first, first + 1);
    std::string reason;
    if (!record.Write(CFileSetRecord::Encode(entries), reason)) {
        m_failures.push_back(Failure{files[0].path, reason});
        abandon();
        return false;
    }
    if (!SyncFolders(folders)) {
        m_failures.push_back(Failure{files[0].path, SystemReason(errno)});
        abandon();
        return false;
    }

    // The renames; one that fails takes back those made, and the save did not happen.
    for (std::size_t i = 0; i < count; ++i) {
        if (writers[i]->PlaceWithoutFolderSync())
            continue;
        m_failures.push_back(Failure{files[i].path, writers[i]->ErrorText()});
        for (std::size_t k = i; k-- > 0;)
            kept[k]->PutBack();
        for (auto& writer : writers)
            writer->Abort();
        forgetKept();
        SyncFolders(folders);
        record.Remove();
        return false;
    }
    // Until the renames are on the disk the record stays, so that a crash finishes them; a folder
    // that cannot be synced keeps it for the next open. The kept files go before the record: a
    // crash between the two leaves a record that names what is left.
    bool settled = SyncFolders(folders);
    for (auto& file : kept)
        if (!settled || !file->Forget()) {
            settled = false;
            file->Unlock();
        }
    // A kept file that could not be removed stays named by the record, for the next settling.
    if (settled)
        record.Remove();
    for (auto& writer : writers)
        writer->Release();
    return true;
}

std::string CFileTransaction::FailureText() const
{
    std::string text;
    for (const Failure& failure : m_failures) {
        if (!text.empty())
            text += "\n";
        text += failure.path + ": " + failure.reason;
    }
    return text;
}
