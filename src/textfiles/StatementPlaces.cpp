#include "textfiles/StatementPlaces.h"

#include "model/LayerFileIndex.h"
#include "platform/StringUtil.h"
#include "textfiles/DeckParamCheck.h"
#include "textfiles/LayerFileIndexReader.h"

#include <algorithm>

int StatementOwnLine(const std::string& raw, int start)
{
    // Past the blank lines the raw text begins with.
    const std::size_t first = raw.find_first_not_of(" \t\r\n");
    const std::string blanks = raw.substr(0, first == std::string::npos ? raw.size() : first);
    return start + static_cast<int>(std::count(blanks.begin(), blanks.end(), '\n')) + 1;
}

bool CStatementPlaces::Load(const std::string& path, int statementCount)
{
    m_Files.clear();
    m_Lines.clear();
    m_OwnIncludes.clear();
    m_bTried = true;
    m_bKnown = false;
    m_strPath = path;
    m_nCount = statementCount;
    // The sweep index's reader reads the file as the load did and tells each statement's file and
    // line; include statements come too, which the loaded list replaced by what they include.
    CLayerFileIndex index;
    CLayerFileIndexReader reader(index);
    const bool read = reader.VisitLines(path, [this](const CKeywordLine& line, const std::string& file, int start) {
        if (line.GetKeyword() == "include") {
            // Those of an included file go with the lines they stand among.
            if (line.m_nSource == 0)
                m_OwnIncludes.push_back(Include{StatementOwnLine(line.GetText(), start), Trim(line.GetParam("file")),
                                                CDeckParamCheck::LoneWords(line)});
            return;
        }
        m_Files.push_back(file);
        m_Lines.push_back(StatementOwnLine(line.GetText(), start));
    });
    if (!read) {
        m_Files.clear();
        m_Lines.clear();
        m_OwnIncludes.clear();
        return false;
    }
    if (static_cast<int>(m_Files.size()) == statementCount) {
        m_bKnown = true;
        return true;
    }
    m_Files.clear();
    m_Lines.clear();
    m_OwnIncludes.clear();
    return false;
}

bool CStatementPlaces::LoadOnce(const std::string& path, int statementCount)
{
    if (m_bTried && m_strPath == path && m_nCount == statementCount)
        return m_bKnown;
    return Load(path, statementCount);
}
