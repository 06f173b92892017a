#include "textfiles/StatementPlaces.h"

#include "model/LayerFileIndex.h"
#include "platform/StringUtil.h"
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
    // The sweep index reads the file as the load did and keeps each statement's file and line; its
    // list keeps the include statements too, which the loaded list replaced by what they include.
    CLayerFileIndex index;
    CLayerFileIndexReader reader(index);
    if (!reader.LoadLines(path))
        return false;
    for (int k = 0; k < index.m_Lines.GetCount(); ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        if (index.m_Lines.GetKeyword(k) == "include") {
            // Those of an included file go with the lines they stand among.
            if (index.m_Lines[k].m_nSource == 0)
                m_OwnIncludes.push_back(Include{StatementOwnLine(index.m_Lines[k].GetText(), index.m_LineStarts[at]),
                                                Trim(index.m_Lines[k].GetParam("file"))});
            continue;
        }
        m_Files.push_back(index.m_LineFiles[at]);
        m_Lines.push_back(StatementOwnLine(index.m_Lines[k].GetText(), index.m_LineStarts[at]));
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
