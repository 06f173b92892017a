// Lines of examples/ridge.layer moved into an included file, opened through the document's File
// Open: a save that writes those lines into the main file in place of the include statement is
// named at the include's line; an include the save keeps stays silent, and the file saves as it
// was read.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace dissolved_includes_named {

struct MovedLines {
    const char* what;
    int first;             // the first and last lines of ridge.layer (from 1) moved into the file
    int last;
    std::string included;  // the included file's name
    std::string before;    // lines written at the head of the included file
    bool dissolved;        // whether the save writes the lines in place of the include
};

void PrintTo(const MovedLines& c, std::ostream* os) { *os << c.what; }

const MovedLines kMoves[] = {
    {"the column statements", 5, 8, "columns.inc", "", true},
    {"the rotation", 4, 4, "head.inc", "", true},
    {"a comment alone", 12, 12, "note.inc", "", true},
    {"a row's label", 28, 28, "label.inc", "", true},
    {"a row and the top contact", 29, 39, "upper.inc", "", true},
    {"a row and the label of the row above", 29, 33, "upper.inc", "layer_position label=upper location=middle\r\n",
     true},
    {"one whole row", 12, 17, "substrate.inc", "", false},
    {"two whole rows", 12, 22, "lower.inc", "", false},
};

class DissolvedIncludes : public SaveFilesFixture, public ::testing::WithParamInterface<MovedLines> {
protected:
    DissolvedIncludes()
    {
        prompts.AllowUnscripted();
        app.mode3d = false;
    }

    static std::vector<std::string> RidgeLines()
    {
        const std::string text = ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer");
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }
};

}  // namespace dissolved_includes_named

using dissolved_includes_named::DissolvedIncludes;

TEST_P(DissolvedIncludes, AreNamedAtTheIncludeLine)
{
    const dissolved_includes_named::MovedLines& c = GetParam();
    const std::vector<std::string> ridge = RidgeLines();
    std::string main;
    std::string included = c.before;
    for (int k = 1; k <= static_cast<int>(ridge.size()); ++k) {
        const std::string& line = ridge[static_cast<std::size_t>(k - 1)];
        if (k < c.first || k > c.last)
            main += line + "\r\n";
        else
            included += line + "\r\n";
        if (k == c.first)
            main += "include file=" + c.included + "\r\n";
    }
    const std::string path = work.Write("dev/dev.layer", main);
    work.Write("dev/" + c.included, included);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    const std::string named = path + ", line " + std::to_string(c.first) + ": include file=" + c.included +
                              " (a save writes the lines of " + c.included + " into this file in place of its include)";
    if (!c.dissolved) {
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        return;
    }
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts().front().find(named), std::string::npos) << prompts.Texts().front();
}

INSTANTIATE_TEST_SUITE_P(Ridge, DissolvedIncludes, ::testing::ValuesIn(dissolved_includes_named::kMoves));
