#pragma once
// Workbook packages put together from small XML pieces and zipped with libzip, as a foreign or a
// crafted file would be: the sheets' parts are given as they stand, nothing checks them.

#include <map>
#include <string>
#include <utility>
#include <vector>

// Part name -> bytes.
using PackageParts = std::map<std::string, std::string>;

// A worksheet part around the given XML (a <cols> and a <sheetData> element, say).
std::string SheetPart(const std::string& inner);
// A worksheet part whose <sheetData> holds the given rows.
std::string SheetOfRows(const std::string& rows);
// The workbook, relationships and worksheet parts of the sheets, each a name and its part's XML.
PackageParts WorkbookParts(const std::vector<std::pair<std::string, std::string>>& sheets);
// A workbook of `sheets` sheets ("Sheet1", ...) that all read the one part given.
PackageParts SharedPartWorkbook(int sheets, const std::string& sheetPart);
// The ".xlsx" file of the parts (each part deflated); false when libzip refuses.
bool WritePackageFile(const std::string& path, const PackageParts& parts);
// The bytes of such a file.
std::string PackageBytes(const PackageParts& parts);
// An inline-string cell.
std::string InlineCell(const std::string& name, const std::string& text);
// The inline cells of the headings and labels the layout puts in the row around a crafted sheet of
// one column block: the label A2 (row 2), the column headings B3 and C3 (row 3, beside the A3 the
// sheet gives), the layer headings A6 to G6 (row 6), and the 3d-Geometry block's title and labels of the rows around a "Z-segment_num" label in the row
// `label`. "" for any other row.
std::string FrameCells(int row, int label = 0);
// The contact headings A to D of the row.
std::string ContactHeadingCells(int row);
