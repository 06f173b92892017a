/*
 * Reads a deck with the program's own reader and collects the "file" parameter of every include
 * line, in order. The missing ones are found by resolving each name against the deck's folder and
 * keeping those that are not regular files there.
 */
#include "support/DeckIncludes.h"

#include "statements/KeywordLineList.h"
#include "textfiles/SolFile.h"

#include <filesystem>

std::vector<std::string> IncludedFiles(const std::string& deckPath)
{
    CKeywordLineList deck;
    CSolFile::ReadDeckFile(deckPath, deck);
    std::vector<std::string> files;
    for (const CKeywordLine& line : deck.m_lines)
        if (line.m_strKeyword == "include")
            files.push_back(line.GetParam("file"));
    return files;
}

std::vector<std::string> MissingIncludedFiles(const std::string& deckPath)
{
    const std::filesystem::path folder = std::filesystem::path(deckPath).parent_path();
    std::vector<std::string> missing;
    for (const std::string& file : IncludedFiles(deckPath))
        if (!std::filesystem::is_regular_file(folder / file))
            missing.push_back(file);
    return missing;
}
