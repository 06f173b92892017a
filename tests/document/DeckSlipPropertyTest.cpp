// Slips of the hand in every statement and every parameter of the example deck and the fixture
// decks, each opened through the document in the 3-D editor and saved with no edit. Whatever the
// slip, one of these holds:
//   - the open names the slipped line (within two lines of it) in the deck's own file;
//   - the open refuses the deck with a message that names the slipped line so;
//   - the open says nothing, and what the deck now says is what the save writes: every statement
//     of the slipped deck is written again, in order, with each parameter as written (numbers as
//     numbers; a parameter the file leaves out is never the same as one the save writes), but for
//     the forms listed below; and every other file of the deck's folder is written byte for byte
//     as it was.
// The slips: a keyword or a parameter name with a letter in other case, doubled, dropped, changed,
// or two letters swapped; "=" left out; a unit as a word of its own after a value; a parameter left
// out; a whole number written 1.0, 02, 0 or -1. Drawn from fixed seeds; TESSARON_SLIP_ROUNDS
// multiplies the number tried.
//
// The forms a save writes for what the file says, keeping the device as read: a z_structure's
// taper_length of 0 (below 1e-5), zplanes of 1 and taper_line of 0 left out, and the one output of
// a flow through the whole device (3d_flow=yes) written without its zseg_num of 1.
//
// Slips that move a statement (a load_mesh, an output or an include put elsewhere, a line
// swapped with the next, a z_structure line whose "&&" is left off so that its continuation
// stands alone) are held to where each statement stands: every statement of the slipped deck
// that the open does not name within two lines is written again by the save in the same order
// among those, each in the same material block, said as the file says it.
//
// A word of no parameter put after any statement (the deck's bounds and its blocks' too) is named
// at its own line, quoted, and with what the save then does: a save that writes the statement
// without it was said to leave it out ("left out by a save"), and one that keeps it was not.

#include "SaveFilesFixture.h"
#include "platform/Path.h"
#include "support/FileBytes.h"
#include "support/PlainStatements.h"
#include "support/ShippedMacros.h"
#include "support/StatementLines.h"
#include "support/WordSlips.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace deck_slip_property {

struct SoundDeck {
    const char* folder;  // below the repository
    const char* deck;
};

const SoundDeck kDecks[] = {
    {"examples", "flare.sol"},
    {"tests/fixtures/sol/corvex_pos", "ridge.sol"},
    {"tests/fixtures/sol/lumivo_len", "taper.sol"},
    {"tests/fixtures/sol/rows_include", "taper.sol"},
    {"tests/fixtures/sol/includes", "dev.sol"},
    {"tests/fixtures/sol/off_edge_taper", "taper.sol"},
};

const unsigned kSeeds[] = {20261301u, 20261302u, 20261303u};
constexpr int kSlipsPerSeed = 60;
constexpr int kMovesPerSeed = 40;
constexpr int kLoneWordsPerSeed = 30;
// A save writes numbers to six places.
constexpr double kSavedPlaces = 0.5e-6;

// ---------------------------------------------------------------- the slips

struct Slip {
    std::string text;  // the deck with the slip
    int line = 0;      // the physical line it is on
    int first = 0;     // the lines of its statement
    int last = 0;
    std::string what;
    int origin = 0;    // a moved statement: the line it stood on before
};

class DeckSlipper : public CWordSlips {
public:
    explicit DeckSlipper(unsigned seed) : CWordSlips(seed) {}

    Slip Make(const std::string& sound)
    {
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        const PlainStatement& statement = statements[Draw(statements.size())];
        Slip slip{sound, statement.first, statement.first, statement.last, ""};
        int kind = static_cast<int>(Draw(6));
        if (statement.params.empty())
            kind = 0;
        const PlainParam& param = statement.params.empty() ? PlainParam{} : statement.params[Draw(statement.params.size())];
        if (kind == 5 && !IsWholeNumber(param.value))
            kind = 1;
        if (kind != 0)
            slip.line = param.line;
        switch (kind) {
        case 0:
            slip.what = "keyword " + statement.keyword;
            Replace(slip.text, statement.keywordStart, statement.keyword.size(), Letters(statement.keyword, slip.what));
            break;
        case 1:
            slip.what = "name " + param.name;
            Replace(slip.text, param.start, param.name.size(), Letters(param.name, slip.what));
            break;
        case 2:
            slip.what = "no \"=\" in " + param.name;
            Replace(slip.text, param.equals, 1, " ");
            break;
        case 3:
            slip.what = "unit after " + param.name;
            Replace(slip.text, param.end, 0, " um");
            break;
        case 4: {
            slip.what = "left out " + param.name;
            std::size_t start = param.start;
            while (start > 0 && (slip.text[start - 1] == ' ' || slip.text[start - 1] == '\t'))
                --start;
            Replace(slip.text, start, param.end - start, "");
            break;
        }
        default: {
            const std::string forms[] = {param.value + ".0", "0" + param.value, "0", "-1"};
            const std::string form = forms[Draw(4)];
            slip.what = param.name + "=" + form;
            Replace(slip.text, param.equals + 1, param.value.size(), form);
            break;
        }
        }
        slip.what = "line " + std::to_string(slip.line) + ": " + slip.what;
        return slip;
    }

private:
    static void Replace(std::string& text, std::size_t at, std::size_t size, const std::string& with)
    {
        text.replace(at, size, with);
    }
};

// ---------------------------------------------------------------- the oracle of a silent open

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

bool SameValue(const std::string& a, const std::string& b)
{
    if (a.size() >= 2 && b.size() >= 2 && a.front() == '(' && b.front() == '(' && a.back() == ')' && b.back() == ')') {
        const std::vector<std::string> x = Words(a.substr(1, a.size() - 2));
        const std::vector<std::string> y = Words(b.substr(1, b.size() - 2));
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!SameNumberWord(x[i], y[i], kSavedPlaces))
                return false;
        return true;
    }
    return SameNumberWord(a, b, kSavedPlaces);
}

// The file's parameter, which the save leaves out, as its absence reads (the listed forms).
bool LeftOutAsItReads(const std::string& keyword, const PlainParam& param, bool flow)
{
    double value = 0.0;
    if (!NumberWord(param.value, value))
        return false;
    if (keyword == "z_structure")
        return (param.name == "taper_length" && std::fabs(value) < 1e-5) || (param.name == "zplanes" && value == 1.0) ||
               (param.name == "taper_line" && value == 0.0);
    return flow && keyword == "output" && param.name == "zseg_num" && value == 1.0;
}

bool SaysTheSame(const PlainStatement& file, const PlainStatement& saved, bool flow)
{
    if (file.keyword != saved.keyword || file.words != saved.words)
        return false;
    for (const PlainParam& param : file.params) {
        const PlainParam* written = saved.Find(param.name);
        if (written ? !SameValue(param.value, written->value) : !LeftOutAsItReads(file.keyword, param, flow))
            return false;
    }
    for (const PlainParam& param : saved.params)
        if (!file.Find(param.name))
            return false;
    return true;
}

// The first statement of the file that the saved text does not say again, in order; -1 when each
// is said again.
int FirstNotSaidAgain(const std::string& file, const std::string& saved)
{
    const std::vector<PlainStatement> before = PlainStatements(file);
    const std::vector<PlainStatement> after = PlainStatements(saved);
    bool flow = false;
    for (const PlainStatement& statement : before)
        if (const PlainParam* method = statement.keyword == "3d_solution_method" ? statement.Find("3d_flow") : nullptr)
            flow = method->value == "yes";
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        while (j < after.size() && !SaysTheSame(before[i], after[j], flow))
            ++j;
        if (j == after.size())
            return before[i].first;
        ++j;
    }
    return -1;
}

// The material block each statement stands in: the text of its begin_zmater's zseg_num ("" when
// it has none), "-" outside every block.
std::vector<std::string> Blocks(const std::vector<PlainStatement>& statements)
{
    std::vector<std::string> blocks;
    std::string block = "-";
    for (const PlainStatement& statement : statements) {
        if (statement.keyword == "begin_zmater") {
            const PlainParam* number = statement.Find("zseg_num");
            block = number ? number->value : "";
        }
        blocks.push_back(block);
        if (statement.keyword == "end_zmater")
            block = "-";
    }
    return blocks;
}

// The first statement of the file that the open does not name (within two lines of its first line)
// and that the saved text does not say again in the same block, in order among the statements so
// held; -1 when each is said again.
int FirstUnnamedNotInPlace(const std::string& file, const std::string& saved, const std::set<int>& named)
{
    const std::vector<PlainStatement> before = PlainStatements(file);
    const std::vector<PlainStatement> after = PlainStatements(saved);
    const std::vector<std::string> blocksBefore = Blocks(before);
    const std::vector<std::string> blocksAfter = Blocks(after);
    bool flow = false;
    for (const PlainStatement& statement : before)
        if (const PlainParam* method = statement.keyword == "3d_solution_method" ? statement.Find("3d_flow") : nullptr)
            flow = method->value == "yes";
    const auto isNamed = [&](const PlainStatement& statement) {
        for (int line = statement.first - 2; line <= statement.last + 2; ++line)
            if (named.count(line))
                return true;
        return false;
    };
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (isNamed(before[i]))
            continue;
        while (j < after.size() && !(blocksBefore[i] == blocksAfter[j] && SaysTheSame(before[i], after[j], flow)))
            ++j;
        if (j == after.size())
            return before[i].first;
        ++j;
    }
    return -1;
}

// Moves of one statement: a load_mesh, an output or an include put before another line, a
// statement swapped with the line after it, a z_structure's continuation left without its "&&".
class DeckMover : public CWordSlips {
public:
    explicit DeckMover(unsigned seed) : CWordSlips(seed) {}

    // The slip, or one whose text is empty when the deck has nothing of the kind drawn.
    Slip Make(const std::string& sound)
    {
        std::vector<std::string> lines = SplitLines(sound);
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        std::vector<const PlainStatement*> single;
        std::vector<int> starts;  // lines a statement may be put before: no continuation line
        std::set<int> inside;
        for (const PlainStatement& statement : statements) {
            if (statement.first == statement.last)
                single.push_back(&statement);
            for (int line = statement.first + 1; line <= statement.last; ++line)
                inside.insert(line);
        }
        for (int line = 1; line <= static_cast<int>(lines.size()) + 1; ++line)
            if (!inside.count(line))
                starts.push_back(line);
        Slip slip;
        const int kind = static_cast<int>(Draw(5));
        if (kind <= 2) {
            static const char* const kMoved[] = {"load_mesh", "output", "include"};
            std::vector<const PlainStatement*> found;
            for (const PlainStatement* statement : single)
                if (statement->keyword == kMoved[kind])
                    found.push_back(statement);
            if (found.empty())
                return slip;
            const PlainStatement& moved = *found[Draw(found.size())];
            const int to = starts[Draw(starts.size())];
            if (to == moved.first || to == moved.first + 1)
                return slip;
            const std::string text = lines[static_cast<std::size_t>(moved.first) - 1];
            lines.erase(lines.begin() + moved.first - 1);
            const int at = to > moved.first ? to - 1 : to;
            lines.insert(lines.begin() + at - 1, text);
            slip = Slip{"", at, at, at, StrFormatLine(moved.first) + " " + moved.keyword + " moved before line " +
                                           std::to_string(to)};
            slip.origin = moved.first;
        } else if (kind == 3) {
            if (single.empty())
                return slip;
            const PlainStatement& moved = *single[Draw(single.size())];
            if (moved.first >= static_cast<int>(lines.size()) || inside.count(moved.first + 1))
                return slip;
            std::swap(lines[static_cast<std::size_t>(moved.first) - 1], lines[static_cast<std::size_t>(moved.first)]);
            slip = Slip{"", moved.first + 1, moved.first + 1, moved.first + 1,
                        StrFormatLine(moved.first) + " " + moved.keyword + " swapped with the next"};
            slip.origin = moved.first;
        } else {
            std::vector<const PlainStatement*> continued;
            for (const PlainStatement& statement : statements)
                if (statement.keyword == "z_structure" && statement.last > statement.first)
                    continued.push_back(&statement);
            if (continued.empty())
                return slip;
            const PlainStatement& cut = *continued[Draw(continued.size())];
            std::string& line = lines[static_cast<std::size_t>(cut.first) - 1];
            const std::size_t amp = line.rfind("&&");
            if (amp == std::string::npos)
                return slip;
            line.erase(amp, 2);
            slip = Slip{"", cut.first + 1, cut.first, cut.last, StrFormatLine(cut.first) + " z_structure without \"&&\""};
            slip.origin = cut.first;
        }
        for (const std::string& line : lines)
            slip.text += line;
        return slip;
    }

private:
    static std::string StrFormatLine(int line) { return "line " + std::to_string(line); }

    // The lines of the text, each with its own line end.
    static std::vector<std::string> SplitLines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            end = end == std::string::npos ? text.size() : end + 1;
            lines.push_back(text.substr(pos, end - pos));
            pos = end;
        }
        if (!lines.empty() && lines.back().back() != '\n')
            lines.back() += "\r\n";
        return lines;
    }
};

// A word of no parameter put after the last word of a statement, any statement: the deck's bounds,
// its material blocks' and section block's bounds and every statement between them.
class LoneWordSlipper : public CWordSlips {
public:
    explicit LoneWordSlipper(unsigned seed) : CWordSlips(seed) {}

    Slip Make(const std::string& sound, std::string& word)
    {
        static const char* const kWords[] = {"fine", "now", "x", "2", "all", "gain"};
        word = kWords[Draw(std::size(kWords))];
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        const PlainStatement& statement = statements[Draw(statements.size())];
        // The end of the statement's last line, before its line end.
        std::size_t at = 0;
        for (int line = 1; line < statement.last; ++line)
            at = sound.find('\n', at) + 1;
        std::size_t end = sound.find('\n', at);
        if (end == std::string::npos)
            end = sound.size();
        if (end > at && sound[end - 1] == '\r')
            --end;
        Slip slip{sound, statement.last, statement.first, statement.last,
                  "line " + std::to_string(statement.last) + ": " + statement.keyword + " " + word};
        slip.text.insert(end, " " + word);
        return slip;
    }
};

// True when the saved text has a statement of the keyword with the word among its words without
// "=": the save kept the word as the file has it.
bool SaveKeepsWord(const std::string& saved, const std::string& keyword, const std::string& word)
{
    for (const PlainStatement& statement : PlainStatements(saved))
        if (statement.keyword == keyword)
            for (const std::string& kept : statement.words)
                if (kept == word)
                    return true;
    return false;
}

// The keyword of the statement that starts on the line.
std::string KeywordAt(const std::string& text, int line)
{
    for (const PlainStatement& statement : PlainStatements(text))
        if (statement.first == line)
            return statement.keyword;
    return std::string();
}

// The text of the open's message line that names the line of the deck; "" when none does.
std::string NamingOf(const std::vector<std::string>& messages, const std::string& deck, int line)
{
    const std::string prefix = deck + ", line " + std::to_string(line) + ": ";
    for (const std::string& message : messages)
        for (const std::string& text : TextLines(message))
            if (text.compare(0, prefix.size(), prefix) == 0)
                return text.substr(prefix.size());
    return std::string();
}

// ---------------------------------------------------------------- the test

class DeckSlipProperty : public SaveFilesFixture {
protected:
    DeckSlipProperty() { prompts.AllowUnscripted(); }

    // The sound deck's folder in work/deck/, with the deck's text given; the deck's path.
    std::string Stage(const SoundDeck& sound, const std::string& deckText)
    {
        std::filesystem::remove_all(work.File("deck"));
        const std::string from = RepositoryFolder() + sound.folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from))
            if (entry.is_regular_file())
                work.Write("deck/" + entry.path().lexically_relative(from).generic_string(),
                           ExistingFileBytes(entry.path().string()));
        return work.Write(std::string("deck/") + sound.deck, deckText);
    }

    static std::string RepositoryFolder() { return ShippedDataFolder() + "../"; }

    // The folder as a save of the sound deck leaves it: the z-segments' files get the lines a save
    // writes into them (the link to the file before, the range lines), a material block the deck
    // lacks gets its files. Saved once per deck.
    const SavedTree& SoundSave(const SoundDeck& sound)
    {
        SavedTree& tree = m_soundSaves[sound.deck + std::string(sound.folder)];
        if (tree.empty()) {
            const std::string deck = Stage(sound, ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + sound.deck));
            prompts.Clear();
            EXPECT_TRUE(doc().OnOpenDocument(deck));
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{}) << sound.deck;
            doc().SetModifiedFlag();
            EXPECT_TRUE(doc().OnFileSave());
            tree = TreeBytes(work.File("deck"));
        }
        return tree;
    }

    // What the open and the save did with the slip, checked against the oracle.
    void Check(const SoundDeck& sound, const Slip& slip)
    {
        const SavedTree& reference = SoundSave(sound);
        const std::string deck = Stage(sound, slip.text);
        prompts.Clear();
        const bool open = doc().OnOpenDocument(deck);
        const std::vector<std::string> messages = prompts.Texts();
        for (int line : NamedLines(messages, deck))
            if ((line >= slip.line - 2 && line <= slip.line + 2) || line == slip.first)
                return;
        ASSERT_TRUE(open) << "refused without naming the slipped line: " << ::testing::PrintToString(messages);
        ASSERT_TRUE(messages.empty()) << "the slipped line is not named: " << ::testing::PrintToString(messages);
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
        SavedTree saved = TreeBytes(work.File("deck"));
        const int lost = FirstNotSaidAgain(slip.text, saved[sound.deck]);
        EXPECT_EQ(lost, -1) << "silent, and line " << lost << " is not saved as written:\n" << saved[sound.deck];
        // Every other file as the sound deck's save writes it.
        SavedTree others = reference;
        others.erase(sound.deck);
        saved.erase(sound.deck);
        EXPECT_EQ(ChangedFiles(others, saved), std::vector<std::string>{});
    }

    // What the open and the save did with a move: a refusal names the moved line (where it stood
    // or stands now); otherwise every statement the open does not name is saved where it stood.
    void CheckMove(const SoundDeck& sound, const Slip& slip)
    {
        const std::string deck = Stage(sound, slip.text);
        prompts.Clear();
        const bool open = doc().OnOpenDocument(deck);
        const std::vector<std::string> messages = prompts.Texts();
        const std::set<int> named = NamedLines(messages, deck);
        if (!open) {
            bool near = false;
            for (int line : named)
                near = near || std::abs(line - slip.line) <= 2 || std::abs(line - slip.origin) <= 2;
            EXPECT_TRUE(near) << "refused without naming the moved line: " << ::testing::PrintToString(messages);
            return;
        }
        doc().SetModifiedFlag();
        prompts.Clear();
        ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
        const std::string saved = FileBytes(deck);
        const int lost = FirstUnnamedNotInPlace(slip.text, saved, named);
        EXPECT_EQ(lost, -1) << "line " << lost << " is not saved where it stood, and the open did not name it:\n"
                            << ::testing::PrintToString(messages) << "\nslipped:\n" << slip.text << "\nsaved:\n" << saved;
    }

    // A lone word is named at its own line, with what a save does with it: a save that writes the
    // statement without it must have been said to leave it out; one that keeps it, to keep a word
    // the reader does not read.
    void CheckLoneWord(const SoundDeck& sound, const Slip& slip, const std::string& word, const std::string& keyword)
    {
        const std::string deck = Stage(sound, slip.text);
        prompts.Clear();
        const bool open = doc().OnOpenDocument(deck);
        const std::vector<std::string> messages = prompts.Texts();
        // A deck's statement is named at its first line.
        const std::string named = NamingOf(messages, deck, slip.first);
        const std::string quoted = "\"" + word + "\"";
        if (!open) {
            EXPECT_NE(named, "") << "refused without naming the line: " << ::testing::PrintToString(messages);
            return;
        }
        EXPECT_NE(named.find(quoted), std::string::npos)
            << "the word is not named at its line: " << ::testing::PrintToString(messages);
        doc().SetModifiedFlag();
        prompts.Clear();
        ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
        const bool kept = SaveKeepsWord(FileBytes(deck), keyword, word);
        const bool saidLeftOut = named.find(quoted + " left out by a save") != std::string::npos;
        if (kept)
            EXPECT_FALSE(saidLeftOut) << "the save keeps the word the open said it leaves out: " << named;
        else
            EXPECT_TRUE(saidLeftOut) << "the save leaves the word out and the open did not say so: " << named << "\n"
                                     << FileBytes(deck);
    }

private:
    std::map<std::string, SavedTree> m_soundSaves;
};

}  // namespace deck_slip_property

using deck_slip_property::DeckSlipProperty;

TEST_F(DeckSlipProperty, EachSoundDeckOpensSilentlyAndSavesWhatItSays)
{
    using namespace deck_slip_property;
    for (const SoundDeck& sound : kDecks) {
        SCOPED_TRACE(sound.deck);
        const std::string text = ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + sound.deck);
        // No line is slipped: any message fails.
        Check(sound, Slip{text, -100, -100, -100, "none"});
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    }
}

TEST_F(DeckSlipProperty, EverySlipIsNamedWithItsLineOrSavedAsWritten)
{
    using namespace deck_slip_property;
    for (int round = 0; round < CWordSlips::Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            DeckSlipper slips(seed + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSlipsPerSeed; ++n) {
                const SoundDeck& sound = kDecks[slips.Draw(std::size(kDecks))];
                const Slip slip = slips.Make(ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + sound.deck));
                SCOPED_TRACE(std::string(sound.folder) + "/" + sound.deck + ", seed " + std::to_string(seed) + ", slip " +
                             std::to_string(n) + ", " + slip.what);
                Check(sound, slip);
            }
        }
}

TEST_F(DeckSlipProperty, EveryStatementASaveWritesElsewhereIsNamed)
{
    using namespace deck_slip_property;
    int tried = 0;
    for (int round = 0; round < CWordSlips::Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            DeckMover moves(seed + 101u + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kMovesPerSeed; ++n) {
                const SoundDeck& sound = kDecks[moves.Draw(std::size(kDecks))];
                const Slip slip = moves.Make(ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + sound.deck));
                if (slip.text.empty())
                    continue;
                SCOPED_TRACE(std::string(sound.folder) + "/" + sound.deck + ", seed " + std::to_string(seed) + ", move " +
                             std::to_string(n) + ", " + slip.what);
                ++tried;
                CheckMove(sound, slip);
            }
        }
    EXPECT_GT(tried, 60 * CWordSlips::Rounds());
}

TEST_F(DeckSlipProperty, EveryLoneWordIsNamedWithWhatASaveDoesWithIt)
{
    using namespace deck_slip_property;
    for (int round = 0; round < CWordSlips::Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            LoneWordSlipper words(seed + 211u + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kLoneWordsPerSeed; ++n) {
                const SoundDeck& sound = kDecks[words.Draw(std::size(kDecks))];
                const std::string text = ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + sound.deck);
                std::string word;
                const Slip slip = words.Make(text, word);
                const std::string keyword = KeywordAt(text, slip.first);
                SCOPED_TRACE(std::string(sound.folder) + "/" + sound.deck + ", seed " + std::to_string(seed) + ", word " +
                             std::to_string(n) + ", " + slip.what);
                CheckLoneWord(sound, slip, word, keyword);
            }
        }
}
