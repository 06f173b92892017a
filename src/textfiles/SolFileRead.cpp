// Reading a deck: its statements, then every z-segment's ".layer" file, then the deck again for
// the z extents, tapers, sections and settings.

#include "textfiles/SolFile.h"

#include "platform/AppServices.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/FatalExit.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "statements/LoadContext.h"
#include "textfiles/ContactMacroLines.h"
#include "textfiles/DeckRefusal.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/LayerStructureFault.h"

#include <algorithm>

namespace {

const char kCannotRead[] = "cannt read 3d sol file!";
const char kOldForm[] = "It is the old sol file!";
const char kTwoD[] = "It will open 2d sol file!";
const char kNoLayerFile[] = "Can't find correct layer file!";
const char kDataError[] = "File data error!";

bool IsZSegmentNumber(const std::string& value)
{
    const int number = AtoI(value);
    return number >= 1 && number <= CZSegment::kMaxZSegments;
}

// Why a statement's z-segment number names no z-segment.
std::string ZSegmentNumberFault(const CKeywordLine& line)
{
    const std::string* number = line.FindParamValue("zseg_num");
    if (number == nullptr || number->empty())
        return "no zseg_num: a z_structure names its z-segment by number";
    return "zseg_num=" + QuotedInMessage(*number) +
           StrFormat(" names no z-segment: they are numbered from 1 to %d", CZSegment::kMaxZSegments);
}

}  // namespace

int CSolFile::ReadSolFile(const std::string& path)
{
    if (!m_pDoc)
        return 0;
    m_bUpperWidthRead = false;
    m_strReadPath = path;
    m_missingIncludes.clear();
    m_readBudget = CReadBudget();
    if (!RetryAfterFailure(kFileOpenRetries, kFileOpenRetryDelayMs, [&] { return ReadDeckFile(path, m_pDoc->lines); })) {
        AfxMessageBox(kCannotRead, MB_OK);
        FatalExit(-1);
    }

    if (!CheckZStructure() || !SetupZSegments(path))
        return 0;
    ReadLoadMeshStatements(PathFolder(path));
    for (int i = 0; i < ZSegmentsInUse(); ++i) {
        if (!ReadSegmentLayerFile(i))
            return 0;
        if (m_pDoc->segmentRead)
            m_pDoc->segmentRead(i);
    }

    // The deck's statements again, in place of the last ".layer" file's.
    if (!ReadDeckFile(path, m_pDoc->lines)) {
        AfxMessageBox(kCannotRead, MB_OK);
        return 0;
    }
    if (!ReadZStructure())
        return 0;
    ReadSolutionMethod();
    SnapSegmentColumns();
    ReadCylindrical();
    CheckSimulatorMatch();
    m_pDoc->settings.lengthForm = m_nZExtentForm;
    // Told once the deck has been read whole: it opens all the same.
    TellMissingIncludes();
    return 1;
}

std::string CSolFile::DeckDataErrorText(int statement, const std::string& why) const
{
    if (m_strReadPath.empty())
        return kDataError;
    CDeckRefusal refusal(m_strReadPath);
    refusal.Name(statement, why);
    return refusal.Text(kDataError);
}

int CSolFile::SetupZSegments(const std::string& path)
{
    if (!m_pDoc)
        return 0;
    const int count = m_pDoc->lines.GetZSegmentCount();
    if (count < 0) {
        m_pDoc->settings.zsegCount = 0;
        AfxMessageBox(kOldForm, MB_OK);
        return 0;
    }
    std::string why;
    const int misfit = FindRecordMisfit(why);
    if (misfit >= 0) {
        m_pDoc->settings.zsegCount = 0;
        AfxMessageBox(DeckDataErrorText(misfit, why), MB_OK);
        return 0;
    }
    m_pDoc->settings.zsegCount = count;
    m_pDoc->zsegs.resize(CZSegment::kMaxZSegments);
    for (CZSegment& segment : m_pDoc->zsegs)
        segment.Clear();
    if (count == 0) {
        AfxMessageBox(kTwoD, MB_OK | MB_ICONINFORMATION);
        Read2DMaterials(path);
    } else {
        ReadZmaterBlocks(path);
    }
    return 1;
}

// Every z-segment a statement names must be one of the records, and the z extents and sections
// must fit the tables they are read into. The number of any statement ("output", "scan", the
// material blocks and their statements as well as "z_structure" and "load_mesh") is checked: the
// passes of a later save go by it.
int CSolFile::FindRecordMisfit(std::string& why) const
{
    int zStructures = 0;
    int sections = 0;
    const std::vector<CKeywordLine>& lines = m_pDoc->lines.m_lines;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const CKeywordLine& line = lines[static_cast<std::size_t>(i)];
        const std::string& keyword = line.m_strKeyword;
        const std::string number = line.GetParam("zseg_num");
        if (keyword == "z_structure") {
            // Its extents are stored by this number: it must be there.
            if (!IsZSegmentNumber(number)) {
                why = ZSegmentNumberFault(line);
                return i;
            }
            if (++zStructures > CZSegment::kMaxZSegments) {
                why = StrFormat("z_structure %d: a device has at most %d z-segments", zStructures,
                                CZSegment::kMaxZSegments);
                return i;
            }
        } else if (keyword == "section") {
            if (++sections > kMaxSections) {
                why = StrFormat("section %d: at most %d sections are read", sections, kMaxSections);
                return i;
            }
        } else if (!number.empty() && !IsZSegmentNumber(number)) {
            why = ZSegmentNumberFault(line);
            return i;
        }
    }
    return -1;
}

void CSolFile::ReadLoadMeshStatements(const std::string& folder)
{
    if (!m_pDoc)
        return;
    for (const CKeywordLine& line : m_pDoc->lines.m_lines) {
        if (line.m_strKeyword != "load_mesh")
            continue;
        const std::string number = line.GetParam("zseg_num");
        const int index = number.empty() ? 0 : AtoIndex(number);
        const std::string mesh = line.GetParam("mesh_inf");
        if (index < 0 || index >= static_cast<int>(m_pDoc->zsegs.size()) || mesh.empty())
            continue;
        // The mesh file dev1.msh goes with the layer file dev1.layer.
        m_pDoc->zsegs[static_cast<std::size_t>(index)].m_strLayerFile = folder + mesh.substr(0, mesh.find('.')) + ".layer";
    }
}

bool CSolFile::ReadSegmentLayerFile(int index)
{
    CZSegment& segment = m_pDoc->zsegs[static_cast<std::size_t>(index)];
    const std::string path = segment.m_strLayerFile;
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes)) {
        // The second line says which file was looked for, or that the deck names none.
        const std::string which = path.empty()
                                      ? StrFormat("z-segment %d names no file (no load_mesh statement)", index + 1)
                                      : PathInMessage(path);
        const std::string& refusal = archive.GetErrorText();
        CDeckRefusal deck(m_strReadPath);
        deck.AddLine(which + (refusal.empty() ? "" : "\n" + refusal));
        // A "load_mesh" whose number was misspelled or left out is the likely cause: it is named.
        if (path.empty())
            deck.NameUnnumbered("load_mesh", "read as z-segment 1's");
        else
            deck.Name(deck.LoadMeshOf(index), "its mesh_inf names " + QuotedInMessage(PathFileName(path)));
        AfxMessageBox(deck.Text(kNoLayerFile), MB_OK);
        return false;
    }
    // Each file is numbered on its own, whatever was read before it.
    CKeywordLineList& lines = m_pDoc->lines;
    lines.RemoveAll();
    CLoadContext context;
    context.m_pBudget = &m_readBudget;
    const bool loaded = lines.Serialize(archive, context);
    archive.Close();
    if (!loaded)
        return false;  // the load has said which included file it could not read
    // The read changes only contact statements (into the model's form): without any, the loaded
    // list itself becomes the material set once the read is done (nothing reads it after that,
    // the next file or the deck's statements replace it); with some, the file's form is copied
    // before.
    const bool readChangesLines = HasContactMacroLines(lines);
    m_pDoc->materialSets.push_back(readChangesLines ? CMaterialSet::FromLoad(context, lines, path)
                                                    : CMaterialSet::FromLoad(context, CSharedKeywordLines(), path));
    const std::size_t set = m_pDoc->materialSets.size() - 1;

    // The file's own macros place the rows that give their variables by symbol; they are derived
    // from the statements just read, not from a second read of the file.
    AppServices().LoadLayerMacrosOf(path, lines);
    CLayerFileContext layerFile{m_pDoc->zsegs, ZSegmentsInUse(), lines, nullptr, m_pDoc->vcselSections,
                                m_pDoc->macros};
    CLayerStatementReader reader(layerFile);
    const int read = reader.ReadLayerStatements(index);
    if (read == 0) {
        AfxMessageBox(LayerDataErrorText(path, lines), MB_OK);
        return false;
    }
    if (!readChangesLines) {
        m_pDoc->materialSets[set].m_Lines = CSharedKeywordLines(std::move(lines));
        lines.RemoveAll();
    }
    m_bUpperWidthRead = m_bUpperWidthRead || reader.HasReadUpperWidth();
    return true;
}
