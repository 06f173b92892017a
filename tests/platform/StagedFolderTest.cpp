// A folder built beside its target and put in place whole: what the target holds before Commit,
// after it, and after every way it can fail.

#include "platform/StagedFolder.h"
#include "support/FaultyFileCalls.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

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
