#pragma once
// What the property tests of an open set beside each other: the statements of a hand-written text
// with the physical line each starts on, and the lines of a file the open's messages name.

#include "statements/KeywordLine.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

// The statements of a statement text read flat (no include expanded), each with the physical line
// it starts on, comments left out.
std::vector<std::pair<int, CKeywordLine>> StatementsWithLines(const std::string& bytes);

// The lines of the file at path that the messages name ("<path>, line <n>:").
std::set<int> NamedLines(const std::vector<std::string>& messages, const std::string& path);

// The lines of a text without their line ends (LF or CR LF); none for an empty text.
std::vector<std::string> TextLines(const std::string& text);
