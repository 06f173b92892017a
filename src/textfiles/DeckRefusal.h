#pragma once
// The lines a refused deck's message names below its first line: the statement that the refusal
// is about, with why, and every other statement of the deck that is not read as written. A deck is
// most often refused for a slip elsewhere than where the reader stops: a misspelled "z_structure"
// is no z-segment, so a section then lies beyond the deck's end; a misspelled "load_mesh" leaves a
// z-segment without a file. Naming the slips with their lines shows the cause, not only the effect.
//
// The deck is loaded flat again for the message: the reader's list holds a ".layer" file's
// statements while it reads them, and a refusal is rare enough to read the deck twice.

#include "statements/KeywordLineList.h"
#include "textfiles/MisplacedStatements.h"

#include <string>
#include <vector>

class CDeckRefusal {
public:
    // The deck at path; a deck that cannot be read again names nothing but what is given.
    explicit CDeckRefusal(const std::string& path);

    // Names the deck's statement at index (as the deck is loaded flat) with why and the slips of
    // its parameters, or with all the statement check says of it (withFaults). Named first, in the
    // order named; the statement check names it no more.
    void Name(int statement, const std::string& why, bool withFaults = false);
    // Names every statement with the keyword that gives no z-segment number, with why.
    void NameUnnumbered(const std::string& keyword, const std::string& why);
    // Adds a line of its own below the first (a file looked for, a statement of another file).
    void AddLine(const std::string& line) { m_lines.push_back(line); }

    // The "load_mesh" statement that gives the z-segment (index from 0) its file, as the reader
    // takes them (a later one for the same z-segment wins, one without a number is z-segment 1's);
    // -1 when none does.
    int LoadMeshOf(int zsegment) const;
    // The index of the n-th statement (from 1) with the keyword; -1 when there are fewer.
    int NthStatement(const std::string& keyword, int n) const { return m_deck.FindNthLine(keyword, n); }

    // message, then the lines added and the statements named, then the deck's other statements
    // that are not read as written, at most kMostNamed lines in all and then how many more.
    std::string Text(const std::string& message) const;

    static constexpr int kMostNamed = 10;

private:
    // "<path>, line <n>: <statement>" of the deck's statement at index.
    std::string Place(int statement) const;

    std::string m_path;
    CKeywordLineList m_deck;
    std::vector<int> m_statementLines;
    std::vector<CMisplacedStatement> m_faults;  // of the statement check, by line
    std::vector<std::string> m_lines;           // added and named, in order
    std::vector<int> m_namedLines;
};
