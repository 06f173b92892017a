#pragma once
// The ".layer" texts a spreadsheet import has loaded into the z-segments, for the deck save that
// ends the import. The save merges the statements it writes of each z-segment into the text the
// z-segment was read from; of a plain text (CLayerFileUpdater::IsPlainFile) read just now, the
// model writes back what each statement says, so the merge keeps every statement and writes the
// text in the form it gives every file (CLayerFileUpdater::PlainFileAsMerged). That form is taken
// without writing and merging the statements, as long as the z-segment still holds what was read:
// a mesh count the save fills in or raises to its floor, or any other value that changed since
// the load, makes the save merge as always.

#include "model/ZSegment.h"
#include "statements/KeywordLineList.h"

#include <cstdint>
#include <string>
#include <vector>

class CMacroList;

class CImportedLayerTexts {
public:
    // Notes z-segment n as read just now from lines (its material set's lines, without includes)
    // with the macro list at its generation then. A text that is not plain is noted as such.
    void NoteLoaded(int n, const CZSegment& segment, const CKeywordLineList& lines, bool hasIncludes,
                    CMacroList& macros);
    // The text the merge writes of z-segment n's lines: true when n was noted as plain, its lines
    // are those noted and it holds every value it held then, with the macro list unchanged.
    bool MergedText(int n, const CZSegment& segment, const CKeywordLineList& lines, std::uint64_t macroGeneration,
                    std::string& bytes) const;

private:
    // A digest of what the statement writer reads of a z-segment: every number's bits and every
    // text, in the writer's order. A value that changed changes it but for a chance of one in 2^64.
    static std::uint64_t DigestOf(const CZSegment& segment);

    struct CNoted {
        bool plain = false;
        const CKeywordLineList* lines = nullptr;
        std::uint64_t macroGeneration = 0;
        std::uint64_t digest = 0;
    };
    std::vector<CNoted> m_noted;
};
