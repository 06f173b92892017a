// What one numbered load may read: past a bound (included files, statements, parameters, bytes)
// the load fails as a whole, keeps nothing and names the file it was reading; within the bounds
// it reads every file, an included one as often as it is included, exactly as the file's text
// with each include statement replaced by what it includes.

#include "platform/Archive.h"
#include "statements/KeywordLineList.h"
#include "statements/ReadBudget.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// A numbered load of the file at path whose loads share the budget.
bool Load(const std::string& path, CReadBudget& budget, CKeywordLineList& list)
{
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return false;
    CLoadContext context;
    context.m_pBudget = &budget;
    return list.Serialize(archive, context);
}

std::string Refusal(const std::string& path, const std::string& what)
{
    return "Too much to read at " + path + ": the open would read more than " + what +
           ", far more than any device has. Nothing is read.";
}

// main.layer (60 bytes) holds two statements of one parameter each and includes part.inc (30
// bytes) twice, which holds two statements of three parameters each. In all: 2 included files, 6
// statements, 14 parameters and 120 bytes of text, read in this order: main.layer's bytes, its
// first statement, part.inc's bytes and statements, again, then main.layer's last statement.
const char kMain[] = "a x=1\r\ninclude file=part.inc\r\ninclude file=part.inc\r\nb y=2\r\n";
const char kPart[] = "p q=1 r=2 s=3\r\np q=4 r=5 s=6\r\n";

struct BoundCase {
    const char* what;
    CReadBudget::Bounds bounds;
    const char* namedFile;  // "" when the load reads everything
    const char* refusal;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }

CReadBudget::Bounds With(std::size_t statements, std::size_t params, std::size_t bytes, std::size_t included)
{
    CReadBudget::Bounds bounds;
    bounds.statements = statements;
    bounds.params = params;
    bounds.textBytes = bytes;
    bounds.includedFiles = included;
    return bounds;
}

const BoundCase kBoundCases[] = {
    {"every bound met exactly", With(6, 14, 120, 2), "", ""},
    {"one included file too many", With(6, 14, 120, 1), "part.inc", "1 included files"},
    {"one statement too many, in an included file", With(4, 14, 120, 2), "part.inc", "4 statements"},
    {"one statement too many, in the main file", With(5, 14, 120, 2), "main.layer", "5 statements"},
    {"one parameter too many, in an included file", With(6, 12, 120, 2), "part.inc", "12 parameters"},
    {"one parameter too many, in the main file", With(6, 13, 120, 2), "main.layer", "13 parameters"},
    {"the main file's bytes alone too many", With(6, 14, 59, 2), "main.layer", "59 bytes of text"},
    {"the second inclusion's bytes too many", With(6, 14, 119, 2), "part.inc", "119 bytes of text"},
};

class ReadBounds : public ::testing::TestWithParam<BoundCase> {
protected:
    ReadBounds()
    {
        folder.Write("main.layer", kMain);
        folder.Write("part.inc", kPart);
        prompts.AllowUnscripted();
    }

    TempFolder folder;
    ScriptedPrompts prompts;
};

}  // namespace

TEST_P(ReadBounds, PastABoundTheLoadNamesTheFileAndKeepsNothing)
{
    const BoundCase& c = GetParam();
    CReadBudget budget(c.bounds);
    CKeywordLineList list;
    const bool loaded = Load(folder.File("main.layer"), budget, list);
    if (std::string(c.namedFile).empty()) {
        EXPECT_TRUE(loaded);
        EXPECT_EQ(list.GetCount(), 6);
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        return;
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(list.GetCount(), 0);
    const std::string refusal = Refusal(folder.File(c.namedFile), c.refusal);
    EXPECT_EQ(list.GetLoadError(), refusal);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{refusal});
}

INSTANTIATE_TEST_SUITE_P(Bounds, ReadBounds, ::testing::ValuesIn(kBoundCases));

// The budget an open shares among the loads of its files counts them all: a second file that
// alone would fit is refused when the first has used the room.
TEST(ReadBudget, LoadsThatShareABudgetCountTogether)
{
    TempFolder folder;
    ScriptedPrompts prompts;
    prompts.AllowUnscripted();
    folder.Write("one.layer", "a x=1\r\nb y=2\r\n");
    folder.Write("two.layer", "c z=3\r\n");
    CReadBudget budget(With(2, 100, 1000, 10));
    CKeywordLineList first, second;
    EXPECT_TRUE(Load(folder.File("one.layer"), budget, first));
    EXPECT_FALSE(Load(folder.File("two.layer"), budget, second));
    EXPECT_EQ(second.GetLoadError(), Refusal(folder.File("two.layer"), "2 statements"));
    // Alone it fits.
    CReadBudget fresh(With(2, 100, 1000, 10));
    CKeywordLineList alone;
    EXPECT_TRUE(Load(folder.File("two.layer"), fresh, alone));
}

namespace {

// A folder of files that include later files (so no cycle), some the same file several times, as
// a seeded draw; and, independently of the loader, what their numbered load must give: each
// statement's text, depth and include index in the order of the text with every include line
// replaced by what it includes, or the file at which a bound is first passed.
class IncludeForest {
public:
    explicit IncludeForest(std::mt19937& random)
    {
        const int files = 2 + static_cast<int>(random() % 6);
        for (int f = 0; f < files; ++f) {
            std::vector<std::string> lines;
            const int count = static_cast<int>(random() % 6);
            for (int k = 0; k < count; ++k) {
                const bool include = f + 1 < files && random() % 3 == 0;
                if (include) {
                    const int target = f + 1 + static_cast<int>(random() % static_cast<unsigned>(files - f - 1));
                    lines.push_back("include file=" + Name(target));
                } else if (random() % 4 == 0) {
                    lines.push_back("$ note " + std::to_string(f) + "." + std::to_string(k));
                } else {
                    std::string line = "layer_mater";
                    const int params = static_cast<int>(random() % 4);
                    for (int p = 0; p < params; ++p)
                        line += " v" + std::to_string(p) + "=" + std::to_string(random() % 100);
                    lines.push_back(line);
                }
            }
            m_files.push_back(lines);
        }
    }

    static std::string Name(int f) { return f == 0 ? "main.layer" : "f" + std::to_string(f) + ".inc"; }

    void WriteTo(const TempFolder& folder) const
    {
        for (std::size_t f = 0; f < m_files.size(); ++f) {
            std::string text;
            for (const std::string& line : m_files[f])
                text += line + "\r\n";
            folder.Write(Name(static_cast<int>(f)), text);
        }
    }

    struct Expected {
        std::vector<std::string> texts;
        std::vector<int> sources;
        std::string passedAt;  // the file at which a bound is passed, "" when none is
        std::string what;
    };

    // The statements in reading order, counted against the bounds as they come.
    Expected Expand(const CReadBudget::Bounds& bounds, const std::string& folder) const
    {
        Expected out;
        Counts counts;
        counts.bytes = Bytes(0);
        if (counts.bytes > bounds.textBytes) {
            out.passedAt = folder + "/" + Name(0);
            out.what = std::to_string(bounds.textBytes) + " bytes of text";
            return out;
        }
        Walk(0, 0, 0, bounds, folder, counts, out);
        return out;
    }

private:
    struct Counts {
        std::size_t included = 0, statements = 0, params = 0, bytes = 0;
    };

    std::size_t Bytes(int f) const
    {
        std::size_t bytes = 0;
        for (const std::string& line : m_files[static_cast<std::size_t>(f)])
            bytes += line.size() + 2;
        return bytes;
    }

    static std::size_t ParamsOf(const std::string& line)
    {
        return line[0] == '$' ? 0 : static_cast<std::size_t>(std::count(line.begin(), line.end(), '='));
    }

    // False once a bound is passed (out then says where).
    bool Walk(int f, int depth, int index, const CReadBudget::Bounds& bounds, const std::string& folder,
              Counts& counts, Expected& out) const
    {
        int includes = 0;
        for (const std::string& line : m_files[static_cast<std::size_t>(f)]) {
            const std::string prefix = "include file=";
            if (line.compare(0, prefix.size(), prefix) == 0) {
                const std::string name = line.substr(prefix.size());
                const int target = name == "main.layer" ? 0 : std::stoi(name.substr(1));
                ++includes;
                ++counts.included;
                counts.bytes += Bytes(target);
                if (counts.included > bounds.includedFiles || counts.bytes > bounds.textBytes) {
                    out.passedAt = folder + "/" + name;
                    out.what = counts.included > bounds.includedFiles
                                   ? std::to_string(bounds.includedFiles) + " included files"
                                   : std::to_string(bounds.textBytes) + " bytes of text";
                    return false;
                }
                if (!Walk(target, depth + 1, includes, bounds, folder, counts, out))
                    return false;
                continue;
            }
            ++counts.statements;
            counts.params += ParamsOf(line);
            if (counts.statements > bounds.statements || counts.params > bounds.params) {
                out.passedAt = folder + "/" + Name(f);
                out.what = counts.statements > bounds.statements ? std::to_string(bounds.statements) + " statements"
                                                                 : std::to_string(bounds.params) + " parameters";
                return false;
            }
            out.texts.push_back(line);
            out.sources.push_back(depth * 500 + index);
        }
        return true;
    }

    std::vector<std::vector<std::string>> m_files;
};

}  // namespace

// Seeded draws of include forests and of bounds around what they hold: the load reads exactly the
// expanded text, or refuses at the file where the expansion first passes a bound.
TEST(ReadBudget, ALoadReadsTheExpandedTextOrRefusesWhereABoundIsFirstPassed)
{
    std::mt19937 random(20240611);
    int refused = 0, read = 0;
    for (int draw = 0; draw < 400; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        TempFolder folder;
        ScriptedPrompts prompts;
        prompts.AllowUnscripted();
        const IncludeForest forest(random);
        forest.WriteTo(folder);
        // Bounds drawn around the sizes such forests have: often passed, often not.
        const std::size_t statements = random() % 40;
        const std::size_t params = random() % 60;
        const std::size_t bytes = 30 + random() % 600;
        const std::size_t included = random() % 12;
        const CReadBudget::Bounds bounds = With(statements, params, bytes, included);
        const IncludeForest::Expected expected = forest.Expand(bounds, folder.Path());

        CReadBudget budget(bounds);
        CKeywordLineList list;
        const bool loaded = Load(folder.File("main.layer"), budget, list);
        if (!expected.passedAt.empty()) {
            ++refused;
            EXPECT_FALSE(loaded);
            EXPECT_EQ(list.GetCount(), 0);
            EXPECT_EQ(list.GetLoadError(), Refusal(expected.passedAt, expected.what));
            continue;
        }
        ++read;
        ASSERT_TRUE(loaded) << list.GetLoadError();
        std::vector<std::string> texts;
        std::vector<int> sources;
        for (const CKeywordLine& line : list.m_lines) {
            texts.push_back(line.m_strText);
            sources.push_back(line.m_nSource);
        }
        EXPECT_EQ(texts, expected.texts);
        EXPECT_EQ(sources, expected.sources);
    }
    // Both outcomes were drawn often enough to be tried.
    EXPECT_GT(refused, 50);
    EXPECT_GT(read, 50);
}
