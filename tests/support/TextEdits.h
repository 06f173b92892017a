#pragma once
// A text with edits made to it, as the tests of hand-edited files make their slips.

#include <string>
#include <utility>
#include <vector>

// Edits in order: each replaces the first occurrence of its first text by its second.
using TextEdits = std::vector<std::pair<std::string, std::string>>;

// The text with each edit made; an edit whose text is not found fails the test and is skipped.
std::string WithEdits(std::string text, const TextEdits& edits);
