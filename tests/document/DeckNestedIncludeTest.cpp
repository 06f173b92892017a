// A z-segment's own file of a deck (its ".gain" file) may itself include a file the user shares
// among them. A save with no edit leaves both as they are, however the deck was named when it was
// opened (by its full path, or by its bare name in the current folder): the include in the own
// file stays an include, and every file keeps its bytes, through one save and the next. Opened and
// saved through the document's File Open and Save.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class NestedCompanionInclude : public SaveFilesFixture, public ::testing::WithParamInterface<bool> {
protected:
    NestedCompanionInclude() { prompts.AllowUnscripted(); }
    ~NestedCompanionInclude() override
    {
        if (!m_was.empty())
            std::filesystem::current_path(m_was);
    }

    // The deck's name to open it by: its bare name, with the current folder made its folder.
    std::string NameToOpen(const std::string& deck)
    {
        if (!GetParam())
            return deck;
        m_was = std::filesystem::current_path();
        std::filesystem::current_path(work.File("deck"));
        return "flare.sol";
    }

private:
    std::filesystem::path m_was;
};

TEST_P(NestedCompanionInclude, ASaveWithNoEditKeepsTheIncludeAndEveryFile)
{
    const std::string deck = StageExample("deck");
    work.Write("deck/common.gain", "gain_model model=quantum_well temperature=300 wells=2\n");
    work.Write("deck/flare2.gain", "include  file=common.gain\n");
    const SavedTree before = TreeBytes(work.File("deck"));

    ASSERT_TRUE(doc().OnOpenDocument(NameToOpen(deck)));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        prompts.Clear();
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        const SavedTree after = TreeBytes(work.File("deck"));
        EXPECT_EQ(after.at("flare2.gain"), before.at("flare2.gain"));
        EXPECT_EQ(ChangedFiles(before, after), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(OpenedBy, NestedCompanionInclude, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "BareName" : "FullPath"; });
