// A z-segment holds at most as many columns as its ".layer" file reads back: on a full z-segment
// every command that would add a column says so and changes nothing, so the device saves and
// reopens as it was.

#include "CommandIds.h"
#include "document/BuildCommandsFixture.h"
#include "support/FileBytes.h"
#include "textfiles/LayerStatementReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

class ColumnLimit;

struct AddColumnCase {
    const char* what;
    std::function<void(ColumnLimit&)> command;
};

void PrintTo(const AddColumnCase& c, std::ostream* os) { *os << c.what; }

class ColumnLimit : public BuildCommandsFixture, public ::testing::WithParamInterface<AddColumnCase> {
public:
    ColumnLimit() { app.mode3d = false; }
    using BuildCommandsFixture::Run;
};

// The scripted sheet runner fails the test on a sheet or dialog that opens: the refusal comes first.
const AddColumnCase kAddColumn[] = {
    {"New Column", [](ColumnLimit& t) { t.Run(ID_COLUMN_NEW); }},
    {"Column Paste",
     [](ColumnLimit& t) {
         t.Run(ID_COLUMN_COPY);
         t.Run(ID_COLUMN_PASTE);
     }},
    {"Insert verti line", [](ColumnLimit& t) { t.Run(ID_INSERT_VERTI_LINE); }},
};

}  // namespace

TEST(ColumnLimitValue, IsTheOneTheReaderReads)
{
    EXPECT_EQ(CLayerStatementReader::kMaxColumns, CZSegment::kMaxColumns);
    EXPECT_EQ(CLayerStatementReader::kMaxRows, CColumnRec::kMaxLayers);
}

TEST_P(ColumnLimit, AFullZSegmentRefusesAnotherColumnWithAMessage)
{
    const std::string path =
        folder.Write("twenty.layer", ExistingFileBytes(kLayerFixtures + "twenty_columns.layer"));
    ASSERT_TRUE(doc().OnOpenDocument(path));
    ASSERT_EQ(Seg(0).GetColumnCount(), CZSegment::kMaxColumns);
    const std::string before = SavedDevice();
    doc().SetSelection(0, 3, 0);

    prompts.AnswerNext(IDOK);
    GetParam().command(*this);

    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{CZSegment::kFullZSegmentMessage});
    EXPECT_EQ(Seg(0).GetColumnCount(), CZSegment::kMaxColumns);
    EXPECT_EQ(UndoEntries(), 0);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(SavedDevice(), before);

    prompts.Clear();
    ASSERT_TRUE(doc().OnSaveDocument(path));
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(Seg(0).GetColumnCount(), CZSegment::kMaxColumns);
}

INSTANTIATE_TEST_SUITE_P(Commands, ColumnLimit, ::testing::ValuesIn(kAddColumn));
