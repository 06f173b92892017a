#pragma once
// What one open may read: the files it includes, and the statements, parameters and bytes of text
// that the numbered loads of its files give, a ".layer" file and its included files, or a deck's
// z-segment files together. Each numbered load counts what it keeps; the first count past its bound
// ends the load, which then fails as a whole and names the file it was reading, so that a file of
// millions of lines, or a few small files that include each other over and over (each inclusion
// reads the file again), is refused before it takes the machine's memory.
//
// The bounds lie far above any device: the largest device the records hold has 40 z-segments of
// 20 columns of 500 layers, whose files as the program writes them hold about 440,000 statements,
// 1,300,000 parameters (some 6,000,000 were every material to name an active macro and the symbols
// of all its variables) and 25 MB of text, and few devices use more than a handful of included
// files.

#include <cstddef>
#include <string>

class CKeywordLine;

class CReadBudget {
public:
    struct Bounds {
        // About four times the statements of the largest device, so that a comment before every
        // statement, labels and side contacts on every row still fit.
        std::size_t statements = 2000000;
        std::size_t params = 12000000;
        // Twice what one ".layer" file may hold; twenty times the largest device's files.
        std::size_t textBytes = std::size_t(512) * 1024 * 1024;
        // An included file counts each time an include statement names it; a device that placed
        // every material statement in a file of its own would stay below this.
        std::size_t includedFiles = 100000;
    };

    CReadBudget() = default;
    explicit CReadBudget(const Bounds& bounds) : m_bounds(bounds) {}

    // Counts one included file about to be read; false once there are more than the bound.
    bool TakeIncludedFile();
    // Counts the bytes of a file about to be read (an included file each time it is included);
    // false once they are past the bound.
    bool TakeText(std::size_t bytes);
    // Counts a statement kept by a load and its parameters; false once a count is past its bound.
    bool TakeStatement(const CKeywordLine& line);
    // Why the load that was reading the file at path stops (after a take said false).
    std::string Refusal(const std::string& path) const;

private:
    Bounds m_bounds;
    std::size_t m_includedFiles = 0;
    std::size_t m_statements = 0;
    std::size_t m_params = 0;
    std::size_t m_textBytes = 0;
};
