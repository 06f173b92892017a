// The label page: its lists and boxes, Add, Set and Remove with every refusal, and which stored
// labels of the device a new name must not repeat in each edit mode.

#include "SheetFixture.h"
#include "sheets/LabelEditScope.h"
#include "support/FakeDialogControls.h"
#include "textfiles/LabelStatements.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>

using Texts = std::vector<std::string>;
using Kind = CLayerLabelPosition::Kind;

namespace {

// Builds a label with location code 0 and an unset offset unless given, matching what the page
// stores for a label without a distance.
CLabelRec Label(const std::string& text, int location = 0, double offset = kUnsetValue)
{
    return CLabelRec{text, location, offset};
}

// Z-segment 1: column 0 ("colA") of rows 0..2 and column 1 ("colB") of rows 0..1; the layers of
// rows 1 and 2 carry "row1" and "row2"; in row 0 the empty ("void") layer of column 0 carries
// "voidRow0" and the layer of column 1 "row0". Z-segment 2: column "farCol" with a layer labelled
// "far". Layer (0, 1) is selected.
class LabelPage : public SheetFixture {
protected:
    // Sets the labels laid out in the class comment. The layer at (0, 0, 0) gets the material name
    // "void", which makes it the empty layer.
    LabelPage()
    {
        Seg(0).Column(0).m_Labels = {Label("colA")};
        Seg(0).Column(1).m_Labels = {Label("colB")};
        LayerAt(0, 0, 0).m_Material.m_Bulk.m_strName = "void";
        LayerAt(0, 0, 0).m_Labels = {Label("voidRow0")};
        LayerAt(0, 0, 1).m_Labels = {Label("row1")};
        LayerAt(0, 0, 2).m_Labels = {Label("row2")};
        LayerAt(0, 1, 0).m_Labels = {Label("row0")};
        LayerAt(0, 1, 1).m_Labels = {Label("row1")};
        Seg(1).Column(0).m_Labels = {Label("farCol")};
        LayerAt(1, 0, 0).m_Labels = {Label("far")};
        // The name boxes start empty and the distance boxes start at "0", so a handler that reads
        // every box finds readable text.
        controls.texts = {{CLayerLabelPosition::IDC_LAYER_NAME, ""},
                          {CLayerLabelPosition::IDC_LAYER_DELTA, "0"},
                          {CLayerLabelPosition::IDC_COLUMN_NAME, ""},
                          {CLayerLabelPosition::IDC_COLUMN_DELTA, "0"}};
        // Lets the page raise messages that no test scripted a reply for, while still recording
        // their texts.
        prompts.AllowUnscripted();
    }

    // Opens the sheet as the document's command of `mode` would: the label lists it seeds.
    CLayerLabelPosition& Open(int mode)
    {
        // Selects row 1 of column 0, which is layer (0, 1) in the class comment.
        Seg(0).Column(0).m_nSelectedLayer = 1;
        // A new column (mode 1) starts with no column labels. The other modes start from column
        // 0's labels.
        g_EditColumn.m_Labels = mode == 1 ? std::vector<CLabelRec>{} : Seg(0).GetColumn(0).m_Labels;
        // Mode 1 takes row 0's layer labels, mode 2 collects them through the document, and mode 3
        // uses the selected layer's own.
        if (mode == 1)
            g_EditLayer.m_Labels = LayerAt(0, 0, 0).m_Labels;
        else if (mode == 2)
            doc().CollectEditLayerLabels(g_EditLayer.m_Labels);
        else
            g_EditLayer.m_Labels = LayerAt(0, 0, 1).m_Labels;
        // Opens the sheet with the size and label pages, so the label page has been shown.
        OpenSheet(mode, {CGeneral::SIZE_PAGE, CGeneral::LABEL_PAGE});
        return sheet->m_LabelPage;
    }
    CLayerLabelPosition& Page() { return sheet->m_LabelPage; }

    // Types a name and distance into the boxes for that kind, then picks the location entry
    // through the page's handler, as a user would in that order.
    void Fill(Kind kind, const std::string& name, int location, const std::string& delta = "0")
    {
        const bool layer = kind == CLayerLabelPosition::LAYER_LABEL;
        controls.texts[layer ? CLayerLabelPosition::IDC_LAYER_NAME : CLayerLabelPosition::IDC_COLUMN_NAME] = name;
        controls.texts[layer ? CLayerLabelPosition::IDC_LAYER_DELTA : CLayerLabelPosition::IDC_COLUMN_DELTA] = delta;
        Page().OnSelChangeLocation(kind, location);
    }
    // Returns whether the page accepted the label. A refusal is also seen as a prompt text.
    bool Add(Kind kind, const std::string& name, int location = 1, const std::string& delta = "0")
    {
        Fill(kind, name, location, delta);
        return Page().OnAddLabel(kind, controls);
    }
    // Selects list entry `entry` first, where -1 means no selection, then fills the boxes and
    // applies Set.
    bool Set(Kind kind, int entry, const std::string& name, int location = 1, const std::string& delta = "0")
    {
        Page().OnSelChangeList(kind, entry);
        Fill(kind, name, location, delta);
        return Page().OnSetLabel(kind, controls);
    }
    // Removes the label of that text from whichever list of the page holds it.
    void DropAnywhere(const std::string& text)
    {
        // Searches the layer list before the column list and removes only the first label found
        // with that text.
        for (Kind kind : {CLayerLabelPosition::LAYER_LABEL, CLayerLabelPosition::COLUMN_LABEL}) {
            const std::vector<CLabelRec>& labels =
                kind == CLayerLabelPosition::LAYER_LABEL ? Page().m_LayerLabels : Page().m_ColumnLabels;
            for (size_t i = 0; i < labels.size(); ++i) {
                if (labels[i].m_strText == text) {
                    Page().OnSelChangeList(kind, static_cast<int>(i));
                    // A failed assertion here leaves only this helper, so the test goes on with
                    // the label still present.
                    ASSERT_TRUE(Page().OnRemoveLabel(kind));
                    return;
                }
            }
        }
        FAIL() << "no label " << text;
    }
    static std::vector<std::string> TextsOf(const std::vector<CLabelRec>& labels)
    {
        std::vector<std::string> texts;
        for (const CLabelRec& label : labels)
            texts.push_back(label.m_strText);
        return texts;
    }

    FakeDialogControls controls;
};

constexpr Kind kLayer = CLayerLabelPosition::LAYER_LABEL;
constexpr Kind kColumn = CLayerLabelPosition::COLUMN_LABEL;

// One name check: edit mode, which list gets the new label, the name, a label removed beforehand,
// and whether Add must accept it.
struct NameCase {
    const char* name;
    int mode;
    Kind kind;
    const char* text;
    const char* dropFirst;  // a label the page removes from its lists first ("" none)
    bool accepted;
};

// Uses the case's own name in gtest output.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ANewName : public LabelPage, public ::testing::WithParamInterface<NameCase> {};

}  // namespace

// A name is refused when it repeats any stored label that OK would keep. Dropping a label from the
// page first frees the names that OK replaces. A refusal shows exactly "<name> already exists!".
TEST_P(ANewName, IsCheckedAgainstEveryStoredLabelTheOkKeeps)
{
    const NameCase& c = GetParam();
    Open(c.mode);
    if (*c.dropFirst)
        DropAnywhere(c.dropFirst);
    EXPECT_EQ(Add(c.kind, c.text), c.accepted);
    EXPECT_EQ(prompts.Texts(), c.accepted ? Texts{} : Texts{std::string(c.text) + " already exists!"});
}

// For example, "row1" sits on layers (0, 0, 1) and (0, 1, 1). In mode 3 both are in the replaced
// row, so once the page drops it the name is free. "ROW2" passes because the comparison keeps
// case.
INSTANTIATE_TEST_SUITE_P(
    EditModes, ANewName,
    ::testing::Values(
        // Modify Layer (0, 1): column 0's labels and row 1 are replaced, nothing else.
        NameCase{"ModifyColumnLabelAsARowLabelOfItsOwnColumn", 3, kColumn, "row2", "", false},
        NameCase{"ModifyColumnLabelAsTheEditedRowsLabel", 3, kColumn, "row1", "row1", true},
        NameCase{"ModifyLayerLabelAsTheEditedColumnsLabel", 3, kLayer, "colA", "colA", true},
        NameCase{"ModifyLayerLabelAsAnotherColumnsLabel", 3, kLayer, "colB", "", false},
        NameCase{"ModifyLayerLabelAsAnotherRowsLabel", 3, kLayer, "row2", "", false},
        NameCase{"ModifyLabelOfAnEmptyLayerInAnotherRow", 3, kColumn, "voidRow0", "", false},
        NameCase{"ModifyRowLabelOfAnotherColumnInAnotherRow", 3, kLayer, "row0", "", false},
        NameCase{"ModifyNameInAnotherZSegment", 3, kLayer, "far", "", false},
        NameCase{"ModifyColumnNameInAnotherZSegment", 3, kColumn, "farCol", "", false},
        NameCase{"ModifyNameDifferingOnlyInCase", 3, kLayer, "ROW2", "", true},
        // New Layer above (0, 1): column 0's labels and row 2 of the other columns are replaced;
        // the selected row and the layer that moves up keep theirs.
        NameCase{"NewLayerNameOfTheSelectedRow", 2, kLayer, "row1", "", false},
        NameCase{"NewLayerColumnNameOfTheSelectedRow", 2, kColumn, "row1", "", false},
        NameCase{"NewLayerNameOfTheLayerMovingUp", 2, kLayer, "row2", "row2", false},
        NameCase{"NewLayerTheSelectedColumnsLabel", 2, kColumn, "colA", "colA", true},
        NameCase{"NewLayerNameInAnotherZSegment", 2, kColumn, "far", "", false},
        // New Column beside column 0: the layers of row 0 that are not empty take the page's
        // labels; the selected column and row keep theirs.
        NameCase{"NewColumnNameOfTheSelectedColumn", 1, kColumn, "colA", "", false},
        NameCase{"NewColumnNameOfTheSelectedRow", 1, kLayer, "row1", "", false},
        NameCase{"NewColumnNameOfRowZero", 1, kColumn, "row0", "", true},
        NameCase{"NewColumnEmptyLayerOfRowZeroKeepsItsLabels", 1, kLayer, "voidRow0", "voidRow0", false},
        NameCase{"NewColumnNameInAnotherZSegment", 1, kLayer, "farCol", "", false}));

// List captions are numbered and do not show the names. A stored location code c appears as
// location entry c + 1: code 1 shows as 2 and code 3 as 4. The distance box is enabled only for a
// location that carries a distance, and is disabled again when the selection is -1.
TEST_F(LabelPage, TheListsCaptionPositionsAndSelectingFillsTheBoxes)
{
    g_EditLayer.m_Labels = {Label("a", 1), Label("b", 3, 0.25)};
    // Opens directly instead of through `Open`, so the two labels set just above are what the page
    // lists.
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::LABEL_PAGE});
    EXPECT_EQ(Page().FillLayerLabels(), (Texts{"Layer Label1", "Layer Label2"}));
    EXPECT_EQ(Page().FillColumnLabels(), (Texts{}));
    EXPECT_FALSE(Page().IsDeltaEnabled(kLayer));

    Page().OnSelChangeLayerList(0);
    EXPECT_EQ(Page().m_strLayerName, "a");
    EXPECT_EQ(Page().m_nLayerLocation, 2);
    EXPECT_EQ(Page().m_dLayerDelta, kUnsetValue);
    EXPECT_FALSE(Page().IsDeltaEnabled(kLayer));
    Page().OnSelChangeLayerList(1);
    EXPECT_EQ(Page().m_nLayerLocation, 4);
    EXPECT_DOUBLE_EQ(Page().m_dLayerDelta, 0.25);
    EXPECT_TRUE(Page().IsDeltaEnabled(kLayer));
    Page().OnSelChangeLayerLocation(-1);
    EXPECT_FALSE(Page().IsDeltaEnabled(kLayer));
}

// Location entry n stores code n − 1. Only entries 4 and 5 keep the typed distance, so entry 3
// with "1.5" still stores an unset offset. Entry 0 stores code -1.
TEST_F(LabelPage, AddStoresTheLocationCodeAndTheDistanceOnlyForDistanceLocations)
{
    Open(3);
    const struct {
        int location;
        const char* delta;
        int code;
        double offset;
    } cases[] = {{0, "1.5", -1, kUnsetValue}, {3, "1.5", 2, kUnsetValue}, {4, "1.5", 3, 1.5}, {5, "-2", 4, -2.0}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "n" + std::to_string(n++);
        ASSERT_TRUE(Add(kColumn, name, c.location, c.delta)) << c.location;
        const CLabelRec& added = Page().m_ColumnLabels.back();
        EXPECT_EQ(added.m_strText, name);
        EXPECT_EQ(added.m_nLocation, c.code) << c.location;
        EXPECT_EQ(added.m_dOffset, c.offset) << c.location;
        // Each Add clears the column list's selection.
        EXPECT_EQ(Page().m_nColumnSelection, -1);
    }
    // The four added labels follow "colA", so the last caption is the fifth.
    EXPECT_EQ(Page().FillColumnLabels().back(), "Column Label5");
    EXPECT_TRUE(prompts.Texts().empty());
}

// Each refusal returns false and shows exactly one message, and neither list changes. The prompts
// are cleared before each case, so the messages are checked one at a time.
TEST_F(LabelPage, EveryRefusalShowsItsMessageAndChangesNothing)
{
    Open(3);
    const std::vector<CLabelRec> layerBefore = Page().m_LayerLabels;
    const struct {
        const char* what;
        std::function<bool()> act;
        const char* message;
    } cases[] = {
        {"no location", [&] { return Add(kLayer, "x", -1); }, "Please select label type!"},
        {"no name", [&] { return Add(kLayer, "", 1); }, "Please set label name"},
        {"a distance that is no number", [&] { return Add(kLayer, "x", 4, "abc"); }, "Please enter a number."},
        {"a name in the page's other list", [&] { return Add(kLayer, "colA", 1); }, "colA already exists!"},
        {"a name of two words", [&] { return Add(kLayer, "upper clad", 1); },
         "\"upper clad\" cannot be saved as a label name: write it as one word, without blanks, TABs or \"&\", "
         "or as one group in brackets, such as \"(upper clad)\"."},
        {"Set to a name that opens a bracket", [&] { return Set(kColumn, 0, "(ridge"); },
         "\"(ridge\" cannot be saved as a label name: write it as one word, without blanks, TABs or \"&\", "
         "or as one group in brackets, such as \"(upper clad)\"."},
        {"the selected label's own name on Add",
         [&] {
             // The selected label's own name is still refused on Add. Only Set treats it as the
             // label's own.
             Page().OnSelChangeLayerList(0);
             return Add(kLayer, "row1", 1);
         },
         "row1 already exists!"},
        {"Set without a selection", [&] { return Set(kLayer, -1, "x"); }, "Please select one label first!"},
        {"Set to another label's name", [&] { return Set(kColumn, 0, "row1"); }, "row1 already exists!"},
        {"Set to a stored name", [&] { return Set(kLayer, 0, "colB"); }, "colB already exists!"},
        {"Remove without a selection",
         [&] {
             // Selects nothing, so Remove has no entry to take out.
             Page().OnSelChangeColumnList(-1);
             return Page().OnRemoveColumnLabel();
         },
         "Please select one label!"},
    };
    for (const auto& c : cases) {
        prompts.Clear();
        EXPECT_FALSE(c.act()) << c.what;
        EXPECT_EQ(prompts.Texts(), Texts{c.message}) << c.what;
        EXPECT_EQ(Page().m_LayerLabels, layerBefore) << c.what;
        EXPECT_EQ(TextsOf(Page().m_ColumnLabels), Texts{"colA"}) << c.what;
    }
}

// With only the size page opened, the label page was never shown. Add and Set then refuse quietly,
// except for the missing-selection check, while Remove still works.
TEST_F(LabelPage, AddAndSetDoNothingBeforeThePageWasShown)
{
    g_EditLayer.m_Labels = {Label("a")};
    OpenSheet(3, {CGeneral::SIZE_PAGE});
    EXPECT_FALSE(Add(kLayer, "x"));
    EXPECT_FALSE(Set(kLayer, 0, "x"));
    EXPECT_TRUE(prompts.Texts().empty());
    // Without a selection Set still says so: that test comes first.
    EXPECT_FALSE(Set(kLayer, -1, "x"));
    EXPECT_EQ(prompts.Texts(), Texts{"Please select one label first!"});
    Page().OnSelChangeLayerList(0);
    EXPECT_TRUE(Page().OnRemoveLayerLabel());
    EXPECT_TRUE(Page().m_LayerLabels.empty());
}

// Set may keep the label's own name. Entry 5 stores code 4 with distance 0.5, and entry 2 stores
// code 1 without one. Set keeps the selection at 0 and shows no message.
TEST_F(LabelPage, SetKeepsItsOwnNameAndLeavesTheCaptions)
{
    Open(3);
    ASSERT_TRUE(Set(kLayer, 0, "row1", 5, "0.5"));
    ASSERT_EQ(Page().m_LayerLabels.size(), 1u);
    EXPECT_EQ(Page().m_LayerLabels[0], Label("row1", 4, 0.5));
    EXPECT_EQ(Page().m_nLayerSelection, 0);
    ASSERT_TRUE(Set(kColumn, 0, "gate", 2));
    EXPECT_EQ(Page().m_ColumnLabels[0], Label("gate", 1));
    EXPECT_TRUE(prompts.Texts().empty());
}

// Removing entry 1 of "p", "q", "r" leaves "p", "r", renumbers the captions to 1 and 2, and clears
// the selection.
TEST_F(LabelPage, RemovingTheSecondOfThreeRenumbersTheCaptions)
{
    g_EditColumn.m_Labels = {Label("p"), Label("q"), Label("r")};
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::LABEL_PAGE});
    Page().OnSelChangeColumnList(1);
    ASSERT_TRUE(Page().OnRemoveColumnLabel());
    EXPECT_EQ(TextsOf(Page().m_ColumnLabels), (Texts{"p", "r"}));
    EXPECT_EQ(Page().FillColumnLabels(), (Texts{"Column Label1", "Column Label2"}));
    EXPECT_EQ(Page().m_nColumnSelection, -1);
}

// OK copies the page's lists back into the edit images. "mid" at entry 2 becomes code 1, and
// "gate" at entry 4 with "0.75" becomes code 3 with offset 0.75. "colA" is gone because it was
// dropped.
TEST_F(LabelPage, TheSheetHandsBackWhatThePageMade)
{
    Open(3);
    ASSERT_TRUE(Add(kLayer, "mid", 2));
    DropAnywhere("colA");
    ASSERT_TRUE(Add(kColumn, "gate", 4, "0.75"));
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(g_EditLayer.m_Labels, (std::vector<CLabelRec>{Label("row1"), Label("mid", 1)}));
    EXPECT_EQ(g_EditColumn.m_Labels, (std::vector<CLabelRec>{Label("gate", 3, 0.75)}));
}

// Names drawn from letters and the characters a statement treats apart (blanks, TABs, "&", "=",
// brackets, "$"): the page takes exactly the names whose written label statement reads back as the
// same label, so no label it takes is lost at the next open and none a file can hold is refused.
TEST_F(LabelPage, TakesExactlyTheNamesItsStatementReadsBack)
{
    Open(3);
    // The fixed seed makes the 400 drawn names the same on every run.
    std::mt19937 random(660011);
    const std::string alphabet = "ab_9 \t&=$([{)]}.-";
    int taken = 0;
    int refused = 0;
    for (int n = 0; n < 400; ++n) {
        std::string name;
        // Each name has 1 to 6 characters drawn from the alphabet.
        const int length = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k)
            name += alphabet[random() % alphabet.size()];
        const CLabelRec typed = Label(name, 1);
        CKeywordLine written;
        // Formatting is expected to succeed for every name. Only the read-back decides whether the
        // name round-trips.
        ASSERT_TRUE(CLabelStatements::FormatLabelPosition(false, written, typed));
        std::string text = written.GetText();
        CKeywordLine read;
        read.Parse(text);
        CLabelRec back;
        CLabelStatements::ParseLabelPosition(false, read, back);

        prompts.Clear();
        const bool added = Add(kLayer, name, 2);
        // The page must accept a name exactly when the parsed label equals the typed one.
        EXPECT_EQ(added, back == typed) << '"' << name << "\" written as " << written.GetText();
        // A refusal must come with a message, and an accepted name with none.
        EXPECT_EQ(prompts.Texts().empty(), added) << '"' << name << '"';
        if (!added) {
            ++refused;
            continue;
        }
        ++taken;
        EXPECT_EQ(Page().m_LayerLabels.back(), typed);
        // Taken off again, so that a name drawn twice is not refused as taken.
        Page().OnSelChangeList(kLayer, static_cast<int>(Page().m_LayerLabels.size()) - 1);
        ASSERT_TRUE(Page().OnRemoveLabel(kLayer));
    }
    // Both bounds ensure the draws exercise acceptance and refusal, not only one of them.
    EXPECT_GT(taken, 40);
    EXPECT_GT(refused, 40);
}

// After a reset there is no current z-segment, so only the page's own lists count. "a" in the
// layer list blocks "a" as a column name, while "b" is free.
TEST(LabelEditScope, WithoutACurrentZSegmentOnlyThePageDecides)
{
    ResetProcessState();
    CLayerLabelPosition page;
    page.SetLabels({Label("a")}, {});
    EXPECT_FALSE(page.IsLabelNameFree(kColumn, "a", true));
    EXPECT_TRUE(page.IsLabelNameFree(kColumn, "b", true));
}
