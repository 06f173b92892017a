/*
 * Holds the seeded draws and one-word letter slips of the slip tests. It also gives an oracle
 * reading of number words through strtod, with its own tolerance rule.
 */
#include "support/WordSlips.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

std::size_t CWordSlips::Draw(std::size_t n)
{
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
}

std::string CWordSlips::Letters(std::string word, std::string& what)
{
    // Drawn before the kind, so every slip uses one draw here whichever kind follows.
    const std::size_t at = Draw(word.size());
    switch (Draw(5)) {
    case 0: {
        const std::size_t letter = word.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        if (letter != std::string::npos) {
            const unsigned char c = static_cast<unsigned char>(word[letter]);
            // Only the first ASCII letter changes case; a word with none comes back as it was.
            word[letter] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
        }
        break;
    }
    case 1: word.insert(at, 1, word[at]); break;
    case 2:
        if (word.size() > 1)
            word.erase(at, 1);
        break;
    // 'q', or 'x' when it already is 'q', so the letter always changes.
    case 3: word[at] = word[at] == 'q' ? 'x' : 'q'; break;
    default:
        if (at + 1 < word.size())
            std::swap(word[at], word[at + 1]);
        else if (word.size() > 1)
            std::swap(word[at - 1], word[at]);
        break;
    }
    what += " as " + word;
    return word;
}

bool CWordSlips::IsWholeNumber(const std::string& value)
{
    const std::size_t from = !value.empty() && value[0] == '-' ? 1 : 0;
    return value.size() > from && value.find_first_not_of("0123456789", from) == std::string::npos;
}

int CWordSlips::Rounds()
{
    const char* rounds = std::getenv("TESSARON_SLIP_ROUNDS");
    // A non-number gives 0 from atoi, and 0 or a negative value is raised to 1.
    return rounds ? std::max(1, std::atoi(rounds)) : 1;
}

bool NumberWord(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod skips leading blanks, but its end must reach the text's end, so " 5" is true and "5 "
    // false; inf and nan are refused.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool SameNumberWord(const std::string& a, const std::string& b, double relative)
{
    double x = 0.0;
    double y = 0.0;
    if (a == b)
        return true;
    // The tolerance scales with a only: relative 1e-6 allows 1e-6 for a = 0.5, and 1e-3 for a =
    // 1000.
    return NumberWord(a, x) && NumberWord(b, y) && std::fabs(x - y) <= relative * std::max(1.0, std::fabs(x));
}
