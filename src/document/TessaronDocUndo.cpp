// Undo and redo commands of the document, and the modified flag the editing commands and the
// history leave.

#include "document/TessaronDoc.h"

void CTessaronDoc::CheckPoint()
{
    NoteSavedState();
    m_UndoHistory.CheckPoint();
}

void CTessaronDoc::OnEditUndo()
{
    NoteSavedState();
    m_UndoHistory.Undo();
    UpdateAllViews(0);
    // Back at the saved state the document is unmodified; anywhere else it is modified.
    CDocumentBase::SetModifiedFlag(!m_SavedState.Matches(*this));
}

void CTessaronDoc::OnEditRedo()
{
    NoteSavedState();
    m_UndoHistory.Redo();
    UpdateAllViews(0);
    CDocumentBase::SetModifiedFlag(!m_SavedState.Matches(*this));
}

void CTessaronDoc::SetModifiedFlag(bool modified)
{
    CDocumentBase::SetModifiedFlag(modified);
    if (!modified)
        m_SavedState.Forget();
}

void CTessaronDoc::NoteSavedState()
{
    if (!IsModified() && !m_SavedState.IsKnown())
        m_SavedState.Take(*this);
}

void CTessaronDoc::MarkModifiedIfChanged(bool settingsChanged)
{
    const CUndoHistory& history = m_UndoHistory;
    const bool changed = settingsChanged || history.GetSnapshotCount() == 0 ||
                         !CSavedState::SameDevice(history.GetSnapshot(history.GetSnapshotCount() - 1), *this);
    if (changed)
        SetModifiedFlag(true);
}
