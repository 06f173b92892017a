#pragma once
// Whether a name the reader does not know is a slip of the hand on one it does: the same name in
// other capitals, or one or two characters added, dropped, changed or two neighbours swapped. A
// short name (four characters or fewer) allows one such slip only: with two, most short words
// would resemble one another. A name the reader knows is never a slip of another
// ("taper_points2" is no slip of "taper_points1"); the caller asks only of unknown names.

#include <string_view>
#include <vector>

// True when written is a slip of known (and not known itself).
bool IsSlipOfName(std::string_view written, std::string_view known);

// The known name written is a slip of: of several, the one the fewest slips make it of, then the
// one whose first characters it shares most, then the first; empty when none is.
std::string_view ResembledName(std::string_view written, const std::vector<std::string_view>& known);
