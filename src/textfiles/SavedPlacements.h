#pragma once
// Where the text a save writes puts the statements the reader places by their order. The open
// tells the user that a statement is read for another column than it names ("read as column 1 of
// layer row 5"); what counts is the device after a save, so the open sets that reading beside the
// text a save with no edit writes, as the next open reads it: the "column" statement of that
// place, or the material statement of that cell, counted as the reader counts them. Where that
// statement does not say what the file's statement says, read for that column, the open names
// what the save writes there instead.

#include "statements/KeywordLineList.h"
#include "textfiles/ReaderDefaults.h"

#include <string>
#include <vector>

class CMacroList;

class CSavedPlacements {
public:
    // saved: the text a save writes, loaded back; macros tells the symbols a material statement may
    // leave out (null: none). saved must outlive this.
    CSavedPlacements(const CKeywordLineList& saved, CMacroList* macros);

    // "" when the saved text holds, at the place the reader gives `statement` (column from 1; row
    // from 0, or -1 for a "column" statement), a statement that says what it says once read for
    // that column; otherwise what the save writes there ("a save writes ... there", or "a save
    // writes no ... there").
    std::string WhatSaveWrites(const CKeywordLine& statement, int column, int row) const;

    // True when the saved text holds a statement written as this one, word for word.
    bool WritesWordForWord(const CKeywordLine& statement) const;

    // True when the saved "layer" statement of the row (from 0, by count) gives the parameter
    // with this value, as a number or as text.
    bool RowWrites(int row, const CKeywordParam& param) const;
    // True when the saved "layer" statement of the row gives the parameter at all.
    bool RowGives(int row, const std::string& name) const;

private:
    const CKeywordLine* StatementAt(const std::string& keyword, int column, int row) const;

    const CKeywordLineList& m_saved;
    CReaderDefaults m_defaults;
    std::vector<int> m_columns;    // the saved "column" statements, in order
    std::vector<int> m_materials;  // the saved "layer_mater" statements, in order
    std::vector<int> m_rows;       // the saved "layer" statements, in order
};
