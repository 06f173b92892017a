#pragma once
// What the document held when it was last saved or opened, so that undo and redo can tell when they
// bring it back there: the document is then unmodified again, and a change after that marks it
// again.
//
// The state is taken when it is first needed: a save or an open only forgets the old one, and the
// first undo step recorded (or the first undo or redo) while the document is still unmodified takes
// the present state, which is the saved one. Until it is known, undo and redo leave the document
// modified, as they always did.
//
// Beside the device the undo snapshots hold, it keeps the device-wide settings a save writes and
// undo leaves as they are: the 3-D solution method and the cylinder flag.

#include "document/DocSnapshot.h"

#include <string>

class CTessaronDoc;

class CSavedState {
public:
    void Forget() { m_bKnown = false; }
    bool IsKnown() const { return m_bKnown; }
    // The present state of the document is the one its files hold.
    void Take(const CTessaronDoc& doc);
    // True when the document holds what its files hold; false whenever that is not known.
    bool Matches(const CTessaronDoc& doc) const;

    // Whether the document's device is the one the snapshot holds: the z-segments in use (what a
    // save writes of them), the seg-info list and the VCSEL sections.
    static bool SameDevice(const CDocSnapshot& snapshot, const CTessaronDoc& doc);

private:
    bool m_bKnown = false;
    CDocSnapshot m_Snapshot;
    std::string m_strMethod;
    int m_nCylinder = 0;
};
