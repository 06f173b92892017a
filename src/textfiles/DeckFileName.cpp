/*
 * Checks a path's title (the file name up to its last ".", from GetPathTitle) for the characters a
 * deck statement's value cannot carry, and builds the message that refuses a save under that name.
 * DeckFileTitleFault runs its checks in a fixed order and returns the reason for the first that
 * fails; DeckFileNameRefusal wraps that reason with the path and advice, and returns "" whenever
 * there is no fault.
 */
#include "textfiles/DeckFileName.h"

#include "model/SegInfoList.h"
#include "platform/Path.h"

std::string DeckFileTitleFault(const std::string& path)
{
    const std::string title = GetPathTitle(path);
    // Testing for an empty title first guarantees that title[0] below always has a character to
    // read.
    if (title.empty())
        return "the name has nothing before its extension";
    if (title.find(' ') != std::string::npos)
        return "the name \"" + title + "\" holds a blank, where a deck statement's value ends";
    if (title.find('\t') != std::string::npos)
        return "the name \"" + title + "\" holds a TAB, where a deck statement's value ends";
    // find_first_of catches either a carriage return or a line feed.
    if (title.find_first_of("\r\n") != std::string::npos)
        return "the name holds a line break, where a deck statement ends";
    if (title.find('&') != std::string::npos)
        return "the name \"" + title + "\" holds \"&\", which a deck reads as a blank";
    // For example, "dev.v2.sol" has the title "dev.v2", so the deck would look for "dev.layer".
    if (title.find('.') != std::string::npos)
        return "the name \"" + title +
               "\" holds a \".\" before its extension, and a deck finds a z-segment's \".layer\" file by the "
               "name of its mesh file up to the first \".\"";
    if (title[0] == '(' || title[0] == '[' || title[0] == '{')
        return "the name \"" + title + "\" begins with \"" + title.substr(0, 1) +
               "\", which a deck reads as the start of a group of values";
    // An empty result means no fault; DeckFileNameRefusal tests for exactly this.
    return std::string();
}

std::string DeckFileNameRefusal(const std::string& path)
{
    const std::string fault = DeckFileTitleFault(path);
    if (fault.empty())
        return std::string();
    return "Can't save " + path + ":\n" + fault +
           ".\nThe deck names its files by this name and could not be opened again. Nothing was saved; "
           "choose a name without blanks, TABs, \".\" or \"&\".";
}
