/*
 * Makes one seeded slip in a statement text. The text is split into lines, and one line that is
 * neither blank nor a '$' comment is drawn. One of thirteen kinds of slip is then drawn and
 * applied to that line, and the lines are joined again with CR LF. Every choice comes from one
 * generator, down to the parameter or letter a slip falls on, so a seed gives the same sequence of
 * texts.
 */
#include "support/SlipMaker.h"

#include <cctype>
#include <sstream>
#include <utility>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final LF adds no empty line, and a CR before each LF is dropped.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    // Every line, the last one too, gets CR LF, whatever line ends the input had.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool IsStatementLine(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] != '$';
}

}  // namespace

std::string CSlipMaker::Slip(const std::string& text, std::string& what)
{
    std::vector<std::string> lines = Lines(text);
    std::vector<std::size_t> statements;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (IsStatementLine(lines[i]))
            statements.push_back(i);
    const std::size_t at = statements[Draw(statements.size())];
    std::string& line = lines[at];
    // 0 to 12: kinds 0 to 11 have their own cases, and 12 goes to the default.
    const int kind = static_cast<int>(Draw(13));
    what = "line " + std::to_string(at + 1) + ", slip " + std::to_string(kind) + ": ";
    switch (kind) {
    case 0: SlipLetter(line, WordOf(line, 0)); break;
    case 1: SlipLetter(line, NameOf(line)); break;
    case 2: SlipLetter(line, ValueOf(line)); break;
    case 3: Replace(line, ValueOf(line), [](std::string v) { return DecimalComma(v); }); break;
    case 4: Replace(line, ValueOf(line), [](std::string v) { return v + "um"; }); break;
    case 5: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
    case 6: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line); break;
    // The last line has nothing to swap with, so the text comes back unchanged.
    case 7:
        if (at + 1 < lines.size())
            std::swap(lines[at], lines[at + 1]);
        break;
    case 8:
        Replace(line, WordOf(line, 0), [](std::string w) {
            w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
            return w;
        });
        break;
    case 9:
        // The continued line is followed by an empty line, so the statement runs into a blank
        // line.
        line += " &&";
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, "");
        break;
    // Replace skips empty spans, so the name has at least one letter; "mesh_num" becomes
    // "mesh_nu".
    case 10: Replace(line, NameOf(line), [](std::string n) { return n.substr(0, n.size() - 1); }); break;
    case 11: Replace(line, ValueOf(line), [](std::string) { return std::string(); }); break;
    // A number far beyond any record ("2" as "2e999"); a value with an exponent gets characters after it.
    default: Replace(line, ValueOf(line), [](std::string v) { return v + "e999"; }); break;
    }
    // After a removal, at may be past the last line, or lines[at] may be the line that moved up
    // into its place.
    what += at < lines.size() ? lines[at] : "";
    return Joined(lines);
}

std::size_t CSlipMaker::Draw(std::size_t n)
{
    // n of 0 returns without using the generator.
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
}

CSlipMaker::Span CSlipMaker::WordOf(const std::string& line, std::size_t from)
{
    const std::size_t start = line.find_first_not_of(" \t", from);
    if (start == std::string::npos)
        return {};
    // '=' ends the word too, so from 0 this gives the keyword alone, e.g. "layer".
    const std::size_t end = line.find_first_of(" \t=", start);
    return {start, (end == std::string::npos ? line.size() : end) - start};
}

std::vector<CSlipMaker::Span> CSlipMaker::Params(const std::string& line)
{
    std::vector<Span> names;
    for (std::size_t eq = line.find('='); eq != std::string::npos; eq = line.find('=', eq + 1)) {
        // With no blank before the '=', npos plus one wraps to 0, and the name starts the line.
        const std::size_t start = line.find_last_of(" \t", eq);
        names.push_back({start + 1, eq - start - 1});
    }
    return names;
}

CSlipMaker::Span CSlipMaker::NameOf(const std::string& line)
{
    const std::vector<Span> names = Params(line);
    return names.empty() ? Span{} : names[Draw(names.size())];
}

CSlipMaker::Span CSlipMaker::ValueOf(const std::string& line)
{
    const Span name = NameOf(line);
    if (name.length == 0)
        return {};
    // Just after the '='; the value runs to the next blank, so "d=1.5 n=4" gives "1.5".
    const std::size_t start = name.start + name.length + 1;
    const std::size_t end = line.find_first_of(" \t", start);
    return {start, (end == std::string::npos ? line.size() : end) - start};
}

std::string CSlipMaker::DecimalComma(std::string value)
{
    // Only the first point changes; "2.5" becomes "2,5", and "2" becomes "2,5" as well.
    const std::size_t point = value.find('.');
    if (point != std::string::npos)
        value[point] = ',';
    else
        value += ",5";
    return value;
}

void CSlipMaker::SlipLetter(std::string& line, Span span)
{
    if (span.length == 0)
        return;
    // A doubled letter is inserted before itself; a changed one becomes 'x', or 'y' when it
    // already is 'x'.
    const std::size_t at = span.start + Draw(span.length);
    switch (Draw(3)) {
    case 0: line.erase(at, 1); break;
    case 1: line.insert(at, 1, line[at]); break;
    default: line[at] = line[at] == 'x' ? 'y' : 'x'; break;
    }
}
