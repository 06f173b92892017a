/*
 * Splits a statement text into statements by its own rules, walking the text once, one physical
 * line at a time. For each keyword and parameter it keeps byte offsets into the whole text, not
 * into the line. A flag carries a statement that ends in "&&" over to the next physical line.
 * Parameters are found word by word, and a value that opens a bracket is widened to its closer on
 * the same line.
 */
#include "support/PlainStatements.h"

namespace {

// Only space and tab separate words; any other character, a CR inside a line too, belongs to a
// word.
bool Blank(char c) { return c == ' ' || c == '\t'; }

// '\0' for any other character, which the caller reads as no bracket group.
char CloserOf(char c) { return c == '(' ? ')' : c == '[' ? ']' : c == '{' ? '}' : '\0'; }

}  // namespace

const PlainParam* PlainStatement::Find(const std::string& name) const
{
    // Linear scan, so with two parameters of one name the earlier one is returned.
    for (const PlainParam& param : params)
        if (param.name == name)
            return &param;
    return nullptr;
}

std::vector<PlainStatement> PlainStatements(const std::string& text)
{
    std::vector<PlainStatement> statements;
    bool continued = false;
    int line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ++line;
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end;
        // A CR before the LF is cut, so CR LF and LF texts give the same words and the same
        // offsets within each line.
        if (stop > pos && text[stop - 1] == '\r')
            --stop;
        std::size_t first = pos;
        while (first < stop && Blank(text[first]))
            ++first;
        // Blank and '$' lines are skipped only between statements; while a statement is continued,
        // a blank line ends it and a '$' line is read into it as words.
        if (!continued && (first == stop || text[first] == '$')) {
            // Past the last character when the text has no final LF, which ends the loop.
            pos = end + 1;
            continue;
        }
        if (!continued) {
            statements.emplace_back();
            statements.back().first = line;
        }
        PlainStatement& statement = statements.back();
        statement.last = line;
        // The words of the line; "&&" at its end continues the statement.
        std::size_t lineEnd = stop;
        while (lineEnd > first && Blank(text[lineEnd - 1]))
            --lineEnd;
        // "layer d=1&&" continues too: the two characters are cut, and d gets the value "1".
        continued = lineEnd - first >= 2 && text.compare(lineEnd - 2, 2, "&&") == 0;
        if (continued)
            lineEnd -= 2;
        for (std::size_t at = first; at < lineEnd;) {
            while (at < lineEnd && Blank(text[at]))
                ++at;
            if (at >= lineEnd)
                break;
            std::size_t wordEnd = at;
            while (wordEnd < lineEnd && !Blank(text[wordEnd]))
                ++wordEnd;
            const std::string word = text.substr(at, wordEnd - at);
            const std::size_t equals = word.find('=');
            // The first word is the keyword even when it holds an '='.
            if (statement.keyword.empty()) {
                statement.keyword = word;
                statement.keywordStart = at;
            } else if (equals == std::string::npos || equals == 0) {
                statement.words.push_back(word);
            } else {
                // For "layer d=1" at offset 0 this gives start 6, end 9 and equals 7.
                PlainParam param{word.substr(0, equals), word.substr(equals + 1), line, at, wordEnd, at + equals};
                // A bracket group runs on to its closer, blanks and all.
                const char closer = param.value.empty() ? '\0' : CloserOf(param.value[0]);
                if (closer && param.value.find(closer) == std::string::npos) {
                    // The search starts after the word, so "r=(0 1)" gets the value "(0 1)"; a
                    // closer found only on a later line leaves the value as the word was.
                    const std::size_t close = text.find(closer, wordEnd);
                    if (close != std::string::npos && close < lineEnd) {
                        wordEnd = close + 1;
                        param.end = wordEnd;
                        param.value = text.substr(at + equals + 1, wordEnd - at - equals - 1);
                    }
                }
                statement.params.push_back(param);
            }
            // Resumes after a widened group, so its inner words are not read a second time.
            at = wordEnd;
        }
        pos = end + 1;
    }
    return statements;
}
