/*
 * Take stores a device snapshot, the process-wide solution method and the document's cylinder
 * flag, and marks them known. Matches is false until Take has run, then requires all three to
 * agree. SameDevice compares the z-segment count first, so that the segment comparison then uses
 * the same count for both sides.
 */
#include "document/SavedState.h"

#include "document/TessaronDoc.h"
#include "model/DeviceContent.h"
#include "model/ProcessState.h"

void CSavedState::Take(const CTessaronDoc& doc)
{
    m_Snapshot.Capture(doc);
    m_strMethod = g_strIsolatedMethod;
    m_nCylinder = doc.m_nCylinder;
    m_bKnown = true;
}

bool CSavedState::Matches(const CTessaronDoc& doc) const
{
    return m_bKnown && m_strMethod == g_strIsolatedMethod && m_nCylinder == doc.m_nCylinder &&
           SameDevice(m_Snapshot, doc);
}

bool CSavedState::SameDevice(const CDocSnapshot& snapshot, const CTessaronDoc& doc)
{
    return snapshot.m_nZSegCount == g_nZSegCount &&
           CDeviceContent::SameZSegments(snapshot.m_ZSegments, doc.m_ZSegments, g_nZSegCount) &&
           CDeviceContent::Same(snapshot.m_SegInfoList, doc.m_SegInfoList) &&
           CDeviceContent::SameVcselSections(snapshot.m_VcselSections, doc.m_VcselSections);
}
