// The report after an open (and after a ".layer" file read as a new z-segment) of what the read
// ".layer" files say that the reader does not take as they say it: statements it places in another
// column or row than the file names, or does not know (textfiles/MisplacedStatements.h), and values
// that are not numbers or not sizes a device can have (textfiles/UnusableNumbers.h). One message
// tells both, once the device shows; nothing read is changed.

#include "document/TessaronDoc.h"

#include "platform/UserPrompts.h"
#include "textfiles/MisplacedStatements.h"
#include "textfiles/UnusableNumbers.h"

#include <algorithm>

void CTessaronDoc::ReportReadFaults() { ReportReadFaults(0, GetZSegmentsInUse()); }

void CTessaronDoc::ReportReadFaults(int first, int end)
{
    // Each z-segment's material set holds its file's statements as read.
    CMisplacedStatements statements;
    CUnusableNumbers numbers;
    end = std::min({end, GetZSegmentsInUse(), static_cast<int>(m_MaterialSets.size())});
    for (int i = std::max(first, 0); i < end; ++i) {
        const CKeywordLineList& lines = *m_MaterialSets[static_cast<std::size_t>(i)].m_Lines;
        const std::string& path = m_ZSegments[static_cast<std::size_t>(i)].m_strLayerFile;
        statements.Collect(lines, path);
        numbers.Collect(lines, path);
    }
    std::string text;
    if (!statements.IsEmpty())
        text = statements.Report();
    if (!numbers.IsEmpty())
        text += (text.empty() ? "" : "\n\n") + numbers.Report();
    if (!text.empty())
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
