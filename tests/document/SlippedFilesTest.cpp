// Files with a slip of the user's hand (a letter left out, doubled or changed in a keyword, a name
// or a value; a decimal comma; a unit after a number; a statement left out, doubled or swapped
// with the next; a keyword's case; a blank line after a continued line), each opened through the
// document and saved with no edit: every statement whose meaning the save changed was named at
// the open by its line, and a file the open refuses is refused with a message. The slips are drawn
// from a fixed seed, so every run tries the same files.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"
#include "textfiles/ChangedStatements.h"
#include "textfiles/ReaderDefaults.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace slipped_files {

constexpr unsigned kSeed = 20261213u;
constexpr int kSlipsPerFile = 120;

const char* const kSoundFiles[] = {"../examples/ridge.layer", "layer/contacts_full.layer",
                                   "layer/side_contacts_stack.layer"};

std::string SoundFile(const std::string& name)
{
    const std::string fixtures = TESSARON_FIXTURES;
    return ExistingFileBytes(name.rfind("../", 0) == 0 ? fixtures + "/../" + name : fixtures + "/" + name);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool IsStatementLine(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] != '$';
}

// A slip of the hand in one statement line of the file; the text is unchanged when the kind drawn
// does not fit the line.
class CSlipMaker {
public:
    explicit CSlipMaker(unsigned seed) : m_random(seed) {}

    std::string Slip(const std::string& text, std::string& what)
    {
        std::vector<std::string> lines = Lines(text);
        std::vector<std::size_t> statements;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (IsStatementLine(lines[i]))
                statements.push_back(i);
        const std::size_t at = statements[Draw(statements.size())];
        std::string& line = lines[at];
        const int kind = static_cast<int>(Draw(12));
        what = "line " + std::to_string(at + 1) + ", slip " + std::to_string(kind) + ": ";
        switch (kind) {
        case 0: SlipLetter(line, WordOf(line, 0)); break;
        case 1: SlipLetter(line, NameOf(line)); break;
        case 2: SlipLetter(line, ValueOf(line)); break;
        case 3: Replace(line, ValueOf(line), [](std::string v) { return DecimalComma(v); }); break;
        case 4: Replace(line, ValueOf(line), [](std::string v) { return v + "um"; }); break;
        case 5: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 6: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line); break;
        case 7:
            if (at + 1 < lines.size())
                std::swap(lines[at], lines[at + 1]);
            break;
        case 8:
            Replace(line, WordOf(line, 0), [](std::string w) {
                w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
                return w;
            });
            break;
        case 9:
            line += " &&";
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, "");
            break;
        case 10: Replace(line, NameOf(line), [](std::string n) { return n.substr(0, n.size() - 1); }); break;
        default: Replace(line, ValueOf(line), [](std::string) { return std::string(); }); break;
        }
        what += at < lines.size() ? lines[at] : "";
        return Joined(lines);
    }

private:
    // A word: its start and length in the line; length 0 when there is none.
    struct Span {
        std::size_t start = 0, length = 0;
    };

    std::size_t Draw(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    static Span WordOf(const std::string& line, std::size_t from)
    {
        const std::size_t start = line.find_first_not_of(" \t", from);
        if (start == std::string::npos)
            return {};
        const std::size_t end = line.find_first_of(" \t=", start);
        return {start, (end == std::string::npos ? line.size() : end) - start};
    }

    // The name or the value of a parameter drawn from the line.
    std::vector<Span> Params(const std::string& line) const
    {
        std::vector<Span> names;
        for (std::size_t eq = line.find('='); eq != std::string::npos; eq = line.find('=', eq + 1)) {
            const std::size_t start = line.find_last_of(" \t", eq);
            names.push_back({start + 1, eq - start - 1});
        }
        return names;
    }
    Span NameOf(const std::string& line)
    {
        const std::vector<Span> names = Params(line);
        return names.empty() ? Span{} : names[Draw(names.size())];
    }
    Span ValueOf(const std::string& line)
    {
        const Span name = NameOf(line);
        if (name.length == 0)
            return {};
        const std::size_t start = name.start + name.length + 1;
        const std::size_t end = line.find_first_of(" \t", start);
        return {start, (end == std::string::npos ? line.size() : end) - start};
    }

    template <typename Change>
    static void Replace(std::string& line, Span span, Change change)
    {
        if (span.length == 0)
            return;
        line.replace(span.start, span.length, change(line.substr(span.start, span.length)));
    }

    static std::string DecimalComma(std::string value)
    {
        const std::size_t point = value.find('.');
        if (point != std::string::npos)
            value[point] = ',';
        else
            value += ",5";
        return value;
    }

    // A letter left out, doubled or changed.
    void SlipLetter(std::string& line, Span span)
    {
        if (span.length == 0)
            return;
        const std::size_t at = span.start + Draw(span.length);
        switch (Draw(3)) {
        case 0: line.erase(at, 1); break;
        case 1: line.insert(at, 1, line[at]); break;
        default: line[at] = line[at] == 'x' ? 'y' : 'x'; break;
        }
    }

    std::mt19937 m_random;
};

// The lines of the opened file the open's messages name.
std::set<int> NamedLines(const std::vector<std::string>& messages, const std::string& path)
{
    std::set<int> lines;
    const std::regex named(std::regex_replace(path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                           R"(, line (\d+):)");
    for (const std::string& text : messages)
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
            lines.insert(std::stoi((*it)[1]));
    return lines;
}

// The statements of a ".layer" text, each with the physical line it starts on.
std::vector<std::pair<int, CKeywordLine>> StatementsWithLines(const std::string& bytes)
{
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, "slipped.layer");
    CKeywordLineList list;
    list.SerializeFlat(archive);
    std::vector<std::pair<int, CKeywordLine>> statements;
    int start = 0;
    for (const CKeywordLine& line : list.m_lines) {
        const std::string& raw = line.GetText();
        const std::size_t first = raw.find_first_not_of(" \t\r\n");
        const int own = start + static_cast<int>(std::count(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(
                                                                                    first == std::string::npos ? raw.size() : first),
                                                            '\n')) + 1;
        start += static_cast<int>(std::count(raw.begin(), raw.end(), '\n')) + 1;
        if (!line.m_strKeyword.empty() && line.m_strKeyword != "$")
            statements.push_back({own, line});
    }
    return statements;
}

class SlippedFiles : public DocFixture {
protected:
    SlippedFiles() : macros(LoadShippedMacroLibraries())
    {
        doc().SetMacroList(&macros);
        app.mode3d = false;
        prompts.AllowUnscripted();
    }

    CMacroList macros;
};

}  // namespace slipped_files

using slipped_files::SlippedFiles;

TEST_F(SlippedFiles, NameEveryStatementASaveWouldChangeAndRefuseWithAMessage)
{
    using namespace slipped_files;
    CSlipMaker slips(kSeed);
    int opened = 0;
    for (const char* name : kSoundFiles) {
        const std::string sound = SoundFile(name);
        for (int n = 0; n < kSlipsPerFile; ++n) {
            TempFolder folder;
            std::string what;
            const std::string path = folder.Write("slipped.layer", slips.Slip(sound, what));
            SCOPED_TRACE(std::string(name) + ", " + what);
            prompts.Clear();
            if (!doc().OnOpenDocument(path)) {
                EXPECT_FALSE(prompts.Texts().empty()) << "refused without a message";
                continue;
            }
            ++opened;
            const std::set<int> named = NamedLines(prompts.Texts(), path);
            const std::string before = ExistingFileBytes(path);
            doc().SetModifiedFlag();
            prompts.Clear();
            if (!doc().OnFileSave())
                continue;
            // Each statement of the file the save does not write again with the same meaning,
            // anywhere in the file, was named.
            std::vector<std::pair<int, CKeywordLine>> saved = StatementsWithLines(ExistingFileBytes(path));
            CKeywordLineList savedList;
            for (const auto& [line, statement] : saved)
                savedList.Append(statement);
            const CReaderDefaults defaults(savedList, &macros);
            std::vector<bool> taken(saved.size(), false);
            for (const auto& [line, statement] : StatementsWithLines(before)) {
                bool kept = false;
                for (std::size_t j = 0; j < saved.size() && !kept; ++j) {
                    if (!taken[j] && CChangedStatements::SaySame(statement, saved[j].second, defaults))
                        kept = taken[j] = true;
                }
                EXPECT_TRUE(kept || named.count(line)) << "line " << line << " not named: " << statement.FormatParams();
            }
        }
    }
    // Most slips still give a device.
    EXPECT_GT(opened, kSlipsPerFile);
}
