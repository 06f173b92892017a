#pragma once
// CChangedStatements::ReadAsWritten, made while the writer writes. The writer hands its
// statements over a part at a time (what comes before the first row, each row, what comes after
// the last), and each part is paired at once with the next statements of the file and dropped:
// the file's statements never stand beside a whole second list of the device, which for a large
// file would be most of the memory an open touches.
//
// It answers only the plain case: every statement the writer makes says what the next statement
// of the file says, in the same place (a rotation the file leaves out aside), and the file's
// statements left over are the lines a deck's save writes itself. Anything else (a statement the
// save leaves out, adds or moves, a row's old-style doping) ends the check without an answer, and
// the whole list is compared instead.
// Where it answers, the whole list's pairing takes the same steps and answers the same.

#include "statements/KeywordLineList.h"
#include "textfiles/ChangedStatementParts.h"
#include "textfiles/ReaderDefaults.h"

#include <cstddef>
#include <optional>
#include <vector>

class CMacroList;

class CReadAsWrittenCheck {
public:
    // macros tells the symbols a material statement may leave out (null: none).
    CReadAsWrittenCheck(const CKeywordLineList& loaded, CMacroList* macros);

    // Pairs the next part of the writer's statements, in the writer's order, taking it into the
    // form a save writes (a row's doping moved into its material statements). The first part must
    // hold the "column" statements. False once the part does not pair, and from then on.
    bool Take(CKeywordLineList& written);

    // True when every part taken was paired and the file's statements left over are lines a
    // deck's save writes itself: the file is read as it is written. False tells nothing.
    bool ReadAsWritten() const;

private:
    bool Pair(const CKeywordLine& written, const changed_statements::CPlace& place);
    bool GiveUp();

    const CKeywordLineList& m_loaded;
    CMacroList* m_macros;
    std::vector<int> m_saying;                          // the loaded statements that say something
    std::vector<changed_statements::CPlace> m_places;   // where each loaded statement stands
    std::size_t m_next = 0;                             // the next of m_saying to pair
    changed_statements::CPlace m_writtenPlace;          // where the next written statement stands
    std::optional<CReaderDefaults> m_defaults;          // made of the first part's column statements
    bool m_fileHasRotation = false;
    bool m_gaveUp = false;
};
