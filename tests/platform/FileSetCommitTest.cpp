// A file set put in place through one commit point: the order of its writes, syncs and renames,
// every call failing in turn, and what a folder holding the intent record of a save that was cut
// off looks like once it is settled (finished, undone, or left alone while the save still runs).

#include "platform/FileIO.h"
#include "platform/FileSetRecord.h"
#include "platform/FileSetRecovery.h"
#include "platform/FileTransaction.h"
#include "support/CraftedRecords.h"
#include "support/FaultyFileCalls.h"
#include "support/KilledRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stages the new bytes of the three files of the fixture's set: two that exist, one new.
void StageSet(CFileTransaction& files, const TempFolder& temp)
{
    files.Stage(temp.File("a.sol"), "new a");
    files.Stage(temp.File("b.layer"), "new b");
    files.Stage(temp.File("c.gain"), "new c");
}

void WriteOldFiles(const TempFolder& temp)
{
    temp.Write("a.sol", "old a");
    temp.Write("b.layer", "old b");
}

// The folder as a save of a.sol ("new a") and b.layer ("new b") leaves it once its record is on
// the disk and before the first rename; returns the record's text.
std::string WriteCommittedState(const TempFolder& temp)
{
    WriteOldFiles(temp);
    temp.Write(".a.sol.saving-RRRRRR", "new a");
    temp.Write(".b.layer.saving-RRRRRR", "new b");
    ::link(temp.File("a.sol").c_str(), temp.File(".a.sol.old-RRRRRR").c_str());
    ::link(temp.File("b.layer").c_str(), temp.File(".b.layer.old-RRRRRR").c_str());
    const std::string record =
        CFileSetRecord::Encode({RecordEntry("a.sol", ".a.sol.saving-RRRRRR", ".a.sol.old-RRRRRR", "new a"),
                                RecordEntry("b.layer", ".b.layer.saving-RRRRRR", ".b.layer.old-RRRRRR", "new b")});
    temp.Write(".a.sol.commit-RRRRRR", record);
    return record;
}

}  // namespace

TEST(FileSetCommit, OneSaveWritesAndSyncsEveryFileThenTheRecordThenRenames)
{
    TempFolder temp;
    WriteOldFiles(temp);
    FaultyFileCalls calls;
    CFileTransaction files;
    StageSet(files, temp);
    ASSERT_TRUE(files.Commit());

    const std::vector<std::string> expected = {
        // the record, made first and empty: every hidden file of the save takes its six characters
        "create .a.sol.commit-XXXXXX",
        "create .a.sol.saving-XXXXXX", "write .a.sol.saving-XXXXXX", "sync .a.sol.saving-XXXXXX",
        "close .a.sol.saving-XXXXXX", "create .b.layer.saving-XXXXXX", "write .b.layer.saving-XXXXXX",
        "sync .b.layer.saving-XXXXXX", "close .b.layer.saving-XXXXXX", "create .c.gain.saving-XXXXXX",
        "write .c.gain.saving-XXXXXX", "sync .c.gain.saving-XXXXXX", "close .c.gain.saving-XXXXXX",
        // the old files kept under a second name (c.gain is new)
        "link a.sol .a.sol.old-XXXXXX", "link b.layer .b.layer.old-XXXXXX",
        // the commit point
        "write .a.sol.commit-XXXXXX", "sync .a.sol.commit-XXXXXX",
        "close .a.sol.commit-XXXXXX", "syncfolder",
        "rename .a.sol.saving-XXXXXX a.sol", "rename .b.layer.saving-XXXXXX b.layer",
        "rename .c.gain.saving-XXXXXX c.gain", "syncfolder",
        // the kept files while the record names them, then the record
        "remove .a.sol.old-XXXXXX", "remove .b.layer.old-XXXXXX", "remove .a.sol.commit-XXXXXX"};
    // One save's temporary files all carry the six characters the system gave its record.
    ASSERT_EQ(calls.createdNames.size(), 4u);
    const std::string six = calls.createdNames[1].substr(calls.createdNames[1].size() - 6);
    EXPECT_NE(six, "XXXXXX");
    for (std::size_t i = 1; i < calls.createdNames.size(); ++i)
        EXPECT_EQ(calls.createdNames[i].substr(calls.createdNames[i].size() - 6), six) << calls.createdNames[i];
    EXPECT_EQ(calls.trace, expected);
    EXPECT_EQ(temp.List(), "a.sol b.layer c.gain");
    EXPECT_EQ(temp.Read("a.sol"), "new a");
    EXPECT_EQ(temp.Read("c.gain"), "new c");
}

TEST(FileSetCommit, ASetOfOneFileKeepsItsSingleRenameUnderAnEmptyRecord)
{
    TempFolder temp;
    WriteOldFiles(temp);
    const std::string listed = temp.List();
    FaultyFileCalls calls;
    CFileTransaction files;
    files.Stage(temp.File("a.sol"), "new a");
    ASSERT_TRUE(files.Commit());
    EXPECT_EQ(calls.trace, (std::vector<std::string>{"create .a.sol.commit-XXXXXX", "create .a.sol.saving-XXXXXX",
                                                     "write .a.sol.saving-XXXXXX", "sync .a.sol.saving-XXXXXX",
                                                     "close .a.sol.saving-XXXXXX", "rename .a.sol.saving-XXXXXX a.sol",
                                                     "remove .a.sol.commit-XXXXXX"}));
    EXPECT_EQ(temp.Read("a.sol"), "new a");
    EXPECT_EQ(temp.List(), listed);
}

TEST(FileSetCommit, EveryCallUpToTheLastRenameCanFailLeavingTheOldFilesAndNoOtherName)
{
    TempFolder temp;
    WriteOldFiles(temp);
    FaultyFileCalls calls;
    {
        CFileTransaction files;
        StageSet(files, temp);
        ASSERT_TRUE(files.Commit());
    }
    const std::vector<std::string> steps = calls.trace;
    std::size_t lastRename = 0;
    for (std::size_t k = 0; k < steps.size(); ++k)
        if (steps[k].rfind("rename", 0) == 0)
            lastRename = k + 1;
    ASSERT_GT(lastRename, 0u);

    for (std::size_t failing = 1; failing <= steps.size(); ++failing) {
        SCOPED_TRACE(steps[failing - 1] + " (call " + std::to_string(failing) + ")");
        ::unlink(temp.File("c.gain").c_str());
        WriteOldFiles(temp);
        CFileTransaction files;
        StageSet(files, temp);
        calls.FailCall(static_cast<int>(failing), ENOSPC);
        const bool committed = files.Commit();
        if (failing <= lastRename) {
            EXPECT_FALSE(committed);
            ASSERT_EQ(files.Failures().size(), 1u);
            EXPECT_EQ(files.Failures()[0].reason, "No space left on device");
            EXPECT_EQ(temp.List(), "a.sol b.layer");
            EXPECT_EQ(temp.Read("a.sol"), "old a");
            EXPECT_EQ(temp.Read("b.layer"), "old b");
            continue;
        }
        // After the renames the save is made: what is left over (a record whose folder could not be
        // synced) is cleared by the next settling of the folder.
        EXPECT_TRUE(committed);
        calls.FailCall(0);
        CFileSetRecovery::RecoverFolder(temp.Path());
        EXPECT_EQ(temp.List(), "a.sol b.layer c.gain");
        EXPECT_EQ(temp.Read("a.sol"), "new a");
        EXPECT_EQ(temp.Read("b.layer"), "new b");
    }
}

namespace commit_below {

using Tree = std::map<std::string, std::string>;

// A deck's set with files in folders below the deck: two that exist beside it, one that exists two
// folders down, one new a folder down.
void StageDeepSet(CFileTransaction& files, const TempFolder& temp)
{
    files.Stage(temp.File("deck/a.sol"), "new a");
    files.Stage(temp.File("deck/inc/sub/c.inc"), "new c");
    files.Stage(temp.File("deck/b.layer"), "new b");
    files.Stage(temp.File("deck/inc/d.inc"), "new d");
}

void WriteOldDeepSet(const TempFolder& temp)
{
    temp.Write("deck/a.sol", "old a");
    temp.Write("deck/b.layer", "old b");
    temp.Write("deck/inc/sub/c.inc", "old c");
}

// The tree's files, without the hidden files a save leaves while it runs.
Tree VisibleFiles(const Tree& tree)
{
    Tree visible;
    for (const auto& [name, what] : tree) {
        const std::size_t slash = name.rfind('/');
        if (!CFileSetRecord::IsSaveName(name.substr(slash == std::string::npos ? 0 : slash + 1)))
            visible[name] = what;
    }
    return visible;
}

void ClearTree(const TempFolder& temp)
{
    std::error_code error;
    std::filesystem::remove_all(temp.File("deck"), error);
}

}  // namespace commit_below

TEST(FileSetCommit, FilesInFoldersBelowTheFirstAreCommittedThroughOneRecordBesideIt)
{
    using namespace commit_below;
    TempFolder temp;
    WriteOldDeepSet(temp);
    FaultyFileCalls calls;
    CFileTransaction files;
    StageDeepSet(files, temp);
    ASSERT_TRUE(files.Commit()) << files.FailureText();

    // One record, beside a.sol, and every rename after it.
    const auto recordWritten = std::find(calls.trace.begin(), calls.trace.end(), "close .a.sol.commit-XXXXXX");
    ASSERT_NE(recordWritten, calls.trace.end());
    EXPECT_EQ(std::count_if(calls.trace.begin(), calls.trace.end(),
                            [](const std::string& step) { return step.rfind("create", 0) == 0 && step.find(".commit-") != std::string::npos; }),
              1);
    for (auto step = calls.trace.begin(); step != recordWritten; ++step)
        EXPECT_NE(step->rfind("rename", 0), 0u) << *step;
    EXPECT_EQ(temp.Read("deck/inc/sub/c.inc"), "new c");
    EXPECT_EQ(temp.Read("deck/inc/d.inc"), "new d");
    EXPECT_EQ(temp.List(), "deck");
}

TEST(FileSetCommit, AKillAtEveryStepOfAOneFileWriteLeavesWhatTheNextWriteRemovesAndNothingElse)
{
    // A file of a save's temporary name that no record names is the user's: it stays throughout.
    TempFolder temp;
    const auto write = [&] { WriteFileAtomic(temp.File("series_infos.info"), "new"); };
    const auto writeOld = [&] {
        std::filesystem::remove_all(temp.Path());
        std::filesystem::create_directories(temp.Path());
        temp.Write("series_infos.info", "old");
        temp.Write(".series_infos.info.saving-a1B2c3", "a user's");
    };
    writeOld();
    const int count = CountFileCalls(write);
    ASSERT_GT(count, 3);
    const std::map<std::string, std::string> written = TreeState(temp.Path());
    ASSERT_EQ(written.at("series_infos.info"), "file new");
    ASSERT_EQ(written.at(".series_infos.info.saving-a1B2c3"), "file a user's");
    ASSERT_EQ(written.size(), 2u);
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE("killed after call " + std::to_string(k));
        writeOld();
        ASSERT_TRUE(RunKilledAfter(k, write));
        const std::string bytes = temp.Read("series_infos.info");
        EXPECT_TRUE(bytes == "old" || bytes == "new") << bytes;
        write();
        EXPECT_EQ(TreeState(temp.Path()), written);
    }
}

TEST(FileSetCommit, AKillAtEveryStepOfASetSpanningFoldersSettlesToAllOldOrAllNew)
{
    using namespace commit_below;
    TempFolder temp;
    const auto commit = [&] {
        CFileTransaction files;
        StageDeepSet(files, temp);
        files.Commit();
    };
    WriteOldDeepSet(temp);
    const Tree oldTree = TreeState(temp.Path());
    const int count = CountFileCalls(commit);
    const Tree newTree = TreeState(temp.Path());
    ASSERT_GT(count, 20);
    ASSERT_NE(newTree, oldTree);

    int finished = 0;
    int undone = 0;
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE("killed after call " + std::to_string(k));
        ClearTree(temp);
        WriteOldDeepSet(temp);
        ASSERT_TRUE(RunKilledAfter(k, commit));
        // The next open settles the deck's folder alone.
        const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(temp.File("deck"));
        finished += !report.finished.empty();
        undone += !report.undone.empty() || report.cutRecords > 0;
        const Tree settled = VisibleFiles(TreeState(temp.Path()));
        const bool isNew = settled == newTree;
        EXPECT_TRUE(isNew || settled == oldTree) << ::testing::PrintToString(settled);
        // In the deck's own folder nothing of the save is left, nor below it once a whole record
        // was dealt with: it names those folders. What a save killed before its record left below
        // it, the document sweeps from the folders its files lie in.
        const bool whole = !report.finished.empty() || !report.undone.empty();
        for (const auto& [name, what] : TreeState(temp.File("deck")))
            if (whole || name.find('/') == std::string::npos)
                EXPECT_FALSE(CFileSetRecord::IsSaveName(name.substr(name.rfind('/') + 1))) << name;
        CFileSetRecovery::RecoverFolder(temp.File("deck/inc/sub"));
        CFileSetRecovery::RecoverFolder(temp.File("deck/inc"));
        EXPECT_EQ(VisibleFiles(TreeState(temp.Path())), TreeState(temp.Path()));
    }
    EXPECT_GT(finished, 0);
    EXPECT_GT(undone, 0);
}

TEST(FileSetCommit, ARecordRoundTripsNamesOfAnyBytes)
{
    const std::vector<CFileSetRecord::Entry> entries = {
        RecordEntry("a b.sol", ".a b.sol.saving-x1Y2z3", "", "12345"),
        RecordEntry("/some/where/line\nbreak 7:x.layer", "/some/where/.t", "/some/where/.k", std::string(100000, 'q'))};
    std::vector<CFileSetRecord::Entry> read;
    ASSERT_TRUE(CFileSetRecord::Decode(CFileSetRecord::Encode(entries), read));
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].target, entries[i].target);
        EXPECT_EQ(read[i].temp, entries[i].temp);
        EXPECT_EQ(read[i].kept, entries[i].kept);
        EXPECT_EQ(read[i].size, entries[i].size);
        EXPECT_EQ(read[i].hash, entries[i].hash);
    }
    EXPECT_NE(CFileSetRecord::Hash("new a", 5), CFileSetRecord::Hash("old a", 5));
}

TEST(FileSetRecovery, AWholeRecordIsCarriedOutFromWhereverTheRenamesStopped)
{
    for (int renamed = 0; renamed <= 2; ++renamed) {
        SCOPED_TRACE(renamed);
        TempFolder temp;
        WriteCommittedState(temp);
        if (renamed >= 1)
            ::rename(temp.File(".a.sol.saving-RRRRRR").c_str(), temp.File("a.sol").c_str());
        if (renamed >= 2)
            ::rename(temp.File(".b.layer.saving-RRRRRR").c_str(), temp.File("b.layer").c_str());
        FaultyFileCalls calls;
        const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(temp.Path());
        EXPECT_FALSE(report.Refused());
        EXPECT_EQ(report.StatusText(), "Finished a save that was cut off: a.sol, b.layer.");
        EXPECT_EQ(temp.List(), "a.sol b.layer");
        EXPECT_EQ(temp.Read("a.sol"), "new a");
        EXPECT_EQ(temp.Read("b.layer"), "new b");
        // The renames are made lasting before the record goes.
        ASSERT_GE(calls.trace.size(), 2u);
        EXPECT_EQ(calls.trace[static_cast<std::size_t>(2 - renamed)], "syncfolder");
        // The kept files go while the record still names them, the record last.
        EXPECT_EQ(calls.trace[static_cast<std::size_t>(3 - renamed)], "remove .a.sol.old-XXXXXX");
        EXPECT_EQ(calls.trace[static_cast<std::size_t>(4 - renamed)], "remove .b.layer.old-XXXXXX");
        EXPECT_EQ(calls.trace[static_cast<std::size_t>(5 - renamed)], "remove .a.sol.commit-XXXXXX");
    }
}

TEST(FileSetRecovery, ARecordCutAtEveryLengthIsUndone)
{
    TempFolder model;
    const std::string record = WriteCommittedState(model);
    for (std::size_t length = 0; length < record.size(); ++length) {
        SCOPED_TRACE(length);
        TempFolder temp;
        WriteCommittedState(temp);
        temp.Write(".a.sol.commit-RRRRRR", record.substr(0, length));
        const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(temp.Path());
        EXPECT_EQ(report.cutRecords, 1);
        EXPECT_EQ(temp.List(), "a.sol b.layer");
        EXPECT_EQ(temp.Read("a.sol"), "old a");
        EXPECT_EQ(temp.Read("b.layer"), "old b");
    }
    // A changed byte is told from a whole record too.
    TempFolder temp;
    std::string changed = WriteCommittedState(temp);
    changed[30] ^= 1;
    temp.Write(".a.sol.commit-RRRRRR", changed);
    EXPECT_EQ(CFileSetRecovery::RecoverFolder(temp.Path()).cutRecords, 1);
    EXPECT_EQ(temp.Read("a.sol"), "old a");
}

TEST(FileSetRecovery, ARecordNamingAMissingTemporaryFileIsUndoneAndRenamedFilesPutBack)
{
    for (int renamedFirst = 0; renamedFirst <= 1; ++renamedFirst) {
        SCOPED_TRACE(renamedFirst);
        TempFolder temp;
        WriteCommittedState(temp);
        if (renamedFirst)
            ::rename(temp.File(".a.sol.saving-RRRRRR").c_str(), temp.File("a.sol").c_str());
        ::unlink(temp.File(".b.layer.saving-RRRRRR").c_str());
        const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(temp.Path());
        EXPECT_EQ(report.StatusText(), "Undid a save that was cut off; as before it: a.sol, b.layer.");
        EXPECT_EQ(temp.List(), "a.sol b.layer");
        EXPECT_EQ(temp.Read("a.sol"), "old a");
        EXPECT_EQ(temp.Read("b.layer"), "old b");
    }
}

TEST(FileSetRecovery, ASaveThatStillRunsIsLeftAlone)
{
    TempFolder temp;
    WriteCommittedState(temp);
    temp.Write(".x.layer.saving-LEFTOV", "a leftover of a save that ended");
    const int held[] = {::open(temp.File(".a.sol.commit-RRRRRR").c_str(), O_RDONLY),
                        ::open(temp.File(".a.sol.saving-RRRRRR").c_str(), O_RDONLY),
                        ::open(temp.File(".b.layer.saving-RRRRRR").c_str(), O_RDONLY),
                        ::open(temp.File("a.sol").c_str(), O_RDONLY), ::open(temp.File("b.layer").c_str(), O_RDONLY)};
    for (int fd : held)
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(temp.Path());
    EXPECT_FALSE(report.DidSomething());
    EXPECT_EQ(temp.List(), ".a.sol.commit-RRRRRR .a.sol.old-RRRRRR .a.sol.saving-RRRRRR .b.layer.old-RRRRRR "
                           ".b.layer.saving-RRRRRR .x.layer.saving-LEFTOV a.sol b.layer");
    for (int fd : held)
        ::close(fd);
    CFileSetRecovery::RecoverFolder(temp.Path());
    // The hidden file no record names stays: its name alone does not make it a save's.
    EXPECT_EQ(temp.List(), ".x.layer.saving-LEFTOV a.sol b.layer");
    EXPECT_EQ(temp.Read("a.sol"), "new a");
}

TEST(FileSetRecovery, AFolderThatCannotBeWrittenIsReportedWithTheRecordAndTheReason)
{
    TempFolder temp;
    WriteCommittedState(temp);
    ASSERT_EQ(::chmod(temp.Path().c_str(), 0555), 0);
    const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(temp.Path());
    ::chmod(temp.Path().c_str(), 0755);
    ASSERT_TRUE(report.Refused());
    EXPECT_EQ(report.refusedRecord, temp.File(".a.sol.commit-RRRRRR"));
    EXPECT_EQ(report.RefusalText(), "A save that was cut off left " + temp.File(".a.sol.commit-RRRRRR") +
                                        ", which cannot be finished or undone:\n"
                                        "Permission denied (the folder is read-only)");
    EXPECT_EQ(temp.Read("a.sol"), "old a");
    // A save into that folder is refused for the same reason, and writes nothing.
    CFileTransaction files;
    files.Stage(temp.File("a.sol"), "newer a");
    files.Stage(temp.File("b.layer"), "newer b");
    ::chmod(temp.Path().c_str(), 0555);
    EXPECT_FALSE(files.Commit());
    ::chmod(temp.Path().c_str(), 0755);
    EXPECT_EQ(files.FailureText(), temp.File(".a.sol.commit-RRRRRR") + ": Permission denied (the folder is read-only)");
    EXPECT_EQ(temp.Read("a.sol"), "old a");
}
