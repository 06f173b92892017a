#pragma once
// The lines of a message box, broken where a line would be wider than the box may be: the toolkit
// breaks a label only between words, so a long path or file name would make the box wider than the
// screen, its buttons out of reach.

#include <wx/string.h>

#include <functional>

// Text width in pixels, as the box will draw it.
using MeasureText = std::function<int(const wxString& text)>;

// `text` with a line break put into each line wider than `width`: after the last path separator or
// blank that leaves the line within the width, else after the last character that fits (at least
// one). Only line breaks are added: no character of the text is lost or replaced.
wxString WrapMessageLines(const wxString& text, int width, const MeasureText& measure);
