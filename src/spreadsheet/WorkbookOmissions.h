#pragma once
// What of a device the workbook has no place for. The layout carries a fixed part of a z-segment's
// ".layer" text: the header's two comment lines, the remark lines of the layers, and of the column,
// layer, material, grating, bottom and top contact statements and included structures the
// parameters its cells hold. A device imported from the workbook is without everything else. So
// the export walks each z-segment's text as a save writes it and names, sheet by sheet, all that
// stands outside that part: statements of other kinds (VCSEL sections, labels, side contacts, any
// the program does not know), parameters no cell holds (a contact's barrier, a layer's Gaussian
// tail, "solve_wave=no", a user's own, the variables' symbols of a macro the open file defines for
// itself), other comment lines and a rotation other than none. What
// is left out is named by the words of the file: "barrier of bottom_contact".

#include <string>
#include <vector>

class CKeywordLine;
class CKeywordLineList;

class CWorkbookOmissions {
public:
    // Notes what of z-segment `zseg` (from 0, the sheet "Sheet<zseg + 1>") the workbook leaves out;
    // statements: its text as a save writes it, included files expanded.
    void Collect(int zseg, const CKeywordLineList& statements);
    // A parameter of z-segment zseg that the cells hold only in part ("avar1 of layer_mater": the
    // values of a macro the library does not know, which its cell leaves out).
    void NoteParameter(int zseg, const std::string& what);
    // Notes what of a deck the workbook leaves out: of the deck's own statements (without the files
    // it includes) the cells carry each z-segment's z extent, z planes and taper points, and the
    // deck's frame, its material blocks and its mesh files are written anew by an import. Any other
    // statement comes back only where the deck an import writes (importedDeck) holds it as it
    // stands.
    void CollectDeck(const CKeywordLineList& deck, const CKeywordLineList& importedDeck);
    // A number of z-segment zseg that its cell holds shortened ("work_function of bottom_contact":
    // the cell gives it to single precision), which an import gives back so.
    void NoteShortened(int zseg, const std::string& what);
    // A layer's remark that holds ",##Layer" before its end: the cell holds it cut there, where a
    // remark's layer tag begins.
    void NoteCutRemark(int zseg, int layer);
    // A file the material block of z-segment zseg includes, which holds statements: the workbook
    // has no place for them.
    void NoteMaterialFile(int zseg, const std::string& file);
    // The notice: a first line, then a line per sheet that leaves something out; "" when the
    // workbook carries the device whole.
    std::string Describe() const;
    void Clear()
    {
        m_Sheets.clear();
        m_Deck = CDeck();
    }

private:
    // What one sheet leaves out, in the order of the notice's groups.
    struct CSheet {
        int zseg = 0;
        std::vector<std::string> vcsel, labels, sideContacts, rotation, comments, statements, parameters, shortened,
            cutRemarks, materialFiles;
    };
    // What the deck leaves out besides its z-segments.
    struct CDeck {
        std::vector<std::string> statements, parameters, comments;
    };
    // The sheet of the z-segment, made when there is none yet.
    CSheet& SheetOf(int zseg);
    static void NoteStatement(const CKeywordLine& line, CSheet& sheet);
    static void NoteParameters(const CKeywordLine& line, CSheet& sheet);
    // A variable's symbol of a macro known from the open file only, which the import cannot give
    // back from the macro's name.
    static bool SymbolOfFileMacro(const CKeywordLine& line, const std::string& name);
    // Adds the text once.
    static void Add(std::vector<std::string>& list, const std::string& text);

    std::vector<CSheet> m_Sheets;
    CDeck m_Deck;
};
