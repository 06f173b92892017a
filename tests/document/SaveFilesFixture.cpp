/*
 * Helpers for tests of which files a save writes: TreeBytes snapshots a folder, ChangedFiles
 * compares two snapshots, and ListedFiles and ListedOwners parse the lines of a save's question in
 * step. The fixture gives the document the shipped macros, stages the example deck in its own
 * folder and queues the answers a Save As will read.
 */
#include "SaveFilesFixture.h"

#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

SavedTree TreeBytes(const std::string& root)
{
    SavedTree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Named lexically: fs::relative would name a link by the file it leads to.
        const std::string name = entry.path().lexically_relative(root).generic_string();
        // The link test must come first: is_directory follows a link, so a link to a folder would
        // otherwise be recorded as that folder.
        if (entry.is_symlink())
            tree[name] = "-> " + fs::read_symlink(entry.path()).generic_string();
        else if (entry.is_directory())
            tree[name + "/"] = "";
        else
            tree[name] = ExistingFileBytes(entry.path().string());
    }
    return tree;
}

namespace {

const char kNamedBy[] = "  (named by ";

// The lines between the question's first line and its last.
std::vector<std::string> ListedLines(const std::string& question)
{
    std::vector<std::string> listed;
    std::size_t start = question.find('\n');
    const std::size_t last = question.rfind('\n');
    // Each pass takes the text after one newline up to the next and stops on reaching the last
    // newline, so the first and last lines are dropped; "Q\na\nb\nEnd" gives "a" and "b".
    while (start != std::string::npos && start < last) {
        const std::size_t end = question.find('\n', start + 1);
        listed.push_back(question.substr(start + 1, end - start - 1));
        start = end;
    }
    return listed;
}

}  // namespace

std::vector<std::string> ListedFiles(const std::string& question)
{
    std::vector<std::string> listed;
    for (const std::string& line : ListedLines(question))
        listed.push_back(line.substr(0, line.find(kNamedBy)));
    return listed;
}

std::vector<std::vector<std::string>> ListedOwners(const std::string& question)
{
    std::vector<std::vector<std::string>> owners;
    for (const std::string& line : ListedLines(question)) {
        // Every line gets an entry, even an empty one, so the result stays index-aligned with
        // ListedFiles.
        owners.emplace_back();
        const std::size_t named = line.find(kNamedBy);
        if (named == std::string::npos || line.back() != ')')
            continue;
        // The size of kNamedBy minus its terminator skips the marker and the final ')' is cut, so
        // "a.gain  (named by X.sol, Y.sol)" gives "X.sol, Y.sol".
        const std::string list = line.substr(named + sizeof kNamedBy - 1, line.size() - 1 - named - (sizeof kNamedBy - 1));
        // The <= lets the name after the last ", " be taken; find's npos is clamped to the size,
        // and start then passes it.
        for (std::size_t start = 0; start <= list.size();) {
            const std::size_t comma = std::min(list.find(", ", start), list.size());
            owners.back().push_back(list.substr(start, comma - start));
            start = comma + 2;
        }
    }
    return owners;
}

std::vector<std::string> ChangedFiles(const SavedTree& before, const SavedTree& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before) {
        auto found = after.find(name);
        if (found == after.end() || found->second != bytes)
            changed.push_back(name);
    }
    // Names only in after are appended after the changed and removed ones.
    for (const auto& [name, bytes] : after)
        if (before.count(name) == 0)
            changed.push_back(name);
    return changed;
}

SaveFilesFixture::SaveFilesFixture() : macros(LoadShippedMacroLibraries()) { doc().SetMacroList(&macros); }

std::string SaveFilesFixture::StageExample(const std::string& folder)
{
    const std::string examples = ShippedDataFolder() + "../examples/";
    for (const char* name : {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain",
                             "flare3.gain"})
        work.Write(folder + "/" + name, ExistingFileBytes(examples + name));
    return work.File(folder + "/flare.sol");
}

std::string SaveFilesFixture::OpenExample()
{
    const std::string deck = StageExample();
    EXPECT_TRUE(doc().OnOpenDocument(deck));
    return deck;
}

bool SaveFilesFixture::SaveAs(const std::string& path, int answer)
{
    // Both answers are queued before the command, which reads them as it prompts.
    prompts.ChooseFileNext(path);
    prompts.AnswerNext(answer);
    return doc().OnFileSaveAs();
}

std::string SaveFilesFixture::OnlyText() const
{
    EXPECT_EQ(prompts.Texts().size(), 1u) << ::testing::PrintToString(prompts.Texts());
    // EXPECT does not stop the test, so the empty check keeps back() off an empty list.
    return prompts.Texts().empty() ? std::string() : prompts.Texts().back();
}
