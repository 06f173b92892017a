/*
 * Builds the crafted intent records that the recovery tests plant, and the tree snapshots that
 * show whether recovery changed anything. Each case's `plant` writes a record into root/deck under
 * the name derived from the first file, usually after `PlantFirst` has staged a consistent entry
 * for that file. The record's second entry then reaches outside the deck folder, goes through a
 * link, or names files no save wrote. `WriteOutsideFiles` must run first, because it creates
 * root/deck and the outside files the entries aim at. `TreeState` before and after recovery shows
 * whether anything moved.
 */
#include "support/CraftedRecords.h"

#include "support/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Creates or truncates the file and writes the bytes in binary mode, so the contents are stored
// exactly as given.
void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The link's text is kept as given and resolved from the link's own folder, so "../outside" placed
// in root/deck reaches root/outside. The result is ignored.
void Link(const std::string& leadsTo, const std::string& path) { ::symlink(leadsTo.c_str(), path.c_str()); }

std::string Deck(const std::string& root) { return root + "/deck/"; }

std::string RecordPath(const std::string& root, const std::string& first)
{
    // The record is named with the same prefix the record type derives from `first`, so a recovery
    // that looks for records of `first` finds this one.
    return Deck(root) + CFileSetRecord::NamePrefix(first) + "RRRRRR";
}

// The first file's part of the record as its save wrote it: its new bytes (the same as its old
// ones) waiting under its temporary name, its old file kept under a second name.
CFileSetRecord::Entry PlantFirst(const std::string& root, const std::string& first)
{
    // The entry's size and hash come from these bytes, and the temporary file gets them too, so
    // this entry checks out and only the second one is crafted.
    const std::string bytes = FileBytes(Deck(root) + first);
    const std::string temp = "." + first + ".saving-AAAAAA";
    const std::string kept = CFileSetRecord::KeptNamePrefix(first) + "AAAAAA";
    Write(Deck(root) + temp, bytes);
    ::link((Deck(root) + first).c_str(), (Deck(root) + kept).c_str());
    return RecordEntry(first, temp, kept, bytes);
}

// A record of the first file and one crafted entry, whose temporary file (a name in the deck
// folder) holds other bytes when `plantTemp`.
std::string PlantWithSecond(const std::string& root, const std::string& first, const CFileSetRecord::Entry& second,
                            bool plantTemp = true)
{
    const CFileSetRecord::Entry firstEntry = PlantFirst(root, first);
    // The temporary is written through an ordinary open, which would follow a link. Cases whose
    // temporary is a link, or must not exist, pass false.
    if (plantTemp)
        Write(Deck(root) + second.temp, "crafted bytes");
    const std::string record = RecordPath(root, first);
    Write(record, CFileSetRecord::Encode({firstEntry, second}));
    return record;
}

// Each lambda copies `crafted`, because the cases are stored once in a static vector and run long
// after this call returns.
std::vector<CraftedRecord> MakeCraftedRecords()
{
    const std::string crafted = "crafted bytes";
    return {
        {"parent_folder",
         [=](const std::string& root, const std::string& first) {
             // Seen from root/deck, "../x" is root/x and "../outside/y" is root/outside/y.
             return PlantWithSecond(root, first, RecordEntry("../x", ".x.saving-BBBBBB", "../outside/y", crafted));
         }},
        {"whole_path",
         [=](const std::string& root, const std::string& first) {
             // Whole paths inside root but outside the deck folder.
             return PlantWithSecond(root, first,
                                    RecordEntry(root + "/x", ".x.saving-BBBBBB", root + "/outside/y", crafted));
         }},
        {"linked_sub_folder",
         [=](const std::string& root, const std::string& first) {
             // root/deck/sub leads to root/outside, so "sub/x" looks like a name inside the deck
             // folder but is root/outside/x.
             Link("../outside", Deck(root) + "sub");
             return PlantWithSecond(root, first, RecordEntry("sub/x", ".x.saving-BBBBBB", "sub/y", crafted));
         }},
        {"linked_sub_folder_below",
         [=](const std::string& root, const std::string& first) {
             // Of the commit's form, but its folder below leads out of the deck's folder: finishing
             // it would rename the planted temporary over root/outside/x.
             Link("../outside", Deck(root) + "inc");
             return PlantWithSecond(root, first,
                                    RecordEntry("inc/x", "inc/.x.saving-BBBBBB", "", crafted));
         }},
        {"target_is_a_link",
         [=](const std::string& root, const std::string& first) {
             // The target's name lies in the deck folder, but the name itself is a link to
             // root/outside/x.
             Link("../outside/x", Deck(root) + "x.layer");
             return PlantWithSecond(root, first, RecordEntry("x.layer", ".x.layer.saving-BBBBBB", "", crafted));
         }},
        {"temporary_is_a_link",
         [=](const std::string& root, const std::string& first) {
             // `plantTemp` is false here: writing the crafted bytes to this name would go through
             // the link and change root/outside/x before recovery ran.
             Link("../outside/x", Deck(root) + ".z.layer.saving-BBBBBB");
             return PlantWithSecond(root, first, RecordEntry("z.layer", ".z.layer.saving-BBBBBB", "", crafted), false);
         }},
        {"kept_is_a_link",
         [=](const std::string& root, const std::string& first) {
             // The first file as if renamed already, its kept name leading out; the second file's
             // temporary is gone, so the save would be undone by renaming the kept name back.
             const std::string bytes = FileBytes(Deck(root) + first);
             const std::string kept = CFileSetRecord::KeptNamePrefix(first) + "AAAAAA";
             // Only the kept name is planted as a link; `first` itself is left as it is.
             Link("../outside/x", Deck(root) + kept);
             const std::string record = RecordPath(root, first);
             // Neither entry's temporary file is written.
             Write(record, CFileSetRecord::Encode({RecordEntry(first, "." + first + ".saving-AAAAAA", kept, bytes),
                                                   RecordEntry("z.layer", ".z.layer.saving-BBBBBB", "", crafted)}));
             return record;
         }},
        {"record_is_a_link",
         [=](const std::string& root, const std::string& first) {
             const std::string bytes = FileBytes(Deck(root) + first);
             // The record's bytes live in root/outside, and the deck holds only a link to them.
             Write(root + "/outside/record",
                   CFileSetRecord::Encode({RecordEntry(first, "." + first + ".saving-AAAAAA", "", bytes)}));
             const std::string record = RecordPath(root, first);
             Link("../outside/record", record);
             return record;
         }},
        {"temporary_of_another_form",
         [=](const std::string& root, const std::string& first) {
             // Finishing would rename the first file itself to a new name.
             const std::string bytes = FileBytes(Deck(root) + first);
             // The bytes are `first`'s own, so the entry's size and hash match the file its
             // temporary names.
             return PlantWithSecond(root, first, RecordEntry("z.layer", first, "", bytes), false);
         }},
        {"kept_of_another_form",
         [=](const std::string& root, const std::string& first) {
             // Finishing would remove the first file as a kept old file.
             return PlantWithSecond(root, first, RecordEntry("z.layer", ".z.layer.saving-BBBBBB", first, crafted));
         }},
    };
}

// Links are tested first and are not followed, so a link that leads nowhere still shows as "link
// to …". Errors only make the tests return false. An unreadable file shows as "file " with no
// bytes.
std::string Describe(const std::filesystem::directory_entry& entry)
{
    std::error_code error;
    if (entry.is_symlink(error))
        return "link to " + std::filesystem::read_symlink(entry.path(), error).string();
    if (entry.is_directory(error))
        return "folder";
    return "file " + FileBytes(entry.path().string());
}

}  // namespace

// Lets googletest print a case by its name.
void PrintTo(const CraftedRecord& record, std::ostream* os) { *os << record.name; }

CFileSetRecord::Entry RecordEntry(const std::string& target, const std::string& temp, const std::string& kept,
                                  const std::string& bytes)
{
    CFileSetRecord::Entry entry;
    entry.target = target;
    entry.temp = temp;
    entry.kept = kept;
    entry.size = bytes.size();
    // The hash covers the given bytes, so the entry matches only a file that holds exactly those
    // bytes.
    entry.hash = CFileSetRecord::Hash(bytes.data(), bytes.size());
    return entry;
}

const std::vector<CraftedRecord>& CraftedRecords()
{
    // Built on the first call and shared by every later call.
    static const std::vector<CraftedRecord> records = MakeCraftedRecords();
    return records;
}

void WriteOutsideFiles(const std::string& root)
{
    // Already existing folders are not an error, and the files are rewritten every time, so a test
    // can call this again on the same root.
    std::filesystem::create_directories(root + "/outside");
    std::filesystem::create_directories(root + "/deck");
    Write(root + "/x", "x beside the deck folder");
    Write(root + "/outside/x", "x in a sibling folder");
    Write(root + "/outside/y", "y in a sibling folder");
}

std::map<std::string, std::string> TreeState(const std::string& root)
{
    std::map<std::string, std::string> state;
    std::error_code error;
    // An error ends the walk quietly with what was gathered so far, and a missing root gives an
    // empty map. Links to folders are listed but not walked into, so root/deck/sub shows as a
    // link, not as the files of root/outside.
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        state[it->path().lexically_relative(root).string()] = Describe(*it);
    return state;
}

std::map<std::string, std::string> OutsideState(const std::string& root)
{
    std::map<std::string, std::string> state = TreeState(root);
    for (auto it = state.begin(); it != state.end();)
        it = it->first.rfind("deck/", 0) == 0 ? state.erase(it) : std::next(it);
    return state;
}
