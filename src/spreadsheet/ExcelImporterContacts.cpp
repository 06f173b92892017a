// The contact block below the layer rows, and the 3d-Geometry block that gives a z-segment its
// z planes, z range and taper points.

#include "spreadsheet/ExcelImporter.h"

#include "document/TessaronDoc.h"
#include "model/ColumnContacts.h"
#include "model/UnsetValue.h"
#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "spreadsheet/ImportFrame.h"
#include "spreadsheet/SheetLayout.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/SolFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace {

constexpr int kMaxZPlanes = 1000;
const char kNoZPlanesReadAsOne[] = "is read as 1, the z planes the deck is saved with (it holds one at least)";
const char kZReadAs[] = ", the z position the deck is saved with (to six decimals)";
constexpr int kMaxTaperLine = 9;
constexpr int kEdge = 3;
const char kOutOfFrame[] = "is not where the layout puts it";
const char kNoGeometry[] = "You did not set z-segment info in sheet %d";
const char kZRangeUnread[] = ": the z range of the worksheet is not read as written, so nothing is imported";
const char kNotTaperPoint[] = "is not a taper point";
const char kOtherTaperLine[] = "gives another taper line than its place";
const char kWorkFunctionNotGiven[] = "is not above -9998.9999, which marks a work function not given: the written "
                                     "file leaves it out, so it is imported as not given";
const char kNoContactNumber[] = "the contact row has no contact number, so nothing is imported";


bool IsEdge(const std::string& text) { return text == "bottom" || text == "top"; }

// A work function at or below the value that marks one not given is left out of the written
// file, whose next open reads it as not given: the import leaves it out too, so that the device
// it gives is the one its files give back, and names the cell (the marker itself says so already).
std::string WorkFunctionParam(const CImportSheet& sheet, int row, int block, const std::string& number)
{
    const double value = StrToD(number);
    if (IsSetContactValue(value))
        return " work_function=" + sheet.NameDoubleReadOtherwise(row, block, 2, number);
    if (value != kUnsetValue)
        sheet.Report(row, block, 2, number, kWorkFunctionNotGiven);
    return std::string();
}

}  // namespace

void CExcelImporter::WriteBottomContactLines(const CImportSheet& sheet, int startRow, int columns,
                                             CStatementVector& out)
{
    WriteContactLines(sheet, startRow, columns, "bottom_contact", "bottom", "Bottom contact In colum %d", out);
}

void CExcelImporter::WriteTopContactLines(const CImportSheet& sheet, int startRow, int columns, CStatementVector& out)
{
    WriteContactLines(sheet, startRow, columns, "top_contact", "top", "Top contact In colum %d", out);
}

bool CExcelImporter::CheckContactRows(const CImportSheet& sheet, int startRow, int columns)
{
    // Each column's contacts are rows of an edge "bottom" or "top" from the row below the headings
    // on, and end at its first row without an edge.
    const CImportFrame frame(sheet, columns);
    for (int b = 0; b < columns; ++b) {
        int end = startRow + 2;
        int bottoms = 0, tops = 0;
        for (;; ++end) {
            const std::string edge = ToLowerAscii(sheet.Read(end, b, kEdge));
            if (edge.empty()) {
                // The row below the contacts: empty, or the first of a block whose label stands in
                // its first cell. A row of a contact's (or a layer's) cells without an edge is
                // neither: its cells would be lost.
                const std::string first = sheet.Read(end, b, 0);
                if (!frame.HoldsBlockCells(end, b, 6) || (!first.empty() && !CImportSheet::IsNumberText(first)))
                    break;
                sheet.Refuse(end, b, kEdge, "the contact row has no edge (bottom or top), so nothing is imported");
                // A row without its contact number is cells written beside the contacts: named too.
                if (first.empty())
                    NameCellsOfRow(sheet, end, b, 6,
                                   "stands in a contact row that has no edge (bottom or top), so nothing is imported");
                m_nStatus = 0;
                return false;
            }
            if (!IsEdge(edge)) {
                sheet.Report(end, b, kEdge, sheet.Read(end, b, kEdge),
                             "is not an edge of a contact (bottom or top), so nothing is imported");
                m_nStatus = 0;
                return false;
            }
            // The written file would hold more contacts of the column than its open reads.
            const int most = CColumnContacts::kMaxRanges;
            if ((edge == "bottom" ? ++bottoms : ++tops) > most) {
                sheet.Refuse(end, b, kEdge,
                             StrFormat("contact row with a %s contact past the %d that a column holds, so nothing "
                                       "is imported",
                                       edge.c_str(), most));
                m_nStatus = 0;
                return false;
            }
        }
        NoteLastRow(end);
        // A contact row further down is one the contacts of the column would end above.
        for (int r = end + 1; r < sheet.EndRow(); ++r) {
            if (!IsEdge(ToLowerAscii(sheet.Read(r, b, kEdge))))
                continue;
            sheet.Refuse(r, b, kEdge,
                         StrFormat("a contact row below the empty row %d, where the contacts of the column end; "
                                   "nothing is imported",
                                   end));
            m_nStatus = 0;
            return false;
        }
    }
    return true;
}

void CExcelImporter::WriteContactLines(const CImportSheet& sheet, int startRow, int columns, const char* keyword,
                                       const char* edge, const char* where, CStatementVector& out)
{
    // The rows are those CheckContactRows let through: each has an edge, up to the first without.
    Append(out, "$");
    for (int b = 0; b < columns; ++b)
        for (int r = startRow + 2;; ++r) {
            std::string text = StrFormat("%s column_num=%d", keyword, b + 1);
            const std::string side = ToLowerAscii(sheet.Take(r, b, kEdge));
            if (side.empty())
                break;
            if (side != edge)
                continue;
            std::string from, to;
            // A contact without its range would be read as one from 0 to 0: nothing is imported.
            if (!CImportSheet::SplitAt(ToLowerAscii(sheet.Take(r, b, 1)), ',', from, to)) {
                sheet.Tell(r, b, 1, std::string("Your contact from-to is not correct!\n") + StrFormat(where, b + 1));
                m_nStatus = 0;
            } else {
                from = sheet.NameFloatReadOtherwise(r, b, 1, NeededNumber(sheet, r, b, 1, from));
                to = sheet.NameFloatReadOtherwise(r, b, 1, NeededNumber(sheet, r, b, 1, to));
                if (!from.empty() && !to.empty())
                    text += " from=" + from + " to=" + to;
            }
            std::string type, workFunction;
            const std::string typeCell = ToLowerAscii(sheet.Take(r, b, 2));
            const bool split = CImportSheet::SplitAt(typeCell, ',', type, workFunction);
            if (!type.empty() && !(type = sheet.CheckedName(r, b, 2, type)).empty()) {
                text += " contact_type=" + type;
                if (split && !(workFunction = sheet.CheckedNumber(r, b, 2, workFunction)).empty())
                    text += WorkFunctionParam(sheet, r, b, workFunction);
            }
            // A contact without its number reopens with the number read as 0: nothing is imported,
            // as for a number that is none.
            const std::string number = sheet.Take(r, b, 0);
            const std::string numberParam = number.empty() ? std::string() : ContactNumber(sheet, r, b, number);
            if (number.empty())
                sheet.Refuse(r, b, 0, kNoContactNumber);
            if (numberParam.empty())
                m_nStatus = 0;
            text += numberParam;
            Append(out, text);
        }
}

int CExcelImporter::FindGeometryLabel(const CImportSheet& sheet)
{
    // The block is found by its title or any of its labels, whichever comes first: the rest of it
    // is then checked where the layout puts it beside that one, so that a title or label cleared
    // or changed is named rather than the block read from the wrong rows, or not at all.
    const int first = std::max(m_nLastRow, 1);
    for (int r = first; r < sheet.EndRow(); ++r) {
        const std::string text = sheet.Read(r, 0, 0);
        if (CImportFrame::SameHeading(text, CSheetLayout::kGeometryTitle))
            return r + 1;
        for (int k = 0; k < 3; ++k)
            if (CImportFrame::SameHeading(text, CSheetLayout::kGeometryLabels[k]))
                return r - k;
    }
    if (!m_b3dMode)
        return -1;
    // Taper rows whose block above was cleared: their points would be read as nothing.
    for (int r = first; r < sheet.EndRow(); ++r) {
        const std::string text = sheet.Read(r, 0, 0);
        if (!CImportFrame::SameHeading(text, CSheetLayout::kTaperLabel))
            continue;
        sheet.Report(r, 0, 0, text,
                     StrFormat("stands without the label %s that begins the 3d-Geometry block above it, so nothing "
                               "is imported",
                               CSheetLayout::kGeometryLabels[0]));
        m_nStatus = 0;
        return -1;
    }
    NameGeometryOutOfColumn(sheet, first);
    return -1;
}

void CExcelImporter::NameGeometryOutOfColumn(const CImportSheet& sheet, int first)
{
    // A block whose title and labels stand in another column (a column inserted before it) would
    // leave the z-segment the z range the load gives it, 0 to 0, and its values unread.
    for (int r = first; r < sheet.EndRow(); ++r) {
        int column = -1;
        std::string found;
        sheet.VisitRow(r, [&](int c, const std::string& text) {
            if (column >= 0 || c == 0)
                return;
            bool label = CImportFrame::SameHeading(text, CSheetLayout::kGeometryTitle) ||
                         CImportFrame::SameHeading(text, CSheetLayout::kTaperLabel);
            for (const char* heading : CSheetLayout::kGeometryLabels)
                label = label || CImportFrame::SameHeading(text, heading);
            if (label) {
                column = c;
                found = text;
            }
        });
        if (column < 0)
            continue;
        sheet.Report(r, 0, column, found,
                     "is a label of the 3d-Geometry block, which the layout puts in column A: its values are not "
                     "read as the z-segment's, so nothing is imported",
                     kOutOfFrame);
        m_nStatus = 0;
        return;
    }
}

std::string CExcelImporter::ContactNumber(const CImportSheet& sheet, int row, int block, const std::string& text)
{
    // The record holds a whole number: "1e-39" would be read as 1, "2.5" as 2.
    const double value = CImportSheet::IsNumberText(text) ? AtoF(text) : 0.5;
    if (value != std::floor(value) || value < INT_MIN || value > INT_MAX) {
        sheet.Report(row, block, 0, text, "is not a whole contact number, so nothing is imported");
        return std::string();
    }
    return StrFormat(" contact_num=%d", static_cast<int>(value));
}

void CExcelImporter::WriteSolSegments(const CImportSheet& sheet)
{
    const int label = FindGeometryLabel(sheet);
    if (label < 0) {
        // One summary for every worksheet without the block, not one message each.
        if (m_b3dMode && GetStatus() != 0) {
            m_Messages.NoteSheet(kNoGeometry, StrFormat(kNoGeometry, m_nSheetIndex + 1), sheet.Name());
            FollowWithoutGeometry(sheet);
        }
        return;
    }
    if (!m_b3dMode) {
        NameGeometryNotImported(sheet, label);
        return;
    }
    NameGeometryMoved(sheet, label);
    // Read and checked also where there is no document to take it.
    const bool stored = m_pDoc && m_nSheetIndex < static_cast<int>(m_pDoc->m_ZSegments.size());
    CZSegmentParams read = stored ? m_pDoc->m_ZSegments[static_cast<std::size_t>(m_nSheetIndex)].m_Params
                                  : CZSegmentParams();
    if (!ReadGeometry(sheet, label, read)) {
        m_nStatus = 0;
        return;
    }
    if (!stored)
        return;
    CZSegment& segment = m_pDoc->m_ZSegments[static_cast<std::size_t>(m_nSheetIndex)];
    segment.m_Params = read;
    const CZSegmentParams& params = segment.m_Params;
    const int count = params.m_nTaperPointCount;
    // The points are matched with the columns' laid-out edges: the z-segment just loaded is laid
    // out first. Its edges were stamped as it was loaded, and nothing since has changed a layer.
    m_pDoc->UpdateLayout();
    float xs[CZSegmentParams::kMaxTaperPoints], ys[CZSegmentParams::kMaxTaperPoints];
    for (int i = 0; i < count; ++i) {
        xs[i] = params.m_fTaperPoints[i][0];
        ys[i] = params.m_fTaperPoints[i][1];
    }
    segment.SnapColumnsToVertices(count, xs, ys);
}

void CExcelImporter::NameGeometryNotImported(const CImportSheet& sheet, int label)
{
    // The block's cells in columns A and B, from its title to the row before the first empty one.
    int r = label;
    if (CImportFrame::SameHeading(sheet.Read(label - 1, 0, 0), CSheetLayout::kGeometryTitle))
        sheet.Mark(label - 1, 0, 0);
    for (; !sheet.Read(r, 0, 0).empty() || !sheet.Read(r, 0, 1).empty(); ++r) {
        sheet.Mark(r, 0, 0);
        sheet.Mark(r, 0, 1);
    }
    m_Messages.NoteSheet("no geometry in the layer builder",
                         "The layer builder has no z-segment geometry: the 3d-Geometry block of " + sheet.Name() +
                             " (" + sheet.CellName(label, 0, 0) + ") is not imported.",
                         sheet.Name());
}

void CExcelImporter::NameGeometryMoved(const CImportSheet& sheet, int label)
{
    // The layout puts the title two rows below the last row of the blocks above it (the empty row
    // that ends them, then one more). Found elsewhere, the block is read where it stands, and the
    // move is named: rows were inserted or deleted around it. Right below the empty row is where
    // workbooks written by hand put it, one empty row between the blocks as everywhere else in
    // the sheet: that is taken as the layout's.
    const int laidOut = m_nLastRow + 2;
    const int title = label - 1;
    if (m_nLastRow < 1 || title == laidOut || title == laidOut - 1)
        return;
    const int by = title > laidOut ? title - laidOut : laidOut - title;
    sheet.Refuse(title, 0, 0,
                 StrFormat("the 3d-Geometry block begins here, %d row%s %s row %d where the layout puts it (two "
                           "rows below row %d, where the blocks above it end); it is read where it stands",
                           by, by == 1 ? "" : "s", title > laidOut ? "below" : "above", laidOut, m_nLastRow));
}

void CExcelImporter::NameGratingBlocksMoved(const CImportSheet& sheet)
{
    // The layout puts a column's first grating block two rows below the last row of the blocks
    // above (the empty row that ends them, then the tag), and each next one two rows below the
    // block before it. A block elsewhere is read where it stands, as the 3d-Geometry block is, and
    // the move named: rows were inserted or deleted around it, and a value of the block may be
    // one the user typed for another.
    if (m_nAboveGratings < 1)
        return;
    std::vector<std::pair<int, int>> tags = m_GratingTags;
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    constexpr int kBlockRows = 1 + static_cast<int>(std::size(CSheetLayout::kGratingLabels));
    int block = -1, above = 0;
    for (const auto& [b, tag] : tags) {
        const bool first = b != block;
        if (first) {
            block = b;
            above = m_nAboveGratings - 1;
        }
        const int laidOut = above + 2;
        if (tag != laidOut) {
            const int by = tag > laidOut ? tag - laidOut : laidOut - tag;
            sheet.Refuse(tag, b, 0,
                         StrFormat("the grating block begins here, %d row%s %s row %d where the layout puts it (two "
                                   "rows below row %d, where the %s above it ends); it is read where it stands",
                                   by, by == 1 ? "" : "s", tag > laidOut ? "below" : "above", laidOut, above,
                                   first ? "last block" : "grating block"));
        }
        above = tag + kBlockRows - 1;
    }
}

bool CExcelImporter::CheckGeometryLabels(const CImportSheet& sheet, int label)
{
    // The title and each label stand where the layout puts them beside the others: one cleared
    // or changed means the block's values may not be beside the labels they are read as.
    const CImportFrame frame(sheet, 1);
    const char* const labels[4] = {CSheetLayout::kGeometryTitle, CSheetLayout::kGeometryLabels[0],
                                   CSheetLayout::kGeometryLabels[1], CSheetLayout::kGeometryLabels[2]};
    bool fits = true;
    for (int k = 0; k < 4; ++k) {
        const int row = label - 1 + k;
        const std::string text = sheet.Read(row, 0, 0);
        if (CImportFrame::SameHeading(text, labels[k])) {
            sheet.Mark(row, 0, 0);
            continue;
        }
        if (frame.CheckHeadingThere(row, 0, 0, labels[k]))
            sheet.Report(row, 0, 0, text,
                         StrFormat("is not the label %s that the layout puts here, so nothing is imported", labels[k]),
                         kOutOfFrame);
        fits = false;
    }
    return fits;
}

bool CExcelImporter::ReadGeometry(const CImportSheet& sheet, int label, CZSegmentParams& params)
{
    if (!CheckGeometryLabels(sheet, label))
        return false;
    const char* const given[3] = {"a number of z planes", "the start of the z-segment", "the end of the z-segment"};
    for (int k = 0; k < 3; ++k)
        if (sheet.Take(label + k, 0, 1).empty()) {
            sheet.Refuse(label + k, 0, 1,
                         StrFormat("the 3d-Geometry block gives no %s, so nothing is imported", given[k]));
            return false;
        }

    const std::string planes = sheet.Read(label, 0, 1);
    const double value = CImportSheet::IsNumberText(planes) ? AtoF(planes) : -1.0;
    if (value != std::floor(value) || value < 0 || value > kMaxZPlanes)
        sheet.Report(label, 0, 1, planes, StrFormat("is not a number of z planes from 0 to %d", kMaxZPlanes));
    else if (value == 0)
        // A deck writes the z planes of a z-segment only above one, and reads none as one: the
        // z-segment is imported as the deck the import writes opens it.
        sheet.Report(label, 0, 1, planes, kNoZPlanesReadAsOne);
    else
        params.m_nZPlanes = static_cast<int>(value);

    // A z range not read as written would leave the z-segment where the load put it (0 to 0), and
    // the deck a negative length between it and its neighbours: the import stops instead.
    const std::string from = sheet.Read(label + 1, 0, 1), to = sheet.Read(label + 2, 0, 1);
    if (!CImportSheet::IsNumberText(from)) {
        sheet.Report(label + 1, 0, 1, from, std::string(CImportSheet::NumberFault(from)) + kZRangeUnread);
        return false;
    }
    if (!CImportSheet::IsNumberText(to)) {
        sheet.Report(label + 2, 0, 1, to, std::string(CImportSheet::NumberFault(to)) + kZRangeUnread);
        return false;
    }
    if (AtoF(to) < AtoF(from)) {
        sheet.Report(label + 2, 0, 1, to, "is below the z-segment's start " + from + kZRangeUnread);
        return false;
    }
    // The worksheets are the z-segments in their order: one that starts before the one before it
    // ends would give the deck a negative taper between them.
    if (!FollowsZBefore(sheet, label + 1, from, AtoF(from)))
        return false;
    m_ZBefore = {true, AtoF(to), sheet.CellName(label + 2, 0, 1) + ": '" + to + "'"};
    // Held as read: the record is a double, and the export writes it whole. Taken through a float,
    // a position such as 10.3 came back as 10.3000002 and moved the deck's sections. The deck
    // keeps six decimals: a position finer than that is held as the deck holds it, and named.
    params.m_dZFrom = PositionAsSaved(sheet, label + 1, from);
    params.m_dZTo = PositionAsSaved(sheet, label + 2, to);
    return ReadTaperPoints(sheet, label + 3, params);
}

double CExcelImporter::PositionAsSaved(const CImportSheet& sheet, int row, const std::string& text)
{
    const double value = AtoF(text);
    const std::string saved = CSolFile::DeckNumberText(value);
    const double kept = AtoF(saved);
    if (kept != value)
        sheet.Report(row, 0, 1, text, "is read as " + NumberText(kept, NumberForm::exact, false) + kZReadAs, kZReadAs);
    return kept;
}

bool CExcelImporter::FollowsZBefore(const CImportSheet& sheet, int row, const std::string& text, double from)
{
    if (!m_ZBefore.set || from >= m_ZBefore.to)
        return true;
    sheet.Report(row, 0, 1, text,
                 StrFormat("starts the z-segment before the z-segment of the worksheet before it ends (%s): the "
                           "worksheets are the z-segments in their order, so nothing is imported",
                           m_ZBefore.where.c_str()));
    m_nStatus = 0;
    return false;
}

void CExcelImporter::FollowWithoutGeometry(const CImportSheet& sheet)
{
    // Without the block the z-segment keeps the z range the load gave it, which must follow the
    // worksheet before it as a z range the block gives does.
    const bool stored = m_pDoc && m_nSheetIndex < static_cast<int>(m_pDoc->m_ZSegments.size());
    const CZSegmentParams params =
        stored ? m_pDoc->m_ZSegments[static_cast<std::size_t>(m_nSheetIndex)].m_Params : CZSegmentParams();
    if (m_ZBefore.set && params.m_dZFrom < m_ZBefore.to) {
        m_Messages.NoteSheet(
            "no geometry after one",
            StrFormat("The worksheet %s has no 3d-Geometry block, so its z-segment would run from %s to %s, before the "
                      "z-segment of the worksheet before it ends (%s): the worksheets are the z-segments in their "
                      "order, so nothing is imported.",
                      sheet.Name().c_str(), NumberText(params.m_dZFrom, NumberForm::exact, false).c_str(),
                      NumberText(params.m_dZTo, NumberForm::exact, false).c_str(), m_ZBefore.where.c_str()),
            sheet.Name());
        m_nStatus = 0;
        return;
    }
    m_ZBefore = {true, params.m_dZTo,
                 sheet.Name() + " without a 3d-Geometry block: " + NumberText(params.m_dZTo, NumberForm::exact, false)};
}

void CExcelImporter::NameCellsBesideEmptyTaperLabel(const CImportSheet& sheet, int row)
{
    const std::string what =
        StrFormat("stands where the layout puts a taper point, but the label %s beside it (%s) is empty, so nothing "
                  "is imported",
                  CSheetLayout::kTaperLabel, sheet.CellName(row, 0, 0).c_str());
    sheet.VisitRow(row, [&](int column, const std::string& text) {
        if (column > 0)
            sheet.Report(row, column / CSheetIOBase::kColumnsPerBlock, column % CSheetIOBase::kColumnsPerBlock, text,
                         what, "beside an empty taper label");
    });
}

bool CExcelImporter::ReadTaperPoints(const CImportSheet& sheet, int first, CZSegmentParams& params)
{
    int count = 0;
    int row = first;
    bool ended = false;  // by an empty row
    for (int t = 0; t < CZSegmentParams::kMaxTaperPoints; ++t, ++row) {
        const std::string label = sheet.Read(row, 0, 0);
        const bool labelled = CImportFrame::SameHeading(label, CSheetLayout::kTaperLabel);
        const std::string text = sheet.Read(row, 0, 1);
        if (text.empty()) {
            if (labelled) {
                sheet.Refuse(row, 0, 1, "the taper row has no point, so nothing is imported");
                return false;
            }
            ended = true;
            break;
        }
        if (labelled) {
            sheet.Mark(row, 0, 0);
        } else if (label.empty()) {
            // The row is refused for its empty label, and each cell it holds is named: the user
            // typed those, and the label alone would not say where.
            NameCellsBesideEmptyTaperLabel(sheet, row);
            CImportFrame(sheet, 1).CheckHeadingThere(row, 0, 0, CSheetLayout::kTaperLabel);
            return false;
        } else {
            sheet.Report(row, 0, 0, label,
                         StrFormat("is not the label %s that the layout puts here, so nothing is imported",
                                   CSheetLayout::kTaperLabel),
                         kOutOfFrame);
            return false;
        }
        sheet.Mark(row, 0, 1);
        // "<line>;<x>,<y>": a part left out would be read as 0, another line as no point at all.
        std::string line, rest, x, y;
        const bool hasLine = CImportSheet::SplitAt(text, ';', line, rest);
        const bool hasY = CImportSheet::SplitAt(rest, ',', x, y);
        if (!hasLine || !CImportSheet::IsCountText(line) || AtoI(line) < 1) {
            sheet.Report(row, 0, 1, text, kNotTaperPoint);
            continue;
        }
        if (AtoI(line) > kMaxTaperLine) {
            sheet.Tell(row, 0, 1, "Your taper line is too much!");
            continue;
        }
        if (!hasY || !CImportSheet::IsNumberText(x) || !CImportSheet::IsNumberText(y)) {
            sheet.Report(row, 0, 1, text, kNotTaperPoint);
            continue;
        }
        // A z-segment's taper points are its lines in their order: a point that gives another line
        // than its place would be read as the line of its place.
        if (AtoI(line) != count + 1) {
            sheet.Report(row, 0, 1, text,
                         StrFormat("gives the taper line %d where its place among the taper points gives line %d; "
                                   "it is left out",
                                   AtoI(line), count + 1),
                         kOtherTaperLine);
            continue;
        }
        // The z-segment holds each coordinate as the deck gives it back, as the message names it:
        // the deck its save writes opens again to the same point.
        const std::string savedX = sheet.NameNumberReadOtherwise(
            row, 0, 1, x, CSolFile::DeckNumberText(static_cast<float>(AtoF(x))));
        const std::string savedY = sheet.NameNumberReadOtherwise(
            row, 0, 1, y, CSolFile::DeckNumberText(static_cast<float>(AtoF(y))));
        params.m_fTaperPoints[count][0] = static_cast<float>(AtoF(savedX));
        params.m_fTaperPoints[count][1] = static_cast<float>(AtoF(savedY));
        m_TaperCells.push_back({m_nSheetIndex, sheet.CellName(row, 0, 1), text});
        ++count;
    }
    params.m_nTaperPointCount = count;
    // A taper row further down is one the points would end above.
    for (int r = ended ? row + 1 : row; r < sheet.EndRow(); ++r) {
        if (!CImportFrame::SameHeading(sheet.Read(r, 0, 0), CSheetLayout::kTaperLabel))
            continue;
        sheet.Refuse(r, 0, 1,
                     StrFormat("a taper row below row %d, where the taper points end (a z-segment has at most %d); "
                               "nothing is imported",
                               ended ? row : row - 1, CZSegmentParams::kMaxTaperPoints));
        // The row may end a block of its own, a second 3d-Geometry block say: its other cells are
        // named as they would be without the taper row, so the refusal shows what it stands in.
        sheet.Mark(r, 0, 0);
        sheet.Mark(r, 0, 1);
        CImportFrame(sheet, CountColumnBlocks(sheet)).NameUntakenCells();
        return false;
    }
    return true;
}

void CExcelImporter::DropUnequalTaperPoints()
{
    if (!m_b3dMode || !m_pDoc || GetStatus() == 0)
        return;
    const int count = std::min(static_cast<int>(m_LayerPaths.size()), static_cast<int>(m_pDoc->m_ZSegments.size()));
    // Counted as the deck save counts them, from the columns the points were matched with.
    std::vector<int> points;
    for (int k = 0; k < count; ++k) {
        CZSegment& segment = m_pDoc->m_ZSegments[static_cast<std::size_t>(k)];
        segment.BuildTaperPoints();
        points.push_back(segment.m_Params.m_nTaperPointCount);
    }
    if (std::all_of(points.begin(), points.end(), [&](int n) { return n == points.front(); }))
        return;
    std::string counts;
    for (int k = 0; k < count; ++k)
        counts += StrFormat("%sz-segment %d: %d", k ? ", " : "", k + 1, points[static_cast<std::size_t>(k)]);
    const char kind[] = "taper points the deck cannot keep";
    for (const TaperCell& taper : m_TaperCells)
        m_Messages.NoteNamed(kind,
                             taper.cell + ": '" + taper.text +
                                 "' is not imported: a deck keeps taper points only when every z-segment has as "
                                 "many, and the worksheets give different numbers (" +
                                 counts + ")",
                             taper.cell);
    for (int k = 0; k < count; ++k) {
        CZSegment& segment = m_pDoc->m_ZSegments[static_cast<std::size_t>(k)];
        segment.SnapColumnsToVertices(0, nullptr, nullptr);
        segment.BuildTaperPoints();
    }
}
