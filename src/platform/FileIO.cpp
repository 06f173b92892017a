#include "platform/FileIO.h"

#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "platform/FileSetRecovery.h"
#include "platform/FileTransaction.h"
#include "platform/IntentRecordFile.h"
#include "platform/MemoryPages.h"
#include "platform/Path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char kNotRegular[] = "It is not a regular file.";
const char kMoreThanItsSize[] = "It gives more bytes than its size says.";
const char kReadOnly[] = "Permission denied (the file is read-only)";

std::string SystemReason(int error) { return std::strerror(error); }

// Opens a file for reading without waiting: a FIFO would block the open until a writer comes.
int OpenForReading(const std::string& native) { return ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

// Read-only as an editor judges it: no write bit at all (which binds root too), or none that lets
// this user write.
bool IsReadOnly(const struct stat& st, const std::string& path)
{
    if ((st.st_mode & 0222) == 0)
        return true;
    return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

// Why a write may not replace the file at target, a path as ResolveWritePath gives it.
std::string RefusalOfTarget(const std::string& target)
{
    struct stat st;
    if (target.empty() || ::stat(target.c_str(), &st) != 0)
        return std::string();
    if (!S_ISREG(st.st_mode))
        return kNotRegular;
    if (IsReadOnly(st, target))
        return kReadOnly;
    return std::string();
}

// The folder part of a native path with its "/" ("" for a bare name) and the name after it.
void SplitNative(const std::string& path, std::string& folder, std::string& name)
{
    std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = path.substr(folder.size());
}

// Makes a rename lasting: the folder's entry is synced. Best effort: the file is in place already.
void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void SetRefusal(std::string* refusal, const std::string& text)
{
    if (refusal)
        *refusal = text;
}

// Opens path for a read of at most maxBytes; -1 when it cannot be opened, is no regular file or
// says it is larger (refusal says which of the last two). size receives what the file says it holds.
int OpenLimited(const std::string& path, std::size_t maxBytes, std::size_t& size, std::string* refusal)
{
    SetRefusal(refusal, std::string());
    const int fd = OpenForReading(ResolveExistingPath(path));
    if (fd < 0)
        return -1;
    struct stat st;
    std::string why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        why = kNotRegular;
    else if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        why = TooLargeText(maxBytes);
    if (!why.empty()) {
        SetRefusal(refusal, why);
        ::close(fd);
        return -1;
    }
    size = static_cast<std::size_t>(st.st_size);
    return fd;
}

enum class PieceRead { whole, stopped, tooLarge, failed };

// Reads fd to its end, handing every piece to take, at most maxBytes in all: the read ends with
// the piece that passes the limit, which is not handed over.
PieceRead ReadPieces(int fd, std::size_t maxBytes, const std::function<bool(const char*, std::size_t)>& take)
{
    char buffer[65536];
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return PieceRead::failed;
        if (n == 0)
            return PieceRead::whole;
        const std::size_t got = static_cast<std::size_t>(n);
        if (got > maxBytes - total)
            return PieceRead::tooLarge;
        total += got;
        if (!take(buffer, got))
            return PieceRead::stopped;
    }
}

}  // namespace

std::string TooLargeText(std::size_t maxBytes)
{
    constexpr std::size_t kKilobyte = 1024;
    std::string size;
    if (maxBytes % (kKilobyte * kKilobyte) == 0)
        size = std::to_string(maxBytes / (kKilobyte * kKilobyte)) + " MB";
    else if (maxBytes % kKilobyte == 0)
        size = std::to_string(maxBytes / kKilobyte) + " KB";
    else
        size = std::to_string(maxBytes) + " bytes";
    return "It is larger than " + size + ".";
}

bool ReadFilePieces(const std::string& path, std::size_t maxBytes,
                    const std::function<bool(const char* data, std::size_t size)>& take, std::string* refusal)
{
    std::size_t size = 0;
    const int fd = OpenLimited(path, maxBytes, size, refusal);
    if (fd < 0)
        return false;
    const PieceRead read = ReadPieces(fd, maxBytes, take);
    ::close(fd);
    if (read == PieceRead::tooLarge)
        SetRefusal(refusal, TooLargeText(maxBytes));
    return read == PieceRead::whole || read == PieceRead::stopped;
}

StreamedCopy CopyFileStreamed(const std::string& from, const std::string& to, std::string& reason)
{
    std::size_t size = 0;
    const int fd = OpenLimited(from, std::numeric_limits<std::size_t>::max(), size, &reason);
    if (fd < 0) {
        if (reason.empty())
            reason = std::strerror(errno);
        return StreamedCopy::notRead;
    }
    CAtomicFileWriter writer;
    if (!writer.Open(to)) {
        ::close(fd);
        reason = writer.ErrorText();
        return StreamedCopy::notWritten;
    }
    // At most the size the file said it holds: a file that gives more has no end to copy.
    const PieceRead read =
        ReadPieces(fd, size, [&](const char* piece, std::size_t n) { return writer.Write(piece, n); });
    const int readError = errno;
    ::close(fd);
    if (read == PieceRead::tooLarge || read == PieceRead::failed) {
        reason = read == PieceRead::tooLarge ? kMoreThanItsSize : std::strerror(readError ? readError : EIO);
        return StreamedCopy::notRead;
    }
    if (read == PieceRead::stopped || !writer.Commit()) {
        reason = writer.ErrorText();
        return StreamedCopy::notWritten;
    }
    return StreamedCopy::copied;
}

bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string* refusal)
{
    std::size_t size = 0;
    const int fd = OpenLimited(path, maxBytes, size, refusal);
    if (fd < 0)
        return false;
    // Kept only as far as the file said it holds: one that holds more is counted to its end first,
    // so that a file larger than the limit never takes its size in memory.
    std::string data;
    data.reserve(size);
    PopulateForWriting(data.data(), size);
    bool beyondSize = false;
    std::size_t total = 0;
    PieceRead read = ReadPieces(fd, maxBytes, [&](const char* piece, std::size_t n) {
        beyondSize = beyondSize || n > size - data.size();
        if (!beyondSize)
            data.append(piece, n);
        total += n;
        return true;
    });
    if (read == PieceRead::whole && beyondSize) {
        // It fits: read again, keeping all of it.
        data.clear();
        data.reserve(total);
        const auto keep = [&](const char* piece, std::size_t n) {
            data.append(piece, n);
            return true;
        };
        read = ::lseek(fd, 0, SEEK_SET) != 0 ? PieceRead::failed : ReadPieces(fd, maxBytes, keep);
    }
    ::close(fd);
    if (read == PieceRead::tooLarge)
        SetRefusal(refusal, TooLargeText(maxBytes));
    if (read != PieceRead::whole)
        return false;
    bytes.swap(data);
    return true;
}

FileReadCheck CheckReadableFile(const std::string& path, std::size_t maxBytes, std::string& reason)
{
    std::string native = ResolveExistingPath(path);
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0) {
        reason = SystemReason(native.empty() ? ENOENT : errno);
        return FileReadCheck::cannotOpen;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = kNotRegular;
        return FileReadCheck::notRegular;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        reason = TooLargeText(maxBytes);
        return FileReadCheck::tooLarge;
    }
    int fd = OpenForReading(native);
    if (fd < 0) {
        reason = SystemReason(errno);
        return FileReadCheck::cannotOpen;
    }
    ::close(fd);
    reason.clear();
    return FileReadCheck::readable;
}

std::string ReplaceRefusal(const std::string& path) { return RefusalOfTarget(ResolveWritePath(path)); }

bool WriteFileAtomic(const std::string& path, const std::string& bytes)
{
    // As a set of one file: the folder is settled first, and the temporary file is named by a
    // record, so that what a crash while it is written leaves is removed by the next settling.
    CFileTransaction files;
    files.Stage(path, bytes);
    return files.Commit();
}

std::string CAtomicFileWriter::TempNamePrefix(const std::string& targetName) { return "." + targetName + ".saving-"; }

CAtomicFileWriter::CAtomicFileWriter() = default;

CAtomicFileWriter::~CAtomicFileWriter() { Abort(); }

bool CAtomicFileWriter::Fail(int error) { return Fail(SystemReason(error)); }

bool CAtomicFileWriter::Fail(const std::string& reason)
{
    m_strError = reason;
    m_failed = true;
    return false;
}

bool CAtomicFileWriter::FailAndAbort(int error)
{
    Fail(error);
    Abort();
    return false;
}

bool CAtomicFileWriter::Open(const std::string& target) { return OpenTemporary(target, true, std::string()); }

bool CAtomicFileWriter::Open(const std::string& target, const std::string& uniquePart)
{
    return OpenTemporary(target, false, uniquePart);
}

bool CAtomicFileWriter::OpenTemporary(const std::string& target, bool ownRecord, const std::string& uniquePart)
{
    Abort();
    m_failed = false;
    m_strError.clear();
    m_target = ResolveWritePath(target);
    const std::string refusal = RefusalOfTarget(m_target);
    if (!refusal.empty())
        return Fail(refusal);
    std::string folder, name;
    SplitNative(m_target, folder, name);
    if (ownRecord && !MakeOwnRecord(folder, name))
        return false;
    int fd = -1;
    if (!ownRecord && uniquePart.empty()) {
        std::string pattern = folder + TempNamePrefix(name) + "XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        fd = FileCalls().CreateTemp(buffer.data());
        m_tempPath = buffer.data();
    } else {
        m_tempPath = folder + TempNamePrefix(name) + (ownRecord ? m_record->UniquePart() : uniquePart);
        fd = FileCalls().CreateNew(m_tempPath.c_str());
    }
    if (fd < 0) {
        m_tempPath.clear();
        return FailAndAbort(errno);
    }
    m_fd = fd;
    // The lock marks the temporary file as a save in progress until the save has ended; it lives on
    // a handle of its own, since closing the written file is a step of the save.
    m_lockFd = ::dup(fd);
    if (m_lockFd >= 0)
        ::flock(m_lockFd, LOCK_EX | LOCK_NB);
    return true;
}

bool CAtomicFileWriter::Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }

bool CAtomicFileWriter::Write(const void* data, std::size_t size)
{
    if (m_fd < 0 || m_failed)
        return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = FileCalls().Write(m_fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Nothing of a failed save stays behind, not even while the writer lives on.
            return FailAndAbort(n < 0 ? errno : EIO);
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CAtomicFileWriter::Commit()
{
    if (!Finish() || !Place())
        return false;
    Release();
    return true;
}

bool CAtomicFileWriter::Finish()
{
    if (m_fd < 0 || m_failed) {
        Abort();
        return false;
    }
    // Keep the permissions of a file being replaced; a new file gets the usual mode.
    struct stat st;
    const mode_t mode = ::stat(m_target.c_str(), &st) == 0 ? st.st_mode & 07777 : CreationMode(0666);
    ::fchmod(m_fd, mode);  // best effort: the content matters more than the mode
    if (FileCalls().Sync(m_fd) != 0)
        return FailAndAbort(errno);
    const int closed = FileCalls().Close(m_fd);
    m_fd = -1;
    if (closed != 0)
        return FailAndAbort(errno);
    return true;
}

bool CAtomicFileWriter::Place()
{
    if (!PlaceWithoutFolderSync())
        return false;
    std::string folder, name;
    SplitNative(m_target, folder, name);
    SyncFolder(folder);
    return true;
}

bool CAtomicFileWriter::PlaceWithoutFolderSync()
{
    if (m_fd >= 0 || m_failed || m_tempPath.empty()) {
        Abort();
        return false;
    }
    if (FileCalls().Rename(m_tempPath.c_str(), m_target.c_str()) != 0)
        return FailAndAbort(errno);
    m_tempPath.clear();
    return true;
}

bool CAtomicFileWriter::MakeOwnRecord(const std::string& folder, const std::string& name)
{
    // As a set of one file does (WriteFileAtomic): what an earlier write cut off here is dealt with
    // first, and a crash while this one writes leaves a temporary file its record names.
    const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(folder);
    if (report.Refused())
        return Fail(report.refusedReason);
    auto record = std::make_unique<CIntentRecordFile>();
    std::string reason;
    if (!record->Create(folder, name, reason))
        return Fail(reason);
    m_record = std::move(record);
    return true;
}

void CAtomicFileWriter::RemoveOwnRecord(bool tempGone)
{
    // Only once the temporary file is in place or gone: until then the record names it for the
    // next settling of the folder.
    if (m_record && tempGone)
        m_record->Remove();
    m_record.reset();
}

void CAtomicFileWriter::Release()
{
    ReleaseLock();
    RemoveOwnRecord(m_tempPath.empty());
}

void CAtomicFileWriter::Abort()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    bool tempGone = true;
    if (!m_tempPath.empty()) {
        tempGone = ::unlink(m_tempPath.c_str()) == 0 || errno == ENOENT;
        m_tempPath.clear();
    }
    ReleaseLock();
    RemoveOwnRecord(tempGone);
}

void CAtomicFileWriter::ReleaseLock()
{
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}
