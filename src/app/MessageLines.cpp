#include "app/MessageLines.h"

#include <vector>

namespace {

bool IsBreakAfter(wxUniChar c) { return c == '/' || c == '\\' || c == ' ' || c == '\t'; }

// The number of characters of `line` from `start` that fit the width. The width grows with each
// character: the part measured doubles until it is too wide or takes the rest of the line, then a
// binary search between the last two lengths finds the limit. Only parts up to twice the fitting
// length are measured, so a line of 100,000 characters costs what its first few lines cost.
size_t FittingLength(const wxString& line, size_t start, int width, const MeasureText& measure)
{
    const size_t rest = line.length() - start;
    size_t fits = 0, tooLong = 0;
    for (size_t n = 1;; n *= 2) {
        const size_t tried = n < rest ? n : rest;
        if (measure(line.substr(start, tried)) > width) {
            tooLong = tried;
            break;
        }
        fits = tried;
        if (tried == rest)
            return rest;
    }
    while (tooLong - fits > 1) {
        const size_t middle = fits + (tooLong - fits) / 2;
        if (measure(line.substr(start, middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}

// Where a part of a line longer than the width is broken: after the last separator or blank
// within the part that fits, else at the end of that part; never before its first character.
size_t BreakLength(const wxString& line, size_t start, size_t fits)
{
    for (size_t n = fits; n > 1; --n)
        if (IsBreakAfter(line[start + n - 1]))
            return n;
    return fits > 0 ? fits : 1;
}

// Appends the lines `line` is broken into, until `lines` holds one more than a box shows.
void WrapLine(const wxString& line, int width, const MeasureText& measure, std::vector<wxString>& lines)
{
    size_t start = 0;
    while (lines.size() <= kMostMessageLines) {
        const size_t fits = FittingLength(line, start, width, measure);
        if (start + fits == line.length()) {
            lines.push_back(line.substr(start));
            return;
        }
        const size_t length = BreakLength(line, start, fits);
        lines.push_back(line.substr(start, length));
        start += length;
        if (start == line.length())
            return;
    }
}

}  // namespace

wxString WrapMessageLines(const wxString& text, int width, const MeasureText& measure)
{
    std::vector<wxString> lines;
    size_t start = 0;
    while (lines.size() <= kMostMessageLines) {
        const size_t end = text.find('\n', start);
        WrapLine(text.substr(start, end == wxString::npos ? wxString::npos : end - start), width, measure, lines);
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    if (lines.size() > kMostMessageLines) {
        lines.resize(kMostMessageLines - 1);
        lines.push_back(wxString::FromUTF8("\xE2\x80\xA6"));
    }
    wxString wrapped;
    for (size_t i = 0; i < lines.size(); ++i)
        wrapped += (i == 0 ? wxString() : wxString("\n")) + lines[i];
    return wrapped;
}
