#pragma once
// The values of a ".layer" file that the reader reads as numbers but that are none, or that are
// sizes no device can have: "w=abc" reads as 0, "d=" (no value) too, "d=1,5" as 1 (the characters
// after the number are dropped), "d=-1" as a layer of negative height, and a "layer" statement
// without "d" or a "column" statement without "w" as a size of 0; the device then draws as
// nothing, and a save writes the 0. The same holds of the other values a save always writes, which
// a file may leave out only to have them read as 0: a row's or a column's mesh ratio "r", a
// contact's "from", "to" and "contact_num", a rotation's "angle", the half of a VCSEL grating layer ("layer<k>", "index<k>") that
// the statement leaves out, and the variable of a material statement's symbol ("var_symbol2=y"
// without "var2"), which the reader puts at the symbol's place as 0. A row's or a column's mesh
// count left out or of 0 is no count: a save writes in its place a mesh the program makes from the
// mesh totals, with its own ratio instead of the one the file gives, and the open says so. An empty value counts only where the reader has no default for
// it (an empty "barrier=" is a barrier not given). The reader keeps reading them as it always has;
// the open names them, all in one message, so that the user knows which file, line and parameter
// to mend.
//
// The statements are checked as they were loaded (includes expanded). Only when some value is
// found is the file read once more for the file and physical line of each statement (the sweep
// index reader keeps both), so a sound file costs no second read.

#include "statements/KeywordLineList.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class CStatementPlaces;

struct CUnusableNumber {
    std::string m_strFile;    // the file that holds the statement (an included file for its lines)
    int m_nLine = 0;          // the statement's physical line there, from 1; 0 when not known
    std::string m_strParam;
    std::string m_strText;    // the value as written
    std::string m_strReason;  // "not a number, read as 0", "no value, read as 0", "read as 1",
                              // "less than 0.00001"
    bool m_bMissing = false;  // the statement has no such parameter at all
};

class CUnusableNumbers {
public:
    // The least size (height or width) the layer property sheet takes; a size below it is refused.
    static constexpr float kLeastSize = 1e-5f;
    // The report names at most this many values and counts the rest.
    static constexpr int kMostReported = 30;

    // Adds the unusable values of the statements loaded from the ".layer" file at path.
    // named, when given, gets the index of every statement named.
    // places, when given, is shared with the other reports of the file (read once for all).
    // namedParams, when given, gets each statement index with the parameter named for it.
    void Collect(const CKeywordLineList& lines, const std::string& path, std::set<int>* named = nullptr,
                 CStatementPlaces* places = nullptr, std::set<std::pair<int, std::string>>* namedParams = nullptr);

    // True when this report names the parameter of the statement written with no value ("d=").
    static bool NamesEmptyValue(const CKeywordLine& line, const std::string& name);

    bool IsEmpty() const { return m_Values.empty(); }
    const std::vector<CUnusableNumber>& Values() const { return m_Values; }
    // The message: a first line, then one line per value ("<file>, line <n>: <param>=<text>
    // (<reason>)", or "<param> missing (read as 0)").
    std::string Report() const;

private:
    std::vector<CUnusableNumber> m_Values;
};
