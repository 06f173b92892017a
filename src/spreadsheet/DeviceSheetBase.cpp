/*
 * Turns layer, column, mesh, contact and macro records into the texts of workbook cells, reading
 * each record without changing it. Numbers go through NumberText in the form the caller passes.
 * Both mesh formatters share FormatMesh, which gives "" for an unset count and otherwise the text
 * of FormatMeshValues. The macro formatters clean the stored name with MacroNameOf and
 * WithoutOldStyle, and ask the macro list through ValueCountOf how many values to show, at most
 * six.
 */
#include "spreadsheet/DeviceSheetBase.h"

#include "model/ColumnRec.h"
#include "platform/NumberText.h"
#include "model/VoidMacroName.h"
#include "textfiles/MacroList.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMacroValues = 6;       // the variables a layer holds per macro
constexpr double kSameWidth = 0.001;
// Marks a macro slot that holds no value, so that trailing slots can be dropped; a trailing value
// whose own text is this same string is dropped as well.
constexpr const char kUnformatted[] = "0.0";

// A difference of exactly the tolerance still counts as the same width.
bool SameWidth(double a, double b) { return std::fabs(a - b) <= kSameWidth; }

// The ranges follow the label with no separator between them: a label "Contact Top:" and a range
// of type "n" from 0 to 1.5 give "Contact Top:n, 0.0-1.5".
template <class Range>
std::string FormatRanges(const char* label, const std::vector<Range>& ranges)
{
    std::string text = label;
    if (ranges.empty())
        return text + "void";
    for (const Range& range : ranges)
        text += StrFormat("%s, %.1f-%.1f", range.m_strType.c_str(), double(range.m_fFrom), double(range.m_fTo));
    return text;
}

} // namespace

std::string CDeviceSheetBase::FormatWidthList(float columnWidth, const CLayerRec& layer, NumberForm form)
{
    std::string text = NumberText(layer.m_fHeight, form, true);
    const double lower = layer.m_fLowerWidth, upper = layer.m_fUpperWidth;
    // All three pairs are checked because the tolerance does not carry over: lower 1.0, upper
    // 1.0009 and column 0.9992 pass the first two checks but differ by 0.0017 across the last, so
    // both widths are listed.
    if (SameWidth(upper, lower) && SameWidth(lower, columnWidth) && SameWidth(upper, columnWidth))
        return text;
    return text + ", " + NumberText(lower, form, true) + ", " + NumberText(upper, form, true);
}

void CDeviceSheetBase::GetLayerWidths(const CLayerRec& layer, float& width, float& thickness)
{
    thickness = layer.m_fHeight;
    // The test is strict here, unlike SameWidth: edges exactly 0.001 apart take m_fWidth.
    width = std::fabs(double(layer.m_fUpperWidth) - layer.m_fLowerWidth) < kSameWidth ? layer.m_fUpperWidth
                                                                                      : layer.m_fWidth;
}

std::string CDeviceSheetBase::FormatMesh(const CMeshSettings& mesh, NumberForm form)
{
    if (mesh.m_nMeshNum <= 0)
        return std::string();
    return FormatMeshValues(mesh, form);
}

std::string CDeviceSheetBase::FormatMeshValues(const CMeshSettings& mesh, NumberForm form)
{
    std::string text = std::to_string(mesh.m_nMeshNum) + "," + NumberText(mesh.m_fRatio, form, true);
    // The shift is compared as a float, so any shift under 0.0001 in size is left out of the text.
    if (std::fabs(float(mesh.m_dShiftCenter)) >= 0.0001f)
        text += "," + NumberText(mesh.m_dShiftCenter, form, false);
    return text;
}

std::string CDeviceSheetBase::FormatColumnMesh(const CColumnRec& column, NumberForm form)
{
    return FormatMesh(column.m_Mesh, form);
}

std::string CDeviceSheetBase::FormatLayerMesh(const CLayerRec& layer, NumberForm form)
{
    return FormatMesh(layer.m_Mesh, form);
}

std::string CDeviceSheetBase::FormatTopContacts(const CColumnRec& column)
{
    return FormatRanges("Contact Top:", column.m_Contacts.GetTops());
}

std::string CDeviceSheetBase::FormatBottomContacts(const CColumnRec& column)
{
    return FormatRanges("Contact Bottom:", column.m_Contacts.GetBottoms());
}

std::string CDeviceSheetBase::MacroNameOf(std::string name)
{
    FromVoidMacroName(name);
    return name == "void" ? std::string() : name;
}

int CDeviceSheetBase::ValueCountOf(const std::string& name) const
{
    // With no macro list the count is 0; the clamp keeps a negative count at 0 and keeps indexing
    // within the six slots.
    const int count = m_pMacros ? m_pMacros->GetParamCountOf(name) : 0;
    return std::clamp(count, 0, kMacroValues);
}

std::string CDeviceSheetBase::WithoutOldStyle(const std::string& name)
{
    const std::size_t suffix = name.find("_old_style");
    return suffix == std::string::npos ? name : name.substr(0, suffix);
}

std::string CDeviceSheetBase::FormatBulkMacro(const CLayerRec& layer, NumberForm form) const
{
    const std::string name = MacroNameOf(layer.m_Material.m_Bulk.m_strName);
    if (name.empty())
        return std::string();
    std::string values[kMacroValues];
    std::fill(std::begin(values), std::end(values), kUnformatted);
    const int count = ValueCountOf(name);
    for (int k = 0; k < count; ++k)
        values[k] = NumberText(layer.m_Material.m_Bulk.m_dVar[k], form, false);
    const CLayerGrading& grading = layer.m_Material.m_Grading;
    // The grade variable counts from 1: a value of 2 with a grade from 0.1 to 0.3 puts "0.1-0.3"
    // in values[1].
    if (std::fabs(grading.m_fGradeFrom) > 0.0001f || std::fabs(grading.m_fGradeTo) > 0.0001f) {
        // A grade variable beyond the six values has no place to show.
        if (grading.m_nGradeVar >= 1 && grading.m_nGradeVar <= kMacroValues)
            values[grading.m_nGradeVar - 1] =
                NumberText(grading.m_fGradeFrom, form, true) + "-" + NumberText(grading.m_fGradeTo, form, true);
    }
    int shown = kMacroValues;
    // With three values given and grade variable 5 set, shown stops at 5, and slot 4 stays "0.0"
    // as a gap.
    while (shown > 0 && values[shown - 1] == kUnformatted)
        --shown;
    // ValueCountOf was asked with the full name; the suffix is cut only from the text.
    std::string text = WithoutOldStyle(name);
    for (int k = 0; k < shown; ++k)
        text += ", " + values[k];
    return text;
}

std::string CDeviceSheetBase::FormatActiveMacro(const CLayerRec& layer, NumberForm form) const
{
    // Unlike the bulk text, every counted value is written, with no trimming and no grading.
    const std::string name = MacroNameOf(layer.m_Material.m_Active->m_strName);
    if (name.empty())
        return std::string();
    std::string text = WithoutOldStyle(name);
    const int count = ValueCountOf(name);
    for (int k = 0; k < count; ++k)
        text += ", " + NumberText(layer.m_Material.m_Active->m_dVar[k], form, false);
    return text;
}
