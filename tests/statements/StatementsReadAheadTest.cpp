// The statements of a file read ahead on a thread of their own are taken by a load only where they
// are what the load reads. The rule, over the repository's ".layer" texts with the slips a file
// meets (continued lines, blank lines after them, "$" comments, CR LF and LF, trailing blanks,
// includes, bytes that are no ASCII, a last line without its end, an empty file): a take equals,
// statement by statement and field by field, the numbered load of the same file, with the same load
// context; where the bytes changed, a statement is an include or the file is a macro file, nothing
// is taken and nothing is touched.

#include "support/FileBytes.h"
#include "support/SameStatements.h"
#include "support/SlippedLayerText.h"
#include "support/TempFolder.h"
#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "statements/KeywordLineList.h"
#include "statements/StatementsReadAhead.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> SplitAtLineEnds(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A text of the repository's files with the slips of a hand-kept file, drawn from random.
std::string SlippedText(const std::vector<std::pair<std::string, std::string>>& files, std::mt19937& random)
{
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    if (pick(40) == 0)
        return std::string();
    std::string text = files[pick(files.size())].second;
    if (pick(3) == 0)
        text = SlipOfTheHand(text, random);
    std::vector<std::string> lines = SplitAtLineEnds(text);
    const std::size_t slips = pick(8);
    for (std::size_t s = 0; s < slips && !lines.empty(); ++s) {
        const std::size_t at = pick(lines.size());
        std::string& line = lines[at];
        // An include keeps its file name as it is: the file is there.
        if (line.rfind("include", 0) == 0)
            continue;
        switch (pick(9)) {
        case 0: line += " &&"; break;                                          // continued into the next
        case 1: line += "&&"; lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, ""); break;
        case 2: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), "$ a remark &&"); break;
        case 3: line += std::string(1 + pick(3), pick(2) ? ' ' : '\t'); break;  // trailing blanks
        case 4: line.insert(pick(line.size() + 1), pick(2) ? "\xc3\xa9" : "\xff\xfe"); break;
        case 5: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), ""); break;
        case 6: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), "$"); break;
        case 7: line = "  " + line; break;
        default: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), "include file=part.inc"); break;
        }
    }
    const std::string end = pick(2) ? "\r\n" : "\n";
    std::string out;
    for (const std::string& line : lines)
        out += line + (pick(30) == 0 ? (end == "\n" ? "\r\n" : "\n") : end);
    if (pick(4) == 0 && !out.empty())
        out.erase(out.size() - (out.back() == '\n' && out.size() > 1 && out[out.size() - 2] == '\r' ? 2 : 1));
    return out;
}

// The files of the folders whose statements include none (their included files are not at hand).
std::vector<std::pair<std::string, std::string>> FilesWithoutIncludes(const std::vector<std::string>& folders)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& file : LayerFilesIn(folders)) {
        CArchive archive;
        archive.OpenLoadFromMemory(file.second, file.first);
        CKeywordLineList lines;
        lines.SerializeFlat(archive);
        if (lines.CountKeyword("include") == 0)
            files.push_back(std::move(file));
    }
    return files;
}

// The statements a list holds before a load appends to it, and the context the load starts from.
void PrepareLoad(unsigned seed, CKeywordLineList& lines, CLoadContext& context)
{
    context.m_nLineCounter = static_cast<int>(seed % 3) * 5;
    if (seed % 4 == 0) {
        CKeywordLine line;
        line.Parse(std::string("column column_num=1"));
        line.m_nLine = 1;
        lines.Append(line);
    }
}

TEST(StatementsReadAhead, ATakeIsTheNumberedLoadOfTheSameFile)
{
    const std::string fixtures = TESSARON_FIXTURES;
    const auto files = FilesWithoutIncludes({std::string(TESSARON_FIXTURES) + "/../../examples", fixtures + "/layer",
                                     fixtures + "/updater", fixtures + "/lossless", fixtures + "/roundtrip",
                                     fixtures + "/statements"});
    ASSERT_GT(files.size(), 15u);
    TempFolder folder;
    folder.Write("part.inc", "layer d=1\r\n");
    int taken = 0;
    int included = 0;
    for (unsigned seed = 1; seed <= 250; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const std::string bytes = SlippedText(files, random);
        const std::string path = folder.Write("device" + std::to_string(seed) + ".layer", bytes);

        CStatementsReadAhead ahead(path);
        CArchive archive;
        ASSERT_TRUE(archive.OpenLoad(path, kMaxLayerFileBytes));
        CKeywordLineList lines;
        CLoadContext context;
        PrepareLoad(seed, lines, context);
        const bool took = ahead.TakeAsLoaded(archive, lines, context);

        CArchive again;
        ASSERT_TRUE(again.OpenLoad(path, kMaxLayerFileBytes));
        CKeywordLineList loaded;
        CLoadContext loadedContext;
        PrepareLoad(seed, loaded, loadedContext);
        ASSERT_TRUE(loaded.Serialize(again, loadedContext));
        if (!loadedContext.m_Includes.empty()) {
            ++included;
            EXPECT_FALSE(took);
        } else {
            ASSERT_TRUE(took);
            ++taken;
        }
        if (took) {
            ExpectSameStatementFields(lines, loaded);
            ExpectSameLoadContext(context, loadedContext);
            EXPECT_EQ(lines.GetLoadError(), "");
        } else {
            // Nothing touched: the load reads the archive from its start.
            CKeywordLineList untouched;
            CLoadContext untouchedContext;
            PrepareLoad(seed, untouched, untouchedContext);
            ExpectSameStatementFields(lines, untouched);
            ExpectSameLoadContext(context, untouchedContext);
            EXPECT_EQ(archive.UnreadText(), bytes);
        }
        // A read-ahead is taken once.
        CArchive third;
        ASSERT_TRUE(third.OpenLoad(path, kMaxLayerFileBytes));
        CKeywordLineList second;
        CLoadContext secondContext;
        EXPECT_FALSE(ahead.TakeAsLoaded(third, second, secondContext));
    }
    // Both ways are walked often.
    EXPECT_GT(taken, 100);
    EXPECT_GT(included, 30);
}

// Reads path ahead and offers a load of bytes under the name loadedAs: true when it was taken. One
// that is not taken leaves the list and the context as they were.
bool TakenFor(const std::string& path, const std::string& bytes, const std::string& loadedAs)
{
    CStatementsReadAhead ahead(path);
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, loadedAs);
    CKeywordLineList lines;
    CLoadContext context;
    const bool taken = ahead.TakeAsLoaded(archive, lines, context);
    if (!taken) {
        EXPECT_TRUE(lines.IsEmpty());
        EXPECT_EQ(context.m_nLineCounter, 0);
    } else {
        EXPECT_GT(lines.GetCount(), 10);
    }
    return taken;
}

TEST(StatementsReadAhead, ChangedBytesAMacroFileAndAnUnreadableFileAreNeverTaken)
{
    const std::string text = FileBytes(std::string(TESSARON_FIXTURES) + "/../../examples/ridge.layer");
    ASSERT_FALSE(text.empty());
    TempFolder folder;
    const std::string path = folder.Write("ridge.layer", text);
    // The file as it is is taken.
    EXPECT_TRUE(TakenFor(path, text, path));
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string changed = text;
        const std::size_t at = random() % changed.size();
        switch (round % 3) {
        case 0: changed[at] = static_cast<char>(changed[at] ^ (1 + random() % 127)); break;
        case 1: changed.erase(at, 1); break;
        default: changed.insert(at, 1, ' '); break;
        }
        EXPECT_FALSE(TakenFor(path, changed, path));
    }

    // A macro file's comment lines may be continued: its statements are read as such a file's.
    const std::string macro = folder.Write("ridge.layermac", text);
    EXPECT_FALSE(TakenFor(macro, text, macro));
    EXPECT_FALSE(TakenFor(macro, text, path));
    EXPECT_FALSE(TakenFor(path, text, macro));

    // A file that is not there or is no regular file gives nothing to take, and shows nothing.
    ::mkfifo(folder.File("pipe.layer").c_str(), 0644);
    for (const std::string& name : {std::string("missing.layer"), std::string("pipe.layer")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TakenFor(folder.File(name), std::string(), folder.File(name)));
    }
}

}  // namespace
