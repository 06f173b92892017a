// Opening and saving a ".sol" deck. Opening: the deck handler reads the deck and every z-segment's
// ".layer" file into the records; the document then takes over the deck's settings and names the
// z-segments after their files. Saving: every z-segment's ".layer" file beside the deck, the deck
// itself (new, or converted from the one the document came from) and the companion files are
// prepared in one file set and put in place together, so that a failure or a crash leaves every
// old file or every new one. A file of that set that is not the document's own is asked about
// before anything is written (OwnFiles.h). A deck reached through a symbolic link is the file the
// link leads to: its folder holds every file of the deck.

#include "document/TessaronDoc.h"

#include "document/ColourUsageCopy.h"
#include "document/DeckNamedFiles.h"
#include "document/DeckSaveRollback.h"
#include "document/FoldersForFiles.h"
#include "document/InterruptedSaves.h"
#include "document/LayerColourWalk.h"
#include "document/OtherDecks.h"
#include "document/OwnFiles.h"
#include "document/SavedIncludes.h"
#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "textfiles/DeckFileName.h"
#include "textfiles/IncludeCopyPlan.h"
#include "textfiles/SolFile.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

const char kFaceNumError[] = "face num is error!";
const char kCantCreate[] = "Can't create file!";
const char kRenameBySaveAs[] = "\nSave As names the files of every z-segment after the deck.";

// True when the file set holds a file at path that it did not hold before (paths staged then).
bool StagedSince(const CFileTransaction& files, const std::vector<std::string>& before, const std::string& path)
{
    return files.IsStaged(path) &&
           std::none_of(before.begin(), before.end(), [&](const std::string& p) { return IsSameWriteTarget(p, path); });
}

// A file that one of layerFiles includes, where the save has staged a text of its own that is no
// copy of an included file; "" when there is none.
std::string OwnFileOverInclude(const CFileTransaction& files, const std::vector<std::string>& stagedBefore,
                               const std::vector<std::string>& layerFiles, const std::vector<std::string>& includeCopies)
{
    for (const std::string& included : CSavedIncludes::Of(files, layerFiles)) {
        const bool copy = std::any_of(includeCopies.begin(), includeCopies.end(),
                                      [&](const std::string& c) { return IsSameWriteTarget(c, included); });
        if (!copy && StagedSince(files, stagedBefore, included))
            return included;
    }
    return std::string();
}

// The copy plan of a deck save, the document's for as long as the z-segments' files are prepared.
class CopyPlanInUse {
public:
    CopyPlanInUse(CIncludeCopyPlan*& slot, CIncludeCopyPlan& plan) : m_slot(slot) { m_slot = &plan; }
    ~CopyPlanInUse() { m_slot = nullptr; }
    CopyPlanInUse(const CopyPlanInUse&) = delete;
    CopyPlanInUse& operator=(const CopyPlanInUse&) = delete;

private:
    CIncludeCopyPlan*& m_slot;
};

// The z-segments' material blocks, in z-segment order.
std::vector<CKeywordLineList> MaterialBlocks(const std::vector<CZSegment>& zsegments)
{
    std::vector<CKeywordLineList> blocks;
    for (const CZSegment& segment : zsegments)
        blocks.push_back(segment.m_MaterialLines);
    return blocks;
}

}  // namespace

CDeckSettings CTessaronDoc::DeckSettings() const
{
    CDeckSettings settings;
    settings.zsegCount = g_nZSegCount;
    settings.isolatedMethod = g_strIsolatedMethod;
    settings.lengthForm = g_nZStructureLengthForm;
    settings.cylinder = m_nCylinder;
    return settings;
}

CSolDocument CTessaronDoc::SolDocument()
{
    return CSolDocument{m_ZSegments, m_LayerLines.Mutable(), m_MaterialSets, m_VcselSections, GetMacroList(), m_nProductCode,
                        DeckSettings()};
}

void CTessaronDoc::ApplyDeckSettings(const CDeckSettings& settings)
{
    g_nZSegCount = settings.zsegCount;
    g_strIsolatedMethod = settings.isolatedMethod;
    g_nZStructureLengthForm = settings.lengthForm;
    m_nCylinder = settings.cylinder;
}

bool CTessaronDoc::OpenSolFile(const std::string& pathGiven, int simulator)
{
    const std::string path = ResolveDocumentPath(pathGiven);
    OnNewDocument();
    m_SegInfoList.Clear();
    m_SegInfoList.m_nNaming = 1;
    m_SegInfoList.SetNameFromPath(path);

    CSolDocument deck = SolDocument();
    // The deck is read for the simulator it was written for.
    if (simulator >= 0)
        deck.productCode = simulator;
    // Each z-segment's layers get their colour pairs, are counted in the colour usage and get
    // their indices and edge flags as soon as its file is read: the pairs and stamps are those
    // passes over the whole device give, but a deck of many z-segments is far larger than the
    // cache, and a pass afterwards would fetch every layer record back from memory.
    CLayerColourWalk colours;
    const CColourUsageCopy usage;
    deck.segmentRead = [&](int i) {
        colours.WalkZsegment(m_ZSegments, i);
        CountZsegmentColours(i, 1);
        StampZsegment(i, deck.settings.zsegCount - 1, true);
    };
    CSolFile reader;
    reader.SetDocument(&deck);
    if (!reader.ReadSolFile(path)) {
        // The records hold part of the deck: nothing of it may stay, nor in the colour usage.
        usage.Restore();
        m_ZSegments.clear();
        OnNewDocument();
        return false;
    }
    ApplyDeckSettings(deck.settings);
    g_nCurZSeg = 1;
    if (reader.HasReadUpperWidth())
        g_CurLayerParams.MarkEdgeWidthsRead();

    BuildSegInfoList();
    for (int i = 0; i < m_SegInfoList.GetCount(); ++i)
        m_SegInfoList.GetAt(i)->m_nNamed = 1;
    SetSelection(-1, -1, -1);
    MarkLayerFileIndexesStale();
    // The views are updated by the open once the document has its path.
    return true;
}

std::string CTessaronDoc::ZsegmentFileTitle(int i)
{
    CSegInfo& record = *m_SegInfoList.GetAt(i);
    // A z-segment read from a ".layer" file by New z-segment is named by that file's path: its
    // file beside the deck takes the file's title, not the whole path.
    if (FindLastSeparator(record.m_strName) != std::string::npos || PathNamesKind(record.m_strName, ".layer"))
        record.m_strName = GetPathTitle(record.m_strName);
    // Two z-segments never share a file: a name an earlier z-segment has is numbered on.
    for (int k = 0; k < i; ++k)
        if (m_SegInfoList.GetAt(k)->m_strName == record.m_strName) {
            record.m_strName = m_SegInfoList.MakeUniqueName(i);
            break;
        }
    return record.m_strName;
}

std::string CTessaronDoc::ZsegmentFileTitleApart(int i, const std::string& folder, const COtherDecks& others,
                                                  const IncludedAt& included)
{
    CSegInfo& record = *m_SegInfoList.GetAt(i);
    // The companion files the z-segment's block includes take its file's title too: one of them may
    // be the file another deck names. A title numbered on is one the user never chose: it takes no
    // file there.
    std::vector<std::string> extensions{".layer"};
    const CKeywordLineList& block = m_ZSegments[static_cast<std::size_t>(i)].m_MaterialLines;
    // A z-segment with no block yet (a new one) gets one naming its default companion files, which
    // the save writes only where no file of the name is there.
    if (block.IsEmpty())
        extensions.insert(extensions.end(), {".mater", ".gain", ".doping"});
    // Saved in place, a block's file under another title than the z-segment's ("extra.doping") keeps
    // its name, and no file of the z-segment's title is written for it.
    const std::string previous = ResolveDocumentPath(Trim(GetDocFileName()));
    const bool inPlace = !Trim(GetDocFileName()).empty() && !CSolFile::IsNewDeckSource(previous) &&
                         PathFolder(previous) == folder && GetPathTitle(previous) == m_SegInfoList.m_strName;
    // Only a file the deck names keeps its name: one it stopped naming may be another deck's now.
    std::vector<std::string> onDisk;
    bool onDiskRead = false;
    auto keepsName = [&](const std::string& file) {
        if (!onDiskRead)
            onDisk = CSolFile::IncludesOnDisk(previous);
        onDiskRead = true;
        return CSolFile::KeepsNameInPlace(m_ZSegments, i, file, onDisk);
    };
    for (const CKeywordLine& line : block.m_lines) {
        const std::string file = line.GetParam("file");
        const std::string extension = PathExtension(file);
        if (line.m_strKeyword == "include" && CSolFile::IsCompanionExtension(extension) &&
            (!inPlace || file == record.m_strName + extension || !keepsName(file)) &&
            std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            extensions.push_back(extension);
    }
    // A file a z-segment's file includes keeps its name where the save leaves it (a deck saved in
    // place reads it there): were one of the title's files to go there, the layer file would read
    // that file in place of its include. The title numbers on past it, and the copies the save
    // makes of included files number on past the titles in their turn (SaveAllZsegmentFiles).
    const auto takesIncluded = [&](const std::string& title) {
        for (const char* extension : {".layer", ".gain", ".mater", ".doping"}) {
            const std::string path = folder + title + extension;
            if (included && included(path) && !IsZsegmentsOwnFileAt(i, path, inPlace, keepsName))
                return true;
        }
        return false;
    };
    for (bool madeUp = false;
         others.TitleTaken(folder, record.m_strName, extensions, madeUp, inPlace) || takesIncluded(record.m_strName);
         madeUp = true)
        record.m_strName = m_SegInfoList.MakeUniqueName(i);
    return record.m_strName;
}

bool CTessaronDoc::IsZsegmentsOwnFileAt(int i, const std::string& path, bool inPlace,
                                        const std::function<bool(const std::string&)>& keepsName) const
{
    const CZSegment& segment = m_ZSegments[static_cast<std::size_t>(i)];
    if (PathNamesKind(path, ".layer"))
        return IsSameFile(segment.m_strLayerFile, path);
    // Saved in place, a companion the deck names and keeps is this z-segment's file there, however
    // a layer file includes it too: the user shared it so.
    if (!inPlace || segment.m_strMaterialFolder.empty())
        return false;
    for (const CKeywordLine& line : segment.m_MaterialLines.m_lines) {
        const std::string file = line.GetParam("file");
        if (line.m_strKeyword == "include" && PathExtension(file) == PathExtension(path) &&
            IsSameFile(CSolFile::IncludedFilePath(segment.m_strMaterialFolder, file), path) && keepsName(file))
            return true;
    }
    return false;
}

bool CTessaronDoc::SaveAllZsegmentFiles(const std::string& solPath, CSolFile& sol, CFileTransaction& files,
                                        bool rememberMerges, const COtherDecks& others,
                                        std::vector<std::string>& includeCopies,
                                        std::vector<std::string>& fixedCopies)
{
    if (m_SegInfoList.GetCount() != g_nZSegCount) {
        AfxMessageBox(kFaceNumError, MB_OK);
        return false;
    }
    const std::string folder = PathFolder(solPath);
    // The titles given so far: the automatic naming below gives every record its name again, but a
    // z-segment that had to be named apart from another deck keeps the name its file got.
    std::vector<std::string> titles;
    // What the file set held before (an import's texts, which the z-segments' files replace).
    const std::vector<std::string> stagedBefore = files.StagedPaths();
    // The copies of included files go beside the deck under names no other copy of the save and no
    // file another deck names has; the files the z-segments read their includes from are kept.
    CIncludeCopyPlan plan([&](const std::string& copy) { return files.IsStaged(copy) || others.MadeUpNameTaken(copy); });
    for (int i = 0; i < GetZSegmentsInUse() && i < static_cast<int>(m_MaterialSets.size()); ++i) {
        CLoadContext loaded;
        loaded.m_Includes = m_MaterialSets[static_cast<std::size_t>(i)].m_Includes;
        loaded.m_strIncludeFolder = m_MaterialSets[static_cast<std::size_t>(i)].m_strIncludeFolder;
        loaded.m_pPendingFiles = &files;
        plan.HoldIncludedFiles(loaded);
    }
    // The included files stay where they are, under the names the layer files give them: the
    // z-segments' titles number past those beside the deck. A copy, made up by the save, is named
    // after the titles, past them.
    const IncludedAt included = [&](const std::string& path) { return plan.Holds(path); };
    // Nor do the copies go where the save writes a file of its own, or where no file can be
    // written: the deck and every z-segment's file and companion files, named as the loop below
    // names them.
    plan.Reserve(solPath);
    for (int i = 0; i < GetZSegmentsInUse(); ++i) {
        titles.push_back(NextZsegmentFileTitle(solPath, titles, &others, included));
        for (const char* extension : {".layer", ".gain", ".mater", ".doping"})
            plan.Reserve(folder + titles.back() + extension);
    }
    titles.clear();
    const COwnFiles writable("deck", solPath);
    plan.SetBlocked([&](const std::string& copy) { return writable.RefusesNewFileAt(copy, others); });
    plan.KeepWithin(writable.RealFolder());
    const CopyPlanInUse planInUse(m_pIncludeCopyPlan, plan);
    // Each z-segment's counts are filled in as its file is built (StageZsegmentLayerFile), from
    // layers nothing below changes first.
    for (int i = 0; i < GetZSegmentsInUse(); ++i) {
        titles.push_back(NextZsegmentFileTitle(solPath, titles, &others, included));
        const std::string layerPath = folder + titles.back() + ".layer";
        // The deck would name a file it cannot read back: nothing is written.
        const std::string refusal = DeckFileNameRefusal(layerPath);
        if (!refusal.empty()) {
            AfxMessageBox(refusal + kRenameBySaveAs, MB_OK);
            return false;
        }
        m_strWriteError.clear();
        // A file an earlier z-segment includes went beside it under this name: one of the two
        // texts would take the other's place.
        if (StagedSince(files, stagedBefore, layerPath))
            m_strWriteError = "a file that an earlier z-segment includes has that name. Save the deck under another name.";
        if (!m_strWriteError.empty() || !StageZsegmentLayerFile(i, layerPath, files, rememberMerges, &includeCopies,
                                                                      &fixedCopies)) {
            // Nothing is written yet: the whole deck is refused rather than saved without a file.
            AfxMessageBox(std::string(kCantCreate) + "\n" + layerPath + ": " + m_strWriteError, MB_OK);
            return false;
        }
        CZSegment& segment = m_ZSegments[static_cast<std::size_t>(i)];
        // The first z-segment's gain file goes along under its new name (when the deck names it).
        if (i == 0)
            sol.CopyCompanionFiles(segment.m_strLayerFile, layerPath, ".gain");
        segment.m_strLayerFile = layerPath;
        sol.RewriteRanges(i);
    }
    return true;
}

std::string CTessaronDoc::NextZsegmentFileTitle(const std::string& solPath, const std::vector<std::string>& titles,
                                                const COtherDecks* others, const IncludedAt& included)
{
    const int i = static_cast<int>(titles.size());
    m_SegInfoList.SetNameFromPath(solPath);
    m_SegInfoList.RenameAfterInsert(0);
    for (std::size_t k = 0; k < titles.size(); ++k)
        m_SegInfoList.GetAt(static_cast<int>(k))->m_strName = titles[k];
    ZsegmentFileTitle(i);
    return others ? ZsegmentFileTitleApart(i, PathFolder(solPath), *others, included)
                  : m_SegInfoList.GetAt(i)->m_strName;
}

COwnFiles CTessaronDoc::DeckSaveOwnFiles(const CFileTransaction& files, const std::string& path) const
{
    COwnFiles own("deck", path);
    own.AddStaged(files);
    // The deck chosen is the save's to replace; a file of another kind that a link chosen there leads
    // to is not, and is asked about.
    if (CDeckNamedFiles::IsDeckName(path))
        own.Add(path);
    // The deck at the target, as it lies on disk: what the document remembers of the files it was
    // read from says nothing of the deck it is saved as (after a Save As under another name, or an
    // Undo, they may be another deck's).
    own.AddDeck(path);
    return own;
}

std::vector<std::string> CTessaronDoc::ZsegmentLayerFiles() const
{
    std::vector<std::string> files;
    for (int i = 0; i < GetZSegmentsInUse(); ++i)
        files.push_back(m_ZSegments[static_cast<std::size_t>(i)].m_strLayerFile);
    return files;
}

bool CTessaronDoc::SaveSolDocument(const std::string& pathGiven)
{
    CFileTransaction files;
    return SaveSolDocument(pathGiven, files);
}

bool CTessaronDoc::SaveSolDocument(const std::string& pathGiven, CFileTransaction& files, bool rememberMerges)
{
    const std::string path = ResolveDocumentPath(pathGiven);
    const std::string refusal = DeckFileNameRefusal(path);
    if (!refusal.empty()) {
        AfxMessageBox(refusal, MB_OK);
        return false;
    }
    // A deck chosen as a link that leads nowhere would be made where the link leads, a place the
    // user never chose.
    const std::string linkRefusal = COwnFiles("deck", pathGiven).RefusalOf(pathGiven);
    if (!linkRefusal.empty()) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + linkRefusal, MB_OK);
        return false;
    }
    const std::string previous = Trim(GetDocFileName());
    const std::string chosenLink = COwnFiles::ChosenLinkRefusal("deck", pathGiven, previous);
    if (!chosenLink.empty()) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + chosenLink, MB_OK);
        return false;
    }
    if (!SettleInterruptedSaves(path, m_pViews, std::string(kCantCreate) + "\n" + pathGiven))
        return false;
    // Taken before the save writes anything.
    COwnFiles own = DeckSaveOwnFiles(files, path);
    own.AskAboutShared(previous.empty() || !IsSameWriteTarget(path, ResolveDocumentPath(previous)));
    // Every other deck beside it, in the folders near its own (a deck there may name a file in it
    // by "../" or "sub/../"), and beside the deck the document came from, stays on disk and goes on
    // naming its files: the new deck shares none of them.
    COtherDecks others(own);
    others.AddFolder(PathFolder(path));
    others.AddNearbyFolders(PathFolder(path));
    if (!previous.empty())
        others.AddFolder(PathFolder(ResolveDocumentPath(previous)));
    others.AddDeck(previous);
    // A deck chosen as a link may lead to a file another deck names: written there, the new deck
    // would take that file's place.
    const std::vector<std::string> owners = others.Owners(path);
    if (!owners.empty()) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + pathGiven + ": it leads to " + path + ", a file of the deck " +
                          (IsSameWriteTarget(owners.front(), ResolveDocumentPath(previous)) ? previous : owners.front()) +
                          ". Save the deck under another name.",
                      MB_OK);
        return false;
    }
    const std::vector<std::string> filesBefore = ZsegmentLayerFiles();
    const std::vector<CKeywordLineList> blocksBefore = MaterialBlocks(m_ZSegments);
    const std::vector<std::string> stagedBefore = files.StagedPaths();
    // A failed save leaves the device, the z-segments' files and names as they were.
    CDeckSaveRollback rollback;
    rollback.Capture(m_ZSegments, GetZSegmentsInUse(), m_SegInfoList);
    auto putBack = [&]() { rollback.Restore(m_ZSegments, m_SegInfoList); };
    // Each preparation converts the deck afresh.
    std::unique_ptr<CSolDocument> deck;
    std::unique_ptr<CSolFile> sol;
    auto stage = [&](std::vector<std::string>* renamed) {
        deck = std::make_unique<CSolDocument>(SolDocument());
        sol = std::make_unique<CSolFile>();
        sol->SetDocument(deck.get());
        sol->SetFileTransaction(&files);
        return StageSolSave(path, previous, files, rememberMerges, own, others, stagedBefore, *sol, renamed);
    };
    if (!StageNamingCopiesApart(files, others, stage, putBack)) {
        putBack();
        return false;
    }
    std::string failure;
    if (!CFoldersForFiles::Commit(files, path, failure)) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + failure, MB_OK);
        putBack();
        return false;
    }
    // The blocks now name their files as the saved deck does, where the next save finds them.
    sol->ApplySavedMaterialLines();
    std::map<int, CMaterialSet> savedSets;
    for (int i = 0; i < GetZSegmentsInUse(); ++i)
        if (const CMaterialSet* set = FollowSavedLayerFile(i, m_ZSegments[static_cast<std::size_t>(i)].m_strLayerFile))
            savedSets[i] = *set;
    m_UndoHistory.FollowSavedFiles(filesBefore, m_ZSegments, m_SegInfoList, blocksBefore, savedSets);
    SetPathName(pathGiven, true);
    return true;
}

bool CTessaronDoc::StageSolSave(const std::string& path, const std::string& previous, CFileTransaction& files,
                                bool rememberMerges, const COwnFiles& own, COtherDecks& others,
                                const std::vector<std::string>& stagedBefore, CSolFile& sol,
                                std::vector<std::string>* renamed)
{
    std::vector<std::string> includeCopies, fixedCopies;
    if (!SaveAllZsegmentFiles(path, sol, files, rememberMerges, others, includeCopies, fixedCopies))
        return false;
    // The deck's file may be one the save has just prepared for the device: a deck chosen as a link
    // to "foo.layer" is named "foo", and so is the ".layer" file of its first z-segment. Written
    // there too, the deck would take that file's place and name itself as a z-segment's file.
    if (StagedSince(files, stagedBefore, path)) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + path +
                          ": the deck's own files include a file of that name, and the deck cannot be that file "
                          "too. Save the deck under another name.",
                      MB_OK);
        return false;
    }
    if (!sol.ConvertSolFile(previous, path, CSolFile::IsNewDeckSource(previous)))
        return false;
    // A file a saved z-segment's file includes holds the included text: a file of the save's own
    // of that name (a companion file, another z-segment's file) would take its place, although
    // the user agreed to replace the file, and the z-segment would read that text instead.
    const std::string overInclude = OwnFileOverInclude(files, stagedBefore, ZsegmentLayerFiles(), includeCopies);
    if (!overInclude.empty()) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + overInclude +
                          ": a z-segment's file includes it, and the save writes another file of that name. Save "
                          "the deck under another name.",
                      MB_OK);
        return false;
    }
    sol.UpdatePreviousLayer();
    // The decks beside every file the save writes (an included file's folder, where a link leads).
    others.AddFoldersOf(files.StagedPaths());
    return own.ConfirmReplacing(files, &others, {includeCopies, fixedCopies}, renamed);
}
