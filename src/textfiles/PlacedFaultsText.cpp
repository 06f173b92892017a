/*
 * Builds the report by asking fault for each index in turn, stopping at the smaller of count and
 * most, then adding how many faults were left out.
 */
#include "textfiles/PlacedFaultsText.h"

std::string PlacedFaultsText(const std::string& heading, int count, int most,
                             const std::function<CPlacedFault(int)>& fault)
{
    std::string text = heading;
    for (int i = 0; i < count && i < most; ++i) {
        const CPlacedFault placed = fault(i);
        text += "\n" + placed.file;
        if (placed.line > 0)
            text += ", line " + std::to_string(placed.line);
        text += ": " + placed.what;
    }
    // With count 12 and most 10, the last line reads "and 2 more.".
    if (count > most)
        text += "\nand " + std::to_string(count - most) + " more.";
    return text;
}
