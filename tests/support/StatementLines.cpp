/*
 * Pairs the statements of a text with the physical line each starts on. It also finds the line
 * numbers that messages give for one file, and splits a text into lines. With these the tests can
 * compare where statements start with where messages point.
 */
#include "support/StatementLines.h"

#include "platform/Archive.h"
#include "statements/KeywordLineList.h"

#include <algorithm>
#include <regex>

std::set<int> NamedLines(const std::vector<std::string>& messages, const std::string& path)
{
    std::set<int> lines;
    // Regex metacharacters in the path are escaped, so "a.layer" matches only a literal dot.
    const std::regex named(std::regex_replace(path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                           R"(, line (\d+):)");
    // Each match in each message counts, and the set keeps each line number once.
    for (const std::string& text : messages)
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
            lines.insert(std::stoi((*it)[1]));
    return lines;
}

std::vector<std::pair<int, CKeywordLine>> StatementsWithLines(const std::string& bytes)
{
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, "slipped.layer");
    CKeywordLineList list;
    list.SerializeFlat(archive);
    std::vector<std::pair<int, CKeywordLine>> statements;
    int start = 0;
    for (const CKeywordLine& line : list.m_lines) {
        const std::string& raw = line.GetText();
        const std::size_t first = raw.find_first_not_of(" \t\r\n");
        // Line ends before the entry's first character that is not blank do not move its own line:
        // "\n layer d=1" at start 0 gives 2.
        const int own = start + static_cast<int>(std::count(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(
                                                                                    first == std::string::npos ? raw.size() : first),
                                                            '\n')) + 1;
        // Adds the entry's own line ends plus the one that ended it, and runs for comments too, so
        // later statements keep their numbers.
        start += static_cast<int>(std::count(raw.begin(), raw.end(), '\n')) + 1;
        if (!line.m_strKeyword.empty() && line.m_strKeyword != "$")
            statements.push_back({own, line});
    }
    return statements;
}

std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        // CR LF and LF give the same lines, and a final LF adds no empty line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}
