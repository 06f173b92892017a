// Value tests, the lookups of an old partner, and the removal of parameters at their default value.

#include "textfiles/LayerFileUpdater.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/LayerFileUpdaterText.h"
#include "textfiles/OldStatementIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace layer_updater;

bool IsDigitChar(char c)
{
    return IsDigit(c);
}

namespace {

bool IsNumberView(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigitChar(c) || c == '.' || c == '-' || c == '+' || c == ' ')
            continue;
        if ((c == 'e' || c == 'E') && i + 1 < text.size() &&
            (text[i + 1] == '+' || text[i + 1] == '-' || IsDigitChar(text[i + 1])))
            continue;
        return false;
    }
    return true;
}

// TrimmedView, without a call for a value with nothing to trim (most values): a merge trims every
// value it compares.
inline std::string_view ValueView(const std::string& text)
{
    if (text.empty() || (!IsWhiteSpace(text.front()) && !IsWhiteSpace(text.back())))
        return text;
    return TrimmedView(text);
}

// A text of zeros and decimal points, at least one zero: whatever part of it the number parser
// takes, it reads as 0.
bool IsUnsignedZero(std::string_view text)
{
    bool zero = false;
    for (char c : text) {
        if (c == '0')
            zero = true;
        else if (c != '.')
            return false;
    }
    return zero;
}

// AtoF of the trimmed part of text, read in place: a number ends before the blanks after it.
double TrimmedNumber(const std::string& text, std::string_view trimmed)
{
    // A merge compares every parameter a fresh statement writes at its default ("0" mostly) with
    // the old statement's absence of it: a single digit is its own number, read without the
    // number parser.
    if (trimmed.size() == 1 && IsDigitChar(trimmed[0]))
        return static_cast<double>(trimmed[0] - '0');
    // Nor is the zero the writer gives each unset variable ("0.000000"): zeros and points only.
    if (IsUnsignedZero(trimmed))
        return 0.0;
    return trimmed.empty() ? 0.0 : StrToD(text.c_str() + (trimmed.data() - text.data()), nullptr);
}

// Whether a value that is no number text but begins with a number ("1,5", "1um", "1e2x4") reads as
// the number: the reader takes such a value for its leading number, so it says the same as the
// number text and a save keeps what the user wrote. A value without a leading number ("abc") is
// not read as any number this way.
bool LeadingNumberIs(const std::string& text, std::string_view trimmed, double number)
{
    std::size_t consumed = 0;
    const double value = StrToD(text.c_str() + (trimmed.data() - text.data()), &consumed);
    return consumed > 0 && value == number;
}

}  // namespace

bool IsNumberText(const std::string& text) { return IsNumberView(text); }

bool CompareValueText(const std::string& a, const std::string& b)
{
    // The same text says the same (no number text reads as NaN); a save compares every value, of
    // both sides trimmed, without trimmed copies.
    if (a == b)
        return true;
    const std::string_view ta = ValueView(a);
    const std::string_view tb = ValueView(b);
    if (IsNumberView(ta))
        return TrimmedNumber(a, ta) == TrimmedNumber(b, tb);
    if (IsNumberView(tb) && LeadingNumberIs(a, ta, TrimmedNumber(b, tb)))
        return true;
    return EqualsNoCase(ta, tb);
}

layer_updater::CParamNumbers::CParamNumbers(const CKeywordLine& line) : m_line(line)
{
    if (line.m_params.size() > kInline) {
        m_values.assign(line.m_params.size(), 0.0);
        m_known.assign(line.m_params.size(), false);
    }
}

double layer_updater::CParamNumbers::Of(std::size_t index)
{
    const std::string& value = m_line.m_params[index].m_strValue;
    if (m_values.empty()) {
        if (!m_inlineKnown[index]) {
            m_inline[index] = TrimmedNumber(value, ValueView(value));
            m_inlineKnown[index] = true;
        }
        return m_inline[index];
    }
    if (!m_known[index]) {
        m_values[index] = TrimmedNumber(value, ValueView(value));
        m_known[index] = true;
    }
    return m_values[index];
}

bool layer_updater::CompareParamValues(const std::string& a, CParamNumbers& numbersA, std::size_t ia, const std::string& b,
                        CParamNumbers* numbersB, std::size_t ib)
{
    // CompareValueText, step by step.
    if (a == b)
        return true;
    const std::string_view ta = ValueView(a);
    const std::string_view tb = ValueView(b);
    if (IsNumberView(ta))
        return numbersA.Of(ia) == (numbersB != nullptr ? numbersB->Of(ib) : TrimmedNumber(b, tb));
    if (IsNumberView(tb) && LeadingNumberIs(a, ta, numbersB != nullptr ? numbersB->Of(ib) : TrimmedNumber(b, tb)))
        return true;
    return EqualsNoCase(ta, tb);
}

void CLayerFileUpdater::NormalizeValue(std::string& s)
{
    // Values are compared in the compact number form every statement is written with.
    NormalizeNumberText(s);
}

namespace {

// The trimmed value, as a view into the statement.
std::string_view Key(const CKeywordLine& line, const char* name)
{
    return ValueView(line.ParamValue(name));
}

}  // namespace

namespace {

// A whole number in the form "%.17g" gives it: digits alone, no leading zero, few enough to be
// held exactly. Column and contact numbers are written so, and each statement of a save's merge
// asks for them: the conversion there and back is spared.
bool IsPlainWholeNumber(std::string_view text)
{
    constexpr std::size_t kExactDigits = 15;
    if (text.empty() || text.size() > kExactDigits || (text[0] == '0' && text.size() > 1))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string NumberKey(std::string_view text)
{
    if (IsPlainWholeNumber(text))
        return std::string(text);
    std::string trimmed(text);
    trimmed = Trim(trimmed);
    if (trimmed.empty() || !IsNumberView(trimmed))
        return trimmed;
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value))
        return trimmed;
    char number[40];
    std::snprintf(number, sizeof number, "%.17g", value == 0 ? 0.0 : value);
    return number;
}

// The old structure statements, indexed by what the lookups ask for. Every key keeps the first
// statement that has it, as a scan of the old list in order would find it.
COldStatementIndex::COldStatementIndex(const CKeywordLineList& old)
{
    int layers = 0;   // "layer" statements so far
    int columns = 0;  // "column" statements so far
    int inRow = 0;    // "layer_mater" statements since the last "layer" statement
    std::string lastMaterColumn;
    // Most statements of a large file are material statements: their table is made large enough
    // for all of them at once rather than grown step by step.
    m_maters.reserve(static_cast<std::size_t>(old.GetCount()));
    m_matersByCount.reserve(static_cast<std::size_t>(old.GetCount()));
    for (int i = 0; i < old.GetCount(); ++i) {
        const CKeywordLine& line = old[i];
        if (IsNonStructureLine(line))
            continue;
        const std::string& keyword = line.m_strKeyword;
        if (IsKeyword(keyword, "column"))
            m_columns.emplace(++columns, i);
        if (IsKeyword(keyword, "layer"))
            m_layers.emplace(layers, i);
        if (IsKeyword(keyword, "layer_mater")) {
            m_maters.emplace(std::make_pair(layers, NumberKey(Key(line, "column_num"))), i);
            m_matersByCount.emplace(std::make_pair(layers, inRow++), i);
        }
        if (IsKeyword(keyword, "grating_compos"))
            m_gratings.emplace(std::make_pair(layers, NumberKey(Key(line, "column_num"))), i);
        if (IsKeyword(keyword, "top_contact"))
            m_tops.emplace(std::make_pair(NumberKey(Key(line, "column_num")), NumberKey(Key(line, "contact_num"))), i);
        if (IsKeyword(keyword, "bottom_contact"))
            m_bottoms.emplace(std::make_pair(NumberKey(Key(line, "column_num")), NumberKey(Key(line, "contact_num"))),
                              i);
        if (Contains(keyword, "new_doping"))
            m_newDopings.emplace(std::make_pair(layers, lastMaterColumn), i);
        if (IsKeyword(keyword, "vcsel_section"))
            m_vcsels.emplace(Key(line, "vcsel_type"), i);
        if (IsKeyword(keyword, "layer")) {
            ++layers;
            inRow = 0;
        } else if (IsKeyword(keyword, "layer_mater")) {
            lastMaterColumn = NumberKey(Key(line, "column_num"));
        }
    }
}

int COldStatementIndex::Hand(const CKeywordLineList& old, CKeywordLine& fresh, int index)
{
    if (index < 0) {
        fresh.m_nLine = -2;
        return -1;
    }
    fresh.m_nLine = old[index].m_nLine;
    fresh.m_nSource = old[index].m_nSource;
    return index;
}

int COldStatementIndex::Column(const CKeywordLineList& old, CKeywordLine& fresh) const
{
    // The reader takes the columns by their count, whatever number they give; a fresh column
    // statement is numbered by its count.
    return Hand(old, fresh, Lookup(m_columns, AtoI(std::string(Key(fresh, "column_num")))));
}

int COldStatementIndex::Layer(const CKeywordLineList& old, CKeywordLine& fresh, int n) const
{
    return Hand(old, fresh, Lookup(m_layers, n));
}

int COldStatementIndex::MaterOfColumn(const CKeywordLine& fresh, int n) const
{
    return Lookup(m_maters, std::make_pair(n, NumberKey(Key(fresh, "column_num"))));
}

int COldStatementIndex::Mater(const CKeywordLineList& old, CKeywordLine& fresh, int n, int inRow,
                              const std::unordered_set<int>* claimed) const
{
    int index = MaterOfColumn(fresh, n);
    if (index < 0 && inRow >= 0) {
        index = Lookup(m_matersByCount, std::make_pair(n, inRow));
        if (claimed && claimed->count(index))
            index = -1;
    }
    return Hand(old, fresh, index);
}

int COldStatementIndex::Grating(const CKeywordLineList& old, CKeywordLine& fresh, int n) const
{
    return Hand(old, fresh, Lookup(m_gratings, std::make_pair(n, NumberKey(Key(fresh, "column_num")))));
}

int COldStatementIndex::Top(const CKeywordLineList& old, CKeywordLine& fresh) const
{
    return Hand(old, fresh,
                Lookup(m_tops, std::make_pair(NumberKey(Key(fresh, "column_num")), NumberKey(Key(fresh, "contact_num")))));
}

int COldStatementIndex::Bottom(const CKeywordLineList& old, CKeywordLine& fresh) const
{
    return Hand(old, fresh,
                Lookup(m_bottoms, std::make_pair(NumberKey(Key(fresh, "column_num")), NumberKey(Key(fresh, "contact_num")))));
}

int COldStatementIndex::NewDoping(const CKeywordLineList& old, const CKeywordLine& layerMater, CKeywordLine& fresh,
                                  int n) const
{
    return Hand(old, fresh, Lookup(m_newDopings, std::make_pair(n, NumberKey(Key(layerMater, "column_num")))));
}

int COldStatementIndex::Vcsel(const CKeywordLineList& old, CKeywordLine& fresh) const
{
    return Hand(old, fresh, Lookup(m_vcsels, Key(fresh, "vcsel_type")));
}

int CLayerFileUpdater::FindNthColumn(const CKeywordLineList& old, CKeywordLine& fresh)
{
    return COldStatementIndex(old).Column(old, fresh);
}

int CLayerFileUpdater::FindNthLayer(const CKeywordLineList& old, CKeywordLine& fresh, int n)
{
    return COldStatementIndex(old).Layer(old, fresh, n);
}

int CLayerFileUpdater::FindLayerMaterOfColumn(const CKeywordLineList& old, CKeywordLine& fresh, int n)
{
    return COldStatementIndex(old).Mater(old, fresh, n);
}

int CLayerFileUpdater::FindGratingComposOfColumn(const CKeywordLineList& old, CKeywordLine& fresh, int n)
{
    return COldStatementIndex(old).Grating(old, fresh, n);
}

int CLayerFileUpdater::FindTopContact(const CKeywordLineList& old, CKeywordLine& fresh)
{
    return COldStatementIndex(old).Top(old, fresh);
}

int CLayerFileUpdater::FindBottomContact(const CKeywordLineList& old, CKeywordLine& fresh)
{
    return COldStatementIndex(old).Bottom(old, fresh);
}

int CLayerFileUpdater::FindNewDoping(const CKeywordLineList& old, CKeywordLine layerMater, CKeywordLine& fresh, int n)
{
    return COldStatementIndex(old).NewDoping(old, layerMater, fresh, n);
}

int CLayerFileUpdater::FindVcselSection(const CKeywordLineList& old, CKeywordLine& fresh)
{
    return COldStatementIndex(old).Vcsel(old, fresh);
}

namespace {

// Whether the pattern names the parameter (and, when the value counts, with its value).
bool PatternMatches(const CKeywordLine& pattern, const CKeywordParam& p, bool matchValue)
{
    for (const CKeywordParam& q : pattern.m_params)
        if (q.m_strName == p.m_strName && (!matchValue || q.m_strValue == p.m_strValue))
            return true;
    return false;
}

}  // namespace

bool CLayerFileUpdater::RemoveMatchingParams(const CKeywordLine& pattern, CKeywordLine& s, bool matchValue)
{
    // Whether a parameter matches does not depend on the others, and the text a removal leaves
    // depends only on the parameters left: one rebuild after flagging them all writes the same.
    std::vector<bool> remove(s.m_params.size(), false);
    bool removed = false;
    for (std::size_t i = 0; i < s.m_params.size(); ++i)
        if (PatternMatches(pattern, s.m_params[i], matchValue)) {
            remove[i] = true;
            removed = true;
        }
    s.RemoveFlaggedParams(remove);
    return removed;
}

namespace {

// Parses the statement again from its own text with continuation marks read as blanks, as the
// removal and clearing passes do before they look at the parameters.
void ReparseFlattened(CKeywordLine& s)
{
    std::string t = Trim(s.m_strText);
    if (t.size() <= 1)
        return;
    for (char& c : t)
        if (c == '&')
            c = ' ';
    s.Parse(t);
}

}  // namespace

// True when ReparseFlattened would give the statement the parameters it has: its text is their
// layout (the continuation marks it reads as blanks are blanks to the parse as well).
bool ReparseFlattenedKeepsParams(const CKeywordLine& s)
{
    return s.m_strText.size() > 1 && s.HoldsParseOfOwnText();
}

// Whether RemoveMatchingParams would remove a parameter of s.
bool HasMatchingParam(const CKeywordLine& pattern, const CKeywordLine& s, bool matchValue)
{
    for (const CKeywordParam& p : s.m_params)
        if (PatternMatches(pattern, p, matchValue))
            return true;
    return false;
}

bool CannotHoldParamOf(const CKeywordLine& s, const CKeywordLine& pattern)
{
    // Only a text of more than one character is parsed again (ReparseFlattened); a parameter name
    // read from it stands in it as it is, so without any of the pattern's names in the text no
    // parameter read from it matches the pattern.
    const std::string& text = s.m_strText;
    if (TrimmedView(text).size() <= 1)
        return false;
    for (const CKeywordParam& param : pattern.m_params)
        if (text.find(param.m_strName) != std::string::npos)
            return false;
    return true;
}

CKeywordLine ParsedStatement(const std::string& text)
{
    CKeywordLine line;
    line.Parse(text);
    return line;
}

namespace {

// The two default statements, parsed once.
const std::vector<CKeywordLine>& DefaultStatements()
{
    static const std::vector<CKeywordLine> defaults = {ParsedStatement(g_strLayerMaterDefault),
                                                       ParsedStatement(g_strZStructureDefault)};
    return defaults;
}

}  // namespace

void CLayerFileUpdater::RemoveDefaultParamsOfLine(CKeywordLine& s)
{
    const std::vector<CKeywordLine>& defaults = DefaultStatements();
    if (CannotHoldParamOf(s, defaults[0]) && CannotHoldParamOf(s, defaults[1]))
        return;
    if (ReparseFlattenedKeepsParams(s)) {
        // Parsed again it would hold what it holds: it changes only when a default is removed, and
        // then as the parse and the removal leave it (the text rebuilt, the load number reset).
        for (const CKeywordLine& pattern : defaults)
            if (pattern.m_strKeyword == s.m_strKeyword && HasMatchingParam(pattern, s, true)) {
                s.m_nLine = 0;
                RemoveMatchingParams(pattern, s, true);
                return;
            }
        return;
    }
    const CKeywordLine saved = s;
    ReparseFlattened(s);
    for (const CKeywordLine& pattern : defaults)
        if (pattern.m_strKeyword == s.m_strKeyword && RemoveMatchingParams(pattern, s, true))
            return;
    s = saved;
}

void CLayerFileUpdater::RemoveDefaultParams(CKeywordLineList& list)
{
    for (CKeywordLine& line : list.m_lines)
        RemoveDefaultParamsOfLine(line);
}

// Shared with the clearing passes.
void ReparseFlattenedKeepNumber(CKeywordLine& s)
{
    int number = s.m_nLine;
    ReparseFlattened(s);
    s.m_nLine = number;
}
