#pragma once
// The text of an open's report on statements of a file: a heading, then one line per fault with the
// file and line it stands on ("<file>, line <n>: <what>", without the line where it is not known),
// at most `most` of them and then how many more there are, so that a file full of faults gives a
// message that still fits the screen.

#include <functional>
#include <string>

struct CPlacedFault {
    std::string file;
    int line = 0;  // 0: not known
    std::string what;
};

std::string PlacedFaultsText(const std::string& heading, int count, int most,
                             const std::function<CPlacedFault(int)>& fault);
