#pragma once
// What of a device the workbook layout has no place for: the VCSEL sections, the column and layer
// labels and a rotation other than none. A workbook edited and imported back gives a device
// without them, so the export says which of them this device has, sheet by sheet.

#include <string>
#include <vector>

class CZSegment;

class CWorkbookOmissions {
public:
    // The first count z-segments (the sheets "Sheet1" on); "" when the workbook carries them whole.
    static std::string Describe(const std::vector<CZSegment>& zsegments, int count);

private:
    // "VCSEL sections", "labels", "rotation angle=30": what the z-segment has of them.
    static std::vector<std::string> OmittedData(const CZSegment& zsegment);
    static bool HasVcselSections(const CZSegment& zsegment);
    static bool HasLabels(const CZSegment& zsegment);
};
