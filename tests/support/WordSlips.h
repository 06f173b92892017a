#pragma once
// What the slip property tests of deck and ".layer" words draw and read alike: the draws of a
// fixed seed, the slips of one word's letters, and the oracle's own reading of a number word (apart
// from the program's number reader, so that a fault there cannot hide itself).

#include <cstddef>
#include <random>
#include <string>

class CWordSlips {
public:
    explicit CWordSlips(unsigned seed) : m_random(seed) {}

    // A number from 0 to n - 1 (0 when n is 0).
    std::size_t Draw(std::size_t n);

    // The word with a letter in other case, doubled, dropped, changed, or two letters swapped;
    // " as <the slipped word>" is added to what.
    std::string Letters(std::string word, std::string& what);

    // A whole number as a file writes one: digits, a "-" before them at the most.
    static bool IsWholeNumber(const std::string& value);

    // How many times over a slip test tries its seeds: TESSARON_SLIP_ROUNDS, 1 when it is not set.
    static int Rounds();

private:
    std::mt19937 m_random;
};

// True when the whole word is a finite number; value is set to it.
bool NumberWord(const std::string& text, double& value);

// The same word, or two numbers within `relative` of each other (of 1 at the least): a save
// writes numbers in its own forms, to the places it keeps.
bool SameNumberWord(const std::string& a, const std::string& b, double relative);
