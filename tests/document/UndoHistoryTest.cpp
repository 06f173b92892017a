/*
 * Checks the document's undo history through its snapshots and cursor. CheckPoint records the
 * model as it stood before an edit, Undo and Redo move the cursor and restore the state there, and
 * QueryCommand and OnCommand apply the same rules as the Edit menu commands. Each test starts from
 * one z-segment holding one column, so the marker starts at 0. The tests assert the snapshot
 * count, the cursor and the restored marker after each step.
 */
#include "CommandIds.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

namespace {

// Each "edit" records a checkpoint and then sets a marker of the model to its number, so a
// restored state tells which edit it came before.
class UndoTest : public DocFixture {
protected:
    // Gives every test a z-segment with one column, so Seg(0) exists before the first edit.
    void SetUp() override
    {
        UseZSegments(1);
        AddColumn(0, {"gaas"});
    }
    // The mesh count serves as the edit number: 0 is the state before any edit, and Edit(n) leaves
    // n.
    int Marker() { return Seg(0).m_nTotalXMesh; }
    void Edit(int n)
    {
        // The checkpoint must come before the write so that the snapshot holds the previous
        // number; for example, Edit(2) records marker 1.
        doc().CheckPoint();
        Seg(0).m_nTotalXMesh = n;
    }
};

}  // namespace

TEST_F(UndoTest, UndoOnAnEmptyHistoryRecordsThePresentAndRestoresNothing)
{
    EXPECT_FALSE(doc().QueryCommand(ID_EDIT_UNDO).enabled);
    // Set without a checkpoint, so Undo has to take 9 as the present state and leave it in place.
    Seg(0).m_nTotalXMesh = 9;
    doc().UndoHistory().Undo();
    EXPECT_EQ(doc().UndoHistory().GetSnapshotCount(), 1);
    EXPECT_EQ(doc().UndoHistory().GetCursor(), 0);
    EXPECT_FALSE(doc().UndoHistory().CanUndo());
    EXPECT_FALSE(doc().UndoHistory().CanRedo());
    EXPECT_EQ(Marker(), 9);
}

TEST_F(UndoTest, SevenEditsKeepTheStatesBeforeEditsTwoToSeven)
{
    for (int n = 1; n <= 7; ++n)
        Edit(n);
    // Seven checkpoints leave six snapshots, so the history holds at most six. The snapshot of
    // marker 0 is gone, and cursor 5 points at the newest one.
    EXPECT_EQ(doc().UndoHistory().GetSnapshotCount(), 6);
    EXPECT_EQ(doc().UndoHistory().GetCursor(), 5);
    // The states before edits 2..7 carry the markers 1..6.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(doc().UndoHistory().GetSnapshot(i).m_ZSegments[0].m_nTotalXMesh, i + 1);
    // The first Undo records the present state in the full history, which drops the oldest one.
    std::vector<int> seen;
    // Trace: the first Undo stores the present state (marker 7), which pushes out the snapshot of
    // marker 1, and restores 6. Undo then steps through 5, 4, 3 and 2 until CanUndo is false at
    // the oldest entry.
    while (seen.empty() || doc().UndoHistory().CanUndo()) {
        doc().UndoHistory().Undo();
        seen.push_back(Marker());
    }
    EXPECT_EQ(seen, (std::vector<int>{6, 5, 4, 3, 2}));
}

TEST_F(UndoTest, UndoTwiceThenRedoTwiceWalksBackAndForth)
{
    Edit(1);
    Edit(2);
    doc().UndoHistory().Undo();
    EXPECT_EQ(Marker(), 1);
    doc().UndoHistory().Undo();
    EXPECT_EQ(Marker(), 0);
    EXPECT_FALSE(doc().UndoHistory().CanUndo());
    doc().UndoHistory().Redo();
    EXPECT_EQ(Marker(), 1);
    doc().UndoHistory().Redo();
    EXPECT_EQ(Marker(), 2);
    EXPECT_FALSE(doc().UndoHistory().CanRedo());
}

TEST_F(UndoTest, AnEditAfterUndoingToTheOldestStateDropsTheRedoStates)
{
    Edit(1);
    Edit(2);
    doc().UndoHistory().Undo();
    doc().UndoHistory().Undo();  // cursor 0, flag set
    Edit(3);
    EXPECT_FALSE(doc().UndoHistory().CanRedo());
    // Editing at cursor 0 records the present state (still marker 0) as a new entry after the
    // oldest one and drops the redo states, which leaves two equal snapshots.
    EXPECT_EQ(doc().UndoHistory().GetSnapshotCount(), 2);
    EXPECT_EQ(doc().UndoHistory().GetSnapshot(0).m_ZSegments[0].m_nTotalXMesh, 0);
    EXPECT_EQ(doc().UndoHistory().GetSnapshot(1).m_ZSegments[0].m_nTotalXMesh, 0);
    doc().UndoHistory().Undo();
    EXPECT_EQ(Marker(), 0);
    doc().UndoHistory().Undo();  // the two equal snapshots at the start: no visible change
    EXPECT_EQ(Marker(), 0);
}

TEST_F(UndoTest, AnEditAfterOneUndoReplacesTheStateAtTheCursor)
{
    Edit(1);
    Edit(2);
    Edit(3);
    doc().UndoHistory().Undo();  // back to 2
    // This checkpoint replaces the redo entry with the present state (marker 2). State 3 is lost,
    // so two undos give 2 and then 1.
    Edit(4);
    EXPECT_FALSE(doc().UndoHistory().CanRedo());
    doc().UndoHistory().Undo();
    EXPECT_EQ(Marker(), 2);
    doc().UndoHistory().Undo();
    EXPECT_EQ(Marker(), 1);
}

TEST_F(UndoTest, DiscardingACancelledCommandsCheckPointKeepsEarlierStates)
{
    Edit(1);
    Edit(2);
    doc().CheckPoint();  // a command whose sheet is then cancelled
    // Discarding removes only the checkpoint just made, so the count of 2 and cursor 1 match the
    // state right after Edit(2).
    doc().DiscardLastCheckPoint();
    EXPECT_EQ(doc().UndoHistory().GetSnapshotCount(), 2);
    EXPECT_EQ(doc().UndoHistory().GetCursor(), 1);
    doc().UndoHistory().Undo();
    EXPECT_EQ(Marker(), 1);
}

TEST_F(UndoTest, SnapshotsCarryEditBlockModelMaterialSetsAndVcselSections)
{
    g_ColourUsage[2][3] = 4;
    g_nLayerEditMode = 3;
    g_EditLayer.m_fHeight = 1.5f;
    g_CurLayerParams.m_bWidthChanged = 1;
    doc().m_MaterialSets.resize(1);
    doc().m_VcselSections.resize(1);
    doc().m_nRefColumn = 2;
    doc().m_SegInfoList.m_strName = "dev";
    doc().m_LoadedLines.Mutable().Append(CKeywordLine());
    doc().m_nCylinder = 1;
    // The checkpoint inside Edit(1) takes every global and document member set above into its
    // snapshot. The loop below then clears them so the restore can be seen.
    Edit(1);

    g_ColourUsage[2][3] = 0;
    g_nLayerEditMode = 1;
    g_EditLayer.m_fHeight = 0.0f;
    g_CurLayerParams.m_bWidthChanged = 0;
    doc().m_MaterialSets.clear();
    doc().m_VcselSections.clear();
    doc().m_nRefColumn = 0;
    doc().m_SegInfoList.m_strName.clear();
    doc().m_LoadedLines.RemoveAll();
    doc().m_nCylinder = 0;
    g_nCurZSeg = 0;

    doc().OnEditUndo();
    EXPECT_EQ(g_ColourUsage[2][3], 4);
    EXPECT_EQ(g_nLayerEditMode, 3);
    EXPECT_EQ(g_EditLayer.m_fHeight, 1.5f);
    EXPECT_EQ(g_CurLayerParams.m_bWidthChanged, 1);
    EXPECT_EQ(g_nCurZSeg, 1);
    EXPECT_EQ(doc().m_MaterialSets.size(), 1u);
    EXPECT_EQ(doc().m_VcselSections.size(), 1u);
    EXPECT_EQ(doc().m_nRefColumn, 2);
    EXPECT_EQ(doc().m_SegInfoList.m_strName, "dev");
    // Not part of a snapshot: the loaded lines and the options.
    EXPECT_EQ(doc().m_LoadedLines->GetCount(), 0);
    EXPECT_EQ(doc().m_nCylinder, 0);
    // An undo that moves marks the document modified and sends exactly one view update, with hint
    // 0.
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(views.hints, std::vector<int>{0});
}

TEST_F(UndoTest, UndoAndRedoCommandsFollowTheirEnablingRules)
{
    Edit(1);
    EXPECT_TRUE(doc().QueryCommand(ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(doc().QueryCommand(ID_EDIT_REDO).enabled);
    ASSERT_TRUE(doc().OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(Marker(), 0);
    EXPECT_FALSE(doc().QueryCommand(ID_EDIT_UNDO).enabled);
    EXPECT_TRUE(doc().QueryCommand(ID_EDIT_REDO).enabled);
    ASSERT_TRUE(doc().OnCommand(ID_EDIT_REDO));
    EXPECT_EQ(Marker(), 1);
    // Nothing to move to: the views still update, and the document holds what it held.
    doc().SetModifiedFlag(false);
    // Redo at the newest state has nothing to move to, so the cleared modified flag stays cleared.
    doc().OnEditRedo();
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(UndoTest, ASnapshotSharesTheColumnsAnEditDidNotTouch)
{
    AddColumn(0, {"inp", "gaas"});
    AddColumn(0, {"algaas"});
    doc().UpdateAllViews(0);
    doc().CheckPoint();
    // Writing through Column() gives the edited column its own copy. The address checks below show
    // the snapshot still sharing columns 0 and 2 with the model.
    Seg(0).Column(1).Layer(1).m_fHeight = 3.0f;
    doc().UpdateAllViews(0);

    const CZSegment& before = doc().UndoHistory().GetSnapshot(0).m_ZSegments[0];
    EXPECT_EQ(&before.GetColumn(0), &Seg(0).GetColumn(0));
    EXPECT_NE(&before.GetColumn(1), &Seg(0).GetColumn(1));
    EXPECT_EQ(&before.GetColumn(2), &Seg(0).GetColumn(2));
    EXPECT_FLOAT_EQ(before.GetColumn(1).GetLayer(1).m_fHeight, 1.0f);

    doc().UndoHistory().Undo();
    EXPECT_FLOAT_EQ(Seg(0).GetColumn(1).GetLayer(1).m_fHeight, 1.0f);
    doc().UndoHistory().Redo();
    EXPECT_FLOAT_EQ(Seg(0).GetColumn(1).GetLayer(1).m_fHeight, 3.0f);
    // Writing after a restore leaves the snapshot it came from as it was.
    Seg(0).Column(1).Layer(1).m_fHeight = 5.0f;
    doc().UndoHistory().Undo();
    EXPECT_FLOAT_EQ(Seg(0).GetColumn(1).GetLayer(1).m_fHeight, 1.0f);
    doc().UndoHistory().Redo();
    EXPECT_FLOAT_EQ(Seg(0).GetColumn(1).GetLayer(1).m_fHeight, 3.0f);
}
