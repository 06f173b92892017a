// The 2-D view's gestures as functions: which layers a press, a drag and a release pick, and which
// document commands they issue, in which order.

#include "render/View2dInput.h"

#include "CommandIds.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

// Layer references print as (column, row).
static void PrintTo(const CLayerRef& layer, std::ostream* os) { *os << "(" << layer.column << ", " << layer.row << ")"; }

namespace {

using Calls = std::vector<std::string>;

// The document as the gestures see it, recording what they ask for. Selection and layout are the
// document's own; with `actOnCommands` Layer Cut and Layer Paste also do to the layers what the
// document's commands do (the cut layer leaves its column, a column left empty goes; the pasted
// layer goes in above the selected one), so that a test can see where a moved layer lands.
class RecordingDoc : public IView2dDocument {
public:
    // Keeps references, not copies, to the fixture's document and view, so both must outlive the
    // recorder; every layout or selection change it makes lands in the fixture's own document.
    RecordingDoc(CTessaronDoc& doc, const CView2dState& view) : m_doc(doc), m_view(view) {}

    // Reads the global z-segment count on each call, so a test that sets g_nZSegCount to 0 changes
    // what every gesture sees from then on.
    int SegmentsInUse() const override { return g_nZSegCount; }
    int CurrentSegmentNumber() const override { return g_nCurZSeg; }
    const CZSegment* CurrentSegment() const override { return m_doc.GetCurrentZSegment(); }
    bool HasSelection() const override { return m_doc.m_bHasSelection != 0; }
    // Lays the device out with the contact bar thickness the view holds at the time of the call,
    // so a zoom that changes that thickness changes the layer rectangles the next hit test finds.
    void PrepareDrawing() override { m_doc.PrepareDrawing(true, m_view.contactBarThickness); }
    void SetSelection(int zseg, int column, int row) override
    {
        m_doc.SetSelection(zseg, column, row);
        // Recorded after the document has changed, as "Select zseg column row"; a cleared
        // selection shows as "Select -1 -1 -1".
        calls.push_back("Select " + std::to_string(zseg) + " " + std::to_string(column) + " " + std::to_string(row));
    }
    void SetDropTarget(CLayerRef layer, bool on) override
    {
        // The drop target is shown only by the layer's m_nRed flag, 1 while marked and 0
        // otherwise; nothing goes into calls, so tests read the flag through LayerAt instead.
        m_doc.GetCurrentZSegment()->Column(layer.column).Layer(layer.row).m_nRed = on ? 1 : 0;
    }
    void SendCommand(int id) override
    {
        switch (id) {
        case ID_LAYER_COPY: calls.push_back("Copy"); break;
        case ID_LAYER_CUT: calls.push_back("Cut"); break;
        case ID_LAYER_PASTE: calls.push_back("Paste"); break;
        case ID_LAYER_MODIFY: calls.push_back("Modify"); break;
        default: calls.push_back("Command " + std::to_string(id));
        }
        // The command is recorded first and only then applied, so calls shows the order the
        // gesture asked for even when ActOn changes the layers.
        if (actOnCommands) ActOn(id);
    }
    // The document's own enabling rules, except for the commands a test has it refuse.
    bool IsCommandEnabled(int id) const override
    {
        // A refused id is checked before the document is asked, so a test can disable a command
        // the document itself would allow; otherwise the command counts only when the document
        // both handles and enables it.
        if (refused.count(id)) return false;
        const CommandState state = m_doc.QueryCommand(id);
        return state.handled && state.enabled;
    }
    // Counts the requests to redraw; the shift-press test relies on this staying at 1 after a
    // second press.
    void UpdateAllViews() override { ++updates; }

    Calls calls;
    std::set<int> refused;
    int updates = 0;
    bool actOnCommands = false;

private:
    // Works on whatever layer is selected when the command arrives. Copy and Cut both keep that
    // layer as the clip; Cut then deletes it, tidies the segment (an emptied column goes) and
    // clears the selection, which is why a move must select its target again before Paste. Paste
    // inserts at r + 1, just above the selected layer.
    void ActOn(int id)
    {
        CZSegment& seg = *m_doc.GetCurrentZSegment();
        const int c = seg.m_nSelectedColumn, r = seg.m_nSelectedRow;
        if (id == ID_LAYER_COPY || id == ID_LAYER_CUT) m_clip = seg.GetColumn(c).GetLayer(r);
        if (id == ID_LAYER_CUT) {
            m_doc.DeleteLayerFromColumn(c, r);
            m_doc.TidyCurrentZsegment();
            m_doc.SetSelection(-1, -1, -1);
        }
        if (id == ID_LAYER_PASTE) seg.Column(c).InsertLayer(r + 1, m_clip);
    }

    CTessaronDoc& m_doc;
    const CView2dState& m_view;
    CLayerRec m_clip;
};

// Three columns of layers 1 thick and 2 wide, named after their place:
//   column 0: A0 A1 A2    column 1: B0    column 2: C0 C1
// At 800 x 600 pixels with the view's start values one model unit is 37.5 pixels.
class Gestures2d : public DocFixture {
protected:
    CView2dState view;
    CInput2dState input;
    // Declared after view so that view is already built when the recorder binds its reference to
    // it; moving this line above view would bind to an unconstructed member.
    RecordingDoc rec{doc(), view};

    // One z-segment with columns of 3, 1 and 2 layers. The layout is prepared here so that layer
    // rectangles exist before the first hit test or projected drag rectangle.
    void SetUp() override
    {
        UseZSegments(1);
        AddColumn(0, {"A0", "A1", "A2"});
        AddColumn(0, {"B0"});
        AddColumn(0, {"C0", "C1"});
        SetProjection2d(view, 800, 600);
        doc().PrepareDrawing(true, view.contactBarThickness);
    }

    // The window point at the centre of a layer, and at a model point.
    CClientPoint Centre(int column, int row) const { return ProjectPoint(view, {2.0f * column + 1, row + 0.5f}); }
    // Column c spans model x from 2c to 2c + 2 and row r spans y from r to r + 1, so Centre(2, 1)
    // is the model point (5, 1.5).
    CClientPoint At(float x, float y) const { return ProjectPoint(view, {x, y}); }

    // Builds the mouse state one event reports; only the left flag has no default, and right,
    // shift and ctrl default to not held.
    static CMouse2d Mouse(CClientPoint p, bool left, bool right = false, bool shift = false, bool ctrl = false)
    {
        CMouse2d m;
        m.x = p.x;
        m.y = p.y;
        m.left = left;
        m.right = right;
        m.shift = shift;
        m.ctrl = ctrl;
        return m;
    }

    // Press and Move always report the left button held and may add shift; Move also claims the
    // capture. Release reports the left button up and passes only ctrl, which decides between copy
    // and move.
    CInput2dResult Press(CClientPoint p, bool shift = false) { return LeftButtonDown2d(input, view, rec, Mouse(p, true, false, shift)); }
    CInput2dResult Move(CClientPoint p, bool shift = false) { return MouseMove2d(input, view, rec, true, Mouse(p, true, false, shift)); }
    CInput2dResult Release(CClientPoint p, bool ctrl = false) { return LeftButtonUp2d(input, rec, Mouse(p, false, false, false, ctrl)); }

    // A left drag from one point to another in a few moves, released with or without CTRL.
    void Drag(CClientPoint from, CClientPoint to, bool ctrl = false, bool shift = false)
    {
        // The three moves fall at thirds of the way, with integer division, and the last lands
        // exactly on `to`; from x 100 to 160 they go to 120, 140 and 160.
        Press(from, shift);
        for (int k = 1; k <= 3; ++k)
            Move({from.x + (to.x - from.x) * k / 3, from.y + (to.y - from.y) * k / 3}, shift);
        Release(to, ctrl);
    }

    // These helpers all read z-segment 0, the only one SetUp creates.
    CZSegment& Segment() { return Seg(0); }
    std::string NameAt(int column, int row) { return LayerAt(0, column, row).m_Material.m_Bulk.m_strName; }
    int SelectedColumn() { return Segment().m_nSelectedColumn; }
    int SelectedRow() { return Segment().m_nSelectedRow; }
};

// ---- press ----

TEST_F(Gestures2d, APressOnALayerSelectsItAndAsksForTheLayerPrompt)
{
    const CInput2dResult r = Press(Centre(2, 1));
    EXPECT_TRUE(r.captureMouse);
    // Prompt 2 is the one the layer press asks for; a press beside every layer asks for 3.
    EXPECT_EQ(r.prompt, 2);
    EXPECT_EQ(r.cursor, ECursor2d::Unchanged);
    EXPECT_EQ(rec.calls, Calls{"Select 0 2 1"});
    EXPECT_EQ(rec.updates, 1);
    EXPECT_TRUE(doc().m_bHasSelection);
    EXPECT_EQ(LayerAt(0, 2, 1).m_nSelected, 1);
    EXPECT_EQ(input.dragSource, (CLayerRef{2, 1}));
    // The drag rectangle is the layer's own, in window pixels.
    EXPECT_NEAR(input.dragRect.Width(), 75, 1);
    EXPECT_NEAR(input.dragRect.Height(), 37.5, 1);
}

TEST_F(Gestures2d, APressOnTheSelectedLayerClearsTheSelectionAndTheNextDragPans)
{
    // The first press and release make A0 the selected layer; the second press on it is the case
    // under test.
    Press(Centre(0, 0));
    Release(Centre(0, 0));
    rec.calls.clear();
    const CInput2dResult r = Press(Centre(0, 0));
    EXPECT_EQ(r.cursor, ECursor2d::Pan);
    EXPECT_EQ(r.prompt, 2);
    EXPECT_EQ(rec.calls, Calls{"Select -1 -1 -1"});
    EXPECT_FALSE(doc().m_bHasSelection);
    EXPECT_FALSE(input.dragSource.IsSet());

    const float tx = view.tx;
    Move({Centre(0, 0).x + 40, Centre(0, 0).y});
    EXPECT_EQ(input.gesture, EGesture2d::Pan);
    EXPECT_NE(view.tx, tx);
    // Released over column 2 after a pan; no Copy follows, since the pan left no drag source.
    Release(Centre(2, 0));
    EXPECT_EQ(rec.calls, Calls{"Select -1 -1 -1"}) << "no copy";
}

TEST_F(Gestures2d, APressBesideEveryLayerClearsTheSelectionAndAsksForTheSpacePrompt)
{
    Press(Centre(1, 0));
    rec.calls.clear();
    // Model (3, 5) lies in column 1, whose single layer ends at y = 1, and above the other
    // columns, so it hits no layer.
    const CInput2dResult r = Press(At(3, 5));
    EXPECT_EQ(r.prompt, 3);
    EXPECT_EQ(r.cursor, ECursor2d::Pan);
    EXPECT_EQ(rec.calls, Calls{"Select -1 -1 -1"});
    EXPECT_FALSE(doc().m_bHasSelection);
}

TEST_F(Gestures2d, AShiftPressKeepsTheSelectionAndTheDragPansTheModelUnderTheCursor)
{
    Press(Centre(0, 0));
    Release(Centre(0, 0));
    rec.calls.clear();
    const CClientPoint from = At(3, 3), to = At(5, 2);
    const CInput2dResult r = Press(from, true);
    EXPECT_EQ(r.cursor, ECursor2d::Pan);
    EXPECT_TRUE(rec.calls.empty());
    // The shift press neither selects nor redraws; the one update left over comes from the press
    // on A0.
    EXPECT_EQ(rec.updates, 1) << "only the first press updated the views";
    const CModelPoint grabbed = UnProjectPoint(view, from);
    Move(to, true);
    const CModelPoint under = UnProjectPoint(view, to);
    // A pan holds the grabbed model point under the cursor to within 0.03 units, a little over one
    // pixel at 37.5 pixels a unit.
    EXPECT_NEAR(under.x, grabbed.x, 0.03);
    EXPECT_NEAR(under.y, grabbed.y, 0.03);
    Release(to);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(doc().m_bHasSelection);
}

// ---- layer drag ----

TEST_F(Gestures2d, ADragOntoAnotherLayerCopiesTheLayerThere)
{
    Press(Centre(0, 0));
    // A first small step of 20 pixels starts the drag before the move onto the target.
    Move({Centre(0, 0).x + 20, Centre(0, 0).y});
    Move(Centre(2, 1));
    EXPECT_EQ(input.gesture, EGesture2d::LayerDrag);
    EXPECT_TRUE(input.overTarget);
    EXPECT_EQ(input.dropTarget, (CLayerRef{2, 1}));
    EXPECT_EQ(LayerAt(0, 2, 1).m_nRed, 1) << "the target is drawn red";
    EXPECT_EQ(LayerAt(0, 2, 0).m_nRed, 0);

    rec.calls.clear();
    const CInput2dResult r = Release(Centre(2, 1));
    EXPECT_TRUE(r.releaseMouse);
    EXPECT_TRUE(r.invalidate);
    // Copy is sent while the source is still selected, then the target is selected and Paste puts
    // the copy there.
    EXPECT_EQ(rec.calls, (Calls{"Copy", "Select 0 2 1", "Paste"}));
    EXPECT_EQ(LayerAt(0, 2, 1).m_nRed, 0);
    EXPECT_EQ(input.gesture, EGesture2d::Idle);
    EXPECT_FALSE(input.dropTarget.IsSet());
}

TEST_F(Gestures2d, ADragDoesNothingTheMenusWouldNotDo)
{
    struct Case {
        const char* what;
        int refused;  // the command whose menu item is disabled
        bool ctrl;    // a move rather than a copy
    };
    const Case cases[] = {{"copy disabled", ID_LAYER_COPY, false}, {"cut disabled", ID_LAYER_CUT, true}};
    for (const Case& c : cases) {
        // Only one command is refused per case: copy for a plain drag, cut for a CTRL drag, the
        // command each kind of drop would start with.
        rec.refused = {c.refused};
        rec.calls.clear();
        Drag(Centre(0, 0), Centre(2, 1), c.ctrl);
        EXPECT_EQ(rec.calls, (Calls{"Select 0 0 0"})) << c.what;
        EXPECT_EQ(NameAt(0, 0), "A0") << c.what;
        EXPECT_EQ(LayerAt(0, 2, 1).m_nRed, 0) << c.what;
        // Cleared straight on the document so the reset is not recorded and the next case's calls
        // start empty.
        doc().SetSelection(-1, -1, -1);
    }
    // The rules are the document's: the drag of a layer it lets the menu copy goes through.
    rec.refused.clear();
    rec.calls.clear();
    Drag(Centre(0, 0), Centre(2, 1));
    EXPECT_EQ(rec.calls, (Calls{"Select 0 0 0", "Copy", "Select 0 2 1", "Paste"}));
}

TEST_F(Gestures2d, TheTargetFollowsTheRectanglesCentreAndOnlyTheLastOneStaysRed)
{
    Press(Centre(0, 0));
    Move(Centre(1, 0));
    EXPECT_EQ(LayerAt(0, 1, 0).m_nRed, 1);
    const CInput2dResult r = Move(Centre(2, 0));
    EXPECT_TRUE(r.moveDragRect);
    // Centres of neighbouring columns are 2 units, or 75 pixels, apart, so the rectangle moves by
    // exactly that amount from its old place.
    EXPECT_EQ(r.oldDragRect.left + (Centre(2, 0).x - Centre(1, 0).x), input.dragRect.left);
    EXPECT_EQ(LayerAt(0, 1, 0).m_nRed, 0);
    EXPECT_EQ(LayerAt(0, 2, 0).m_nRed, 1);
    // Off every layer: no target, nothing red.
    Move(At(3, 8));
    EXPECT_FALSE(input.overTarget);
    EXPECT_EQ(LayerAt(0, 2, 0).m_nRed, 0);
    rec.calls.clear();
    Release(At(3, 8));
    EXPECT_TRUE(rec.calls.empty()) << "released over no layer: nothing copied";
}

TEST_F(Gestures2d, ADragShorterThanSixPixelsCopiesNothing)
{
    Press(Centre(0, 0));
    // An offset of 5 pixels along each axis is below the drag threshold: no target is found and
    // the rectangle does not move.
    Move({Centre(0, 0).x + 5, Centre(0, 0).y - 5});
    EXPECT_FALSE(input.overTarget);
    EXPECT_FALSE(Move({Centre(0, 0).x + 5, Centre(0, 0).y + 5}).moveDragRect);
    rec.calls.clear();
    Release(Centre(0, 0));
    EXPECT_TRUE(rec.calls.empty());
}

// A drag that went over another layer and came back to where it started is no drop: the target
// it passed is not copied onto.
TEST_F(Gestures2d, ADragThatReturnsToItsStartCopiesNothing)
{
    for (bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "with CTRL" : "without CTRL");
        Press(Centre(0, 0));
        Move({Centre(0, 0).x + 20, Centre(0, 0).y});
        Move(Centre(2, 1));
        ASSERT_TRUE(input.overTarget);
        // Back to within a few pixels of the start, still inside the source layer, before the
        // release.
        Move({Centre(0, 0).x + 2, Centre(0, 0).y + 1});
        rec.calls.clear();
        Release(Centre(0, 0), ctrl);
        EXPECT_TRUE(rec.calls.empty());
        EXPECT_EQ(input.gesture, EGesture2d::Idle);
        // A press over no layer clears the selection, so the second round begins as the first did.
        Press(At(3, 8)); // clears the selection for the next round
        Release(At(3, 8));
    }
}

TEST_F(Gestures2d, ALayerDroppedOnItselfStaysAsItWas)
{
    for (bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "with CTRL" : "without CTRL");
        rec.actOnCommands = true;
        // Far enough for a drag, not far enough to leave the layer.
        Press(Centre(0, 1));
        // Ten pixels up is enough to start a drag yet stays inside a layer 37.5 pixels tall, so
        // the drop target is the source itself.
        Move({Centre(0, 1).x, Centre(0, 1).y - 10});
        EXPECT_TRUE(input.overTarget);
        EXPECT_EQ(input.dropTarget, (CLayerRef{0, 1}));
        EXPECT_EQ(LayerAt(0, 0, 1).m_nRed, 1);
        rec.calls.clear();
        Release(Centre(0, 1), ctrl);
        EXPECT_TRUE(rec.calls.empty());
        // Column 0 still holds its three layers: neither a cut nor a paste happened.
        EXPECT_EQ(Segment().GetColumn(0).GetLayersInUse(), 3);
        EXPECT_EQ(LayerAt(0, 0, 1).m_nRed, 0);
        Press(At(3, 8)); // clears the selection for the next round
        Release(At(3, 8));
    }
}

TEST_F(Gestures2d, ACtrlDragMovesTheLayerCutFirstThenPastedOnTheTarget)
{
    Drag(Centre(2, 0), Centre(0, 0), true);
    // A move cuts the source first, then selects the target and pastes.
    EXPECT_EQ(rec.calls, (Calls{"Select 0 2 0", "Cut", "Select 0 0 0", "Paste"}));
}

TEST_F(Gestures2d, ACtrlDragOntoAFullColumnCopiesSoThePasteItsColumnRefusesLosesNothing)
{
    CColumnRec& full = Segment().Column(2);
    // Copies of C1 are appended until the column refuses more, so a paste into it would fail.
    while (!full.IsFull())
        full.AppendLayer(full.GetLayer(1));
    Drag(Centre(0, 1), Centre(2, 0), true);
    // With the target column full the drag copies rather than cuts, so the source layer stays
    // where it was.
    EXPECT_EQ(rec.calls, (Calls{"Select 0 0 1", "Copy", "Select 0 2 0", "Paste"}));
}

struct MoveCase {
    const char* what;
    CLayerRef source, target;
    // Differs from the target when the cut shifts rows or removes a column: after B0 is cut,
    // column 1 is empty and goes, so target C1 at (2, 1) is found at (1, 1).
    CLayerRef selectedForPaste; // the target's place once the source is cut
    const char* pastedAbove;    // the layer the moved one lands on
};

// Gives each case its description in test output instead of a dump of its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

class MovedLayer : public Gestures2d, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedLayer, LandsAboveTheLayerItWasDroppedOn)
{
    const MoveCase& c = GetParam();
    rec.actOnCommands = true;
    const std::string moved = NameAt(c.source.column, c.source.row);
    Drag(Centre(c.source.column, c.source.row), Centre(c.target.column, c.target.row), true);
    const std::string paste = "Select 0 " + std::to_string(c.selectedForPaste.column) + " " +
                              std::to_string(c.selectedForPaste.row);
    // Select source, Cut, Select target, Paste; the third call is the selection the paste works
    // on.
    ASSERT_EQ(rec.calls.size(), 4u);
    EXPECT_EQ(rec.calls[2], paste);
    const CLayerRef at = c.selectedForPaste;
    // The paste inserts one row up, so the layer dropped on keeps the selected place and the moved
    // one sits directly above it.
    EXPECT_EQ(NameAt(at.column, at.row), c.pastedAbove);
    EXPECT_EQ(NameAt(at.column, at.row + 1), moved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovedLayer,
    ::testing::Values(MoveCase{"up in its column", {0, 0}, {0, 2}, {0, 1}, "A2"},
                      MoveCase{"down in its column", {0, 2}, {0, 0}, {0, 0}, "A0"},
                      MoveCase{"from a column that keeps layers", {0, 1}, {2, 0}, {2, 0}, "C0"},
                      MoveCase{"out of a column that goes, to a column after it", {1, 0}, {2, 1}, {1, 1}, "C1"},
                      MoveCase{"out of a column that goes, to a column before it", {1, 0}, {0, 1}, {0, 1}, "A1"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so spaces and commas
        // become '_'.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(Gestures2d, ADragWithoutCtrlCopiesEvenWhenCtrlWasHeldOnTheWay)
{
    Press(Centre(0, 0));
    // CTRL is held during the move only; the release without it still decides that this is a copy.
    MouseMove2d(input, view, rec, true, Mouse(Centre(1, 0), true, false, false, true));
    rec.calls.clear();
    Release(Centre(1, 0), false);
    EXPECT_EQ(rec.calls, (Calls{"Copy", "Select 0 1 0", "Paste"}));
}

TEST_F(Gestures2d, ShiftDuringADragTurnsItIntoAPan)
{
    Press(Centre(0, 0));
    // Shift during the move drops the layer drag for a pan, so the release copies nothing.
    Move(Centre(1, 0), true);
    EXPECT_EQ(input.gesture, EGesture2d::Pan);
    rec.calls.clear();
    Release(Centre(1, 0));
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(Gestures2d, ADoubleClickActsAsOneClick)
{
    // A double click arrives as press, release, double click, release; the double click is no
    // press, so the layer stays selected.
    Press(Centre(1, 0));
    // The second release stands for the one after the double click; with no press between, the
    // layer selected by the first press stays selected.
    Release(Centre(1, 0));
    Release(Centre(1, 0));
    EXPECT_EQ(rec.calls, Calls{"Select 0 1 0"});
    EXPECT_TRUE(doc().m_bHasSelection);
    EXPECT_EQ(LayerAt(0, 1, 0).m_nSelected, 1);
}

// ---- zoom, right button, menu ----

TEST_F(Gestures2d, ATwoButtonDragZoomsTheSwitchedOnAxes)
{
    const CClientPoint p = At(3, 3);
    // Left is pressed first and then right at the same point, which starts the zoom.
    LeftButtonDown2d(input, view, rec, Mouse(p, true));
    const CInput2dResult down = RightButtonDown2d(input, view, rec, Mouse(p, true, true));
    EXPECT_EQ(down.cursor, ECursor2d::Zoom);
    const CInput2dResult r = MouseMove2d(input, view, rec, true, Mouse({p.x, p.y - 10}, true, true));
    EXPECT_TRUE(r.setProjection);
    EXPECT_EQ(input.gesture, EGesture2d::Zoom);
    // Ten pixels up from the start of the zoom take both scales from 1 to 1.1.
    EXPECT_FLOAT_EQ(view.sx, 1.1f);
    EXPECT_FLOAT_EQ(view.sy, 1.1f);
    // The origin keeps its place in the window.
    EXPECT_FLOAT_EQ(view.tx, 2.0f);

    // With x zooming off, ten pixels back down scale only y, by 0.9; the contact bar thickness
    // follows as 0.2 / sy.
    view.zoomX = false;
    MouseMove2d(input, view, rec, true, Mouse({p.x, p.y}, true, true));
    EXPECT_FLOAT_EQ(view.sx, 1.1f);
    EXPECT_FLOAT_EQ(view.sy, 1.1f * 0.9f);
    EXPECT_FLOAT_EQ(view.contactBarThickness, 0.2f / view.sy);
}

// One long move downwards used to make the factor 0 or negative, flattening or mirroring the
// cross-section; it is held at a tenth.
TEST_F(Gestures2d, AZoomDragNeverFlattensOrMirrorsTheDevice)
{
    const CClientPoint p = At(3, 3);
    // Here the right button goes down before the left; the zoom starts all the same.
    RightButtonDown2d(input, view, rec, Mouse(p, false, true));
    LeftButtonDown2d(input, view, rec, Mouse(p, true, true));
    MouseMove2d(input, view, rec, true, Mouse({p.x, p.y + 300}, true, true));
    // A 300-pixel move down is held at the least factor rather than reaching 0 or below.
    EXPECT_FLOAT_EQ(view.sx, kLeastZoomFactor);
    EXPECT_FLOAT_EQ(view.sy, kLeastZoomFactor);
    // Further long moves keep shrinking until the x scale stops at kLeastModelScale; the y scale
    // stays positive.
    for (int k = 2; k < 8; ++k) MouseMove2d(input, view, rec, true, Mouse({p.x, p.y + 300 * k}, true, true));
    EXPECT_FLOAT_EQ(view.sx, kLeastModelScale);
    EXPECT_GT(view.sy, 0.0f);
}

TEST_F(Gestures2d, EndingAZoomWithTheRightButtonFirstOpensNoMenuButTheNextRightReleaseDoes)
{
    const CClientPoint p = At(3, 8);
    LeftButtonDown2d(input, view, rec, Mouse(p, true));
    RightButtonDown2d(input, view, rec, Mouse(p, true, true));
    MouseMove2d(input, view, rec, true, Mouse({p.x, p.y - 5}, true, true));
    // The left button is still reported held as the right goes up, so the zoom ends without a menu
    // and the capture stays.
    const CInput2dResult up = RightButtonUp2d(input, view, rec, Mouse(p, true));
    EXPECT_FALSE(up.showContextMenu);
    EXPECT_FALSE(up.releaseMouse) << "the left button still holds the mouse";
    EXPECT_EQ(up.cursor, ECursor2d::Pan);
    Release(p);

    // A plain right press and release later give the menu and release the mouse.
    RightButtonDown2d(input, view, rec, Mouse(p, false, true));
    const CInput2dResult next = RightButtonUp2d(input, view, rec, Mouse(p, false));
    EXPECT_TRUE(next.showContextMenu);
    EXPECT_TRUE(next.releaseMouse);
    EXPECT_EQ(rec.calls, Calls{"Select -1 -1 -1"}) << "the first press, beside every layer";
}

TEST_F(Gestures2d, LettingGoOfTheRightButtonDuringAZoomGoesOnDraggingTheSelectedLayer)
{
    Press(Centre(0, 0));
    RightButtonDown2d(input, view, rec, Mouse(Centre(0, 0), true, true));
    MouseMove2d(input, view, rec, true, Mouse({Centre(0, 0).x, Centre(0, 0).y - 20}, true, true));
    RightButtonUp2d(input, view, rec, Mouse({Centre(0, 0).x, Centre(0, 0).y - 20}, true));
    // The rectangle is the selected layer's again, at the zoomed scale.
    EXPECT_EQ(input.dragRect.left, ProjectPoint(view, {0, 1}).x);
    rec.calls.clear();
    Move(Centre(1, 0));
    EXPECT_EQ(input.gesture, EGesture2d::LayerDrag);
    Release(Centre(1, 0));
    EXPECT_EQ(rec.calls.front(), "Copy");
}

TEST_F(Gestures2d, ARightPressOnALayerSelectsItAndAsksForModify)
{
    // A right press on a layer selects it and asks for Modify at once.
    const CInput2dResult r = RightButtonDown2d(input, view, rec, Mouse(Centre(2, 1), false, true));
    EXPECT_TRUE(r.captureMouse);
    EXPECT_EQ(rec.calls, (Calls{"Select 0 2 1", "Modify"}));
    rec.calls.clear();
    // Over no layer a right press issues no command and changes no selection.
    RightButtonDown2d(input, view, rec, Mouse(At(3, 8), false, true));
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(Gestures2d, WithoutZSegmentsTheMouseDoesNothing)
{
    // With no z-segments every handler below must report no action at all.
    g_nZSegCount = 0;
    const CClientPoint p = Centre(0, 0);
    const CInput2dResult results[] = {
        Press(p),
        Move(p),
        Release(p),
        RightButtonDown2d(input, view, rec, Mouse(p, false, true)),
        RightButtonUp2d(input, view, rec, Mouse(p, false)),
        MouseMove2d(input, view, rec, false, Mouse(p, false)),
    };
    for (const CInput2dResult& r : results) {
        EXPECT_FALSE(r.captureMouse || r.releaseMouse || r.showContextMenu || r.showLayerInfo || r.invalidate);
        // A prompt of -1 asks for no prompt.
        EXPECT_EQ(r.prompt, -1);
    }
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(rec.updates, 0);
}

TEST_F(Gestures2d, AMoveWithoutTheCaptureAsksForHoverInformation)
{
    // Called with no capture and no button held: only the hover information is asked for, and the
    // point is kept as the last one.
    const CInput2dResult r = MouseMove2d(input, view, rec, false, Mouse(Centre(0, 0), false));
    EXPECT_TRUE(r.showLayerInfo);
    EXPECT_EQ(input.lastPoint.x, Centre(0, 0).x);
    EXPECT_FALSE(r.setProjection);
}

TEST_F(Gestures2d, ZoomInAndOutScaleTheSwitchedOnAxes)
{
    // Zoom in multiplies each switched-on axis by 1.5.
    ZoomIn2d(view);
    EXPECT_FLOAT_EQ(view.sx, 1.5f);
    EXPECT_FLOAT_EQ(view.sy, 1.5f);
    view.zoomX = false;
    ZoomOut2d(view);
    EXPECT_FLOAT_EQ(view.sx, 1.5f);
    // Zoom out multiplies by 0.6666667, so y comes back to about 1 and the contact bar thickness
    // to about 0.2.
    EXPECT_FLOAT_EQ(view.sy, 1.5f * 0.6666667f);
    EXPECT_FLOAT_EQ(view.contactBarThickness, 0.2f / view.sy);
}

TEST_F(Gestures2d, ResetGoesBackToIdleAndAllowsTheMenu)
{
    // A state left in the middle of a layer drag, with the menu blocked and a target marked.
    input.gesture = EGesture2d::LayerDrag;
    input.contextMenuAllowed = false;
    input.dropTarget = {1, 1};
    ResetInput2d(input);
    EXPECT_EQ(input.gesture, EGesture2d::Idle);
    EXPECT_TRUE(input.contextMenuAllowed);
    EXPECT_FALSE(input.dropTarget.IsSet());
}

// ---- hit test and device coordinate ----

class HitTest2d : public DocFixture {
protected:
    CView2dState view;
    void SetUp() override
    {
        UseZSegments(1);
        AddColumn(0, {"GaAs", "AlAs", "void", "void macro", "InP"});
        // Row 1 becomes 0.01 thick; all other rows stay 1.
        LayerAt(0, 0, 1).m_fHeight = 0.01f; // drawn 0.2 tall at scale 1
        SetProjection2d(view, 800, 600);
        doc().PrepareDrawing(true, view.contactBarThickness);
    }
    // Projects a model point to window pixels and hit-tests there, so the test goes through the
    // same rounding a mouse point does.
    bool Hit(float x, float y, CLayerRef& hit) { return HitTestLayer2d(view, Seg(0), ProjectPoint(view, {x, y}), hit); }
};

TEST_F(HitTest2d, FindsTheLayerUnderAPointAndSkipsOnlyPlainVoidLayers)
{
    // Probes near the top are placed from the laid-out rectangles because the thin row shifts the
    // rows above it.
    const CLayerRec& top = LayerAt(0, 0, 4);
    struct Probe {
        const char* what;
        float x, y;
        bool hit;
        int row;
    } probes[] = {
        {"row 0", 1, 0.5f, true, 0},
        {"the thin layer, drawn at the least thickness", 1, 1.1f, true, 1},
        {"a plain void layer", 1, LayerAt(0, 0, 2).m_C.y + 0.5f, false, -1},
        {"a void macro layer", 1, LayerAt(0, 0, 3).m_C.y + 0.5f, true, 3},
        {"the top layer", 1, (top.m_A.y + top.m_C.y) / 2, true, 4},
        {"right of the column", 2.5f, 0.5f, false, -1},
        {"above the device", 1, top.m_A.y + 1, false, -1},
    };
    for (const Probe& p : probes) {
        CLayerRef hit;
        EXPECT_EQ(Hit(p.x, p.y, hit), p.hit) << p.what;
        if (p.hit) {
            EXPECT_EQ(hit, (CLayerRef{0, p.row})) << p.what;
        }
    }
}

TEST_F(HitTest2d, APixelOnTheLineBetweenTwoRowsBelongsToOneOfThem)
{
    // Model y = 1 is the boundary between row 0 and the thin row 1.
    const CClientPoint line = ProjectPoint(view, {1, 1});
    int hits = 0;
    for (int dy : {-1, 0, 1}) {
        CLayerRef hit;
        hits += HitTestLayer2d(view, Seg(0), {line.x, line.y + dy}, hit);
    }
    // Each of the three pixels, one above, one on and one below the boundary, finds a layer.
    EXPECT_EQ(hits, 3) << "no gap between the rows";
    CLayerRef above, below;
    ASSERT_TRUE(HitTestLayer2d(view, Seg(0), {line.x, line.y - 1}, above));
    ASSERT_TRUE(HitTestLayer2d(view, Seg(0), {line.x, line.y + 1}, below));
    // Window y grows downward, so the pixel above the boundary is in row 1 and the one below in
    // row 0.
    EXPECT_EQ(above.row, 1);
    EXPECT_EQ(below.row, 0);
}

TEST_F(HitTest2d, TheDeviceCoordinateCountsTrueThicknessesBelowTheCursor)
{
    // The third non-void layer from the bottom (row 3, above the plain void row 2): the two lower
    // thicknesses (1 and 0.01; the void row counts nothing) plus the fraction of the third.
    const CLayerRec& layer = LayerAt(0, 0, 3);
    // A quarter of the way up from the layer's bottom edge m_C to its top edge m_A.
    const float y = layer.m_C.y + 0.25f * (layer.m_A.y - layer.m_C.y);
    const CClientPoint p = ProjectPoint(view, {1, y});
    const CModelPoint at = DeviceCoordinate2d(view, &Seg(0), p, {0, 3});
    const CModelPoint model = UnProjectPoint(view, p);
    EXPECT_FLOAT_EQ(at.x, model.x);
    // True thicknesses below: 1 for GaAs, 0.01 for AlAs and 0 for the void row, 1.01 in all, plus
    // the offset inside this 1-thick layer.
    EXPECT_NEAR(at.y, 1.01f + (model.y - layer.m_C.y), 1e-5);
    // 1.01 + 0.25 gives 1.26, with room for a pixel of rounding.
    EXPECT_NEAR(at.y, 1.26f, 0.03f);
    // Over no layer the model point itself; without a z-segment (0, 0).
    const CModelPoint off = DeviceCoordinate2d(view, &Seg(0), p, {});
    EXPECT_FLOAT_EQ(off.y, model.y);
    // Without a segment the coordinate is (0, 0) whatever the point.
    const CModelPoint none = DeviceCoordinate2d(view, nullptr, p, {0, 3});
    EXPECT_FLOAT_EQ(none.x, 0.0f);
    EXPECT_FLOAT_EQ(none.y, 0.0f);
}

} // namespace
