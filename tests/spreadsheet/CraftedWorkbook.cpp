/*
 * Builds small workbook packages as maps from part name to XML text, then zips them with libzip.
 * The workbook part and the relationships part are built from parallel lists. Sheet i gets sheetId
 * i+1 and r:id rId(i+1), and relationship rId(i+1) points at the i-th target, so both lists must
 * keep the same order. WorkbookParts gives each sheet its own part, while SharedPartWorkbook
 * points every sheet at one part. The cell helpers fill rows with inline-string cells whose texts
 * come from the CSheetLayout tables.
 */
#include "CraftedWorkbook.h"

#include "spreadsheet/SheetLayout.h"

#include "support/TempFolder.h"

#include <zip.h>

namespace {

const char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Sheets are numbered from one: for the names {"A", "B"}, the second becomes sheetId="2"
// r:id="rId2", the same id that RelationshipsPart gives the second target.
std::string WorkbookPart(const std::vector<std::string>& names)
{
    std::string xml = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kMainNamespace +
                      "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    for (std::size_t i = 0; i < names.size(); ++i)
        xml += "<sheet name=\"" + names[i] + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId" +
               std::to_string(i + 1) + "\"/>";
    return xml + "</sheets></workbook>";
}

// Targets are relative to the xl/ folder, because this part is stored as
// xl/_rels/workbook.xml.rels beside xl/workbook.xml.
std::string RelationshipsPart(const std::vector<std::string>& targets)
{
    std::string xml = "<?xml version=\"1.0\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < targets.size(); ++i)
        xml += "<Relationship Id=\"rId" + std::to_string(i + 1) +
               "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"" +
               targets[i] + "\"/>";
    return xml + "</Relationships>";
}

}  // namespace

std::string SheetPart(const std::string& inner)
{
    return std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") + kMainNamespace + "\">" + inner + "</worksheet>";
}

std::string SheetOfRows(const std::string& rows) { return SheetPart("<sheetData>" + rows + "</sheetData>"); }

// Sheet i, counted from zero, gets the part xl/worksheets/sheet(i+1).xml, and its target leaves
// out the xl/ prefix. Part names come from the index, so sheet names may repeat without two parts
// colliding in the map.
PackageParts WorkbookParts(const std::vector<std::pair<std::string, std::string>>& sheets)
{
    PackageParts parts;
    std::vector<std::string> names, targets;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        names.push_back(sheets[i].first);
        targets.push_back("worksheets/sheet" + std::to_string(i + 1) + ".xml");
        parts["xl/" + targets.back()] = sheets[i].second;
    }
    parts["xl/workbook.xml"] = WorkbookPart(names);
    parts["xl/_rels/workbook.xml.rels"] = RelationshipsPart(targets);
    return parts;
}

// Every relationship targets worksheets/sheet1.xml, so a reader meets `sheets` sheets while the
// map holds three parts. For example, 1001 sheets give 1001 sheet and relationship entries but one
// worksheet part.
PackageParts SharedPartWorkbook(int sheets, const std::string& sheetPart)
{
    std::vector<std::string> names, targets;
    for (int i = 1; i <= sheets; ++i) {
        names.push_back("Sheet" + std::to_string(i));
        targets.push_back("worksheets/sheet1.xml");
    }
    return {{"xl/workbook.xml", WorkbookPart(names)},
            {"xl/_rels/workbook.xml.rels", RelationshipsPart(targets)},
            {"xl/worksheets/sheet1.xml", sheetPart}};
}

bool WritePackageFile(const std::string& path, const PackageParts& parts)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, bytes] : parts) {
        // With its last argument 0, the source neither copies nor frees the bytes. libzip reads
        // them when the archive is closed, and that happens while `parts` is still alive.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            // When zip_file_add fails, the source is still the caller's to free. zip_discard then
            // drops the archive without writing it.
            zip_discard(zip);
            return false;
        }
    }
    // The archive is written out here, so a failure while deflating or writing also returns false.
    return zip_close(zip) == 0;
}

std::string PackageBytes(const PackageParts& parts)
{
    TempFolder folder;
    // An empty string stands for a package that libzip would not write.
    if (!WritePackageFile(folder.File("book.xlsx"), parts))
        return std::string();
    return folder.Read("book.xlsx");
}

std::string InlineCell(const std::string& name, const std::string& text)
{
    return "<c r=\"" + name + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + text + "</t></is></c>";
}

std::string FrameCells(int row, int label)
{
    std::string cells;
    auto cell = [&cells, row](char column, const char* text) {
        cells += InlineCell(std::string(1, column) + std::to_string(row), text);
    };
    if (row == 2)
        cell('A', CSheetLayout::kHeaderLabels[1]);
    if (row == CSheetLayout::kColumnHeadingRow)
        for (int offset = 1; offset < 3; ++offset)
            cell(static_cast<char>('A' + offset), CSheetLayout::kColumnHeadings[offset]);
    if (row == CSheetLayout::kLayerHeadingRow)
        for (int offset = 0; offset < 7; ++offset)
            cell(static_cast<char>('A' + offset), CSheetLayout::kLayerHeadings[offset]);
    // Only a positive label places the geometry block. For example, label 20 puts the title in A19
    // and kGeometryLabels[1] and [2] in A21 and A22, leaving row 20 for the sheet's own label. The
    // checks are independent, so a row that matches several of them gets all of their cells.
    if (label > 0 && row == label - 1)
        cell('A', CSheetLayout::kGeometryTitle);
    if (label > 0 && row > label && row <= label + 2)
        cell('A', CSheetLayout::kGeometryLabels[row - label]);
    return cells;
}

std::string ContactHeadingCells(int row)
{
    std::string cells;
    for (int offset = 0; offset < 4; ++offset)
        cells += InlineCell(std::string(1, static_cast<char>('A' + offset)) + std::to_string(row),
                            CSheetLayout::kContactHeadings[offset]);
    return cells;
}
