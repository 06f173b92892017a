#include "textfiles/LayerFileUpdater.h"

#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "textfiles/ContactMacroLines.h"
#include "textfiles/LayerFileUpdaterText.h"
#include "textfiles/LayerParamFlags.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/MergeMemo.h"
#include "textfiles/UnreadStatements.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <unordered_map>

const std::string g_strLayerMaterDefault =
    "layer_mater solve_wave=yes embedded_structure=0 n_newdoping_index=0 p_newdoping_index=0";
const std::string g_strZStructureDefault = "z_structure link_taper_contact=yes";

namespace layer_updater {

const std::string& KindCovering(const CKeywordLine& line)
{
    static const std::string kNone, kColumn = "column", kLayer = "layer", kBottom = "bottom_contact",
                                    kTop = "top_contact", kVcsel = "vcsel_section";
    if (IsNonStructureLine(line))
        return kNone;
    const std::string& k = line.m_strKeyword;
    if (IsKeyword(k, "column"))
        return kColumn;
    if (IsKeyword(k, "layer") || IsKeyword(k, "layer_mater") || IsKeyword(k, "grating_compos") ||
        Contains(k, "new_doping"))
        return kLayer;
    if (IsKeyword(k, "bottom_contact"))
        return kBottom;
    if (IsKeyword(k, "top_contact"))
        return kTop;
    if (IsKeyword(k, "vcsel_section"))
        return kVcsel;
    return kNone;
}

bool IsRegeneratedStatement(const CKeywordLine& line)
{
    const std::string& k = line.m_strKeyword;
    return k == "vcsel_section" || k == "left_contact" || k == "right_contact" ||
           k == "layer_position" || k == "column_position";
}

bool IsTextKeptInPlace(const CKeywordLine& line)
{
    return line.m_strKeyword.empty() || !CLayerStatementReader::IsKnownKeyword(line.m_strKeyword) || line.IsComment();
}

std::string IncludeFileName(const CKeywordLine& line)
{
    return Trim(line.GetParam("file"));
}

template <typename Predicate>
void RemoveLinesIf(CKeywordLineList& list, Predicate remove)
{
    auto& lines = list.m_lines;
    lines.erase(std::remove_if(lines.begin(), lines.end(), remove), lines.end());
}

std::string StripTrailingDigits(std::string name)
{
    while (!name.empty() && IsDigitChar(name.back()))
        name.pop_back();
    return name;
}

// Copies a material statement into an empty one with room for the doping parameter that
// UpdateDopingParams appends to each: the append then moves neither its parameters nor its text.
void CopyWithRoomForDoping(const CKeywordLine& from, CKeywordLine& to)
{
    // The members of a statement, all of which are copied here.
    struct Members {
        int number;
        int source;
        std::string text;
        int modified;
        std::string keyword;
        std::vector<CKeywordParam> params;
    };
    static_assert(sizeof(Members) == sizeof(CKeywordLine), "every member of a statement is copied");
    constexpr std::size_t kDopingRoom = 32;  // " p_doping=1.e+17", after a break if need be
    to.m_nLine = from.m_nLine;
    to.m_nSource = from.m_nSource;
    to.m_strText.reserve(from.m_strText.size() + kDopingRoom);
    to.m_strText.assign(from.m_strText);
    to.m_bModified = from.m_bModified;
    to.m_strKeyword.assign(from.m_strKeyword);
    to.m_params.reserve(from.m_params.size() + 1);
    to.m_params.assign(from.m_params.begin(), from.m_params.end());
}

}  // namespace layer_updater

using namespace layer_updater;

bool IsNonStructureLine(const CKeywordLine& line)
{
    // The keywords compare exactly, as the reader's do: a statement the reader passes over, such
    // as "LAYER_MATER", is no statement of the device, and a save keeps it as the user wrote it.
    // Asked of every statement by most passes of a save: the keyword's length picks the few words
    // it can be.
    const std::string& k = line.m_strKeyword;
    if (k.empty() || k[0] == '$')
        return true;
    // "new_doping" followed by a digit anywhere in the keyword: looked for by its first letter,
    // as most keywords are too short to hold it or have no "n" where it could start.
    static constexpr std::string_view kNewDoping = "new_doping";
    for (std::size_t at = 0; at + kNewDoping.size() < k.size(); ++at)
        if (k[at] == 'n' && k.compare(at, kNewDoping.size(), kNewDoping) == 0 &&
            IsDigitChar(k[at + kNewDoping.size()]))
            return false;
    switch (k.size()) {
    case 5:
        return !IsKeyword(k, "layer");
    case 6:
        return !IsKeyword(k, "column");
    case 11:
        return !IsKeyword(k, "layer_mater") && !IsKeyword(k, "top_contact");
    case 12:
        return !IsKeyword(k, "left_contact");
    case 13:
        return !IsKeyword(k, "vcsel_section") && !IsKeyword(k, "right_contact");
    case 14:
        return !IsKeyword(k, "bottom_contact") && !IsKeyword(k, "grating_compos");
    default:
        return true;
    }
}

CLayerFileUpdater::CLayerFileUpdater() = default;
CLayerFileUpdater::~CLayerFileUpdater() = default;

void CLayerFileUpdater::SetPath(std::string path)
{
    m_strPath = std::move(path);
}

void CLayerFileUpdater::GetFolder(std::string& folder) const
{
    folder.clear();
    if (m_strPath.size() <= 1)
        return;
    std::size_t last = FindLastSeparator(m_strPath);
    if (last != std::string::npos)
        folder = m_strPath.substr(0, last + 1);
}

std::string CLayerFileUpdater::GetFolder() const
{
    std::string folder;
    GetFolder(folder);
    return folder;
}

void CLayerFileUpdater::LayOutNewStatement(CKeywordLine& line)
{
    RebuildLineText(line);
    // A save of the file as saved reads these statements into a layout of their own before it
    // compares them (the angle with two decimals; the contact ranges parsed again and wrapped from
    // their parameters), and keeps an unchanged one in that layout: a statement the file does not
    // hold yet is written in it from the start, so that the next save writes the same bytes.
    const int number = line.m_nLine;
    const int source = line.m_nSource;
    if (IsKeyword(line.m_strKeyword, "rotation"))
        SetRotationAngle(line, AtoF(line.GetParam("angle")));
    else
        LayOutTopBottomContact(line);
    line.m_nLine = number;
    line.m_nSource = source;
}

void CLayerFileUpdater::AppendFreshRebuilt(const CKeywordLineList& fresh, CKeywordLineList& result) const
{
    for (const CKeywordLine& line : fresh.m_lines) {
        if (IsRegeneratedStatement(line) && !IsKeyword(line.m_strKeyword, "vcsel_section"))
            continue;
        CKeywordLine copy = line;
        LayOutNewStatement(copy);
        result.Append(std::move(copy));
    }
}

void CLayerFileUpdater::Update(CKeywordLineList old, CKeywordLineList& fresh, CKeywordLineList& result)
{
    m_units.clear();
    m_blockAnchors.clear();
    m_kindMerges.clear();
    m_byNumber.clear();
    m_haveByNumber = false;
    m_freshHeldByBlock.clear();
    m_writtenUnits.clear();
    m_reachedIncludes.clear();
    m_includeLayerCounts.clear();
    m_includedCopies.clear();
    m_copySources.clear();
    m_fixedCopyNames.clear();
    m_beforeClearing.clear();
    m_freshDopingMoved.RemoveAll();
    m_haveFreshDopingMoved = false;
    m_defaults = CReaderDefaults(fresh, m_pMacros);

    // Preparing the old lines. What the model cannot write back becomes text to keep; included
    // blocks are sorted out next, while the statements that are regenerated below still show
    // which blocks hold them.
    KeepUnreadStatements(old);
    BringRowStatementsIntoTheBlock(old);
    KeepIncompleteGratings(old, fresh);
    PrepareIncludeUnits(old);
    m_materialsAheadOfSections = MaterialsAheadOfSections(old);
    RemoveVcselSectionLines(old);
    // The column labels are placed before the label positions: a column's label among the rows
    // stands in the result when a position is placed, but not yet when a side contact is.
    m_linesAheadOfSideContacts =
        LinesAheadOfAnchored(old, {"left_contact", "right_contact"}, {"layer_position", "column_position"});
    m_linesAheadOfPositions = LinesAheadOfAnchored(old, {"layer_position"}, {});
    m_linesAheadOfColumnLabels = LinesAheadOfColumnLabels(old);
    RemoveSideContactLines(old);
    RemovePositionLines(old);
    double angle = 0.0;
    if (GetRotation(fresh, angle))
        UpdateRotation(old, angle);
    m_includedLines.clear();
    RememberBeforeClearing(old, "grating_compos");
    ClearGratingMacroParams(old);
    InlineIncludesOnColumnChange(old, fresh);
    ReduceOldMaterialStatements(old);
    NormalizeTopBottomContacts(old);

    // A file that holds nothing yet (a first save) is written as one whose lines anchor nothing:
    // its side contacts, label positions and VCSEL sections are placed by the passes that place
    // them in every later save, so that the save of the file as saved writes the same bytes.
    result.RemoveAll();
    // The result holds the fresh statements and the plain lines of the old file, each once: one
    // block for them all, rather than one block after another as it grows.
    const auto plainLines = std::count_if(old.m_lines.begin(), old.m_lines.end(), IsNonStructureLine);
    result.m_lines.reserve(fresh.m_lines.size() + static_cast<std::size_t>(plainLines));
    MatchStructureLines(old, fresh);
    KeepUsersContactOrder(old, fresh);
    LeaveFillersToKeptMaterials(fresh);
    // Those of the main file are kept by UpdateLayerMaterPass when their clearing changes them.
    RememberBeforeClearing(old, "layer_mater", false);
    PlanUnnamedEmptyLayers(old, fresh);
    BeginMemo();
    UpdateLayerMaterPass(old, fresh);
    InlineUnitsHoldingAnchors(old, fresh);

    // First walk: each statement is written where its old partner stands, a kind's statements
    // without one along with those of the kind before them.
    bool hasStructure = false;
    const int oldCount = old.GetCount();
    for (int i = 0; i < oldCount && i < old.GetCount(); ++i) {
        const CKeywordLine& line = old[i];
        if (line.m_nLine < 0 || IsNonStructureLine(line))
            continue;
        hasStructure = true;
        const std::string kind = KindCovering(line);
        if (!kind.empty())
            MergeStatement(old, fresh, result, kind, i);
    }

    if (!hasStructure) {
        // Nothing of the old file (if any) can anchor the fresh statements: they are written whole. The
        // side contacts and label positions are left to the placing passes below, which would
        // otherwise add each of them a second time.
        result.RemoveAll();
        m_settledLines.clear();
        m_memoPending.clear();
        AppendFreshRebuilt(fresh, result);
    } else {
        // Second walk: kinds that had no statement in the old file.
        for (int i = 0; i < fresh.GetCount(); ++i) {
            if (fresh[i].m_nLine != -2)
                continue;
            const std::string& keyword = fresh[i].m_strKeyword;
            if (IsKeyword(keyword, "column") || IsKeyword(keyword, "bottom_contact") || IsKeyword(keyword, "top_contact") ||
                IsKeyword(keyword, "vcsel_section"))
                MergeStatement(old, fresh, result, keyword);
            else if (IsKeyword(keyword, "layer_mater") || IsKeyword(keyword, "grating_compos"))
                MergeStatement(old, fresh, result, "layer");
        }
        // Whatever no walk reached (a row statement without a material statement) is still written: no statement of the model may vanish.
        for (int i = 0; i < fresh.GetCount(); ++i) {
            if (fresh[i].m_nLine == -1)
                continue;
            std::string kind = KindCovering(fresh[i]);
            if (!kind.empty())
                MergeStatement(old, fresh, result, kind);
        }
        // Third walk: the plain lines not yet written, in old order.
        std::vector<bool> included(static_cast<std::size_t>(old.GetCount()), false);
        for (int i : m_includedLines)
            if (i >= 0 && i < old.GetCount())
                included[static_cast<std::size_t>(i)] = true;
        for (int i = 0; i < old.GetCount(); ++i) {
            CKeywordLine& line = old[i];
            if (line.m_nLine < 0 || !IsNonStructureLine(line) || included[static_cast<std::size_t>(i)])
                continue;
            result.Append(line);
            line.m_nLine = -1;
        }
    }
    RunStatementPasses(result);
    // The walks wrote the fresh VCSEL sections where their kind goes; UpdateVcselSections puts them
    // back next to their rows. Left where the walks wrote them, they would stop the placing passes
    // short of the places the user gave the statements of a row.
    RemoveVcselSectionLines(result);
    PlaceSideContacts(fresh, result);
    PlaceColumnPositions(fresh, result);
    PlaceLayerPositions(fresh, result);
    UpdateVcselSections(fresh, result);
    EndMemo();
    UpdateDopingParams(result);
    KeepDopingTexts(old, result);
}

void CLayerFileUpdater::ReduceOldMaterialStatements(CKeywordLineList& old)
{
    // NormalizeContactMacroParams(old, 1), with each statement's reduction taken from the memo when
    // an earlier save made it from the same text: the old lines are those the file was opened with,
    // so after the first save this pass finds every one of them there.
    for (CKeywordLine& line : old.m_lines) {
        if (!IsKeyword(line.m_strKeyword, "layer_mater"))
            continue;
        const int number = line.m_nLine;
        const int source = line.m_nSource;
        if (m_pMemo != nullptr && number > 0) {
            if (const CKeywordLine* known = m_pMemo->FindIdentity(number, line.m_strText)) {
                // Most statements are their own reduction: those stay as they are, uncopied.
                if (known->m_nLine != number || known->m_nSource != source || !CMergeMemo::SameLine(*known, line)) {
                    line = *known;
                    line.m_nLine = number;
                    line.m_nSource = source;
                }
                continue;
            }
        }
        const std::string text = m_pMemo != nullptr && number > 0 ? line.m_strText : std::string();
        NormalizeContactMacroParamsOfLine(line, true);
        if (m_pMemo != nullptr && number > 0)
            m_pMemo->KeepIdentity(number, text, line);
    }
}

void CLayerFileUpdater::BeginMemo()
{
    m_settledLines.clear();
    m_memoPending.clear();
    m_memoInUse = m_pMemo != nullptr;
    if (!m_memoInUse)
        return;
    // Everything a merge reads besides its two statements.
    std::string context = m_defaults.Fingerprint();
    AppendMacroFingerprint(context, m_pMacros);
    for (const auto& flag : LayerParamFlags()) {
        CMergeMemo::AppendText(context, flag.first);
        CMergeMemo::AppendNumber(context, flag.second ? 1 : 0);
    }
    m_pMemo->Begin(context);
}

bool CLayerFileUpdater::MergeParamsOrRecall(const CKeywordLine& o, const CKeywordLine& fresh, CKeywordLine& out,
                                            int at)
{
    if (!m_memoInUse) {
        MergeParams(o, fresh, out);
        return false;
    }
    // The memo is asked with all that MergeParams reads of the statements: the old one, the one it
    // was before its clearing, and the fresh one.
    // The statement before its clearing counts only where the clearing changed it.
    auto found = m_beforeClearing.find(o.m_nLine);
    const CKeywordLine* before = o.m_nLine > 0 && found != m_beforeClearing.end() &&
                                         !CMergeMemo::SameLine(found->second, o)
                                     ? &found->second
                                     : nullptr;
    if (const CKeywordLine* written = m_pMemo->Find(o, before, fresh)) {
        if (IsKeyword(written->m_strKeyword, "layer_mater"))
            CopyWithRoomForDoping(*written, out);
        else
            out = *written;
        m_settledLines.push_back(at);
        return true;
    }
    MergeParams(o, fresh, out);
    m_memoPending.emplace_back(at, CMergeMemo::KeyOf(o, before, fresh));
    return false;
}

void CLayerFileUpdater::RunStatementPasses(CKeywordLineList& result)
{
    std::vector<bool> settled(static_cast<std::size_t>(result.GetCount()), false);
    for (int i : m_settledLines)
        if (i >= 0 && i < result.GetCount())
            settled[static_cast<std::size_t>(i)] = true;
    for (int i = 0; i < result.GetCount(); ++i) {
        if (settled[static_cast<std::size_t>(i)])
            continue;
        RemoveDefaultParamsOfLine(result[i]);
        NormalizeContactMacroParamsOfLine(result[i], false);
    }
    if (!m_memoInUse)
        return;
    for (int i : m_settledLines)
        if (i >= 0 && i < result.GetCount())
            result[i].m_nLine = kMemoParsedMark;
    for (std::size_t k = 0; k < m_memoPending.size(); ++k) {
        const int i = m_memoPending[k].first;
        if (i >= 0 && i < result.GetCount())
            result[i].m_nLine = kMemoPendingMark + static_cast<int>(k);
    }
}

void CLayerFileUpdater::ParseResultStatement(CKeywordLine& line)
{
    const int mark = line.m_nLine;
    if (m_memoInUse && mark == kMemoParsedMark) {
        line.m_nLine = 0;  // what the parse would leave, the rest being as parsed already
        return;
    }
    // The text is parsed where it stands, without a trimmed copy. An empty text stays empty.
    if (!line.Parse(static_cast<const std::string&>(line.m_strText)))
        line.m_strText.clear();
    if (!m_memoInUse || mark < kMemoPendingMark)
        return;
    const auto k = static_cast<std::size_t>(static_cast<long long>(mark) - kMemoPendingMark);
    if (k < m_memoPending.size())
        m_pMemo->Keep(std::move(m_memoPending[k].second), line);
}

void CLayerFileUpdater::EndMemo()
{
    if (!m_memoInUse)
        return;
    m_pMemo->End();
    m_memoInUse = false;
    m_settledLines.clear();
    m_memoPending.clear();
}

void CLayerFileUpdater::KeepUnreadStatements(CKeywordLineList& old)
{
    // An owned statement the model does not hold would be dropped with the statements it
    // regenerates, or as one without a partner: as a line without a keyword it is plain text,
    // written where it stands like a comment.
    const std::vector<bool> unread = CUnreadStatements::Find(old);
    m_keptMaterialPlaces.clear();
    int materials = 0;
    for (int i = 0; i < old.GetCount(); ++i) {
        const bool material = IsKeyword(old[i].m_strKeyword, "layer_mater");
        if (material)
            ++materials;
        if (!unread[static_cast<std::size_t>(i)])
            continue;
        if (material)
            m_keptMaterialPlaces.insert(materials - 1);
        old[i].m_strKeyword.clear();
        old[i].m_params.clear();
    }
}

void CLayerFileUpdater::BringRowStatementsIntoTheBlock(CKeywordLineList& old)
{
    // The reader takes a row's statements in their order wherever they stand, but the merge
    // writes all rows where the first of them stood: one above "begin_layer" would carry every
    // row, and the block's head (its comments, "begin_layer", "rotation", the columns) behind
    // them. Such a statement joins the rows at the head of the block, before the first of them,
    // where it is read in the same order; the open names it as moved.
    std::vector<CKeywordLine>& lines = old.m_lines;
    const auto isRow = [](const CKeywordLine& line) { return IsKeyword(KindCovering(line), "layer"); };
    const auto begin = std::find_if(lines.begin(), lines.end(), [](const CKeywordLine& line) {
        return line.m_nSource == 0 && IsKeyword(line.m_strKeyword, "begin_layer");
    });
    if (begin == lines.end() || std::none_of(lines.begin(), begin, isRow))
        return;
    const auto firstRow = std::find_if(begin, lines.end(), [&](const CKeywordLine& line) {
        return line.m_nSource != 0 || isRow(line) || IsKeyword(line.m_strKeyword, "end_layer");
    });
    std::vector<CKeywordLine> head;
    std::vector<CKeywordLine> strays;
    for (auto line = lines.begin(); line != firstRow; ++line)
        (line < begin && line->m_nSource == 0 && isRow(*line) ? strays : head).push_back(std::move(*line));
    std::move(strays.begin(), strays.end(), std::back_inserter(head));
    std::move(head.begin(), head.end(), lines.begin());
}

std::map<int, std::vector<int>> CLayerFileUpdater::LinesAheadOfAnchored(
    const CKeywordLineList& old, std::initializer_list<const char*> keywords,
    std::initializer_list<const char*> placedLater)
{
    std::map<int, std::vector<int>> ahead;
    const auto isAny = [](const CKeywordLine& line, std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* k) { return IsKeyword(line.m_strKeyword, k); });
    };
    int rows = 0;  // "layer" statements so far
    for (int i = 0; i < old.GetCount(); ++i) {
        const CKeywordLine& line = old[i];
        if (IsKeyword(line.m_strKeyword, "layer"))
            ++rows;
        if (!isAny(line, keywords) || line.m_nSource != 0 || rows == 0)
            continue;
        // Back to its row or the statement placed before it: every line between that the result
        // holds when the statement is placed.
        int lines = 0;
        bool known = true;
        for (int j = i - 1; j >= 0 && !IsKeyword(old[j].m_strKeyword, "layer") && !isAny(old[j], keywords); --j) {
            if (old[j].m_nSource != 0) {
                known = false;
                break;
            }
            if (!isAny(old[j], placedLater))
                ++lines;
        }
        if (!known) {
            // An included block stands between: the comments directly above the statement alone.
            lines = 0;
            while (lines < i && IsTextKeptInPlace(old[i - lines - 1]))
                ++lines;
            const bool afterItsRow = lines < i && (IsKeyword(old[i - lines - 1].m_strKeyword, "layer") ||
                                                   isAny(old[i - lines - 1], keywords));
            lines = afterItsRow ? lines : 0;
        }
        ahead[rows - 1].push_back(lines);
    }
    return ahead;
}

std::map<int, std::vector<int>> CLayerFileUpdater::LinesAheadOfColumnLabels(const CKeywordLineList& old)
{
    std::map<int, std::vector<int>> ahead;
    int column = -1;  // the number of the last "column" statement
    int lines = 0;    // the lines since it, or since the last label after it
    bool known = false;
    for (const CKeywordLine& line : old.m_lines) {
        if (IsKeyword(line.m_strKeyword, "column")) {
            const std::string& number = line.ParamValue("column_num");
            column = AtoI(number.empty() ? "1" : number);
            lines = 0;
            known = line.m_nSource == 0;
        } else if (IsKeyword(line.m_strKeyword, "column_position")) {
            if (line.m_nSource == 0 && column >= 0)
                ahead[column].push_back(known ? lines : 0);
            lines = 0;
            known = line.m_nSource == 0;
        } else if (line.m_nSource != 0) {
            known = false;
        } else if (!IsRegeneratedStatement(line) || IsKeyword(line.m_strKeyword, "left_contact") ||
                   IsKeyword(line.m_strKeyword, "right_contact")) {
            // The side contacts are placed before the labels: the result holds them when a label
            // is placed.
            ++lines;
        }
    }
    return ahead;
}

std::map<std::pair<int, std::string>, std::vector<std::pair<int, int>>> CLayerFileUpdater::MaterialsAheadOfSections(
    const CKeywordLineList& old)
{
    std::map<std::pair<int, std::string>, std::vector<std::pair<int, int>>> ahead;
    int rows = 0;       // "layer" statements so far
    int materials = 0;  // the row's material statements so far
    int comments = 0;   // the lines kept as text directly above
    bool known = true;  // no included line among them
    for (const CKeywordLine& line : old.m_lines) {
        if (IsKeyword(line.m_strKeyword, "vcsel_section")) {
            if (line.m_nSource == 0)
                ahead[{rows, line.GetParam("vcsel_type")}].emplace_back(known ? materials : 0,
                                                                         known && materials > 0 ? comments : 0);
            continue;
        }
        comments = IsTextKeptInPlace(line) ? comments + 1 : 0;
        if (IsKeyword(line.m_strKeyword, "layer")) {
            ++rows;
            materials = 0;
            known = true;
        } else if (line.m_nSource != 0) {
            known = false;
        } else if (IsKeyword(line.m_strKeyword, "layer_mater") || IsKeyword(line.m_strKeyword, "grating_compos")) {
            ++materials;
        }
    }
    return ahead;
}

void CLayerFileUpdater::LeaveFillersToKeptMaterials(CKeywordLineList& fresh) const
{
    // The reader takes the material statements by their count: a filler written beside the kept
    // text would move it into another row and column.
    if (m_keptMaterialPlaces.empty())
        return;
    int materials = 0;
    for (CKeywordLine& line : fresh.m_lines) {
        if (!IsKeyword(line.m_strKeyword, "layer_mater"))
            continue;
        const bool kept = m_keptMaterialPlaces.count(materials++) > 0;
        if (kept && line.m_nLine == -2 && TrimmedView(line.ParamValue("macro_name")) == "void")
            line.m_nLine = -1;  // written by no walk
    }
}

void CLayerFileUpdater::KeepIncompleteGratings(CKeywordLineList& old, const CKeywordLineList& fresh)
{
    // A grating composition that lacks one of its four macro names is held by the model, but the
    // writer leaves it out until it is complete. The statement the user wrote is kept as text where
    // it stands, like the statements the model cannot hold, unless this save writes a composition
    // for the same row and column: then that one is merged with it as usual.
    std::set<std::pair<int, std::string>> written;
    int layers = 0;
    for (const CKeywordLine& line : fresh.m_lines) {
        if (IsKeyword(line.m_strKeyword, "layer"))
            ++layers;
        else if (IsKeyword(line.m_strKeyword, "grating_compos"))
            written.emplace(layers, Trim(line.GetParam("column_num")));
    }
    layers = 0;
    for (CKeywordLine& line : old.m_lines) {
        if (IsKeyword(line.m_strKeyword, "layer")) {
            ++layers;
            continue;
        }
        if (!IsKeyword(line.m_strKeyword, "grating_compos"))
            continue;
        bool complete = true;
        for (const char* name : {"hi_macro_name", "hi_active_macro", "lo_macro_name", "lo_active_macro"})
            complete = complete && !line.GetParam(name).empty();
        if (complete || written.count(std::make_pair(layers, Trim(line.GetParam("column_num")))) > 0)
            continue;
        line.m_strKeyword.clear();
        line.m_params.clear();
    }
}

void CLayerFileUpdater::RememberBeforeClearing(const CKeywordLineList& old, const char* keyword, bool mainFile)
{
    const std::string_view word = keyword;
    for (const CKeywordLine& line : old.m_lines)
        if (IsKeyword(line.m_strKeyword, word) && line.m_nLine > 0 && (mainFile || line.m_nSource != 0))
            m_beforeClearing.emplace(line.m_nLine, line);
}

void CLayerFileUpdater::KeepDopingTexts(const CKeywordLineList& old, CKeywordLineList& result)
{
    // The doping a material statement gets from its row's "layer" statement is the fresh value in
    // compact form; when the old material statement of the same row and column held the same value
    // in the user's own text, that text is kept, so that saving a saved file changes nothing.
    // The keys are views into the old statements, which this pass does not change.
    std::unordered_map<std::pair<int, std::string_view>, const CKeywordLine*, CountTextHash> oldMaters;
    oldMaters.reserve(old.m_lines.size());  // most lines of a large file are material statements
    int layers = 0;
    for (const CKeywordLine& line : old.m_lines) {
        if (IsKeyword(line.m_strKeyword, "layer"))
            ++layers;
        else if (IsKeyword(line.m_strKeyword, "layer_mater"))
            oldMaters.emplace(std::make_pair(layers, TrimmedView(line.ParamValue("column_num"))), &line);
    }
    layers = 0;
    for (CKeywordLine& line : result.m_lines) {
        if (IsKeyword(line.m_strKeyword, "layer")) {
            ++layers;
            continue;
        }
        if (IsKeyword(line.m_strKeyword, "include")) {
            layers += CountLayersInInclude(line);
            continue;
        }
        if (!IsKeyword(line.m_strKeyword, "layer_mater") || line.m_params.empty())
            continue;
        CKeywordParam& doping = line.m_params.back();
        if ((!IsWord(doping.m_strName, "n_doping") && !IsWord(doping.m_strName, "p_doping")) ||
            !doping.HasNoSourceText())
            continue;
        auto it = oldMaters.find(std::make_pair(layers, TrimmedView(line.ParamValue("column_num"))));
        if (it == oldMaters.end())
            continue;
        const std::string& text = it->second->ParamValue(doping.m_strName);
        if (!text.empty() && text != doping.m_strValue && CompareValueText(text, doping.m_strValue)) {
            doping.m_strValue = text;
            line.WrapText();
        }
    }
}

void RemoveVcselSectionLines(CKeywordLineList& list)
{
    RemoveLinesIf(list, [](const CKeywordLine& l) { return IsKeyword(l.m_strKeyword, "vcsel_section"); });
}

void RemoveSideContactLines(CKeywordLineList& list)
{
    RemoveLinesIf(list, [](const CKeywordLine& l) {
        return IsKeyword(l.m_strKeyword, "left_contact") || IsKeyword(l.m_strKeyword, "right_contact");
    });
}

void RemovePositionLines(CKeywordLineList& list)
{
    RemoveLinesIf(list, [](const CKeywordLine& l) {
        return IsKeyword(l.m_strKeyword, "layer_position") || IsKeyword(l.m_strKeyword, "column_position");
    });
}
