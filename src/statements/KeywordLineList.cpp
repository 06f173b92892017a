#include "statements/KeywordLineList.h"

#include "platform/Archive.h"
#include "platform/MemoryPages.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "statements/ReadBudget.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string_view>
#include <type_traits>

// A load grows the statement vector and a copy-on-write list moves it: the moves must not fall back
// to copying every statement and parameter.
static_assert(std::is_nothrow_move_constructible_v<CKeywordParam>);
static_assert(std::is_nothrow_move_constructible_v<CKeywordLine>);
static_assert(std::is_nothrow_move_constructible_v<CKeywordLineList>);

namespace {

const char* const kCrLf = "\r\n";
constexpr int kSourceStride = 500;

// Asked of every statement a store writes: the text is looked at in place, not trimmed into a copy.
bool IsBareDollar(const CKeywordLine& line) { return TrimmedView(line.m_strText) == "$"; }

// The same file reached by different spellings of its path is one file for cycle detection.
std::string FileIdentity(const std::string& path)
{
    std::string native = ResolveExistingPath(path);
    char* real = ::realpath(native.c_str(), nullptr);
    if (!real)
        return native;
    std::string identity = real;
    std::free(real);
    return identity;
}

int ColumnNum(const CKeywordLine& line) { return AtoI(line.ParamValue("column_num")); }

// The length of the line without the white space at its end.
std::size_t TrimmedRightSize(std::string_view line)
{
    std::size_t size = line.size();
    while (size > 0 && IsWhiteSpace(line[size - 1]))
        --size;
    return size;
}

bool EndsWithContinuation(std::string_view text) { return text.size() >= 2 && text.substr(text.size() - 2) == "&&"; }

// Whether a statement's text leaves its last line continued ("d=1 &&" with nothing after it): the
// statement ended at a blank line or at the end of the file. A "$" line is never continued.
bool EndsOpen(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] == '$')
        return false;
    const std::size_t lastBreak = text.rfind('\n');
    const std::string_view last = lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1);
    return EndsWithContinuation(last.substr(0, TrimmedRightSize(last)));
}

// Whether a statement's text begins with a blank line (one it was read with).
bool StartsWithBlankLine(std::string_view text)
{
    const std::size_t lineEnd = text.find('\n');
    return lineEnd != std::string_view::npos && TrimmedRightSize(text.substr(0, lineEnd)) == 0;
}

// The number of statements a text holds, near enough to size the statement vector before a load:
// the lines that are not blank and do not continue a line ending in "&&". ("$" lines, which are not
// continued outside macro files, may make it one short now and then: the vector grows then.)
std::size_t CountStatementStarts(std::string_view text)
{
    std::size_t count = 0;
    bool continued = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, TrimmedRightSize(text.substr(start, end - start)));
        if (!line.empty() && !continued)
            ++count;
        continued = EndsWithContinuation(line);
        start = end + 1;
    }
    return count;
}

// Joins the physical lines that follow a line ending in "&&" onto text, each trimmed on the right;
// when raw is given, each line read is appended to it as read, after a CR LF.
void JoinContinuations(CArchive& archive, std::string& text, std::string* raw)
{
    // One line buffer serves every continuation a load joins.
    static thread_local std::string line;
    while (EndsWithContinuation(text)) {
        text.resize(text.size() - 2);
        if (!archive.ReadString(line))
            break;
        if (raw) {
            *raw += kCrLf;
            *raw += line;
        }
        text.append(line, 0, TrimmedRightSize(line));
    }
}

// A parameter name one slip of the hand from "file" (other capitals, or one character added,
// dropped, changed, or two neighbours swapped): "File", "files", "fiel".
bool IsSlipOfFile(std::string_view name)
{
    const std::string written = ToLowerAscii(std::string(name));
    const std::string_view file = "file";
    if (written == file)
        return name != file;
    if (written.size() + 1 == file.size() || written.size() == file.size() + 1) {
        const std::string_view longer = written.size() > file.size() ? std::string_view(written) : file;
        const std::string_view shorter = written.size() > file.size() ? file : std::string_view(written);
        for (std::size_t at = 0; at < longer.size(); ++at)
            if (std::string(longer.substr(0, at)) + std::string(longer.substr(at + 1)) == shorter)
                return true;
        return false;
    }
    if (written.size() != file.size())
        return false;
    std::vector<std::size_t> differ;
    for (std::size_t at = 0; at < file.size(); ++at)
        if (written[at] != file[at])
            differ.push_back(at);
    return differ.size() == 1 || (differ.size() == 2 && differ[1] == differ[0] + 1 &&
                                  written[differ[0]] == file[differ[1]] && written[differ[1]] == file[differ[0]]);
}

// The refusal of an include statement that names no file (as "include file x.inc" does), with its
// file and line: read as it stands, it would include its own folder.
// The line of the include statement just read, from 1: the lines of the file read up to its text,
// then the blank lines its text starts with. Counted only for a refusal.
int IncludeLine(const CArchive& archive, const CKeywordLine& include)
{
    const std::string_view loaded = archive.LoadedText();
    const std::string_view read = loaded.substr(0, loaded.size() - archive.UnreadText().size());
    const std::string& raw = include.m_strText;
    const std::size_t at = read.rfind(raw);
    const std::size_t first = raw.find_first_not_of(" \t\r\n");
    const std::size_t start =
        std::min((at == std::string_view::npos ? 0 : at) + (first == std::string::npos ? raw.size() : first), read.size());
    return static_cast<int>(std::count(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(start), '\n')) + 1;
}

// The include statement whose file cannot be read, named after the refusal by its own file and
// line: the path alone does not tell which statement of which file to mend.
std::string IncludeNamed(const CArchive& archive, const CKeywordLine& include)
{
    return archive.GetFilePath() + ", line " + std::to_string(IncludeLine(archive, include)) +
           ": include file=" + QuotedInMessage(Trim(include.GetParam("file")));
}

std::string IncludeWithoutFileText(const CArchive& archive, const CKeywordLine& include)
{
    const std::string& raw = include.m_strText;
    const std::size_t first = raw.find_first_not_of(" \t\r\n");
    const int line = IncludeLine(archive, include);
    // The words after the keyword, which hold no "=" when the file is named without one.
    std::string words = first == std::string::npos ? std::string() : raw.substr(first + include.m_strKeyword.size());
    for (char& c : words)
        if (c == '\r' || c == '\n' || c == '&')
            c = ' ';
    words = Trim(words);
    std::string why = words.empty() || words.find('=') != std::string::npos
                          ? "it names no file"
                          : "it names no file: \"" + QuotedInMessage(words) + "\" has no \"=\"";
    for (const CKeywordParam& param : include.m_params)
        if (IsSlipOfFile(param.m_strName)) {
            why = "it names no file: " + QuotedInMessage(param.m_strName) + " resembles file: not read";
            break;
        }
    return "File data error!\n" + archive.GetFilePath() + ", line " + std::to_string(line) + ": include (" + why + ")";
}

}  // namespace

// What one numbered load carries down into the files it includes.
struct CKeywordLineList::LoadWalk {
    // The files being read, the outermost first, each as FileIdentity gives it.
    std::vector<std::string> chain;
    // Each file the load includes, by the path its include statement gives, read once however often
    // it is included: a file included at every row, or files that include each other twice over,
    // are not read from the disk (and looked for, ignoring case) again at each include statement.
    std::map<std::string, IncludedFile> files;
    CReadBudget& budget;
};

// ---------------------------------------------------------------- reading physical lines

bool CKeywordLineList::ReadNextStatement(CArchive& archive, std::string& logical, std::string& raw)
{
    bool macroFile = EndsWith(archive.GetFilePath(), "mac");
    raw.clear();
    // One line buffer serves every statement a load reads.
    static thread_local std::string line;
    if (!archive.ReadString(line))
        return false;
    raw += line;
    std::size_t size = TrimmedRightSize(line);
    while (size == 0) {
        raw += kCrLf;
        if (!archive.ReadString(line))
            return false;
        raw += line;
        size = TrimmedRightSize(line);
    }
    logical.assign(line, 0, size);
    if (macroFile || logical[0] != '$')
        JoinContinuations(archive, logical, &raw);
    return true;
}

bool CKeywordLineList::ReadLogicalLine(CArchive& archive, std::string& text)
{
    static thread_local std::string line;
    if (!archive.ReadString(line))
        return false;
    text.assign(line, 0, TrimmedRightSize(line));
    JoinContinuations(archive, text, nullptr);
    return true;
}

// ---------------------------------------------------------------- load and store

bool CKeywordLineList::Serialize(CArchive& archive) const
{
    if (!archive.IsStoring())
        return false;
    archive.WriteString(StoreRawText());
    return true;
}

bool CKeywordLineList::Serialize(CArchive& archive, CLoadContext& context, int depth, int index)
{
    if (archive.IsStoring())
        return Serialize(archive);
    m_strLoadError.clear();
    CReadBudget own;
    LoadWalk walk{{FileIdentity(archive.GetFilePath())}, {}, context.m_pBudget ? *context.m_pBudget : own};
    if (!walk.budget.TakeText(archive.UnreadText().size()))
        m_strLoadError = walk.budget.Refusal(archive.GetFilePath());
    else if (LoadNumbered(archive, context, depth, index, walk))
        return true;
    // A partial list would be saved later as a truncated file: the load fails as a whole.
    m_lines.clear();
    AfxMessageBox(m_strLoadError, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CKeywordLineList::ReserveForLoad(std::string_view text)
{
    const std::size_t before = m_lines.size();
    const std::size_t needed = before + CountStatementStarts(text);
    if (needed <= m_lines.capacity())
        return;
    // The room grows at least twofold: a load that reserves for each of thousands of small included
    // files would otherwise move the whole list at every one.
    m_lines.reserve(std::max(needed, 2 * m_lines.capacity()));
    // The load writes the room it reserved statement by statement: its pages are asked for at once.
    PopulateForWriting(m_lines.data() + before, (m_lines.capacity() - before) * sizeof(CKeywordLine));
}

bool CKeywordLineList::OpenIncluded(const std::string& path, CLoadContext& context, LoadWalk& walk,
                                    CArchive& included, const std::string*& identity)
{
    auto known = walk.files.find(path);
    if (known == walk.files.end()) {
        if (!context.OpenForLoad(included, path)) {
            const std::string& refusal = included.GetErrorText();
            m_strLoadError = "Can't open file " + PathInMessage(path) + (refusal.empty() ? "" : "\n" + refusal);
            return false;
        }
        known = walk.files.emplace(path, IncludedFile{FileIdentity(path), std::string(included.UnreadText())}).first;
    } else {
        included.OpenLoadFromMemory(known->second.bytes, path);
    }
    identity = &known->second.identity;
    if (!walk.budget.TakeIncludedFile() || !walk.budget.TakeText(known->second.bytes.size())) {
        m_strLoadError = walk.budget.Refusal(path);
        return false;
    }
    return true;
}

bool CKeywordLineList::LoadNumbered(CArchive& archive, CLoadContext& context, int depth, int index, LoadWalk& walk)
{
    int includeCount = 0;
    ReserveForLoad(archive.UnreadText());
    std::string logical, raw;
    while (ReadNextStatement(archive, logical, raw)) {
        CKeywordLine line;
        line.ParseAsRead(logical, std::move(raw));
        if (std::string_view(line.m_strKeyword) != "include") {
            if (!walk.budget.TakeStatement(line)) {
                m_strLoadError = walk.budget.Refusal(archive.GetFilePath());
                return false;
            }
            line.m_nLine = ++context.m_nLineCounter;
            line.m_nSource = depth * kSourceStride + index;
            m_lines.push_back(std::move(line));
            continue;
        }
        ++includeCount;
        std::string folder = PathFolder(archive.GetFilePath());
        context.m_strIncludeFolder = folder;
        if (Trim(line.GetParam("file")).empty()) {
            m_strLoadError = IncludeWithoutFileText(archive, line);
            return false;
        }
        std::string path = folder + Trim(line.GetParam("file"));
        if (depth + 1 > kMaxIncludeDepth) {
            m_strLoadError = "Include files are nested too deeply at " + PathInMessage(path);
            return false;
        }
        CArchive included;
        const std::string* identity = nullptr;
        if (!OpenIncluded(path, context, walk, included, identity)) {
            if (StartsWith(m_strLoadError, "Can't open file "))
                m_strLoadError += "\n" + IncludeNamed(archive, line);
            return false;
        }
        if (std::find(walk.chain.begin(), walk.chain.end(), *identity) != walk.chain.end()) {
            m_strLoadError = "Include file " + PathInMessage(path) + " includes itself";
            return false;
        }
        context.m_Includes.emplace((depth + 1) * kSourceStride + includeCount, std::move(line.m_strText));
        walk.chain.push_back(*identity);
        bool ok = LoadNumbered(included, context, depth + 1, includeCount, walk);
        walk.chain.pop_back();
        if (!ok)
            return false;
    }
    return true;
}

bool CKeywordLineList::ReadsBackAsItself(const CKeywordLine& line)
{
    const std::string& text = line.m_strText;
    if (!line.IsComment())
        return line.m_strKeyword != "include" && line.HoldsParseOfOwnText();
    // A comment line is read up to its line break and trimmed, and is never continued; its
    // keyword is its text. One that names "$SourceFile" is read as a statement.
    return line.m_params.empty() && line.m_strKeyword == text && !IsWhiteSpace(text.back()) &&
           text.find_first_of("\r\n") == std::string::npos && text.find("$SourceFile") == std::string::npos;
}

bool CKeywordLineList::TakeAsLoaded(std::vector<CKeywordLine>& laidOut, const std::string& path,
                                    CLoadContext& context)
{
    // In a macro file a comment line may be continued.
    if (EndsWith(path, "mac"))
        return false;
    for (const CKeywordLine& line : laidOut)
        if (!line.m_strKeyword.empty() && !ReadsBackAsItself(line))
            return false;
    m_strLoadError.clear();
    // An empty list takes the statements' vector itself: a sheet's thousands of statements are
    // neither moved nor given new memory.
    const auto first = static_cast<std::ptrdiff_t>(m_lines.size());
    if (m_lines.empty())
        m_lines.swap(laidOut);
    else
        std::move(laidOut.begin(), laidOut.end(), std::back_inserter(m_lines));
    laidOut.clear();
    m_lines.erase(std::remove_if(m_lines.begin() + first, m_lines.end(),
                                 [](const CKeywordLine& line) { return line.m_strKeyword.empty(); }),
                  m_lines.end());
    for (auto it = m_lines.begin() + first; it != m_lines.end(); ++it) {
        it->m_bModified = 0;
        it->m_nLine = ++context.m_nLineCounter;
        it->m_nSource = 0;
    }
    return true;
}

void CKeywordLineList::AppendAsLoaded(std::vector<CKeywordLine>&& read, CLoadContext& context)
{
    m_strLoadError.clear();
    const std::size_t first = m_lines.size();
    if (m_lines.empty()) {
        m_lines.swap(read);
    } else {
        m_lines.reserve(first + read.size());
        std::move(read.begin(), read.end(), std::back_inserter(m_lines));
    }
    read.clear();
    for (std::size_t i = first; i < m_lines.size(); ++i) {
        m_lines[i].m_nLine = ++context.m_nLineCounter;
        m_lines[i].m_nSource = 0;
    }
}

bool CKeywordLineList::SerializeFlat(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(StoreFlatText());
        return true;
    }
    return LoadFlat(archive, nullptr);
}

bool CKeywordLineList::LoadFlat(CArchive& archive, CReadBudget& budget)
{
    return LoadFlat(archive, &budget);
}

bool CKeywordLineList::LoadFlat(CArchive& archive, CReadBudget* budget)
{
    if (budget && !budget->TakeText(archive.UnreadText().size()))
        return false;
    ReserveForLoad(archive.UnreadText());
    std::string logical, raw;
    while (ReadNextStatement(archive, logical, raw)) {
        CKeywordLine line;
        line.ParseAsRead(logical, std::move(raw));
        if (budget && !budget->TakeStatement(line))
            return false;
        m_lines.push_back(std::move(line));
    }
    return true;
}

std::string CKeywordLineList::StoreRawText() const
{
    // The whole file is made in one block, each text appended where it goes.
    std::size_t size = 0;
    for (const CKeywordLine& line : m_lines)
        size += line.m_strText.size() + 2;
    std::string out;
    out.reserve(size);
    bool previousBare = false;
    bool previousOpen = false;
    for (const CKeywordLine& line : m_lines) {
        bool bare = IsBareDollar(line);
        // Runs of bare "$" lines shrink to one.
        if (!(bare && previousBare)) {
            // A statement that ended at a blank line after its "&&" must keep a blank line after
            // it: the next statement would be read as the rest of it.
            if (previousOpen && !StartsWithBlankLine(line.m_strText))
                out += kCrLf;
            out += line.m_strText;
            out += kCrLf;
            previousOpen = EndsOpen(line.m_strText);
        }
        previousBare = bare;
    }
    return out;
}

std::string CKeywordLineList::StoreFlatText() const
{
    std::string out;
    for (const CKeywordLine& line : m_lines) {
        if (line.m_nLine < 0)
            continue;
        if (line.m_bModified)
            out += line.CanonicalLines();
        else
            out += line.m_strText + "\n";
    }
    return out;
}

// ---------------------------------------------------------------- queries

const std::string& CKeywordLineList::NoKeyword()
{
    static const std::string kNone;
    return kNone;
}

std::string CKeywordLineList::GetLineParam(int index, const std::string& name) const
{
    return index >= 0 && index < GetCount() ? (*this)[index].GetParam(name) : std::string();
}

int CKeywordLineList::CountKeyword(const std::string& keyword) const
{
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const CKeywordLine& line) { return line.m_strKeyword == keyword; }));
}

int CKeywordLineList::FindNthLine(const std::string& keyword, int n) const
{
    int seen = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].m_strKeyword == keyword && ++seen == n)
            return static_cast<int>(i);
    return -1;
}

std::string CKeywordLineList::GetNthLineParam(const std::string& keyword, int n, const std::string& name) const
{
    int index = FindNthLine(keyword, n);
    return index < 0 ? std::string() : (*this)[index].GetParam(name);
}

std::string CKeywordLineList::FindNthLineParamContaining(const std::string& keyword, int n,
                                                         const std::string& text) const
{
    int index = FindNthLine(keyword, n);
    return index < 0 ? std::string() : (*this)[index].FindParamContaining(text);
}

bool CKeywordLineList::NthLineHasParamContaining(const std::string& keyword, int n, const std::string& text) const
{
    int index = FindNthLine(keyword, n);
    return index >= 0 && (*this)[index].IndexOfParamContaining(text) >= 0;
}

bool CKeywordLineList::FindLine(const std::string& keyword, int& position, int column) const
{
    if (column < 1)
        return CountKeyword(keyword) > 0;
    for (int i = std::max(position, 0); i < GetCount(); ++i) {
        if ((*this)[i].m_strKeyword == keyword && ColumnNum((*this)[i]) == column) {
            position = i + 1;
            return true;
        }
    }
    return false;
}

std::string CKeywordLineList::GetColumnParam(const std::string& keyword, int column, const std::string& name,
                                             int start) const
{
    if (column <= 0)
        return std::string();
    for (int i = std::max(start, 0); i < GetCount(); ++i)
        if ((*this)[i].m_strKeyword == keyword && ColumnNum((*this)[i]) == column)
            return (*this)[i].GetParam(name);
    return std::string();
}

namespace {

// The column number a "layer_mater" statement stands for (column_num, 0 or missing counting as 1);
// nothing for any other statement.
bool IsMaterialLineOf(const CKeywordLine& line, int& column)
{
    if (std::string_view(line.m_strKeyword) != "layer_mater")
        return false;
    column = ColumnNum(line);
    if (column == 0)
        column = 1;
    return true;
}

}  // namespace

bool CKeywordLineList::IsColumnEndMark(const CKeywordLine& line)
{
    if (!line.ParamValue("macro_name").empty())
        return false;
    return std::all_of(line.m_params.begin(), line.m_params.end(),
                       [](const CKeywordParam& p) { return p.m_strName == "column_num"; });
}

int CKeywordLineList::CountColumnMacroLines(int columnIndex) const
{
    return columnIndex < 0 ? 0 : CountMacroLinesOfColumns(columnIndex + 1)[static_cast<std::size_t>(columnIndex)];
}

std::vector<int> CKeywordLineList::CountMacroLinesOfColumns(int columns) const
{
    // Every statement of a column up to its last one that says more than its column is a layer of
    // it, whatever its macro name: a misspelt or missing name must not move the column's later
    // layers down a row. Only the end marks after it are no layers.
    const std::size_t count = static_cast<std::size_t>(std::max(columns, 0));
    std::vector<int> seen(count, 0);
    std::vector<int> layers(count, 0);
    int column = 0;
    for (const CKeywordLine& line : m_lines) {
        if (!IsMaterialLineOf(line, column) || column < 1 || column > columns)
            continue;
        const std::size_t k = static_cast<std::size_t>(column) - 1;
        ++seen[k];
        if (!IsColumnEndMark(line))
            layers[k] = seen[k];
    }
    return layers;
}

bool CKeywordLineList::FindNewDopingLine(int n, CKeywordLine& found) const
{
    int materLines = 0;
    for (const CKeywordLine& line : m_lines) {
        if (StartsWith(line.m_strKeyword, "new_doping") && materLines == n) {
            found = line;
            return true;
        }
        if (line.m_strKeyword == "layer_mater")
            ++materLines;
    }
    return false;
}

bool CKeywordLineList::FindLineByParam(const std::string& keyword, const std::string& name, const std::string& value,
                                       CKeywordLine& found) const
{
    for (const CKeywordLine& line : m_lines) {
        if (line.m_nLine >= 0 && line.m_strKeyword == keyword && line.ParamValue(name) == value) {
            found = line;
            return true;
        }
    }
    return false;
}

void CKeywordLineList::GetLineInBlock(const std::string& k1, const std::string& k2, int n, CKeywordLine& found) const
{
    int block = 1;
    for (const CKeywordLine& line : m_lines) {
        if (line.m_strKeyword == k1 && block == n)
            found = line;
        if (line.m_strKeyword == k2)
            ++block;
    }
}

std::string CKeywordLineList::GetHeaderComment() const
{
    if (GetCount() > 2 && m_lines[0].IsComment() && m_lines[1].IsComment())
        return m_lines[1].m_strKeyword.substr(1);
    return std::string();
}

std::string CKeywordLineList::GetFirstComment() const
{
    if (GetCount() > 2 && m_lines[0].IsComment())
        return m_lines[0].m_strKeyword.substr(1);
    return std::string();
}

std::string CKeywordLineList::GetCommentBeforeNth(const std::string& keyword, int n) const
{
    int index = FindNthLine(keyword, n);
    if (index > 0 && (*this)[index - 1].IsComment())
        return (*this)[index - 1].m_strKeyword;
    return std::string();
}

void CKeywordLineList::InsertLines(int position, CKeywordLineList other)
{
    position = std::min(std::max(position, 0), GetCount());
    m_lines.insert(m_lines.begin() + position, std::make_move_iterator(other.m_lines.begin()),
                   std::make_move_iterator(other.m_lines.end()));
}

namespace {

bool FirstIsLess(const std::pair<int, CKeywordLine>& a, const std::pair<int, CKeywordLine>& b)
{
    return a.first < b.first;
}

}  // namespace

void CKeywordLineList::InsertLinesAt(std::vector<std::pair<int, CKeywordLine>> insertions)
{
    if (insertions.empty())
        return;
    // Callers give the positions in order already; lines for one position keep their order.
    if (!std::is_sorted(insertions.begin(), insertions.end(), FirstIsLess))
        std::stable_sort(insertions.begin(), insertions.end(), FirstIsLess);
    std::vector<CKeywordLine> lines;
    lines.reserve(m_lines.size() + insertions.size());
    std::size_t next = 0;
    for (auto& insertion : insertions) {
        const auto position = static_cast<std::size_t>(std::min(std::max(insertion.first, 0), GetCount()));
        for (; next < position; ++next)
            lines.push_back(std::move(m_lines[next]));
        lines.push_back(std::move(insertion.second));
    }
    for (; next < m_lines.size(); ++next)
        lines.push_back(std::move(m_lines[next]));
    m_lines = std::move(lines);
}

void CKeywordLineList::RemoveLine(int index)
{
    if (index >= 0 && index < GetCount())
        m_lines.erase(m_lines.begin() + index);
}

int CKeywordLineList::GetZSegmentCount() const
{
    if (CountKeyword("3dflow_segment") > 0 || CountKeyword("taper3d") > 0)
        return -1;
    int zStructures = CountKeyword("z_structure");
    if (zStructures > 0)
        return zStructures;
    return CountKeyword("section") > 0 ? 1 : 0;
}

void CopyKeywordLines(const CKeywordLineList& source, CKeywordLineList& destination)
{
    if (&source == &destination)
        return;
    destination.m_lines = source.m_lines;
}
