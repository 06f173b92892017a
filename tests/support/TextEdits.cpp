/*
 * Applies text edits in order, each to the text the earlier ones left, and fails the test on any
 * edit that finds nothing.
 */
#include "support/TextEdits.h"

#include <gtest/gtest.h>

std::string WithEdits(std::string text, const TextEdits& edits)
{
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}
