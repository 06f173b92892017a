#pragma once
// Whether two records of a device hold the same content: what the files of a saved device carry
// and a reopen gives back. What the editor and the views keep for themselves is left out: the
// indices, edge flags and outlines the drawing update computes, the column copy of the z-segment
// parameters the layout refreshes, display colours and patterns, the selection and drag marks, the
// material tags of the automatic mesh counts, the clipboards, the column and layer slot counts, the
// mesh plot and the sweep index of the saved file. Left out too: the VCSEL values a layer carries
// beside its VCSEL type and the type text the sheet keeps with them (a file gives a layer only its
// type; the values of a type are the document's VCSEL sections), and a z-segment's mesh totals
// while none of its counts is unset (they are written nowhere and only fill in unset counts).
//
// The editor asks it whether a command changed the device and whether undo or redo came back to the
// device as it was saved: an accepted sheet that changed nothing leaves the document unmodified.
// Numbers are compared bit for bit, as the files would write them: a NaN read from a file equals
// itself, -0 differs from 0. Columns and layers that two records share (an undo snapshot and the
// document it was taken of) are the same without a look at their members.
//
// Every member of the records compared here is either compared or named above as left out; the
// sizes are checked where they are compared, so a member added to a record is not forgotten.

#include <vector>

class CColumnContacts;
class CColumnRec;
class CContactList;
class CLayerRec;
class CSegInfoList;
class CVcselSection;
class CZSegment;

class CDeviceContent {
public:
    static bool Same(const CLayerRec& a, const CLayerRec& b);
    static bool Same(const CColumnRec& a, const CColumnRec& b);
    static bool Same(const CColumnContacts& a, const CColumnContacts& b);
    static bool Same(const CContactList& a, const CContactList& b);
    static bool Same(const CVcselSection& a, const CVcselSection& b);
    static bool Same(const CZSegment& a, const CZSegment& b);
    // Names, z ranges and naming of the z-segments; the material sets the records carry are what
    // the files were read from, not what the device holds.
    static bool Same(const CSegInfoList& a, const CSegInfoList& b);
    // The first `count` z-segments of each; false when either holds fewer.
    static bool SameZSegments(const std::vector<CZSegment>& a, const std::vector<CZSegment>& b, int count);
    static bool SameVcselSections(const std::vector<CVcselSection>& a, const std::vector<CVcselSection>& b);
};
