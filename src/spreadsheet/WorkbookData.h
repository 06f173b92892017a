#pragma once
// The contents of a workbook held in memory: its worksheets in order, each with its cells (text and
// a shared format), row heights and column widths. The workbook wrappers (ExcelRange.h and its
// neighbours) edit it; CXlsxWriter writes it as an ".xlsx" file, a worksheet at a time, and
// CXlsxReader fills it from one, whole or a worksheet at a time. Rows and columns count from 0 here; cell names ("B7") are the wrappers' business.
//
// A device of 40 z-segments with 20 columns of 500 layers makes about three million cells, most of
// them formatted blanks inside the colour bands: a cell is a short text and the number of a format
// in the workbook's format table, so equal formats are stored once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The look of a cell. Colours are 0xRRGGBB; kNoFill leaves the cell unfilled.
struct CCellStyle {
    static constexpr std::int32_t kNoFill = -1;
    static constexpr int kNoBorder = 0;

    std::string m_strFontName;   // "" for the workbook's default font
    double m_dFontSize = 0.0;    // 0 for the default size
    bool m_bBold = false;
    bool m_bWrapText = false;
    std::int32_t m_nFillRgb = kNoFill;
    int m_nBorderWeight = kNoBorder;  // the spreadsheet's weights: 1 hairline, 2 thin, -4138 medium, 4 thick

    bool operator<(const CCellStyle& other) const;
    bool operator==(const CCellStyle& other) const { return !(*this < other) && !(other < *this); }
};

// Every distinct format of a workbook, numbered from 0 (format 0 is the default look).
class CStyleTable {
public:
    CStyleTable();
    int Intern(const CCellStyle& style);
    const CCellStyle& Get(int id) const { return m_styles[static_cast<std::size_t>(id)]; }
    int Count() const { return static_cast<int>(m_styles.size()); }

private:
    std::vector<CCellStyle> m_styles;
    std::map<CCellStyle, int> m_ids;
    // The format interned last: cells written one after another mostly take the same.
    int m_nLastId = 0;
};

// What a workbook cell shows besides its text, when that is not simply the text: an error the
// spreadsheet shows in place of a formula's result ("#NAME?"), a formula that stores no result (the
// cell holds no text, though the spreadsheet shows one), a number shown as a date or a time.
enum class CellShown : std::uint8_t { kAsHeld, kError, kFormulaWithoutResult, kDate };

struct CCellData {
    std::string m_strText;
    int m_nStyle = 0;
    bool m_bHasValue = false;  // a value was written (an empty text too); false for a formatted blank
    CellShown m_Shown = CellShown::kAsHeld;
};

// A cell with its column: a row keeps only the cells it holds, in column order, so that a row
// costs what it holds whatever its width.
struct CRowCell {
    int m_nColumn = 0;
    CCellData m_Cell;
};
using CRowCells = std::vector<CRowCell>;

// Custom column widths as spans of columns of one width: a width set for a range of columns (a
// whole sheet's default among them) costs one entry, not one per column.
class CColumnWidths {
public:
    struct CSpan {
        int m_nLast = 0;
        double m_dWidth = 0.0;
    };
    void Set(int first, int last, double width);
    // The columns go back to the default width.
    void Clear(int first, int last);
    // The width of the column, nullptr for the default.
    const double* Find(int column) const;
    // By first column.
    const std::map<int, CSpan>& Spans() const { return m_spans; }

private:
    std::map<int, CSpan> m_spans;
};

class CWorksheetData {
public:
    std::string m_strName;
    std::map<int, double> m_RowHeights;  // points; rows not listed have the default height
    CColumnWidths m_ColumnWidths;        // characters; columns not listed have the default width

    // The cell, created (empty, default format) when it does not exist yet.
    CCellData& Cell(int row, int column);
    // Calls visit(cell) for the cells of columns firstColumn to lastColumn of the row, in column
    // order, each created as Cell does: the row is walked once instead of searched for each cell.
    template <class Visit>
    void VisitCells(int row, int firstColumn, int lastColumn, Visit visit);
    // The cell, or nullptr when nothing was ever written to it.
    const CCellData* FindCell(int row, int column) const;
    // The row's cells taken whole, given in any column order (of two cells of one column the later
    // stays): how a reader puts in the rows it gathered, in one sort per row.
    void SetRow(int row, CRowCells cells);
    // One past the last row and column that hold a cell (0 for an empty sheet).
    int RowCount() const { return m_rows.empty() ? 0 : m_rows.rbegin()->first + 1; }
    int ColumnCount() const;
    // One past the last column of the row that holds a cell (0 for a row without cells).
    int RowWidth(int row) const;
    // The rows that hold cells, by row.
    const std::map<int, CRowCells>& Rows() const { return m_rows; }
    // The cells that exist, in row and then column order.
    std::size_t CellCount() const;

    // The cells put into one block of bytes: a few bytes for each cell beside its text, where the
    // record of a cell held takes 48 and a text longer than the record holds a heap block more. A
    // reading that keeps many worksheets until it comes to each (the import) keeps them so, and
    // puts back the one it comes to. A packed sheet holds no row for the calls above until Unpack
    // puts every cell back as it was.
    void Pack();
    void Unpack();
    bool IsPacked() const { return !m_packed.empty(); }
    // Calls visit(row, column, cell) for each cell packed, in row and then column order, until it
    // returns false.
    void VisitPacked(const std::function<bool(int row, int column, const CCellData& cell)>& visit) const;

private:
    // The row looked up last: cells are mostly read and written row by row, and finding a row in
    // the map costs more than finding a cell in its row. It points into the map, so a copied or
    // moved sheet starts without it.
    struct CLastRow {
        CLastRow() = default;
        CLastRow(const CLastRow&) {}
        CLastRow(CLastRow&& other) noexcept { other.Forget(); }
        CLastRow& operator=(const CLastRow&)
        {
            Forget();
            return *this;
        }
        CLastRow& operator=(CLastRow&& other) noexcept
        {
            Forget();
            other.Forget();
            return *this;
        }
        void Forget()
        {
            row = -1;
            cells = nullptr;
        }
        int row = -1;
        CRowCells* cells = nullptr;
    };

    CRowCells* FindRow(int row) const;

    std::map<int, CRowCells> m_rows;
    mutable CLastRow m_last;
    std::string m_packed;  // the rows while packed
};

template <class Visit>
void CWorksheetData::VisitCells(int row, int firstColumn, int lastColumn, Visit visit)
{
    if (firstColumn > lastColumn)
        return;
    Cell(row, firstColumn);  // the row is then the one looked up last
    CRowCells& cells = *m_last.cells;
    auto first = std::lower_bound(cells.begin(), cells.end(), firstColumn,
                                  [](const CRowCell& cell, int column) { return cell.m_nColumn < column; });
    const auto at = static_cast<std::size_t>(first - cells.begin());
    const auto wanted = static_cast<std::size_t>(lastColumn - firstColumn + 1);
    // Every column of the span present: the cells are visited where they are.
    if (at + wanted <= cells.size() && cells[at + wanted - 1].m_nColumn == lastColumn) {
        for (std::size_t i = at; i < at + wanted; ++i)
            visit(cells[i].m_Cell);
        return;
    }
    // Otherwise the row is made anew in one pass: inserting each missing cell where it goes would
    // move the rest of the row once per cell, which a band across a wide row makes by the hundred.
    CRowCells merged;
    merged.reserve(cells.size() + wanted);
    std::move(cells.begin(), first, std::back_inserter(merged));
    std::size_t next = at;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        if (next < cells.size() && cells[next].m_nColumn == column)
            merged.push_back(std::move(cells[next++]));
        else
            merged.push_back(CRowCell{column, CCellData()});
        visit(merged.back().m_Cell);
    }
    std::move(cells.begin() + static_cast<std::ptrdiff_t>(next), cells.end(), std::back_inserter(merged));
    cells.swap(merged);
}

class CWorkbookData {
public:
    CStyleTable m_Styles;
    std::vector<std::unique_ptr<CWorksheetData>> m_Sheets;

    CWorksheetData& AddSheet(const std::string& name);
    // The sheet of that name (exact), nullptr when there is none.
    CWorksheetData* FindSheet(const std::string& name);
    int SheetCount() const { return static_cast<int>(m_Sheets.size()); }
};
