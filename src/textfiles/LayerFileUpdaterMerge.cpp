// Pairing of the fresh statements with the old ones, and the parameter merge of a paired statement.

#include "textfiles/LayerFileUpdater.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "statements/ParamLookup.h"
#include "textfiles/LayerFileUpdaterText.h"
#include "textfiles/LayerParamFlags.h"
#include "textfiles/OldStatementIndex.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace layer_updater;

void CLayerFileUpdater::MatchStructureLines(CKeywordLineList& old, CKeywordLineList& fresh)
{
    const COldStatementIndex index(old);
    // The old material statements that fresh ones take by their column number: a row whose
    // statements the reader counts otherwise than the file's rows (one that stood above the
    // block, or a row with a statement too many) pairs the rest by count, but not with these,
    // which would leave a statement of the same text without its partner.
    std::unordered_set<int> claimed;
    int row = 0;
    for (const CKeywordLine& line : fresh.m_lines) {
        if (IsKeyword(line.m_strKeyword, "layer"))
            ++row;
        else if (IsKeyword(line.m_strKeyword, "layer_mater"))
            if (const int taken = index.MaterOfColumn(line, row); taken >= 0)
                claimed.insert(taken);
    }
    // The reader takes the material statements in their order, a row's worth at a time: where the
    // file's rows hold other counts of them than the rows it is read as, each statement's
    // partner is the old one of the same count.
    const std::vector<int> inOrder = MaterialsReadInOrder(old, fresh);
    std::size_t materials = 0;
    int k = 0;
    int inRow = 0;  // "layer_mater" statements of the row so far
    // The last fresh "layer_mater" statement: a "new_doping" statement is looked up by its column.
    static const CKeywordLine kNoMater;
    const CKeywordLine* remembered = &kNoMater;
    for (CKeywordLine& line : fresh.m_lines) {
        if (IsNonStructureLine(line)) {
            line.m_nLine = -1;
            continue;
        }
        // The lookups set the statement's working number and source id, and read nothing else of
        // it but its parameters.
        CKeywordLine& work = line;
        const std::string& keyword = line.m_strKeyword;
        if (IsKeyword(keyword, "column")) {
            index.Column(old, work);
        } else if (IsKeyword(keyword, "layer")) {
            index.Layer(old, work, k);
            ++k;
            inRow = 0;
        } else if (IsKeyword(keyword, "layer_mater")) {
            if (inOrder.empty()) {
                index.Mater(old, work, k, inRow++, &claimed);
            } else {
                const CKeywordLine& partner = old[inOrder[materials++]];
                work.m_nLine = partner.m_nLine;
                work.m_nSource = partner.m_nSource;
            }
            remembered = &line;
        } else if (IsKeyword(keyword, "grating_compos")) {
            index.Grating(old, work, k);
        } else if (IsKeyword(keyword, "top_contact")) {
            index.Top(old, work);
        } else if (IsKeyword(keyword, "bottom_contact")) {
            index.Bottom(old, work);
        } else if (Contains(keyword, "new_doping")) {
            index.NewDoping(old, *remembered, work, k);
        } else if (IsKeyword(keyword, "vcsel_section")) {
            index.Vcsel(old, work);
        }
    }
}

void CLayerFileUpdater::KeepUsersContactOrder(const CKeywordLineList& old, CKeywordLineList& fresh)
{
    for (const char* kind : {"bottom_contact", "top_contact"}) {
        std::unordered_map<int, int> oldByNumber;  // load number -> index
        for (int o = 0; o < old.GetCount(); ++o)
            if (old[o].m_nLine > 0 && IsKeyword(old[o].m_strKeyword, kind))
                oldByNumber.emplace(old[o].m_nLine, o);
        std::vector<int> slots;                      // fresh indices of the paired ranges
        std::vector<std::pair<int, CKeywordLine>> paired;  // with their partners' indices
        for (int i = 0; i < fresh.GetCount(); ++i) {
            if (!IsKeyword(fresh[i].m_strKeyword, kind))
                continue;
            const auto partner = oldByNumber.find(fresh[i].m_nLine);
            if (partner == oldByNumber.end())
                continue;
            slots.push_back(i);
            paired.emplace_back(partner->second, fresh[i]);
        }
        if (std::is_sorted(paired.begin(), paired.end(),
                           [](const auto& a, const auto& b) { return a.first < b.first; }))
            continue;
        std::stable_sort(paired.begin(), paired.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < slots.size(); ++k)
            fresh[slots[k]] = std::move(paired[k].second);
    }
}

namespace {

// The count of material statements in each row of the statements (a row ends at its "layer").
std::vector<int> MaterialsByRow(const CKeywordLineList& list)
{
    std::vector<int> rows(1, 0);
    for (const CKeywordLine& line : list.m_lines) {
        if (IsKeyword(line.m_strKeyword, "layer_mater"))
            ++rows.back();
        else if (IsKeyword(line.m_strKeyword, "layer"))
            rows.push_back(0);
    }
    return rows;
}

}  // namespace

std::vector<int> CLayerFileUpdater::MaterialsReadInOrder(const CKeywordLineList& old, const CKeywordLineList& fresh) const
{
    const std::vector<int> oldRows = MaterialsByRow(old);
    const std::vector<int> freshRows = MaterialsByRow(fresh);
    const auto total = [](const std::vector<int>& rows) { return std::accumulate(rows.begin(), rows.end(), 0); };
    if (oldRows == freshRows || total(oldRows) != total(freshRows) || !m_keptMaterialPlaces.empty())
        return {};
    std::vector<int> inOrder;
    for (int i = 0; i < old.GetCount(); ++i)
        if (IsKeyword(old[i].m_strKeyword, "layer_mater"))
            inOrder.push_back(i);
    return inOrder;
}

void CLayerFileUpdater::PlanUnnamedEmptyLayers(const CKeywordLineList& old, const CKeywordLineList& fresh)
{
    // Which of a column's rows would keep an old material statement without a macro name, if such
    // a statement stood for the writer's "void" one everywhere. Only a "void" statement whose
    // partner has no macro name can; the others are known to be named rows before the trial.
    // Without a "void" statement no row is tried, and no column allows one.
    const bool anyVoid = std::any_of(fresh.m_lines.begin(), fresh.m_lines.end(), [](const CKeywordLine& f) {
        return IsKeyword(f.m_strKeyword, "layer_mater") && TrimmedView(f.ParamValue("macro_name")) == "void";
    });
    if (!anyVoid) {
        m_defaults.AllowUnnamedEmptyLayers({});
        return;
    }
    // Columns are keyed by views into the fresh statements, which this pass does not change.
    std::unordered_map<int, const CKeywordLine*> oldByNumber;
    bool haveOldByNumber = false;
    std::unordered_map<std::string_view, std::vector<bool>> keptUnnamed;  // column -> by row, in fresh order
    struct Trial {
        std::vector<bool>* rows;
        std::size_t row;
        const CKeywordLine* partner;
        const CKeywordLine* fresh;
    };
    std::vector<Trial> trials;
    for (const CKeywordLine& f : fresh.m_lines) {
        if (!IsKeyword(f.m_strKeyword, "layer_mater"))
            continue;
        std::vector<bool>& rows = keptUnnamed[TrimmedView(f.ParamValue("column_num"))];
        rows.push_back(false);
        if (TrimmedView(f.ParamValue("macro_name")) != "void")
            continue;
        if (!haveOldByNumber) {
            for (const CKeywordLine& line : old.m_lines)
                if (line.m_nLine > 0 && IsKeyword(line.m_strKeyword, "layer_mater"))
                    oldByNumber.emplace(line.m_nLine, &line);
            haveOldByNumber = true;
        }
        auto partner = oldByNumber.find(f.m_nLine);
        if (partner != oldByNumber.end() && partner->second->ParamValue("macro_name").empty())
            trials.push_back(Trial{&rows, rows.size() - 1, partner->second, &f});
    }
    if (!trials.empty()) {
        std::set<std::string> everyColumn;
        for (const auto& column : keptUnnamed)
            everyColumn.emplace(column.first);
        CReaderDefaults trial = m_defaults;
        trial.AllowUnnamedEmptyLayers(everyColumn);
        for (const Trial& t : trials)
            (*t.rows)[t.row] = IsSameStatement(*t.partner, *t.fresh, trial);
    }
    // The reader counts a column's layers by its named rows: unnamed ones may only follow them.
    std::set<std::string> allowed;
    for (const auto& column : keptUnnamed) {
        const std::vector<bool>& rows = column.second;
        const auto firstUnnamed = std::find(rows.begin(), rows.end(), true);
        if (firstUnnamed != rows.begin() && firstUnnamed != rows.end() &&
            std::find(firstUnnamed, rows.end(), false) == rows.end())
            allowed.emplace(column.first);
    }
    m_defaults.AllowUnnamedEmptyLayers(allowed);
}

void CLayerFileUpdater::MergeStatement(CKeywordLineList& old, CKeywordLineList& fresh, CKeywordLineList& result,
                                       std::string kind, int until)
{
    // Old structure statements by their number, the first of each number answering; a merged one
    // has its number negated and no longer answers to it. Sorted pairs rather than a hashed map:
    // one block for the whole file, and the load numbers come in order already. Made once for
    // the update: a merge in steps asks for it again and again.
    if (!m_haveByNumber) {
        m_byNumber.clear();
        m_byNumber.reserve(static_cast<std::size_t>(old.GetCount()));
        for (int o = 0; o < old.GetCount(); ++o)
            if (old[o].m_nLine >= 0 && !IsNonStructureLine(old[o]))
                m_byNumber.emplace_back(old[o].m_nLine, o);
        if (!std::is_sorted(m_byNumber.begin(), m_byNumber.end()))
            std::sort(m_byNumber.begin(), m_byNumber.end());
        m_haveByNumber = true;
    }
    const std::vector<std::pair<int, int>>& byNumber = m_byNumber;
    auto partnerOf = [&](int n) {
        auto it = std::lower_bound(byNumber.begin(), byNumber.end(), std::make_pair(n, INT_MIN));
        return n >= 0 && it != byNumber.end() && it->first == n && old[it->second].m_nLine == n ? it->second : -1;
    };
    KindMerge& progress = m_kindMerges[kind];
    // The main-file partners of the kind's statements, in file order: a statement written before
    // the partner of an earlier line (columns given out of order) first takes the plain lines
    // that stood before that one, so that a file's header never follows the statements.
    if (!progress.started) {
        progress.started = true;
        for (int i = 0; i < fresh.GetCount(); ++i) {
            const int j = KindCovering(fresh[i]) == kind ? partnerOf(fresh[i].m_nLine) : -1;
            if (j >= 0 && old[j].m_nSource == 0)
                progress.partners.push_back(j);
        }
        std::sort(progress.partners.begin(), progress.partners.end());
    }
    std::vector<int>& partners = progress.partners;
    std::size_t& nextPartner = progress.nextPartner;
    bool& written = progress.written;  // a statement of the kind is in the result
    bool reached = false;  // the statement of the old line asked for is written
    for (int& i = progress.nextFresh; i < fresh.GetCount(); ++i) {
        if (KindCovering(fresh[i]) != kind)
            continue;
        // New statements of the kind follow the one before them; the next with an old partner
        // waits for its own old line.
        if (reached && fresh[i].m_nLine != -1 && partnerOf(fresh[i].m_nLine) >= 0)
            return;
        int wrote = -1;  // the old statement the one written was paired with
        for (;;) {
            CKeywordLine& f = fresh[i];
            const int n = f.m_nLine;
            if (n == -1)
                break;
            const int j = partnerOf(n);
            if (j < 0) {
                // No partner, or its partner was taken by an earlier statement (two fresh
                // statements paired with one old one): written as a new statement.
                // One written before any of its kind still follows the head of the file (its
                // comments, begin_layer, rotation) rather than take the place of the first.
                if (!written && nextPartner < partners.size())
                    CopyHeadLines(old, result, partners[nextPartner]);
                written = true;
                f.m_nLine = -1;
                CKeywordLine copy = f;
                LayOutNewStatement(copy);
                result.Append(copy);
                break;
            }
            const int s = f.m_nSource;
            written = true;
            if (s == 0) {
                // The statement lands after the plain lines that stood before its partner.
                for (; nextPartner < partners.size() && partners[nextPartner] < j; ++nextPartner)
                    CopyPrecedingLines(old, result, partners[nextPartner]);
                CopyPrecedingLines(old, result, j);
                CKeywordLine out;
                if (IsKeyword(kind, "vcsel_section")) {
                    out = f;
                    out.RebuildText(ParamTextForm::canonical);
                    out.WrapText();
                } else {
                    MergeParamsOrRecall(old[j], f, out, result.GetCount());
                }
                result.m_lines.push_back(std::move(out));
            } else if (!IsUnitUnchanged(old, fresh, s) || !CanWriteIncludeBack(s) || !ReachIncludedFile(s)) {
                // Something in the included block changed, or its file cannot be reached from the
                // saved file: its lines are merged as lines of the main file and its include
                // statement is not written.
                InlineUnit(old, fresh, s);
                continue;
            } else {
                WriteIncludeBack(old, result, s);
            }
            f.m_nLine = -1;
            old[j].m_nLine = -old[j].m_nLine;
            wrote = j;
            break;
        }
        // A merge in steps ends after the statement of the old line it was asked for (and the new
        // ones after it): the next statement of the kind is written where its own old line
        // stands, after the statements of other kinds that stood between them.
        if (until >= 0 && wrote == until)
            reached = true;
    }
}

void CLayerFileUpdater::CopyPrecedingLines(CKeywordLineList& old, CKeywordLineList& result, int j)
{
    if (j <= 0)
        return;
    int first = j;
    while (first > 0 && IsNonStructureLine(old[first - 1]))
        --first;
    for (int i = first; i < j; ++i) {
        CKeywordLine& line = old[i];
        // Lines of included files stay with their include; a line already written stays written.
        if (line.m_nSource >= 100 || line.m_nLine < 0)
            continue;
        result.Append(line);
        line.m_nLine = -1;
    }
}

void CLayerFileUpdater::CopyHeadLines(CKeywordLineList& old, CKeywordLineList& result, int j)
{
    // The plain lines before j, but for the comments directly above it, which speak of it.
    int last = j;
    while (last > 0 && IsNonStructureLine(old[last - 1]) && StartsWith(old[last - 1].m_strKeyword, "$"))
        --last;
    CopyPrecedingLines(old, result, last);
}

namespace {

// Parameters the model writes only when they differ from their default (or are set at all): a
// statement of the model that lacks one says "default", so an old value must not survive it, and a
// new value must not be taken for no change.
bool IsOptionalModelParam(const std::string& keyword, const std::string& name)
{
    if (IsKeyword(keyword, "layer"))
        return IsWord(name, "shift_center") || IsWord(name, "gaussian_tail") || IsWord(name, "vcsel_type");
    if (IsKeyword(keyword, "column"))
        return IsWord(name, "shift_center");
    if (IsKeyword(keyword, "layer_mater"))
        return IsWord(name, "insulator_macro");
    if (IsKeyword(keyword, "top_contact") || IsKeyword(keyword, "bottom_contact"))
        return IsWord(name, "contact_type") || IsWord(name, "barrier") || IsWord(name, "work_function");
    return false;
}

// What it means that one statement lacks a parameter the other has (value v on the side that has
// it, which is the fresh statement when fromModel is set).
bool MissingParamIsChange(const std::string& keyword, const std::string& name, const std::string& v, bool fromModel)
{
    if (IsOptionalModelParam(keyword, name))
        return true;
    // The first column's statement may leave its number out, as the reader counts the columns;
    // the other columns' statements get the number they are read as.
    if (IsKeyword(keyword, "column") && IsWord(name, "column_num") && fromModel && CompareValueText(v, "1"))
        return false;
    if ((IsWord(name, "solve_wave") && IsWord(v, "yes")) || (IsWord(name, "active_macro") && IsWord(v, "void")))
        return false;  // what the file means without them
    // A value the model writes and the old statement lacks is new: keeping the old text would lose
    // it (an old statement without "macro_name" would stay without it).
    if (fromModel)
        return true;
    const std::map<std::string, bool>& flags = LayerParamFlags();
    auto it = flags.find(name);
    if (it == flags.end())
        return true;
    return !it->second;
}

// A material statement's column number of 0 is read as the first column: the user's "0" says what
// the "1" of the model says, and a save keeps it as written.
bool NamesFirstColumnAsRead(const std::string& keyword, const std::string& name, const std::string& v,
                            const std::string& w)
{
    if (!IsKeyword(keyword, "layer_mater") || !IsWord(name, "column_num") || !IsNumberText(v) || !IsNumberText(w))
        return false;
    const double a = AtoF(v);
    const double b = AtoF(w);
    return (a == 0.0 || a == 1.0) && (b == 0.0 || b == 1.0);
}

// True when every parameter of a has an equal counterpart in b (or may be missing there).
bool ParamsCoveredBy(const CKeywordLine& a, const CKeywordLine& b, const CParamLookup& inB, const std::string& keyword,
                     bool aIsFresh, const CReaderDefaults& defaults, CParamNumbers& numbersA, CParamNumbers& numbersB)
{
    static const std::string kAbsent;
    for (std::size_t i = 0; i < a.m_params.size(); ++i) {
        const CKeywordParam& p = a.m_params[i];
        const std::string& v = p.m_strValue;
        const int match = inB.IndexOf(p.m_strName);
        const std::string& w = match >= 0 ? b.m_params[static_cast<std::size_t>(match)].m_strValue : kAbsent;
        if (IsWord(v, "schottky") && w.empty())
            return false;
        if (CompareParamValues(v, numbersA, i, w, match >= 0 ? &numbersB : nullptr, static_cast<std::size_t>(match)) ||
            (match >= 0 && NamesFirstColumnAsRead(keyword, p.m_strName, v, w)))
            continue;
        if (!w.empty())
            return false;
        // A parameter that holds what its absence reads as changes nothing, on either side.
        if (defaults.ReadsAsAbsent(a, b, p))
            continue;
        if (MissingParamIsChange(keyword, p.m_strName, v, aIsFresh))
            return false;
    }
    return true;
}

// A parameter of a merged statement: the text it is written with (prefix and value), and, when
// the prefix is " name=", the name and value its parse reads from that text. The merged statement
// is parsed back from its text; a parse that finds its own layout there keeps the parameters as
// they stand (CKeywordLine::HoldsParseOf checks every one) and reads any other text afresh. A
// parameter with any other prefix is left with its text alone, as the layout of a text without
// its parse places it.
CKeywordParam WrittenParam(const std::string& prefix, const std::string& name, const std::string& value)
{
    CKeywordParam p;
    p.m_strSourcePrefix = prefix;
    p.m_strSourceValue = value;
    if (!name.empty() && prefix.size() == name.size() + 2 && prefix.front() == ' ' && prefix.back() == '=' &&
        prefix.compare(1, name.size(), name) == 0) {
        p.m_strName = name;
        p.m_strValue = value;
    }
    return p;
}

// The text of an old parameter whose fresh counterpart has the value: the old text when both say
// the same, the fresh value in compact form otherwise.
std::string MergedValueText(const CKeywordParam& p, const std::string& freshValue)
{
    if (CompareValueText(p.m_strValue, freshValue))
        return p.m_strSourceValue;
    std::string value = freshValue;
    CLayerFileUpdater::NormalizeValue(value);
    return value;
}

// The digits after a variable's prefix ("var3" and "var" give "3"); "" when the rest of the name is
// not a plain number.
std::string_view VariableNumber(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return {};
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!IsDigitChar(name[i]))
            return {};
    return name.substr(prefix.size());
}

// A macro variable ("var<k>", "avar<k>") the fresh statement gives at 0: the reader takes a
// variable the statement does not carry for 0, except a contact macro's, which it keeps unset.
bool IsVariableAtAbsentValue(const CKeywordLine& fresh, const CKeywordParam& p)
{
    const bool bulk = !VariableNumber(p.m_strName, "var").empty();
    const bool active = !VariableNumber(p.m_strName, "avar").empty();
    if (!bulk && !active)
        return false;
    if (bulk && Trim(fresh.GetParam("macro_name")).compare(0, 7, "contact") == 0)
        return false;
    return CompareValueText(p.m_strValue, "");
}

// The variable a symbol parameter names ("var_symbol3" gives "var3", "avar_symbol3" "avar3"); ""
// for any other parameter.
std::string VariableOfSymbol(const std::string& name)
{
    // Asked of every parameter a merge adds: the names are looked at in place.
    static constexpr std::pair<std::string_view, std::string_view> kStems[] = {{"var", "var_symbol"},
                                                                                {"avar", "avar_symbol"}};
    for (const auto& [stem, symbol] : kStems) {
        const std::string_view number = VariableNumber(name, symbol);
        if (!number.empty())
            return std::string(stem).append(number);
    }
    return "";
}

// A copy of the statement without the variables and symbols of its bulk macro (when bulk is set)
// and of its active macro (when active is set).
CKeywordLine WithoutMacroVariables(const CKeywordLine& line, bool bulk, bool active)
{
    CKeywordLine rest = line;
    auto isVariable = [&](const CKeywordParam& p) {
        const std::string& name = p.m_strName;
        return (bulk && (!VariableNumber(name, "var").empty() || !VariableNumber(name, "var_symbol").empty())) ||
               (active && (!VariableNumber(name, "avar").empty() || !VariableNumber(name, "avar_symbol").empty()));
    };
    rest.m_params.erase(std::remove_if(rest.m_params.begin(), rest.m_params.end(), isVariable), rest.m_params.end());
    return rest;
}

bool ParamsCoverEachOther(const CKeywordLine& o, const CKeywordLine& f, const CReaderDefaults& defaults)
{
    CParamNumbers oNumbers(o);
    CParamNumbers fNumbers(f);
    const CParamLookup inO(o, f.m_params.size());
    const CParamLookup inF(f, o.m_params.size());
    return ParamsCoveredBy(o, f, inF, o.m_strKeyword, false, defaults, oNumbers, fNumbers) &&
           ParamsCoveredBy(f, o, inO, o.m_strKeyword, true, defaults, fNumbers, oNumbers);
}

// Two material statements that number a free-style macro's symbols differently (the file's rows
// need not agree on them, the writer numbers them as the macro's definition does) still say the
// same when each symbol has the same value on both sides and the rest is the same.
bool SameMaterialBySymbols(const CKeywordLine& o, const CKeywordLine& f, const CReaderDefaults& defaults)
{
    if (!IsKeyword(o.m_strKeyword, "layer_mater"))
        return false;
    const bool bulk = defaults.SameVariablesBySymbol(o, f, true);
    const bool active = defaults.SameVariablesBySymbol(o, f, false);
    if (!bulk && !active)
        return false;
    return ParamsCoverEachOther(WithoutMacroVariables(o, bulk, active), WithoutMacroVariables(f, bulk, active),
                                defaults);
}

bool SameKeywordAndParams(const CKeywordLine& a, const CKeywordLine& b)
{
    if (&a == &b)
        return true;
    if (a.m_strKeyword != b.m_strKeyword || a.m_params.size() != b.m_params.size())
        return false;
    for (std::size_t i = 0; i < a.m_params.size(); ++i) {
        const CKeywordParam& p = a.m_params[i];
        const CKeywordParam& q = b.m_params[i];
        if (p.m_strName != q.m_strName || p.m_strValue != q.m_strValue)
            return false;
    }
    return true;
}

// The first parameter of the statement with that name not yet paired, or -1.
int UnpairedIndexOfParam(const CKeywordLine& line, const std::vector<char>& paired, const std::string& name)
{
    for (std::size_t k = 0; k < line.m_params.size(); ++k)
        if (!paired[k] && line.m_params[k].m_strName == name)
            return static_cast<int>(k);
    return -1;
}

bool SameTexts(const std::vector<CKeywordParam>& built, const std::vector<CKeywordParam>& read)
{
    if (built.size() != read.size())
        return false;
    for (std::size_t i = 0; i < built.size(); ++i)
        if (built[i].m_strSourcePrefix != read[i].m_strSourcePrefix ||
            built[i].m_strSourceValue != read[i].m_strSourceValue)
            return false;
    return true;
}

}  // namespace

bool CLayerFileUpdater::IsSameStatement(const CKeywordLine& o, const CKeywordLine& f,
                                        const CReaderDefaults& defaults)
{
    if (&o == &f)
        return true;
    bool oPlain = IsNonStructureLine(o);
    bool fPlain = IsNonStructureLine(f);
    if (oPlain != fPlain)
        return false;
    if (oPlain)
        return o.m_strKeyword == f.m_strKeyword;
    return ParamsCoverEachOther(o, f, defaults) || SameMaterialBySymbols(o, f, defaults);
}

void CLayerFileUpdater::MergeParams(const CKeywordLine& o, const CKeywordLine& fresh, CKeywordLine& out)
{
    // The statement as it was before its macro parameters were cleared: when it says what the
    // model says, it stays as the user wrote it. Otherwise a cleared parameter takes the fresh
    // value where it stood, so that the user's order survives and a second save writes what the
    // first one wrote.
    auto before = m_beforeClearing.find(o.m_nLine);
    const CKeywordLine& u = (o.m_nLine > 0 && before != m_beforeClearing.end()) ? before->second : o;
    // A material statement kept gets its doping appended at the end of the update.
    auto keep = [&out](const CKeywordLine& kept) {
        if (IsKeyword(kept.m_strKeyword, "layer_mater"))
            CopyWithRoomForDoping(kept, out);
        else
            out = kept;
    };
    if (IsSameStatement(u, fresh, m_defaults)) {
        keep(u);
        return;
    }
    // A statement its clearing left as it was says what it said: the test would be the same.
    if (!SameKeywordAndParams(o, u) && IsSameStatement(o, fresh, m_defaults)) {
        keep(o);
        return;
    }

    // The merge pairs each fresh parameter once at most; those left unpaired are added after the
    // old ones. Marked rather than taken out of a copy: a copy of the statement per merge and an
    // erase per pair cost more than the merge itself.
    std::vector<char> paired(fresh.m_params.size(), 0);
    out = CKeywordLine();
    out.m_strKeyword = o.m_strKeyword;
    // The parameters are gathered in room kept from one merge to the next and handed to the
    // statement at their count: room for both statements' parameters taken anew by every merge
    // was a block the heap had to search for each time, and on a file whose every statement
    // changes that search was the largest part of the merge.
    static thread_local std::vector<CKeywordParam> merged;
    merged.clear();
    // GetMergeFlags without copying the map: "var" and "avar" of a material statement count as
    // not written by the model only when its macro's symbols changed.
    const std::map<std::string, bool>& flags = LayerParamFlags();
    const bool mater = IsKeyword(o.m_strKeyword, "layer_mater");
    const bool varFlagged = !mater || MacroSymbolsChanged(o, fresh);
    const bool avarFlagged = !mater || ActiveSymbolsChanged(o, fresh);
    // An old-style macro's variables that the fresh statement leaves out were kept by the clearing.
    const bool keepVar = mater && KeepsUnwrittenVariable(u, fresh, "macro_name", "var_symbol");
    const bool keepAvar = mater && KeepsUnwrittenVariable(u, fresh, "active_macro", "avar_symbol");
    std::size_t kept = 0;  // o's parameters are those of u that were not cleared, in u's order
    for (const CKeywordParam& p : u.m_params) {
        const bool cleared = !(kept < o.m_params.size() && o.m_params[kept].m_strName == p.m_strName);
        if (!cleared)
            ++kept;
        const int match = UnpairedIndexOfParam(fresh, paired, p.m_strName);
        if (match >= 0) {
            paired[static_cast<std::size_t>(match)] = 1;
            const std::string& freshValue = fresh.m_params[static_cast<std::size_t>(match)].m_strValue;
            // A first column numbered 0 stays so when the rest of the statement changes (its
            // doping, given by its row, is written into it anew).
            const std::string value = NamesFirstColumnAsRead(o.m_strKeyword, p.m_strName, p.m_strValue, freshValue)
                                          ? p.m_strSourceValue
                                          : MergedValueText(p, freshValue);
            if (!value.empty())
                merged.push_back(WrittenParam(p.m_strSourcePrefix, p.m_strName, value));
            continue;
        }
        if (cleared || IsOptionalModelParam(o.m_strKeyword, p.m_strName))
            continue;  // the model says it is not there
        const std::string stem = StripTrailingDigits(p.m_strName);
        const bool keptVariable = ((stem == "var" && keepVar) || (stem == "avar" && keepAvar)) &&
                                  KeepsOldVariable(u, fresh, p.m_strName);
        if (!keptVariable && (stem != "var" || varFlagged) && (stem != "avar" || avarFlagged)) {
            auto it = flags.find(stem);
            if (it != flags.end() && !it->second)
                continue;  // the model no longer writes it
        }
        merged.push_back(WrittenParam(p.m_strSourcePrefix, p.m_strName, p.m_strSourceValue));
    }
    // What the old statement does not say and the fresh one says at the value its absence reads
    // as changes nothing, here as in the comparison: a macro variable at 0 and the macro's own
    // symbol for it are not added, so an edit of one value changes only that value's text.
    std::set<std::string> variablesLeftOut;
    for (std::size_t k = 0; k < fresh.m_params.size(); ++k)
        if (!paired[k] && IsVariableAtAbsentValue(fresh, fresh.m_params[k]))
            variablesLeftOut.insert(fresh.m_params[k].m_strName);
    for (std::size_t k = 0; k < fresh.m_params.size(); ++k) {
        if (paired[k])
            continue;
        const CKeywordParam& p = fresh.m_params[k];
        if (variablesLeftOut.count(p.m_strName))
            continue;
        const std::string variable = VariableOfSymbol(p.m_strName);
        if (!variable.empty() && variablesLeftOut.count(variable) && m_defaults.ReadsAsAbsent(fresh, u, p))
            continue;
        // "name=" with nothing after it would take the next parameter as its value when read back;
        // an empty value reads the same as none.
        std::string value = p.m_strValue;
        NormalizeValue(value);
        if (!value.empty())
            merged.push_back(WrittenParam(" " + p.m_strName + "=", p.m_strName, value));
    }
    if (SameTexts(merged, u.m_params)) {
        out = u;  // nothing changed after all: the text stays as the user laid it out
        return;
    }
    out.m_params.assign(std::make_move_iterator(merged.begin()), std::make_move_iterator(merged.end()));
    out.RebuildText(ParamTextForm::asRead);
    out.WrapText();
    // Keep the line sound for whoever reads its parameters: parse the written text back. A comment
    // the user wrote after the statement stays on its line.
    std::string text = out.m_strText + u.CommentAfterStatement();
    out.Parse(text);
    out.m_strText = text;
}

void CLayerFileUpdater::RebuildLineText(CKeywordLine& line)
{
    static const std::string kBreak = " &&\r\n";
    std::string text;
    std::string current = line.m_strKeyword;
    // A comment is never cut: a "$" line is not continued when it is read back.
    while (current.size() > 80 && !line.IsComment()) {
        text += current.substr(0, 77) + kBreak;
        current = "  " + current.substr(77);
    }
    for (const CKeywordParam& p : line.m_params) {
        if (p.m_strValue.empty())
            continue;  // would swallow the next parameter when read back
        const std::string t = p.GetText(ParamTextForm::canonical);
        if (t.size() + current.size() + 1 > 77) {
            text += current;
            text += kBreak;
            current = "  ";
        }
        current += ' ';
        current += t;
    }
    text += current;
    line.m_strText = std::move(text);
}
