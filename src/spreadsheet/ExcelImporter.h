#pragma once
// Reads a workbook of the export's layout back into a device. Each worksheet becomes one ".layer"
// file beside the workbook ("dev.layer", "dev2.layer", ..., the names the deck's save gives its
// z-segments' files, so that saving the imported deck keeps them), which the document then loads into
// the z-segment of the same index; in the 3-D editor every worksheet (at most 40) is converted,
// its 3d-Geometry block is copied into the z-segment's parameters and the device is saved as the
// ".sol" deck "dev.sol", in the layer builder only the first worksheet is read.
//
// No cell text reaches a statement unchecked: a number must read wholly as one, a name must be one
// token; a cell that fails is named in a message ("Sheet2!C14: '0.5 d=9' is not a number") and
// its text left out. The cells are read by their places only where the worksheet's frame (its
// headings, labels and empty rows, ImportFrame.h) is where the layout puts it; a cell out of its
// place is named and nothing is imported, and each cell the import does not take is named as not
// imported. The files of one import (each worksheet's, each included structure's and, in
// the 3-D editor, the deck with its files) are prepared in one file set and put in place together
// at the end: an import that fails or is refused anywhere leaves every file as it was. The
// document loads each worksheet's file from its prepared bytes.
//
// The import works one z-segment at a time: the worksheets are read once, as the workbook is
// opened (ImportWorkbook.h), and each is converted, loaded and, in the 3-D editor, its file built
// as the deck save will write it, before the next; a worksheet's cells are dropped once it is
// converted, so that what the import holds beyond the device is the worksheets still to come and
// the prepared files.
//
// The members are spread over sources by subject:
//   ExcelImporter.cpp          the driver: worksheets, overwrite questions, files, the document
//   ExcelImporterLayers.cpp    column and layer rows, included structures
//   ExcelImporterMacros.cpp    bulk and active macro cells (with their grating references)
//   ExcelImporterContacts.cpp  bottom and top contacts, the 3d-Geometry block

#include "document/ImportedLayerTexts.h"
#include "document/LayerColourWalk.h"
#include "model/ZSegmentParams.h"
#include "platform/FileTransaction.h"
#include "spreadsheet/DeviceSheetBase.h"
#include "spreadsheet/ImportMessages.h"
#include "spreadsheet/ImportSheet.h"
#include "statements/KeywordLine.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CImportWorkbook;
class CMacroList;
class CTessaronDoc;

using CStatementVector = std::vector<CKeywordLine>;

class CExcelImporter : public CDeviceSheetBase {
public:
    // The document holds this many z-segments: later worksheets are refused.
    static constexpr int kMaxWorksheets = 40;
    static constexpr int kColumnHeadingRow = 3;
    static constexpr int kLayerHeadingRow = 6;

    // is3dMode: the 3-D device editor runs (every worksheet, the 3d-Geometry block, the deck).
    explicit CExcelImporter(bool is3dMode);

    // The document that loads the files; without one nothing is loaded and no deck saved.
    void SetDocument(CTessaronDoc* doc);
    // Converts and loads the workbook; returns the path the document takes as its own ("dev.sol"
    // or "dev.layer"), also when the import failed (GetStatus then says so).
    std::string Import(const std::string& path);
    // 1 while the import goes on, 0 once it failed or the user refused to overwrite a file.
    int GetStatus() const { return m_nStatus; }
    // True when no file was at path before the import began, when the import has prepared the
    // file already (the question was asked then), when it is the path just confirmed, or when the
    // user says Yes.
    bool ConfirmOverwrite(const std::string& path);
    // Prepares the ".layer" file of one worksheet: false (status 0) when it is not to be written.
    bool ConvertSheet(const CImportSheet& sheet, const std::string& outPath);
    // A row of the blocks above the grating blocks (layers, contacts, included structures).
    void NoteLastRow(int row);
    int GetLastRow() const { return m_nLastRow; }

    // --- Columns and layers (ExcelImporterLayers.cpp) ---
    void WriteColumnLines(const CImportSheet& sheet, int columns, CStatementVector& out);
    // The row after the first row without layers, or -1 when an included file was not to be
    // overwritten.
    int WriteLayerLines(const CImportSheet& sheet, int columns, CStatementVector& out);
    // A contact layer's material statement put into the form a save writes it in.
    static void WriteContactInFileForm(CKeywordLine& material);
    // Names a contact layer's cell whose number or type the file form cannot keep (status 0).
    void CheckContactIdentity(const CImportSheet& sheet, int row, int block, const CKeywordLine& material);
    // The contact number and type a contact layer's statement leaves out, given as they are read.
    static void GiveContactIdentity(CKeywordLine& material);
    // The text when it reads wholly as a number; otherwise the cell is named and nothing is
    // imported: a statement without the value would be read with 0 in its place.
    std::string NeededNumber(const CImportSheet& sheet, int row, int block, int offset, const std::string& text);
    // The column's width as the file gives it: `width`, or the lower width of the column's first
    // layer where that gives another (named; m_OmittedEdgeWidths then keeps `width` for the block).
    std::string WidthOfFirstLayer(const CImportSheet& sheet, int block, const std::string& width);
    // The width a layer of the block gives an edge it leaves out; "" where that is the column's.
    std::string OmittedEdgeWidth(int block) const;
    // The parameters that give a layer's left-out edges the width of its column cell, where the
    // column statement gives another; "" elsewhere. lower, upper: the edges the cell gives.
    std::string OmittedEdges(int block, const std::string& lower, const std::string& upper);
    // The row of the first layer: the first layer row, or the first row of the structure it
    // includes; 0 when it includes none that is found.
    static int FirstLayerRow(const CImportSheet& sheet);
    // The mesh parameters of a column mesh cell; false when it is no whole count and 1 or 2 more
    // numbers.
    static bool AppendColumnMesh(const std::string& text, std::string& out);
    // The thickness cell of a row's first column, as a later column's is checked against it.
    struct FirstThickness {
        bool read = false;
        std::string text;      // the cell as read
        bool number = false;   // its thickness (before a ",") is a number
        float held = 0.0f;     // the thickness as the layer's record holds it
    };
    std::string AppendThickness(const CImportSheet& sheet, int row, int block, const std::string& text,
                                FirstThickness& first);
    // "" after naming the cell when it is empty or no whole count and 1 or 2 more numbers.
    static std::string AppendLayerMesh(const CImportSheet& sheet, int row, const std::string& text);
    // The count, ratio and shift centre of a mesh cell; none when it is no whole count and 1 or 2
    // more numbers.
    static std::vector<std::string> MeshParts(const std::string& text);
    // Names a later column's thickness (status 0) when it is not the row's, its first column's.
    // first: that of the row, read on the first call for the row.
    void CheckRowThickness(const CImportSheet& sheet, int row, int block, const std::string& d, FirstThickness& first);
    // Names the number cell (offset 0) of a column block in the row when it holds another number
    // than that of its column or layer (`what`): the import takes the cells by their places.
    static void CheckPlaceNumber(const CImportSheet& sheet, int row, int block, int number, const char* what);
    // Names an include reference whose number (before the ';') is not the layer number `number` of
    // its place.
    static void CheckReferenceNumber(const CImportSheet& sheet, int row, int number);
    // Names a later column's mesh cell (status 0) when it gives another mesh than the row's first.
    void CheckRowMesh(const CImportSheet& sheet, int row, int block);
    // "" after a message for a cell that is no "n,<number>" or "p,<number>".
    static std::string AppendDoping(const CImportSheet& sheet, int row, int block, const std::string& text);
    // Names a remark cell that comes back otherwise than it stands: one with a line break whose later
    // line has no '$' of its own or with a carriage return alone, or one that holds ",##Layer".
    static void NameRemarkReadOtherwise(const CImportSheet& sheet, int row, int block, const std::string& text);
    // "$" lines of a remark cell, one per line of it; suffix goes on the last one.
    static void AppendRemark(const std::string& text, const std::string& suffix, CStatementVector& out);

    // --- Macro cells (ExcelImporterMacros.cpp) ---
    std::string AppendBulkMacro(const CImportSheet& sheet, int row, int block, const std::string& text);
    // The active part; grating receives a "grating_compos" statement text or "".
    std::string AppendActiveMacro(const CImportSheet& sheet, int row, int block, const std::string& text,
                                  std::string& grating);
    // " grade_var=i grade_from=.. grade_to=.." of a range value, "" for any other.
    static std::string AppendGrade(const std::string& value, int i);
    // A range is two numbers joined by a dash that is neither leading nor after an exponent's e.
    static bool HasInnerDash(const std::string& value);
    // A range value with each end as the layer holds it (a float), an end read otherwise named.
    static std::string GradeAsHeld(const CImportSheet& sheet, int row, int block, const std::string& value);
    bool IsOldStyleMacro(const std::string& name, const std::string& values);

    // --- Contacts and z-segment data (ExcelImporterContacts.cpp) ---
    // The contact rows below the headings: false (status 0) after naming a row that is none (no
    // edge, or another than bottom and top), or a contact row below the empty row that ends a
    // column's contacts.
    bool CheckContactRows(const CImportSheet& sheet, int startRow, int columns);
    void WriteBottomContactLines(const CImportSheet& sheet, int startRow, int columns, CStatementVector& out);
    void WriteTopContactLines(const CImportSheet& sheet, int startRow, int columns, CStatementVector& out);
    void WriteSolSegments(const CImportSheet& sheet);
    // " contact_num=<n>" of a contact's number cell; "" after naming a cell that holds no whole
    // number.
    static std::string ContactNumber(const CImportSheet& sheet, int row, int block, const std::string& text);

    static void Append(CStatementVector& out, const std::string& text);
    // The statements as the file holds them: wrapped, each line ended by CR LF.
    static std::string StatementBytes(CStatementVector& lines);
    // The same of several lists, one after the other.
    static std::string StatementBytes(const std::vector<CStatementVector*>& parts);

private:
    // The worksheet's own file: header, columns, bottom contacts, layers, top contacts, end.
    std::string BuildSheetText(const CImportSheet& sheet, bool& ok);
    static int CountColumnBlocks(const CImportSheet& sheet);
    // False (status 0) after naming the first block past the columns a z-segment holds.
    bool FitsColumnLimit(const CImportSheet& sheet, int columns);
    // False (status 0) after naming the row's thickness cell when its layer is past the layers a
    // column holds.
    bool FitsLayerLimit(const CImportSheet& sheet, int row, int layerNumber);
    // How many of the first `count` worksheets become z-segments: worksheets that hold nothing
    // after the last one that holds something are left out; 0 after a message naming the sheet
    // when one of those before has no column (or there is none with columns), as a z-segment
    // without columns can be neither saved nor loaded again.
    int CountDeviceSheets(const CImportWorkbook& workbook, int count) const;
    // In the layer builder: each worksheet after the first that holds cells is named in the summary.
    void NameSheetsAfterTheFirst(const CImportWorkbook& workbook);
    // The row where the layout puts the 3d-Geometry block's label "Z-segment_num", given by the
    // first of its title and labels in column A below the rows read; -1 when there is none; -1
    // with status 0 after naming a taper label that stands without the block, or a label outside
    // column A.
    int FindGeometryLabel(const CImportSheet& sheet);
    // Names a label of the 3d-Geometry block outside column A from row `first` on, the status 0.
    void NameGeometryOutOfColumn(const CImportSheet& sheet, int first);
    // Names a 3d-Geometry block whose title (the row above `label`) is not where the layout puts
    // it below the blocks read before; it is read where it stands.
    void NameGeometryMoved(const CImportSheet& sheet, int label);
    // Names each grating block read whose tag stands elsewhere than the layout puts it: two rows
    // below the blocks above the grating blocks, each next block of a column two rows below the
    // one before it. The blocks are read where they stand.
    void NameGratingBlocksMoved(const CImportSheet& sheet);
    // The block's title and labels around the label row: false after naming each one cleared or
    // changed.
    bool CheckGeometryLabels(const CImportSheet& sheet, int label);
    // Reads the block at the label row into params; false (status 0) after naming a cell that
    // leaves the block short of a value, out of its frame, or out of the z-segments' order.
    bool ReadGeometry(const CImportSheet& sheet, int label, CZSegmentParams& params);
    // The taper points below the z range, from row `first`; false as ReadGeometry.
    bool ReadTaperPoints(const CImportSheet& sheet, int first, CZSegmentParams& params);
    // Names each cell of a taper row whose label cell is empty.
    void NameCellsBesideEmptyTaperLabel(const CImportSheet& sheet, int row);
    // The z position of the cell as the deck the import writes holds it (to six decimals); a
    // value finer than that is named.
    static double PositionAsSaved(const CImportSheet& sheet, int row, const std::string& text);
    // True when a z-segment starting at `from` (the text of the row's cell) starts where the one
    // of the worksheet before ends or later; false (status 0) after naming the cell.
    bool FollowsZBefore(const CImportSheet& sheet, int row, const std::string& text, double from);
    // In the 3-D editor, of a worksheet without the block: its z-segment keeps the z range of the
    // load, which must follow the one before as well (status 0 after naming the worksheet).
    void FollowWithoutGeometry(const CImportSheet& sheet);
    // Once every worksheet is loaded: a deck keeps taper points only when every z-segment has as
    // many. When they do not, each taper cell is named as not imported and the z-segments are
    // left without taper points, as the deck is written.
    void DropUnequalTaperPoints();
    // In the layer builder: the 3d-Geometry block at the label row is named, not imported.
    void NameGeometryNotImported(const CImportSheet& sheet, int label);
    // True when a deck can name its files after the deck's name (always in the layer builder);
    // false (status 0) after a message saying why not.
    bool DeckCanCarryName(const std::string& deck);
    // True when no file the import writes (see m_OwnFiles) stands where a folder is; false
    // (status 0) after a message naming the folder.
    bool OwnFilesAreNoFolders();
    // Converts and loads worksheet i (from 0) into m_strOutPath; false when the import ends.
    bool ImportSheet(const CImportSheet& sheet, int i);
    // The files an included structure may not be written over: the workbook, and those the import
    // writes besides included structures (each worksheet's, and in the 3-D editor the deck and the
    // files the deck's save writes with them).
    void NameOwnFiles(const CImportWorkbook& workbook, const std::string& stem, const std::string& result, int count);
    // True (status 0) after a message naming the collision when the included file `name` of the
    // row is one of those files (the one would take the other's place), or lies in a folder of the
    // name of one.
    bool IncludesOwnFile(const CImportSheet& sheet, int row, const std::string& name);
    // Makes each folder of a relative file name below the workbook's folder that does not exist
    // yet, so that the file can be put there; false (status 0) after a message when one cannot be
    // made. A failed import removes them again.
    bool MakeFoldersOf(const std::string& name);
    // Whether a folder of the name's path is a file the import has prepared (another structure's).
    bool GoesBelowStagedFile(const std::string& name) const;
    // Puts the prepared files in place (with the deck in the 3-D editor); status 0 after a message
    // when they are not.
    void PutFilesInPlace(const std::string& result);
    void RemoveMadeFolders();
    // Prepares the file of the included structure whose heading is at headingRow; name may become
    // a name apart (see IncludeNameApart).
    bool WriteIncludedLayerLines(const CImportSheet& sheet, int row, int headingRow, int columns, std::string& name,
                                 int& layerNumber);
    // The name the structure of the row, of these bytes, is written under: its own, unless an
    // earlier worksheet's structure of that name has other layers. That one keeps the name and this
    // one goes under a name of its own, numbered on as a save names an include copy apart, which
    // its worksheet's file includes; the cell is named with both.
    std::string IncludeNameApart(const CImportSheet& sheet, int row, const std::string& name,
                                 const std::string& bytes);
    // The path is one of m_OwnFiles.
    bool IsOwnFile(const std::string& path) const;
    // False (status 0) after naming each thickness cell a layer row lacks: one of a column while
    // another column has its thickness, or one of a column whose other cells hold a layer.
    bool HasThicknessInEveryColumn(const CImportSheet& sheet, int row, int columns);
    static bool HoldsLayerCells(const CImportSheet& sheet, int row, int block);
    // Names each cell of the block's row, offsets 0 to lastOffset, that holds something: `what` of it.
    static void NameCellsOfRow(const CImportSheet& sheet, int row, int block, int lastOffset, const std::string& what);
    // The statements of one layer row (all blocks); false when no block has a thickness, or (status
    // 0) when the row lacks a thickness.
    bool ConvertLayerRow(const CImportSheet& sheet, int row, int columns, bool included, int layerNumber,
                         CStatementVector& out, std::string& layer);
    void WriteContactLines(const CImportSheet& sheet, int startRow, int columns, const char* keyword,
                           const char* edge, const char* where, CStatementVector& out);
    bool LoadIntoDocument();
    // In the 3-D editor: the loaded z-segment's unset mesh counts filled in, as a save of it fills
    // them, before the deck save raises the counts below their floor.
    void FillMeshCounts();
    // Keeps a valid mesh cell (of the layer row at position `layer`, -1 for a column's) whose count
    // the deck save may change, for NameMeshCellsReadOtherwise.
    void NoteMeshCell(const CImportSheet& sheet, int row, int block, int offset, const std::string& text, int layer);
    // Names each mesh cell whose count the device holds otherwise than the cell gives it, with
    // what it is read as: a count below its floor that the deck save raised.
    void NameMeshCellsReadOtherwise();
    bool SaveDeck(const std::string& solPath);
    // How many values of a macro cell the deck save carries: the macro's count when the statement
    // names the variables by their symbols, else all a layer holds.
    static int ValuesCarried(int macroCount, bool withSymbols);
    // Names the macro cell with a value beyond those (once per cell) and ends the import: status 0.
    void RefuseUncarriedValues(const CImportSheet& sheet, int row, int block, int offset, const std::string& text,
                               int carried, bool& refused);
    // The number text of a macro value, reported and "" when it is none.
    std::string MacroValue(const CImportSheet& sheet, int row, int block, int offset, const std::string& value);

    CTessaronDoc* m_pDoc = nullptr;
    CMacroList* m_pMacroList = nullptr;
    bool m_b3dMode;
    int m_nLastRow = -1;
    // The row below the blocks above the grating blocks (the empty row that ends them).
    int m_nAboveGratings = -1;
    // The grating blocks read from the worksheet: column block and tag row.
    std::vector<std::pair<int, int>> m_GratingTags;
    int m_nSheetIndex = 0;
    std::string m_strOutPath;
    std::string m_strLastConfirmed;
    int m_nStatus = 1;
    std::vector<std::string> m_LayerPaths;  // the files loaded, by z-segment
    std::vector<std::pair<std::string, std::string>> m_OwnFiles;  // path, what it is
    CFileTransaction m_Files;               // every file of the import, put in place at its end
    CImportMessages m_Messages;             // the cell faults of every worksheet, told at the end
    // By column block of the worksheet being read, the width its column cell gave where the column
    // statement gives its first layer's lower edge instead; "" where the two are one. A layer that
    // leaves out an edge is given that width in so many words.
    std::vector<std::string> m_OmittedEdgeWidths;
    std::vector<bool> m_TrapezoidBelow;  // by block: the last layer read there has edges apart
    // The end of the z range of the last worksheet with a 3d-Geometry block: the next starts there
    // or later.
    struct ZRangeEnd {
        bool set = false;
        double to = 0.0;
        std::string where;  // the cell and its text, or the worksheet without the block
    } m_ZBefore;
    // The taper cells read into the z-segments, for when the deck cannot keep them.
    struct TaperCell {
        int zsegment;
        std::string cell;
        std::string text;
    };
    std::vector<TaperCell> m_TaperCells;
    std::vector<std::string> m_MadeFolders;  // made for included files, outermost first
    // The included structures prepared, by path (ComparablePath): their bytes, the cell that first
    // included them, and the path (ComparablePath) and name the cells gave them.
    struct IncludedFile {
        std::string bytes;
        std::string cell;
        std::string original;
        std::string name;  // the name written, relative to the workbook's folder
    };
    std::map<std::string, IncludedFile> m_IncludedFiles;
    // A mesh cell as the statements give it, to be compared with the device the import leaves.
    struct MeshCell {
        int zsegment;  // -1 while its worksheet is converted
        int column;
        int layer;     // the layer row's position, -1 for a column's mesh
        std::string cell;
        std::string text;
    };
    std::vector<MeshCell> m_MeshCells;
    // The colour pass over the z-segments loaded so far, which each load continues.
    CLayerColourWalk m_Colours;
    // The statements the last worksheet's file was laid out from, until the document loads it.
    CStatementVector m_LaidOut;
    // In the 3-D editor: the texts loaded, for the deck save.
    CImportedLayerTexts m_ImportedTexts;
};
