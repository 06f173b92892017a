/*
 * Builds the message shown when a deck is refused: a given first line, then the statements and
 * lines the caller names, then the deck's other faults. The constructor reads the deck flat again
 * and keeps each statement's file line and the statement check's faults. Name and NameUnnumbered
 * add statements with their reasons and record their lines, so that Text skips those lines' faults
 * later instead of naming them twice. Text caps the output at kMostNamed lines and says how many
 * more there are.
 */
#include "textfiles/DeckRefusal.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/DeckParamCheck.h"
#include "textfiles/DeckStatementCheck.h"
#include "textfiles/PlacedFaultsText.h"
#include "textfiles/SolFile.h"

#include <algorithm>

namespace {

// The statement for a message: its physical lines without the blank ones before it, each
// continuation mark dropped and the lines joined by one blank.
std::string StatementText(const std::string& raw)
{
    // For example, "load_mesh mesh_inf=a &&" followed by "  zseg_num=2" gives "load_mesh
    // mesh_inf=a zseg_num=2".
    std::string text;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = raw.find('\n', start);
        std::string piece = Trim(raw.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Each line is trimmed first, so a "&&" followed by trailing blanks is still found and
        // dropped.
        if (EndsWith(piece, "&&"))
            piece = TrimRight(piece.substr(0, piece.size() - 2));
        // A blank line adds nothing, and no extra blank is joined in for it.
        if (!piece.empty())
            text += (text.empty() ? "" : " ") + piece;
        // The last piece is the one after the final newline, or the whole text when there is none.
        if (end == std::string::npos)
            return text;
        start = end + 1;
    }
}

}  // namespace

CDeckRefusal::CDeckRefusal(const std::string& path) : m_path(path)
{
    // When the deck cannot be read, the statement lines and faults stay empty, and the message
    // carries only what the caller adds.
    if (!CSolFile::ReadDeckFile(path, m_deck))
        return;
    m_statementLines = CDeckStatementCheck::StatementLines(m_deck);
    m_faults = CDeckStatementCheck::Check(m_deck, path);
}

void CDeckRefusal::Name(int statement, const std::string& why, bool withFaults)
{
    // This range check also guards the index into m_statementLines, which is indexed the same way
    // as the deck.
    if (statement < 0 || statement >= m_deck.GetCount())
        return;
    // The statement's own slips of parameters are told with it; what else the statement check
    // says of it (its number) is told too, or is the refusal's why.
    std::string reasons = why;
    const int line = m_statementLines[static_cast<std::size_t>(statement)];
    // With withFaults, the statement check's reasons for this statement's line are used, its
    // number among them. Otherwise only the slips that DeckParamCheck finds in the statement's
    // parameters are used.
    if (withFaults) {
        for (const CMisplacedStatement& fault : m_faults)
            if (fault.m_nLine == line)
                reasons += (reasons.empty() ? "" : "; ") + fault.m_strReason;
    } else {
        for (const std::string& reason : CDeckParamCheck::Check(m_deck[statement]))
            reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    m_lines.push_back(Place(statement) + (reasons.empty() ? std::string() : " (" + reasons + ")"));
    // Recording the line lets Text leave out the statement check's faults for it, so the statement
    // is not named a second time.
    m_namedLines.push_back(line);
}

void CDeckRefusal::NameUnnumbered(const std::string& keyword, const std::string& why)
{
    for (int i = 0; i < m_deck.GetCount(); ++i)
        if (m_deck[i].m_strKeyword == keyword && m_deck[i].ParamValue("zseg_num").empty())
            Name(i, why);
}

int CDeckRefusal::LoadMeshOf(int zsegment) const
{
    int found = -1;
    for (int i = 0; i < m_deck.GetCount(); ++i) {
        const CKeywordLine& line = m_deck[i];
        if (line.m_strKeyword != "load_mesh" || line.ParamValue("mesh_inf").empty())
            continue;
        const std::string& number = line.ParamValue("zseg_num");
        // A statement without a number counts as index 0 (z-segment 1). found is overwritten on
        // each match, so the last matching statement wins.
        if ((number.empty() ? 0 : AtoIndex(number)) == zsegment)
            found = i;
    }
    return found;
}

std::string CDeckRefusal::Place(int statement) const
{
    // The line given is the statement's first physical line, as stored by the constructor.
    return m_path + ", line " + std::to_string(m_statementLines[static_cast<std::size_t>(statement)]) + ": " +
           QuotedInMessage(StatementText(m_deck[statement].m_strText));
}

std::string CDeckRefusal::Text(const std::string& message) const
{
    std::vector<CPlacedFault> lines;
    for (const std::string& line : m_lines)
        lines.push_back(CPlacedFault{line, 0, std::string()});
    // Faults on a named line are skipped because Name has already told them.
    for (const CMisplacedStatement& fault : m_faults)
        if (std::find(m_namedLines.begin(), m_namedLines.end(), fault.m_nLine) == m_namedLines.end())
            lines.push_back(CPlacedFault{fault.m_strFile, fault.m_nLine, fault.m_strStatement + " (" + fault.m_strReason + ")"});
    std::string text = message;
    const int shown = std::min(static_cast<int>(lines.size()), kMostNamed);
    for (int i = 0; i < shown; ++i) {
        const CPlacedFault& placed = lines[static_cast<std::size_t>(i)];
        text += "\n" + placed.file;
        if (!placed.what.empty())
            text += (placed.line > 0 ? ", line " + std::to_string(placed.line) : std::string()) + ": " + placed.what;
    }
    // For example, 13 lines show the first 10 and end with "and 3 more."
    if (static_cast<int>(lines.size()) > kMostNamed)
        text += "\nand " + std::to_string(lines.size() - static_cast<std::size_t>(kMostNamed)) + " more.";
    return text;
}
