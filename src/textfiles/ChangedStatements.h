#pragma once
// The statements of a ".layer" file whose meaning a save with no edit would change: the file as it
// was loaded (includes expanded) is set beside the text a save would write in its place, read back
// the same way, and the two are paired statement by statement. A statement that the save writes
// with another keyword or another value of a parameter (numbers compared as numbers, layout
// ignored, a parameter left out at the value its absence reads as counting as the same) is "read
// as" what the save writes; one the save leaves out is "not read"; one the save writes elsewhere is
// moved. Statements the save adds (a rotation the file left out, the material of a cell the file
// did not give) state nothing the user wrote and are not named, but for one the file gives under a
// slipped keyword ("rotaton"): that statement is noted with what the save adds in its stead. A
// statement the device holds once, or a column or row, that the save writes with other values is
// read as what the save writes, not left out.
//
// Whatever the reader misreads, today or after a change, shows here: the check does not know how
// the reader reads, only what the save makes of it.

#include "statements/KeywordLineList.h"

#include <string>
#include <vector>

class CMacroList;

struct CChangedStatement {
    int m_nIndex = 0;            // the statement's index in the loaded list
    std::string m_strReason;     // "read as layer d=1. n=4 r=1", "not read", ...
};

// What the save's text does with one word of a loaded statement: a word of the file it does not
// write ("rr=1 left out by a save"), a value it writes that the file left out ("insulator_macro
// missing (read as yes)"), or the whole statement left out or written elsewhere. A statement the
// open names for its words is named with these too, so that the user knows what a save would
// make of what was written.
struct CSaveNote {
    int m_nIndex = 0;         // the statement's index in the loaded list
    std::string m_strParam;   // the parameter whose value the save supplies; "" for any other note
    std::string m_strText;
};

class CChangedStatements {
public:
    // How far the pairing looks ahead for the partner of a statement that the save left out or
    // wrote in addition; a misreading moves few statements.
    static constexpr int kLookAhead = 12;
    // The note of a statement a save does not write at all.
    static constexpr char kWholeStatementLeftOut[] = "the whole statement left out by a save";

    // Pairs the loaded statements with those a save writes (saved, loaded back from its text) and
    // returns the loaded ones whose meaning changed, in file order. macros tells the symbols a
    // material statement may leave out (null: none).
    // notes, when given, gets what the save does with the words of each loaded statement.
    static std::vector<CChangedStatement> Find(const CKeywordLineList& loaded, const CKeywordLineList& saved,
                                               CMacroList* macros, std::vector<CSaveNote>* notes = nullptr);

    // True when the statements the writer makes of the device as read (fresh, before a merge puts
    // them into the file's text) say, one by one and in their places, what the loaded statements
    // say (the lines a deck's save writes into its z-segments' files aside, which the writer does
    // not make and a save keeps): the file was read as it is written, and a save keeps every
    // statement of it. False tells nothing; the text a save writes then shows what changes. fresh
    // is taken into the form the save writes (a row's doping moved into its material statements).
    static bool ReadAsWritten(const CKeywordLineList& loaded, CKeywordLineList& fresh, CMacroList* macros);

    // True when the two statements say the same thing.
    static bool SaySame(const CKeywordLine& a, const CKeywordLine& b, const class CReaderDefaults& defaults);

private:
    // Find; with firstChangeOnly, the changes up to the first that is no line a deck's save writes
    // itself (what ReadAsWritten needs to know).
    static std::vector<CChangedStatement> FindChanges(const CKeywordLineList& loaded, const CKeywordLineList& saved,
                                                      CMacroList* macros, bool firstChangeOnly,
                                                      std::vector<CSaveNote>* notes = nullptr);
};
