#pragma once
// The lines of a message box, broken where a line would be wider than the box may be: the toolkit
// breaks a label only between words, so a long path or file name would make the box wider than the
// screen, its buttons out of reach. A message of very many lines (a statement of many kilobytes
// quoted whole) is cut after kMostMessageLines lines for the same reason.

#include <wx/string.h>

#include <functional>

// Text width in pixels, as the box will draw it.
using MeasureText = std::function<int(const wxString& text)>;

// The most lines a message box shows; a longer message ends with a line "…" in their place.
constexpr size_t kMostMessageLines = 40;

// `text` with a line break put into each line wider than `width`: after the last path separator or
// blank that leaves the line within the width, else after the last character that fits (at least
// one). Only line breaks are added, and when the result has more than kMostMessageLines lines, the
// lines past the last one that fits are replaced by a line "…". The work grows with the length of
// the text times the logarithm of the longest line part that fits: only parts about as long as a
// line of the box are measured.
wxString WrapMessageLines(const wxString& text, int width, const MeasureText& measure);
