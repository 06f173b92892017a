#include "statements/KeywordLine.h"

#include "platform/Archive.h"
#include "platform/StringUtil.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kLineLimit = 80;  // longest physical line before a keyword is cut
constexpr std::size_t kLineRoom = 77;   // characters before " &&" on a full line
const char* const kContinuation = " &&";
const char* const kLineEnd = "\r\n";
const char* const kIndent = "  ";

// CR, LF and "&" read as blanks; runs of blanks collapse to one. TABs are kept as they are.
// Written through a pointer into a buffer sized for the whole text and cut to length at the end:
// every statement of a file passes here character by character.
void NormaliseStatementText(const char* text, std::size_t size, std::string& out)
{
    out.resize(size);
    char* const begin = out.data();
    char* end = begin;
    for (std::size_t i = 0; i < size; ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n' || c == '&')
            c = ' ';
        if (c == ' ' && end != begin && end[-1] == ' ')
            continue;
        *end++ = c;
    }
    out.resize(static_cast<std::size_t>(end - begin));
}

// The position of the first blank or TAB at or after pos; the size of the text when there is none.
// A plain scan: the library's find_first_of looks each character up in the set of two, and every
// keyword and value of a file is ended here.
std::size_t WordEnd(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && !IsBlank(text[pos]))
        ++pos;
    return pos;
}

char CloserOf(char opener)
{
    switch (opener) {
    case '[': return ']';
    case '(': return ')';
    case '{': return '}';
    default: return '\0';
    }
}

// Takes the parameter that begins at pos of the normalised text (its name is everything up to the
// next "=", trimmed) into params[used] and moves pos past its value; false when none can be taken.
// ended is set when an unclosed bracket group took the rest of the statement. A statement parsed
// again (the updater does so with every statement it writes) fills the parameters it had in place,
// their texts reusing their storage.
bool TakeParam(const std::string& text, std::size_t& pos, std::vector<CKeywordParam>& params, std::size_t& used,
               bool& ended)
{
    const std::size_t equals = text.find('=', pos);
    if (equals == std::string::npos)
        return false;
    std::size_t valueStart = equals + 1;
    while (valueStart < text.size() && IsBlank(text[valueStart]))
        ++valueStart;
    if (valueStart >= text.size())
        return false;
    // An empty value before the next parameter: the parameter ends at its "=", and the blanks
    // after it begin the next one's text.
    const bool empty = valueStart > equals + 1 && IsParamWord(text, valueStart);
    if (empty)
        valueStart = equals + 1;
    CKeywordParam& param = used < params.size() ? params[used] : params.emplace_back();
    ++used;
    param.m_strSourcePrefix.assign(text, pos, valueStart - pos);
    std::size_t nameStart = pos;
    std::size_t nameEnd = equals;
    while (nameEnd > nameStart && IsWhiteSpace(text[nameEnd - 1]))
        --nameEnd;
    while (nameStart < nameEnd && IsWhiteSpace(text[nameStart]))
        ++nameStart;
    param.m_strName.assign(text, nameStart, nameEnd - nameStart);
    if (empty) {
        param.m_strValue.clear();
        param.m_strSourceValue.clear();
        pos = valueStart;
        return true;
    }
    std::size_t valueEnd;
    const char closer = CloserOf(text[valueStart]);
    if (closer) {
        const std::size_t close = text.find(closer, valueStart + 1);
        if (close == std::string::npos) {
            valueEnd = text.size();
            param.m_strValue.assign(text, valueStart, valueEnd - valueStart);
            param.m_strValue += closer;
            ended = true;
        } else {
            valueEnd = close + 1;
            param.m_strValue.assign(text, valueStart, valueEnd - valueStart);
        }
    } else {
        valueEnd = WordEnd(text, valueStart);
        param.m_strValue.assign(text, valueStart, valueEnd - valueStart);
    }
    param.m_strSourceValue = param.m_strValue;
    pos = valueEnd;
    return true;
}

// Cuts an over-long keyword into full lines of 77 characters; returns the remainder as the current
// line. indentRemainder puts two blanks before each remainder (the writer's layout).
std::string CutKeyword(const std::string& keyword, bool indentRemainder, std::vector<std::string>& lines)
{
    std::string current = keyword;
    while (current.size() > kLineLimit) {
        lines.push_back(current.substr(0, kLineRoom) + kContinuation);
        current = (indentRemainder ? std::string(kIndent) : std::string()) + current.substr(kLineRoom);
    }
    return current;
}

// The start of a wrapped text: the full lines a keyword too long for one line is cut into, each
// ended, make the returned text; what is left of the keyword goes into current, the line the
// parameters continue.
std::string StartWrappedText(const std::string& keyword, std::string& current)
{
    std::vector<std::string> cut;
    current = CutKeyword(keyword, false, cut);
    std::string text;
    for (const std::string& line : cut) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

// StartWrappedText into text, emptied first with its storage kept: the wrapped layouts of a save
// are built in one buffer, the line being filled being the end of it. Returns where that line begins.
std::size_t StartWrappedTextIn(const std::string& keyword, std::string& text)
{
    text.clear();
    if (keyword.size() <= kLineLimit) {
        text += keyword;
        return 0;
    }
    std::string current;
    text += StartWrappedText(keyword, current);
    const std::size_t lineStart = text.size();
    text += current;
    return lineStart;
}

// Ends the line being filled with a continuation and begins the next, indented; returns where it begins.
std::size_t BreakWrappedLine(std::string& text)
{
    text += kContinuation;
    text += kLineEnd;
    const std::size_t lineStart = text.size();
    text += kIndent;
    return lineStart;
}

// True when the text is a plain word inside a statement: no white space, which would end it or be
// trimmed from it, no "&", which reads as a blank, and no "=", which would start a parameter.
bool IsPlainWord(const std::string& word)
{
    for (char c : word)
        if (IsWhiteSpace(c) || c == '&' || c == '=')
            return false;
    return true;
}

// True when the parameter reads back as itself from " name=value": its text as read is that, and
// its value is a plain word that does not open a bracket group.
bool IsPlainParam(const CKeywordParam& param)
{
    const std::string& name = param.m_strName;
    const std::string& value = param.m_strValue;
    const std::string& prefix = param.m_strSourcePrefix;
    if (name.empty() || value.empty() || CloserOf(value[0]) || param.m_strSourceValue != value)
        return false;
    if (prefix.size() != name.size() + 2 || prefix.front() != ' ' || prefix.back() != '=' ||
        prefix.compare(1, name.size(), name) != 0)
        return false;
    return IsPlainWord(name) && IsPlainWord(value);
}

}  // namespace

// "d= n=4" gives "d" no value and keeps "n", while "file= x.inc" still names x.inc.
bool IsParamWord(const std::string& text, std::size_t pos)
{
    if (pos >= text.size() || CloserOf(text[pos]))
        return false;
    const std::size_t end = WordEnd(text, pos);
    const std::size_t equals = text.find('=', pos);
    return equals != std::string::npos && equals > pos && equals < end;
}

bool GetFirstWord(const std::string& text, std::string& word)
{
    std::size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start]))
        ++start;
    if (start >= text.size())
        return false;
    std::size_t end = text.find_first_of(" \t", start);
    word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

bool TextHasKeyword(std::string_view text, std::string_view keyword)
{
    // Parse trims white space, reads line breaks and "&" as blanks and skips what is then white
    // space before the keyword.
    std::size_t start = 0;
    while (start < text.size() && (IsWhiteSpace(text[start]) || text[start] == '&'))
        ++start;
    if (keyword.empty() || text.substr(start, keyword.size()) != keyword)
        return false;
    const std::string_view rest = text.substr(start + keyword.size());
    if (rest.empty())
        return true;
    const char next = rest.front();
    if (next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '&')
        return true;
    // Other white space ends the keyword only as the trimmed end of the text.
    for (char c : rest)
        if (!IsWhiteSpace(c))
            return false;
    return true;
}

bool CKeywordLine::Parse(std::string& text)
{
    std::size_t start = 0;
    std::size_t end = 0;
    TrimmedBounds(text, start, end);
    text.erase(end);
    text.erase(0, start);
    return ParseTrimmed(text.data(), text.size());
}

bool CKeywordLine::Parse(const std::string& text)
{
    std::size_t start = 0;
    std::size_t end = 0;
    TrimmedBounds(text, start, end);
    return ParseTrimmed(text.data() + start, end - start);
}

bool CKeywordLine::ParseAsRead(const std::string& logical, std::string&& raw)
{
    std::size_t start = 0;
    std::size_t end = 0;
    TrimmedBounds(logical, start, end);
    return ParseTrimmed(logical.data() + start, end - start, &raw);
}

bool CKeywordLine::HoldsParseOf(const char* text, std::size_t size) const
{
    // The statement's plain words and " name=value" texts, laid out as WrapText lays them out, read
    // back as exactly these: the breaks and the indent of a continued line collapse to the one
    // blank before each name. Walked in place, without building the layout.
    const std::string& keyword = m_strKeyword;
    if (keyword.empty() || keyword.size() > kLineLimit || keyword[0] == '$' || !IsPlainWord(keyword))
        return false;
    const std::string_view whole(text, size);
    std::size_t pos = 0;
    auto follows = [&](std::string_view part) {
        if (whole.compare(pos, part.size(), part) != 0)
            return false;
        pos += part.size();
        return true;
    };
    static constexpr std::string_view kBreak = " &&\r\n  ";
    if (!follows(keyword))
        return false;
    std::size_t current = keyword.size();
    for (const CKeywordParam& param : m_params) {
        if (!IsPlainParam(param))
            return false;
        const std::size_t partSize = param.m_strSourcePrefix.size() + param.m_strSourceValue.size();
        if (current + partSize > kLineRoom) {
            if (!follows(kBreak))
                return false;
            current = std::strlen(kIndent);
        }
        if (!follows(param.m_strSourcePrefix) || !follows(param.m_strSourceValue))
            return false;
        current += partSize;
    }
    return pos == size;
}

bool CKeywordLine::HoldsParseOfOwnText() const
{
    return HoldsParseOf(m_strText.data(), m_strText.size());
}

void CKeywordLine::SetCommentText(const char* text, std::size_t size)
{
    // A comment is the user's own words: its "&" and its runs of blanks are text, not the
    // separators they are in a statement. Only a line break cannot stand in one line.
    m_strKeyword.assign(text, size);
    for (char& c : m_strKeyword)
        if (c == '\r' || c == '\n')
            c = ' ';
}

bool CKeywordLine::ParseTrimmed(const char* text, std::size_t size, std::string* raw)
{
    // A statement parsed again from the text it was read from or laid out into (the updater does so
    // with most statements it writes, several times a save) is left as it is: only what a parse
    // resets is reset.
    if (raw == nullptr && size > 0 && HoldsParseOf(text, size)) {
        m_bModified = 0;
        m_nLine = 0;
        if (m_strText.data() != text || m_strText.size() != size)
            m_strText.assign(text, size);
        return true;
    }
    m_bModified = 0;
    m_nLine = 0;
    m_strKeyword.clear();
    if (size == 0) {
        m_params.clear();
        if (raw)
            m_strText = std::move(*raw);
        else
            m_strText = kLineEnd;
        return false;
    }
    // The text may be this statement's own: it is copied before the statement changes.
    // The normalised text is scratch space: one buffer serves every statement a load parses.
    static thread_local std::string normal;
    NormaliseStatementText(text, size, normal);
    const bool comment = normal[0] == '$' && normal.find("$SourceFile") == std::string::npos;
    if (comment)
        SetCommentText(text, size);
    if (raw)
        m_strText = std::move(*raw);
    else
        m_strText.assign(text, size);
    if (comment) {
        m_params.clear();
        return true;
    }
    // The keyword is the first word; a leading "&" became a blank above, so it need not stand at
    // the very start.
    std::size_t pos = 0;
    while (pos < normal.size() && IsWhiteSpace(normal[pos]))
        ++pos;
    if (pos < normal.size()) {
        const std::size_t wordEnd = WordEnd(normal, pos);
        m_strKeyword.assign(normal, pos, wordEnd - pos);
        pos = wordEnd;
    } else {
        pos = 0;
    }
    const auto equals = static_cast<std::size_t>(std::count(normal.begin() + static_cast<std::ptrdiff_t>(pos), normal.end(), '='));
    if (m_params.capacity() < equals)
        m_params.reserve(equals);
    std::size_t used = 0;
    bool ended = false;
    while (!ended && TakeParam(normal, pos, m_params, used, ended)) {
    }
    m_params.erase(m_params.begin() + static_cast<std::ptrdiff_t>(used), m_params.end());
    return true;
}

std::string CKeywordLine::UnreadText() const
{
    if (m_strKeyword.empty() || IsComment())
        return std::string();
    // The parse run again on the text as it stands, into parameters of its own: what it stops
    // before is what it does not read. The open asks this of every statement of a file, so the
    // scratch text and parameters are kept from one statement to the next and reuse their storage.
    static thread_local std::string normal;
    static thread_local std::vector<CKeywordParam> params;
    NormaliseStatementText(m_strText.data(), m_strText.size(), normal);
    std::size_t pos = 0;
    while (pos < normal.size() && IsWhiteSpace(normal[pos]))
        ++pos;
    pos = WordEnd(normal, pos);
    std::size_t used = 0;
    bool ended = false;
    while (!ended && TakeParam(normal, pos, params, used, ended)) {
    }
    return pos < normal.size() ? Trim(normal.substr(pos)) : std::string();
}

std::string CKeywordLine::CommentAfterStatement() const
{
    // Asked at every rebuild of a text: most statements hold no "$" at all.
    if (m_strText.find('$') == std::string::npos)
        return std::string();
    const std::string unread = UnreadText();
    if (unread.empty() || unread[0] != '$')
        return std::string();
    // The unread words end the text: matched from the end, a blank of the parse standing for the
    // run of blanks, breaks and continuation marks it was read from.
    const auto separator = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '&'; };
    const std::string& raw = m_strText;
    std::size_t r = raw.size();
    while (r > 0 && separator(raw[r - 1]))
        --r;
    std::size_t u = unread.size();
    while (u > 0) {
        if (r == 0)
            return std::string();
        if (unread[u - 1] == ' ') {
            if (!separator(raw[r - 1]))
                return std::string();
            while (r > 0 && separator(raw[r - 1]))
                --r;
        } else if (unread[u - 1] == raw[r - 1]) {
            --r;
        } else {
            return std::string();
        }
        --u;
    }
    while (r > 0 && (raw[r - 1] == ' ' || raw[r - 1] == '\t'))
        --r;
    std::size_t end = raw.size();
    while (end > r && (raw[end - 1] == '\r' || raw[end - 1] == '\n'))
        --end;
    return raw.substr(r, end - r);
}

int CKeywordLine::IndexOfParam(std::string_view name) const
{
    // Asked for a few names of every statement of a large file, and by a save's merge for every
    // parameter it compares: names of one length mostly differ at their end ("var1" and "var2",
    // "column_num" and "macro_name"), so the last characters are compared before the whole names.
    for (std::size_t k = 0; k < m_params.size(); ++k) {
        const std::string& own = m_params[k].m_strName;
        if (own.size() == name.size() && (name.empty() || own.back() == name.back()) &&
            std::char_traits<char>::compare(own.data(), name.data(), name.size()) == 0)
            return static_cast<int>(k);
    }
    return -1;
}

const std::string* CKeywordLine::FindParamValue(std::string_view name) const
{
    const int index = IndexOfParam(name);
    return index >= 0 ? &m_params[static_cast<std::size_t>(index)].m_strValue : nullptr;
}

const std::string& CKeywordLine::ParamValue(std::string_view name) const
{
    static const std::string kNone;
    const std::string* value = FindParamValue(name);
    return value ? *value : kNone;
}

int CKeywordLine::IndexOfParamContaining(const std::string& text) const
{
    for (std::size_t i = 0; i < m_params.size(); ++i)
        if (m_params[i].m_strName.find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

std::string CKeywordLine::FindParamContaining(const std::string& text) const
{
    int index = IndexOfParamContaining(text);
    return index < 0 ? std::string() : m_params[static_cast<std::size_t>(index)].m_strName;
}

void CKeywordLine::SetParam(const std::string& name, const std::string& value, bool overwrite)
{
    for (CKeywordParam& param : m_params) {
        if (param.m_strName == name) {
            if (overwrite) {
                param.m_strValue = value;
                m_bModified = 1;
            }
            return;
        }
    }
    m_params.emplace_back(name, value);
    m_bModified = 1;
}

void CKeywordLine::RemoveParam(int index)
{
    if (index < 0 || index >= static_cast<int>(m_params.size()))
        return;
    m_params.erase(m_params.begin() + index);
    RebuildAfterRemoval();
}

void CKeywordLine::RemoveFlaggedParams(const std::vector<bool>& remove)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_params.size(); ++i) {
        if (i < remove.size() && remove[i])
            continue;
        if (kept != i)
            m_params[kept] = std::move(m_params[i]);
        ++kept;
    }
    if (kept == m_params.size())
        return;
    m_params.resize(kept);
    RebuildAfterRemoval();
}

void CKeywordLine::RebuildAfterRemoval()
{
    // The text depends on the parameters left only, so removals in any order end in the same text.
    m_bModified = 1;
    // A "$" line is never continued when read back, so it stays on one line.
    if (IsComment()) {
        std::string text = m_strKeyword;
        for (const CKeywordParam& param : m_params)
            text += " " + param.GetText(ParamTextForm::canonical);
        m_strText = text;
        return;
    }
    // Breaks are measured on the as-read texts while the canonical texts are placed: this keeps the
    // layout the files were always written with. The layout is built as WrapText builds its own (a
    // save rebuilds most material statements this way).
    const std::string comment = CommentAfterStatement();
    static thread_local std::string text;
    static thread_local std::string canonical;
    std::size_t lineStart = StartWrappedTextIn(m_strKeyword, text);
    for (const CKeywordParam& param : m_params) {
        canonical.clear();
        param.AppendText(ParamTextForm::canonical, canonical);
        // A parameter without a text as read reads as its canonical text.
        const std::size_t asReadSize = param.HasNoSourceText()
                                           ? canonical.size()
                                           : param.m_strSourcePrefix.size() + param.m_strSourceValue.size();
        if (text.size() - lineStart + asReadSize > kLineRoom)
            lineStart = BreakWrappedLine(text);
        else
            text += ' ';
        text += canonical;
    }
    text += comment;
    m_strText.assign(text);
}

void CKeywordLine::RemoveParamByName(const std::string& name)
{
    const int index = IndexOfParam(name);
    if (index >= 0)
        RemoveParam(index);
}

void CKeywordLine::RebuildText(ParamTextForm form)
{
    // Built in a buffer kept from one statement to the next and copied into the text's own
    // storage: a save rebuilds most statements it merges, mostly to a text of about the same size.
    const std::string comment = CommentAfterStatement();
    static thread_local std::string text;
    text.clear();
    text += m_strKeyword;
    for (const CKeywordParam& param : m_params)
        param.AppendText(form, text);
    text += comment;
    m_strText.assign(text);
}

void CKeywordLine::WrapText()
{
    if (IsComment()) {
        RebuildText(ParamTextForm::asRead);
        return;
    }
    // A parameter with its text as read is placed from its two parts, without a joined copy (the
    // updater re-wraps every statement it writes). The layout is built in a buffer kept from one
    // statement to the next and copied into the text's own storage, which it mostly fits.
    const std::string comment = CommentAfterStatement();
    static thread_local std::string text;
    static thread_local std::string built;
    std::size_t lineStart = StartWrappedTextIn(m_strKeyword, text);
    for (const CKeywordParam& param : m_params) {
        const bool asRead = !param.HasNoSourceText();
        if (!asRead) {
            built.clear();
            param.AppendText(ParamTextForm::asRead, built);
        }
        const std::size_t size =
            asRead ? param.m_strSourcePrefix.size() + param.m_strSourceValue.size() : built.size();
        if (text.size() - lineStart + size > kLineRoom)
            lineStart = BreakWrappedLine(text);
        if (asRead) {
            text += param.m_strSourcePrefix;
            text += param.m_strSourceValue;
        } else {
            text += built;
        }
    }
    text += comment;
    m_strText.assign(text);
}

void CKeywordLine::AppendParamWrapped(CKeywordParam param, const std::string& asReadText)
{
    // WrapText places every parameter from its text as read; on a line of at most kLineRoom
    // characters no break falls before any of them. So when the text is the keyword and those
    // texts on one such line, the wrapped text with one parameter more is this text, followed by
    // a break when the new parameter does not fit, and the parameter's text.
    std::size_t pos = 0;
    auto follows = [&](const std::string& part) {
        const bool found = pos <= m_strText.size() && m_strText.compare(pos, part.size(), part) == 0;
        pos += part.size();
        return found;
    };
    bool oneLine = !IsComment() && follows(m_strKeyword);
    for (std::size_t i = 0; oneLine && i < m_params.size(); ++i) {
        const CKeywordParam& p = m_params[i];
        oneLine = !p.HasNoSourceText() && follows(p.m_strSourcePrefix) && follows(p.m_strSourceValue);
    }
    oneLine = oneLine && pos == m_strText.size() && pos <= kLineRoom;
    m_params.push_back(std::move(param));
    if (!oneLine) {
        WrapText();
        return;
    }
    if (m_strText.size() + asReadText.size() > kLineRoom) {
        m_strText += kContinuation;
        m_strText += kLineEnd;
        m_strText += kIndent;
    }
    m_strText += asReadText;
}

std::string CKeywordLine::FormatParams() const
{
    std::string text = m_strKeyword;
    for (const CKeywordParam& param : m_params)
        text += " " + param.m_strName + "=" + param.m_strValue;
    return text;
}

std::string CKeywordLine::CanonicalLines() const
{
    if (m_strKeyword.empty())
        return std::string();
    // A "$" line is never continued when read back, so it is written whole.
    if (IsComment()) {
        std::string line = m_strKeyword;
        for (const CKeywordParam& param : m_params)
            line += " " + param.GetText(ParamTextForm::canonical);
        return line + kLineEnd;
    }
    std::vector<std::string> lines;
    std::string current = CutKeyword(m_strKeyword, true, lines);
    for (const CKeywordParam& param : m_params) {
        std::string text = param.GetText(ParamTextForm::canonical);
        if (current.size() + text.size() + 1 > kLineRoom) {
            lines.push_back(current + kContinuation);
            current = kIndent;
        }
        current += " " + text;
    }
    lines.push_back(current);
    std::string out;
    for (const std::string& line : lines)
        out += line + kLineEnd;
    return out;
}

void CKeywordLine::Write(CArchive& archive) const { archive.WriteString(CanonicalLines()); }
