// A folder built beside its target and put in place whole: what the target holds before Commit,
// after it, after every way it can fail, and after a run killed at any step once the next run has
// settled what it left.

#include "platform/StagedFolder.h"
#include "support/FaultyFileCalls.h"
#include "support/KilledRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The entries of a folder and below it: file bytes, "" for a folder.
std::map<std::string, std::string> Tree(const TempFolder& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const std::string name = std::filesystem::relative(entry.path(), folder.Path()).string();
        tree[name] = entry.is_directory() ? std::string() : folder.Read(name);
    }
    return tree;
}

}  // namespace

TEST(StagedFolder, NothingShowsUnderTheTargetBeforeCommitAndAllOfItAfter)
{
    TempFolder work;
    CStagedFolder staged;
    ASSERT_TRUE(staged.Create(work.File("out/")));
    EXPECT_EQ(staged.Path().rfind(work.Path() + "/.out.staging-", 0), 0u) << staged.Path();
    work.Write(staged.Path().substr(work.Path().size() + 1) + "1/a.txt", "a");
    EXPECT_FALSE(std::filesystem::exists(work.File("out")));
    ASSERT_TRUE(staged.Commit()) << staged.ErrorText();
    EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"out", ""}, {"out/1", ""}, {"out/1/a.txt", "a"}}));
    EXPECT_EQ(staged.Path(), "");
}

TEST(StagedFolder, AnEarlierFolderGoesOnlyWhenTheNewOneTakesItsPlace)
{
    TempFolder work;
    work.Write("out/9/old.txt", "old");
    {
        CStagedFolder abandoned;
        ASSERT_TRUE(abandoned.Create(work.File("out")));
        work.Write(abandoned.Path().substr(work.Path().size() + 1) + "new.txt", "new");
    }
    // Gone without Commit: the temporary folder with it, the earlier folder untouched.
    EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"out", ""}, {"out/9", ""}, {"out/9/old.txt", "old"}}));

    CStagedFolder staged;
    ASSERT_TRUE(staged.Create(work.File("out")));
    work.Write(staged.Path().substr(work.Path().size() + 1) + "new.txt", "new");
    ASSERT_TRUE(staged.Commit()) << staged.ErrorText();
    EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"out", ""}, {"out/new.txt", "new"}}));
}

TEST(StagedFolder, AFailingRenameLeavesTheEarlierFolderInPlace)
{
    TempFolder work;
    work.Write("out/old.txt", "old");
    const std::map<std::string, std::string> before = Tree(work);
    // The first rename moves the earlier folder aside, the second puts the new one in its place.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        CStagedFolder staged;
        ASSERT_TRUE(staged.Create(work.File("out")));
        work.Write(staged.Path().substr(work.Path().size() + 1) + "new.txt", "new");
        FaultyFileCalls calls;
        calls.FailCall(failing);
        EXPECT_FALSE(staged.Commit());
        EXPECT_NE(staged.ErrorText().find("Input/output error"), std::string::npos) << staged.ErrorText();
        EXPECT_EQ(calls.steps.front(), "rename");
        EXPECT_EQ(Tree(work), before);
    }
}

TEST(StagedFolder, ATargetWithoutANameOfItsOwnIsRefused)
{
    TempFolder work;
    for (const std::string& target : {work.Path() + "/..", work.Path() + "/.", work.Path() + "/./", std::string()}) {
        CStagedFolder staged;
        EXPECT_FALSE(staged.Create(target)) << target;
        EXPECT_NE(staged.ErrorText(), "") << target;
        EXPECT_EQ(staged.Path(), "");
    }
    // A parent that cannot be made: a file stands where it would be.
    work.Write("file", "x");
    CStagedFolder orphan;
    EXPECT_FALSE(orphan.Create(work.File("file/sub/out")));
    EXPECT_EQ(orphan.ErrorText(), "Can't create the folder " + work.File("file/sub/"));
    EXPECT_EQ(orphan.Path(), "");
    EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"file", "x"}}));
}

TEST(StagedFolder, AMissingParentIsMadeAndGoesAgainOnlyWithAnAbort)
{
    TempFolder work;
    {
        CStagedFolder staged;
        ASSERT_TRUE(staged.Create(work.File("Projects/run")));
        EXPECT_TRUE(std::filesystem::is_directory(work.File("Projects")));
        staged.Abort();
        EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{}));
    }
    CStagedFolder staged;
    ASSERT_TRUE(staged.Create(work.File("Projects/run")));
    ASSERT_TRUE(staged.Commit()) << staged.ErrorText();
    EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"Projects", ""}, {"Projects/run", ""}}));

    // A parent that was there already stays, whatever happens to the staged folder.
    CStagedFolder other;
    ASSERT_TRUE(other.Create(work.File("Projects/second")));
    other.Abort();
    EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"Projects", ""}, {"Projects/run", ""}}));
}

TEST(StagedFolder, TheFolderGetsTheModeOfAPlainNewFolder)
{
    TempFolder work;
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        SCOPED_TRACE(mask);
        const std::string target = work.File("out" + std::to_string(mask));
        const mode_t before = ::umask(mask);
        CStagedFolder staged;
        const bool made = staged.Create(target) && staged.Commit();
        ::mkdir(work.File("plain" + std::to_string(mask)).c_str(), 0777);
        ::umask(before);
        ASSERT_TRUE(made) << staged.ErrorText();
        struct stat st, plain;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        ASSERT_EQ(::stat(work.File("plain" + std::to_string(mask)).c_str(), &plain), 0);
        EXPECT_EQ(st.st_mode & 07777, 0777 & ~mask);
        EXPECT_EQ(st.st_mode & 07777, plain.st_mode & 07777);
    }
}

TEST(StagedFolder, AKillAtEveryStepOfCommitIsSettledByTheNextRun)
{
    using Entries = std::map<std::string, std::string>;
    const Entries earlier{{"Projects", ""}, {"Projects/out", ""}, {"Projects/out/old.txt", "old"}};
    const Entries replaced{{"Projects", ""}, {"Projects/out", ""}, {"Projects/out/new.txt", "new"}};
    // A run that writes its folder and commits it over the earlier one.
    const auto run = [](const TempFolder& work) {
        return [&work] {
            CStagedFolder staged;
            if (!staged.Create(work.File("Projects/out")))
                return;
            work.Write(staged.Path().substr(work.Path().size() + 1) + "new.txt", "new");
            staged.Commit();
        };
    };
    int calls = 0;
    {
        TempFolder work;
        work.Write("Projects/out/old.txt", "old");
        calls = CountFileCalls(run(work));
    }
    // Moved aside, the new folder in place, the folder synced, the earlier one marked as replaced.
    ASSERT_EQ(calls, 4);
    for (int kill = 1; kill <= calls; ++kill) {
        SCOPED_TRACE(kill);
        TempFolder work;
        work.Write("Projects/out/old.txt", "old");
        ASSERT_TRUE(RunKilledAfter(kill, run(work)));
        std::string error;
        EXPECT_TRUE(CStagedFolder::SettleLeftovers(work.File("Projects"), error)) << error;
        // Killed between the renames the earlier folder comes back; after them the new one stays.
        EXPECT_EQ(Tree(work), kill == 1 ? earlier : replaced);
    }
}

TEST(StagedFolder, SettlingTouchesOnlyTheFoldersARunMadeThatNoRunHolds)
{
    TempFolder work;
    // The leftovers of two runs of "out" killed part-way: one between Commit's renames.
    work.Write("Projects/.out.staging-Xy34Zw/1/new.txt", "new, not complete");
    work.Write("Projects/.out.old-Ab12Ce/out/1/old.txt", "earlier");
    work.Write("Projects/.other.staging-Zz99Zz/x", "x");
    // Entries of other forms, a file, a link leading out of the folder, a run that still runs.
    const char* const others[] = {".out.staging-Ab12C", ".out.staging-Ab12C~", ".out.staging-Ab12CdE",
                                  "out.staging-Ab12Cd", ".out.old-.b12Cd", ".staging-Ab12Cd", ".out.old-Ab12C-"};
    for (const char* name : others)
        work.Write(std::string("Projects/") + name + "/keep.txt", "keep");
    work.Write("Projects/.out.staging-File00", "a file");
    work.Write("elsewhere/out/keep.txt", "outside");
    ASSERT_EQ(::symlink("../elsewhere", work.File("Projects/.out.old-Link00").c_str()), 0);
    CStagedFolder running;
    ASSERT_TRUE(running.Create(work.File("Projects/live")));
    work.Write(running.Path().substr(work.Path().size() + 1) + "part.txt", "being written");
    std::map<std::string, std::string> expected = Tree(work);
    const auto settled = [](const std::string& entry) {
        for (const char* leftover : {"Projects/.out.staging-Xy34Zw", "Projects/.out.old-Ab12Ce", "Projects/.other.staging-"})
            if (entry.rfind(leftover, 0) == 0)
                return true;
        return false;
    };
    for (auto it = expected.begin(); it != expected.end();)
        it = settled(it->first) ? expected.erase(it) : std::next(it);
    expected["Projects/out"] = "";
    expected["Projects/out/1"] = "";
    expected["Projects/out/1/old.txt"] = "earlier";

    std::string error;
    EXPECT_TRUE(CStagedFolder::SettleLeftovers(work.File("Projects/"), error)) << error;
    EXPECT_EQ(Tree(work), expected);
    // The running one goes on and is put in place.
    ASSERT_TRUE(running.Commit()) << running.ErrorText();
    EXPECT_EQ(work.Read("Projects/live/part.txt"), "being written");
}

TEST(StagedFolder, AnEarlierFolderThatCannotBePutBackStaysAsideAndIsSaid)
{
    TempFolder work;
    work.Write("Projects/.out.old-Ab12Cd/out/old.txt", "earlier");
    work.Write("Projects/.out.staging-Ab12Ce/new.txt", "new, not complete");
    FaultyFileCalls calls;
    calls.FailCall(1, EACCES);
    std::string error;
    EXPECT_FALSE(CStagedFolder::SettleLeftovers(work.File("Projects"), error));
    EXPECT_EQ(calls.trace, std::vector<std::string>{"rename out out"});
    EXPECT_EQ(error, "The earlier " + work.File("Projects/out") +
                         ", moved aside by a run that was cut off, can't be put back: Permission denied. " +
                         "It is kept as " + work.File("Projects/.out.old-Ab12Cd/out") + ".");
    EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"Projects", ""},
                                                               {"Projects/.out.old-Ab12Cd", ""},
                                                               {"Projects/.out.old-Ab12Cd/out", ""},
                                                               {"Projects/.out.old-Ab12Cd/out/old.txt", "earlier"}}));
}
