/*
 * Keeps document snapshots, oldest first, with a cursor and at most kMaxSnapshots of them.
 * CheckPoint cuts off any redo tail and appends a snapshot. The first Undo after a check point
 * also appends the present state, so Redo can return to it. m_bUndoRecorded marks that extra
 * snapshot so the next CheckPoint drops it before recording.
 */
#include "document/UndoHistory.h"

#include <utility>

bool CUndoHistory::CanUndo() const
{
    // Before the extra snapshot exists, cursor 0 already has a snapshot to go back to. After it
    // exists, the cursor's snapshot is the present state, so there must be one below it.
    return m_bUndoRecorded ? m_nCursor > 0 : m_nCursor > -1;
}

bool CUndoHistory::CanRedo() const
{
    // Compared unsigned, as it always was: a cursor of -1 never allows a redo.
    return static_cast<unsigned>(m_nCursor) < static_cast<unsigned>(GetSnapshotCount() - 1);
}

void CUndoHistory::Clear()
{
    m_Snapshots.clear();
    m_nCursor = -1;
    m_bUndoRecorded = false;
}

void CUndoHistory::CheckPoint()
{
    if (m_bUndoRecorded) {
        // The snapshot at the cursor equals the present state: it is recorded again below.
        DiscardLastCheckPoint();
        m_bUndoRecorded = false;
    }
    if (CanRedo())
        m_Snapshots.resize(m_nCursor + 1);
    m_Snapshots.emplace_back();
    m_Snapshots.back().Capture(m_doc);
    // Example: with six snapshots and cursor 5, the seventh makes the count 7. The oldest is
    // erased and the cursor stays at 5, now the newest snapshot.
    if (GetSnapshotCount() <= kMaxSnapshots)
        ++m_nCursor;
    else
        m_Snapshots.erase(m_Snapshots.begin());
}

void CUndoHistory::Undo()
{
    if (!m_bUndoRecorded) {
        CheckPoint();
        m_bUndoRecorded = true;
    }
    if (CanUndo()) {
        --m_nCursor;
        m_Snapshots[m_nCursor].Restore(m_doc);
    }
}

void CUndoHistory::Redo()
{
    if (CanRedo()) {
        ++m_nCursor;
        m_Snapshots[m_nCursor].Restore(m_doc);
    }
}

void CUndoHistory::DiscardLastCheckPoint()
{
    if (!CanUndo())
        return;
    m_Snapshots.resize(m_nCursor);
    --m_nCursor;
}

void CUndoHistory::SwapEntries(CUndoHistory& other)
{
    m_Snapshots.swap(other.m_Snapshots);
    std::swap(m_nCursor, other.m_nCursor);
    std::swap(m_bUndoRecorded, other.m_bUndoRecorded);
}

void CUndoHistory::FollowSavedFiles(const std::vector<std::string>& filesBefore,
                                    const std::vector<CZSegment>& zsegments, const CSegInfoList& names,
                                    const std::vector<CKeywordLineList>& blocksBefore,
                                    const std::map<int, CMaterialSet>& savedSets)
{
    for (CDocSnapshot& snapshot : m_Snapshots)
        snapshot.FollowSavedFiles(filesBefore, zsegments, names, blocksBefore, savedSets);
}
