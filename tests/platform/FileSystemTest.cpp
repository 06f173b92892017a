/*
 * Checks the folder and file helpers against real files in a fresh temporary folder for each test,
 * so no test sees another's files. The tests cover creating nested folders, listing files by
 * extension and subfolders, existence checks, byte copies, deletion and modification times. Paths
 * mix backslashes, slashes and letter case, to check that each separator is accepted and that
 * existing names are found ignoring case.
 */
#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

TEST(FileSystem, MakeDirectoryPathCreatesEveryMissingFolder)
{
    TempFolder temp;
    // With false as the second argument, every component is a folder, and all three missing levels
    // are made by one call.
    EXPECT_TRUE(MakeDirectoryPath(temp.Path() + "\\one\\two\\three", false));
    EXPECT_TRUE(FolderExists(temp.File("one/two/three")));
    // "ONE\Two" must match the existing "one/two" rather than fail or make a second tree; only
    // "four" is new.
    EXPECT_TRUE(MakeDirectoryPath(temp.Path() + "\\ONE\\Two\\four", false));  // found ignoring case
    EXPECT_TRUE(FolderExists(temp.File("one/two/four")));
    EXPECT_TRUE(MakeDirectoryPath(temp.Path() + "/a/b/file.layer", true));
    EXPECT_TRUE(FolderExists(temp.File("a/b")));
    EXPECT_FALSE(FileExists(temp.File("a/b/file.layer")));
    temp.Write("plain", "x");
    // Fails when a component of the path is a regular file rather than a folder.
    EXPECT_FALSE(MakeDirectoryPath(temp.File("plain/sub"), false));  // a file stands in the way
}

TEST(FileSystem, ListsFilesAndSubfoldersSorted)
{
    TempFolder temp;
    // "Alpha.LAYER" matches "layer" ignoring case, while "gamma.layer.bak" does not, so only the
    // last extension counts; "noext" appears only when every file is asked for.
    for (const char* name : {"zeta.layer", "Alpha.LAYER", "beta.sol", "gamma.layer.bak", "noext"})
        temp.Write(name, "x");
    temp.Write("sub2/x", "x");
    temp.Write("Sub1/x", "x");

    struct Case {
        std::string extension;
        bool fullPaths;
        std::vector<std::string> expected;
    };
    // Both "*" and "" mean every file; the subfolders "Sub1" and "sub2" never appear among files;
    // full paths join folder and name with one "/".
    const Case cases[] = {
        {"layer", false, {"Alpha.LAYER", "zeta.layer"}},
        {"*", false, {"Alpha.LAYER", "beta.sol", "gamma.layer.bak", "noext", "zeta.layer"}},
        {"", false, {"Alpha.LAYER", "beta.sol", "gamma.layer.bak", "noext", "zeta.layer"}},
        {"sol", true, {temp.Path() + "/beta.sol"}},
    };
    for (const Case& c : cases) {
        // The folder with a trailing slash must give the same list, with no doubled slash in the
        // full paths.
        for (const std::string& folder : {temp.Path(), temp.Path() + "/"}) {
            std::vector<std::string> list;
            // The return value tells whether the list ends up non-empty.
            EXPECT_EQ(ListFolderFiles(folder, c.extension, list, c.fullPaths), !c.expected.empty());
            EXPECT_EQ(list, c.expected) << folder << " " << c.extension;
        }
    }

    std::vector<std::string> list{"kept"};
    // The list is appended to rather than cleared, and the result counts entries that were already
    // there: no match still returns true.
    EXPECT_TRUE(ListFolderFiles(temp.Path(), "none", list, false));  // earlier entries count
    EXPECT_EQ(list, std::vector<std::string>{"kept"});

    std::vector<std::string> folders;
    EXPECT_TRUE(ListSubfolders(temp.Path(), folders));
    EXPECT_EQ(folders, (std::vector<std::string>{"Sub1", "sub2"}));
    std::vector<std::string> none;
    // Returns false when the folder has no subfolders.
    EXPECT_FALSE(ListSubfolders(temp.File("Sub1"), none));
}

TEST(FileSystem, ExistsCopyDeleteAndTime)
{
    TempFolder temp;
    std::string source = temp.Write("Src.layer", "a\r\nb\r\n");
    EXPECT_TRUE(FileExists(source));
    // A folder also counts as existing.
    EXPECT_TRUE(FileExists(temp.Path()));
    EXPECT_TRUE(FileExists(temp.Path() + "/src.LAYER"));  // found ignoring case
    EXPECT_FALSE(FileExists(temp.File("other")));
    EXPECT_FALSE(FileExists(""));

    // Bytes are copied unchanged, CR LF pairs included.
    EXPECT_TRUE(CopyFileBytes(source, temp.File("copy.layer"), kMaxLayerFileBytes));
    EXPECT_EQ(temp.Read("copy.layer"), "a\r\nb\r\n");
    temp.Write("keep.layer", "old");
    // With the last argument true, an existing target is refused and keeps its old bytes.
    EXPECT_FALSE(CopyFileBytes(source, temp.File("keep.layer"), kMaxLayerFileBytes, true));
    EXPECT_EQ(temp.Read("keep.layer"), "old");
    EXPECT_FALSE(CopyFileBytes(temp.File("missing"), temp.File("x"), kMaxLayerFileBytes));

    long long seconds = 0;
    EXPECT_TRUE(FileModificationTime(source, seconds));
    // The time is in whole seconds on the scale of the Unix epoch, not zero or a small count.
    EXPECT_GT(seconds, 1000000000LL);
    EXPECT_TRUE(DeleteFilePath(source));
    EXPECT_FALSE(FileExists(source));
    // Once the file is gone, the time lookup reports failure.
    EXPECT_FALSE(FileModificationTime(source, seconds));
}
