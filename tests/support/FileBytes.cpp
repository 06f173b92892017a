#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

bool ReadWhole(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Whole blocks at a time: a character-wise copy costs the sanitized test runs dearly, and the
    // property tests read every file of a tree at every step.
    bytes.clear();
    char block[1 << 16];
    for (std::streamsize got; (got = in.rdbuf()->sgetn(block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(got));
    return true;
}

}  // namespace

std::string FileBytes(const std::string& path)
{
    std::string bytes;
    ReadWhole(path, bytes);
    return bytes;
}

std::string ExistingFileBytes(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadWhole(path, bytes)) << path;
    return bytes;
}

std::string JoinedStatements(const std::string& saved)
{
    std::string text;
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved.compare(i, 4, "&&\r\n") == 0) {
            i += 3;
            continue;
        }
        if (saved[i] == ' ' && !text.empty() && text.back() == ' ')
            continue;
        text += saved[i];
    }
    return text;
}
