#include "textfiles/ChangedStatements.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "statements/ParamLookup.h"
#include "textfiles/ChangedStatementParts.h"
#include "textfiles/LayerFileUpdater.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/LayerVocabulary.h"
#include "textfiles/NameResemblance.h"
#include "textfiles/ReaderDefaults.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <cstddef>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

using changed_statements::CPlace;
using changed_statements::HasOldStyleDoping;
using changed_statements::IsDeckLink;
using changed_statements::MoveDopingIntoMaterials;
using changed_statements::PlacesOf;
using changed_statements::SamePlaceOf;
using changed_statements::SayingStatements;
using changed_statements::SayTheSame;
using changed_statements::WithDopingInMaterials;

const char kMoved[] = "moved: a save writes it in another place";

bool IsZeroNumber(const std::string& value) { return IsNumberText(value) && CompareValueText(value, "0"); }

// The value a parameter of the default statement of the keyword has ("" when it has none).
const std::string* DefaultValue(const std::string& keyword, const std::string& name)
{
    static const CKeywordLine materDefault = [] {
        CKeywordLine line;
        line.Parse(g_strLayerMaterDefault);
        return line;
    }();
    static const CKeywordLine zDefault = [] {
        CKeywordLine line;
        line.Parse(g_strZStructureDefault);
        return line;
    }();
    if (keyword == "layer_mater")
        return materDefault.FindParamValue(name);
    if (keyword == "z_structure")
        return zDefault.FindParamValue(name);
    return nullptr;
}

// What a deck's reader takes a parameter left out for, where that is not 0: a statement without a
// z-segment number is z-segment 1's, a z_structure without z planes has one.
bool DeckAbsenceReadsAs(const CKeywordLine& holder, const CKeywordParam& param)
{
    const bool one = IsNumberText(param.m_strValue) && AtoF(param.m_strValue) == 1.0;
    if (param.m_strName == "zseg_num")
        return one;
    return holder.m_strKeyword == "z_structure" && param.m_strName == "zplanes" && one;
}

// A deck's taper vertex "(bottom-x top-x)": two numbers, read into single precision. A text of
// any other shape says what it says, not the numbers the reader makes of it.
bool IsTaperPoint(const std::string& name) { return name.rfind("taper_points", 0) == 0; }

bool TaperPointNumbers(const std::string& value, float numbers[2])
{
    const std::string text = Trim(value);
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        return false;
    std::istringstream in(text.substr(1, text.size() - 2));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    if (words.size() != 2 || !IsNumberText(words[0]) || !IsNumberText(words[1]))
        return false;
    for (int k = 0; k < 2; ++k)
        numbers[k] = static_cast<float>(AtoFWithinFloat(words[static_cast<std::size_t>(k)]));
    return true;
}

bool SameTaperPoint(const std::string& a, const std::string& b)
{
    float first[2] = {};
    float second[2] = {};
    if (TaperPointNumbers(a, first) && TaperPointNumbers(b, second))
        return first[0] == second[0] && first[1] == second[1];
    return CompareValueText(a, b);
}

// A parameter only one of the two statements carries says nothing the other does not: its value
// is the one its absence reads as (a number 0, the default statement's value), or the save writes
// it where the file left it to the reader (an unset mesh count the save fills, a ratio of 1, the
// insulator flag and the variable symbols of a macro the library knows).
bool AbsenceReadsAs(const CKeywordLine& holder, const CKeywordParam& param, bool writtenBySave)
{
    if (IsZeroNumber(param.m_strValue))
        return true;
    const std::string* fallback = DefaultValue(holder.m_strKeyword, param.m_strName);
    if (fallback && CompareValueText(*fallback, param.m_strValue))
        return true;
    if (DeckAbsenceReadsAs(holder, param))
        return true;
    if (!writtenBySave)
        return false;
    const std::string& k = holder.m_strKeyword;
    const std::string& name = param.m_strName;
    if ((k == "layer" && name == "n") || (k == "column" && name == "mesh_num"))
        return true;
    if ((k == "layer" || k == "column") && name == "r")
        return CompareValueText(param.m_strValue, "1");
    if (k == "layer_mater" && name == "insulator_macro")
        return true;
    return name.find("var_symbol") != std::string::npos;
}

// A whole number as the reader takes it: truncated, and held within int (a contact number of
// 1e300 is the largest contact number, which the save writes as such).
double AsWholeNumber(const std::string& value)
{
    const double number = std::trunc(AtoF(value));
    if (std::isnan(number))
        return 0.0;
    return std::clamp(number, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
}

// The column a "column_num" names: 0 reads as the first column.
double ColumnNumberAsRead(const std::string& value)
{
    const double number = AsWholeNumber(value);
    return number == 0.0 ? 1.0 : number;
}

// The mesh a statement gives its row or column: a count of 0 is unset, and a save fills the count
// and the spacing that go with it (after the save's own question about it).
bool IsMeshParam(const std::string& keyword, const std::string& name)
{
    if (keyword == "layer")
        return name == "n" || name == "r" || name == "shift_center";
    if (keyword == "column")
        return name == "mesh_num" || name == "r" || name == "shift_center";
    return false;
}

bool HasUnsetMesh(const CKeywordLine& line)
{
    const char* count = line.m_strKeyword == "layer" ? "n" : line.m_strKeyword == "column" ? "mesh_num" : nullptr;
    if (!count)
        return false;
    const std::string* value = line.FindParamValue(count);
    return value && IsNumberText(*value) && AtoF(*value) == 0.0;
}

// One of two given values is a number and the other a text that is not: a value with characters
// after its number ("1,5", "1um") is not the number the save writes for it.
bool OnlyOneIsANumber(const std::string& a, const std::string& b)
{
    return a != b && !TrimmedView(a).empty() && !TrimmedView(b).empty() && IsNumberText(a) != IsNumberText(b);
}

// A number with a fraction ("2.5"): the reader keeps its whole part, which is not what the file says.
bool HasFraction(const std::string& value)
{
    const double number = AtoF(value);
    return std::isfinite(number) && std::trunc(number) != number;
}

// The loaded value and the saved one read as the same.
bool SameValueAsRead(const std::string& name, const std::string& loaded, const std::string& saved)
{
    if (name == "contact_num" && IsNumberText(loaded) && IsNumberText(saved))
        return !HasFraction(loaded) && AsWholeNumber(loaded) == AsWholeNumber(saved);
    if (name == "column_num" && IsNumberText(loaded) && IsNumberText(saved))
        return !HasFraction(loaded) && ColumnNumberAsRead(loaded) == ColumnNumberAsRead(saved);
    if (IsTaperPoint(name))
        return SameTaperPoint(loaded, saved);
    if (OnlyOneIsANumber(loaded, saved))
        return false;
    return CompareValueText(loaded, saved);
}

// The first column's statement may leave its number out: the reader counts the "column"
// statements, and the save writes each one's count as its number.
bool IsColumnCount(const CKeywordLine& holder, const CKeywordParam& param)
{
    return holder.m_strKeyword == "column" && param.m_strName == "column_num";
}

// The same keyword and, parameter by parameter, the same values, up to the forms above.
bool SameUpToWrittenForms(const CKeywordLine& loaded, const CKeywordLine& saved)
{
    if (loaded.m_strKeyword != saved.m_strKeyword)
        return false;
    const bool meshFilled = HasUnsetMesh(loaded);
    const auto filledBySave = [&](const CKeywordParam& param) {
        return meshFilled && IsMeshParam(loaded.m_strKeyword, param.m_strName);
    };
    const CParamLookup inLoaded(loaded, saved.m_params.size());
    const CParamLookup inSaved(saved, loaded.m_params.size());
    for (const CKeywordParam& param : loaded.m_params) {
        if (filledBySave(param))
            continue;
        const std::string* other = inSaved.FindValue(param.m_strName);
        if (other ? !SameValueAsRead(param.m_strName, param.m_strValue, *other)
                  : !AbsenceReadsAs(loaded, param, false))
            return false;
    }
    for (const CKeywordParam& param : saved.m_params) {
        if (!inLoaded.FindValue(param.m_strName) && !filledBySave(param) && !IsColumnCount(saved, param) &&
            !AbsenceReadsAs(saved, param, true))
            return false;
    }
    return true;
}

// A value of one statement that the other gives as a number with characters after it: the
// updater takes the two as the same (the save keeps the text the user wrote), but the reader took
// only the leading number, so what the save writes in its place does not say what the file says.
bool HasValueReadAsLeadingNumber(const CKeywordLine& loaded, const CKeywordLine& saved)
{
    const CParamLookup inSaved(saved, loaded.m_params.size());
    for (const CKeywordParam& param : loaded.m_params) {
        const std::string* other = inSaved.FindValue(param.m_strName);
        if (other && OnlyOneIsANumber(param.m_strValue, *other))
            return true;
    }
    return false;
}

// What a statement is read as, for the report: the statement the save writes, or, when that is too
// long to quote whole, its keyword and the parameters it writes otherwise than the file (each cut
// to the quoted length), then those it leaves out.
std::string ReadAsText(const CKeywordLine& loaded, const CKeywordLine& written)
{
    const std::string whole = written.FormatParams();
    if (whole.size() <= kMostQuotedBytes)
        return "read as " + whole;
    std::string text = "read as " + QuotedInMessage(written.m_strKeyword);
    const CParamLookup inLoaded(loaded, written.m_params.size());
    const CParamLookup inWritten(written, loaded.m_params.size());
    int quoted = 0;
    for (const CKeywordParam& param : written.m_params) {
        const std::string* before = inLoaded.FindValue(param.m_strName);
        if (before && *before == param.m_strValue)
            continue;
        if (++quoted > 4) {
            text += " \xE2\x80\xA6";
            break;
        }
        text += " " + QuotedInMessage(param.m_strName) + "=" + QuotedInMessage(param.m_strValue);
    }
    std::string leftOut;
    for (const CKeywordParam& param : loaded.m_params)
        if (!inWritten.FindValue(param.m_strName) && leftOut.size() <= kMostQuotedBytes)
            leftOut += (leftOut.empty() ? "" : " ") + QuotedInMessage(param.m_strName);
    return leftOut.empty() ? text : text + ", without " + QuotedInMessage(leftOut);
}

// A parameter as the notes quote it; one whose name holds a blank is words the parse folded into
// a name, quoted whole.
std::string QuotedParam(const CKeywordParam& param)
{
    const std::string text = QuotedInMessage(param.m_strName) + "=" + QuotedInMessage(param.m_strValue);
    return param.m_strName.find_first_of(" \t") == std::string::npos ? text : "\"" + text + "\"";
}

// What the save's statement does with the words of the loaded one it stands for: each word the
// file gives that it does not write, and each value it writes that the file left out. A
// parameter the reader knows, left out at the value its absence reads as, and the mesh a save
// fills for a row or column left without one, change nothing the user wrote.
void AddWordNotes(int index, const CKeywordLine& loaded, const CKeywordLine& written, std::vector<CSaveNote>& notes)
{
    if (loaded.m_strKeyword != written.m_strKeyword)
        return;
    const std::string& keyword = loaded.m_strKeyword;
    // A row or column without its mesh count has the mesh the save fills, as one with a count of 0.
    const bool meshFilled = HasUnsetMesh(loaded) || (keyword == "layer" && !loaded.FindParamValue("n")) ||
                            (keyword == "column" && !loaded.FindParamValue("mesh_num"));
    const CParamLookup inWritten(written, loaded.m_params.size());
    std::set<std::string_view> seen;
    for (const CKeywordParam& param : loaded.m_params) {
        if (!seen.insert(param.m_strName).second || inWritten.FindValue(param.m_strName))
            continue;
        if (meshFilled && IsMeshParam(keyword, param.m_strName))
            continue;
        if (CLayerVocabulary::IsKnownParam(keyword, param.m_strName) && AbsenceReadsAs(loaded, param, false))
            continue;
        notes.push_back({index, std::string(), QuotedParam(param) + " left out by a save"});
    }
    const std::string unread = loaded.UnreadText();
    if (!unread.empty() && written.UnreadText() != unread)
        notes.push_back({index, std::string(), "\"" + QuotedInMessage(unread) + "\" left out by a save"});
    for (const CKeywordParam& param : written.m_params) {
        if (!seen.insert(param.m_strName).second || IsColumnCount(written, param))
            continue;
        if (meshFilled && IsMeshParam(keyword, param.m_strName))
            continue;
        notes.push_back({index, param.m_strName,
                         QuotedInMessage(param.m_strName) + " missing (read as " + QuotedInMessage(param.m_strValue) +
                             ")"});
    }
}

// The walk that pairs the loaded statements with the saved ones, in order.
class CStatementPairing {
public:
    // With firstChangeOnly, the pairing ends at the first statement it finds written with another
    // meaning or in another place that is no line a deck's save writes itself: asked only whether
    // anything changes, it need not pair a file that changes throughout.
    CStatementPairing(const CKeywordLineList& loaded, const CKeywordLineList& compared, const CKeywordLineList& saved,
                      CMacroList* macros, bool firstChangeOnly = false, std::vector<CSaveNote>* notes = nullptr)
        : m_firstChangeOnly(firstChangeOnly), m_notes(notes), m_loaded(loaded), m_compared(compared), m_saved(saved), m_old(SayingStatements(loaded)), m_new(SayingStatements(saved)),
          m_oldPlaces(PlacesOf(loaded)), m_newPlaces(PlacesOf(saved)), m_defaults(saved, macros),
          m_newPaired(m_new.size(), false)
    {
        // The save writes a row's old-style doping into its material statements, and leaves it on
        // the row as well when no row names the doping of a column before it: such a row says
        // nothing its materials do not, and is compared in the materials' form too.
        if (HasOldStyleDoping(saved))
            m_savedCompared = WithDopingInMaterials(saved);
    }

    std::vector<CChangedStatement> Pair()
    {
        std::size_t i = 0, j = 0;
        while (i < m_old.size() && j < m_new.size()) {
            if (Same(i, j)) {
                if (!SamePlace(i, j))
                    Moved(i);
                Paired(i, j);
                m_newPaired[j++] = true;
                ++i;
                if (EnoughFound())
                    return std::move(m_changed);
                continue;
            }
            const std::size_t left = LeftOutBefore(i, j);
            const std::size_t added = AddedBefore(i, j);
            if (left > 0 && (added == 0 || left <= added)) {
                for (std::size_t n = 0; n < left && i < m_old.size(); ++n)
                    m_unpaired.push_back(i++);
                continue;
            }
            if (added > 0) {
                j += added;
                continue;
            }
            // Neither side resumes soon: the statement the save writes in the place of this one,
            // when it is of the same kind, is what it is read as.
            if (Old(i).m_strKeyword == New(j).m_strKeyword) {
                m_changed.push_back({m_old[i], ReadAsText(m_loaded[m_old[i]], New(j))});
                Paired(i, j);
                m_newPaired[j++] = true;
                ++i;
                if (EnoughFound())
                    return std::move(m_changed);
            } else {
                m_unpaired.push_back(i++);
            }
        }
        while (i < m_old.size())
            m_unpaired.push_back(i++);
        NameUnpaired();
        NameAddedForSlips();
        std::stable_sort(m_changed.begin(), m_changed.end(),
                         [](const CChangedStatement& a, const CChangedStatement& b) { return a.m_nIndex < b.m_nIndex; });
        return std::move(m_changed);
    }

private:
    void Moved(std::size_t i)
    {
        m_changed.push_back({m_old[i], kMoved});
        if (m_notes)
            m_notes->push_back({m_old[i], std::string(), kMoved});
    }

    // The loaded statement i is written as the saved statement j: what that does with its words.
    void Paired(std::size_t i, std::size_t j)
    {
        // The loaded statement in the writer's forms: a row's old-style doping stands in its
        // material statements there, as the save writes it.
        if (m_notes && m_loaded[m_old[i]].m_strText != New(j).m_strText)
            AddWordNotes(m_old[i], Old(i), New(j), *m_notes);
    }

    // A change just found ends a pairing asked for the first change only. The changes the walk
    // finds stay changes whatever follows; only the statements it leaves unpaired are looked for
    // elsewhere at the end.
    bool EnoughFound() const
    {
        return m_firstChangeOnly && !m_changed.empty() && !IsDeckLink(m_loaded[m_changed.back().m_nIndex]);
    }

    const CKeywordLine& Old(std::size_t i) const { return m_compared[m_old[i]]; }
    const CKeywordLine& New(std::size_t j) const { return m_saved[m_new[j]]; }

    bool Same(std::size_t i, std::size_t j) const
    {
        const CKeywordLine& a = m_loaded[m_old[i]];
        const CKeywordLine& b = New(j);
        if (SayTheSame(a, b, m_defaults))
            return true;
        if (&m_compared != &m_loaded && CChangedStatements::SaySame(Old(i), b, m_defaults))
            return true;
        return !m_savedCompared.m_lines.empty() &&
               CChangedStatements::SaySame(Old(i), m_savedCompared[m_new[j]], m_defaults);
    }

    // Whether the save writes at j the material statement i, column_num apart, in its very place:
    // the same row, the same count of material statements before it there.
    bool WrittenInPlace(std::size_t i, std::size_t j) const
    {
        if (Old(i).m_strKeyword != "layer_mater" || New(j).m_strKeyword != "layer_mater" || !SamePlace(i, j))
            return false;
        return m_oldPlaces[static_cast<std::size_t>(m_old[i])].materialsOfRow ==
                   m_newPlaces[static_cast<std::size_t>(m_new[j])].materialsOfRow &&
               SameButColumnNum(Old(i), New(j));
    }

    static bool SameButColumnNum(const CKeywordLine& a, const CKeywordLine& b)
    {
        const auto given = [](const CKeywordLine& line) {
            std::size_t count = 0;
            for (const CKeywordParam& param : line.m_params)
                count += param.m_strName != "column_num";
            return count;
        };
        if (given(a) != given(b))
            return false;
        for (const CKeywordParam& param : a.m_params) {
            if (param.m_strName == "column_num")
                continue;
            const std::string* value = b.FindParamValue(param.m_strName);
            if (!value || *value != param.m_strValue)
                return false;
        }
        return true;
    }

    bool SamePlace(std::size_t i, std::size_t j) const
    {
        return SamePlaceOf(Old(i).m_strKeyword, m_oldPlaces[static_cast<std::size_t>(m_old[i])],
                           m_newPlaces[static_cast<std::size_t>(m_new[j])]);
    }

    // How many loaded statements from i on the save leaves out before it writes one that says
    // what the statement at j says; 0 when none within reach. Where the save writes a statement of
    // the same kind in the very place of i, a like statement of another place (a material statement
    // of the next row whose column_num reads as this one's) is no place to resume: taken for one,
    // the walk would name every statement after it moved.
    std::size_t LeftOutBefore(std::size_t i, std::size_t j) const
    {
        const bool writtenInPlace = WrittenInPlace(i, j);
        for (std::size_t d = 1; d <= CChangedStatements::kLookAhead && i + d < m_old.size(); ++d)
            if (Same(i + d, j) && (!writtenInPlace || SamePlace(i + d, j)))
                return d;
        return 0;
    }

    // How many statements from j on the save writes in addition before the one that says what the
    // statement at i says; 0 when none within reach (resumed as LeftOutBefore).
    std::size_t AddedBefore(std::size_t i, std::size_t j) const
    {
        const bool writtenInPlace = WrittenInPlace(i, j);
        for (std::size_t d = 1; d <= CChangedStatements::kLookAhead && j + d < m_new.size(); ++d)
            if (Same(i, j + d) && (!writtenInPlace || SamePlace(i, j + d)))
                return d;
        return 0;
    }

    // A loaded statement without a partner in its place is either written elsewhere, by a saved
    // statement that no other took and that says the same, or not written at all. Written in the
    // same row of the same block, it still says what it said.
    void NameUnpaired()
    {
        if (m_unpaired.empty())
            return;
        std::map<std::string, std::vector<std::size_t>> spare;  // keyword -> saved statements no one took
        for (std::size_t j = 0; j < m_new.size(); ++j)
            if (!m_newPaired[j])
                spare[New(j).m_strKeyword].push_back(j);
        for (std::size_t i : m_unpaired) {
            std::string reason = LeftOutReason(Old(i));
            auto kind = spare.find(Old(i).m_strKeyword);
            if (kind != spare.end()) {
                std::vector<std::size_t>& candidates = kind->second;
                auto match = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t j) { return Same(i, j); });
                if (match != candidates.end()) {
                    const bool samePlace = SamePlace(i, *match);
                    Paired(i, *match);
                    m_newPaired[*match] = true;
                    candidates.erase(match);
                    if (samePlace)
                        continue;
                    Moved(i);
                    continue;
                }
                match = std::find_if(candidates.begin(), candidates.end(),
                                     [&](std::size_t j) { return StandsFor(i, j); });
                if (match != candidates.end()) {
                    ReadAsCounterpart(i, *match);
                    m_newPaired[*match] = true;
                    candidates.erase(match);
                    continue;
                }
            }
            if (m_notes)
                m_notes->push_back({m_old[i], std::string(), CChangedStatements::kWholeStatementLeftOut});
            m_changed.push_back({m_old[i], std::move(reason)});
        }
    }

    // A statement the save writes that the file has none of, where the file gives one under a
    // keyword slipped from its own ("rotaton" for "rotation"): the slipped one is not read, and
    // the save writes the one it adds with the values the reader supplied. Told with the slip.
    void NameAddedForSlips()
    {
        if (!m_notes)
            return;
        std::set<std::string_view> inFile;
        for (std::size_t i = 0; i < m_old.size(); ++i)
            inFile.insert(Old(i).m_strKeyword);
        for (std::size_t j = 0; j < m_new.size(); ++j) {
            const std::string& keyword = New(j).m_strKeyword;
            if (m_newPaired[j] || inFile.count(keyword))
                continue;
            for (std::size_t i = 0; i < m_old.size(); ++i) {
                const std::string& slipped = Old(i).m_strKeyword;
                if (!CLayerStatementReader::IsKnownKeyword(slipped) && IsSlipOfName(slipped, keyword)) {
                    m_notes->push_back({m_old[i], std::string(),
                                        "a save adds " + QuotedInMessage(New(j).FormatParams())});
                    break;
                }
            }
        }
    }

    // A statement the device holds once (the rotation; the section of a VCSEL type) is written
    // once, whatever the file gives, and a column or a row is written in the place of its count:
    // the one a save writes there stands for the file's, with the values the device took, though
    // it says otherwise.
    bool StandsFor(std::size_t i, std::size_t j) const
    {
        const CKeywordLine& loaded = Old(i);
        const CKeywordLine& saved = New(j);
        if (loaded.m_strKeyword != saved.m_strKeyword)
            return false;
        if (loaded.m_strKeyword == "rotation")
            return true;
        if (loaded.m_strKeyword == "column" || loaded.m_strKeyword == "layer")
            return SamePlace(i, j);
        return loaded.m_strKeyword == "vcsel_section" &&
               CompareValueText(loaded.ParamValue("vcsel_type"), saved.ParamValue("vcsel_type"));
    }

    // The loaded statement i is written as the saved statement j, which says otherwise: read as
    // that, with what the save does with its words, and moved where it stands elsewhere.
    void ReadAsCounterpart(std::size_t i, std::size_t j)
    {
        const bool moved = !SamePlace(i, j);
        m_changed.push_back({m_old[i], ReadAsText(m_loaded[m_old[i]], New(j)) + (moved ? std::string("; ") + kMoved : "")});
        Paired(i, j);
        if (moved && m_notes)
            m_notes->push_back({m_old[i], std::string(), kMoved});
    }

    // Why a statement the save does not write is gone. A section of a VCSEL type is read, but the
    // save writes a type's sections before the first row naming the type, so a type that no row
    // names is not written. One whose type a row names and that the save still leaves out is one
    // the device does not keep (another file of a deck read after it, another section of its type
    // standing for the row).
    std::string LeftOutReason(const CKeywordLine& statement) const
    {
        if (statement.m_strKeyword == "vcsel_section" && !IsTypeOfALayer(statement.GetParam("vcsel_type")))
            return "no layer names its vcsel_type; a save leaves it out";
        return "not read; a save leaves it out";
    }

    bool IsTypeOfALayer(const std::string& type) const
    {
        return std::any_of(m_loaded.m_lines.begin(), m_loaded.m_lines.end(), [&](const CKeywordLine& line) {
            return line.m_strKeyword == "layer" && line.GetParam("vcsel_type") == type;
        });
    }

    const bool m_firstChangeOnly;
    std::vector<CSaveNote>* m_notes;
    const CKeywordLineList& m_loaded;
    const CKeywordLineList& m_compared;  // the loaded statements in the writer's forms
    const CKeywordLineList& m_saved;
    CKeywordLineList m_savedCompared;    // the saved statements in the writer's forms, when they differ
    const std::vector<int> m_old;
    const std::vector<int> m_new;
    const std::vector<CPlace> m_oldPlaces;
    const std::vector<CPlace> m_newPlaces;
    const CReaderDefaults m_defaults;
    std::vector<bool> m_newPaired;
    std::vector<std::size_t> m_unpaired;
    std::vector<CChangedStatement> m_changed;
};

}  // namespace

bool CChangedStatements::SaySame(const CKeywordLine& a, const CKeywordLine& b, const CReaderDefaults& defaults)
{
    if (a.m_strKeyword != b.m_strKeyword)
        return false;
    if (IsNonStructureLine(a) || HasValueReadAsLeadingNumber(a, b) || !CLayerFileUpdater::IsSameStatement(a, b, defaults))
        return SameUpToWrittenForms(a, b);
    return true;
}

bool CChangedStatements::ReadAsWritten(const CKeywordLineList& loaded, CKeywordLineList& fresh, CMacroList* macros)
{
    // The writer gives a row's doping to its "layer" statement, which the save moves into the
    // row's material statements: compared in the form the save writes.
    MoveDopingIntoMaterials(fresh);
    const std::vector<CChangedStatement> changes = FindChanges(loaded, fresh, macros, true);
    // The lines a deck's save writes itself are none of the writer's: a save keeps them, so the
    // writer's statements lacking them is no change.
    return std::all_of(changes.begin(), changes.end(),
                       [&loaded](const CChangedStatement& change) { return IsDeckLink(loaded[change.m_nIndex]); });
}

std::vector<CChangedStatement> CChangedStatements::Find(const CKeywordLineList& loaded, const CKeywordLineList& saved,
                                                        CMacroList* macros, std::vector<CSaveNote>* notes)
{
    std::vector<CChangedStatement> changes = FindChanges(loaded, saved, macros, false, notes);
    if (notes)
        std::stable_sort(notes->begin(), notes->end(),
                         [](const CSaveNote& a, const CSaveNote& b) { return a.m_nIndex < b.m_nIndex; });
    return changes;
}

std::vector<CChangedStatement> CChangedStatements::FindChanges(const CKeywordLineList& loaded,
                                                               const CKeywordLineList& saved, CMacroList* macros,
                                                               bool firstChangeOnly, std::vector<CSaveNote>* notes)
{
    if (!HasOldStyleDoping(loaded))
        return CStatementPairing(loaded, loaded, saved, macros, firstChangeOnly, notes).Pair();
    const CKeywordLineList compared = WithDopingInMaterials(loaded);
    return CStatementPairing(loaded, compared, saved, macros, firstChangeOnly, notes).Pair();
}
