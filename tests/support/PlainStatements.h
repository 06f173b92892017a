#pragma once
// A statement file split the plainest way, for the oracles of the property tests: apart from the
// program's own parser, so that a fault there cannot hide itself. A statement starts on a line
// whose first character that is not a blank is not "$" and runs on over the next line while its
// line ends with "&&"; its first word is its keyword, and each later word with an "=" is a
// parameter ("name=value", a value that opens a bracket running on to its closer). Words without
// "=" are kept as words. Each piece knows the bytes of the text it stands on.

#include <string>
#include <vector>

struct PlainParam {
    std::string name;
    std::string value;
    int line = 0;               // the physical line (from 1) it stands on
    std::size_t start = 0;      // its "name=value" text, as bytes of the file
    std::size_t end = 0;
    std::size_t equals = 0;     // where its "=" stands
};

struct PlainStatement {
    int first = 0;  // its physical lines, from 1
    int last = 0;
    std::string keyword;
    std::size_t keywordStart = 0;
    std::vector<PlainParam> params;
    std::vector<std::string> words;  // words without "=" after the keyword

    // The first parameter of that name; null when there is none.
    const PlainParam* Find(const std::string& name) const;
};

std::vector<PlainStatement> PlainStatements(const std::string& text);
