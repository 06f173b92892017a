// Every writer that puts one file in place on its own (a copy of a simulator's output, an archive
// store, a z-segment's companion file, the safe writer used directly) killed after each of its
// file calls in turn: once the folder is settled, every file in it holds its old bytes or the
// whole write's, and no hidden file of the write is left; a file a user keeps under a name of the
// form of a save's is never removed. The next write of the same file settles the folder itself.

#include "model/ZSegment.h"
#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "platform/FileSetRecovery.h"
#include "statements/LoadContext.h"
#include "support/CraftedRecords.h"
#include "support/KilledRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace one_file_writes {

using Tree = std::map<std::string, std::string>;

// One writer: the file it writes below the folder "dev", that file's bytes before (absent when
// empty) and after the write, and the write itself given the folder.
struct Writer {
    const char* what;
    std::string target;
    std::string oldBytes;
    std::string newBytes;
    std::function<void(const std::string& dev)> write;
};

const char kGainText[] = "gain_model a=1\r\n$ note\r\ngain_table b=2\r\n";
const char kSimulatorOutput[] = "simulator output\nline 2\n";

std::vector<Writer> Writers()
{
    return {
        {"the safe writer in pieces over a file", "dev.layer", "old layer\r\n", "new layer\r\nsecond piece\r\n",
         [](const std::string& dev) {
             CAtomicFileWriter writer;
             if (writer.Open(dev + "dev.layer") && writer.Write("new layer\r\n"))
                 writer.Write(std::string("second piece\r\n")) && writer.Commit();
         }},
        {"the safe writer making a new file", "fresh.layer", "", "fresh\r\n",
         [](const std::string& dev) {
             CAtomicFileWriter writer;
             writer.Open(dev + "fresh.layer") && writer.Write("fresh\r\n") && writer.Commit();
         }},
        {"a streamed copy", "copy.out", "an older copy\n", kSimulatorOutput,
         [](const std::string& dev) {
             std::string reason;
             CopyFileStreamed(dev + "sim.out", dev + "copy.out", reason);
         }},
        {"an archive store", "series.sif", "old settings\r\n", "settings\r\nmore\r\n",
         [](const std::string& dev) {
             CArchive archive;
             if (archive.OpenStore(dev + "series.sif")) {
                 archive.WriteString("settings\r\n");
                 archive.WriteString("more\r\n");
                 archive.Close();
             }
         }},
        {"a z-segment's companion file", "dev1.gain", "gain_model a=0\r\n", kGainText,
         [](const std::string& dev) {
             CZSegment segment;
             CLoadContext deck;
             segment.LoadStatementGroup(GROUP_GAIN, dev + "source.gain", deck);
             segment.WriteStatementGroup(GROUP_GAIN, dev + "dev1.gain");
         }},
    };
}

// The folder before every write: the writer's old file, the files the writers read, and a user's
// files of the form of a save's hidden files, which no record names.
void WriteOldFolder(const TempFolder& temp, const Writer& writer)
{
    std::error_code error;
    std::filesystem::remove_all(temp.File("dev"), error);
    std::filesystem::create_directories(temp.File("dev"));
    temp.Write("dev/sim.out", kSimulatorOutput);
    temp.Write("dev/source.gain", kGainText);
    temp.Write("dev/." + writer.target + ".saving-a1B2c3", "a user's");
    temp.Write("dev/.dev.layer.old-Zz9yX8", "a user's backup");
    if (!writer.oldBytes.empty())
        temp.Write("dev/" + writer.target, writer.oldBytes);
}

// What the folder holds after the whole write, told from the old folder and the writer's new bytes.
Tree NewFolder(const Tree& oldTree, const Writer& writer)
{
    Tree tree = oldTree;
    tree["dev/" + writer.target] = "file " + writer.newBytes;
    return tree;
}

}  // namespace one_file_writes

TEST(OneFileWritesKilled, EachWriterKilledAfterEveryCallSettlesToTheOldFileOrTheNewOneAndNothingElse)
{
    using namespace one_file_writes;
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.what);
        TempFolder temp;
        const std::string dev = temp.File("dev") + "/";
        const auto write = [&] { writer.write(dev); };
        WriteOldFolder(temp, writer);
        const Tree oldTree = TreeState(temp.Path());
        const Tree newTree = NewFolder(oldTree, writer);
        const int count = CountFileCalls(write);
        ASSERT_EQ(TreeState(temp.Path()), newTree);
        ASSERT_GE(count, 5);

        int keptOld = 0;
        int madeNew = 0;
        for (int k = 1; k <= count; ++k) {
            SCOPED_TRACE("killed after call " + std::to_string(k) + " of " + std::to_string(count));
            WriteOldFolder(temp, writer);
            ASSERT_TRUE(RunKilledAfter(k, write));
            CFileSetRecovery::RecoverFolder(dev);
            const Tree settled = TreeState(temp.Path());
            keptOld += settled == oldTree;
            madeNew += settled == newTree;
            EXPECT_TRUE(settled == oldTree || settled == newTree) << ::testing::PrintToString(settled);

            // Without a settling of its own, the next write of the file deals with what the
            // killed one left.
            WriteOldFolder(temp, writer);
            ASSERT_TRUE(RunKilledAfter(k, write));
            write();
            EXPECT_EQ(TreeState(temp.Path()), newTree);
        }
        EXPECT_GT(keptOld, 0);
        EXPECT_GT(madeNew, 0);
    }
}
