#include "spreadsheet/WorkbookOmissions.h"

#include "model/ZSegment.h"
#include "platform/NumberText.h"
#include "spreadsheet/SheetIOBase.h"

#include <algorithm>

namespace {

const char kLead[] = "The workbook has no place for these data of the device; a device imported from it will be "
                     "without them:";

}  // namespace

std::string CWorkbookOmissions::Describe(const std::vector<CZSegment>& zsegments, int count)
{
    std::string text;
    count = std::min(count, static_cast<int>(zsegments.size()));
    for (int z = 0; z < count; ++z) {
        const std::vector<std::string> omitted = OmittedData(zsegments[static_cast<std::size_t>(z)]);
        if (omitted.empty())
            continue;
        text += StrFormat("\nSheet%d: ", z + 1);
        for (std::size_t i = 0; i < omitted.size(); ++i)
            text += (i ? ", " : "") + omitted[i];
    }
    return text.empty() ? text : kLead + text;
}

std::vector<std::string> CWorkbookOmissions::OmittedData(const CZSegment& zsegment)
{
    std::vector<std::string> omitted;
    if (HasVcselSections(zsegment))
        omitted.push_back("VCSEL sections");
    if (HasLabels(zsegment))
        omitted.push_back("labels");
    // Every ".layer" file states its rotation; only an angle other than none is lost.
    if (zsegment.GetAngle() != 0.0)
        omitted.push_back("rotation angle=" +
                          CSheetIOBase::NumberText(zsegment.GetAngle(), CSheetIOBase::NumberForm::exact, false));
    return omitted;
}

bool CWorkbookOmissions::HasVcselSections(const CZSegment& zsegment)
{
    // The file states a row's section after the first column's layer, as the ".layer" writer does.
    if (zsegment.GetColumnCount() == 0)
        return false;
    const CColumnRec& first = zsegment.GetColumn(0);
    for (int row = 0; row < first.GetLayersInUse(); ++row)
        if (!first.GetLayer(row).m_Vcsel->m_strVcselType.empty())
            return true;
    return false;
}

bool CWorkbookOmissions::HasLabels(const CZSegment& zsegment)
{
    for (const CColumnRec& column : zsegment.GetColumns()) {
        if (!column.m_Labels.empty())
            return true;
        for (int row = 0; row < column.GetLayersInUse(); ++row)
            if (!column.GetLayer(row).m_Labels.empty())
                return true;
    }
    return false;
}
