#pragma once
// Merges the statements freshly written for one z-segment (the fresh list) into the lines its
// ".layer" file had when it was loaded (the old list), so that a save keeps what the program does
// not own: comments, unknown statements, the user's own parameters and layout, and include
// statements whose files are unchanged.
//
// Use: construct, SetPath (the file being written), SetMacroList, SetLoadContext (the include table
// and folder the old lines were read with: the z-segment's material set), Update(old lines, fresh
// statements, empty result), store the result with the numbered store (CKeywordLineList::Serialize).
// Included files written back as their include statement go along from the context's include
// folder to the folder of the path: the updater writes nothing itself, it lists the copies
// (IncludedFileCopies) for the caller to put in place together with the saved file. One that cannot
// be copied there (a name outside that folder, such as "../shared/a.inc") is named by a path from
// the new folder instead, and one that cannot be reached at all is written into the file, so that
// the saved file always opens again.
//
// Working numbers during Update (m_nLine):
//   old list:   >= 0 not yet written, -1 copied to the result, -(load number) merged with a fresh one
//   fresh list: -1 done, -2 structure statement without an old partner, >= 0 partner's load number

#include "statements/KeywordLine.h"
#include "statements/KeywordLineList.h"
#include "statements/LoadContext.h"
#include "textfiles/MergeMemo.h"
#include "textfiles/ReaderDefaults.h"

#include <climits>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CIncludeCopyPlan;
class CMacroList;

// The two default statements: a parameter whose name and value text equal one of theirs is left
// out of a written statement of the same keyword.
extern const std::string g_strLayerMaterDefault;
extern const std::string g_strZStructureDefault;

// True for a plain line (comment, block keyword, any statement the updater does not merge).
bool IsNonStructureLine(const CKeywordLine& line);

bool IsNumberText(const std::string& text);
bool IsDigitChar(char c);
// True when the two value texts say the same: numerically when the first is a number text, or when
// the second is one and the first begins with a number ("1,5" reads as 1); otherwise ignoring case;
// both are trimmed first.
bool CompareValueText(const std::string& a, const std::string& b);

// Removals of the statements that are regenerated from the model on every save.
void RemoveVcselSectionLines(CKeywordLineList& list);
void RemoveSideContactLines(CKeywordLineList& list);
void RemovePositionLines(CKeywordLineList& list);

class CLayerFileUpdater {
public:
    CLayerFileUpdater();
    virtual ~CLayerFileUpdater();

    // The file being written (or any file in its folder): included files are copied beside it.
    void SetPath(std::string path);
    // The application's macro list, which tells whether a material macro takes parameters (none:
    // every macro counts as unknown).
    void SetMacroList(CMacroList* macros) { m_pMacros = macros; }
    // What the last save of the same z-segment merged (none: every statement is merged). Update
    // takes the merges of unchanged statements from it and leaves this save's merges in it.
    void SetMergeMemo(CMergeMemo* memo) { m_pMemo = memo; }
    // The include statements of the old lines and the folder their files were read from (none
    // until set: every included block is then merged into the file).
    void SetLoadContext(const CLoadContext& loaded) { m_loaded = loaded; }
    // Included files whose copies go beside the saved file under names of their own, not the ones
    // their include statements give (the save was asked not to replace a file there, or cannot
    // write there): by the path a copy would take, the path it takes instead, below the same
    // folder as the saved file or the copy that includes it (a file name numbered on, or a folder
    // of the name numbered on where that is no folder to write into). The include statement
    // then names the copy: the saved file's, or that of the copy of the included file that includes
    // it (a statement continued over lines is not rewritten, and its file keeps its name).
    void SetCopyNames(const std::map<std::string, std::string>* names) { m_pCopyNames = names; }
    // The copies of included files the save plans for all the files it writes (none: this file's
    // copies alone). A copy whose path holds the copy of another file there goes under a name
    // apart, and this update's copies are added to the plan.
    void SetCopyPlan(CIncludeCopyPlan* plan) { m_pCopyPlan = plan; }
    void GetFolder(std::string& folder) const;
    std::string GetFolder() const;

    // Fills result (pass an empty list) from the old lines and the fresh statements; each include
    // statement of the load context is written once at most. Old statements the model cannot write
    // back (CUnreadStatements) are kept as written, in their place.
    void Update(CKeywordLineList old, CKeywordLineList& fresh, CKeywordLineList& result);
    // A plain file: no included file, and nothing but comments, one "begin_layer", "end_layer",
    // and "column", "layer" and material statements of the parameters a workbook gives them (a
    // bulk macro whose symbols the macro list gives, the column dopings in the "layer" statement).
    static bool IsPlainFile(const CKeywordLineList& old, CMacroList* macros);
    // The text Update writes of a plain file when every statement the model writes says what the
    // file's statement of the same place says, with the model's rotation angle.
    static std::string PlainFileAsMerged(const CKeywordLineList& old, double angle);
    // After Update: the included files the saved file names and needs beside it, by the path each
    // goes to, with the bytes it is to hold (those of the file it was read from).
    const std::map<std::string, std::string>& IncludedFileCopies() const { return m_includedCopies; }
    // After Update: the copies among them that SetCopyNames cannot give names of their own, by the
    // path each goes to. A file that includes such a copy names it by a statement nothing rewrites:
    // that file is there already and is not written (a hard link, a link to it), or its statement is
    // continued over lines.
    const std::set<std::string>& FixedCopyNames() const { return m_fixedCopyNames; }

    // Pairing and merge.
    void MatchStructureLines(CKeywordLineList& old, CKeywordLineList& fresh);
    // The old material statements in their order, when the old rows hold other counts of them than
    // the fresh rows with the same count in all (the reader took them by their count); else none.
    std::vector<int> MaterialsReadInOrder(const CKeywordLineList& old, const CKeywordLineList& fresh) const;
    // Writes the fresh statements of the kind (see KindCovering) not yet written, in their order;
    // with until, an old statement's index, only up to the one paired with it.
    void MergeStatement(CKeywordLineList& old, CKeywordLineList& fresh, CKeywordLineList& result,
                        std::string kind, int until = -1);
    void CopyPrecedingLines(CKeywordLineList& old, CKeywordLineList& result, int j);
    // CopyPrecedingLines, but for the comments that stand directly above the statement j.
    void CopyHeadLines(CKeywordLineList& old, CKeywordLineList& result, int j);
    // True when the two statements say the same. A parameter that one of them lacks and that the
    // other holds at the value the reader gives when it is absent is no difference (defaults).
    static bool IsSameStatement(const CKeywordLine& o, const CKeywordLine& f,
                                const CReaderDefaults& defaults = CReaderDefaults());
    void MergeParams(const CKeywordLine& o, const CKeywordLine& fresh, CKeywordLine& out);
    static void RebuildLineText(CKeywordLine& line);
    // The text of a statement written without an old partner: RebuildLineText, in the layout in
    // which the next save reads such a statement back.
    static void LayOutNewStatement(CKeywordLine& line);

    // Lookups of the old partner of a fresh statement; each returns the partner's index or -1 and
    // hands the partner's load number and source id to the fresh statement (-2 without partner).
    static void NormalizeValue(std::string& s);
    static int FindNthColumn(const CKeywordLineList& old, CKeywordLine& fresh);
    static int FindNthLayer(const CKeywordLineList& old, CKeywordLine& fresh, int n);
    static int FindLayerMaterOfColumn(const CKeywordLineList& old, CKeywordLine& fresh, int n);
    static int FindGratingComposOfColumn(const CKeywordLineList& old, CKeywordLine& fresh, int n);
    static int FindTopContact(const CKeywordLineList& old, CKeywordLine& fresh);
    static int FindBottomContact(const CKeywordLineList& old, CKeywordLine& fresh);
    static int FindNewDoping(const CKeywordLineList& old, CKeywordLine layerMater, CKeywordLine& fresh,
                             int n);
    static int FindVcselSection(const CKeywordLineList& old, CKeywordLine& fresh);

    // Default parameters.
    static bool RemoveMatchingParams(const CKeywordLine& pattern, CKeywordLine& s, bool matchValue);
    static void RemoveDefaultParamsOfLine(CKeywordLine& s);
    static void RemoveDefaultParams(CKeywordLineList& list);

    // Material and grating parameter clearing.
    static void ClearGratingMacroParams(CKeywordLineList& old);
    void UpdateLayerMaterPass(CKeywordLineList& old, const CKeywordLineList& fresh);
    void ClearLayerMaterParams(CKeywordLine& o, const CKeywordLine& f);
    // Whether o and f name the same old-style macro (no symbols on either side), whose variables
    // that f leaves out stay in the merged statement; and whether o's variable of that name is one.
    static bool KeepsUnwrittenVariable(const CKeywordLine& o, const CKeywordLine& f, const char* nameParam,
                                       const char* symbolStem);
    static bool KeepsOldVariable(const CKeywordLine& o, const CKeywordLine& f, const std::string& name);
    // The parameters a material statement's clearing removes, by what changed.
    static const CKeywordLine& LayerMaterClearingPattern(bool macroChanged, bool activeChanged);
    bool MacroSymbolsChanged(const CKeywordLine& o, const CKeywordLine& f);
    bool ActiveSymbolsChanged(const CKeywordLine& o, const CKeywordLine& f);
    std::map<std::string, bool> GetMergeFlags(const CKeywordLine& o, const CKeywordLine& f);

    // Regenerated statements.
    static bool GetRotation(const CKeywordLineList& list, double& angle);
    void UpdateRotation(CKeywordLineList& old, double angle);
    // Gives a "rotation" statement the one form a save writes it in: the angle with two decimals.
    static void SetRotationAngle(CKeywordLine& rotation, double angle);
    void InlineIncludesOnColumnChange(CKeywordLineList& old, CKeywordLineList& fresh);
    void PlaceSideContacts(const CKeywordLineList& fresh, CKeywordLineList& result);
    void PlaceColumnPositions(const CKeywordLineList& fresh, CKeywordLineList& result);
    void PlaceLayerPositions(const CKeywordLineList& fresh, CKeywordLineList& result);
    void UpdateVcselSections(const CKeywordLineList& fresh, CKeywordLineList& result);
    static void UpdateDopingParams(CKeywordLineList& list);
    static void RemoveNumberedLayerDopings(CKeywordLineList& list);

private:
    // An included block: the lines of one include statement of the main file together with the
    // lines of the files it includes in turn. Its lines all carry the block's source id.
    struct IncludeUnit {
        bool decided = false;  // the comparison with the fresh statements has been made
        bool same = false;     // every statement of the block says what the model says
    };

    void KeepUnreadStatements(CKeywordLineList& old);
    // By row (counted from 0 over the "layer" statements of the loaded lines), for each statement
    // of the keywords of the main file after it in turn: the lines that stood between it and its
    // row's "layer" statement or the statement of the keywords before it, but for those placed
    // later (placedLater, the column labels) and so not yet in the result when it is placed. Where
    // an included block stands between, the lines kept as text (comments, statements the reader
    // does not know) directly before it, when they follow its row or another of the keywords. The
    // placing passes put each statement after as many lines again: after the top contacts, a
    // rotation or a comment where the user put it there.
    static std::map<int, std::vector<int>> LinesAheadOfAnchored(const CKeywordLineList& old,
                                                                std::initializer_list<const char*> keywords,
                                                                std::initializer_list<const char*> placedLater);
    // The same for the column labels, by the column_num of the "column" statement they follow (1
    // when it names none): the lines between each label and that statement or the label before it.
    static std::map<int, std::vector<int>> LinesAheadOfColumnLabels(const CKeywordLineList& old);
    // For the VCSEL sections, by their row and type: how many of the row's material statements
    // stood above each section in the file, and how many comments directly above it after them,
    // so that one written below them is put back there.
    static std::map<std::pair<int, std::string>, std::vector<std::pair<int, int>>> MaterialsAheadOfSections(
        const CKeywordLineList& old);
    // Moves the row statements of the main file that stand above "begin_layer" to the head of
    // the block's rows, in their order.
    void BringRowStatementsIntoTheBlock(CKeywordLineList& old);
    // Puts the fresh contact ranges that have an old partner in the order of their partners: the
    // writer gives them column by column, the user may have written them otherwise, and the order
    // of the statements does not change the device.
    static void KeepUsersContactOrder(const CKeywordLineList& old, CKeywordLineList& fresh);
    // The filler ("void") a column short of a row is written with, where the old file has a
    // material statement kept as text in that place: the kept text stands for it.
    void LeaveFillersToKeptMaterials(CKeywordLineList& fresh) const;
    void KeepIncompleteGratings(CKeywordLineList& old, const CKeywordLineList& fresh);
    // MergeParams, or its result from the memo: true when it came from there, whole (the
    // per-statement passes already done).
    bool MergeParamsOrRecall(const CKeywordLine& o, const CKeywordLine& fresh, CKeywordLine& out, int at);
    void BeginMemo();
    void ReduceOldMaterialStatements(CKeywordLineList& old);
    // The per-statement passes over the result (default parameters, contact macros), but for the
    // statements the memo gave whole; then marks the statements of the memo (see below).
    void RunStatementPasses(CKeywordLineList& result);
    // Between the per-statement passes and the parse of every result statement in
    // UpdateVcselSections (which sets every number to 0) the numbers of the result statements are
    // not read: there they mark a statement the memo gave, which is already what its text parses
    // to, and one whose merge the memo learns once it is parsed (the mark plus its index in
    // m_memoPending). The memo keeps statements as parsed, so a statement found there is not
    // parsed again.
    static constexpr int kMemoParsedMark = INT_MIN;
    static constexpr int kMemoPendingMark = INT_MIN + 1;
    // Parses a result statement as UpdateVcselSections does, but for one the memo gave; the memo
    // learns a merge marked for it.
    void ParseResultStatement(CKeywordLine& line);
    // The memo keeps the merges this update learned in place of those of the last save.
    void EndMemo();
    void PlanUnnamedEmptyLayers(const CKeywordLineList& old, const CKeywordLineList& fresh);
    void PrepareIncludeUnits(CKeywordLineList& old);
    void InlineUnit(CKeywordLineList& old, CKeywordLineList& fresh, int source);
    void InlineUnitOfOldLine(CKeywordLineList& old, int index);
    void InlineUnitsHoldingAnchors(CKeywordLineList& old, CKeywordLineList& fresh);
    // Keeps a block that holds side contacts or label positions when the model gives each of them
    // after the same row; otherwise the block is merged into the saved file (InlineUnit).
    void KeepAnchorsOfIncludedBlocks(CKeywordLineList& old, CKeywordLineList& fresh);
    // Whether the fresh statement at that index stays in an included file: no pass places it.
    bool IsHeldByInclude(const CKeywordLineList& fresh, const CKeywordLine& statement) const;
    bool IsUnitUnchanged(const CKeywordLineList& old, const CKeywordLineList& fresh, int source);
    bool SaysWhatTheModelSays(const CKeywordLine& o, const CKeywordLineList& fresh, int index);
    int UnitStart(const CKeywordLineList& old, int source) const;
    bool CanWriteIncludeBack(int source) const;
    void WriteIncludeBack(CKeywordLineList& old, CKeywordLineList& result, int source);
    bool ReachIncludedFile(int source);
    // The statements of an included file, read from its prepared bytes when it is a pending file.
    bool ReadIncludedFile(const std::string& path, CKeywordLineList& lines) const;
    bool CanCopyIncludedFile(const std::string& fromFolder, const std::string& name, int depth) const;
    // Lists the copy of the file and of the files it includes; true when all will be there. The
    // copy goes under toName (name, or a name SetCopyNames gives it), from toFolder.
    bool CopyIncludedFile(const std::string& fromFolder, const std::string& toFolder, const std::string& name,
                          int depth, const std::string& toName);
    // The name from toFolder an included file's copy takes: name, or the one SetCopyNames gives.
    std::string CopyName(const std::string& toFolder, const std::string& name) const;
    // copyName, or when the save plans the copy of another file than from there (SetCopyPlan), a
    // name apart in its folder.
    std::string CopyNameApart(const std::string& toFolder, const std::string& copyName, const std::string& from) const;
    // Appends the fresh statements laid out as new ones, but for the side contacts and the label
    // and column positions, which the placing passes add.
    void AppendFreshRebuilt(const CKeywordLineList& fresh, CKeywordLineList& result) const;
    // Keeps the statements of that keyword as they are, by load number, for the merge: all of them,
    // or (mainFile false) only those of included files.
    void RememberBeforeClearing(const CKeywordLineList& old, const char* keyword, bool mainFile = true);
    // ClearLayerMaterParams; true when it changed o, and then before (when given) gets o as it was.
    bool ClearLayerMaterParams(CKeywordLine& o, const CKeywordLine& f, CKeywordLine* before);
    void KeepDopingTexts(const CKeywordLineList& old, CKeywordLineList& result);
    int CountLayersInInclude(const CKeywordLine& includeLine);
    template <class Test>
    void PlaceAfterAnchors(const CKeywordLineList& fresh, CKeywordLineList& result, Test isPlaced,
                           const char* const* skipKeywords, int skipCount, const std::map<int, std::vector<int>>& linesAhead);

    std::string m_strPath;
    CMacroList* m_pMacros = nullptr;
    CMergeMemo* m_pMemo = nullptr;
    bool m_memoInUse = false;
    // Result statements merged in this update, by index: from the memo (settled) or to be kept
    // in it with their keys.
    std::vector<int> m_settledLines;
    std::vector<std::pair<int, CMergeMemo::Key>> m_memoPending;
    // The include table and folder of the old lines; the entries written back are taken out.
    CLoadContext m_loaded;
    // What absent parameters read as, in the file this update writes.
    CReaderDefaults m_defaults;
    std::vector<int> m_includedLines;
    // The places (counted over the material statements from 0) of the old material statements
    // kept as text because the reader does not take them.
    std::set<int> m_keptMaterialPlaces;
    std::map<int, IncludeUnit> m_units;
    // A side contact or label position of an included block, with the row it follows (counted from
    // 0 over the "layer" statements of the loaded lines).
    struct BlockAnchor {
        int source = 0;
        int row = -1;
        CKeywordLine line;
    };
    std::vector<BlockAnchor> m_blockAnchors;
    // How far MergeStatement has got with each kind: the main-file partners of its statements in
    // file order and the next of them, whether one is written, and the next fresh statement.
    struct KindMerge {
        bool started = false;
        std::vector<int> partners;
        std::size_t nextPartner = 0;
        bool written = false;
        int nextFresh = 0;
    };
    std::map<std::string, KindMerge> m_kindMerges;
    // The old structure statements by load number, with their indices (see MergeStatement).
    std::vector<std::pair<int, int>> m_byNumber;
    bool m_haveByNumber = false;
    // See LinesAheadOfAnchored: for the side contacts, and for the label positions; and
    // LinesAheadOfColumnLabels.
    std::map<int, std::vector<int>> m_linesAheadOfSideContacts;
    std::map<int, std::vector<int>> m_linesAheadOfPositions;
    std::map<int, std::vector<int>> m_linesAheadOfColumnLabels;
    std::map<std::pair<int, std::string>, std::vector<std::pair<int, int>>> m_materialsAheadOfSections;
    // The fresh statements (by index) that an included block written back still holds, by block.
    std::map<int, std::vector<int>> m_freshHeldByBlock;
    std::set<int> m_writtenUnits;  // blocks whose include statement this update has written
    // The include statements that find their files from the saved file's folder, by block: the
    // statement as read, or one that names the file by a path from there.
    std::map<int, std::string> m_reachedIncludes;
    std::map<std::string, int> m_includeLayerCounts;  // "layer" statements of included files
    std::map<std::string, std::string> m_includedCopies;  // see IncludedFileCopies
    std::map<std::string, std::string> m_copySources;     // the file each copy is made from
    std::set<std::string> m_fixedCopyNames;                // see FixedCopyNames
    const std::map<std::string, std::string>* m_pCopyNames = nullptr;  // see SetCopyNames
    CIncludeCopyPlan* m_pCopyPlan = nullptr;                           // see SetCopyPlan
    // The fresh statements with the doping of each row in its material statements, as a saved file
    // holds it; made when an included block is first compared.
    CKeywordLineList m_freshDopingMoved;
    bool m_haveFreshDopingMoved = false;
    // Material and grating statements as they were before their macro parameters were cleared, by
    // load number (one a statement of a large file: hashed).
    std::unordered_map<int, CKeywordLine> m_beforeClearing;
};
