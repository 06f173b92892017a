#pragma once
// The quick read of a worksheet part: one pass of the XML scanner over its bytes puts the column
// widths, rows and cells into the sheet, without building a parsed document first (which for the
// worksheets of a large device costs more than all else the reading does). It reads what the
// workbook writers write; for anything else it is unsure (see XmlScanner.h), and so it is for a
// part that is refused (a place outside, the budget passed): the reader then reads the part again
// through the full XML parser, from a fresh sheet and the budget as it was, which words every
// refusal as it always has.

#include <string>
#include <string_view>

class CSheetCells;
class CXmlScanner;

class CWorksheetScan {
public:
    // The scan refers to xml and cells, which must outlive it.
    CWorksheetScan(std::string_view xml, CSheetCells& cells) : m_xml(xml), m_cells(cells) {}
    // True when the part is read whole into the cells; false when unsure, the cells then half-filled.
    bool Read();

private:
    bool ReadColumns(CXmlScanner& scanner);
    bool ReadSheetData(CXmlScanner& scanner);
    bool ReadRow(CXmlScanner& scanner);
    bool ReadCell(CXmlScanner& scanner);
    bool ReadInlineText(CXmlScanner& scanner, std::string& text);

    std::string_view m_xml;
    CSheetCells& m_cells;
};
