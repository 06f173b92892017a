/*
 * Decides whether two pieces of device content are equal as the file would record them, member by
 * member. Numbers are compared by their bits and strings exactly. Members that never reach the
 * file, or reach it only through others, are left out or compared only in part. Each Members
 * struct mirrors a record's layout, so a static_assert fails when the record's size changes, and
 * the new member must then be compared or left out here. Layer, column and z-segment comparisons
 * first test for the same object, which settles records that two copies share without walking
 * them.
 */
#include "model/DeviceContent.h"

#include "model/ColumnRec.h"
#include "model/ContactRec.h"
#include "model/LayerRec.h"
#include "model/SegInfoList.h"
#include "model/ZSegment.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The members of the records in their order, for the size checks below: a member added to one of
// the records changes its size, and then has to be compared or left out by name here.
struct LayerMembers {
    // Position within the device, not compared by Same.
    int column, row, zseg;
    std::uint16_t edgeFlags;
    int colour, pattern, materialTag;
    CLayerMaterial material;
    CLayerDoping doping;
    // The four copy-on-write holders are one pointer each, so their size here is that of a
    // pointer.
    CCopyOnWrite<CVcselSection> vcsel;
    CCopyOnWrite<CKeywordLine> vcselStatement;
    CRareText comment;
    CCopyOnWrite<CGratingComposRec> grating;
    std::vector<CLabelRec> labels;
    CCopyOnWrite<CLayerCarried> carried;
    CMeshSettings mesh;
    float height, width, upperWidth, lowerWidth;
    CPoint3f a, b, c, d;
    int vcselFlag;
    float zFrom, zTo;
    int selected, red, white, solveWave, embedded;
};
// Only total sizes are compared, so the members must be listed in the record's order with the
// record's types for the sizes to agree.
static_assert(sizeof(LayerMembers) == sizeof(CLayerRec), "every member of a layer is compared or left out");

struct CarriedMembers {
    std::string sheetText, materialComment;
    float fSpare[2];
    int nSpare[8];
    int spare2;
};
static_assert(sizeof(CarriedMembers) == sizeof(CLayerCarried), "every carried member is compared or left out");

// The virtual destructor puts a vtable pointer into the size, as CColumnRec's own virtual
// destructor does.
struct ColumnMembers {
    virtual ~ColumnMembers() = default;
    CMeshSettings mesh;
    CSizeBlock size;
    CColumnContacts contacts;
    int columnIndex, selectedLayer, spare;
    float taperPoint[2];
    int taperLine;
    CZSegmentParams params;
    double dSpare;
    std::vector<CLabelRec> labels;
    CSharedLayers layers;
    int layerSlots;
};
static_assert(sizeof(ColumnMembers) == sizeof(CColumnRec), "every member of a column is compared or left out");

struct ContactMembers {
    virtual ~ContactMembers() = default;
    std::string type;
    int index, side;
    float from, to;
    int link, contactNum;
    double workFunction, barrier;
    std::vector<CPoint3f> outline;
};
static_assert(sizeof(ContactMembers) == sizeof(CContactRec), "every member of a side contact is compared or left out");

struct ZSegmentMembers {
    virtual ~ZSegmentMembers() = default;
    std::vector<CColumnRec> spareColumns;
    CColumnRec columnClipboard;
    std::vector<CLayerRec> layerClipboard;
    CZSegmentParams params;
    std::vector<CSectionRecord> sections;
    std::string layerFile;
    CKeywordLineList materialLines;
    std::string materialFolder;
    CKeywordLineList gainLines, dopingLines, materLines;
    // The selection and slot members belong to editing state and are left out of Same.
    int selectionKind, selectedRow, selectedColumn, spare, spare2[2], columnSlots, spare3;
    std::string comments[5];
    int totalXMesh, totalYMesh;
    std::string headerComment[2];
    std::vector<CMeshElement> meshTriangles;
    std::vector<CContactList> sideContacts;
    CLayerFileIndex sweepIndex;
    std::vector<std::pair<float, float>> offEdgeTaperPoints;
    CSharedColumns columns;
};
static_assert(sizeof(ZSegmentMembers) == sizeof(CZSegment), "every member of a z-segment is compared or left out");

struct VcselMembers {
    virtual ~VcselMembers() = default;
    std::string active, gratingModel, vcselType;
    float index[9];
    double layer[9];
    int meshPoints;
    float sectionLoss, sectionIndex;
};
static_assert(sizeof(VcselMembers) == sizeof(CVcselSection), "every member of a VCSEL block is compared");

struct GratingMembers {
    virtual ~GratingMembers() = default;
    int present;
    std::string hiMacro, hiActiveMacro, loMacro, loActiveMacro;
    double high, fall, low, rise, hiVar[5], hiAVar[5], loVar[5], loAVar[5];
    int order, column;
};
static_assert(sizeof(GratingMembers) == sizeof(CGratingComposRec), "every member of a grating is compared");

struct RangeMembers {
    float from, to;
    int link, contactNum;
    std::string type;
    double workFunction, barrier;
};
static_assert(sizeof(RangeMembers) == sizeof(CContactRange), "every member of a contact range is compared");

// Bitwise, so -0.0 differs from 0.0 and a NaN equals a NaN with the same bits. Used for floats,
// doubles and float pairs.
template <typename T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compares whole arrays in one call, such as variable lists and spare blocks.
template <typename T, std::size_t N>
bool SameBits(const T (&a)[N], const T (&b)[N])
{
    return std::memcmp(a, b, sizeof a) == 0;
}

// Vectors, and the shared columns and layers (whose records two copies may share: then they are the
// same record).
template <typename List, typename Same>
bool SameList(const List& a, const List& b, Same same)
{
    // Different lengths differ at once. Elements are compared in order, so the same items in
    // another order differ.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i]))
            return false;
    }
    return true;
}

template <std::size_t N>
bool SameTexts(const std::string (&a)[N], const std::string (&b)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool SameMacro(const CMacroParamSet& a, const CMacroParamSet& b)
{
    // The macro name, then all its variables bitwise.
    return a.m_strName == b.m_strName && SameBits(a.m_dVar, b.m_dVar);
}

bool SameGrading(const CLayerGrading& a, const CLayerGrading& b)
{
    return a.m_nGradeVar == b.m_nGradeVar && a.m_strDirection == b.m_strDirection &&
           SameBits(a.m_fGradeFrom, b.m_fGradeFrom) && SameBits(a.m_fGradeTo, b.m_fGradeTo);
}

// The material block's own comparison lets contact macros and near numbers pass as equal (it
// serves the colours); here every member counts as written.
bool SameMaterial(const CLayerMaterial& a, const CLayerMaterial& b)
{
    // The grading and active macro are compared through *, that is, by value.
    return SameMacro(a.m_Bulk, b.m_Bulk) && SameGrading(*a.m_Grading, *b.m_Grading) &&
           SameMacro(*a.m_Active, *b.m_Active) && a.m_strInsulatorFor == b.m_strInsulatorFor;
}

bool SameDoping(const CLayerDoping& a, const CLayerDoping& b)
{
    // Every doping member, the numbers bitwise.
    return a.m_strKind == b.m_strKind && SameBits(a.m_fValue, b.m_fValue) &&
           SameBits(a.m_fGaussianTail, b.m_fGaussianTail) && a.m_nNNewDopingIndex == b.m_nNNewDopingIndex &&
           a.m_nPNewDopingIndex == b.m_nPNewDopingIndex && a.m_strNewDoping == b.m_strNewDoping;
}

bool SameMesh(const CMeshSettings& a, const CMeshSettings& b)
{
    // Every mesh member, the ratio and centre shift bitwise.
    return a.m_nMeshNum == b.m_nMeshNum && SameBits(a.m_fRatio, b.m_fRatio) && a.m_nExtraLow == b.m_nExtraLow &&
           a.m_nExtraHigh == b.m_nExtraHigh && SameBits(a.m_dShiftCenter, b.m_dShiftCenter);
}

bool SameLabel(const CLabelRec& a, const CLabelRec& b)
{
    // Text, location and offset, the offset bitwise.
    return a.m_strText == b.m_strText && a.m_nLocation == b.m_nLocation && SameBits(a.m_dOffset, b.m_dOffset);
}

bool SameParam(const CKeywordParam& a, const CKeywordParam& b)
{
    return a.m_strName == b.m_strName && a.m_strValue == b.m_strValue && a.m_strSourcePrefix == b.m_strSourcePrefix &&
           a.m_strSourceValue == b.m_strSourceValue;
}

bool SameStatement(const CKeywordLine& a, const CKeywordLine& b)
{
    // Every member of the statement, including its modified flag and source, and its parameters in
    // order.
    return a.m_nLine == b.m_nLine && a.m_nSource == b.m_nSource && a.m_strText == b.m_strText &&
           a.m_bModified == b.m_bModified && a.m_strKeyword == b.m_strKeyword && SameList(a.m_params, b.m_params, SameParam);
}

bool SameStatements(const CKeywordLineList& a, const CKeywordLineList& b)
{
    return SameList(a.m_lines, b.m_lines, SameStatement);
}

// The column a composition belongs to is given to every record the sheet edits; it is written only
// with a composition that is there.
bool SameGrating(const CGratingComposRec& a, const CGratingComposRec& b)
{
    // Example: two absent compositions with columns 2 and 5 compare equal, while two present ones
    // with those columns differ.
    return a.m_nPresent == b.m_nPresent && a.m_strHiMacro == b.m_strHiMacro &&
           a.m_strHiActiveMacro == b.m_strHiActiveMacro && a.m_strLoMacro == b.m_strLoMacro &&
           a.m_strLoActiveMacro == b.m_strLoActiveMacro && SameBits(a.m_dHigh, b.m_dHigh) &&
           SameBits(a.m_dFall, b.m_dFall) && SameBits(a.m_dLow, b.m_dLow) && SameBits(a.m_dRise, b.m_dRise) &&
           SameBits(a.m_dHiVar, b.m_dHiVar) && SameBits(a.m_dHiAVar, b.m_dHiAVar) && SameBits(a.m_dLoVar, b.m_dLoVar) &&
           SameBits(a.m_dLoAVar, b.m_dLoAVar) && a.m_nGratingOrder == b.m_nGratingOrder &&
           (a.m_nPresent == 0 || a.m_nColumn == b.m_nColumn);
}

bool SameRange(const CContactRange& a, const CContactRange& b)
{
    // Every member of a contact range, the numbers bitwise.
    return SameBits(a.m_fFrom, b.m_fFrom) && SameBits(a.m_fTo, b.m_fTo) && a.m_nLink == b.m_nLink &&
           a.m_nContactNum == b.m_nContactNum && a.m_strType == b.m_strType &&
           SameBits(a.m_dWorkFunction, b.m_dWorkFunction) && SameBits(a.m_dBarrier, b.m_dBarrier);
}

// The outline is the 3-D drawing's.
bool SameSideContact(const CContactRec& a, const CContactRec& b)
{
    return a.m_strType == b.m_strType && a.m_nIndex == b.m_nIndex && a.m_nSide == b.m_nSide &&
           SameBits(a.m_fFrom, b.m_fFrom) && SameBits(a.m_fTo, b.m_fTo) && a.m_nLink == b.m_nLink &&
           a.m_nContactNum == b.m_nContactNum && SameBits(a.m_dWorkFunction, b.m_dWorkFunction) &&
           SameBits(a.m_dBarrier, b.m_dBarrier);
}

// The z-segment parameters, whose taper points the deck writes as they stand.
bool SameParams(const CZSegmentParams& a, const CZSegmentParams& b)
{
    return a.m_strTaperLink == b.m_strTaperLink && SameBits(a.m_dZFrom, b.m_dZFrom) && SameBits(a.m_dZTo, b.m_dZTo) &&
           a.m_nZPlanes == b.m_nZPlanes && a.m_nMethod == b.m_nMethod && a.m_nTaperPointCount == b.m_nTaperPointCount &&
           SameBits(a.m_fTaperPoints, b.m_fTaperPoints) && a.m_nSpare == b.m_nSpare && SameBits(a.m_dAngle, b.m_dAngle);
}

bool SameSection(const CSectionRecord& a, const CSectionRecord& b)
{
    // Kind, ratio bitwise, and the section's text.
    return a.m_nKind == b.m_nKind && SameBits(a.m_fRatio, b.m_fRatio) && a.GetText() == b.GetText();
}

// A count of 0 is filled in by the automatic mesh counts when the z-segment is saved.
bool HasUnsetMeshCount(const CZSegment& segment)
{
    // Any column or layer mesh count of 0 makes the totals matter for the file.
    for (const CColumnRec& column : segment.GetColumns()) {
        if (column.m_Mesh.m_nMeshNum == 0)
            return true;
        for (const CLayerRec& layer : column.GetLayers()) {
            if (layer.m_Mesh.m_nMeshNum == 0)
                return true;
        }
    }
    return false;
}

// The mesh totals are written nowhere; they reach the file through the counts that the automatic
// mesh fills in from them when one is unset.
bool SameMeshTotals(const CZSegment& a, const CZSegment& b)
{
    // Example: totals differ but every count is set in both segments; they still compare equal, as
    // no count will be filled from the totals. An unset count in either one makes differing totals
    // a difference.
    if (a.m_nTotalXMesh == b.m_nTotalXMesh && a.m_nTotalYMesh == b.m_nTotalYMesh)
        return true;
    return !HasUnsetMeshCount(a) && !HasUnsetMeshCount(b);
}

// Of a layer's VCSEL block the file says only the type: the values of a type are the document's
// VCSEL sections. The block's other values are what the VCSEL page showed last (a layer read from a
// file holds none of them, a layer the page was shown for those of its type).
bool SameVcselBlock(const CLayerRec& a, const CLayerRec& b)
{
    // Dereferencing a holder that has no value of its own gives the default block, whose type is
    // then compared.
    return a.m_Vcsel->m_strVcselType == b.m_Vcsel->m_strVcselType;
}

}  // namespace

bool CDeviceContent::Same(const CLayerRec& a, const CLayerRec& b)
{
    if (&a == &b)
        return true;
    // Copy-on-write members are compared by value through * and ->, so a layer with no value of
    // its own equals one holding a copy of the default. Left out: position and edge flags, colour,
    // pattern, material tag, corners, z range, selection, red and white flags, and the carried
    // sheet text.
    return SameMaterial(a.m_Material, b.m_Material) && SameDoping(a.m_Doping, b.m_Doping) && SameVcselBlock(a, b) &&
           SameStatement(*a.m_VcselStatement, *b.m_VcselStatement) &&
           a.m_strComment == b.m_strComment && SameGrating(*a.m_Grating, *b.m_Grating) &&
           a.m_Carried->m_strMaterialComment == b.m_Carried->m_strMaterialComment &&
           SameList(a.m_Labels, b.m_Labels, SameLabel) &&
           SameMesh(a.m_Mesh, b.m_Mesh) && SameBits(a.m_fHeight, b.m_fHeight) && SameBits(a.m_fWidth, b.m_fWidth) &&
           SameBits(a.m_fUpperWidth, b.m_fUpperWidth) && SameBits(a.m_fLowerWidth, b.m_fLowerWidth) &&
           SameBits(a.m_Carried->m_fSpare, b.m_Carried->m_fSpare) && SameBits(a.m_Carried->m_nSpare, b.m_Carried->m_nSpare) &&
           a.m_nVcselFlag == b.m_nVcselFlag && a.m_Carried->m_nSpare2 == b.m_Carried->m_nSpare2 &&
           a.m_nSolveWave == b.m_nSolveWave && a.m_nEmbedded == b.m_nEmbedded;
}

bool CDeviceContent::Same(const CColumnRec& a, const CColumnRec& b)
{
    if (&a == &b)
        return true;
    // Everything but the selected layer, the copy of the z-segment's parameters and the slot
    // count. The fixed-size members come first, so the layer walk runs only when they all agree.
    if (!SameMesh(a.m_Mesh, b.m_Mesh) || !SameBits(a.m_Size.m_fHeight, b.m_Size.m_fHeight) ||
        !SameBits(a.m_Size.m_fWidth, b.m_Size.m_fWidth) || !SameBits(a.m_Size.m_fUpperWidth, b.m_Size.m_fUpperWidth) ||
        !SameBits(a.m_Size.m_fLowerWidth, b.m_Size.m_fLowerWidth) || !SameBits(a.m_Size.m_fSpare, b.m_Size.m_fSpare) ||
        !Same(a.m_Contacts, b.m_Contacts) || a.m_nColumnIndex != b.m_nColumnIndex || a.m_nSpare != b.m_nSpare ||
        !SameBits(a.m_fTaperPoint, b.m_fTaperPoint) || a.m_nTaperLine != b.m_nTaperLine ||
        !SameBits(a.m_dSpare, b.m_dSpare) || !SameList(a.m_Labels, b.m_Labels, SameLabel))
        return false;
    // Layers go through Same(layer), whose address test settles rows the two columns share.
    return SameList(a.GetLayers(), b.GetLayers(), [](const CLayerRec& x, const CLayerRec& y) { return Same(x, y); });
}

bool CDeviceContent::Same(const CColumnContacts& a, const CColumnContacts& b)
{
    // Bottom ranges, then top ranges, each in order, so a reordering counts as a difference.
    return SameList(a.GetBottoms(), b.GetBottoms(), SameRange) && SameList(a.GetTops(), b.GetTops(), SameRange);
}

bool CDeviceContent::Same(const CContactList& a, const CContactList& b)
{
    // The row, then every side contact in order.
    return a.m_nRow == b.m_nRow && SameList(a.m_Contacts, b.m_Contacts, SameSideContact);
}

bool CDeviceContent::Same(const CVcselSection& a, const CVcselSection& b)
{
    // Every member of a VCSEL section, the numbers bitwise.
    return a.m_strActive == b.m_strActive && a.m_strGratingModel == b.m_strGratingModel &&
           a.m_strVcselType == b.m_strVcselType && SameBits(a.m_fIndex, b.m_fIndex) && SameBits(a.m_dLayer, b.m_dLayer) &&
           a.m_nMeshPoints == b.m_nMeshPoints && SameBits(a.m_fSectionLoss, b.m_fSectionLoss) &&
           SameBits(a.m_fSectionIndex, b.m_fSectionIndex);
}

bool CDeviceContent::Same(const CZSegment& a, const CZSegment& b)
{
    if (&a == &b)
        return true;
    // Left out: the spare columns, both clipboards, the selection and column slots, the mesh
    // triangles and the sweep index. The columns and the mesh totals are checked last, after the
    // cheaper members.
    if (!SameParams(a.m_Params, b.m_Params) || !SameList(a.m_Sections, b.m_Sections, SameSection) ||
        a.m_strLayerFile != b.m_strLayerFile || !SameStatements(a.m_MaterialLines, b.m_MaterialLines) ||
        a.m_strMaterialFolder != b.m_strMaterialFolder ||
        !SameStatements(a.m_GainLines, b.m_GainLines) || !SameStatements(a.m_DopingLines, b.m_DopingLines) ||
        !SameStatements(a.m_MaterLines, b.m_MaterLines) || a.m_nSpare != b.m_nSpare ||
        !SameBits(a.m_nSpare2, b.m_nSpare2) || a.m_nSpare3 != b.m_nSpare3 || !SameTexts(a.m_strComments, b.m_strComments) ||
        !SameTexts(a.m_strHeaderComment, b.m_strHeaderComment) ||
        !SameList(a.m_SideContacts, b.m_SideContacts,
                  [](const CContactList& x, const CContactList& y) { return Same(x, y); }) ||
        !SameList(a.m_OffEdgeTaperPoints, b.m_OffEdgeTaperPoints,
                  [](const std::pair<float, float>& x, const std::pair<float, float>& y) { return SameBits(x, y); }))
        return false;
    return SameList(a.GetColumns(), b.GetColumns(), [](const CColumnRec& x, const CColumnRec& y) { return Same(x, y); }) &&
           SameMeshTotals(a, b);
}

bool CDeviceContent::Same(const CSegInfoList& a, const CSegInfoList& b)
{
    // The list name, naming mode and count must agree before the entries are compared.
    if (a.m_strName != b.m_strName || a.m_nNaming != b.m_nNaming || a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        const CSegInfo& x = *a.GetAt(i);
        const CSegInfo& y = *b.GetAt(i);
        // For each entry: both z bounds bitwise, the name and its named flag.
        if (!SameBits(x.m_dZBegin, y.m_dZBegin) || !SameBits(x.m_dZEnd, y.m_dZEnd) || x.m_strName != y.m_strName ||
            x.m_nNamed != y.m_nNamed)
            return false;
    }
    return true;
}

bool CDeviceContent::SameZSegments(const std::vector<CZSegment>& a, const std::vector<CZSegment>& b, int count)
{
    // count must be zero or more and within both lists. Only the first count z-segments are
    // compared, so entries past it may differ. Example: count 2 with sizes 3 and 2 compares two
    // pairs and ignores the third.
    if (count < 0 || static_cast<int>(a.size()) < count || static_cast<int>(b.size()) < count)
        return false;
    for (int z = 0; z < count; ++z) {
        if (!Same(a[static_cast<std::size_t>(z)], b[static_cast<std::size_t>(z)]))
            return false;
    }
    return true;
}

bool CDeviceContent::SameVcselSections(const std::vector<CVcselSection>& a, const std::vector<CVcselSection>& b)
{
    // Unlike a layer's VCSEL block, which compares only the type, the document's sections are
    // compared in every member.
    return SameList(a, b, [](const CVcselSection& x, const CVcselSection& y) { return Same(x, y); });
}
