/*
 * The contact page is a grid with one row per contact of the edit column's bottom and top ranges
 * and of one layer row's side contacts, filled from g_EditColumn.m_Contacts and the groups
 * SetSideContacts hands over. FillGrid reads the side layer and the place SetTargetPlace stores.
 * Each Row keeps the record it came from and the texts the fill wrote, so a cell left alone keeps
 * its record's exact value rather than being read back from its rounded text. OnKillActive reads
 * the rows into entries, checks them, replaces the column's ranges and the layer's side groups,
 * gives each contact number's type and values to every contact with that number, and reports the
 * deciding rows when anything changed.
 */
#include "sheets/LayerContact.h"

#include "model/ProcessState.h"
#include "platform/AppServices.h"
#include "platform/NumberText.h"
#include "platform/UserPrompts.h"
#include "sheets/ContactParamDlg.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Added to the heading row's height to give every data row its height.
const int kRowPadding = 5;
const unsigned kCellBack = GridRgb(255, 255, 240);

// The builder layout drops "Link Prev Seg", so Barrier and Work_function move one column left;
// LinkColumn, BarrierColumn and WorkFunctionColumn follow the same two layouts.
const char* const k3dHeadings[] = {"Num", "Side", "From", "To", "Type", "Link Prev Seg", "Barrier", "Work_function"};
const char* const kBuilderHeadings[] = {"Num", "Side", "From", "To", "Type", "Barrier", "Work_function"};

// Asked again at every call, so headings, column indices and the column count follow the mode the
// application reports at that moment.
bool Is3d() { return AppServices().Is3dMode(); }

const char* Heading(int col) { return Is3d() ? k3dHeadings[col] : kBuilderHeadings[col]; }

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// The contact types a row may name, as the contact-parameter dialog takes them (case counts: the
// simulators and the document's contact update know these two words only).
bool IsContactType(const std::string& type) { return type == "ohmic" || type == "schottky"; }

// The whole text is one decimal number, blanks around it allowed.
bool ReadWholeNumber(const std::string& text, double& value)
{
    // Leading blanks are skipped, StrToD reports in `used` how many characters it read, and only
    // trailing blanks may follow. " 1.5 " gives start 1, used 3, end 5 == size: true; "1.5x" stops
    // at end 3 of 4: false; an empty or all-blank text reads nothing: false.
    std::size_t start = 0;
    while (start < text.size() && IsBlankChar(text[start]))
        ++start;
    std::size_t used = 0;
    value = StrToD(text.c_str() + start, &used);
    if (used == 0)
        return false;
    std::size_t end = start + used;
    while (end < text.size() && IsBlankChar(text[end]))
        ++end;
    return end == text.size();
}

bool ReadWholeInteger(const std::string& text, int& value)
{
    double number = 0.0;
    // The value must be whole and no larger in size than 2147483647, and the text may hold no '.',
    // 'e' or 'E': "1e3" reads as 1000 yet is refused, as is "2.0".
    if (!ReadWholeNumber(text, number) || number != std::floor(number) || std::fabs(number) > 2147483647.0)
        return false;
    for (char c : text)
        if (c == '.' || c == 'e' || c == 'E')
            return false;
    value = static_cast<int>(number);
    return true;
}

// The shortest plain text that reads back as the value (as a float when `single`), so that a
// value shown and not changed is the same value when it is read again.
std::string ShortestText(double value, bool single)
{
    // With `single` the comparison is made in float, so a From of 0.1f gets "0.1" rather than the
    // digits of the double it widens to.
    const auto readsBack = [&](const std::string& text) {
        const double back = StrToD(text);
        return single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
    };
    // Fixed notation is tried first with 0 to 20 decimals: 0.25 fails as "0" and "0.3", then
    // "0.25" reads back. A value too small for 20 decimals, such as 1e-25, only reads back in %g
    // form ("1e-25"); %.17g is the last resort.
    for (int digits = 0; digits <= 20; ++digits) {
        const std::string text = StrFormat("%.*f", digits, value);
        if (readsBack(text))
            return text;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        const std::string text = StrFormat("%.*g", digits, value);
        if (readsBack(text))
            return text;
    }
    return StrFormat("%.17g", value);
}

// The same 0.01 tolerance ValuesDiffer uses decides whether a value is given, measured by
// UnsetDistance.
bool IsGiven(double value) { return UnsetDistance(value) >= 0.01; }

// At most one of barrier and work function is given: an ohmic contact has neither, any other
// keeps its barrier when it has one and then loses its work function.
void KeepOneValue(CContactRec& contact)
{
    // A schottky contact with barrier 0.8 and work function 4.5 keeps 0.8 and loses 4.5; one with
    // only a work function keeps it.
    if (contact.m_strType == "ohmic") {
        contact.m_dBarrier = kUnsetValue;
        contact.m_dWorkFunction = kUnsetValue;
    } else if (IsGiven(contact.m_dBarrier)) {
        contact.m_dWorkFunction = kUnsetValue;
    } else {
        contact.m_dBarrier = kUnsetValue;
    }
}

// m_nSide is not among the copied fields; ReadEntry sets it from the Side cell for every row that
// came from a range.
CContactRec ValuesOf(const CContactRange& range)
{
    CContactRec values;
    values.m_fFrom = range.m_fFrom;
    values.m_fTo = range.m_fTo;
    values.m_nLink = range.m_nLink;
    values.m_nContactNum = range.m_nContactNum;
    values.m_strType = range.m_strType;
    values.m_dWorkFunction = range.m_dWorkFunction;
    values.m_dBarrier = range.m_dBarrier;
    return values;
}

// Inverse of ValuesOf, a template so StoreRanges can build either a CBottomContact or a
// CTopContact from one record.
template <class Range>
Range RangeOf(const CContactRec& values)
{
    Range range;
    range.m_fFrom = values.m_fFrom;
    range.m_fTo = values.m_fTo;
    range.m_nLink = values.m_nLink;
    range.m_nContactNum = values.m_nContactNum;
    range.m_strType = values.m_strType;
    range.m_dWorkFunction = values.m_dWorkFunction;
    range.m_dBarrier = values.m_dBarrier;
    return range;
}

// Only a contact with the same number takes the type, barrier and work function; its From, To,
// link and side stay its own.
template <class Contact>
void ShareInto(Contact& contact, const CContactRec& from)
{
    if (contact.m_nContactNum != from.m_nContactNum)
        return;
    contact.m_strType = from.m_strType;
    contact.m_dBarrier = from.m_dBarrier;
    contact.m_dWorkFunction = from.m_dWorkFunction;
}

// Differences of 0.01 or less do not count, so text rounding of a shown value is not taken for a
// change.
bool ValuesDiffer(double a, double b) { return std::fabs(a - b) > 0.01; }

// Only type, barrier and work function are compared; From, To, link and number are not.
template <class Contact>
bool ParamsDiffer(const Contact& a, const Contact& b)
{
    return a.m_strType != b.m_strType || ValuesDiffer(a.m_dBarrier, b.m_dBarrier) ||
           ValuesDiffer(a.m_dWorkFunction, b.m_dWorkFunction);
}

// Lists of different length always differ; otherwise contacts are compared index by index, so the
// same contacts in another order differ when their parameters do.
template <class Contact>
bool ListsDiffer(const std::vector<Contact>& a, const std::vector<Contact>& b)
{
    if (a.size() != b.size())
        return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ParamsDiffer(a[i], b[i]))
            return true;
    return false;
}

// The contacts of every group of the layer row, in group order (the grid shows them so).
std::vector<CContactRec> ContactsOfLayer(const std::vector<CContactList>& groups, int layer)
{
    // Concatenates the groups in list order, which is the order FillSideRows shows and numbers
    // them.
    std::vector<CContactRec> contacts;
    for (const CContactList& group : groups)
        if (group.m_nRow == layer)
            contacts.insert(contacts.end(), group.m_Contacts.begin(), group.m_Contacts.end());
    return contacts;
}

}  // namespace

// Each message takes the grid row as its line: kNotANumber and kNotFinite also the column heading
// and cell text, kTooManyRanges the limit and the side word.
const char CLayerContact::kIncompleteRow[] = "Please input all contact info. at line %d\n";
const char CLayerContact::kNotANumber[] = "The %s value \"%s\" at line %d is not a number.";
const char CLayerContact::kNotFinite[] = "The %s value \"%s\" at line %d is too large to store.";
const char CLayerContact::kTooManyRanges[] = "A column holds at most %d %s contacts: line %d is one too many.";

// m_column is set from the edit column here and again at every FillGrid; ColumnContactsChanged
// compares it with g_EditColumn after the page stores its rows.
CLayerContact::CLayerContact() : m_column(g_EditColumn.m_Contacts) {}

// In both layouts Num, Side, From, To and Type are columns 0 to 4; only 3D has the link column 5,
// and -1 tells callers there is none.
int CLayerContact::ColumnCount() { return Is3d() ? 8 : 7; }
int CLayerContact::LinkColumn() { return Is3d() ? 5 : -1; }
int CLayerContact::BarrierColumn() { return Is3d() ? 6 : 5; }
int CLayerContact::WorkFunctionColumn() { return Is3d() ? 7 : 6; }

// The original groups stay untouched for SideContactsChanged; m_sideContacts is the list
// StoreSideRows and ShareContactParams edit and FillGrid shows.
void CLayerContact::SetSideContacts(const std::vector<CContactList>& groups, int layer)
{
    m_origSideContacts = groups;
    m_nSideLayer = layer;
    m_sideContacts = groups;
}

// Both values go into the series target of every filled cell, as its z segment and, for range
// rows, its owner.
void CLayerContact::SetTargetPlace(int zseg, int column)
{
    m_nZSeg = zseg;
    m_nTargetColumn = column;
}

void CLayerContact::OnInitDialog()
{
    // BuildGrid must come first: FillGrid resizes the rows and writes texts into the columns it
    // creates.
    BuildGrid();
    FillGrid();
}

// ---------------------------------------------------------------------------------------------
// Building and filling

void CLayerContact::BuildGrid()
{
    // Side and Type cells offer choices; ReadEntry maps every side other than "left" to 1 and
    // stores a row by its side word, so a "null" row is stored nowhere.
    m_grid.SetCellOptions(SIDE, {"bottom", "top", "left", "right", "null"});
    m_grid.SetCellOptions(TYPE, {"ohmic", "schottky"});
    if (Is3d())
        m_grid.SetCellOptions(LinkColumn(), {"TRUE", "FALSE"});
    m_grid.m_bEditEnabled = true;
    m_grid.m_bDragDropEnabled = true;
    m_grid.m_crCellBack = kCellBack;

    const int columns = ColumnCount();
    // One fixed heading row above kMinDataRows data rows; FillGrid later resizes to the contacts
    // present.
    m_grid.SetRowCount(1 + kMinDataRows);
    m_grid.SetColumnCount(columns);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    for (int r = 0; r < m_grid.GetRowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            GRID_ITEM item;
            item.row = r;
            item.col = c;
            item.mask = GVIF_TEXT | GVIF_FORMAT;
            item.nFormat = DT_WORDBREAK;
            item.szText = r == 0 ? Heading(c) : "";
            m_grid.SetItem(item);
        }
    }
    // AutoSize sets the heading row's height and the heading widths, which SizeDataRows and
    // SizeColumns then build on, so it has to run first.
    m_grid.AutoSize();
    SizeDataRows();
    SizeColumns();
    m_grid.ResetScrollBars();
}

void CLayerContact::SizeColumns()
{
    // Each column is as wide as its heading (measured in the headings' semibold by AutoSize) and
    // its longest choice need, so both read whole; fixed widths cut "schottky" and "Work_function"
    // with some fonts. The room the grid's window has beyond that is shared out, so the values get
    // it too and the grid fills its place on the page.
    const int columns = m_grid.GetColumnCount();
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        int width = m_grid.GetColumnWidth(c);
        if (const std::vector<std::string>* choices = m_grid.GetCellOptions(c))
            for (const std::string& choice : *choices)
                width = std::max(width, m_grid.MeasureText(choice, false).cx + 2 * m_grid.GetMargin());
        m_grid.SetColumnWidth(c, width);
        total += width;
    }
    const int spare = m_nColumnRoom - total;
    // Nothing is added when the window's room is not larger than the columns' total or there are
    // no columns.
    if (spare <= 0 || columns == 0)
        return;
    // The spare room is split evenly, the first spare % columns taking one more: 60 spare over 8
    // columns gives 7 each and 8 to columns 0 to 3, 60 in all.
    for (int c = 0; c < columns; ++c)
        m_grid.SetColumnWidth(c, m_grid.GetColumnWidth(c) + spare / columns + (c < spare % columns ? 1 : 0));
}

void CLayerContact::SizeDataRows()
{
    // Every data row gets the heading's height plus kRowPadding, the height new rows from
    // SetDataRowCount also receive.
    const int height = m_grid.GetRowHeight(0) + kRowPadding;
    for (int r = 1; r < m_grid.GetRowCount(); ++r)
        m_grid.SetRowHeight(r, height);
}

// Rows added at the end take the data rows' format and height and start empty.
void CLayerContact::SetDataRowCount(int dataRows)
{
    // The count includes the heading row; an unchanged count returns early, and a smaller count
    // only cuts rows off the end.
    const int before = m_grid.GetRowCount();
    if (before == dataRows + 1)
        return;
    m_grid.SetRowCount(dataRows + 1);
    for (int r = before; r < m_grid.GetRowCount(); ++r)
        for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
            GRID_ITEM item;
            item.row = r;
            item.col = c;
            item.mask = GVIF_FORMAT;
            item.nFormat = DT_WORDBREAK;
            m_grid.SetItem(item);
        }
    SizeDataRows();
    m_grid.ResetScrollBars();
}

void CLayerContact::AppendEmptyRow()
{
    // GetRowCount includes the heading, so passing it as the data row count adds exactly one row:
    // 9 rows become 10.
    SetDataRowCount(m_grid.GetRowCount());
    m_rows.emplace_back();
    // Blank shown texts match the blank cells, so IsGridAsFilled sees the new row as unchanged.
    m_rows.back().shown.assign(static_cast<std::size_t>(ColumnCount()), std::string());
    if (IGridWindow* window = m_grid.GetWindow())
        window->InvalidateAll();
}

void CLayerContact::FillGrid()
{
    // Taken anew at each fill so the change checks compare with what the grid shows.
    m_column = g_EditColumn.m_Contacts;
    int contacts = m_column.GetBottomCount() + m_column.GetTopCount();
    for (const CContactList& group : m_sideContacts)
        if (group.m_nRow == m_nSideLayer)
            contacts += group.GetCount();

    // One row per contact and one empty row for a new contact, never fewer than the page's eight.
    const int dataRows = std::max(kMinDataRows, contacts + 1);
    SetDataRowCount(dataRows);
    m_rows.assign(static_cast<std::size_t>(dataRows), Row());

    // Bottom ranges first, then top, then side contacts; since the topmost row of a number decides
    // in ShareContactParams, this order decides among contacts as filled.
    int row = 1;
    row += FillRangeRows(row, true);
    row += FillRangeRows(row, false);
    row += FillSideRows(row);
    // The count of rows with a record, which IsGridAsFilled compares with the records still
    // present.
    m_nFilledRows = row - 1;
    for (; row <= dataRows; ++row)
        ClearRow(row);
    if (IGridWindow* window = m_grid.GetWindow())
        window->InvalidateAll();
}

int CLayerContact::FillRangeRows(int firstRow, bool bottom)
{
    const int count = bottom ? m_column.GetBottomCount() : m_column.GetTopCount();
    CSeriesTarget place;
    place.m_nZSeg = m_nZSeg;
    place.m_nOwner = m_nTargetColumn;
    place.m_strKeyword = bottom ? "bottom_contact" : "top_contact";
    for (int i = 0; i < count; ++i) {
        Row& row = m_rows[static_cast<std::size_t>(firstRow + i - 1)];
        row.source = bottom ? Source::Bottom : Source::Top;
        // Both results are viewed as their CContactRange part so the conditional has one type and
        // the record keeps only the range fields.
        row.range = bottom ? static_cast<const CContactRange&>(m_column.Bottom(i))
                           : static_cast<const CContactRange&>(m_column.Top(i));
        const CContactRec values = ValuesOf(row.range);
        FillRow(firstRow + i, row, values, bottom ? "bottom" : "top");
        place.m_nContact = i;
        MarkRow(firstRow + i, place, values);
    }
    return count;
}

int CLayerContact::FillSideRows(int firstRow)
{
    // Each side's contacts are numbered in the order the file writer writes them: the layer's
    // groups in turn, each group's contacts in turn.
    int written = 0;
    int placeOfSide[2] = {0, 0};
    for (const CContactList& group : m_sideContacts) {
        if (group.m_nRow != m_nSideLayer)
            continue;
        for (const CContactRec& contact : group.m_Contacts) {
            const int gridRow = firstRow + written++;
            Row& row = m_rows[static_cast<std::size_t>(gridRow - 1)];
            row.source = Source::Side;
            row.side = contact;
            // Side 0 is shown as "left", every other value as "right".
            const bool left = contact.m_nSide == 0;
            FillRow(gridRow, row, contact, left ? "left" : "right");
            CSeriesTarget place;
            place.m_nZSeg = m_nZSeg;
            place.m_nOwner = m_nSideLayer;
            place.m_nContact = placeOfSide[left ? 0 : 1]++;
            place.m_strKeyword = left ? "left_contact" : "right_contact";
            MarkRow(gridRow, place, contact);
        }
    }
    return written;
}

void CLayerContact::FillRow(int gridRow, Row& row, const CContactRec& values, const char* sideText)
{
    std::vector<std::string> texts(static_cast<std::size_t>(ColumnCount()));
    texts[NUM] = StrFormat("%d", values.m_nContactNum);
    texts[SIDE] = sideText;
    texts[FROM] = ShortestText(values.m_fFrom, true);
    texts[TO] = ShortestText(values.m_fTo, true);
    // A record with an empty type shows "ohmic"; while the cell is left alone ReadEntry keeps the
    // record's empty type.
    texts[TYPE] = values.m_strType.empty() ? "ohmic" : values.m_strType;
    if (LinkColumn() >= 0)
        texts[static_cast<std::size_t>(LinkColumn())] = values.m_nLink ? "TRUE" : "FALSE";
    // Barrier and work function are written in double precision, an unset value as the number
    // kUnsetValue holds.
    texts[static_cast<std::size_t>(BarrierColumn())] = ShortestText(values.m_dBarrier, false);
    texts[static_cast<std::size_t>(WorkFunctionColumn())] = ShortestText(values.m_dWorkFunction, false);
    for (int c = 0; c < ColumnCount(); ++c)
        m_grid.SetItemText(gridRow, c, texts[static_cast<std::size_t>(c)]);
    row.shown = std::move(texts);
}

void CLayerContact::MarkRow(int gridRow, const CSeriesTarget& place, const CContactRec& values)
{
    // Every cell is reset first, so Num, Side, Type and link cells carry an empty target.
    for (int c = 0; c < ColumnCount(); ++c)
        m_grid.SetItemAttributes(gridRow, c, CSeriesTarget());
    const struct {
        int col;
        double value;
    } cells[] = {{FROM, values.m_fFrom},
                 {TO, values.m_fTo},
                 {BarrierColumn(), values.m_dBarrier},
                 {WorkFunctionColumn(), values.m_dWorkFunction}};
    // Kinds 0 to 3 are From, To, barrier and work function in that order, each value rounded to
    // float precision as the From and To cells show.
    for (int kind = 0; kind < 4; ++kind) {
        CSeriesTarget target = place;
        target.m_nValueKind = kind;
        target.m_dValue = static_cast<double>(static_cast<float>(cells[kind].value));
        m_grid.SetItemAttributes(gridRow, cells[kind].col, target);
    }
}

void CLayerContact::ClearRow(int gridRow)
{
    // Cells, series targets and the row's record are all cleared; the blank shown texts keep the
    // row counting as unchanged.
    for (int c = 0; c < ColumnCount(); ++c) {
        m_grid.SetItemText(gridRow, c, std::string());
        m_grid.SetItemAttributes(gridRow, c, CSeriesTarget());
    }
    Row& row = m_rows[static_cast<std::size_t>(gridRow - 1)];
    row = Row();
    row.shown.assign(static_cast<std::size_t>(ColumnCount()), std::string());
}

std::vector<std::string> CLayerContact::RowTexts(int gridRow) const
{
    std::vector<std::string> texts(static_cast<std::size_t>(ColumnCount()));
    for (int c = 0; c < ColumnCount(); ++c)
        texts[static_cast<std::size_t>(c)] = m_grid.GetItemText(gridRow, c);
    return texts;
}

bool CLayerContact::IsGridAsFilled() const
{
    // True only when every row's cells equal what the fill wrote and no row with a record has
    // gone: removing a filled row lowers `sourced` below m_nFilledRows even when every remaining
    // row matches.
    int sourced = 0;
    for (int r = 1; r <= static_cast<int>(m_rows.size()); ++r) {
        const Row& row = m_rows[static_cast<std::size_t>(r - 1)];
        if (row.source != Source::None)
            ++sourced;
        if (RowTexts(r) != row.shown)
            return false;
    }
    return sourced == m_nFilledRows;
}

// ---------------------------------------------------------------------------------------------
// Editing

void CLayerContact::OnRemove()
{
    // The focus must be on a data row that has a record; grid row and record are removed together
    // so they stay aligned, and one empty row takes their place.
    const CCellId focus = m_grid.GetFocusCell();
    if (focus.row < 1 || focus.col < 0 || focus.row > static_cast<int>(m_rows.size()))
        return;
    m_grid.DeleteRow(focus.row);
    m_rows.erase(m_rows.begin() + (focus.row - 1));
    AppendEmptyRow();
}

void CLayerContact::OnCellChanged()
{
    // Acts only while grid rows and records line up; typing anything into the last row adds a new
    // blank row below it.
    const int last = m_grid.GetRowCount() - 1;
    if (last < 1 || static_cast<int>(m_rows.size()) != last)
        return;
    const std::vector<std::string> texts = RowTexts(last);
    if (std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); }))
        AppendEmptyRow();
}

// Only cells are cleared, not the records, so their shown texts no longer match and OnKillActive
// stores an empty grid; blank rows are read as no contact, which clears the column's ranges and
// the layer's side contacts.
void CLayerContact::OnRemoveAll()
{
    // An emptied cell no longer offers its old value for a series.
    for (int r = 1; r < m_grid.GetRowCount(); ++r)
        for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
            m_grid.SetItemText(r, c, std::string());
            m_grid.SetItemAttributes(r, c, CSeriesTarget());
        }
    if (IGridWindow* window = m_grid.GetWindow())
        window->InvalidateAll();
}

// ---------------------------------------------------------------------------------------------
// Leaving the page: the conversion

bool CLayerContact::OnKillActive()
{
    // A failed read or check keeps the page open; an untouched grid stores nothing and reports
    // nothing.
    std::vector<Entry> entries;
    if (!ReadEntries(entries) || !CheckRangeCounts(entries))
        return false;
    if (IsGridAsFilled())
        return true;
    StoreRanges(entries);
    StoreSideRows(entries);
    // The checks see what the rows store and, after the sharing, what it changed beyond them: a
    // row may change contacts of other layers. A row stored nowhere still names its contact's
    // parameters, which the document spreads.
    bool changed = ColumnContactsChanged() || SideContactsChanged();
    ShareContactParams(entries);
    changed = changed || ColumnContactsChanged() || SideContactsChanged() ||
              std::any_of(entries.begin(), entries.end(), IsStoredNowhere);
    // The callback gets one record per contact number, taken from the row that decided it.
    if (changed && m_onContactsChanged)
        m_onContactsChanged(DecidedContacts(entries));
    // Refilled from what was stored, which also renews m_column, the records and the shown texts
    // for the next check.
    FillGrid();
    return true;
}

bool CLayerContact::ReadEntries(std::vector<Entry>& entries) const
{
    // Every incomplete row is named before anything is read; a blank row is no contact.
    bool complete = true;
    // A row is incomplete when it is not blank yet one of Num through Type is empty; each such row
    // gets its own message before the read fails, e.g. a row holding only a Num.
    for (int r = 1; r <= static_cast<int>(m_rows.size()); ++r) {
        const std::vector<std::string> texts = RowTexts(r);
        const bool blank = std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
        const bool filled = std::none_of(texts.begin(), texts.begin() + TYPE + 1,
                                         [](const std::string& t) { return t.empty(); });
        if (!blank && !filled) {
            AfxMessageBox(StrFormat(kIncompleteRow, r), MB_OK);
            complete = false;
        }
    }
    if (!complete)
        return false;
    // After the first pass a row with an empty Num is blank; reading stops at the first row with a
    // bad value, whose message names it.
    for (int r = 1; r <= static_cast<int>(m_rows.size()); ++r) {
        if (m_grid.GetItemText(r, NUM).empty())
            continue;
        Entry entry;
        if (!ReadEntry(r, entry))
            return false;
        entries.push_back(entry);
    }
    return true;
}

bool CLayerContact::ReadEntry(int gridRow, Entry& entry) const
{
    const Row& row = m_rows[static_cast<std::size_t>(gridRow - 1)];
    const std::vector<std::string> texts = RowTexts(gridRow);
    // A cell showing what the fill wrote keeps its record's own value.
    const auto same = [&](int col) {
        const std::size_t c = static_cast<std::size_t>(col);
        return col >= 0 && row.source != Source::None && texts[c] == row.shown[c];
    };
    const auto refuse = [&](const char* message, int col) {
        AfxMessageBox(StrFormat(message, Heading(col), texts[static_cast<std::size_t>(col)].c_str(), gridRow), MB_OK);
        return false;
    };
    const auto fail = [&](int col) { return refuse(kNotANumber, col); };

    // A new row starts from a new contact; a filled one from the record it showed.
    CContactRec values;
    if (row.source == Source::Side)
        values = row.side;
    else if (row.source != Source::None)
        values = ValuesOf(row.range);

    entry.line = gridRow;
    entry.sideText = texts[SIDE];
    // A new row counts as edited, as does any row with a changed cell; only edited rows go through
    // KeepOneValue, so an untouched record keeping both values keeps both.
    entry.edited = row.source == Source::None;
    for (int c = 0; c < ColumnCount(); ++c)
        if (!same(c))
            entry.edited = true;

    if (!same(NUM) && !ReadWholeInteger(texts[NUM], values.m_nContactNum))
        return fail(NUM);
    // A record from a range has no side, so it always takes the Side cell; a side row only when
    // that cell changed. "left" gives 0 and every other word 1.
    if (!same(SIDE) || row.source != Source::Side)
        values.m_nSide = entry.sideText == "left" ? 0 : 1;
    for (int col : {FROM, TO}) {
        if (same(col))
            continue;
        double number = 0.0;
        if (!ReadWholeNumber(texts[static_cast<std::size_t>(col)], number))
            return fail(col);
        // A value beyond float's range would be stored as infinity, which the file cannot carry.
        const float stored = static_cast<float>(number);
        if (!std::isfinite(stored))
            return refuse(kNotFinite, col);
        (col == FROM ? values.m_fFrom : values.m_fTo) = stored;
    }
    if (!same(TYPE)) {
        // Only the exact words "ohmic" and "schottky" pass.
        if (!IsContactType(texts[TYPE])) {
            AfxMessageBox(CContactParamDlg::TypeMessage(), MB_OK);
            return false;
        }
        values.m_strType = texts[TYPE];
    }
    if (LinkColumn() >= 0 && !same(LinkColumn()))
        values.m_nLink = texts[static_cast<std::size_t>(LinkColumn())] == "TRUE" ? 1 : 0;
    for (int col : {BarrierColumn(), WorkFunctionColumn()}) {
        if (same(col))
            continue;
        const std::string& text = texts[static_cast<std::size_t>(col)];
        // An empty cell stores kUnsetValue without being read; a non-empty one must be a number
        // and finite.
        double number = kUnsetValue;
        if (!text.empty() && !ReadWholeNumber(text, number))
            return fail(col);
        if (!std::isfinite(number))
            return refuse(kNotFinite, col);
        (col == BarrierColumn() ? values.m_dBarrier : values.m_dWorkFunction) = number;
    }
    if (entry.edited)
        KeepOneValue(values);
    entry.values = values;
    return true;
}

bool CLayerContact::CheckRangeCounts(const std::vector<Entry>& entries) const
{
    // The column holds eight ranges of each kind.
    for (const char* side : {"bottom", "top"}) {
        int count = 0;
        for (const Entry& entry : entries) {
            // Counted per side word in row order; the first row beyond kMaxRanges is named and the
            // check stops there.
            if (entry.sideText != side || ++count <= CColumnContacts::kMaxRanges)
                continue;
            AfxMessageBox(StrFormat(kTooManyRanges, CColumnContacts::kMaxRanges, side, entry.line), MB_OK);
            return false;
        }
    }
    return true;
}

void CLayerContact::StoreRanges(const std::vector<Entry>& entries)
{
    // The column's ranges are replaced in row order by the bottom and top rows; rows with other
    // side words do not touch them.
    CColumnContacts& contacts = g_EditColumn.m_Contacts;
    contacts.Clear();
    for (const Entry& entry : entries) {
        if (entry.sideText == "bottom")
            contacts.AddBottom(RangeOf<CBottomContact>(entry.values));
        else if (entry.sideText == "top")
            contacts.AddTop(RangeOf<CTopContact>(entry.values));
    }
}

void CLayerContact::StoreSideRows(const std::vector<Entry>& entries)
{
    // Every left and right row goes to the one layer row the page shows.
    CContactList list;
    list.m_nRow = m_nSideLayer;
    for (const Entry& entry : entries)
        if (entry.sideText == "left" || entry.sideText == "right")
            list.m_Contacts.push_back(entry.values);

    // The grid showed the contacts of every group of the layer: the first group takes them all,
    // and the layer's later groups go, so no contact is kept twice.
    bool stored = false;
    // erase returns the next group, so the loop goes on without skipping any.
    for (auto group = m_sideContacts.begin(); group != m_sideContacts.end();) {
        if (group->m_nRow != m_nSideLayer) {
            ++group;
        } else if (!stored) {
            group->m_Contacts = list.m_Contacts;
            stored = true;
            ++group;
        } else {
            group = m_sideContacts.erase(group);
        }
    }
    // A layer with no group yet gets a new one, even when it holds no contacts.
    if (!stored)
        m_sideContacts.push_back(list);
}

void CLayerContact::ShareContactParams(const std::vector<Entry>& entries)
{
    // Taken from the last row up, so the topmost row with a number decides for all its contacts.
    CColumnContacts& contacts = g_EditColumn.m_Contacts;
    // Later rows are shared first and earlier ones overwrite them: rows 2 and 5 both numbered 3
    // and typed schottky and ohmic leave every contact 3 schottky. Contacts of every layer in
    // m_sideContacts take part, not only the shown layer.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        for (int i = 0; i < contacts.GetBottomCount(); ++i)
            ShareInto(contacts.Bottom(i), entry->values);
        for (int i = 0; i < contacts.GetTopCount(); ++i)
            ShareInto(contacts.Top(i), entry->values);
        for (CContactList& group : m_sideContacts)
            for (CContactRec& contact : group.m_Contacts)
                ShareInto(contact, entry->values);
    }
}

bool CLayerContact::IsStoredNowhere(const Entry& entry)
{
    // Any other side word, such as "null", belongs to no stored list.
    for (const char* side : {"bottom", "top", "left", "right"})
        if (entry.sideText == side)
            return false;
    return true;
}

std::vector<CContactRec> CLayerContact::DecidedContacts(const std::vector<Entry>& entries)
{
    // The topmost row of each number decides, as ShareContactParams shares.
    std::vector<CContactRec> decided;
    // Only the first entry of each number is kept, the same row ShareContactParams lets win.
    for (const Entry& entry : entries) {
        const auto same = [&](const CContactRec& c) { return c.m_nContactNum == entry.values.m_nContactNum; };
        if (std::none_of(decided.begin(), decided.end(), same))
            decided.push_back(entry.values);
    }
    return decided;
}

bool CLayerContact::ColumnContactsChanged() const
{
    // m_column holds the ranges as the last fill showed them.
    const CColumnContacts& now = g_EditColumn.m_Contacts;
    return ListsDiffer(m_column.GetBottoms(), now.GetBottoms()) || ListsDiffer(m_column.GetTops(), now.GetTops());
}

// Every layer row's side contacts, compared with the groups the sheet handed over.
bool CLayerContact::SideContactsChanged() const
{
    // Every layer found in either list is checked, each as its groups concatenated, so regrouping
    // a layer's contacts without changing them in order counts as no change.
    std::vector<int> layers;
    for (const std::vector<CContactList>* groups : {&m_sideContacts, &m_origSideContacts})
        for (const CContactList& group : *groups)
            if (std::find(layers.begin(), layers.end(), group.m_nRow) == layers.end())
                layers.push_back(group.m_nRow);
    return std::any_of(layers.begin(), layers.end(), [this](int layer) {
        return ListsDiffer(ContactsOfLayer(m_sideContacts, layer), ContactsOfLayer(m_origSideContacts, layer));
    });
}
