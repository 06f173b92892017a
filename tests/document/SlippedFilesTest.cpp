// Files with a slip of the user's hand (a letter left out, doubled or changed in a keyword, a name
// or a value; a decimal comma; a unit after a number; a statement left out, doubled or swapped
// with the next; a keyword's case; a blank line after a continued line), each opened through the
// document and saved with no edit: every statement whose meaning the save changed was named at
// the open by its line, and a file the open refuses is refused with a message. The slips are drawn
// from a fixed seed, so every run tries the same files.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/SlipMaker.h"
#include "support/StatementLines.h"
#include "support/TempFolder.h"
#include "textfiles/ChangedStatements.h"
#include "textfiles/ReaderDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <random>
#include <set>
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

// "inf", "-inf", "nan": the texts a number the records cannot hold would be written as.
bool IsInfinityText(std::string value)
{
    for (char& c : value)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value == "inf" || value == "-inf" || value == "nan" || value == "-nan";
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
            for (const auto& [line, statement] : saved) {
                savedList.Append(statement);
                // What the save writes, a reader takes back: no number is written as infinity.
                for (const CKeywordParam& param : statement.m_params)
                    EXPECT_FALSE(IsInfinityText(param.m_strValue))
                        << "saved line " << line << ": " << statement.FormatParams();
            }
            const CReaderDefaults defaults(savedList, &macros);
            std::vector<bool> taken(saved.size(), false);
            for (const auto& [line, statement] : StatementsWithLines(before)) {
                // A statement continued over lines is named at the line its changed word stands on.
                const std::string& raw = statement.GetText();
                const std::size_t first = std::min(raw.find_first_not_of(" \t\r\n"), raw.size());
                const int last = line + static_cast<int>(std::count(raw.begin() + static_cast<std::ptrdiff_t>(first),
                                                                    raw.end(), '\n'));
                const auto atItsLines = named.lower_bound(line);
                const bool namedThere = atItsLines != named.end() && *atItsLines <= last;
                // A named statement takes no saved one: a statement read for another column would
                // otherwise take the like statement a later row keeps, which then seems lost.
                bool kept = false;
                for (std::size_t j = 0; j < saved.size() && !kept && !namedThere; ++j) {
                    if (!taken[j] && CChangedStatements::SaySame(statement, saved[j].second, defaults))
                        kept = taken[j] = true;
                }
                EXPECT_TRUE(kept || namedThere) << "line " << line << " not named: " << statement.FormatParams();
            }
        }
    }
    // Most slips still give a device.
    EXPECT_GT(opened, kSlipsPerFile);
}
