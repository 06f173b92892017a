#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "support/FaultyFileCalls.h"
#include "support/OversizedFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

TEST(FileIO, WritesAndReadsExactBytesThroughATemporaryFile)
{
    TempFolder temp;
    const std::string bytes = std::string("line\r\nnext\n\0tail\r", 17);
    ASSERT_TRUE(WriteFileAtomic(temp.File("a.layer"), bytes));
    std::string read;
    ASSERT_TRUE(ReadFileBytes(temp.File("a.layer"), kMaxLayerFileBytes, read));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(temp.List(), "a.layer");  // no temporary file left behind

    EXPECT_FALSE(WriteFileAtomic(temp.File("no/such/folder/a.layer"), "x"));
    EXPECT_FALSE(ReadFileBytes(temp.File("missing"), kMaxLayerFileBytes, read));
    EXPECT_FALSE(ReadFileBytes(temp.Path(), kMaxLayerFileBytes, read));  // a folder is not a file
}

TEST(FileIO, AnUnfinishedWriteLeavesTheTargetAsItWas)
{
    TempFolder temp;
    temp.Write("dev.layer", "old");
    {
        CAtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(temp.File("dev.layer")));
        writer.Write("new, but never committed");
    }
    EXPECT_EQ(temp.Read("dev.layer"), "old");
    EXPECT_EQ(temp.List(), "dev.layer");
    {
        CArchive ar;
        ASSERT_TRUE(ar.OpenStore(temp.File("dev.layer")));
        ar.WriteString("never closed");
    }
    EXPECT_EQ(temp.Read("dev.layer"), "old");
    EXPECT_EQ(temp.List(), "dev.layer");
}

TEST(FileIO, AWriteGoesToTheExactNameGiven)
{
    // The lookup ignoring case is for reading: "DEV.layer" beside "dev.layer" is a file of its own.
    TempFolder temp;
    temp.Write("dev.layer", "old");
    CArchive ar;
    ASSERT_TRUE(ar.OpenStore(temp.Path() + "/DEV.layer"));
    ar.WriteString("end\r\n");
    ASSERT_TRUE(ar.Close());
    EXPECT_EQ(temp.Read("DEV.layer"), "end\r\n");
    EXPECT_EQ(temp.Read("dev.layer"), "old");
    EXPECT_EQ(temp.List(), "DEV.layer dev.layer");

    // A folder given in another case is still found: only the name is taken as it stands.
    temp.Write("Sub/keep.inc", "x");
    ASSERT_TRUE(WriteFileAtomic(temp.Path() + "/SUB/New.inc", "y"));
    EXPECT_EQ(temp.Read("Sub/New.inc"), "y");
}

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Runs the writes with the file size limited to a few bytes, so that they fail part-way as on a
// full disk.
template <typename Writes>
void WithFileSizeLimit(Writes writes)
{
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    writes();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

}  // namespace

TEST(FileIO, AReplacedFileKeepsItsPermissionsAndAFailedWriteItsBytes)
{
    TempFolder temp;
    const std::string target = temp.Write("dev.layer", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomic(target, "new\r\n"));
    EXPECT_EQ(temp.Read("dev.layer"), "new\r\n");
    EXPECT_EQ(ModeOf(target), 0640u);

    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomic(temp.File("fresh.layer"), "x"));
    ::umask(mask);
    EXPECT_EQ(ModeOf(temp.File("fresh.layer")), 0644u);  // a new file, not the temporary file's 0600

    bool written = true, closed = true;
    WithFileSizeLimit([&] {
        written = WriteFileAtomic(target, "a longer text than the limit");
        CArchive ar;
        if (ar.OpenStore(target)) {
            ar.WriteString("another longer text");
            closed = ar.Close();
        }
    });
    EXPECT_FALSE(written);
    EXPECT_FALSE(closed);
    EXPECT_EQ(temp.Read("dev.layer"), "new\r\n");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(temp.List(), "dev.layer fresh.layer");  // no temporary file left behind
}

TEST(Archive, ReadsPhysicalLines)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n\r\n", {"a", ""}},
        {"", {}},
        {"x\ry\r\n", {"x\ry"}},  // a lone CR is part of the line
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        CArchive ar;
        ar.OpenLoadFromMemory(c.bytes, "mem.layer");
        std::vector<std::string> lines;
        std::string line;
        while (ar.ReadString(line))
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(Archive, BinaryFieldsInTheFrameworkLayout)
{
    struct Case {
        std::size_t length;
        std::string header;
    };
    const Case cases[] = {
        {0, std::string("\x00", 1)},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {65533, "\xFF\xFD\xFF"},
        {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
    };
    for (const Case& c : cases) {
        CArchive out;
        out.OpenStoreToMemory();
        out.WriteCString(std::string(c.length, 'x'));
        EXPECT_EQ(out.StoredBytes().substr(0, c.header.size()), c.header) << c.length;
        EXPECT_EQ(out.StoredBytes().size(), c.header.size() + c.length);
        CArchive in;
        in.OpenLoadFromMemory(out.StoredBytes(), "");
        std::string text;
        EXPECT_TRUE(in.ReadCString(text));
        EXPECT_EQ(text.size(), c.length);
    }

    CArchive out;
    out.OpenStoreToMemory();
    out.WriteInt32(1);
    out.WriteInt32(-2);
    out.WriteDouble(1.5);
    EXPECT_EQ(out.StoredBytes(), std::string("\x01\x00\x00\x00\xFE\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00\xF8\x3F", 16));
    CArchive in;
    in.OpenLoadFromMemory(out.StoredBytes(), "");
    std::int32_t a = 0, b = 0, missing = 0;
    double d = 0;
    EXPECT_TRUE(in.ReadInt32(a) && in.ReadInt32(b) && in.ReadDouble(d));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(d, 1.5);
    EXPECT_FALSE(in.ReadInt32(missing));
}

namespace {

// The steps of one write of `bytes` that succeeds, as the calls record them.
std::vector<std::string> StepsOfAWrite(const std::string& path, const std::string& bytes, FaultyFileCalls& calls)
{
    calls.FailCall(0);
    CAtomicFileWriter writer;
    EXPECT_TRUE(writer.Open(path) && writer.Write(bytes) && writer.Commit());
    return calls.steps;
}

}  // namespace

TEST(FileIO, EveryFailingStepOfAWriteLeavesTheOldFileAndNoDebris)
{
    TempFolder temp;
    const std::string target = temp.Write("dev.layer", "old\r\n");
    FaultyFileCalls calls;
    calls.maxWrite = 7;  // several writes
    const std::string fresh = "a new text of several short writes\r\n";
    const std::vector<std::string> steps = StepsOfAWrite(target, fresh, calls);
    // Its record, made first and empty, then the temporary file: create, six writes of at most 7
    // bytes, sync, close (which flushes), rename; the record last.
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0], "create");
    EXPECT_EQ(steps[1], "create");
    EXPECT_EQ(steps[steps.size() - 4], "sync");
    EXPECT_EQ(steps[steps.size() - 3], "close");
    EXPECT_EQ(steps[steps.size() - 2], "rename");
    EXPECT_EQ(steps.back(), "remove");

    // A writer used directly makes the calls of a set of one file (WriteFileAtomic): the record
    // first, removed last. A step that fails before the end leaves the old file and nothing else;
    // a record that could not be removed at the end is removed by the next write.
    calls.FailCall(0);
    ASSERT_TRUE(WriteFileAtomic(target, fresh));
    EXPECT_EQ(calls.steps, steps);
    // Each write gives the reason it failed (the writer's ErrorText), or "" where it tells none.
    using Write = std::function<bool(const std::string& bytes, std::string& reason)>;
    const std::vector<std::pair<const char*, Write>> writes = {
        {"writer", [&](const std::string& bytes, std::string& reason) {
             CAtomicFileWriter writer;
             const bool written = writer.Open(target) && writer.Write(bytes) && writer.Commit();
             reason = writer.ErrorText();
             return written;
         }},
        {"WriteFileAtomic", [&](const std::string& bytes, std::string& reason) {
             reason.clear();
             return WriteFileAtomic(target, bytes);
         }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        std::string reason;
        for (int error : {ENOSPC, EIO}) {
            for (std::size_t k = 1; k < steps.size(); ++k) {
                temp.Write("dev.layer", "old\r\n");
                calls.FailCall(static_cast<int>(k), error);
                EXPECT_FALSE(write(fresh, reason)) << steps[k - 1] << " " << k;
                if (std::string(what) == "writer")
                    EXPECT_EQ(reason, std::strerror(error)) << steps[k - 1] << " " << k;
                EXPECT_EQ(temp.Read("dev.layer"), "old\r\n") << steps[k - 1] << " " << k;
                EXPECT_EQ(temp.List(), "dev.layer") << steps[k - 1] << " " << k;
            }
        }
        calls.FailCall(static_cast<int>(steps.size()));
        ASSERT_TRUE(write(fresh, reason));
        EXPECT_EQ(temp.List().rfind(".dev.layer.commit-", 0), 0u) << temp.List();
        calls.FailCall(0);
        ASSERT_TRUE(write("newer", reason));
        EXPECT_EQ(temp.Read("dev.layer"), "newer");
        EXPECT_EQ(temp.List(), "dev.layer");
    }
}

TEST(FileIO, ATemporaryFileHasARecognisableNameAndNoSaveRemovesAFileForItsName)
{
    TempFolder temp;
    const std::string target = temp.Write("dev.layer", "old");
    FaultyFileCalls calls;
    ASSERT_TRUE(WriteFileAtomic(target, "new"));
    // Its record first, whose six characters the temporary file takes.
    ASSERT_EQ(calls.createdNames.size(), 2u);
    EXPECT_EQ(calls.createdNames[0], temp.Path() + "/.dev.layer.commit-XXXXXX");
    const std::string prefix = temp.Path() + "/.dev.layer.saving-";
    EXPECT_EQ(calls.createdNames[1].rfind(prefix, 0), 0u) << calls.createdNames[1];
    EXPECT_EQ(calls.createdNames[1].size(), prefix.size() + 6) << calls.createdNames[1];
    EXPECT_EQ(temp.List(), "dev.layer");

    // Files of the form of a save's temporary file, which nothing says a save left (a user's file
    // of that name, perhaps one a deck includes), one of them held as a running save holds its
    // own, another file's and files that only look alike: a save replaces its target and nothing
    // else.
    const std::vector<std::pair<std::string, std::string>> others = {
        {".dev.layer.saving-a1B2c3", "killed?"},         {".dev.layer.saving-Zz9yX8", "a user's"},
        {".dev.layer.saving-RUNNIN", "running"},         {".other.layer.saving-q1w2e3", "someone else's"},
        {".dev.layer.saving-toolong1", "not ours"},      {"dev.layer.saving-noDot1", "not ours"},
        {".dev.layer.old-backup", "a user's backup"},
    };
    for (const auto& [name, bytes] : others)
        temp.Write(name, bytes);
    const int held = ::open(temp.File(".dev.layer.saving-RUNNIN").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomic(target, "newer"));
    EXPECT_EQ(temp.Read("dev.layer"), "newer");
    EXPECT_EQ(temp.List(), ".dev.layer.old-backup .dev.layer.saving-RUNNIN .dev.layer.saving-Zz9yX8 "
                           ".dev.layer.saving-a1B2c3 .dev.layer.saving-toolong1 .other.layer.saving-q1w2e3 "
                           "dev.layer dev.layer.saving-noDot1");
    for (const auto& [name, bytes] : others)
        EXPECT_EQ(temp.Read(name), bytes) << name;
    ::close(held);

    // A failed save removes nothing but its own temporary file.
    const std::string listed = temp.List();
    calls.FailCall(2);
    EXPECT_FALSE(WriteFileAtomic(target, "lost"));
    EXPECT_EQ(temp.Read(".dev.layer.saving-a1B2c3"), "killed?");
    EXPECT_EQ(temp.Read("dev.layer"), "newer");
    EXPECT_EQ(temp.List(), listed);
}

TEST(FileIO, AReadOnlyTargetIsRefusedEvenWhereTheSystemWouldAllowIt)
{
    // Decided by the mode bits: root may replace any file, the program still refuses.
    TempFolder temp;
    const std::string target = temp.Write("dev.layer", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    CAtomicFileWriter writer;
    EXPECT_FALSE(writer.Open(target));
    EXPECT_EQ(writer.ErrorText(), "Permission denied (the file is read-only)");
    EXPECT_FALSE(WriteFileAtomic(target, "new"));
    EXPECT_EQ(temp.Read("dev.layer"), "old");
    EXPECT_EQ(ModeOf(target), 0444u);
    EXPECT_EQ(temp.List(), "dev.layer");

    // Something that is no regular file is not replaced either.
    ::mkfifo(temp.File("pipe.layer").c_str(), 0644);
    EXPECT_FALSE(writer.Open(temp.File("pipe.layer")));
    EXPECT_EQ(writer.ErrorText(), "It is not a regular file.");
}

TEST(FileIO, AWriteThroughALinkReplacesTheFileItLeadsTo)
{
    TempFolder temp;
    const std::string real = temp.Write("data/real.layer", "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("data/real.layer", temp.File("rel.layer").c_str()), 0);
    ASSERT_EQ(::symlink(temp.File("rel.layer").c_str(), temp.File("chain.layer").c_str()), 0);
    ASSERT_EQ(::symlink("data/later.layer", temp.File("dangling.layer").c_str()), 0);

    ASSERT_TRUE(WriteFileAtomic(temp.File("rel.layer"), "one"));
    EXPECT_EQ(temp.Read("data/real.layer"), "one");
    ASSERT_TRUE(WriteFileAtomic(temp.File("chain.layer"), "two"));
    EXPECT_EQ(temp.Read("data/real.layer"), "two");
    EXPECT_EQ(ModeOf(real), 0640u);
    for (const char* link : {"rel.layer", "chain.layer"})
        EXPECT_TRUE(std::filesystem::is_symlink(temp.File(link))) << link;
    // A link to a file not there yet makes that file.
    ASSERT_TRUE(WriteFileAtomic(temp.File("dangling.layer"), "three"));
    EXPECT_EQ(temp.Read("data/later.layer"), "three");
    EXPECT_TRUE(std::filesystem::is_symlink(temp.File("dangling.layer")));
    // The temporary files were made beside the target: nothing else is in either folder.
    EXPECT_EQ(temp.List(), "chain.layer dangling.layer data rel.layer");
    std::vector<std::string> inData;
    for (const auto& entry : std::filesystem::directory_iterator(temp.File("data")))
        inData.push_back(entry.path().filename().string());
    std::sort(inData.begin(), inData.end());
    EXPECT_EQ(inData, (std::vector<std::string>{"later.layer", "real.layer"}));
}

TEST(FileIO, OnlyRegularFilesAreRead)
{
    TempFolder temp;
    ASSERT_EQ(::mkfifo(temp.File("pipe.layer").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", temp.File("zero.layer").c_str()), 0);
    const std::string small = temp.Write("small.layer", "12345");
    // A file far above the limit costs nothing on disk: it is sparse.
    const std::string huge = temp.File("huge.layer");
    {
        const int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxLayerFileBytes) + 1), 0);
        ::close(fd);
    }
    struct Case {
        std::string path;
        std::size_t limit;
        FileReadCheck check;
        std::string reason;
    };
    const Case cases[] = {
        {temp.File("pipe.layer"), kMaxLayerFileBytes, FileReadCheck::notRegular, "It is not a regular file."},
        {temp.File("zero.layer"), kMaxLayerFileBytes, FileReadCheck::notRegular, "It is not a regular file."},
        {temp.Path(), kMaxLayerFileBytes, FileReadCheck::notRegular, "It is not a regular file."},
        {temp.File("missing.layer"), kMaxLayerFileBytes, FileReadCheck::cannotOpen, "No such file or directory"},
        {huge, kMaxLayerFileBytes, FileReadCheck::tooLarge, "It is larger than 256 MB."},
        {small, 4, FileReadCheck::tooLarge, "It is larger than 4 bytes."},
        {small, 5, FileReadCheck::readable, ""},
        {small, kMaxLayerFileBytes, FileReadCheck::readable, ""},
    };
    for (const Case& c : cases) {
        std::string reason = "unchanged";
        EXPECT_EQ(CheckReadableFile(c.path, c.limit, reason), c.check) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    // Reading refuses them too, at once: neither waits for a writer nor reads without end.
    std::string bytes = "kept";
    EXPECT_FALSE(ReadFileBytes(temp.File("pipe.layer"), kMaxLayerFileBytes, bytes));
    EXPECT_FALSE(ReadFileBytes(temp.File("zero.layer"), kMaxLayerFileBytes, bytes));
    EXPECT_EQ(bytes, "kept");
}

TEST(FileIO, EveryReadStopsAtItsLimitWhateverTheSizeSays)
{
    TempFolder temp;
    constexpr std::size_t kLimit = 64 * 1024;
    for (const OversizedFile& file : OversizedFiles(temp.Path(), kLimit, "It is larger than 64 KB.")) {
        SCOPED_TRACE(file.name);
        std::string bytes = "kept", refusal;
        EXPECT_FALSE(ReadFileBytes(file.path, kLimit, bytes, &refusal));
        EXPECT_EQ(refusal, file.refusal);
        EXPECT_EQ(bytes, "kept");
        std::size_t handed = 0;
        refusal.clear();
        const auto count = [&](const char*, std::size_t n) {
            handed += n;
            return true;
        };
        EXPECT_FALSE(ReadFilePieces(file.path, kLimit, count, &refusal));
        EXPECT_EQ(refusal, file.refusal);
        EXPECT_LE(handed, kLimit);
    }
    // The limit itself is read; a byte more is refused, a missing file is no refusal.
    std::string bytes, refusal = "unchanged";
    ASSERT_TRUE(ReadFileBytes(temp.Write("limit", std::string(kLimit, 'x')), kLimit, bytes, &refusal));
    EXPECT_EQ(bytes, std::string(kLimit, 'x'));
    EXPECT_EQ(refusal, "");
    EXPECT_FALSE(ReadFileBytes(temp.Write("above", std::string(kLimit + 1, 'x')), kLimit, bytes, &refusal));
    EXPECT_EQ(refusal, "It is larger than 64 KB.");
    EXPECT_FALSE(ReadFileBytes(temp.File("missing"), kLimit, bytes, &refusal));
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(bytes, std::string(kLimit, 'x'));
    // A file that holds more than it says but fits is read whole.
    ASSERT_TRUE(ReadFileBytes("/proc/self/status", kLimit, bytes, &refusal));
    EXPECT_EQ(bytes.rfind("Name:", 0), 0u) << bytes;
    EXPECT_EQ(refusal, "");
}

TEST(FileIO, ANameWithABackslashIsTakenAsItStandsWhenItNamesAFile)
{
    TempFolder temp;
    const std::string literal = temp.Path() + "/back\\slash.layer";
    temp.Write("back\\slash.layer", "as named");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(literal, kMaxLayerFileBytes, bytes));
    EXPECT_EQ(bytes, "as named");
    ASSERT_TRUE(WriteFileAtomic(literal, "saved"));
    EXPECT_EQ(temp.Read("back\\slash.layer"), "saved");
    // A new name with a "\" is written as it stands when no folder "new" is there...
    ASSERT_TRUE(WriteFileAtomic(temp.Path() + "/new\\name.layer", "fresh"));
    EXPECT_EQ(temp.Read("new\\name.layer"), "fresh");
    // ... and into the folder when there is one, as a path written on the other system means it.
    temp.Write("sub/other.inc", "x");
    ASSERT_TRUE(WriteFileAtomic(temp.Path() + "/sub\\rows.inc", "rows"));
    EXPECT_EQ(temp.Read("sub/rows.inc"), "rows");
    ASSERT_TRUE(ReadFileBytes(temp.Path() + "/sub\\rows.inc", kMaxLayerFileBytes, bytes));
    EXPECT_EQ(bytes, "rows");
}
