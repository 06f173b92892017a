// One z-segment's ".layer" file: reading it into a z-segment (the spreadsheet import, the New
// z-segment command), reading its statements only (the spreadsheet export reads back what it
// wrote), and writing one z-segment merged into the text its file had when it was read.
//
// The material sets stay aligned with the z-segments: set n is always the text of z-segment n's
// file, so a save never merges one z-segment into another's text.

#include "document/TessaronDoc.h"

#include "document/FoldersForFiles.h"
#include "document/ImportedLayerTexts.h"
#include "document/InterruptedSaves.h"
#include "document/LayerColourWalk.h"
#include "platform/AppServices.h"
#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/UserPrompts.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/LayerFileUpdater.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/LayerStatementWriter.h"
#include "textfiles/LayerStructureFault.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

const char kFileDataError[] = "File data error!";
const char kNoColumnToSave[] = "z-segment %d has no column; a file without one could not be opened again";

// A numbered load of a ".layer" file as the first file of a new load: includes recorded afresh,
// numbers from 1 or on from the last load.
bool LoadNumbered(CArchive& archive, CKeywordLineList& list, CLoadContext& context, bool resetCounter)
{
    list.RemoveAll();
    if (resetCounter)
        context.m_nLineCounter = 0;
    context.m_Includes.clear();
    return list.Serialize(archive, context);
}

// The same into a shared list, which is not copied first: its statements are replaced.
bool LoadNumbered(CArchive& archive, CSharedKeywordLines& list, CLoadContext& context, bool resetCounter)
{
    list.RemoveAll();
    return LoadNumbered(archive, list.Mutable(), context, resetCounter);
}

// The same from the statements the file's bytes were laid out from, when they are sure to be what
// reading the bytes gives (see CKeywordLineList::TakeAsLoaded); false, nothing changed, otherwise.
bool TakeNumbered(std::vector<CKeywordLine>& laidOut, const std::string& path, CSharedKeywordLines& list,
                  CLoadContext& context)
{
    CKeywordLineList taken;
    CLoadContext fresh;
    if (!taken.TakeAsLoaded(laidOut, path, fresh))
        return false;
    list.RemoveAll();
    list.Mutable() = std::move(taken);
    context.m_nLineCounter = fresh.m_nLineCounter;
    context.m_Includes.clear();
    return true;
}

// The reason a commit of a z-segment's file at path failed: the system's reason alone when the
// file itself could not be written (the caller names the file), else every failure with its path.
std::string WriteFailureText(const CFileTransaction& files, const std::string& path, const std::string& failure)
{
    const std::vector<CFileTransaction::Failure>& failures = files.Failures();
    if (failures.size() == 1 && failures.front().path == path)
        return failures.front().reason;
    return failure;
}

// True when no column or layer of the z-segment has a mesh count of 0, which the automatic
// counts fill in.
bool HasEveryMeshCountSet(const CZSegment& segment)
{
    for (const CColumnRec& column : segment.GetColumns()) {
        if (column.m_Mesh.m_nMeshNum == 0)
            return false;
        for (const CLayerRec& layer : column.GetLayers())
            if (layer.m_Mesh.m_nMeshNum == 0)
                return false;
    }
    return true;
}

}  // namespace

bool CTessaronDoc::LoadLayerStatements(std::string path, CKeywordLineList& list)
{
    if (path.empty() || !FileExists(path) || path.find(".layer", 1) == std::string::npos)
        return false;
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return false;
    const bool loaded = LoadNumbered(archive, list, m_LoadContext, true);
    archive.Close();
    return loaded;
}

bool CTessaronDoc::LoadZsegmentLayerFile(std::string path, int n, const CFileTransaction* pending,
                                         CLayerColourWalk* colours, std::vector<CKeywordLine>* laidOut)
{
    if (n < 0 || n >= kZSegmentRecords)
        return false;
    // A file just laid out from statements is not parsed again where its statements are what
    // reading it gives: most of an imported worksheet's are.
    if (!laidOut || !TakeNumbered(*laidOut, path, m_LayerLines, m_LoadContext)) {
        // The pending files are known to this load only: the context outlives the file set.
        m_LoadContext.m_pPendingFiles = pending;
        CArchive archive;
        bool loaded = m_LoadContext.OpenForLoad(archive, path);
        if (loaded)
            loaded = LoadNumbered(archive, m_LayerLines, m_LoadContext, true);
        m_LoadContext.m_pPendingFiles = nullptr;
        archive.Close();
        if (!loaded)
            return false;  // an include could not be read: reported by the load, nothing taken over
    }

    if (static_cast<int>(m_ZSegments.size()) <= n)
        m_ZSegments.resize(static_cast<std::size_t>(n) + 1);
    g_nZSegCount = n + 1;
    CSharedKeywordLines asRead;
    bool upperWidthRead = false;
    ReadLoadedStatements(n, g_nZSegCount, asRead, upperWidthRead);
    if (upperWidthRead)
        g_CurLayerParams.MarkEdgeWidthsRead();
    // The text as loaded becomes z-segment n's material set, at its own index.
    if (static_cast<int>(m_MaterialSets.size()) <= n)
        m_MaterialSets.resize(static_cast<std::size_t>(n) + 1);
    m_MaterialSets[static_cast<std::size_t>(n)] = CMaterialSet::FromLoad(m_LoadContext, asRead, path);

    CZSegment& segment = m_ZSegments[static_cast<std::size_t>(n)];
    segment.m_Params.m_dZFrom = 0.0;
    segment.m_Params.m_dZTo = 0.0;
    segment.m_Params.m_nZPlanes = 1;
    g_nCurZSeg = n + 1;
    // The colour pass and the recount, over every z-segment in use (0 to n): a walk that has been
    // through those before n goes on with n alone and knows their pairs.
    CLayerColourWalk own;
    CLayerColourWalk& walk = colours ? *colours : own;
    const bool goesOn = walk.NextZsegment() == n;
    if (!goesOn)
        walk = CLayerColourWalk();
    for (int s = walk.NextZsegment(); s < GetZSegmentsInUse(); ++s)
        walk.WalkZsegment(m_ZSegments, s);
    walk.AddWalkedPairs(g_ColourUsage);
    SetSelection(-1, -1, -1);
    // The edges of the z-segments before n were drawn when each was loaded; of them only the one
    // before n, the last until now, changes.
    if (goesOn) {
        for (int z = std::max(0, n - 1); z < GetZSegmentsInUse(); ++z)
            StampZsegment(z, g_nZSegCount - 1, true);
    } else {
        RefreshLayerEdges();
    }
    return true;
}

bool CTessaronDoc::SaveZsegmentLayerFile(int n, std::string path)
{
    m_strWriteError.clear();
    CFileTransaction files;
    if (!StageZsegmentLayerFile(n, path, files))
        return false;
    // The file and the included files it needs are put in place only when all were written whole.
    std::string failure;
    if (CFoldersForFiles::Commit(files, path, failure))
        return true;
    m_strWriteError = WriteFailureText(files, path, failure);
    return false;
}

const CMaterialSet* CTessaronDoc::FollowSavedLayerFile(int n, const std::string& path)
{
    if (n < 0 || n >= static_cast<int>(m_MaterialSets.size()))
        return nullptr;
    CMaterialSet& set = m_MaterialSets[static_cast<std::size_t>(n)];
    // Without includes the folder names no file; in the same folder the saved file includes the
    // very files the set names.
    if (set.m_Includes.empty() || set.m_strIncludeFolder == PathFolder(path))
        return nullptr;
    CLoadContext context;
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return nullptr;
    CKeywordLineList lines;
    const bool complete = lines.Serialize(archive, context);
    archive.Close();
    if (!complete)
        return nullptr;
    set = CMaterialSet::FromLoad(context, lines, path);
    if (n < m_SegInfoList.GetCount())
        m_SegInfoList.GetAt(n)->m_MaterialSet = set;
    return &set;
}

bool CTessaronDoc::StageZsegmentLayerFile(int n, const std::string& path, CFileTransaction& files, bool rememberMerges,
                                          std::vector<std::string>* includeCopies, std::vector<std::string>* fixedCopies)
{
    std::string bytes;
    std::map<std::string, std::string> includedCopies;
    std::set<std::string> fixed;
    if (!BuildZsegmentLayerText(n, path, bytes, &files, &includedCopies, rememberMerges, &fixed))
        return false;
    // The file first: a commit record of the set is kept beside the first file.
    files.Stage(path, bytes);
    for (const auto& [copy, copyBytes] : includedCopies) {
        // An included file goes beside the saved file under its own name. Where the save writes
        // another text under that name (the saved file itself, saved under the included file's
        // name, or another z-segment's file), one of the two would take the other's place.
        std::string staged;
        if (files.IsStaged(copy) && files.Read(copy, staged) && staged != copyBytes) {
            m_strWriteError = "it includes " + PathFileName(copy) + ", which the save copies beside it, and " +
                              (IsSameWriteTarget(copy, path) ? std::string("that is the name it is saved under")
                                                             : "the save writes another file of that name") +
                              ". Save it under another name.";
            return false;
        }
        files.Stage(copy, copyBytes);
        if (includeCopies)
            includeCopies->push_back(copy);
        if (fixedCopies && fixed.count(copy) > 0)
            fixedCopies->push_back(copy);
    }
    return true;
}

bool CTessaronDoc::WriteZsegmentStatements(int n, bool fillMeshCounts,
                                           const std::function<bool(CKeywordLineList&)>& parts)
{
    if (n < 0 || n >= static_cast<int>(m_ZSegments.size()))
        return false;
    // The reader refuses a file without a "column" statement: written, it would never open again.
    if (m_ZSegments[static_cast<std::size_t>(n)].GetColumnCount() < 1) {
        m_strWriteError = StrFormat(kNoColumnToSave, n + 1);
        return false;
    }
    if (fillMeshCounts)
        AutoMeshZsegment(n);
    m_LayerLines.RemoveAll();
    // About a statement for each column and layer, and a few for the file (of one row, when the
    // statements are handed over a row at a time): the list is not grown step by step, moving
    // every statement written so far each time.
    const CZSegment& segment = m_ZSegments[static_cast<std::size_t>(n)];
    const std::size_t columns = static_cast<std::size_t>(segment.GetColumnCount());
    const std::size_t rows = parts ? 1 : static_cast<std::size_t>(segment.GetColumn(0).GetLayersInUse());
    m_LayerLines.Mutable().m_lines.reserve((columns + 2) * (rows + 1) + 16);
    CLayerFileContext context = LayerFileContext(nullptr, g_nZSegCount);
    CLayerStatementWriter writer(context);
    writer.SetPartSink(parts);
    writer.WriteLayerStatements(n);
    return true;
}

bool CTessaronDoc::BuildZsegmentLayerText(int n, const std::string& path, std::string& bytes,
                                          const CFileTransaction* pending,
                                          std::map<std::string, std::string>* includedCopies,
                                          bool rememberMerges, std::set<std::string>* fixedCopies)
{
    if (m_pImportedTexts != nullptr && n >= 0 && n < static_cast<int>(m_ZSegments.size()) &&
        m_ZSegments[static_cast<std::size_t>(n)].GetColumnCount() > 0) {
        if (BuildImportedLayerText(n, bytes, includedCopies))
            return true;
        if (!WriteZsegmentStatements(n, false))  // the counts are filled already
            return false;
    } else if (!WriteZsegmentStatements(n)) {
        return false;
    }

    CSharedKeywordLines oldLines;
    CLoadContext loaded;
    if (n < static_cast<int>(m_MaterialSets.size())) {
        // The included files are copied from the folder of this z-segment's own file, not from
        // that of whichever file was read last.
        const CMaterialSet& set = m_MaterialSets[static_cast<std::size_t>(n)];
        loaded.m_Includes = set.m_Includes;
        loaded.m_strIncludeFolder = set.m_strIncludeFolder;
        oldLines = set.m_Lines;
    }
    loaded.m_pPendingFiles = pending;
    if (static_cast<int>(m_BuiltLayerTexts.size()) <= n)
        m_BuiltLayerTexts.resize(static_cast<std::size_t>(n) + 1);
    CBuiltLayerText& built = m_BuiltLayerTexts[static_cast<std::size_t>(n)];
    // With included files the merge also depends on the folders and the files there, which a save
    // may have to copy: such a z-segment is merged every time.
    const bool reusable = loaded.m_Includes.empty();
    const std::uint64_t macroGeneration = GetMacroList().GetGeneration();
    std::string freshImage;
    if (reusable) {
        if (built.Answers(oldLines, macroGeneration, *m_LayerLines)) {
            bytes = built.Bytes();
            return true;
        }
        // Taken before the merge, which may change the fresh statements it is given.
        if (rememberMerges)
            freshImage = CBuiltLayerText::FreshImage(*m_LayerLines);
    }

    CKeywordLineList result;
    CLayerFileUpdater updater;
    updater.SetPath(path);
    updater.SetMacroList(&GetMacroList());
    updater.SetLoadContext(loaded);
    updater.SetCopyNames(&m_IncludeCopyNames);
    updater.SetCopyPlan(m_pIncludeCopyPlan);
    if (static_cast<int>(m_MergeMemos.size()) <= n)
        m_MergeMemos.resize(static_cast<std::size_t>(n) + 1);
    CMergeMemo& memo = m_MergeMemos[static_cast<std::size_t>(n)];
    if (rememberMerges)
        updater.SetMergeMemo(&memo);
    else
        memo = CMergeMemo();
    updater.Update(*oldLines, m_LayerLines.Mutable(), result);  // the merge works on a copy of its own
    bytes = result.StoreRawText();
    if (includedCopies)
        *includedCopies = updater.IncludedFileCopies();
    if (fixedCopies)
        *fixedCopies = updater.FixedCopyNames();
    // A text built once (the import's, the export's) is not kept either: forty large z-segments
    // would each leave their text behind. One kept from a save is still used while it answers.
    if (reusable && rememberMerges)
        built.Remember(oldLines, macroGeneration, std::move(freshImage), bytes);
    else
        built.Forget();
    return true;
}

bool CTessaronDoc::BuildImportedLayerText(int n, std::string& bytes,
                                          std::map<std::string, std::string>* includedCopies)
{
    const CZSegment& segment = m_ZSegments[static_cast<std::size_t>(n)];
    const CMaterialSet* set = n < static_cast<int>(m_MaterialSets.size()) ? &m_MaterialSets[static_cast<std::size_t>(n)]
                                                                           : nullptr;
    auto merged = [&] {
        return set != nullptr && set->m_Includes.empty() &&
               m_pImportedTexts->MergedText(n, segment, *set->m_Lines, GetMacroList().GetGeneration(), bytes);
    };
    // The automatic counts fill in only counts that are unset; the material tags they give the
    // layers are worked out from the materials, which are those the import gave them, as long as
    // the z-segment holds every value it was read with. So with every count set, and the text
    // taken as merged, the fill would change nothing: it is not run again.
    if (!HasEveryMeshCountSet(segment) || !merged()) {
        AutoMeshZsegment(n);
        if (!merged())
            return false;
    }
    // As the merge of a text built once leaves them: no memo, no built text, no file to copy, and
    // the layer lines without the written statements.
    m_LayerLines.RemoveAll();
    if (n < static_cast<int>(m_MergeMemos.size()))
        m_MergeMemos[static_cast<std::size_t>(n)] = CMergeMemo();
    if (n < static_cast<int>(m_BuiltLayerTexts.size()))
        m_BuiltLayerTexts[static_cast<std::size_t>(n)].Forget();
    if (includedCopies)
        includedCopies->clear();
    return true;
}

bool CTessaronDoc::LoadLayerFileAsZsegment(int n, double zFrom, double zTo, std::string path)
{
    if (path.empty())
        return false;
    // As an open of the file would: a save cut off in its folder is finished or undone first, so
    // that the z-segment gets what the file holds once the save is settled.
    if (!SettleInterruptedSaves(ResolveDocumentPath(path), m_pViews, "Can't open file " + path))
        return false;
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return false;
    const int inUse = std::max(0, g_nZSegCount);
    if (n < 0 || n > inUse || inUse >= kZSegmentRecords) {
        AfxMessageBox(kFileDataError, MB_OK);
        return false;
    }

    // The new z-segment and a material set go in at n (the set is filled once the file has been
    // read); the records beyond the ones in use are spare, so the vector keeps its length.
    m_ZSegments.insert(m_ZSegments.begin() + n, CZSegment());
    const bool spareDropped = static_cast<int>(m_ZSegments.size()) > kZSegmentRecords;
    if (spareDropped)
        m_ZSegments.pop_back();
    const bool setInserted = n <= static_cast<int>(m_MaterialSets.size());
    if (setInserted)
        m_MaterialSets.insert(m_MaterialSets.begin() + n, CMaterialSet());
    auto undoInsert = [&]() {
        m_ZSegments.erase(m_ZSegments.begin() + n);
        if (spareDropped)
            m_ZSegments.emplace_back();
        if (setInserted)
            m_MaterialSets.erase(m_MaterialSets.begin() + n);
    };

    const bool loaded = LoadNumbered(archive, m_LayerLines, m_LoadContext, false);
    archive.Close();
    if (!loaded) {
        undoInsert();  // the load has said which include it could not read
        return false;
    }
    // The file's own macros place the rows that give their variables by symbol.
    AppServices().LoadLayerMacrosOf(path, *m_LayerLines);
    CLayerFileContext context = LayerFileContext(nullptr, g_nZSegCount);
    CLayerStatementReader reader(context);
    if (reader.ReadLayerStatements(n) == 0) {
        AfxMessageBox(LayerDataErrorText(path, *m_LayerLines), MB_OK);
        undoInsert();
        return false;
    }
    if (reader.HasReadUpperWidth())
        g_CurLayerParams.MarkEdgeWidthsRead();

    CZSegment& segment = m_ZSegments[static_cast<std::size_t>(n)];
    segment.m_strLayerFile = path;
    segment.m_Params.m_dZFrom = zFrom;
    segment.m_Params.m_dZTo = zTo;
    segment.m_Params.m_nZPlanes = 1;
    if (segment.GetColumnCount() > 0) {
        segment.Column(0).m_fTaperPoint[0] = 0.0f;
        segment.Column(0).m_fTaperPoint[1] = 0.0f;
    }
    if (n > 0) {
        const double previousTo = m_ZSegments[static_cast<std::size_t>(n) - 1].m_Params.m_dZTo;
        if (segment.m_Params.m_dZFrom < previousTo)
            segment.m_Params.m_dZFrom = previousTo;
        if (segment.m_Params.m_dZTo < segment.m_Params.m_dZFrom)
            segment.m_Params.m_dZTo = segment.m_Params.m_dZFrom;
    }
    // The file's text becomes this z-segment's old text, so a later save merges into it and keeps
    // the comments, unknown statements and includes the user wrote there.
    if (n < static_cast<int>(m_MaterialSets.size()))
        m_MaterialSets[static_cast<std::size_t>(n)] = CMaterialSet::FromLoad(m_LoadContext, m_LayerLines, path);
    return true;
}
