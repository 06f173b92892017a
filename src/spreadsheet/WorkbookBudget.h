#pragma once
// What reading one workbook may take: the bytes unpacked from its package (a part read twice
// counts twice), the bytes of one part (a part is parsed whole), its worksheets, rows and cells,
// and the text its cells hold (a shared text counts once per cell that shows it). A zip header may
// claim any size and a few bytes of XML may hold a cell far out or a part shared by many sheets:
// the reader counts what it takes as it goes and stops at the first limit passed, with a message
// that names it. Besides their number and their text, the memory the cells and rows take in the
// workbook held is counted (a cell's record, the heap block of a text longer than a string holds in
// itself, a row's entry): millions of cells of long numbers, each within the other limits, took
// more than 800 MB. The limits lie above the workbook of the largest device (40 z-segments of 20
// columns and 500 layers) and keep the memory of any read within a few hundred MB.

#include <cstdint>
#include <string>

// The workbook of the largest device unpacks to 144 MB, its largest sheet to 3.6 MB of 550000
// elements and attributes; it has 20640 rows and 3.3 million cells holding 10 MB of text, which
// take 160 MB of memory as the cells are held.
struct CWorkbookLimits {
    std::uint64_t m_nBytes = std::uint64_t(512) << 20;
    std::uint64_t m_nPartBytes = std::uint64_t(24) << 20;
    // Elements and attributes of one part: each is a node of tens of bytes once parsed.
    std::uint64_t m_nPartNodes = 1500000;
    std::uint64_t m_nSheets = 1000;
    std::uint64_t m_nRows = 250000;
    std::uint64_t m_nCells = 6000000;
    std::uint64_t m_nTextBytes = std::uint64_t(64) << 20;
    // The memory the cells and rows held take.
    std::uint64_t m_nCellMemory = std::uint64_t(256) << 20;
};

// What a reading has taken of the limits that add up over the workbook.
struct CWorkbookUse {
    std::uint64_t m_nBytes = 0, m_nSheets = 0, m_nRows = 0, m_nCells = 0, m_nTextBytes = 0, m_nCellMemory = 0;
};

class CWorkbookBudget {
public:
    explicit CWorkbookBudget(const CWorkbookLimits& limits = CWorkbookLimits()) : m_limits(limits) {}

    // Each takes its share and is false, with ErrorText naming the limit, once the workbook has
    // passed one; after that every call is false.
    // `bytes` more unpacked bytes of the part `name`, which then holds `partBytes`.
    bool TakeBytes(const std::string& name, std::uint64_t bytes, std::uint64_t partBytes);
    // A part of that many elements and attributes is to be parsed.
    bool TakeNodes(const std::string& name, std::uint64_t nodes);
    bool TakeSheet();
    bool TakeRow();
    bool TakeCell();
    bool TakeText(std::uint64_t bytes);
    // `bytes` more of memory that a cell or a row held takes.
    bool TakeCellMemory(std::uint64_t bytes);

    // Worksheets read side by side each take from a share of the budget, a budget of its own for
    // the rows, cells, text and cell memory of one worksheet (it takes no sheet and no bytes): one in `parts` of
    // what this budget has left beyond `given`, what the shares given out before hold. While the
    // shares given out are within what is left, the shares and this budget together hold no more
    // than the limits.
    CWorkbookBudget CellShare(const CWorkbookUse& given, std::uint64_t parts) const;
    // The rows, cells and text a share took, taken at once; false, taking nothing and refusing
    // nothing, when they would pass a limit.
    bool TakeCellsOf(const CWorkbookBudget& share);
    // The rows, cells and text a share may take, as a use of this budget.
    CWorkbookUse CellLimits() const;

    // The bytes one part may unpack to.
    std::uint64_t PartBytesLimit() const { return m_limits.m_nPartBytes; }
    const CWorkbookUse& Used() const { return m_used; }
    bool Exceeded() const { return !m_strError.empty(); }
    const std::string& ErrorText() const { return m_strError; }

private:
    // False when the workbook has passed a limit already or passes this one now.
    bool Take(std::uint64_t& used, std::uint64_t amount, std::uint64_t limit);
    // Notes the first limit passed; false.
    bool Refuse(const std::string& passed);

    CWorkbookLimits m_limits;
    CWorkbookUse m_used;
    std::string m_strError;
};
