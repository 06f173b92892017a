// Loading the sweep index: every numeric value of a saved ".layer" file (and of the files it
// includes) that a series can vary, with the file, physical line and character span of its text.

#include "textfiles/LayerFileIndexReader.h"

#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "statements/KeywordLine.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Param id of a contact material's barrier within a "layer_mater" row; the work function takes the
// next id.
constexpr int kContactBarrierId = 28;

}  // namespace

// Items are built only when the file and every include were read. A refused include returns false,
// and the statements read before it stay in the index.
bool CLayerFileIndexReader::Load(const std::string& path, int zsegIndex)
{
    if (!LoadLines(path))
        return false;
    // A file without any column statement gets lines but no items; BuildItems returns before
    // indexing anything.
    BuildItems(zsegIndex);
    return true;
}

// Every field is reset first, so one reader can be loaded again and again.
bool CLayerFileIndexReader::LoadLines(const std::string& path)
{
    m_index.Clear();
    m_strLoadError.clear();
    m_IncludedBytes.clear();
    m_budget = CReadBudget();
    std::string bytes;
    // An empty path or an unreadable main file returns true with an empty index and no error. Only
    // a failing include or a budget refusal is reported.
    if (path.empty() || !ReadFileBytes(path, kMaxLayerFileBytes, bytes))
        return true;
    m_index.m_strPath = path;
    // The main file's size is charged before any statement is read. If the charge is refused,
    // ReadLines is never called.
    const bool read = m_budget.TakeText(bytes.size()) && ReadLines(path, bytes, 0, 0);
    // The cached include bytes are dropped once reading ends, on success or failure.
    m_IncludedBytes.clear();
    // ReadLines and IncludedBytes set their own messages. An empty error here means the first
    // TakeText refused, so the budget's refusal names the file.
    if (!read && m_strLoadError.empty())
        m_strLoadError = m_budget.Refusal(path);
    return read;
}

bool CLayerFileIndexReader::VisitLines(const std::string& path, const StatementVisit& visit)
{
    // LoadLines leaves m_visit alone, so ReadLines sees the visit for the whole read. LoadLines
    // also clears the index, so no lines are kept.
    m_visit = &visit;
    const bool read = LoadLines(path);
    m_visit = nullptr;
    return read;
}

// The file is read from disk once, but the budget is charged on every inclusion: a file included
// three times counts as three included files and three times its size.
const std::string* CLayerFileIndexReader::IncludedBytes(const std::string& path)
{
    auto known = m_IncludedBytes.find(path);
    if (known == m_IncludedBytes.end()) {
        std::string bytes, refusal;
        if (!ReadFileBytes(path, kMaxLayerFileBytes, bytes, &refusal)) {
            // The read's refusal reason, when ReadFileBytes gives one, follows on its own line.
            m_strLoadError = "Can't open file " + PathInMessage(path) + (refusal.empty() ? "" : "\n" + refusal);
            return nullptr;
        }
        known = m_IncludedBytes.emplace(path, std::move(bytes)).first;
    }
    if (!m_budget.TakeIncludedFile() || !m_budget.TakeText(known->second.size())) {
        m_strLoadError = m_budget.Refusal(path);
        return nullptr;
    }
    return &known->second;
}

bool CLayerFileIndexReader::ReadLines(const std::string& path, const std::string& bytes, int depth, int index)
{
    // The statements are read as the structure file reader reads them; raw keeps one line break
    // between the physical lines it holds, so counting them follows the physical line numbers.
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, path);
    // The count of physical lines consumed so far. A raw text holding two line breaks spans three
    // lines, so the next statement starts three lines further on.
    int physicalLine = 0;
    int includes = 0;
    std::string logical;
    std::string raw;
    // A visit is handed each statement in turn: one statement is parsed again and again, reusing
    // the storage of its parameters.
    CKeywordLine visited;
    while (CKeywordLineList::ReadNextStatement(archive, logical, raw)) {
        const int start = physicalLine;
        physicalLine += static_cast<int>(std::count(raw.begin(), raw.end(), '\n')) + 1;
        CKeywordLine kept;
        // When visiting, the single `visited` statement is parsed again for each statement.
        // Otherwise a new `kept` is made per statement and appended.
        CKeywordLine& line = m_visit ? visited : kept;
        line.Parse(logical);
        line.SetText(raw);
        // Statements of the main file get source 0. Statements of the second include of the main
        // file get 1*500+2 = 502, the same key that the include's name is stored under below.
        line.m_nSource = depth * 500 + index;
        // Include statements are not charged as statements; the file they name is charged through
        // IncludedBytes.
        if (line.GetKeyword() != "include" && !m_budget.TakeStatement(line)) {
            m_strLoadError = m_budget.Refusal(path);
            return false;
        }
        // The visit or append happens before the include is followed, so an include statement
        // always comes before the statements of the file it names.
        if (m_visit) {
            (*m_visit)(line, path, start);
        } else {
            // The three lists stay parallel: entry i of each belongs to one statement, and
            // AddParamItem reads all three by the same index.
            m_index.m_Lines.Append(line);
            m_index.m_LineFiles.push_back(path);
            // The statement's own line: after the blank lines its raw text begins with.
            m_index.m_LineStarts.push_back(start);
        }
        if (line.GetKeyword() != "include")
            continue;
        ++includes;
        const std::string included = Trim(line.GetParam("file"));
        // The name is taken relative to the folder of the file holding the include, so nested
        // includes resolve against their own parent.
        const std::string includedPath = PathFolder(path) + included;
        // The file is read and charged before the depth check, so an unreadable file is reported
        // even past the depth limit.
        const std::string* includedBytes = IncludedBytes(includedPath);
        if (!includedBytes)
            return false;
        // A file that includes itself, directly or through others, would recurse forever.
        if (depth + 1 > kMaxIncludeDepth) {
            m_strLoadError = "Include files are nested too deeply at " + PathInMessage(includedPath);
            return false;
        }
        // emplace keeps the first name stored for a key.
        m_index.m_Includes.emplace((depth + 1) * 500 + includes, included);
        // The included file's statements are read in place, before the rest of this file; any
        // failure below stops the whole read.
        if (!ReadLines(includedPath, *includedBytes, depth + 1, includes))
            return false;
    }
    return true;
}

void CLayerFileIndexReader::BuildItems(int z)
{
    const int columns = m_index.m_Lines.CountColumnLines();
    if (columns < 1)
        return;
    m_KeywordLines.clear();
    // Statement indices by keyword, in file order, so the nth statement of a keyword is entry n-1.
    for (int i = 0; i < m_index.m_Lines.GetCount(); ++i)
        m_KeywordLines[m_index.m_Lines.GetKeyword(i)].push_back(i);
    static const char* const kColumnParams[] = {"w", "mesh_num", "r", "shift_center", "xp1", "xp2"};
    static const int kColumnIds[] = {1, 50, 51, 52, 53, 54};
    for (int c = 0; c < columns; ++c) {
        for (int k = 0; k < 6; ++k)
            AddParamItemOfNthLine("column", c + 1, kColumnParams[k], z, -1, c, kColumnIds[k]);
    }

    const int layers = m_index.m_Lines.CountLayerLines();
    for (int l = 0; l < layers; ++l) {
        for (int s = 0; s < columns; ++s) {
            // Material statements are taken row by row. With 3 columns, row l=1 and column s=2 use
            // the 1+3+2 = 6th "layer_mater".
            const int n = 1 + l * columns + s;
            for (int v = 1; v <= 6; ++v)
                AddParamItemOfNthLine("layer_mater", n, "var" + std::to_string(v), z, l, s, 9 + v);
            for (int v = 1; v <= 6; ++v)
                AddParamItemOfNthLine("layer_mater", n, "avar" + std::to_string(v), z, l, s, 19 + v);
            // A contact layer's barrier and work function, the boxes 28 and 29 of the contact
            // parameter dialog; only a contact statement has them, and they come before the
            // grading values of those ids, which no box asks for.
            AddParamItemOfNthLine("layer_mater", n, "barrier", z, l, s, kContactBarrierId);
            AddParamItemOfNthLine("layer_mater", n, "work_function", z, l, s, kContactBarrierId + 1);
            const std::vector<int>& maters = m_KeywordLines["layer_mater"];
            const std::string gradeVar =
                n <= static_cast<int>(maters.size()) ? m_index.m_Lines.GetLineParam(maters[n - 1], "grade_var") : "";
            if (!gradeVar.empty()) {
                // grade_var=2 gives ids 32 for grade_from and 33 for grade_to.
                const int g = std::atoi(gradeVar.c_str());
                AddParamItemOfNthLine("layer_mater", n, "grade_from", z, l, s, 28 + 2 * g);
                AddParamItemOfNthLine("layer_mater", n, "grade_to", z, l, s, 29 + 2 * g);
            }
        }
        // The row's single "layer" statement is searched once per column. Unnumbered values such
        // as d therefore yield one item per column, differing only in the second coordinate, while
        // n_doping1, w2 and the like pick their own column.
        for (int s = 0; s < columns; ++s) {
            const std::string number = std::to_string(s + 1);
            const std::pair<std::string, int> params[] = {
                {"d", 0}, {"n", 60}, {"r", 61}, {"shift_center", 62},
                {"n_doping" + number, 40}, {"p_doping" + number, 40}, {"gaussian_tail", 41},
                {"upper_w" + number, 2}, {"lower_w" + number, 3}, {"w" + number, 1},
            };
            for (const auto& param : params)
                AddParamItemOfNthLine("layer", l + 1, param.first, z, l, s, param.second);
        }
    }

    const int sections = m_index.m_Lines.CountKeyword("vcsel_section");
    for (int n = 1; n <= sections; ++n) {
        AddParamItemOfNthLine("vcsel_section", n, "section_loss", z, -1, -1, 100);
        AddParamItemOfNthLine("vcsel_section", n, "mesh_points", z, -1, -1, 101);
        AddParamItemOfNthLine("vcsel_section", n, "section_index", z, -1, -1, 102);
        for (int d = 1; d <= 9; ++d) {
            // The layer1..9 values get ids 103..111, and index1..9 get ids 112..120.
            AddParamItemOfNthLine("vcsel_section", n, "layer" + std::to_string(d), z, -1, -1, 102 + d);
            AddParamItemOfNthLine("vcsel_section", n, "index" + std::to_string(d), z, -1, -1, 111 + d);
        }
    }

    // Gratings and contacts scan the index's lines directly rather than the keyword map.
    IndexGratingCompos(z);
    for (const char* keyword : {"bottom_contact", "top_contact", "left_contact", "right_contact"})
        IndexContacts(z, keyword);
    m_KeywordLines.clear();
}

void CLayerFileIndexReader::IndexGratingCompos(int z)
{
    const int columns = m_index.m_Lines.CountColumnLines();
    const int layers = m_index.m_Lines.CountLayerLines();
    if (columns < 1)
        return;
    // The count of "layer" statements seen before each grating becomes that grating's row. A
    // grating before the first "layer" statement gets row 0.
    int passed = 0;
    for (int i = 0; i < m_index.m_Lines.GetCount(); ++i) {
        const std::string keyword = m_index.m_Lines.GetKeyword(i);
        if (keyword == "layer") {
            ++passed;
            continue;
        }
        if (keyword != "grating_compos")
            continue;
        if (passed >= layers) {
            // A grating after the last "layer" statement stops the scan; items added before it
            // stay.
            AfxMessageBox("Grating_compos is not correct!", MB_OK);
            return;
        }
        const std::string columnNum = m_index.m_Lines.GetLineParam(i, "column_num");
        if (columnNum.empty())
            continue;
        // A missing, non-numeric or out-of-range column_num is skipped. For example, atoi gives 0
        // for text, which makes c=-1.
        const int c = std::atoi(columnNum.c_str()) - 1;
        if (c < 0 || c >= columns)
            continue;
        const char* const sizes[] = {"d_high", "d_fall", "d_low", "d_rise"};
        for (int k = 0; k < 4; ++k)
            AddParamItem(i, sizes[k], z, passed, c, 70 + k);
        for (int j = 1; j <= 5; ++j) {
            const std::string n = std::to_string(j);
            AddParamItem(i, "hi_var" + n, z, passed, c, 74 + j);
            AddParamItem(i, "hi_avar" + n, z, passed, c, 79 + j);
            AddParamItem(i, "lo_var" + n, z, passed, c, 84 + j);
            AddParamItem(i, "lo_avar" + n, z, passed, c, 89 + j);
        }
    }
}

void CLayerFileIndexReader::IndexContacts(int z, const std::string& keyword)
{
    if (keyword == "left_contact" || keyword == "right_contact") {
        IndexSideContacts(z, keyword);
        return;
    }
    for (int i = 0; i < m_index.m_Lines.GetCount(); ++i) {
        if (m_index.m_Lines.GetKeyword(i) != keyword)
            continue;
        const std::string columnNum = m_index.m_Lines.GetLineParam(i, "column_num");
        // Earlier statements of the same keyword whose column_num text is identical. For example,
        // the second "top_contact" with column_num=2 gets owner 1 and place 1. Each statement
        // rescans all those before it.
        int earlier = 0;
        for (int k = 0; k < i; ++k) {
            if (m_index.m_Lines.GetKeyword(k) == keyword && m_index.m_Lines.GetLineParam(k, "column_num") == columnNum)
                ++earlier;
        }
        // An empty column_num gives owner -1, which is not filtered here.
        const int c = std::atoi(columnNum.c_str()) - 1;
        AddContactValues(i, z, c, earlier);
    }
}

// A side contact belongs to the layer row whose "layer" statement stands last before it; it is
// found by that row and its place among the row's statements of its keyword, as the contact page
// addresses it.
void CLayerFileIndexReader::IndexSideContacts(int z, const std::string& keyword)
{
    // A side contact before any "layer" statement gets row -1.
    int row = -1;
    int placeInRow = 0;
    for (int i = 0; i < m_index.m_Lines.GetCount(); ++i) {
        const std::string statement = m_index.m_Lines.GetKeyword(i);
        if (statement == "layer") {
            ++row;
            placeInRow = 0;
        } else if (statement == keyword) {
            AddContactValues(i, z, row, placeInRow++);
        }
    }
}

void CLayerFileIndexReader::AddContactValues(int line, int z, int owner, int place)
{
    const char* const params[] = {"from", "to", "barrier", "work_function"};
    // The ids follow the parameter order: from 0, to 1, barrier 2, work_function 3.
    for (int id = 0; id < 4; ++id)
        AddParamItem(line, params[id], z, owner, place, id);
}

void CLayerFileIndexReader::AddParamItemOfNthLine(const std::string& keyword, int n, const std::string& name, int z,
                                            int first, int second, int id)
{
    // operator[] adds an empty list for a keyword not present, so n finds nothing and no item is
    // added; BuildItems clears the map afterwards.
    const std::vector<int>& lines = m_KeywordLines[keyword];
    if (n >= 1 && n <= static_cast<int>(lines.size()))
        AddParamItem(lines[n - 1], name, z, first, second, id);
}

void CLayerFileIndexReader::AddParamItem(int index, const std::string& name, int z, int first, int second, int id)
{
    if (index < 0 || index >= m_index.m_Lines.GetCount()) {
        AfxMessageBox("Index is error when series!", MB_OK);
        return;
    }
    const CKeywordLine& line = m_index.m_Lines[index];
    const std::string& raw = line.GetText();
    std::string text = raw;
    // Breaks and '&' become blanks in a copy of the same length, so positions found in `text` also
    // index `raw`.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '&'; }, ' ');

    // The parameter: the word before an "=", blanks around the "=" allowed; the first match wins.
    std::size_t valueStart = std::string::npos;
    // For "w = 2.5", the '=' is at 2. The walk back gives end 1 and begin 0, so the word is "w",
    // and the value starts at 4.
    for (std::size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
        std::size_t end = eq;
        while (end > 0 && IsBlank(text[end - 1]))
            --end;
        std::size_t begin = end;
        while (begin > 0 && !IsBlank(text[begin - 1]))
            --begin;
        if (Trim(text.substr(begin, end - begin)) != name)
            continue;
        std::size_t value = eq + 1;
        while (value < text.size() && IsBlank(text[value]))
            ++value;
        // "d= n=4": d has no value, as the statement parser reads it; "n=4" is not d's to vary.
        if (value < text.size() && !(value > eq + 1 && IsParamWord(text, value)))
            valueStart = value;
        // The search stops at the first matching name even when it has no value, so a repeated
        // parameter later in the statement is never used.
        break;
    }
    if (valueStart == std::string::npos)
        return;
    std::size_t valueEnd = valueStart;
    // The value runs to the next blank or to the end of the statement text.
    while (valueEnd < text.size() && !IsBlank(text[valueEnd]))
        ++valueEnd;

    CLayerFileItem item;
    item.m_nZSeg = z;
    item.m_nFirst = first;
    item.m_nSecond = second;
    item.m_nParamId = id;
    item.m_strKeyword = line.GetKeyword();
    item.m_strParam = name;
    item.m_strValue = text.substr(valueStart, valueEnd - valueStart);
    item.m_strFile = m_index.m_LineFiles[index];
    // The line is the statement's start line plus the '\r' characters of the raw text before the
    // value's end.
    item.m_nLine = m_index.m_LineStarts[index] +
                   static_cast<int>(std::count(raw.begin(), raw.begin() + valueEnd, '\r'));
    int start = static_cast<int>(valueStart);
    int end = static_cast<int>(valueEnd);
    // The span is made relative to the last break before the value. In "a=1 &\r\nb=22", the value
    // of b spans 9..11, the break is the '\n' at 6, and the stored span is 2..4.
    const std::size_t breakPos = raw.find_last_of("&\r\n", valueStart == 0 ? 0 : valueStart - 1);
    if (breakPos != std::string::npos && breakPos > 0 && breakPos < valueStart) {
        start -= static_cast<int>(breakPos) + 1;
        end -= static_cast<int>(breakPos) + 1;
    }
    item.m_nStart = start;
    item.m_nEnd = end;
    const std::string keyword = line.GetKeyword();
    // Sections are keyed by their vcsel_type. A keyword containing "contact" past its first
    // character is keyed by itself. Every other item keeps an empty key.
    if (keyword == "vcsel_section") {
        item.m_strKey = line.GetParam("vcsel_type");
    } else {
        const std::size_t contact = keyword.find("contact");
        if (contact != std::string::npos && contact > 0)
            item.m_strKey = keyword;
    }
    m_index.m_Items.push_back(item);
}
