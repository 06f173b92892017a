// What a save with no edit would make of an opened deck's own statements. The deck's save converts
// the deck read from its file for the device: the statements the device owns (its z extents and
// taper points, its files, its material blocks, its sections) are written from the records, and
// the passes drop what they cannot place. Whatever the reader took otherwise than the deck says
// shows in that conversion, so the open runs it in memory, over copies of the z-segment records
// it writes into, and sets the result beside the deck as loaded.

#include "document/TessaronDoc.h"

#include "document/InterruptedSaves.h"
#include "platform/Path.h"
#include "platform/PromptsHeldBack.h"
#include "textfiles/DeckSaveChanges.h"
#include "textfiles/SolFile.h"

#include <algorithm>

std::vector<CChangedStatement> CTessaronDoc::FindDeckChangesOfSave(const CKeywordLineList& loaded,
                                                                   const std::string& path)
{
    const int count = GetZSegmentsInUse();
    // A save refuses a device whose names and z-segments differ in number ("face num is error!").
    if (count < 1 || m_SegInfoList.GetCount() != g_nZSegCount)
        return {};
    const std::string deckPath = ResolveDocumentPath(path);
    const std::string folder = PathFolder(deckPath);

    // The save names the z-segments' files first, and the deck names them as it did: the names are
    // taken as the save takes them, and the records keep theirs.
    std::vector<std::string> titles;
    const CSegInfoList names = m_SegInfoList;
    for (int i = 0; i < count; ++i)
        titles.push_back(NextZsegmentFileTitle(deckPath, titles, nullptr));
    m_SegInfoList = names;

    // The copies share their columns with the device: nothing of its layers is copied unless a
    // pass lays a column out, which it does on a copy of that column.
    std::vector<CZSegment> records(m_ZSegments.begin(), m_ZSegments.begin() + count);
    for (int i = 0; i < count; ++i)
        records[static_cast<std::size_t>(i)].m_strLayerFile = folder + titles[static_cast<std::size_t>(i)] + ".layer";
    CKeywordLineList lines;
    std::vector<CMaterialSet> materialSets;
    std::vector<CVcselSection> vcselSections;
    CSolDocument deck{records, lines, materialSets, vcselSections, GetMacroList(), m_nProductCode, DeckSettings()};

    CKeywordLineList converted = loaded;
    bool built = false;
    {
        // What the conversion would complain of, the save itself tells when the user saves.
        CPromptsHeldBack quiet;
        CSolFile sol;
        sol.SetDocument(&deck);
        built = sol.ConvertInPlace(converted, deckPath);
    }
    if (!built)
        return {};
    // Read back as the next open reads it.
    CKeywordLineList saved;
    CSolFile::LoadFlatBytes(converted.StoreFlatText(), deckPath, saved);
    return CDeckSaveChanges::Find(loaded, saved, &GetMacroList());
}
