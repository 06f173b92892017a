// Fuzz driver for the recovery of a save's intent record (the hidden ".commit-" file a save of
// several files leaves when it is cut off), which every open and save of a deck runs on whatever it
// finds beside the file. Each input is planted as a record in a folder tree of the driver's own,
// made afresh in the system's temporary folder and removed after the input:
//
//     root/x, root/outside/x, root/outside/y
//     root/deck/  a.sol, b.layer, their ".saving-" and ".old-" files as a cut-off save left them,
//                 link.layer (a link to ../outside/x), sub (a link to ../outside), the record
//
// The first byte of an input says how: bit 0 set, the driver closes the rest with its right
// checksum line (so that generated records get past it); clear, the rest is the record's text as
// it stands. The record is named after its first target when that is a plain name.
//
// Every rename, link and removal the recovery asks for passes through file calls of the driver's
// own that refuse (and abort on) any path that is not a name in root/deck, so that nothing outside
// the driver's folder is ever touched, whatever the recovery does. After the recovery the driver
// checks that nothing outside root/deck changed, that the links in it stay, that an ignored record
// stays with its bytes, and that a record acted on was one of the form a commit writes.

#include "platform/FileCalls.h"
#include "platform/FileSetRecord.h"
#include "platform/FileSetRecovery.h"
#include "platform/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz_file_set_record: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// The system's calls, for paths that name a file of the deck folder only.
class DeckOnlyCalls : public IFileCalls {
public:
    explicit DeckOnlyCalls(const std::string& deck) : m_deck(deck) { SetFileCalls(this); }
    ~DeckOnlyCalls() override { SetFileCalls(nullptr); }

    int CreateTemp(char* pattern) override { return System().CreateTemp(Checked(pattern)); }
    int CreateNew(const char* path) override { return System().CreateNew(Checked(path)); }
    ssize_t Write(int fd, const void* data, std::size_t size) override { return System().Write(fd, data, size); }
    int Sync(int fd) override { return System().Sync(fd); }
    int Close(int fd) override { return System().Close(fd); }
    int Rename(const char* from, const char* to) override { return System().Rename(Checked(from), Checked(to)); }
    int Link(const char* from, const char* to) override { return System().Link(Checked(from), Checked(to)); }
    int Remove(const char* path) override { return System().Remove(Checked(path)); }
    // A scratch folder needs nothing on the disk, and a sync costs more than the rest of a run.
    int SyncFolder(const char* folder) override
    {
        if (folder != m_deck)
            Fail("a folder other than the record's synced", folder);
        return 0;
    }

private:
    static IFileCalls& System() { return SystemFileCalls(); }
    template <typename Text>
    Text Checked(Text path) const
    {
        const std::string text = path;
        if (text.compare(0, m_deck.size(), m_deck) != 0 ||
            !CFileSetRecord::IsPlainName(text.substr(m_deck.size())))
            Fail("a path outside the record's folder", text);
        return path;
    }

    std::string m_deck;
};

// Every entry below root but those of root/deck/ (links not followed): a file by its bytes, a link
// by where it leads, a folder as such.
std::map<std::string, std::string> OutsideDeck(const std::string& root)
{
    std::map<std::string, std::string> state;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().string();
        if (path.compare(0, root.size() + 5, root + "deck/") == 0)
            continue;
        std::error_code kind;
        if (it->is_symlink(kind))
            state[path] = "link " + std::filesystem::read_symlink(it->path(), kind).string();
        else if (it->is_directory(kind))
            state[path] = "folder";
        else
            state[path] = "file " + Read(path);
    }
    return state;
}

bool MakeTree(const std::string& root)
{
    const std::string deck = root + "deck/";
    std::error_code error;
    std::filesystem::create_directories(root + "outside", error);
    std::filesystem::create_directories(deck, error);
    bool made = Write(root + "x", "x beside the deck folder") && Write(root + "outside/x", "outside x") &&
                Write(root + "outside/y", "outside y") && Write(deck + "a.sol", "old a") &&
                Write(deck + "b.layer", "old b") && Write(deck + ".a.sol.saving-AAAAAA", "new a") &&
                Write(deck + ".b.layer.saving-BBBBBB", "new b");
    made = made && ::link((deck + "a.sol").c_str(), (deck + ".a.sol.old-AAAAAA").c_str()) == 0;
    made = made && ::symlink("../outside/x", (deck + "link.layer").c_str()) == 0;
    made = made && ::symlink("../outside", (deck + "sub").c_str()) == 0;
    return made;
}

// The record's text from an input, and the name it is planted under.
void RecordOf(const std::uint8_t* data, std::size_t size, std::string& text, std::string& name)
{
    text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        char check[32];
        std::snprintf(check, sizeof check, "check %016llx\n",
                      static_cast<unsigned long long>(CFileSetRecord::Hash(text.data(), text.size())));
        text += check;
    }
    name = CFileSetRecord::NamePrefix("a.sol") + "RRRRRR";
    std::vector<CFileSetRecord::Entry> entries;
    if (CFileSetRecord::Decode(text, entries) && !entries.empty() &&
        CFileSetRecord::IsPlainName(entries.front().target) && entries.front().target.size() < 200)
        name = CFileSetRecord::NamePrefix(entries.front().target) + "RRRRRR";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CTempFolder folder;
    if (!folder.Create("tessaron-fuzz-record") || !MakeTree(folder.Path()))
        return 0;
    const std::string root = folder.Path();
    const std::string deck = root + "deck/";
    std::string text, name;
    RecordOf(data, size, text, name);
    if (!CFileSetRecord::IsRecordName(name) || !Write(deck + name, text))
        return 0;
    const std::map<std::string, std::string> outside = OutsideDeck(root);

    CFileSetRecovery::Report report;
    {
        DeckOnlyCalls calls(deck);
        report = CFileSetRecovery::RecoverFolder(deck);
    }

    if (OutsideDeck(root) != outside)
        Fail("a file outside the record's folder changed", name);
    std::error_code error;
    if (std::filesystem::read_symlink(deck + "link.layer", error) != "../outside/x" ||
        std::filesystem::read_symlink(deck + "sub", error) != "../outside")
        Fail("a link of the record's folder changed", name);
    if (report.Ignored() && Read(deck + name) != text)
        Fail("an ignored record changed", name);
    std::vector<CFileSetRecord::Entry> entries;
    if ((!report.finished.empty() || !report.undone.empty()) &&
        !(CFileSetRecord::Decode(text, entries) && CFileSetRecord::HasCommitForm(name, entries)))
        Fail("a record not of the commit's form was acted on", name);
    return 0;
}
