#pragma once
// Where the statements of a loaded ".layer" text stand: the file that holds each (an included file
// for its lines) and its physical line there. The loaded list has its includes expanded and keeps
// no line of its own, so the file is read once more, statement by statement, when a report needs to
// name the lines; a text that reads differently now (changed since) gives no places.

#include <string>
#include <vector>

// The physical line (from 1) of a statement whose raw text (blank lines before it included) starts
// at line start (from 0).
int StatementOwnLine(const std::string& raw, int start);

class CStatementPlaces {
public:
    // Reads the ".layer" file at path for the places of its statementCount loaded statements; false
    // (no places known) when it cannot be read or does not hold that many statements.
    bool Load(const std::string& path, int statementCount);
    // Load, once for the path and count: the reports of one file share what it read.
    bool LoadOnce(const std::string& path, int statementCount);

    // The file and the physical line (from 1) of loaded statement i; Load must have succeeded.
    const std::string& File(int i) const { return m_Files[static_cast<std::size_t>(i)]; }
    int Line(int i) const { return m_Lines[static_cast<std::size_t>(i)]; }

    // An include statement of the file itself (the loaded list keeps none): its physical line and
    // the file it names as written, and the words after it that it does not read. Known, in file order, once Load succeeded.
    struct Include {
        int m_nLine = 0;
        std::string m_strName;
        std::string m_strLoneWords;  // words after the file that belong to no parameter
    };
    const std::vector<Include>& OwnIncludes() const { return m_OwnIncludes; }

private:
    std::vector<std::string> m_Files;
    std::vector<int> m_Lines;
    std::vector<Include> m_OwnIncludes;
    bool m_bTried = false;
    bool m_bKnown = false;
    std::string m_strPath;
    int m_nCount = 0;
};
