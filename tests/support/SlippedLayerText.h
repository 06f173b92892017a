#pragma once
// Hand-written ".layer" texts for property tests: the examples' and fixtures' files, and one slip of
// a user's hand at a time in any of them.

#include <random>
#include <string>
#include <utility>
#include <vector>

// The ".layer" files of the folders, by name and text, sorted by name.
std::vector<std::pair<std::string, std::string>> LayerFilesIn(const std::vector<std::string>& folders);

// One slip of a user's hand: a line deleted, doubled or swapped with the next, a character of a
// line changed, deleted or doubled, a deck's chaining put before the block.
std::string SlipOfTheHand(const std::string& text, std::mt19937& random);
