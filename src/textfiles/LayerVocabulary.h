#pragma once
// The parameters the ".layer" reader takes for each keyword of a ".layer" file, by the exact names
// it looks them up by. A name outside a keyword's vocabulary is no parameter to the reader: the
// value it stands for reads as not given. Numbered names ("w2", "n_doping3", "var5", "layer4")
// are families: a name of the family with any number the reader takes is in the vocabulary.
//
// A keyword whose parameters are not the program's (the block's bounds, comments, the
// "new_doping" statements a save keeps as they stand) has none. A deck's chaining of z-segment
// files ("previous_layer") is the program's: a deck's save writes its "file" anew.

#include <string_view>
#include <vector>

class CLayerVocabulary {
public:
    // True when the keyword's parameters are the program's: its vocabulary is all it reads.
    static bool HasVocabulary(std::string_view keyword);

    // True when the reader takes a parameter of this name for the keyword.
    static bool IsKnownParam(std::string_view keyword, std::string_view name);

    // The names a slip of the hand may resemble: every plain name of the keyword and each numbered
    // family with the numbers a user most often writes. Empty for a keyword without vocabulary.
    static const std::vector<std::string_view>& ResemblableNames(std::string_view keyword);
};
