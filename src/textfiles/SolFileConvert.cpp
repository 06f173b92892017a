// Saving a deck. A document that was opened from a deck gets its old deck converted: the old deck
// is read, the default deck of the current device is built beside it, and a fixed series of passes
// carries the device's z-segment statements, material blocks, sections and settings into the old
// deck, while every statement the program does not own stays where it was. A document that was not
// gets a new default deck, converted in the same way as if it had been read from its file.

#include "textfiles/SolFile.h"

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"

namespace {

const char kCantCreate[] = "Can't create file!";

}  // namespace

bool CSolFile::IsNewDeckSource(const std::string& previous)
{
    return previous.size() <= 2 || ToLowerAscii(previous).find(".sol", 1) == std::string::npos;
}

bool CSolFile::ConvertSolFile(const std::string& source, const std::string& destination, bool newDeck)
{
    return ConvertToSol3D(source, destination, newDeck);
}

bool CSolFile::ConvertToSol3D(const std::string& source, const std::string& destination, bool newDeck)
{
    // In place only when the deck written is the very file read: a name that matches the source's
    // only when case is ignored is another deck, whose files take its own name.
    PrepareConversion(destination, !newDeck && IsSameWriteTarget(source, destination));
    if (newDeck)
        return CreateDefaultSolFile(destination);
    m_strConvertedPath = source;

    CKeywordLineList deck;
    // A deck that cannot be read is not replaced by what the passes would make of nothing.
    if (!LoadFlat(source, deck)) {
        AfxMessageBox("Can't open file " + source, MB_OK);
        return false;
    }
    return ConvertDeck(deck, destination);
}

bool CSolFile::ConvertInPlace(CKeywordLineList& deck, const std::string& path)
{
    PrepareConversion(path, true);
    m_strConvertedPath = path;
    return ConvertStatements(deck);
}

void CSolFile::PrepareConversion(const std::string& destination, bool inPlace)
{
    m_strDestinationPath = destination;
    m_bSavedInPlace = inPlace;
    m_includesOnDisk = inPlace ? IncludesOnDisk(destination) : std::vector<std::string>();
    m_nZExtentForm = 0;
    m_dRunningZ = 0.0;
    // The companion files wait for the finished deck: only those it names are written.
    m_bDeferCompanions = true;
    AddDefaultSections();
}

bool CSolFile::ConvertDeck(CKeywordLineList& deck, const std::string& destination)
{
    if (!ConvertStatements(deck))
        return false;
    if (!StageNamedCompanionFiles(deck, destination) || !StoreDeck(destination, deck))
        return false;
    RenameCompanionIncludes(".gain");
    return true;
}

bool CSolFile::ConvertStatements(CKeywordLineList& deck)
{
    const std::map<int, int> zStructureLines = ZStructureLines(deck);
    RemoveLooseMaterialIncludes(deck);
    StripZStructureLengths(deck);
    m_nZExtentForm = m_pDoc ? m_pDoc->settings.lengthForm : 0;
    DropStatementsBeyondSegments(deck);
    CheckTaperLineCounts(zStructureLines);
    CKeywordLineList defaults;
    if (!WriteDefaultDeck(defaults))
        return false;
    UpdateZmaterBlocks(deck, defaults);
    // The statements of z-segments the device no longer has stay unwritten.
    DropStatementsBeyondSegments(deck);
    InsertDefaultStatements(deck, defaults);
    CompleteZmaterBlocks(deck);
    WriteSolutionMethod(deck);
    UpdateLayerMacros(deck);
    UpdateTaperLength(deck);
    UpdateCylindrical(deck);
    RemoveZsolBlock(deck);
    MergeZmaterBlocks(deck, defaults);
    UpdateOutputZsegNum(deck);
    RenumberSections(deck);
    RemoveDuplicateIncludes(deck);
    return true;
}

bool CSolFile::CreateDefaultSolFile(const std::string& path)
{
    m_bDeferCompanions = true;
    m_strConvertedPath.clear();
    CKeywordLineList deck;
    if (!WriteDefaultDeck(deck))
        return false;
    AddZsegNumbers(deck, CKeywordLineList());
    UpdateLayerMacros(deck);
    UpdateCylindrical(deck);
    UpdateOutputZsegNum(deck);
    // Every later save converts the deck as read from the file. The default deck alone is not what
    // that conversion makes of it: the statements it keeps as read go with a bare line feed, a taper
    // of no length goes, the z-segments' taper outlines are made to agree. So the new deck is that
    // conversion of the default deck, and the save of the deck as saved writes the same bytes.
    CKeywordLineList asRead;
    LoadFlatBytes(deck.StoreFlatText(), path, asRead);
    return ConvertDeck(asRead, path);
}

bool CSolFile::StoreDeck(const std::string& path, const CKeywordLineList& deck)
{
    std::string reason;
    if (StoreBytes(path, deck.StoreFlatText(), &reason))
        return true;
    AfxMessageBox(std::string(kCantCreate) + "\n" + path + ": " + reason, MB_OK);
    return false;
}
