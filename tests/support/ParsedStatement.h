#pragma once
// A statement parsed from its text, as the readers parse one logical line; a list of them.

#include "statements/KeywordLine.h"
#include "statements/KeywordLineList.h"

#include <initializer_list>
#include <string>
#include <vector>

inline CKeywordLine Parsed(const std::string& text)
{
    CKeywordLine line;
    line.Parse(text);
    return line;
}

inline CKeywordLineList ParsedStatements(std::initializer_list<const char*> texts)
{
    CKeywordLineList list;
    for (const char* text : texts)
        list.Append(Parsed(text));
    return list;
}

inline CKeywordLineList ParsedStatements(const std::vector<std::string>& texts)
{
    CKeywordLineList list;
    for (const std::string& text : texts)
        list.Append(Parsed(text));
    return list;
}
