// The column block and the layer rows of a worksheet, and the files of its included structures.

#include "spreadsheet/ExcelImporter.h"

#include "model/UnsetValue.h"
#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "spreadsheet/ImportFrame.h"
#include "spreadsheet/IncludeWriter.h"
#include "spreadsheet/SheetLayout.h"
#include "statements/KeywordLineList.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/ContactMacroLines.h"

#include <algorithm>

namespace {

const char kColumnMeshWrong[] = "Your column mesh is not correct!";
const char kDopingWrong[] = "Your doping setting is not correct!";
const char kNoThickness[] = "the layer row has no thickness in this column, so nothing is imported";
const char kNoWidth[] = "the column has no width, so nothing is imported";
const char kBadLayerMesh[] = "is not a layer mesh (a whole count, a ratio and a shift centre if any), so nothing is imported";
const char kNoLayerMesh[] = "the layer row has no mesh (a whole count, a ratio and a shift centre if any); it is "
                            "imported without one";
const char kOtherThickness[] = "is not the thickness the row has in its first column";
const char kNotThickness[] = "is not a thickness (a number), so nothing is imported";
const char kOneEdgeWidth[] = "gives one edge width without the other: the edge it leaves out is read as the column's width";
const char kNotFirstLowerWidth[] = "is not the lower width of the column's first layer";
const char kOtherMesh[] = "is not the mesh the row has in its first column";
const char kOtherNumber[] = "is not the number of its place; it is not read";
const char kNotBeside[] = "does not name a file beside the workbook, so nothing is imported";
const char kNamesFolder[] =
    "names a folder, or a file in a folder of the name of another file of the import, so nothing is imported";
// A layer row holds the comment lines above its first column's statements alone: those the file
// holds before a later column's material statement are read into no record.
const char kLaterRemarkNotKept[] = "is a remark in a later column than the first, and the device keeps a layer's "
                                   "remark in its first column only: the written file holds it as a comment, the "
                                   "device does not";
constexpr int kValueRow = 4;
constexpr int kFirstLayerRow = 7;
// Offsets of a layer row's cells within its column block.
constexpr int kThickness = 1, kBulk = 2, kActive = 3, kDoping = 4, kLayerMesh = 5, kRemark = 6;

// The lines of a remark cell, without the line ends the model keeps after each.
std::vector<std::string> RemarkLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    // Blanks after the text (a line of blanks only, a cell of blanks only) are no remark.
    while (lines.size() > 1 && Trim(lines.back()).empty())
        lines.pop_back();
    if (lines.size() == 1 && Trim(lines.front()).empty())
        lines.front().clear();
    return lines;
}

}  // namespace

void CExcelImporter::WriteColumnLines(const CImportSheet& sheet, int columns, CStatementVector& out)
{
    m_OmittedEdgeWidths.assign(static_cast<std::size_t>(std::max(columns, 0)), std::string());
    m_TrapezoidBelow.assign(m_OmittedEdgeWidths.size(), false);
    Append(out, "$");
    for (int b = 0; b < columns; ++b) {
        std::string text = StrFormat("column column_num=%d", b + 1);
        CheckPlaceNumber(sheet, kValueRow, b, b + 1, "column");
        const std::string width = ToLowerAscii(sheet.Take(kValueRow, b, 1));
        // A column without a width would be read as one of no width at all, another device than
        // the workbook's: it is named and nothing is imported. A text that is no number is named
        // and left out.
        if (width.empty()) {
            sheet.Refuse(kValueRow, b, 1, kNoWidth);
            m_nStatus = 0;
        }
        const std::string number = width.empty() ? width : NeededNumber(sheet, kValueRow, b, 1, width);
        if (sheet.NameSizeBelowLeast(kValueRow, b, 1, number))
            m_nStatus = 0;
        // The file gives each number as the device holds it, as the message names it.
        const std::string held = sheet.NameFloatReadOtherwise(kValueRow, b, 1, number);
        if (!held.empty())
            text += " w=" + WidthOfFirstLayer(sheet, b, held);
        std::string mesh;
        const std::string meshText = ToLowerAscii(sheet.Take(kValueRow, b, 2));
        if (AppendColumnMesh(meshText, mesh)) {
            std::vector<std::string> parts = MeshParts(meshText);
            parts[1] = sheet.NameFloatReadOtherwise(kValueRow, b, 2, parts[1]);
            if (parts.size() == 3)
                parts[2] = sheet.NameDoubleReadOtherwise(kValueRow, b, 2, parts[2]);
            const std::string held = parts[0] + "," + parts[1] + (parts.size() == 3 ? "," + parts[2] : std::string());
            AppendColumnMesh(held, mesh);
            text += mesh;
            NoteMeshCell(sheet, kValueRow, b, 2, held, -1);
        } else {
            // A column without its mesh could be neither saved as it reads nor exported again.
            sheet.Tell(kValueRow, b, 2, kColumnMeshWrong);
            m_nStatus = 0;
        }
        Append(out, text);
    }
}

std::string CExcelImporter::NeededNumber(const CImportSheet& sheet, int row, int block, int offset,
                                         const std::string& text)
{
    if (CImportSheet::IsNumberText(text))
        return Trim(text);
    sheet.Report(row, block, offset, text, std::string(CImportSheet::NumberFault(text)) + ", so nothing is imported");
    m_nStatus = 0;
    return std::string();
}

std::string CExcelImporter::WidthOfFirstLayer(const CImportSheet& sheet, int block, const std::string& width)
{
    // The device keeps no width of a column beside its layers: a column is as wide as its first
    // layer's lower edge. A first layer that gives another lower width makes the column that wide,
    // and the file says so, or its next open would name the column as not read. The layers that
    // leave an edge out then give it as the column cell's width, which it is.
    const int row = FirstLayerRow(sheet);
    if (row <= 0)
        return width;
    const std::string cell = sheet.Read(row, block, kThickness);
    std::string d, rest, lower, upper;
    CImportSheet::SplitAt(cell, ',', d, rest);
    CImportSheet::SplitAt(rest, ',', lower, upper);
    if (!CImportSheet::IsNumberText(d) || !CImportSheet::IsNumberText(lower))
        return width;
    const float value = static_cast<float>(StrToD(lower));
    if (value == static_cast<float>(StrToD(width)))
        return width;
    // Given as the cell gives it where that is the number held, as the layer's statement gives it.
    const std::string held = StrToD(lower) == static_cast<double>(value) ? lower : FileNumberOfFloat(value);
    sheet.Report(kValueRow, block, 1, sheet.Read(kValueRow, block, 1),
                 std::string(kNotFirstLowerWidth) + " (" + sheet.CellName(row, block, kThickness) + ": '" + cell +
                     "'): a column is as wide as its first layer's lower edge, so it is read as " + held,
                 kNotFirstLowerWidth);
    m_OmittedEdgeWidths.at(static_cast<std::size_t>(block)) = width;
    return held;
}

std::string CExcelImporter::OmittedEdgeWidth(int block) const
{
    return static_cast<std::size_t>(block) < m_OmittedEdgeWidths.size() ? m_OmittedEdgeWidths[static_cast<std::size_t>(block)]
                                                                         : std::string();
}

int CExcelImporter::FirstLayerRow(const CImportSheet& sheet)
{
    // The first row may include a structure: its first layer is the structure's first row.
    std::string before, tag;
    if (!CImportSheet::SplitAt(sheet.Read(kFirstLayerRow, 0, 0), ';', before, tag))
        return kFirstLayerRow;
    CIncludeWriter include;
    const int heading = include.FindBlockRow(sheet, kFirstLayerRow, 0, tag);
    return heading > 0 ? heading + 1 : 0;
}

bool CExcelImporter::AppendColumnMesh(const std::string& text, std::string& out)
{
    const std::vector<std::string> parts = MeshParts(text);
    if (parts.empty())
        return false;
    out = " mesh_num=" + parts[0] + " r=" + parts[1];
    if (parts.size() == 3)
        out += " shift_center=" + parts[2];
    return true;
}

int CExcelImporter::WriteLayerLines(const CImportSheet& sheet, int columns, CStatementVector& out)
{
    int k = 1;
    for (int r = kFirstLayerRow;; ++r) {
        std::string reference = sheet.Read(r, 0, 0);
        CIncludeWriter include;
        const int headingRow = include.ResolveReference(sheet, r, 0, reference);
        if (headingRow > 0) {
            // The structure cannot be written where the name points. Left out, its layers would be
            // missing and every layer above them would come lower: another device than the
            // workbook's, so the reference is named and nothing imported.
            if (!CIncludeWriter::IsPlainRelativeName(reference)) {
                sheet.Report(r, 0, 0, sheet.Read(r, 0, 0), kNotBeside);
                m_nStatus = 0;
                return -1;
            }
            if (IncludesOwnFile(sheet, r, reference))
                return -1;
            // A folder stands where the structure would go (the user's, or one made for another
            // structure), or the structure would go into a folder of the name of another's file:
            // one of the two could not be written.
            if (FolderExists(PathFolder(m_strPath) + reference) || GoesBelowStagedFile(reference)) {
                sheet.Report(r, 0, 0, sheet.Read(r, 0, 0), kNamesFolder);
                m_nStatus = 0;
                return -1;
            }
            if (!ConfirmOverwrite(PathFolder(m_strPath) + reference)) {
                m_nStatus = 0;
                return -1;
            }
            sheet.Mark(r, 0, 0);
            CheckReferenceNumber(sheet, r, k);
            if (!WriteIncludedLayerLines(sheet, r, headingRow, columns, reference, k))
                return -1;
            Append(out, "include file=" + reference + "\n");
            continue;
        }
        // A row without a layer adds nothing, so its statements go straight into the sheet's.
        std::string layer;
        if (r >= sheet.EndRow() || !ConvertLayerRow(sheet, r, columns, false, k, out, layer))
            return GetStatus() == 0 ? -1 : r + 1;
        if (!FitsLayerLimit(sheet, r, k))
            return -1;
        Append(out, layer);
        ++k;
    }
}

bool CExcelImporter::ConvertLayerRow(const CImportSheet& sheet, int row, int columns, bool included,
                                     int layerNumber, CStatementVector& out, std::string& layer)
{
    layer = "layer";
    if (included)
        NoteLastRow(row);
    if (!HasThicknessInEveryColumn(sheet, row, columns))
        return false;
    bool any = false;
    FirstThickness first;
    for (int b = 0; b < columns; ++b) {
        const std::string thickness = sheet.Take(row, b, kThickness);
        if (thickness.empty())
            continue;
        any = true;
        // The rows of an included structure leave the number out: its layers take their numbers
        // where the structure is included.
        if (!included)
            CheckPlaceNumber(sheet, row, b, layerNumber, "layer");
        layer += AppendThickness(sheet, row, b, thickness, first);
        if (b == 0) {
            const std::string meshText = sheet.Take(row, 0, kLayerMesh);
            const std::string mesh = AppendLayerMesh(sheet, row, meshText);
            if (!mesh.empty())
                NoteMeshCell(sheet, row, 0, kLayerMesh, meshText, layerNumber - 1);
            // Left out, the row's mesh would be another in each editor: the layer builder would read
            // none, the 3-D editor's deck save would make one up.
            else if (!meshText.empty())
                m_nStatus = 0;
            layer += mesh;
        } else {
            CheckRowMesh(sheet, row, b);
        }
        std::string material = "layer_mater" + AppendBulkMacro(sheet, row, b, sheet.Take(row, b, kBulk));
        std::string grating;
        material += AppendActiveMacro(sheet, row, b, sheet.Take(row, b, kActive), grating);
        layer += AppendDoping(sheet, row, b, sheet.Take(row, b, kDoping));
        // The remark keeps its blanks (the model holds them after the "$"), but a cell of blanks
        // only holds none.
        const std::string remark = sheet.TakeRaw(row, b, kRemark);
        NameRemarkReadOtherwise(sheet, row, b, remark);
        if (b == 0 && !included)
            AppendRemark(remark, ",##Layer" + std::to_string(layerNumber), out);
        else if (!TrimmedView(remark).empty()) {
            AppendRemark(remark, "", out);
            if (b > 0)
                sheet.Report(row, b, kRemark, remark, kLaterRemarkNotKept);
        }
        material += " column_num=";
        material += std::to_string(b + 1);
        Append(out, material);
        CheckContactIdentity(sheet, row, b, out.back());
        WriteContactInFileForm(out.back());
        if (!grating.empty())
            Append(out, grating);
    }
    return any;
}

void CExcelImporter::WriteContactInFileForm(CKeywordLine& material)
{
    // A contact layer's cell gives its number, type, barrier and work function as the macro's
    // values; its file holds them by name, as a save writes them, so that the file reads back as
    // it is written.
    if (material.ParamValue("macro_name").compare(0, 7, "contact") != 0)
        return;
    // The column's number stands after the macro's name, where the save puts it.
    const auto column = std::find_if(material.m_params.begin(), material.m_params.end(),
                                     [](const CKeywordParam& param) { return param.m_strName == "column_num"; });
    if (column != material.m_params.end() && material.m_params.size() > 1)
        std::rotate(material.m_params.begin() + 1, column, column + 1);
    // Only the four values change form: what else the cells give the layer (an active macro) stays
    // in the file, where the next open names what a save would make of it.
    std::vector<CKeywordParam> others;
    for (const CKeywordParam& param : material.m_params)
        if (param.m_strName != "macro_name" && param.m_strName != "column_num" &&
            param.m_strName.compare(0, 3, "var") != 0)
            others.push_back(param);
    CKeywordLineList lines;
    lines.Append(std::move(material));
    WriteContactMacroLines(lines);
    GiveContactIdentity(lines.m_lines.front());
    // The renamed parameters still carry the text they were parsed from, which a layout of the
    // statement would write again: the statement is parsed anew from its names and values.
    std::string text = lines.m_lines.front().m_strKeyword;
    for (const CKeywordParam& param : lines.m_lines.front().m_params)
        text += " " + param.m_strName + "=" + param.m_strValue;
    for (const CKeywordParam& param : others)
        text += " " + param.m_strName + "=" + param.m_strValue;
    material = CKeywordLine();
    material.Parse(text);
}

void CExcelImporter::CheckContactIdentity(const CImportSheet& sheet, int row, int block, const CKeywordLine& material)
{
    // A contact layer's first two values are its number and its type (0 ohmic, 1 Schottky); the
    // file form keeps a whole number and one of the two types, so any other would be read as
    // another contact than the cell gives, and nothing is imported.
    if (material.ParamValue("macro_name").compare(0, 7, "contact") != 0)
        return;
    const std::string* number = material.FindParamValue("var1");
    if (!number || !CImportSheet::IsCountText(*number)) {
        sheet.Report(row, block, kBulk, sheet.Read(row, block, kBulk),
                     "gives no whole contact number after the contact macro's name, so nothing is imported");
        m_nStatus = 0;
    }
    const std::string* type = material.FindParamValue("var2");
    if (type && Trim(*type) != "0" && Trim(*type) != "1") {
        sheet.Report(row, block, kBulk, sheet.Read(row, block, kBulk),
                     "gives a contact type other than 0 (ohmic) or 1 (Schottky), so nothing is imported");
        m_nStatus = 0;
    }
}

void CExcelImporter::GiveContactIdentity(CKeywordLine& material)
{
    // A number or type the cell left out (or gave as none, named then) is read as the unset number
    // and as ohmic, which a save writes: the file gives them, after the column's number, as a save
    // does, so that it says what the device holds.
    std::vector<CKeywordParam>& params = material.m_params;
    const auto after = [&params](const char* name) {
        const auto found = std::find_if(params.begin(), params.end(),
                                        [name](const CKeywordParam& param) { return param.m_strName == name; });
        return found == params.end() ? params.end() : found + 1;
    };
    if (!material.FindParamValue("contact_num"))
        params.insert(after("column_num"), CKeywordParam("contact_num", StrFormat("%d", static_cast<int>(kUnsetValue))));
    if (!material.FindParamValue("contact_type"))
        params.insert(after("contact_num"), CKeywordParam("contact_type", "ohmic"));
}

bool CExcelImporter::HasThicknessInEveryColumn(const CImportSheet& sheet, int row, int columns)
{
    // Each layer row gives every column its layer at that height. A column left without a
    // thickness would lose its layer of the row, and its layers above would each come one row
    // lower against the other columns'; a row that holds a layer's cells but no thickness at all
    // would end the layers there and leave the rest to be read as contacts. Either way the
    // device would be another than the workbook's, so such a row is named and nothing imported.
    // A thickness cell that holds what is no number is named with the cells the row lacks: the
    // row is refused for either, and it may be the one cell the user meant to leave empty.
    bool anyThickness = false, whole = true;
    std::vector<bool> hasThickness(static_cast<std::size_t>(columns));
    for (int b = 0; b < columns; ++b) {
        const std::string text = sheet.Read(row, b, kThickness);
        anyThickness = (hasThickness[static_cast<std::size_t>(b)] = !text.empty()) || anyThickness;
        std::string d, rest;
        CImportSheet::SplitAt(text, ',', d, rest);
        // The first column's gives the row its thickness: it cannot be left out before the widths.
        if ((!d.empty() && !CImportSheet::IsNumberText(d)) || (b == 0 && d.empty() && !text.empty())) {
            sheet.Report(row, b, kThickness, d.empty() ? text : d, kNotThickness);
            whole = false;
        }
    }
    for (int b = 0; b < columns; ++b) {
        if (hasThickness[static_cast<std::size_t>(b)] || (!anyThickness && !HoldsLayerCells(sheet, row, b)))
            continue;
        sheet.Refuse(row, b, kThickness, kNoThickness);
        // A row without its layer number is cells written below the layers: they are named as well,
        // as the empty thickness cell alone would not show what made the row a layer row.
        if (sheet.Read(row, b, 0).empty())
            NameCellsOfRow(sheet, row, b, kRemark, "stands in a layer row that has no thickness in this column, so "
                                                   "nothing is imported");
        whole = false;
    }
    if (!whole)
        m_nStatus = 0;
    return whole;
}

void CExcelImporter::NameCellsOfRow(const CImportSheet& sheet, int row, int block, int lastOffset,
                                    const std::string& what)
{
    for (int offset = 0; offset <= lastOffset; ++offset) {
        const std::string text = sheet.Read(row, block, offset);
        if (!text.empty())
            sheet.Report(row, block, offset, text, what);
    }
}

bool CExcelImporter::HoldsLayerCells(const CImportSheet& sheet, int row, int block)
{
    for (int offset = 0; offset <= kRemark; ++offset)
        if (!sheet.Read(row, block, offset).empty())
            return true;
    return false;
}

void CExcelImporter::NameRemarkReadOtherwise(const CImportSheet& sheet, int row, int block, const std::string& text)
{
    // A later line of the remark is a comment line of its own, begun with the '$' that the export
    // writes before it: a line without one, or a carriage return alone, comes back otherwise.
    const std::vector<std::string> lines = RemarkLines(text);
    const bool loneReturn = [&] {
        for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
            if (at + 1 == text.size() || text[at + 1] != '\n')
                return true;
        return false;
    }();
    const bool unmarked = std::any_of(lines.begin() + 1, lines.end(),
                                      [](const std::string& line) { return line.empty() || line[0] != '$'; });
    if (loneReturn || unmarked)
        sheet.Report(row, block, kRemark, text,
                     "holds a line break: each line is read as a remark line of its own, begun with '$'");
    // The export ends a remark at ",##Layer", where the file's layer number begins.
    const std::size_t tail = text.find(",##Layer");
    if (tail != std::string::npos)
        sheet.Report(row, block, kRemark, text,
                     "holds \",##Layer\", where the remark of a layer ends: it is read as '" + text.substr(0, tail) +
                         "'");
}

void CExcelImporter::AppendRemark(const std::string& text, const std::string& suffix, CStatementVector& out)
{
    const std::vector<std::string> lines = RemarkLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // A later line of a remark the export wrote still has its own '$'.
        if (i > 0 && !line.empty() && line[0] == '$')
            line.erase(0, 1);
        Append(out, "$" + line + (i + 1 == lines.size() ? suffix : std::string()));
    }
}

std::string CExcelImporter::AppendThickness(const CImportSheet& sheet, int row, int block, const std::string& text,
                                            FirstThickness& first)
{
    std::string d, rest, lower, upper;
    CImportSheet::SplitAt(text, ',', d, rest);
    std::string out;
    if (block == 0 && !d.empty()) {
        // A row without its thickness is not the layer the cell gives, whether the cell is empty or
        // holds what is no number: either is named and nothing is imported.
        if (!CImportSheet::IsNumberText(d)) {
            sheet.Report(row, block, kThickness, d, kNotThickness);
            m_nStatus = 0;
            return out;
        }
        if (sheet.NameSizeBelowLeast(row, block, kThickness, d))
            m_nStatus = 0;
        out += " d=" + sheet.NameFloatReadOtherwise(row, block, kThickness, d);
    } else if (!d.empty()) {
        CheckRowThickness(sheet, row, block, d, first);
        // The export writes the row's thickness into every column as the device holds it.
        if (CImportSheet::IsNumberText(d)) {
            if (sheet.NameSizeBelowLeast(row, block, kThickness, d))
                m_nStatus = 0;
            sheet.NameFloatReadOtherwise(row, block, kThickness, d);
        }
    }
    if (rest.empty())
        return out + OmittedEdges(block, lower, upper);
    CImportSheet::SplitAt(rest, ',', lower, upper);
    // A layer's cell gives both edge widths or neither; the layer file gives each by itself, and a
    // width it leaves out is the column's, which is not what the cell says. A width that is no
    // number is named as such and read as none, so only a number given alone is named here.
    const bool oneEdge = TrimmedView(lower).empty() != TrimmedView(upper).empty();
    if (!lower.empty() && !(lower = sheet.CheckedNumber(row, block, kThickness, lower)).empty())
        out += " lower_w" + std::to_string(block + 1) + "=" + sheet.NameFloatReadOtherwise(row, block, kThickness, lower);
    if (!upper.empty() && !(upper = sheet.CheckedNumber(row, block, kThickness, upper)).empty())
        out += " upper_w" + std::to_string(block + 1) + "=" + sheet.NameFloatReadOtherwise(row, block, kThickness, upper);
    if (oneEdge && (!lower.empty() || !upper.empty()))
        sheet.Report(row, block, kThickness, text, kOneEdgeWidth);
    return out + OmittedEdges(block, lower, upper);
}

std::string CExcelImporter::OmittedEdges(int block, const std::string& lower, const std::string& upper)
{
    const std::string width = OmittedEdgeWidth(block);
    if (width.empty())
        return std::string();
    const std::string number = std::to_string(block + 1);
    // In the form a save writes the layer in, so that the next open finds it as it is written: a
    // rectangle on a trapezoid gives its one width, any other layer away from the column's base
    // width gives both.
    std::string out;
    if (lower.empty() && upper.empty())
        out = m_TrapezoidBelow.at(static_cast<std::size_t>(block)) ? " w" + number + "=" + width
                                                                   : " upper_w" + number + "=" + width + " lower_w" +
                                                                         number + "=" + width;
    else if (lower.empty())
        out = " lower_w" + number + "=" + width;
    else if (upper.empty())
        out = " upper_w" + number + "=" + width;
    const auto held = [&width](const std::string& edge) { return static_cast<float>(StrToD(edge.empty() ? width : edge)); };
    m_TrapezoidBelow.at(static_cast<std::size_t>(block)) = held(lower) != held(upper);
    return out;
}

void CExcelImporter::CheckRowThickness(const CImportSheet& sheet, int row, int block, const std::string& d,
                                       FirstThickness& first)
{
    // The row's "layer" statement gives one thickness, the first column's, to the layers of every
    // column: a later column that gives another would be imported with the first one's.
    if (!CImportSheet::IsNumberText(d)) {
        sheet.Report(row, block, kThickness, d, kNotThickness);
        m_nStatus = 0;
        return;
    }
    const std::string number = Trim(d);
    // Compared as the layer's record holds a thickness.
    const auto held = [](const std::string& text) { return static_cast<float>(CImportSheet::LeadingDouble(text)); };
    // A row has many columns, all checked against the one first cell: it is read once.
    if (!first.read) {
        first.read = true;
        first.text = sheet.Read(row, 0, kThickness);
        std::string thickness, rest;
        CImportSheet::SplitAt(first.text, ',', thickness, rest);
        first.number = CImportSheet::IsNumberText(thickness);
        if (first.number)
            first.held = held(thickness);
    }
    if (!first.number || first.held == held(number))
        return;
    // Either cell may be the one the user changed: both are named.
    sheet.Report(row, block, kThickness, sheet.Read(row, block, kThickness),
                 std::string(kOtherThickness) + " (" + sheet.CellName(row, 0, kThickness) + ": '" + first.text +
                     "'), so nothing is imported",
                 kOtherThickness);
    m_nStatus = 0;
}

void CExcelImporter::CheckPlaceNumber(const CImportSheet& sheet, int row, int block, int number, const char* what)
{
    // The number says which column or layer the cells are; the import takes them by their place.
    const std::string text = sheet.Take(row, block, 0);
    if (text.empty() || (CImportSheet::IsCountText(text) && CImportSheet::LeadingInt(text) == number))
        return;
    // A reference to an included structure that was told already.
    if (what == std::string("layer") && block == 0 && text.find(';') != std::string::npos)
        return;
    sheet.Report(row, block, 0, text,
                 StrFormat("is not the number %d of the %s its place gives, which the import reads it as; the "
                           "number is not read",
                           number, what),
                 kOtherNumber);
}

void CExcelImporter::CheckReferenceNumber(const CImportSheet& sheet, int row, int number)
{
    // The included layers take their numbers from the reference's place, as an ordinary row does.
    const std::string text = sheet.Read(row, 0, 0);
    std::string given, rest;
    CImportSheet::SplitAt(text, ';', given, rest);
    if (CImportSheet::IsCountText(given) && CImportSheet::LeadingInt(given) == number)
        return;
    sheet.Report(row, 0, 0, text,
                 StrFormat("is not the number %d of the layer its place gives, which the import reads it as; the "
                           "number is not read",
                           number),
                 kOtherNumber);
}

void CExcelImporter::CheckRowMesh(const CImportSheet& sheet, int row, int block)
{
    // A row has one mesh, that of its first column: a later column's that gives another would
    // be lost.
    const std::string text = sheet.Take(row, block, kLayerMesh);
    if (text.empty())
        return;
    const std::string firstText = sheet.Read(row, 0, kLayerMesh);
    const std::vector<std::string> parts = MeshParts(text);
    if (!parts.empty())
        sheet.NameFloatReadOtherwise(row, block, kLayerMesh, parts[1]);
    // The export writes the row's mesh into every column alike; a copy of a first column's mesh
    // that is none is named with it.
    if (text == firstText) {
        if (MeshParts(text).empty())
            sheet.Report(row, block, kLayerMesh, text, kBadLayerMesh);
        return;
    }
    const std::vector<std::string> own = MeshParts(text), firsts = MeshParts(firstText);
    bool same = !own.empty() && own.size() == firsts.size();
    for (std::size_t i = 0; same && i < own.size(); ++i)
        same = i == 0 ? CImportSheet::LeadingInt(own[i]) == CImportSheet::LeadingInt(firsts[i])
                      : static_cast<float>(CImportSheet::LeadingDouble(own[i])) ==
                            static_cast<float>(CImportSheet::LeadingDouble(firsts[i]));
    if (same)
        return;
    sheet.Report(row, block, kLayerMesh, text,
                 std::string(kOtherMesh) + " (" + sheet.CellName(row, 0, kLayerMesh) + ": '" + firstText +
                     "'), so nothing is imported",
                 kOtherMesh);
    m_nStatus = 0;
}

void CExcelImporter::NoteMeshCell(const CImportSheet& sheet, int row, int block, int offset, const std::string& text,
                                  int layer)
{
    // The deck save raises a count below its floor (3 for a layer row, 2 for a column); every other
    // mesh stays as the cell gives it. A count of 0 is unset: the save fills it in, as it fills the
    // unset count of a file it opened, which the open does not name either.
    const int floor = layer < 0 ? 2 : 3;
    const int count = CImportSheet::LeadingInt(text);
    if (count != 0 && count < floor)
        m_MeshCells.push_back({-1, block, layer, sheet.CellName(row, block, offset), text});
}

std::vector<std::string> CExcelImporter::MeshParts(const std::string& text)
{
    // The count is read as a whole number: "2.5e1" would be read as 2, "0.5" as no count at all.
    std::vector<std::string> parts = CImportSheet::SplitAll(text, ',');
    if (parts.size() < 2 || parts.size() > 3 || !CImportSheet::IsCountText(parts[0]))
        return {};
    for (const std::string& part : parts)
        if (!CImportSheet::IsNumberText(part))
            return {};
    return parts;
}

std::string CExcelImporter::AppendLayerMesh(const CImportSheet& sheet, int row, const std::string& text)
{
    // A row without its mesh is written without one, which the file's next open reads as a ratio
    // of 0: it is named as a mesh that is none is.
    if (text.empty()) {
        sheet.Refuse(row, 0, kLayerMesh, kNoLayerMesh);
        return std::string();
    }
    const std::vector<std::string> parts = MeshParts(text);
    if (parts.empty()) {
        sheet.Report(row, 0, kLayerMesh, text, kBadLayerMesh);
        return std::string();
    }
    std::string out = " n=" + parts[0] + " r=" + sheet.NameFloatReadOtherwise(row, 0, kLayerMesh, parts[1]);
    if (parts.size() == 3)
        out += " shift_center=" + sheet.NameDoubleReadOtherwise(row, 0, kLayerMesh, parts[2]);
    return out;
}

std::string CExcelImporter::AppendDoping(const CImportSheet& sheet, int row, int block, const std::string& text)
{
    if (text.empty())
        return std::string();
    std::string type, value;
    if (!CImportSheet::SplitAt(text, ',', type, value) || (type != "n" && type != "p") ||
        !CImportSheet::IsNumberText(value)) {
        sheet.Tell(row, block, kDoping, kDopingWrong);
        return std::string();
    }
    const std::string held =
        sheet.NameNumberReadOtherwise(row, block, kDoping, value, FileDopingText(static_cast<float>(StrToD(value))));
    // Built by appending: every layer of a sheet has its doping, and a formatted text costs more.
    return " " + type + "_doping" + std::to_string(block + 1) + "=" + held;
}

bool CExcelImporter::WriteIncludedLayerLines(const CImportSheet& sheet, int row, int headingRow, int columns,
                                             std::string& name, int& layerNumber)
{
    const CImportFrame frame(sheet, columns);
    // The block's heading row gives the name in each column block, then the headings.
    std::vector<CImportFrame::Slot> headings = CImportFrame::Headings(CSheetLayout::kIncludedHeadings, 7);
    headings[0] = {CImportFrame::Slot::kHeading, sheet.Read(headingRow, 0, 0)};
    if (!frame.CheckRow(headingRow, headings)) {
        m_nStatus = 0;
        return false;
    }
    CStatementVector lines;
    int r = headingRow + 1;
    for (;; ++r) {
        std::string layer;
        if (r >= sheet.EndRow() || !ConvertLayerRow(sheet, r, columns, true, layerNumber, lines, layer)) {
            if (GetStatus() == 0)
                return false;
            break;
        }
        if (!FitsLayerLimit(sheet, r, layerNumber))
            return false;
        Append(lines, layer);
        ++layerNumber;
    }
    // A layer row further down is one the structure would end above.
    if (frame.HoldsLayerRow(r + 1)) {
        sheet.Refuse(r + 1, 0, kThickness,
                     StrFormat("a layer row below the empty row %d, where the included structure %s ends; nothing "
                               "is imported",
                               r, sheet.Read(headingRow, 0, 0).c_str()));
        m_nStatus = 0;
        return false;
    }
    if (!MakeFoldersOf(name))
        return false;
    const std::string bytes = StatementBytes(lines);
    name = IncludeNameApart(sheet, row, name, bytes);
    m_Files.Stage(PathFolder(m_strPath) + name, bytes);
    return true;
}

