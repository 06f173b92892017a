#pragma once
// The words of one ".layer" statement that the reader does not take as they are written. The
// reader looks a statement's parameters up by their exact names (textfiles/LayerVocabulary.h): a
// name slipped ("rr", "R", "ot", "n_dopping") is no parameter to it, and the value it stands for
// reads as not given, while a save keeps the slipped word as text; the file and the device then
// differ without a word. Words without "=" are no parameter either: the statement's parse folds
// those before a name into that name ("d=1.5 um  n=8" gives a parameter named "um n") and drops
// those after the last value ("r 1"). A parameter given twice is read once, the first.
//
// A name that resembles none of the keyword's parameters is a simulator's own setting: it is kept
// and not named. A keyword without a vocabulary of its own is not looked into, but for the bounds
// of the layer block: they take no parameters, and a word after one is named.

#include "statements/KeywordLine.h"
#include "statements/KeywordLineList.h"

#include <cstddef>
#include <string>
#include <vector>

class CStatementWords {
public:
    // A statement names at most this many of its words; a last text counts the rest.
    static constexpr std::size_t kMostNamed = 6;

    // A word not read as written, and why.
    struct Named {
        std::string m_strWord;    // the name or words as they stand in the text; "" for the count of the rest
        std::string m_strReason;
    };

    // Why words of the statement are not read as written: one short text each, in the order of
    // the statement; none when every word is read as written.
    static std::vector<std::string> Check(const CKeywordLine& statement);
    // The same, each with the word it names.
    static std::vector<Named> CheckNamed(const CKeywordLine& statement);

    // True when Check names words of some statement of the list.
    static bool AnyIn(const CKeywordLineList& statements);
};
