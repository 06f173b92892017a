// What an intent record may name before a recovery acts on it: only plain names in its own folder,
// of the form a commit writes. A record planted beside a file (a whole one, with a right checksum)
// that names anything else, or is no regular file, is left alone and reported, and nothing inside
// or outside its folder changes; an honest record beside it is still carried out. A set of files
// spread over two folders is put in place without a record.

#include "platform/FileSetRecord.h"
#include "platform/FileSetRecovery.h"
#include "platform/FileTransaction.h"
#include "support/CraftedRecords.h"
#include "support/FaultyFileCalls.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Entries = std::vector<CFileSetRecord::Entry>;

// The opening of IgnoredText when exactly one record was ignored; the planted-record test expects
// it followed directly by the record's full path, with no separator. With several records the
// wording is plural, as checked further down.
const char kIgnoredOne[] = "An unreadable commit record was ignored; nothing it names was changed:\n";

// An honest record's name and entries, as a commit of a.sol (replaced) and b.layer (new) writes them.
struct FormCase {
    // Shown through SCOPED_TRACE, so a failing case names itself.
    const char* what;
    // Changes an honest name or entry list in exactly one way; each change alone must make
    // HasCommitForm reject the record.
    std::function<void(std::string& recordName, Entries& entries)> change;
};

// Resets both outputs to an accepted form. The record is named after the first target with a
// six-character unique part, a.sol keeps its old file under a .old- name, and b.layer has an empty
// kept name because it is new. The temporaries' unique parts (Xy34Zw, Qq11Rr) differ from the
// record's (Ab12Cd), and the form is still accepted.
void HonestForm(std::string& recordName, Entries& entries)
{
    recordName = ".a.sol.commit-Ab12Cd";
    entries = {RecordEntry("a.sol", ".a.sol.saving-Xy34Zw", ".a.sol.old-Xy34Zw", "new a"),
               RecordEntry("b.layer", ".b.layer.saving-Qq11Rr", "", "new b")};
}

// The second entry named after target, with the temporary name of that target's form.
void SecondTarget(Entries& entries, const std::string& target)
{
    // The temporary is rebuilt as "." + target + ".saving-Qq11Rr", so it keeps following the
    // target. For example, "sub/b.layer" gives ".sub/b.layer.saving-Qq11Rr".
    entries[1].target = target;
    entries[1].temp = "." + target + ".saving-Qq11Rr";
}

// A folder tree for the crafted records: root/deck holds a.sol and b.layer.
class PlantedRecord : public ::testing::TestWithParam<CraftedRecord> {
protected:
    // Every parameter starts from the same tree: files outside the deck, written by
    // WriteOutsideFiles, plus deck/a.sol and deck/b.layer with their old bytes.
    PlantedRecord()
    {
        WriteOutsideFiles(root.Path());
        root.Write("deck/a.sol", "old a");
        root.Write("deck/b.layer", "old b");
    }
    // Ends in a slash, so file names can be appended directly, and its length can be stripped from
    // a planted record's path.
    std::string Deck() const { return root.File("deck/"); }

    TempFolder root;
};

}  // namespace

TEST(FileSetRecord, OnlyTheFormACommitWritesIsAccepted)
{
    // The cases cover names that leave the folder, names that take another role (record, kept
    // file, temporary, user file), a target named twice, and unique parts that are short or hold a
    // character other than a letter or digit at either end.
    const FormCase cases[] = {
        {"no entry", [](std::string&, Entries& e) { e.clear(); }},
        {"record named after the second target", [](std::string& r, Entries&) { r = ".b.layer.commit-Ab12Cd"; }},
        {"record's unique part not letters and digits", [](std::string& r, Entries&) { r = ".a.sol.commit-Ab1/.."; }},
        {"target in the parent folder", [](std::string&, Entries& e) { SecondTarget(e, "../b.layer"); }},
        {"target a whole path", [](std::string&, Entries& e) { SecondTarget(e, "/some/where/b.layer"); }},
        {"target in a sub-folder", [](std::string&, Entries& e) { SecondTarget(e, "sub/b.layer"); }},
        {"target the folder itself", [](std::string&, Entries& e) { SecondTarget(e, "."); }},
        {"target the parent folder", [](std::string&, Entries& e) { SecondTarget(e, ".."); }},
        {"target with a NUL", [](std::string&, Entries& e) { SecondTarget(e, std::string("b.layer\0/x", 10)); }},
        {"target a record", [](std::string&, Entries& e) { SecondTarget(e, ".a.sol.commit-Zz99Zz"); }},
        {"target a kept file", [](std::string&, Entries& e) { SecondTarget(e, ".a.sol.old-Xy34Zw"); }},
        {"target twice", [](std::string&, Entries& e) { SecondTarget(e, "a.sol"); }},
        {"temporary of another target", [](std::string&, Entries& e) { e[1].temp = ".a.sol.saving-Qq11Rr"; }},
        {"temporary a file of the user", [](std::string&, Entries& e) { e[1].temp = "a.sol"; }},
        {"temporary unique part short", [](std::string&, Entries& e) { e[1].temp = ".b.layer.saving-Qq11R"; }},
        {"temporary unique part not letters", [](std::string&, Entries& e) { e[1].temp = ".b.layer.saving-Qq/.Rr"; }},
        {"temporary in the parent folder", [](std::string&, Entries& e) { e[1].temp = "../.b.layer.saving-Qq11Rr"; }},
        {"kept a file of the user", [](std::string&, Entries& e) { e[0].kept = "b.layer"; }},
        {"kept of another target", [](std::string&, Entries& e) { e[0].kept = ".b.layer.old-Xy34Zw"; }},
        {"kept a temporary name", [](std::string&, Entries& e) { e[0].kept = ".a.sol.saving-Xy34Zw"; }},
        {"kept in the parent folder", [](std::string&, Entries& e) { e[0].kept = "../.a.sol.old-Xy34Zw"; }},
        // A character the system never puts into a unique name, at each end of the six.
        {"record's unique part, first", [](std::string& r, Entries&) { r = ".a.sol.commit-.b12Cd"; }},
        {"record's unique part, last", [](std::string& r, Entries&) { r = ".a.sol.commit-Ab12C."; }},
        {"temporary unique part, first", [](std::string&, Entries& e) { e[1].temp = ".b.layer.saving-~q11Rr"; }},
        {"temporary unique part, last", [](std::string&, Entries& e) { e[1].temp = ".b.layer.saving-Qq11R~"; }},
        {"first temporary unique part, last", [](std::string&, Entries& e) { e[0].temp = ".a.sol.saving-Xy34Z."; }},
        {"kept unique part, first", [](std::string&, Entries& e) { e[0].kept = ".a.sol.old--y34Zw"; }},
        {"kept unique part, last", [](std::string&, Entries& e) { e[0].kept = ".a.sol.old-Xy34Z-"; }},
        {"kept unique part, last a NUL", [](std::string&, Entries& e) { e[0].kept = std::string(".a.sol.old-Xy34Z\0", 17); }},
    };
    std::string recordName;
    Entries entries;
    HonestForm(recordName, entries);
    // The unchanged form is accepted first, so each rejection below comes from that case's single
    // change.
    EXPECT_TRUE(CFileSetRecord::HasCommitForm(recordName, entries));
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before every case, because the lambdas edit the shared variables in place; without
        // it the changes would pile up.
        HonestForm(recordName, entries);
        c.change(recordName, entries);
        EXPECT_FALSE(CFileSetRecord::HasCommitForm(recordName, entries));
    }
}

TEST(FileSetRecord, AFileInAFolderBelowIsNamedFromTheRecordsFolderWithItsHiddenFilesBesideIt)
{
    // A target below the record's folder is written relative to that folder. Its temporary and
    // kept names must lie in the target's own sub-folder, as in inc/sub/.b.inc.saving-Qq11Rr.
    auto deepForm = [](std::string& recordName, Entries& entries) {
        HonestForm(recordName, entries);
        entries[1] = RecordEntry("inc/sub/b.inc", "inc/sub/.b.inc.saving-Qq11Rr", "inc/sub/.b.inc.old-Qq11Rr", "new b");
    };
    std::string recordName;
    Entries entries;
    deepForm(recordName, entries);
    EXPECT_TRUE(CFileSetRecord::HasCommitForm(recordName, entries));

    // Rejected: hidden names in any other folder, "..", "." and empty path steps, a leading slash,
    // a folder carrying a save's hidden name, and a record named after a target below its folder.
    const FormCase cases[] = {
        {"temporary in the record's folder", [](std::string&, Entries& e) { e[1].temp = ".b.inc.saving-Qq11Rr"; }},
        {"temporary in another folder", [](std::string&, Entries& e) { e[1].temp = "inc/.b.inc.saving-Qq11Rr"; }},
        {"kept in another folder", [](std::string&, Entries& e) { e[1].kept = "inc/other/.b.inc.old-Qq11Rr"; }},
        {"a step up", [](std::string&, Entries& e) { e[1] = RecordEntry("inc/../b.inc", "inc/../.b.inc.saving-Qq11Rr", "", "b"); }},
        {"a step in place", [](std::string&, Entries& e) { e[1] = RecordEntry("./b.inc", "./.b.inc.saving-Qq11Rr", "", "b"); }},
        {"an empty step", [](std::string&, Entries& e) { e[1] = RecordEntry("inc//b.inc", "inc//.b.inc.saving-Qq11Rr", "", "b"); }},
        {"a whole path", [](std::string&, Entries& e) { e[1] = RecordEntry("/inc/b.inc", "/inc/.b.inc.saving-Qq11Rr", "", "b"); }},
        {"a folder of a save's hidden name",
         [](std::string&, Entries& e) { e[1] = RecordEntry(".a.sol.old-Xy34Zw/b.inc", ".a.sol.old-Xy34Zw/.b.inc.saving-Qq11Rr", "", "b"); }},
        {"the first target below",
         [](std::string& r, Entries& e) {
             // The target below becomes the first entry, and the record takes its name from that
             // target's path.
             std::swap(e[0], e[1]);
             r = ".inc/sub/b.inc.commit-Ab12Cd";
         }},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        deepForm(recordName, entries);
        c.change(recordName, entries);
        EXPECT_FALSE(CFileSetRecord::HasCommitForm(recordName, entries));
    }
}

TEST_P(PlantedRecord, IsLeftAloneWithEveryFileAndReported)
{
    // plant returns the record's full path, which begins with Deck() (see the conversion below).
    const std::string record = GetParam().plant(root.Path(), "a.sol");
    // A snapshot of the whole root, so a change anywhere, including outside the deck, fails the
    // comparison after recovery.
    const auto before = TreeState(root.Path());

    const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(Deck());
    EXPECT_EQ(TreeState(root.Path()), before);
    // Exactly one ignored record is reported: the planted one.
    EXPECT_EQ(report.ignoredRecords, std::vector<std::string>{record});
    EXPECT_EQ(report.IgnoredText(), kIgnoredOne + record);
    EXPECT_FALSE(report.DidSomething());
    EXPECT_FALSE(report.Refused());
    // A save into the folder goes ahead, and the record and everything outside stay as they are.
    const auto outside = OutsideState(root.Path());
    // Ignoring the record does not block a save into the same folder.
    CFileTransaction files;
    files.Stage(Deck() + "a.sol", "newer a");
    files.Stage(Deck() + "b.layer", "newer b");
    ASSERT_TRUE(files.Commit()) << files.FailureText();
    EXPECT_EQ(OutsideState(root.Path()), outside);
    // Turns the full path into TreeState's key: a record at Deck() + name becomes "deck/" + name.
    const std::string recordEntry = "deck/" + record.substr(Deck().size());
    // The planted record's bytes survive the commit unchanged.
    EXPECT_EQ(TreeState(root.Path())[recordEntry], before.at(recordEntry));
    EXPECT_EQ(root.Read("deck/a.sol"), "newer a");
    EXPECT_EQ(root.Read("deck/b.layer"), "newer b");
}

// Each instance is named from its crafted record's name field, so a failure shows which plant it
// was.
INSTANTIATE_TEST_SUITE_P(FileSetRecovery, PlantedRecord, ::testing::ValuesIn(CraftedRecords()),
                         [](const ::testing::TestParamInfo<CraftedRecord>& info) { return info.param.name; });

// Three record-named entries: a folder, a FIFO, and a regular file too large to be taken.
TEST(FileSetRecovery, ARecordThatIsNoRegularFileOrTooLargeIsLeftAloneAndReported)
{
    TempFolder temp;
    temp.Write("a.sol", "old a");
    ASSERT_EQ(::mkdir(temp.File(".a.sol.commit-Folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(temp.File(".a.sol.commit-FIFO00").c_str(), 0644), 0);
    const std::string whole = CFileSetRecord::Encode({RecordEntry("a.sol", ".a.sol.saving-AAAAAA", "", "old a")});
    // A whole encoded record without its final byte, followed by 2 << 20 = 2,097,152 newline
    // bytes.
    temp.Write(".a.sol.commit-Large0", whole.substr(0, whole.size() - 1) + std::string(std::size_t(2) << 20, '\n'));
    // A temporary that no record names; the unchanged listing below shows it stays.
    temp.Write(".a.sol.saving-BBBBBB", "a leftover the sweep would remove");
    const std::string before = temp.List();

    CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(temp.Path());
    // Sorted so the comparison does not depend on the order of the report. By byte order, FIFO00 <
    // Folder < Large0.
    std::sort(report.ignoredRecords.begin(), report.ignoredRecords.end());
    EXPECT_EQ(report.ignoredRecords,
              (std::vector<std::string>{temp.File(".a.sol.commit-FIFO00"), temp.File(".a.sol.commit-Folder"),
                                        temp.File(".a.sol.commit-Large0")}));
    EXPECT_EQ(temp.List(), before);
    // Only the plural opening is checked, via rfind at position 0; the paths that follow are
    // already compared above.
    EXPECT_EQ(report.IgnoredText().rfind("Unreadable commit records were ignored; nothing they name was changed:\n", 0),
              0u);
}

TEST_P(PlantedRecord, BesideAnHonestRecordWhichIsStillCarriedOut)
{
    // The honest save of c.sol and d.layer, cut off once its record was on the disk.
    root.Write("deck/c.sol", "old c");
    root.Write("deck/.c.sol.saving-CCCCCC", "new c");
    root.Write("deck/.d.layer.saving-DDDDDD", "new d");
    // A hard link gives the old bytes a second name, as a commit does before its record is
    // written.
    ASSERT_EQ(::link(root.File("deck/c.sol").c_str(), root.File("deck/.c.sol.old-CCCCCC").c_str()), 0);
    root.Write("deck/.c.sol.commit-HONEST",
               CFileSetRecord::Encode({RecordEntry("c.sol", ".c.sol.saving-CCCCCC", ".c.sol.old-CCCCCC", "new c"),
                                       RecordEntry("d.layer", ".d.layer.saving-DDDDDD", "", "new d")}));
    const std::string record = GetParam().plant(root.Path(), "a.sol");
    // Taken after both records are in place, so the comparison covers the planted record too.
    auto before = TreeState(root.Path());

    const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(Deck());
    EXPECT_EQ(report.StatusText(), "Finished a save that was cut off: c.sol, d.layer.");
    EXPECT_EQ(report.ignoredRecords, std::vector<std::string>{record});
    EXPECT_EQ(root.Read("deck/c.sol"), "new c");
    EXPECT_EQ(root.Read("deck/d.layer"), "new d");
    // The honest recovery removes these names or changes their content (c.sol). d.layer exists
    // only afterwards, so it is dropped from the after snapshot. Whatever is left must match
    // exactly, planted record included.
    for (const char* gone : {"deck/.c.sol.commit-HONEST", "deck/.c.sol.saving-CCCCCC", "deck/.c.sol.old-CCCCCC",
                             "deck/.d.layer.saving-DDDDDD", "deck/c.sol"})
        before.erase(gone);
    auto after = TreeState(root.Path());
    after.erase("deck/c.sol");
    after.erase("deck/d.layer");
    EXPECT_EQ(after, before);
}

// Two TempFolders stand for two unrelated folders. No step in the trace mentions a .commit- name,
// yet both files end with their new bytes.
TEST(FileSetCommit, ASetSpreadOverTwoFoldersIsPlacedWithoutARecord)
{
    TempFolder first;
    TempFolder second;
    first.Write("a.sol", "old a");
    second.Write("b.layer", "old b");
    FaultyFileCalls calls;
    CFileTransaction files;
    files.Stage(first.File("a.sol"), "new a");
    files.Stage(second.File("b.layer"), "new b");
    ASSERT_TRUE(files.Commit()) << files.FailureText();
    for (const std::string& step : calls.trace)
        EXPECT_EQ(step.find(".commit-"), std::string::npos) << step;
    EXPECT_EQ(first.List(), "a.sol");
    EXPECT_EQ(second.List(), "b.layer");
    EXPECT_EQ(first.Read("a.sol"), "new a");
    EXPECT_EQ(second.Read("b.layer"), "new b");
}
