// A sound deck with a slip of the user's hand in one of its hand-written files (the deck itself, a
// z-segment's ".layer" file, or a file of rows that one includes), opened through the document in
// the 3-D editor and saved with no edit. Whatever the slip:
//   - every statement of the deck and of every file it names (its ".layer" files with what they
//     include, its material files) that the save did not write again with the same meaning, in the
//     same file or in what it includes, was named at the open by its file and line;
//   - a deck the open refuses is refused with a message;
//   - no file outside the deck's folder changed.
// The slips are drawn from fixed seeds, so every run tries the same files.

#include "SaveFilesFixture.h"
#include "platform/Path.h"
#include "support/FileBytes.h"
#include "support/SlipMaker.h"
#include "support/StatementLines.h"
#include "textfiles/ChangedStatements.h"
#include "textfiles/ReaderDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace slipped_decks {

// Seed 73 numbers a material block for a z-segment not in use: of the two equal "end_zmater"
// statements one is left out, and which one is the pairing's choice.
const unsigned kSeeds[] = {20261214u, 20261215u, 20261216u, 73u};
constexpr int kSlipsPerSeed = 60;

const char kFixture[] = TESSARON_FIXTURES "/sol/rows_include/";
const char kDeck[] = "taper.sol";
// The files of the fixture: the hand-written ones a slip goes into, the deck among them, then the
// others.
const char* const kSlippable[] = {"taper.sol", "taper1.layer", "taper2.layer", "active.inc"};
const char* const kOthers[] = {"taper1.gain", "taper2.gain"};
// An included file deeper than this is a loop of includes; the reader stops there too.
constexpr int kDeepestInclude = 8;

// A statement with the file and the physical line it stands on.
struct Placed {
    std::string file;
    int line = 0;
    CKeywordLine statement;
};

// The statements of the file at path. With includes expanded, an include statement stands for the
// statements of the file it names (looked for in the including file's folder), as the ".layer"
// reader takes them; otherwise it is a statement of its own, as a deck's are.
void AddStatements(const std::string& path, bool expand, int depth, std::vector<Placed>& placed)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    for (auto& [line, statement] : StatementsWithLines(FileBytes(path))) {
        if (expand && statement.m_strKeyword == "include") {
            if (depth < kDeepestInclude)
                AddStatements(PathFolder(path) + statement.GetParam("file"), true, depth + 1, placed);
            continue;
        }
        // The chaining of a z-segment's file to the one before is written by every save from the
        // deck's order, whatever the file said: it is no statement of the device.
        if (statement.m_strKeyword == "previous_layer")
            continue;
        placed.push_back({path, line, std::move(statement)});
    }
}

std::vector<Placed> StatementsOf(const std::string& path, bool expand)
{
    std::vector<Placed> placed;
    AddStatements(path, expand, 0, placed);
    return placed;
}

// The statements of one file the deck names, as read before the open.
struct FileStatements {
    bool expand = false;
    std::vector<Placed> statements;
};

// The files the deck at path names, by path: the deck (read flat), each z-segment's ".layer" file
// (named by its mesh file) and each file a statement includes, those two with their includes
// expanded.
std::map<std::string, bool> FilesOfDeck(const std::string& deck)
{
    std::map<std::string, bool> files{{deck, false}};
    const std::string folder = PathFolder(deck);
    for (const auto& [line, statement] : StatementsWithLines(FileBytes(deck))) {
        if (statement.m_strKeyword == "load_mesh") {
            const std::string mesh = statement.GetParam("mesh_inf");
            if (!mesh.empty())
                files[folder + mesh.substr(0, mesh.find('.')) + ".layer"] = true;
        } else if (statement.m_strKeyword == "include" && !statement.GetParam("file").empty()) {
            files[folder + statement.GetParam("file")] = true;
        }
    }
    return files;
}

std::map<std::string, FileStatements> StatementsOfDeck(const std::string& deck)
{
    std::map<std::string, FileStatements> statements;
    for (const auto& [path, expand] : FilesOfDeck(deck))
        statements[path] = {expand, StatementsOf(path, expand)};
    return statements;
}

// The statements of before that no statement of after says again (each of after said once).
std::vector<Placed> NotSaidAgain(const std::vector<Placed>& before, const std::vector<Placed>& after,
                                 CMacroList* macros)
{
    CKeywordLineList afterList;
    for (const Placed& placed : after)
        afterList.Append(placed.statement);
    const CReaderDefaults defaults(afterList, macros);
    std::vector<bool> taken(after.size(), false);
    std::vector<Placed> lost;
    for (const Placed& old : before) {
        bool kept = false;
        for (std::size_t j = 0; j < after.size() && !kept; ++j)
            if (!taken[j] && CChangedStatements::SaySame(old.statement, after[j].statement, defaults))
                kept = taken[j] = true;
        if (!kept)
            lost.push_back(old);
    }
    return lost;
}

// Everything below root but the folder deck/, by path and bytes.
SavedTree OutsideDeckFolder(const std::string& root)
{
    SavedTree tree = TreeBytes(root);
    for (auto it = tree.begin(); it != tree.end();)
        it = it->first.rfind("deck/", 0) == 0 ? tree.erase(it) : std::next(it);
    return tree;
}

class SlippedDecks : public SaveFilesFixture {
protected:
    SlippedDecks() { prompts.AllowUnscripted(); }

    // The sound deck in work/deck/ with one file slipped, and files of the same names in
    // work/outside/; the deck's path.
    std::string StageSlipped(CSlipMaker& slips, std::string& what)
    {
        std::filesystem::remove_all(work.File("deck"));
        std::filesystem::remove_all(work.File("outside"));
        for (const char* name : kOthers)
            Stage(name, ExistingFileBytes(kFixture + std::string(name)));
        const std::size_t slipped = slips.Draw(std::size(kSlippable));
        for (std::size_t i = 0; i < std::size(kSlippable); ++i) {
            const std::string sound = ExistingFileBytes(kFixture + std::string(kSlippable[i]));
            Stage(kSlippable[i], i == slipped ? slips.Slip(sound, what) : sound);
        }
        what = std::string(kSlippable[slipped]) + ", " + what;
        return work.File("deck/" + std::string(kDeck));
    }

    void Stage(const std::string& name, const std::string& bytes)
    {
        work.Write("deck/" + name, bytes);
        work.Write("outside/" + name, bytes);
    }

    // Each statement the save did not say again was named by the open's messages.
    void ExpectEveryLostStatementNamed(const std::map<std::string, FileStatements>& opened,
                                       const std::vector<std::string>& messages)
    {
        std::map<std::string, std::set<int>> named;
        for (const auto& [path, file] : opened) {
            const std::vector<Placed> lost = NotSaidAgain(file.statements, StatementsOf(path, file.expand), &macros);
            std::set<std::pair<std::string, int>> lostAt;
            for (const Placed& statement : lost)
                lostAt.insert({statement.file, statement.line});
            // Of two equal statements (two "end_zmater"), which one the save did not write again is
            // the pairing's choice: a named one that was paired stands for a lost one unnamed.
            std::set<std::pair<std::string, int>> standIns;
            auto namedAt = [&](const Placed& statement) {
                if (!named.count(statement.file))
                    named[statement.file] = NamedLines(messages, statement.file);
                return named[statement.file].count(statement.line) > 0;
            };
            for (const Placed& statement : lost) {
                if (namedAt(statement))
                    continue;
                const auto standIn = std::find_if(file.statements.begin(), file.statements.end(), [&](const Placed& other) {
                    const std::pair<std::string, int> at{other.file, other.line};
                    return namedAt(other) && !lostAt.count(at) && !standIns.count(at) &&
                           other.statement.m_strKeyword == statement.statement.m_strKeyword &&
                           other.statement.FormatParams() == statement.statement.FormatParams();
                });
                if (standIn != file.statements.end()) {
                    standIns.insert({standIn->file, standIn->line});
                    continue;
                }
                ADD_FAILURE() << PathFileName(statement.file) << ", line " << statement.line
                    << " not named: " << statement.statement.m_strKeyword << " " << statement.statement.FormatParams();
            }
        }
    }
};

}  // namespace slipped_decks

using slipped_decks::SlippedDecks;

TEST_F(SlippedDecks, NameEveryStatementASaveWouldChangeInEveryFileOfTheDeck)
{
    using namespace slipped_decks;
    int opened = 0;
    for (const unsigned seed : kSeeds) {
        CSlipMaker slips(seed);
        for (int n = 0; n < kSlipsPerSeed; ++n) {
            std::string what;
            const std::string deck = StageSlipped(slips, what);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", slip " + std::to_string(n) + ": " + what);
            const std::map<std::string, FileStatements> statements = StatementsOfDeck(deck);
            const SavedTree outside = OutsideDeckFolder(work.Path());
            prompts.Clear();
            const bool open = doc().OnOpenDocument(deck);
            const std::vector<std::string> messages = prompts.Texts();
            if (!open) {
                EXPECT_FALSE(messages.empty()) << "refused without a message";
            } else {
                ++opened;
                doc().SetModifiedFlag();
                prompts.Clear();
                if (doc().OnFileSave())
                    ExpectEveryLostStatementNamed(statements, messages);
            }
            EXPECT_EQ(OutsideDeckFolder(work.Path()), outside);
        }
    }
    // Most slips still give a device.
    EXPECT_GT(opened, kSlipsPerSeed / 2);
}

TEST_F(SlippedDecks, SoundDeckOpensWithoutAMessageAndSavesEveryStatementAgain)
{
    using namespace slipped_decks;
    for (const char* name : kSlippable)
        Stage(name, ExistingFileBytes(kFixture + std::string(name)));
    for (const char* name : kOthers)
        Stage(name, ExistingFileBytes(kFixture + std::string(name)));
    const std::string deck = work.File("deck/" + std::string(kDeck));
    const std::map<std::string, FileStatements> statements = StatementsOfDeck(deck);
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    ExpectEveryLostStatementNamed(statements, {});
    EXPECT_EQ(statements.size(), 5u);
}
