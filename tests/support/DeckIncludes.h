#pragma once
// The files a saved ".sol" deck includes, as the simulator looks for them: beside the deck.

#include <string>
#include <vector>

// The "file" value of every include statement of the deck, in deck order.
std::vector<std::string> IncludedFiles(const std::string& deckPath);
// Those of them that no file beside the deck holds.
std::vector<std::string> MissingIncludedFiles(const std::string& deckPath);
