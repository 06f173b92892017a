/*
 * Tests of the document's core: the product code read from the profile and written back, what a
 * new document or DeleteContents resets, selection and drawing preparation, tidying of empty rows
 * and VCSEL sections, file-name, menu and command queries, and the layout and drawing-revision
 * rules tied to the views' thin-layer heights. Most tests build z-segments and columns straight
 * through the fixture's UseZSegments and AddColumn, call one document method, then check records,
 * globals and what the fixture's app, view and prompt fakes recorded. The contact test runs the
 * Contact page through ContactPageFixture's Modify before it starts a new document.
 */
#include "CommandIds.h"
#include "sheets/ContactPageFixture.h"
#include "support/DocFixture.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

using DocCore = DocFixture;

// Each case installs a fresh memory profile, may write the "product" entry, and builds a document
// in an inner scope so its destructor runs before the entry is read back. Both product code and
// target simulator come from the entry: "1" and "1x" read as 1, while a missing or empty entry,
// "0", "3", "-1" and "x" all read as 2.
TEST_F(DocCore, ProductEntryOfTheProfileSetsProductAndTargetAndIsWrittenBack)
{
    struct Case {
        const char* entry;  // nullptr: no entry
        int expect;
    };
    // A code that names neither simulator reads as 2, so the deck writers always write a deck.
    const Case cases[] = {{nullptr, 2}, {"", 2}, {"1", 1}, {"1x", 1}, {"2", 2}, {"0", 2}, {"3", 2}, {"-1", 2}, {"x", 2}};
    for (const Case& c : cases) {
        CMemoryProfile store;
        SetProfile(&store);
        if (c.entry)
            store.WriteProfileString("CTessaronDoc", "product", c.entry);
        {
            CTessaronDoc fresh;
            EXPECT_EQ(fresh.m_nProductCode, c.expect) << (c.entry ? c.entry : "none");
            EXPECT_EQ(fresh.m_nTargetSimulator, c.expect);
            // Setting the target to 7 just before destruction shows that the value written back is
            // m_nTargetSimulator, not the code that was read.
            fresh.m_nTargetSimulator = 7;
        }
        EXPECT_EQ(store.GetProfileString("CTessaronDoc", "product"), "7");
    }
    // Puts back the fixture's own profile so later tests do not read the last case's store.
    SetProfile(&profile);
}

// Gives nearly every part of the document and the global edit block a non-default value, then
// checks what OnNewDocument clears and what it leaves.
TEST_F(DocCore, NewDocumentResetsModelEditBlockAndHistory)
{
    UseZSegments(2);
    AddColumn(0, {"gaas", "inp"});
    Seg(0).m_MeshTriangles.resize(3);
    // Seg(5) lies beyond the two z-segments in use, yet the whole z-segment array must come out
    // empty.
    Seg(5).m_MeshTriangles.resize(2);  // records beyond those in use lose their mesh too
    doc().m_VcselSections.resize(2);
    doc().m_MaterialSets.resize(2);
    doc().m_LayerLines.Mutable().Append(CKeywordLine());
    doc().m_LoadedLines.Mutable().Append(CKeywordLine());
    doc().m_SegInfoList.Append(CSegInfo());
    doc().m_SegInfoList.m_nNaming = 1;
    doc().m_ZSegClipboard.AppendColumn(CColumnRec());
    doc().m_nForcedSelection = 1;
    doc().m_dScale[0] = doc().m_dScale[1] = 3.0;
    // The checkpoint leaves a snapshot in the undo history, so the reset to zero snapshots with
    // cursor -1 is really exercised.
    doc().CheckPoint();
    doc().SetModifiedFlag();
    g_nClipboardZSeg = 2;
    g_ColourUsage[3][4] = 5;
    doc().m_LoadContext.m_nLineCounter = 40;
    g_EditLayer.m_Grating.Edit().m_nPresent = 1;
    g_EditLayer.m_Mesh.m_dShiftCenter = 2.5;
    g_EditLayer.m_strComment = "$ old";
    g_EditLayer.m_Labels.resize(1);
    g_EditLayer.m_Material.m_Bulk.m_strName = "algaas";
    g_EditLayer.m_fHeight = 0.25f;

    ASSERT_TRUE(doc().OnNewDocument());

    EXPECT_EQ(g_nZSegCount, 0);
    EXPECT_EQ(g_nCurZSeg, 0);
    EXPECT_EQ(g_nClipboardZSeg, 0);
    EXPECT_EQ(g_ColourUsage[3][4], 0);
    EXPECT_EQ(doc().m_LoadContext.m_nLineCounter, 0);
    EXPECT_TRUE(doc().m_ZSegments.empty());
    EXPECT_TRUE(doc().m_VcselSections.empty());
    EXPECT_TRUE(doc().m_MaterialSets.empty());
    EXPECT_EQ(doc().m_LayerLines->GetCount(), 0);
    EXPECT_EQ(doc().m_LoadedLines->GetCount(), 0);
    EXPECT_EQ(doc().m_SegInfoList.GetCount(), 0);
    EXPECT_EQ(doc().m_SegInfoList.m_nNaming, 0);
    EXPECT_EQ(doc().m_ZSegClipboard.GetColumnCount(), 0);
    EXPECT_EQ(doc().m_nForcedSelection, 0);
    EXPECT_EQ(doc().m_nContactUpdateMode, -1);
    EXPECT_EQ(doc().m_dScale[0], -9999.0);
    EXPECT_EQ(doc().m_dScale[1], -9999.0);
    EXPECT_EQ(g_EditLayer.m_Grating->m_nPresent, 0);
    EXPECT_EQ(g_EditLayer.m_Mesh.m_dShiftCenter, 0.0);
    EXPECT_TRUE(g_EditLayer.m_strComment.empty());
    EXPECT_TRUE(g_EditLayer.m_Labels.empty());
    // The rest of the edit block stays: the next new layer starts from the user's last values.
    EXPECT_EQ(g_EditLayer.m_Material.m_Bulk.m_strName, "algaas");
    EXPECT_EQ(g_EditLayer.m_fHeight, 0.25f);
    EXPECT_EQ(doc().UndoHistory().GetSnapshotCount(), 0);
    EXPECT_EQ(doc().UndoHistory().GetCursor(), -1);
    EXPECT_EQ(doc().GetPathName(), "  ");
    EXPECT_FALSE(doc().IsModified());
    // A new document makes exactly one app call, which clears the layer macros, and the views get
    // one prompt with value 0.
    EXPECT_EQ(app.calls, std::vector<std::string>{"ClearLayerMacros"});
    EXPECT_TRUE(app.recentFiles.empty());
    EXPECT_EQ(views.prompts, std::vector<int>{0});
    EXPECT_TRUE(doc().GetZsegmentMenuItems().empty());
}

using DocCoreContacts = ContactPageFixture;

TEST_F(DocCoreContacts, NewDocumentForgetsWhatTheLastSheetChangedAboutContacts)
{
    // The Contact page makes the first bottom range "schottky" with a barrier of 0.3.
    Open(FixtureText(), false);
    ASSERT_TRUE(Modify(0, 2, [](CGeneral&, CLayerContact& page) {
        Type(page, 1, CLayerContact::TYPE, "schottky");
        Type(page, 1, CLayerContact::BarrierColumn(), "0.3");
    }));
    // Update mode 1 and non-empty m_SheetContacts after the Contact page edit are the state the
    // new document must drop: back to -1 and empty.
    ASSERT_EQ(doc().m_nContactUpdateMode, 1);
    ASSERT_FALSE(doc().m_SheetContacts.empty());

    ASSERT_TRUE(doc().OnNewDocument());
    EXPECT_EQ(doc().m_nContactUpdateMode, -1);
    EXPECT_TRUE(doc().m_SheetContacts.empty());
}

// With no z-segment in use, DeleteContents leaves all 40 z-segment records and the colour usage
// table as they are, but still empties the VCSEL sections and resets the clipboard z-segment
// index.
TEST_F(DocCore, DeleteContentsWithoutZSegmentsKeepsTheRecords)
{
    UseZSegments(0);
    doc().m_VcselSections.resize(1);
    g_nClipboardZSeg = 3;
    g_ColourUsage[1][1] = 2;
    doc().DeleteContents();
    EXPECT_EQ(doc().m_ZSegments.size(), 40u);
    EXPECT_TRUE(doc().m_VcselSections.empty());
    EXPECT_EQ(g_nClipboardZSeg, 0);
    EXPECT_EQ(g_ColourUsage[1][1], 2);
}

// SetSelection(z-segment, column, row) first clears the old selection in every z-segment, then
// marks the new layer and clears its m_nWhite flag; (-1, -1, -1) only clears, so m_bHasSelection
// goes to 0.
TEST_F(DocCore, SetSelectionKeepsOneSelectedLayerInTheDevice)
{
    UseZSegments(2);
    AddColumn(0, {"gaas", "inp"});
    AddColumn(1, {"gaas"});
    doc().SetSelection(0, 0, 1);
    EXPECT_EQ(doc().m_bHasSelection, 1);
    EXPECT_EQ(Seg(0).m_nSelectionKind, 1);
    EXPECT_EQ(Seg(0).Column(0).m_nSelectedLayer, 1);
    EXPECT_EQ(LayerAt(0, 0, 1).m_nSelected, 1);

    LayerAt(1, 0, 0).m_nWhite = 1;
    doc().SetSelection(1, 0, 0);
    EXPECT_EQ(LayerAt(0, 0, 1).m_nSelected, 0);
    EXPECT_EQ(Seg(0).m_nSelectionKind, 0);
    EXPECT_EQ(Seg(0).m_nSelectedRow, -1);
    EXPECT_EQ(Seg(0).Column(0).m_nSelectedLayer, -1);
    EXPECT_EQ(LayerAt(1, 0, 0).m_nSelected, 1);
    EXPECT_EQ(LayerAt(1, 0, 0).m_nWhite, 0);

    doc().SetSelection(-1, -1, -1);
    EXPECT_EQ(doc().m_bHasSelection, 0);
    EXPECT_EQ(Seg(1).m_nSelectionKind, 0);
    EXPECT_EQ(LayerAt(1, 0, 0).m_nSelected, 0);
}

// PrepareDrawing stamps each layer with its z-segment, column and row and ORs in edge flags. A
// face flag is set where the neighbouring column has no layer at that row: column 0's bottom layer
// faces column 1's layer, so it gets only the left face, while its rows 1 and 2 get both faces.
TEST_F(DocCore, PrepareDrawingSetsIndicesAndEdgeFlags)
{
    UseZSegments(2);
    AddColumn(0, {"gaas", "inp", "gaas"});
    AddColumn(0, {"gaas"});
    AddColumn(1, {"gaas"});
    doc().PrepareDrawing(false, 0.0f);
    struct Case {
        int zseg, column, row;
        unsigned flags;
    };
    const Case cases[] = {
        {0, 0, 0, EDGE_FIRST_ZSEG | EDGE_BOTTOM_LAYER | EDGE_LEFT_FACE},
        {0, 0, 1, EDGE_FIRST_ZSEG | EDGE_LEFT_FACE | EDGE_RIGHT_FACE},
        {0, 0, 2, EDGE_FIRST_ZSEG | EDGE_LEFT_FACE | EDGE_RIGHT_FACE | EDGE_TOP_LAYER},
        {0, 1, 0, EDGE_FIRST_ZSEG | EDGE_BOTTOM_LAYER | EDGE_RIGHT_FACE | EDGE_TOP_LAYER},
        {1, 0, 0, EDGE_LAST_ZSEG | EDGE_BOTTOM_LAYER | EDGE_LEFT_FACE | EDGE_RIGHT_FACE | EDGE_TOP_LAYER},
    };
    for (const Case& c : cases) {
        const CLayerRec& layer = LayerAt(c.zseg, c.column, c.row);
        EXPECT_EQ(layer.m_wEdgeFlags, c.flags) << c.zseg << c.column << c.row;
        EXPECT_EQ(layer.m_nZSeg, c.zseg);
        EXPECT_EQ(layer.m_nColumn, c.column);
        EXPECT_EQ(layer.m_nRow, c.row);
    }
    // Flags are only ever set: a layer that stops being the top of its column keeps its flag.
    Seg(0).Column(1).AppendLayer(MakeLayer("inp"));
    doc().PrepareDrawing(false, 0.0f);
    EXPECT_TRUE(LayerAt(0, 1, 0).m_wEdgeFlags & EDGE_TOP_LAYER);
}

// With a single z-segment the first and last flags land on the same layers. PrepareDrawing also
// turns the stored selected column and row back into the layer's m_nSelected and m_bHasSelection,
// and clears both once the row is -1.
TEST_F(DocCore, PrepareDrawingOnOneZSegmentMarksFirstAndLastAndReappliesTheSelection)
{
    UseZSegments(1);
    AddColumn(0, {"gaas", "inp"});
    Seg(0).m_nSelectedColumn = 0;
    Seg(0).m_nSelectedRow = 1;
    doc().PrepareDrawing(false, 0.0f);
    EXPECT_EQ(LayerAt(0, 0, 0).m_wEdgeFlags & (EDGE_FIRST_ZSEG | EDGE_LAST_ZSEG), EDGE_FIRST_ZSEG | EDGE_LAST_ZSEG);
    EXPECT_EQ(LayerAt(0, 0, 1).m_nSelected, 1);
    EXPECT_EQ(doc().m_bHasSelection, 1);

    Seg(0).m_nSelectedRow = -1;
    doc().PrepareDrawing(false, 0.0f);
    EXPECT_EQ(doc().m_bHasSelection, 0);
    EXPECT_EQ(LayerAt(0, 0, 1).m_nSelected, 0);
}

// TidyCurrentZsegment removes a row only when the layer at that row is "void" in every column that
// has one, and shifts the selected row down by the number of removed rows below it. In the fourth
// case row 0 is void in all three columns, so the middle column loses its only layer and
// disappears; the selection is then dropped to -1 with kind 0 rather than moved.
TEST_F(DocCore, TidyRemovesRowsEmptyInEveryColumnAndKeepsTheSelectionOnItsLayer)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> columns;
        int selColumn, selRow;
        std::vector<std::vector<std::string>> expect;
        int expectColumn, expectRow;
    };
    const Case cases[] = {
        {"empty row below the selection",
         {{"void", "gaas", "inp"}, {"void", "inp"}}, 0, 2,
         {{"gaas", "inp"}, {"inp"}}, 0, 1},
        {"empty row above the selection leaves it",
         {{"gaas", "inp", "void"}, {"inp", "gaas", "void"}}, 1, 1,
         {{"gaas", "inp"}, {"inp", "gaas"}}, 1, 1},
        {"a row empty in one column only stays",
         {{"gaas", "void"}, {"inp", "gaas"}}, 0, 1,
         {{"gaas", "void"}, {"inp", "gaas"}}, 0, 1},
        {"a column whose only layer goes disappears",
         {{"void", "gaas"}, {"void"}, {"void", "inp"}}, 2, 1,
         {{"gaas"}, {"inp"}}, -1, -1},
        {"two empty rows in a row",
         {{"void", "void", "gaas"}}, 0, 2,
         {{"gaas"}}, 0, 0},
    };
    // Each case starts from a new single z-segment so no columns carry over from the last one.
    for (const Case& c : cases) {
        UseZSegments(1);
        for (const auto& bulks : c.columns) {
            CColumnRec& column = AddColumn(0, {});
            for (const std::string& bulk : bulks)
                column.AppendLayer(MakeLayer(bulk));
        }
        Seg(0).m_nSelectionKind = 1;
        Seg(0).m_nSelectedColumn = c.selColumn;
        Seg(0).m_nSelectedRow = c.selRow;
        doc().TidyCurrentZsegment();
        std::vector<std::vector<std::string>> got;
        for (const CColumnRec& column : Seg(0).GetColumns()) {
            got.emplace_back();
            for (const CLayerRec& layer : column.GetLayers())
                got.back().push_back(layer.m_Material.m_Bulk.m_strName);
        }
        EXPECT_EQ(got, c.expect) << c.name;
        EXPECT_EQ(Seg(0).m_nSelectedColumn, c.expectColumn) << c.name;
        EXPECT_EQ(Seg(0).m_nSelectedRow, c.expectRow) << c.name;
        EXPECT_EQ(Seg(0).m_nSelectionKind, c.expectColumn < 0 ? 0 : 1) << c.name;
    }
}

// A VCSEL section survives only if some layer whose m_nVcselFlag is set names its type. "B" is
// named by layer 0, "C" only by a layer whose flag is clear, and "A" by none. Both "B" sections
// stay, in their order.
TEST_F(DocCore, TidyPrunesVcselSectionsNoLayerNames)
{
    UseZSegments(1);
    CColumnRec& column = AddColumn(0, {"gaas", "inp"});
    column.Layer(0).m_nVcselFlag = 1;
    column.Layer(0).m_Vcsel.Edit().m_strVcselType = "B";
    column.Layer(1).m_Vcsel.Edit().m_strVcselType = "C";  // flag clear: names nothing
    for (const char* name : {"A", "B", "C", "B"}) {
        CVcselSection section;
        section.m_strVcselType = name;
        doc().m_VcselSections.push_back(section);
    }
    doc().TidyCurrentZsegment();
    ASSERT_EQ(doc().m_VcselSections.size(), 2u);
    EXPECT_EQ(doc().m_VcselSections[0].m_strVcselType, "B");
    EXPECT_EQ(doc().m_VcselSections[1].m_strVcselType, "B");
}

// The path is trimmed of spaces and tabs, and an upper-case ".SOL" still counts. A bare ".sol", a
// ".sol" directory holding a ".txt" file, a ".txt" file and the blank path all give an empty name.
TEST_F(DocCore, GetDocFileNameNamesOnlyLayerAndSolPaths)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  ", ""},
        {"dir/dev.layer", "dir/dev.layer"},
        {"  dir/DEV.SOL \t", "dir/DEV.SOL"},
        {".sol", ""},
        {".sol/dev.txt", ""},
        {"dev.txt", ""},
        {"a.layerx", "a.layerx"},
    };
    for (const auto& c : cases) {
        doc().SetPathName(c.first, false);
        EXPECT_EQ(doc().GetDocFileName(), c.second) << c.first;
    }
}

// The menu lists a separator and then one entry per z-segment, 26 items for 25. Choosing an entry
// sets g_nCurZSeg to the number in its text and sends the views one hint of 0. Only the current
// entry is checked.
TEST_F(DocCore, ZSegmentMenuListsEveryZSegmentWithTheCurrentOneChecked)
{
    UseZSegments(25);
    views.hints.clear();
    ASSERT_TRUE(doc().OnCommand(kZsegmentMenuIds[2]));  // "z-segment3"
    EXPECT_EQ(g_nCurZSeg, 3);
    EXPECT_EQ(views.hints, std::vector<int>{0});

    const std::vector<MenuItemData> items = doc().GetZsegmentMenuItems();
    ASSERT_EQ(items.size(), 26u);
    EXPECT_TRUE(items[0].separator);
    EXPECT_EQ(items[1].id, 61467);
    EXPECT_EQ(items[12].id, 61466);
    EXPECT_EQ(items[25].text, "z-segment25");
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(items[i].checked, i == 3) << i;

    // z-segments beyond the twentieth are reachable too.
    ASSERT_TRUE(doc().OnCommand(items[25].id));
    EXPECT_EQ(g_nCurZSeg, 25);
    const CommandState state = doc().QueryCommand(items[25].id);
    EXPECT_TRUE(state.handled && state.enabled && state.hasCheck && state.checked);
    EXPECT_FALSE(doc().QueryCommand(items[3].id).checked);
}

// QueryCommand reads the document's state: target simulator 1 checks one simulator option and
// leaves the other unchecked, m_nCylinder checks the cylinder option, the views' grid flag checks
// the back grid, and an empty history disables undo and redo.
TEST_F(DocCore, CommandStatesFollowTheDocument)
{
    struct Case {
        int id;
        bool enabled, hasCheck, checked;
    };
    doc().m_nTargetSimulator = 1;
    doc().m_nCylinder = 1;
    views.gridFlag = 1;
    const Case cases[] = {
        {ID_FILE_SAVE, true, false, false},
        {ID_FILE_SAVE_AS, true, false, false},
        {ID_EDIT_UNDO, false, false, false},
        {ID_EDIT_REDO, false, false, false},
        {ID_VIEW_BACK_GRID, true, true, true},
        {ID_OPTIONS_CORVEX3D, true, true, true},
        {ID_OPTIONS_LUMIVO3D, true, true, false},
        {ID_OPTIONS_CYLINDER, true, true, true},
        {ID_HELP_USER_MANUAL, true, false, false},
        {ID_SERIES, true, false, false},
    };
    for (const Case& c : cases) {
        const CommandState state = doc().QueryCommand(c.id);
        EXPECT_TRUE(state.handled) << c.id;
        EXPECT_EQ(state.enabled, c.enabled) << c.id;
        EXPECT_EQ(state.hasCheck, c.hasCheck) << c.id;
        EXPECT_EQ(state.checked, c.checked) << c.id;
    }
    // Without a 2-D view the back-grid command loses its check mark, and an id the document does
    // not know is reported as not handled.
    views.has2dView = false;
    EXPECT_FALSE(doc().QueryCommand(ID_VIEW_BACK_GRID).hasCheck);
    EXPECT_FALSE(doc().QueryCommand(ID_LAYER_NEW + 100000).handled);
}

// The series command is enabled with or without a device and shows the same hint both times. The
// prompt fake gets its IDOK answer before the call and is cleared after it, so each round checks
// only its own prompt.
TEST_F(DocCore, SeriesFromTheMenuTellsWhereASeriesStartsWithOrWithoutADevice)
{
    for (bool withDevice : {false, true}) {
        SCOPED_TRACE(withDevice);
        if (withDevice) {
            UseZSegments(1);
            AddColumn(0, {"gaas"});
        }
        EXPECT_TRUE(doc().QueryCommand(ID_SERIES).enabled);
        prompts.AnswerNext(IDOK);
        EXPECT_TRUE(doc().OnCommand(ID_SERIES));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"You can start series function by right-clicking \n on an "
                                                            "edit box for a numerical parameter"});
        prompts.Clear();
    }
}

// Until a view gives a thin-layer height, UpdateAllViews only refreshes indices and edge flags.
// From SetThinLayerHeight on, the layout runs at once and again at each update: the upper layer's
// lower width is set to the upper width below it, a side contact's end is cut to its row's height,
// and layer 1 is placed above layer 0.
TEST_F(DocCore, TheUpdateLaysTheDeviceOutOnceAViewDrawsIt)
{
    UseZSegments(1);
    AddColumn(0, {"gaas", "inp"});
    AddColumn(0, {"gaas", "inp"});
    LayerAt(0, 0, 1).m_fLowerWidth = 1.5f;  // the layout lines it up with the upper width below
    CContactList group;
    group.m_nRow = 0;
    group.m_Contacts.resize(1);
    group.m_Contacts[0].m_fTo = 40.0f;  // kept within its row once the device is drawn
    Seg(0).m_SideContacts.push_back(group);

    // Nothing draws the device yet: the records stay as they are, but for their indices and edges.
    doc().UpdateAllViews(0);
    EXPECT_EQ(LayerAt(0, 0, 1).m_fLowerWidth, 1.5f);
    EXPECT_EQ(Seg(0).m_SideContacts[0].m_Contacts[0].m_fTo, 40.0f);
    EXPECT_EQ(LayerAt(0, 0, 1).m_A.y, 0.0f) << "not laid out";
    EXPECT_TRUE(LayerAt(0, 1, 0).m_wEdgeFlags & EDGE_RIGHT_FACE);

    // A view gives its thin-layer height: the device is laid out now and after every update.
    doc().SetThinLayerHeight(2, true, 0.2f);
    EXPECT_EQ(LayerAt(0, 0, 1).m_fLowerWidth, LayerAt(0, 0, 0).m_fUpperWidth);
    EXPECT_EQ(Seg(0).m_SideContacts[0].m_Contacts[0].m_fTo, LayerAt(0, 0, 0).m_fHeight);
    EXPECT_GT(LayerAt(0, 0, 1).m_A.y, LayerAt(0, 0, 0).m_A.y);
    LayerAt(0, 0, 1).m_fLowerWidth = 1.5f;
    doc().UpdateAllViews(0);
    EXPECT_EQ(LayerAt(0, 0, 1).m_fLowerWidth, LayerAt(0, 0, 0).m_fUpperWidth);
    EXPECT_EQ(views.hints, (std::vector<int>{0, 0}));
}

// Each listed operation must change GetDrawingRevision, and so must an open. The 0.5 height passed
// after the open was already given by an earlier step, so that call leaves the revision as it was.
TEST_F(DocCore, EveryUpdateOfTheDocumentMovesTheDrawingRevisionOn)
{
    UseZSegments(1);
    AddColumn(0, {"gaas"});
    struct Step {
        const char* what;
        void (*run)(CTessaronDoc&);
    };
    const Step steps[] = {
        {"update of the views", [](CTessaronDoc& d) { d.UpdateAllViews(0); }},
        {"z-segment chosen", [](CTessaronDoc& d) { d.SelectZsegment(0); }},
        {"undo", [](CTessaronDoc& d) {
             // The checkpoint gives undo a snapshot to step back to, so undo has something to do.
             d.CheckPoint();
             d.OnEditUndo();
         }},
        {"redo", [](CTessaronDoc& d) { d.OnEditRedo(); }},
        {"a view's new thin-layer height", [](CTessaronDoc& d) { d.SetThinLayerHeight(2, true, 0.5f); }},
        {"new document", [](CTessaronDoc& d) { d.OnNewDocument(); }},
    };
    for (const Step& step : steps) {
        const auto before = doc().GetDrawingRevision();
        step.run(doc());
        EXPECT_NE(doc().GetDrawingRevision(), before) << step.what;
    }
    // The program opens files with the macros it ships: without them a save could not write the
    // fixture's contact layer and grating as they are, which the open would tell.
    CMacroList macros = LoadShippedMacroLibraries();
    doc().SetMacroList(&macros);
    const auto beforeOpen = doc().GetDrawingRevision();
    ASSERT_TRUE(doc().OnOpenDocument(TESSARON_FIXTURES "/layer/ridge_two_columns.layer"));
    EXPECT_NE(doc().GetDrawingRevision(), beforeOpen) << "open";
    const auto before = doc().GetDrawingRevision();
    doc().SetThinLayerHeight(2, true, 0.5f);
    EXPECT_EQ(doc().GetDrawingRevision(), before) << "the same thin-layer height lays nothing out again";
}

TEST_F(DocCore, OneLayoutServesEveryViewThickEnoughForEachThatShowsThinLayersThick)
{
    UseZSegments(1);
    AddColumn(0, {"gaas", "inp"});
    LayerAt(0, 0, 0).m_fHeight = 0.01f;
    // The drawn height is the distance between corner A and corner C along y.
    const auto drawnHeight = [this] { return LayerAt(0, 0, 0).m_A.y - LayerAt(0, 0, 0).m_C.y; };
    struct Step {
        int view;
        bool clamp;
        float height;
        float drawn;  // the thin layer's drawn height afterwards
    } steps[] = {
        {2, true, 0.2f, 0.2f},    // the 2-D view shows thin layers a contact bar thick
        {3, false, 0.8f, 0.2f},   // a 3-D view that does not leaves the 2-D view's layout alone
        {3, true, 0.5f, 0.5f},    // ... and when it does, the thicker of the two
        {2, true, 0.1f, 0.5f},
        {3, false, 0.5f, 0.1f},
        {2, false, 0.1f, 0.01f},  // no view clamps: the layer's own thickness
    };
    for (const Step& step : steps) {
        doc().SetThinLayerHeight(step.view, step.clamp, step.height);
        EXPECT_FLOAT_EQ(drawnHeight(), step.drawn) << "view " << step.view << " " << step.height;
    }
}
