// A path from one folder to a file, over generated trees of folders, files and symbolic links
// (links to files in other folders, to links, to nothing, linked folders), each folder and file
// spelled through linked folders at random: the path, taken from the folder, reaches the very
// entry named, a link as the link itself and never where it leads, and a file not there yet in the
// folder it would be made in.

#include "platform/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace path_from_folder_property {
namespace {

namespace fs = std::filesystem;

const unsigned kSeed = 67032;
const int kTrees = 24;
const int kPairsPerTree = 40;

const char* const kFolders[] = {"a", "a/b", "a/b/c", "d", "d/e"};

class PathFromFolderProperty : public ::testing::Test {
protected:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    template <typename T>
    const T& PickOf(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    // Up from a folder below the root to the root, as a relative link goes.
    static std::string UpFrom(const std::string& folder)
    {
        std::string up;
        for (char c : folder + "/")
            if (c == '/')
                up += "../";
        return up;
    }

    void MakeTree()
    {
        fs::remove_all(root.Path());
        fs::create_directories(root.Path());
        spellings.clear();
        entries.clear();
        for (const char* folder : kFolders) {
            fs::create_directories(root.File(folder));
            spellings.push_back({folder});
        }
        // Linked folders: each gives its folder and those below it a second spelling.
        for (int count = 1 + Pick(3); count > 0; --count) {
            const std::string target = kFolders[Pick(5)];
            const std::string link = "l" + std::to_string(count);
            fs::create_directory_symlink(Pick(2) ? root.File(target) : target, root.File(link));
            for (auto& folder : spellings)
                if (folder.front() == target || folder.front().rfind(target + "/", 0) == 0)
                    folder.push_back(link + folder.front().substr(target.size()));
        }
        for (int count = 4 + Pick(6); count > 0; --count) {
            const std::string folder = kFolders[Pick(5)];
            const std::string name = folder + "/f" + std::to_string(count) + ".inc";
            switch (Pick(4)) {
            case 0:
                root.Write(name, "$ a file\r\n");
                break;
            case 1:  // a link to a file elsewhere, relative from the link's folder
                root.Write("d/e/t" + std::to_string(count) + ".inc", "$ elsewhere\r\n");
                fs::create_symlink(UpFrom(folder) + "d/e/t" + std::to_string(count) + ".inc", root.File(name));
                break;
            case 2:  // a link to nothing, or to a file of the system
                fs::create_symlink(Pick(2) ? "/proc/self/pagemap" : "none.inc", root.File(name));
                break;
            default:  // not there yet
                break;
            }
            entries.push_back(name);
        }
    }

    // A spelling of a folder below the root, through a linked folder at times.
    std::string Spelled(const std::string& folder)
    {
        for (const auto& names : spellings)
            if (names.front() == folder)
                return root.File(PickOf(names));
        return root.File(folder);
    }
    std::string SpelledEntry(const std::string& entry)
    {
        const std::size_t slash = entry.rfind('/');
        return Spelled(entry.substr(0, slash)) + entry.substr(slash);
    }

    // What an entry is, the link itself when it is one; its real folder and name when it is not there.
    static std::pair<std::pair<dev_t, ino_t>, std::string> EntryOf(const std::string& path)
    {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0)
            return {{st.st_dev, st.st_ino}, ""};
        const fs::path given(path);
        return {{0, 0}, fs::canonical(given.parent_path()).string() + "/" + given.filename().string()};
    }

    TempFolder root;
    std::mt19937 random{kSeed};
    std::vector<std::vector<std::string>> spellings;  // each folder's spellings, its own first
    std::vector<std::string> entries;
};

}  // namespace
}  // namespace path_from_folder_property

using path_from_folder_property::PathFromFolderProperty;

TEST_F(PathFromFolderProperty, ThePathFromTheFolderReachesTheEntryItselfNotWhereALinkLeads)
{
    for (int tree = 0; tree < path_from_folder_property::kTrees; ++tree) {
        MakeTree();
        for (int pair = 0; pair < path_from_folder_property::kPairsPerTree; ++pair) {
            const std::string folder = Spelled(path_from_folder_property::kFolders[Pick(5)]);
            const std::string entry = SpelledEntry(PickOf(entries));
            SCOPED_TRACE("tree " + std::to_string(tree) + ": from " + folder + " to " + entry);
            const std::string path = PathFromFolder(folder, entry);
            ASSERT_FALSE(path.empty());
            EXPECT_NE(path.front(), '/');
            EXPECT_EQ(path.find("proc"), std::string::npos) << path;
            EXPECT_EQ(EntryOf(folder + "/" + path), EntryOf(entry)) << path;
        }
    }
}

TEST(PathFromFolder, NamesALinkByItselfAndRefusesWhatAnIncludeCannotHold)
{
    namespace fs = std::filesystem;
    TempFolder root;
    root.Write("src/table.inc", "$ a table\r\n");
    root.Write("far/t.inc", "$ far\r\n");
    fs::create_directories(root.File("dst"));
    fs::create_symlink("../far/t.inc", root.File("src/near.inc"));
    fs::create_symlink("/proc/self/pagemap", root.File("src/pm.gain"));
    fs::create_directory_symlink("src", root.File("lsrc"));
    const struct {
        const char* folder;
        const char* file;
        const char* path;
    } cases[] = {
        {"dst", "src/table.inc", "../src/table.inc"},
        {"dst", "src/near.inc", "../src/near.inc"},
        {"dst", "src/pm.gain", "../src/pm.gain"},
        {"dst", "lsrc/near.inc", "../src/near.inc"},
        {"lsrc", "dst/x.inc", "../dst/x.inc"},
        {"dst", "src/missing.inc", "../src/missing.inc"},
        {"dst", "src/two words.inc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathFromFolder(root.File(c.folder), root.File(c.file)), c.path) << c.folder << " " << c.file;
}
