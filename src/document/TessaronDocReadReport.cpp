// The report after an open (and after a ".layer" file read as a new z-segment) of what the read
// ".layer" files say that the reader does not take as they say it: statements it places in another
// column or row than the file names, or does not know (textfiles/MisplacedStatements.h), values
// that are not numbers or not sizes a device can have (textfiles/UnusableNumbers.h), and every
// statement whose meaning the first save would change (textfiles/ChangedStatements.h). One message
// tells all, once the device shows; nothing read is changed.
//
// The last is found by building, in memory, the text a save with no edit would write, reading it
// back and setting it beside the file: whatever the reader misreads, a save would write, so the
// user hears of it before a save writes it over what was written correctly. A deck's own
// statements are set beside the deck its save would write (TessaronDocDeckChanges.cpp).

#include "document/TessaronDoc.h"

#include "platform/Archive.h"
#include "platform/Path.h"
#include "platform/PromptsHeldBack.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "textfiles/DeckStatementCheck.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/MisplacedStatements.h"
#include "textfiles/NameResemblance.h"
#include "textfiles/ReadAsWrittenCheck.h"
#include "textfiles/SavedPlacements.h"
#include "textfiles/SolFile.h"
#include "textfiles/StatementPlaces.h"
#include "textfiles/StatementWords.h"
#include "textfiles/SymbolWords.h"
#include "textfiles/UnusableNumbers.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The files the include statements of a ".layer" text name, in their order, as written.
std::vector<std::string> IncludesNamedIn(const std::string& bytes, const std::string& path)
{
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, path);
    CKeywordLineList flat;
    flat.SerializeFlat(archive);
    std::vector<std::string> names;
    for (const CKeywordLine& line : flat.m_lines)
        if (line.m_strKeyword == "include")
            names.push_back(Trim(line.GetParam("file")));
    return names;
}

// Each include statement of the file that reads no word after its file, or that the text a save
// writes does not keep, named at its own line: the save writes the included lines in its place.
// The saved includes (null: not known) are paired with the file's in order, by the file they name;
// every one the pairing passes over is dissolved.
void AddIncludeFaults(CMisplacedStatements& statements, const std::string& path, int statementCount,
                      const std::vector<std::string>* kept, CStatementPlaces& places)
{
    if (!places.LoadOnce(path, statementCount))
        return;
    std::size_t next = 0;
    for (const CStatementPlaces::Include& include : places.OwnIncludes()) {
        std::string reason;
        if (!include.m_strLoneWords.empty())
            reason = "\"" + QuotedInMessage(include.m_strLoneWords) + "\" has no \"=\": not read";
        if (kept && next < kept->size() && (*kept)[next] == include.m_strName)
            ++next;
        else if (kept)
            reason += std::string(reason.empty() ? "" : "; ") + "a save writes the lines of " +
                      QuotedInMessage(include.m_strName) + " into this file in place of its include";
        if (!reason.empty())
            statements.Add(CMisplacedStatement{path, include.m_nLine,
                                               QuotedInMessage("include file=" + include.m_strName), reason});
    }
}

// The symbols the reader does not take as written, named with their statement: after the other
// reasons (and what a save does with its words) where the report names it for those, alone where
// nothing else does. A statement the report of numbers names is named here for its symbols only,
// as it would be for nothing else.
void AddSymbolFaults(const CKeywordLineList& lines, CMacroList& macros, std::vector<CChangedStatement>& changes,
                     std::vector<CSaveNote>& notes, std::set<int>& valuesNamed)
{
    const std::vector<CChangedStatement> symbols = CSymbolWords::Check(lines, macros);
    if (symbols.empty())
        return;
    for (const CChangedStatement& symbol : symbols) {
        notes.push_back({symbol.m_nIndex, std::string(), symbol.m_strReason});
        auto change = std::find_if(changes.begin(), changes.end(),
                                   [&](const CChangedStatement& c) { return c.m_nIndex == symbol.m_nIndex; });
        if (valuesNamed.erase(symbol.m_nIndex) > 0 && change != changes.end())
            change->m_strReason = symbol.m_strReason;
        else if (change != changes.end())
            change->m_strReason = symbol.m_strReason + "; " + change->m_strReason;
        else
            changes.push_back(symbol);
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const CSaveNote& a, const CSaveNote& b) { return a.m_nIndex < b.m_nIndex; });
}

// A deck's save chains each z-segment's ".layer" file after the first to the one before with a
// "previous_layer" statement, which it adds where the file has none. Told with the keyword the
// file slipped from it: the slipped statement is kept and read as nothing.
void AddPreviousLayerNote(const CKeywordLineList& lines, const std::string& previousFile,
                          std::vector<CSaveNote>& notes)
{
    const char kKeyword[] = "previous_layer";
    for (const CKeywordLine& line : lines.m_lines)
        if (line.m_strKeyword == kKeyword)
            return;
    const std::string added = "a save adds " + QuotedInMessage(std::string(kKeyword) + " file=" +
                                                               PathFileTitle(previousFile) + ".layer");
    for (int k = 0; k < lines.GetCount(); ++k) {
        const std::string& keyword = lines[k].m_strKeyword;
        if (!CLayerStatementReader::IsKnownKeyword(keyword) && IsSlipOfName(keyword, kKeyword)) {
            notes.push_back({k, std::string(), added});
            std::stable_sort(notes.begin(), notes.end(),
                             [](const CSaveNote& a, const CSaveNote& b) { return a.m_nIndex < b.m_nIndex; });
            return;
        }
    }
}

}  // namespace

void CTessaronDoc::ReportReadFaults()
{
    const std::string opened = GetPathName();
    ReportReadFaults(0, GetZSegmentsInUse(), &opened);
}

void CTessaronDoc::ReportReadFaults(int first, int end, const std::string* openedPath)
{
    // An open of a deck tells of the deck's own statements first.
    CMisplacedStatements statements;
    if (openedPath && Contains(ToLowerAscii(PathFileName(*openedPath)), ".sol"))
        for (CMisplacedStatement& statement : DeckReadFaults(*openedPath))
            statements.Add(std::move(statement));
    // Each z-segment's material set holds its file's statements as read.
    CUnusableNumbers numbers;
    // Whether the save's floor leaves the unset mesh counts depends on the first question it asks
    // of the whole device.
    bool keepUnset = false;
    UnsetMeshQuestion(keepUnset);
    end = std::min({end, GetZSegmentsInUse(), static_cast<int>(m_MaterialSets.size())});
    for (int i = std::max(first, 0); i < end; ++i) {
        const CKeywordLineList& lines = *m_MaterialSets[static_cast<std::size_t>(i)].m_Lines;
        const std::string& path = m_ZSegments[static_cast<std::size_t>(i)].m_strLayerFile;
        std::set<int> valuesNamed;
        std::set<std::pair<int, std::string>> paramsNamed;
        // Both reports name lines of the same file, which is read for them once.
        CStatementPlaces places;
        numbers.Collect(lines, path, &valuesNamed, &places, &paramsNamed);
        std::optional<std::vector<std::string>> keptIncludes;
        CKeywordLineList savedText;
        std::vector<CSaveNote> notes;
        std::vector<CChangedStatement> changes =
            openedPath ? FindChangesOfSave(i, keepUnset, &keptIncludes, &savedText, &notes)
                       : std::vector<CChangedStatement>();
        AddSymbolFaults(lines, GetMacroList(), changes, notes, valuesNamed);
        // A value the numbers' report names missing is named there, with what it reads as.
        notes.erase(std::remove_if(notes.begin(), notes.end(),
                                   [&](const CSaveNote& note) {
                                       return !note.m_strParam.empty() &&
                                              paramsNamed.count({note.m_nIndex, note.m_strParam}) > 0;
                                   }),
                    notes.end());
        if (openedPath && i > 0 && Contains(ToLowerAscii(PathFileName(*openedPath)), ".sol"))
            AddPreviousLayerNote(lines, m_ZSegments[static_cast<std::size_t>(i - 1)].m_strLayerFile, notes);
        std::optional<CSavedPlacements> saved;
        if (savedText.GetCount() > 0)
            saved.emplace(savedText, &GetMacroList());
        statements.Collect(lines, path, changes, valuesNamed, &places, saved ? &*saved : nullptr, notes);
        if (keptIncludes || !m_MaterialSets[static_cast<std::size_t>(i)].m_Includes.empty())
            AddIncludeFaults(statements, path, lines.GetCount(), keptIncludes ? &*keptIncludes : nullptr, places);
    }
    std::string text;
    if (!statements.IsEmpty())
        text = statements.Report();
    if (!numbers.IsEmpty())
        text += (text.empty() ? "" : "\n\n") + numbers.Report();
    if (!text.empty())
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

namespace {

// A statement's reason with what a save makes of it after it ("not read" told once).
void AddSaveReason(std::string& reason, const std::string& save)
{
    const std::string kNotRead = "not read; ";
    if (StartsWith(save, kNotRead) && EndsWith(reason, "not read"))
        reason += "; " + save.substr(kNotRead.size());
    else
        reason += "; " + save;
}

// True when the entry names a value of the statement with it, not only its keyword (which may hold
// an "=" of its own when the line it starts on was meant to continue the one before).
bool NamesAValue(const CMisplacedStatement& entry, const CKeywordLine& statement)
{
    return Contains(entry.m_strStatement, "=") && entry.m_strStatement != QuotedInMessage(statement.m_strKeyword);
}

}  // namespace

std::vector<CMisplacedStatement> CTessaronDoc::DeckReadFaults(const std::string& path)
{
    CKeywordLineList deck;
    if (!CSolFile::ReadDeckFile(path, deck))
        return {};
    // The pattern check says why a value, a parameter or a keyword is misread; the save's
    // conversion shows what a save makes of it and the rest. A line is named once, with both.
    std::vector<CMisplacedStatement> found = CDeckStatementCheck::Check(deck, path);
    std::map<int, std::size_t> named;  // line -> its last entry
    for (std::size_t k = 0; k < found.size(); ++k)
        named[found[k].m_nLine] = k;
    const std::vector<int> lines = CDeckStatementCheck::StatementLines(deck);
    for (const CChangedStatement& change : FindDeckChangesOfSave(deck, path)) {
        const int line = lines[static_cast<std::size_t>(change.m_nIndex)];
        const auto entry = named.find(line);
        if (entry == named.end()) {
            named[line] = found.size();
            found.push_back(CMisplacedStatement{path, line, QuotedInMessage(deck[change.m_nIndex].m_strKeyword),
                                                change.m_strReason});
        } else if (!NamesAValue(found[entry->second], deck[change.m_nIndex])) {
            // A value named with its statement ("z_structure uniform_zseg_to=10,5") says already
            // what a save writes of it; a slipped name or word does not.
            AddSaveReason(found[entry->second].m_strReason, change.m_strReason);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const CMisplacedStatement& a, const CMisplacedStatement& b) { return a.m_nLine < b.m_nLine; });
    return found;
}

std::vector<CChangedStatement> CTessaronDoc::FindChangesOfSave(int n, bool keepUnset,
                                                               std::optional<std::vector<std::string>>* keptIncludes,
                                                               CKeywordLineList* savedText,
                                                               std::vector<CSaveNote>* notes)
{
    const std::size_t at = static_cast<std::size_t>(n);
    if (n < 0 || at >= m_ZSegments.size() || at >= m_MaterialSets.size())
        return {};
    // The build fills unset mesh counts and writes the statements into the layer lines, as a save
    // does; the open keeps the device and the lines as read. The records are shared, so the copies
    // cost little.
    const CZSegment opened = m_ZSegments[at];
    const CSharedKeywordLines layerLines = m_LayerLines;
    const std::string writeError = m_strWriteError;
    // What the build remembers for the next save stays as the open left it.
    std::vector<CMergeMemo> memos = std::move(m_MergeMemos);
    std::vector<CBuiltLayerText> builtTexts = std::move(m_BuiltLayerTexts);
    const std::string path = opened.m_strLayerFile;
    std::string bytes;
    bool readAsWritten = false;
    bool built = false;
    // Statements read as written leave open whether the save keeps each include as it stands:
    // only the merge into the file's text decides that, so a file with includes has it made.
    const bool wantIncludes = keptIncludes != nullptr && !m_MaterialSets[at].m_Includes.empty();
    // Words the open names as not read: only the save's text tells whether it keeps them.
    // So are a row's words for a column, which the save writes elsewhere.
    const bool wantWords = notes != nullptr && (CStatementWords::AnyIn(*m_MaterialSets[at].m_Lines) ||
                                                CMisplacedStatements::AnyRowWordOfAColumn(*m_MaterialSets[at].m_Lines));
    {
        // What the build would complain of, the save itself tells when the user saves.
        CPromptsHeldBack quiet;
        // Most files are read as they are written: the writer's statements say what the file's
        // do, and the merge into the file's text (most of a save's work) need not be done to
        // show it. Otherwise the text a save writes, read back, tells what changes. An unset
        // mesh count is the save's to fill, whatever it fills it with: it is left unset here.
        // A count below its floor is no such count: every save raises it before it writes, so a
        // row's "n=2" is written "n=3", and the user hears of it now.
        RaiseZsegmentMeshCounts(n, keepUnset);
        readAsWritten = ZsegmentReadAsWritten(n);
        if (!readAsWritten || wantIncludes || wantWords)
            built = BuildZsegmentLayerText(n, path, bytes, nullptr, nullptr, false);
    }
    m_ZSegments[at] = opened;
    m_LayerLines = layerLines;
    m_strWriteError = writeError;
    m_MergeMemos = std::move(memos);
    m_BuiltLayerTexts = std::move(builtTexts);
    if (built && wantIncludes)
        *keptIncludes = IncludesNamedIn(bytes, path);
    if ((readAsWritten && !wantWords) || !built)
        return {};

    // Read back as the next open reads it, included files from the folder they were read from.
    CArchive archive;
    archive.OpenLoadFromMemory(std::move(bytes), path);
    CKeywordLineList saved;
    CLoadContext context;
    if (!saved.Serialize(archive, context))
        return {};
    std::vector<CChangedStatement> changes =
        CChangedStatements::Find(*m_MaterialSets[at].m_Lines, saved, &GetMacroList(), notes);
    if (savedText)
        *savedText = std::move(saved);
    return changes;
}

bool CTessaronDoc::ZsegmentReadAsWritten(int n)
{
    const CKeywordLineList& loaded = *m_MaterialSets[static_cast<std::size_t>(n)].m_Lines;
    // Compared a row at a time as the writer writes, the statements of a large file are never
    // all held twice; where that cannot tell (the writing then stops), the whole list is written
    // and compared.
    CReadAsWrittenCheck rows(loaded, &GetMacroList());
    const auto takeRow = [&rows](CKeywordLineList& part) { return rows.Take(part); };
    if (WriteZsegmentStatements(n, false, takeRow) && rows.ReadAsWritten())
        return true;
    return WriteZsegmentStatements(n, false) &&
           CChangedStatements::ReadAsWritten(loaded, m_LayerLines.Mutable(), &GetMacroList());
}
