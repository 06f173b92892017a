// The doping page and the two mesh pages without their windows: their starting values in each
// edit mode, the doping type radios, what reaches the edit images at once (type text, values of a
// box the focus leaves, extra-mesh flags) and a value that does not read.

#include "model/ProcessState.h"
#include "sheets/CMesh.h"
#include "sheets/DataExchange.h"
#include "sheets/LayerDop.h"
#include "sheets/Mesh.h"
#include "support/FakeDialogControls.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Fixture shared by the doping and mesh tests. It owns the fake controls that the pages read from
// and write to, and the scripted prompts that record every message shown.
class Pages : public ::testing::Test {
protected:
    // The pages start from the global edit images and the edit mode. Resetting before and after
    // each test keeps values set by one test out of the next.
    Pages() { ResetProcessState(); }
    ~Pages() override { ResetProcessState(); }

    // Runs the page's data exchange in the writing direction, so the page's members land in
    // `controls.texts`. For example, the doping page's NONE radio reads "1" afterwards.
    template <typename Page>
    void Show(Page& page)
    {
        CDataExchange dx(controls, false);
        page.DoDataExchange(dx);
    }

    // Control texts keyed by control id. Tests type into these before calling a handler that reads
    // them.
    FakeDialogControls controls;
    // Collects the texts of the messages the pages raise. `AnswerNext` queues the reply for the
    // next one.
    ScriptedPrompts prompts;
};

// One starting case for the doping page. It gives the edit mode, the type text put into the layer,
// the values the new page is expected to hold, and the layer's type text afterwards.
struct DopingStart {
    int mode;
    const char* kind;
    int type;
    float concentration, tail;
    int nIndex;
    const char* layerKindAfter;
};

// Names each case in gtest output by mode and type text, such as "mode 3 'p'".
void PrintTo(const DopingStart& c, std::ostream* os) { *os << "mode " << c.mode << " '" << c.kind << "'"; }

class DopingPageStart : public Pages, public ::testing::WithParamInterface<DopingStart> {};

// The layer holds concentration 1e23, tail 0.05, n index 2 and a new-doping text.
const DopingStart kDopingStarts[] = {
    {1, "n", CLayerDop::NONE, 0.0f, 0.001f, 0, "none"},
    {2, "p", CLayerDop::NONE, 0.0f, 0.001f, 0, "none"},
    {3, "n", CLayerDop::N, 1e23f, 0.05f, 2, "n"},
    {3, "p", CLayerDop::P, 1e23f, 0.05f, 2, "p"},
    {3, "none", CLayerDop::NONE, 0.0f, 0.05f, 0, "none"},  // the row's tail stays
    {3, "", CLayerDop::P, 1e23f, 0.05f, 2, ""},
    {3, "x", CLayerDop::P, 1e23f, 0.05f, 2, "x"},
};

}  // namespace

// Building the page reads `g_EditLayer` according to the edit mode. In modes 1 and 2 the page
// starts from NONE, zero, a 0.001 tail and index 0, and the layer's own numbers are reset to
// match. In mode 3 the page copies the layer. "none" zeroes concentration and index, while an
// empty or unknown text such as "x" is shown as P and left unchanged in the layer.
TEST_P(DopingPageStart, FollowsTheEditModeAndTheLayersTypeText)
{
    const DopingStart& c = GetParam();
    CLayerDoping& doping = g_EditLayer.m_Doping;
    // Fields in order: type text, concentration, Gaussian tail, n index, a further field set to 0,
    // and the new-doping text.
    doping = {c.kind, 1e23f, 0.05f, 2, 0, "new_doping n=1"};
    g_nLayerEditMode = c.mode;
    CLayerDop page;
    EXPECT_EQ(page.m_nDopingType, c.type);
    EXPECT_FLOAT_EQ(page.m_fConcentration, c.concentration);
    EXPECT_FLOAT_EQ(page.m_fGaussTail, c.tail);
    EXPECT_EQ(page.m_nNNewDopingIndex, c.nIndex);
    // The new-doping text is only carried over when modifying (mode 3). The other modes show it
    // empty.
    EXPECT_EQ(page.m_strNewDoping, c.mode == 3 ? "new_doping n=1" : "");
    EXPECT_EQ(doping.m_strKind, c.layerKindAfter);
    // Only the non-modify modes are expected to overwrite the layer's numbers. In mode 3 they stay
    // as assigned above.
    if (c.mode != 3) {
        EXPECT_EQ(doping.m_fValue, 0.0f);
        EXPECT_EQ(doping.m_fGaussianTail, 0.001f);
        EXPECT_EQ(doping.m_nNNewDopingIndex, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DopingPageStart, ::testing::ValuesIn(kDopingStarts));

// A radio click changes the type text in `g_EditLayer` at once, re-reads the boxes into the page,
// and sets which boxes can be edited and where the focus goes. The concentration reaches the layer
// only on OK.
TEST_F(Pages, DopingTypeRadiosSetTheTypeTextAtOnceAndTheBoxesThatCanBeEdited)
{
    g_nLayerEditMode = 3;
    g_EditLayer.m_Doping = {"none", 0.0f, 0.001f, 0, 0, ""};
    CLayerDop page;
    // After showing a NONE layer, its radio is set, the concentration box is read-only, and no
    // control has the focus.
    Show(page);
    EXPECT_EQ(controls.texts[CLayerDop::IDC_NONE], "1");
    EXPECT_TRUE(page.IsReadOnly(CLayerDop::IDC_CONCENTRATION));
    EXPECT_EQ(page.GetFocusControl(), 0);

    // Typed before the click so that `OnType` has something to read. The page then holds 2e24 and
    // index 3, while the layer's value stays 0.
    controls.texts[CLayerDop::IDC_CONCENTRATION] = "2e24";
    controls.texts[CLayerDop::IDC_P_INDEX] = "3";
    page.OnType(CLayerDop::P, controls);
    EXPECT_EQ(g_EditLayer.m_Doping.m_strKind, "p");
    EXPECT_FLOAT_EQ(page.m_fConcentration, 2e24f);
    EXPECT_EQ(page.m_nPNewDopingIndex, 3);
    EXPECT_EQ(g_EditLayer.m_Doping.m_fValue, 0.0f) << "numbers wait for OK";
    EXPECT_EQ(controls.texts[CLayerDop::IDC_P], "1");
    EXPECT_FALSE(page.IsReadOnly(CLayerDop::IDC_CONCENTRATION));
    EXPECT_FALSE(page.IsReadOnly(CLayerDop::IDC_P_INDEX));
    // With P chosen only the P index box is editable. The N index box stays read-only until N is
    // chosen below.
    EXPECT_TRUE(page.IsReadOnly(CLayerDop::IDC_N_INDEX));
    EXPECT_EQ(page.GetFocusControl(), CLayerDop::IDC_CONCENTRATION);

    // Going back to NONE clears the page's concentration and index and writes "0" and the default
    // tail "0.001" back into the boxes.
    page.OnType(CLayerDop::NONE, controls);
    EXPECT_EQ(g_EditLayer.m_Doping.m_strKind, "none");
    EXPECT_EQ(page.m_fConcentration, 0.0f);
    EXPECT_EQ(page.m_nPNewDopingIndex, 0);
    EXPECT_EQ(controls.texts[CLayerDop::IDC_CONCENTRATION], "0");
    EXPECT_EQ(controls.texts[CLayerDop::IDC_GAUSS_TAIL], "0.001");

    // The tail written by the NONE step (0.001) is what N starts from, so the earlier 0.05 does
    // not return.
    page.OnType(CLayerDop::N, controls);
    EXPECT_EQ(page.m_nDopingType, CLayerDop::N);
    EXPECT_FLOAT_EQ(page.m_fGaussTail, 0.001f);
    EXPECT_FALSE(page.IsReadOnly(CLayerDop::IDC_N_INDEX));
}

// Each unreadable concentration text raises one message. The radio change is then dropped
// entirely: type, type text and concentration stay as they were.
TEST_F(Pages, ADopingValueThatDoesNotReadKeepsTheTypeAndTheNumbers)
{
    g_nLayerEditMode = 3;
    g_EditLayer.m_Doping = {"none", 0.0f, 0.001f, 0, 0, ""};
    CLayerDop page;
    Show(page);
    // "lots" does not parse. "-1" parses but lies below the 0 to 1e+038 range. "2e38x" has
    // trailing characters and fails as text, not as range.
    for (const char* bad : {"lots", "-1", "2e38x"}) {
        SCOPED_TRACE(bad);
        controls.texts[CLayerDop::IDC_CONCENTRATION] = bad;
        // One OK reply is queued per bad value, matching the single message each click raises.
        prompts.AnswerNext(IDOK);
        page.OnType(CLayerDop::N, controls);
        EXPECT_EQ(g_EditLayer.m_Doping.m_strKind, "none");
        EXPECT_EQ(page.m_nDopingType, CLayerDop::NONE);
        EXPECT_EQ(page.m_fConcentration, 0.0f);
    }
    // The messages come in the order of the three values, with the range message only for "-1".
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Please enter a number.",
                                                         "Please enter a number between 0 and 1e+038.",
                                                         "Please enter a number."}));
}

// ---- mesh pages ----

struct MeshStart {
    // Edit mode set before both mesh pages are built.
    int mode;
    // Layer page: the flags of the layer and the combo texts; column page: the combo texts.
    int layerExtraLower;
    // Expected text of the layer page's extra-lower combo.
    const char* layerLowerText;
    // Expected text of the column page's extra-left combo. Its flag is expected to stay 1 in every
    // mode.
    const char* columnLeftText;
};

// Names each mesh case by its mode in gtest output.
void PrintTo(const MeshStart& c, std::ostream* os) { *os << "mode " << c.mode; }

class MeshPagesStart : public Pages, public ::testing::WithParamInterface<MeshStart> {};

// Layer and column both carry extra mesh on their first edge; the z-segment totals are 40 and 30.
const MeshStart kMeshStarts[] = {
    {1, 0, "no", "no"},
    {2, 0, "no", "no"},
    {3, 1, "yes", "yes"},
};

// Both mesh pages copy mesh number, ratio and shift centre in every mode. The layer's extra-lower
// flag is cleared in modes 1 and 2, both on the page and in `g_EditLayer`, so the combo shows
// "no". The column page also takes the z-segment's totals.
TEST_P(MeshPagesStart, TakeTheImagesValuesAndTheZSegmentsTotals)
{
    const MeshStart& c = GetParam();
    g_nLayerEditMode = c.mode;
    // Fields in order: mesh number, ratio, extra-low flag, extra-high flag, shift centre. Here
    // extra-low is 1 and extra-high is 0.
    g_EditLayer.m_Mesh = {7, 1.2f, 1, 0, 0.25};
    g_EditColumn.m_Mesh = {5, 0.8f, 1, 0, -0.5};
    // These totals are expected to appear unchanged on the column page as 40 and 30.
    g_EditZSegment.m_nTotalXMesh = 40;
    g_EditZSegment.m_nTotalYMesh = 30;
    CMesh layerPage;
    CCMesh columnPage;
    EXPECT_EQ(layerPage.m_nMeshNum, 7);
    EXPECT_FLOAT_EQ(layerPage.m_fRatio, 1.2f);
    EXPECT_EQ(layerPage.m_dShiftCenter, 0.25);
    EXPECT_EQ(layerPage.m_nExtraLower, c.layerExtraLower);
    EXPECT_EQ(g_EditLayer.m_Mesh.m_nExtraLow, c.layerExtraLower);
    EXPECT_EQ(layerPage.m_strExtraLower, c.layerLowerText);
    EXPECT_EQ(layerPage.m_strExtraUpper, "no");
    EXPECT_EQ(columnPage.m_nMeshNum, 5);
    EXPECT_FLOAT_EQ(columnPage.m_fRatio, 0.8f);
    EXPECT_EQ(columnPage.m_dShiftCenter, -0.5);
    EXPECT_EQ(columnPage.m_nExtraLeft, 1);
    EXPECT_EQ(columnPage.m_strExtraLeft, c.columnLeftText);
    EXPECT_EQ(columnPage.m_nTotalXMesh, 40);
    EXPECT_EQ(columnPage.m_nTotalYMesh, 30);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshPagesStart, ::testing::ValuesIn(kMeshStarts));

// Leaving a box reads every box into the page but copies only that box's value into the edit
// image. The z-segment totals wait for OK.
TEST_F(Pages, AMeshBoxTheFocusLeavesPutsItsValueIntoTheImageAtOnce)
{
    g_nLayerEditMode = 3;
    g_EditColumn.m_Mesh = {5, 0.8f, 0, 0, 0.0};
    g_EditZSegment.m_nTotalXMesh = 40;
    CCMesh column;
    Show(column);
    controls.texts[CCMesh::IDC_MESH_RATIO] = "1.5";
    controls.texts[CCMesh::IDC_TOTAL_X_MESH] = "12";
    // Leaving the ratio box stores 1.5 in `g_EditColumn`. The total box's "12" reaches only the
    // page member, and the z-segment keeps 40.
    column.OnKillFocus(CCMesh::IDC_MESH_RATIO, controls);
    EXPECT_FLOAT_EQ(g_EditColumn.m_Mesh.m_fRatio, 1.5f);
    EXPECT_EQ(column.m_nTotalXMesh, 12);
    EXPECT_EQ(g_EditZSegment.m_nTotalXMesh, 40) << "the totals wait for OK";
    controls.texts[CCMesh::IDC_MESH_NUMBER] = "9";
    controls.texts[CCMesh::IDC_SHIFT_CENTER] = "0.75";
    // Leaving the total box does not push the mesh number "9" that was typed meanwhile. It reaches
    // the image only when its own box is left.
    column.OnKillFocus(CCMesh::IDC_TOTAL_X_MESH, controls);
    EXPECT_EQ(g_EditColumn.m_Mesh.m_nMeshNum, 5) << "only the box left goes";
    column.OnKillFocus(CCMesh::IDC_MESH_NUMBER, controls);
    column.OnKillFocus(CCMesh::IDC_SHIFT_CENTER, controls);
    EXPECT_EQ(g_EditColumn.m_Mesh.m_nMeshNum, 9);
    EXPECT_EQ(g_EditColumn.m_Mesh.m_dShiftCenter, 0.75);

    g_EditLayer.m_Mesh = {7, 1.2f, 0, 0, 0.0};
    CMesh layer;
    // A separate set of controls, so the column page's texts do not feed the layer page.
    FakeDialogControls layerControls;
    CDataExchange show(layerControls, false);
    layer.DoDataExchange(show);
    layerControls.texts[CMesh::IDC_MESH_NUMBER] = "11";
    layer.OnKillFocus(CMesh::IDC_MESH_NUMBER, layerControls);
    EXPECT_EQ(g_EditLayer.m_Mesh.m_nMeshNum, 11);
    // Closing the extra-upper combo on "yes" sets the layer image's extra-high flag to 1 and the
    // page's text at once, without OK.
    layer.OnCloseUp(CMesh::IDC_EXTRA_UPPER, "yes");
    EXPECT_EQ(g_EditLayer.m_Mesh.m_nExtraHigh, 1);
    EXPECT_EQ(layer.m_strExtraUpper, "yes");
}

// One unreadable box blocks the whole read. The mesh number "7.5" is not an integer, so leaving
// the ratio box stores neither the ratio 1.4 nor anything else, and the page keeps 1.2.
TEST_F(Pages, AMeshValueThatDoesNotReadChangesNothing)
{
    g_nLayerEditMode = 3;
    g_EditLayer.m_Mesh = {7, 1.2f, 0, 0, 0.0};
    CMesh layer;
    Show(layer);
    controls.texts[CMesh::IDC_MESH_RATIO] = "1.4";
    controls.texts[CMesh::IDC_MESH_NUMBER] = "7.5";
    prompts.AnswerNext(IDOK);
    layer.OnKillFocus(CMesh::IDC_MESH_RATIO, controls);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter an integer."});
    EXPECT_FLOAT_EQ(g_EditLayer.m_Mesh.m_fRatio, 1.2f);
    EXPECT_FLOAT_EQ(layer.m_fRatio, 1.2f);
    EXPECT_EQ(g_EditLayer.m_Mesh.m_nMeshNum, 7);
}

TEST_F(Pages, AMeshRatioBeyondTheRangeOfItsBoxChangesNothing)
{
    // Kept, "1e39" would be an infinite ratio, which the save writes as a value no reader takes.
    g_nLayerEditMode = 3;
    g_EditLayer.m_Mesh = {7, 1.2f, 0, 0, 0.0};
    CMesh layer;
    Show(layer);
    controls.texts[CMesh::IDC_MESH_RATIO] = "1e39";
    prompts.AnswerNext(IDOK);
    layer.OnKillFocus(CMesh::IDC_MESH_RATIO, controls);
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"The number \"1e39\" is too large to store. Please enter a smaller number."});
    EXPECT_FLOAT_EQ(g_EditLayer.m_Mesh.m_fRatio, 1.2f);
    EXPECT_FLOAT_EQ(layer.m_fRatio, 1.2f);
}
