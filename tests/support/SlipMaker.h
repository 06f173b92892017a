#pragma once
// Slips of the user's hand in a hand-written statement file, for the property tests of what an open
// tells: a letter left out, doubled or changed in a keyword, a name or a value; a decimal comma; a
// unit after a number; a statement left out, doubled or swapped with the next; a keyword's case; a
// blank line after a continued line; a name cut short; a value left empty; a number too large for
// any record. Drawn from a seed, so a run tries the same texts every time.

#include <cstddef>
#include <random>
#include <string>
#include <vector>

class CSlipMaker {
public:
    explicit CSlipMaker(unsigned seed) : m_random(seed) {}

    // The text with a slip in one of its statement lines, drawn at random; what tells the line and
    // the kind of slip. The text is unchanged when the kind drawn does not fit the line.
    std::string Slip(const std::string& text, std::string& what);

    // A number from 0 to n - 1 from the same draws (0 when n is 0).
    std::size_t Draw(std::size_t n);

private:
    // A word: its start and length in the line; length 0 when there is none.
    struct Span {
        std::size_t start = 0, length = 0;
    };

    static Span WordOf(const std::string& line, std::size_t from);
    // The names of the line's parameters.
    static std::vector<Span> Params(const std::string& line);
    // The name or the value of a parameter drawn from the line.
    Span NameOf(const std::string& line);
    Span ValueOf(const std::string& line);
    // A letter left out, doubled or changed.
    void SlipLetter(std::string& line, Span span);

    template <typename Change>
    static void Replace(std::string& line, Span span, Change change)
    {
        if (span.length == 0)
            return;
        line.replace(span.start, span.length, change(line.substr(span.start, span.length)));
    }

    static std::string DecimalComma(std::string value);

    std::mt19937 m_random;
};
