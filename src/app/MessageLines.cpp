#include "app/MessageLines.h"

namespace {

bool IsBreakAfter(wxUniChar c) { return c == '/' || c == '\\' || c == ' ' || c == '\t'; }

// The number of leading characters of `line` that fit the width (the width grows with each
// character, so a binary search finds it with few measurements even on a long line).
size_t FittingLength(const wxString& line, int width, const MeasureText& measure)
{
    size_t fits = 0, tooLong = line.length() + 1;
    while (tooLong - fits > 1) {
        const size_t middle = fits + (tooLong - fits) / 2;
        if (measure(line.Left(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}

// Where a line longer than the width is broken: after the last separator or blank within the
// part that fits, else at the end of that part; never before the first character.
size_t BreakLength(const wxString& line, size_t fits)
{
    for (size_t n = fits; n > 1; --n)
        if (IsBreakAfter(line[n - 1]))
            return n;
    return fits > 0 ? fits : 1;
}

wxString WrapLine(wxString line, int width, const MeasureText& measure)
{
    wxString wrapped;
    while (measure(line) > width && line.length() > 1) {
        const size_t length = BreakLength(line, FittingLength(line, width, measure));
        wrapped += line.Left(length) + '\n';
        line.erase(0, length);
    }
    return wrapped + line;
}

}  // namespace

wxString WrapMessageLines(const wxString& text, int width, const MeasureText& measure)
{
    wxString wrapped;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        wrapped += WrapLine(text.substr(start, end == wxString::npos ? wxString::npos : end - start), width, measure);
        if (end == wxString::npos)
            return wrapped;
        wrapped += '\n';
        start = end + 1;
    }
}
