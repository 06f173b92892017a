// Opening and saving documents. A ".layer" document is one cross-section, read as z-segment 1 and
// saved as the current z-segment's file; a ".sol" deck is read with all its z-segments
// (TessaronDocSolFile.cpp); every save merges the freshly written statements into the
// lines the file had when it was read, so that text the program does not own survives.

#include "document/TessaronDoc.h"

#include "CommandIds.h"
#include "document/FoldersForFiles.h"
#include "document/InterruptedSaves.h"
#include "document/OtherDecks.h"
#include "document/OwnFiles.h"
#include "document/SavedIncludes.h"
#include "document/SetAsideDocument.h"
#include "platform/AppServices.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/FatalExit.h"
#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/TextFileContent.h"
#include "platform/UserPrompts.h"
#include "platform/ViewsHub.h"
#include "textfiles/ContactMacroLines.h"
#include "textfiles/IncludeCopyPlan.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/LayerFileUpdater.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/LayerStatementWriter.h"
#include "textfiles/LayerStructureFault.h"
#include "textfiles/SolFile.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

const char kUnsupportedFormat[] = "Now it do not support this foramt!";
const char kNoData[] = "No data! Can't save.";
const char kCantCreate[] = "Can't create file!";
const char kDataError[] = "File data error!";
const char kNoDevice[] = "it holds no device; a device is read from a \".layer\" file or a \".sol\" deck.";

// "Can't open file <path>", with the reason on a line of its own when the file is there but is
// not one the program reads (a FIFO, a device, a file of absurd size).
bool CheckOpenableFile(const std::string& path)
{
    std::string reason;
    const FileReadCheck check = CheckReadableFile(path, kMaxLayerFileBytes, reason);
    if (check == FileReadCheck::readable)
        return true;
    std::string text = "Can't open file " + path;
    if (check != FileReadCheck::cannotOpen)
        text += "\n" + reason;
    AfxMessageBox(text, MB_OK);
    return false;
}

// "File data error!" with the path and the reason on a second line when the file holds no text
// (a NUL byte) or nothing but white space: neither is a device. A file that holds more than its
// size said, past the limit (a /proc file), is refused as CheckOpenableFile refuses a large one.
bool CheckTextContent(const std::string& path)
{
    const char* reason = nullptr;
    std::string refusal;
    const TextFileContent content = CheckTextFileContent(path, kMaxLayerFileBytes, &refusal);
    if (!refusal.empty()) {
        AfxMessageBox("Can't open file " + path + "\n" + refusal, MB_OK);
        return false;
    }
    switch (content) {
    case TextFileContent::text: return true;
    case TextFileContent::empty: reason = "the file is empty."; break;
    case TextFileContent::notText: reason = "it is not a text file (it holds NUL bytes)."; break;
    case TextFileContent::unreadable: reason = "the file cannot be read."; break;
    }
    AfxMessageBox(std::string(kDataError) + "\n" + path + ": " + reason, MB_OK);
    return false;
}

enum class DocumentKind { none, deck, layer };

// The kind of file a save writes: a ".sol" deck or a ".layer" file, told by the name alone (a
// folder such as "runs.sol" says nothing). A name that holds both is the kind its last one says:
// one save writes one kind of file, so "x.sol.layer" is a ".layer" file (which opens again as the
// 2-D deck whose ".layer" file is itself).
DocumentKind KindOfDocument(const std::string& path)
{
    const std::string lower = ToLowerAscii(PathFileName(path));
    const std::size_t sol = lower.rfind(".sol");
    const std::size_t layer = lower.rfind(".layer");
    if (sol == std::string::npos && layer == std::string::npos)
        return DocumentKind::none;
    if (layer == std::string::npos)
        return DocumentKind::deck;
    if (sol == std::string::npos)
        return DocumentKind::layer;
    return sol > layer ? DocumentKind::deck : DocumentKind::layer;
}

// True when both paths name the same file, however they spell it (through a symbolic link or a
// linked folder too); false when either is empty.
bool IsSameFilePath(const std::string& a, const std::string& b)
{
    if (Trim(a).empty() || Trim(b).empty())
        return false;
    return IsSameWriteTarget(ResolveDocumentPath(Trim(a)), ResolveDocumentPath(Trim(b)));
}

// The decks a ".layer" file saved at path could belong to, looked for where a deck save looks for
// them: beside it and where a link there leads, in the folders near the one chosen (a deck in the
// parent folder or a sub-folder names it by "sub/x.layer" or "../x.layer"), and the document's.
void AddDecksNear(COtherDecks& decks, const std::string& path, const std::string& document)
{
    decks.AddFoldersOf({path});
    decks.AddNearbyFolders(PathFolder(path));
    decks.AddDeck(document);
}

// True when a deck or ".layer" file near the file at path, or the document's file, names it.
bool NamedByAnotherDeck(const std::string& path, const std::string& document)
{
    const COwnFiles none("document", path);
    COtherDecks decks(none);
    AddDecksNear(decks, path, document);
    return decks.Names(path);
}

// A file that `from` includes, at any depth (each text as the file set leaves it), where a write of
// path goes; "" when there is none. Included files are found as the reader finds them.
std::string IncludedFileWrittenAt(const CFileTransaction& files, const std::string& from, const std::string& path)
{
    if (Trim(from).empty())
        return std::string();
    for (const std::string& included : CSavedIncludes::Of(files, {from}))
        if (IsSameWriteTarget(ResolveExistingPath(included), path))
            return included;
    return std::string();
}

// True when no file has the included file's exact name, on disk or in the file set, and the set
// makes a file whose name differs from it only in case, in its folder: the reader, which looks
// for the name ignoring case then, may take that file for the included one.
bool IsStagedIgnoringCase(const CFileTransaction& files, const std::string& included)
{
    const std::string native = NativePath(included);
    if (files.IsStaged(native) || (ResolveExistingPath(native) == native && FileExists(native)))
        return false;
    const std::string name = PathFileName(native);
    const std::string folder = PathFolder(ResolveWriteEntry(native));
    for (const std::string& staged : files.StagedPaths()) {
        const std::string stagedName = PathFileName(staged);
        if (stagedName != name && EqualsNoCase(stagedName, name) && PathFolder(ResolveWriteEntry(staged)) == folder)
            return true;
    }
    return false;
}

// A file that the saved file at path includes, at any depth, where the file set writes a text
// staged under another name (the saved file itself, or an included file's copy, through a link);
// "" when there is none. The copy staged for an included file under its own name is its text.
std::string StagedOverInclude(const CFileTransaction& files, const std::string& path,
                              const std::vector<std::string>& copies)
{
    for (const std::string& included : CSavedIncludes::Named(files, {path})) {
        const bool ownCopy = std::any_of(copies.begin(), copies.end(),
                                         [&](const std::string& copy) { return NativePath(copy) == included; });
        // Found as the reader finds it, ignoring case when no file has the name's exact case.
        if (!ownCopy && (files.IsStaged(ResolveExistingPath(included)) || IsStagedIgnoringCase(files, included)))
            return included;
    }
    return std::string();
}

// A copy of an included file that a write would put, through a link, on a file of the document's
// file `from` (that file itself, or a file it includes under another name); "" when there is none.
// The document's file stays and goes on naming its files: the copy would take their place.
std::string CopyOverDocumentFile(const std::vector<std::string>& copies, const std::string& from)
{
    if (copies.empty() || Trim(from).empty())
        return std::string();
    const CFileTransaction onDisk;
    const std::vector<std::string> named = CSavedIncludes::Named(onDisk, {from});
    std::vector<std::string> files = CSavedIncludes::Of(onDisk, {from});
    files.push_back(from);
    for (const std::string& copy : copies) {
        // The file the document's file names under the copy's name is that included file, brought
        // up to date.
        const bool sameInclude = std::any_of(named.begin(), named.end(), [&](const std::string& name) {
            return PathFileName(name) == PathFileName(copy) && IsSameWriteTarget(ResolveExistingPath(name), copy);
        });
        if (sameInclude)
            continue;
        for (const std::string& file : files)
            if (IsSameWriteTarget(ResolveExistingPath(file), copy))
                return copy;
    }
    return std::string();
}

// Why the files staged for the ".layer" file at path cannot be written ("" when they can): a text
// would land on a file the saved file includes, or an included file's copy on a file of the
// document's file `previous`.
std::string StagedCopiesRefusal(const CFileTransaction& files, const std::string& path,
                                const std::vector<std::string>& copies, const std::string& previous)
{
    const std::string overInclude = StagedOverInclude(files, path, copies);
    if (!overInclude.empty())
        return ResolveWritePath(overInclude) + ": the saved file includes it, and the save writes another file there "
                                               "(under that name or through a link). Save it under another name.";
    const std::string overDocument = CopyOverDocumentFile(copies, previous);
    if (!overDocument.empty())
        return overDocument + ": it is a symbolic link to " + ResolveWritePath(overDocument) +
               ", a file of the document " + previous + ", which goes on naming it. Save it under another name.";
    return std::string();
}

// False, with "Can't create file!" and why, when a save to path would write over the included file
// (one that is not ""): the saved file would take the place of the rows it holds and include itself.
bool CheckNotIncluded(const std::string& included, const std::string& path)
{
    if (included.empty())
        return true;
    AfxMessageBox(std::string(kCantCreate) + "\n" + path + ": it is " + ResolveWritePath(included) +
                      ", which the document includes; saved there, it would include itself. Save it under another "
                      "name.",
                  MB_OK);
    return false;
}

// A file name for the copy of an included file that the save is not to write under copy's name:
// its title numbered on, as a z-segment file's is, until no entry there (by exact name or ignoring
// case), no other deck and no file the save writes or has named already (chosen) has it.
std::string CopyNameApart(const std::string& copy, const CFileTransaction& files, const COtherDecks& others,
                          std::set<std::string>& chosen)
{
    return CIncludeCopyPlan::NumberedOn(copy, [&](const std::string& path) {
        const std::string name = PathFileName(path);
        const std::size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
        return !others.TitleTaken(PathFolder(path), name.substr(0, name.size() - extension.size()), {extension},
                                  true) &&
               !files.IsStaged(path) && chosen.insert(ResolveWritePath(path)).second;
    });
}

}  // namespace

CLayerFileContext CTessaronDoc::LayerFileContext(CKeywordLineList* copyLines, int zsegCount)
{
    return CLayerFileContext{m_ZSegments, zsegCount, m_LayerLines.Mutable(), copyLines, m_VcselSections,
                             GetMacroList()};
}

// ---------------------------------------------------------------------------------------------
// Opening

bool CTessaronDoc::OnOpenDocument(const std::string& requestedPath)
{
    // A copy: the caller may pass the document's own path name, which the read empties.
    const std::string path = requestedPath;
    // Nothing of the open document changes until the file has been found readable and has been
    // read: every refusal leaves the device on screen as it was.
    // A save cut off in the file's folder is finished or undone before anything there is read.
    if (!SettleInterruptedSaves(ResolveDocumentPath(path), m_pViews, "Can't open file " + path))
        return false;
    if (!CheckOpenableFile(path))
        return false;
    // The type is told by the file name: a folder such as "runs.sol" says nothing about it.
    const std::string lower = ToLowerAscii(PathFileName(path));
    if (Contains(lower, ".zdim")) {
        AfxMessageBox(kUnsupportedFormat, MB_OK);
        return false;
    }
    const bool deck = Contains(lower, ".sol");
    if (!CheckTextContent(path))
        return false;
    // A file of any other kind (a deck's ".gain" file, a note) holds no device the program can
    // show: read as nothing, it would stand on screen as an empty device named after it.
    if (!deck && !Contains(lower, ".layer")) {
        AfxMessageBox(std::string(kDataError) + "\n" + path + ": " + kNoDevice, MB_OK);
        return false;
    }
    // The simulator the file was written for, taken over only when the file opens: a deck that is
    // refused leaves the setting as it was.
    const int simulator = path.size() > 3 ? CSolFile::DetectDeckSimulator(path) : -1;

    // The file is read into a fresh document; the open one comes back whole when the read fails.
    CSetAsideDocument previous(*this);
    if (!ReadDocumentFile(path, lower, simulator)) {
        previous.PutBack();
        return false;
    }
    previous.Keep();
    if (simulator >= 0)
        m_nProductCode = m_nTargetSimulator = simulator;
    SetPathName(path, true);
    if (m_pViews)
        m_pViews->StartPrompt(5);
    // A ".layer" file's own macros were derived before its read; a deck's, file by file.
    if (deck)
        AppServices().LoadLayerMacros(path);
    UpdateOpenedDevice(deck);
    ReportReadFaults();
    return true;
}

void CTessaronDoc::UpdateOpenedDevice(bool deck)
{
    // A deck's views reset their cameras to it; a ".layer" file's is laid out for the 2-D view,
    // which frames it at its next paint once the views start afresh on it.
    if (deck)
        UpdateAllViews(1);
    else
        UpdateDrawing();
}

bool CTessaronDoc::ReadDocumentFile(const std::string& path, const std::string& lowerName, int simulator)
{
    // The open series belongs to the device being replaced.
    CloseEditBoxSeries();
    m_LoadContext.Reset();
    g_nClipboardZSeg = 0;
    m_MaterialSets.clear();
    g_EditLayer.m_Grating.SetDefault();
    g_EditLayer.m_Mesh.m_dShiftCenter = 0.0;
    g_EditLayer.m_strComment.clear();
    for (CZSegment& segment : m_ZSegments)
        segment.Clear();
    m_ZSegClipboard.Clear();
    m_SegInfoList.Clear();
    DeleteContents();
    SetModifiedFlag(false);
    if (Contains(lowerName, ".sol"))
        return OpenSolFile(path, simulator);
    if (Contains(lowerName, ".layer"))
        return ReadLayerFile(path);
    return false;  // OnOpenDocument has refused every other kind of file
}

CLayerFileRead::Status CTessaronDoc::LoadLayerLines(const std::string& path)
{
    m_LayerLines.RemoveAll();
    m_LoadContext.Reset();
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return CLayerFileRead::cannotOpen;
    CKeywordLineList& lines = m_LayerLines.Mutable();
    // The file named on the program's command line may have been read while the program started.
    if (AppServices().TakeReadAhead(archive, lines, m_LoadContext))
        return CLayerFileRead::read;
    const bool complete = lines.Serialize(archive, m_LoadContext);
    archive.Close();
    return complete ? CLayerFileRead::read : CLayerFileRead::includeFailed;
}

CLayerFileRead CTessaronDoc::ReadLayerFileRecords(const std::string& path)
{
    CLayerFileRead result;
    result.m_status = LoadLayerLines(path);
    if (result.m_status == CLayerFileRead::cannotOpen)
        return result;
    // The macros the file defines by its own rows are known before its rows are read: a row that
    // gives its variables by symbol is placed where the definition derived from all the rows puts
    // that symbol. A file read whole gives them from its statements as read; one whose include
    // failed has none kept, and is read again for them.
    if (result.m_status == CLayerFileRead::read)
        AppServices().LoadLayerMacrosOf(path, *m_LayerLines);
    else
        AppServices().LoadLayerMacros(path);

    m_ZSegments.resize(kZSegmentRecords);
    for (CZSegment& segment : m_ZSegments)
        segment.Clear();
    m_ZSegClipboard.Clear();
    // The include failure was reported by the load; the statements are not the file's.
    if (result.m_status != CLayerFileRead::read)
        return result;

    CSharedKeywordLines asRead;
    bool upperWidthRead = false;
    const int read = ReadLoadedStatements(0, 1, asRead, upperWidthRead);
    AppendSegmentMaterialSet(path, asRead);
    if (read == 0) {
        result.m_status = CLayerFileRead::dataError;
        return result;
    }
    result.m_bUpperWidthRead = upperWidthRead;

    CZSegment& segment = m_ZSegments[0];
    segment.m_Params.m_dZFrom = 0.0;
    segment.m_Params.m_dZTo = 0.0;
    segment.m_Params.m_nZPlanes = 1;
    if (segment.GetColumnCount() > 0) {
        segment.Column(0).m_fTaperPoint[0] = 0.0f;
        segment.Column(0).m_fTaperPoint[1] = 0.0f;
    }
    segment.m_strLayerFile = path;
    return result;
}

bool CTessaronDoc::ReadLayerFile(const std::string& path)
{
    OnNewDocument();
    CLayerFileRead read;
    const bool opened = RetryAfterFailure(kFileOpenRetries, kFileOpenRetryDelayMs, [&] {
        read = ReadLayerFileRecords(path);
        return read.m_status != CLayerFileRead::cannotOpen;
    });
    if (!opened) {
        AfxMessageBox("cannt read layer file!", MB_OK);
        FatalExit(-1);
    }
    if (read.m_status == CLayerFileRead::dataError)
        AfxMessageBox(LayerDataErrorText(path, *m_LayerLines), MB_OK);
    if (read.m_status != CLayerFileRead::read) {
        m_ZSegments.clear();
        g_nZSegCount = 0;
        g_nCurZSeg = 0;
        OnNewDocument();
        return false;
    }

    g_nZSegCount = 1;
    g_nCurZSeg = 1;
    if (read.m_bUpperWidthRead)
        g_CurLayerParams.MarkEdgeWidthsRead();
    RenumberContacts();
    RecountLayerColours();
    SetSelection(-1, -1, -1);
    BuildSegInfoList();
    MarkLayerFileIndexesStale();
    RefreshLayerEdges();
    return true;
}

void CTessaronDoc::AppendSegmentMaterialSet(const std::string& path, const CSharedKeywordLines& lines)
{
    m_MaterialSets.push_back(CMaterialSet::FromLoad(m_LoadContext, lines, path));
}

int CTessaronDoc::ReadLoadedStatements(int n, int zsegCount, CSharedKeywordLines& asRead, bool& upperWidthRead)
{
    // The read changes only contact statements (into the model's form). Without any, the list the
    // file was loaded into stays the file's form and is shared once the read is done; with some,
    // the file's form is copied before.
    const bool readChangesLines = HasContactMacroLines(*m_LayerLines);
    if (readChangesLines)
        asRead = CSharedKeywordLines(*m_LayerLines);
    CLayerFileContext context = LayerFileContext(nullptr, zsegCount);
    CLayerStatementReader reader(context);
    const int read = reader.ReadLayerStatements(n);
    upperWidthRead = reader.HasReadUpperWidth();
    if (!readChangesLines)
        asRead = m_LayerLines;
    m_LoadedLines = m_LayerLines;
    return read;
}

// ---------------------------------------------------------------------------------------------
// Saving

bool CTessaronDoc::WarnNoData() const
{
    ViewMessageBox(kNoData, "Warning", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CTessaronDoc::OnFileSave()
{
    if (!IsModified())
        return true;
    return DoFileSave();
}

bool CTessaronDoc::DoFileSave()
{
    if (g_nZSegCount < 1)
        return WarnNoData();
    const std::string name = Trim(GetDocFileName());
    if (name.empty())
        return OnFileSaveAs();
    if (!CheckZsegmentMeshTotals())
        return false;
    return OnSaveDocument(name);
}

bool CTessaronDoc::OnFileSaveAs()
{
    if (g_nZSegCount < 1)
        return WarnNoData();
    if (!CheckZsegmentMeshTotals())
        return false;
    const bool threeD = AppServices().Is3dMode();
    FileDialogRequest request;
    request.open = false;
    // The builder saves ".layer" files only: a bare name typed there is a ".layer" file.
    request.defaultExt = threeD ? "sol" : "layer";
    request.filter = threeD ? "3d Sol Files (*.sol)|*.sol|Layer Files (*.layer)|*.layer||"
                            : "Layer Files (*.layer)|*.layer||";
    request.initialPath = PathFolder(Trim(GetPathName()));
    if (!UserPrompts().FileDialog(request) || request.chosenPaths.empty())
        return false;
    const std::string path = WithDefaultExtension(request.chosenPaths.front(), request.defaultExt);
    // Every z-segment file is named after the new file; the document's own file is saved in
    // place, its z-segments keeping their files.
    const int naming = m_SegInfoList.m_nNaming;
    if (!IsSameFilePath(path, GetDocFileName()))
        m_SegInfoList.m_nNaming = 0;
    const bool saved = OnSaveDocument(path);
    m_SegInfoList.m_nNaming = naming;
    return saved;
}

bool CTessaronDoc::OnSaveDocument(const std::string& path)
{
    m_dScale[0] = m_dScale[1] = kUnsetScale;
    // Declining the question saves nothing, so the save has not happened: a close that asked for
    // it must not go on and drop the device.
    if (!ConfirmMeshesBeforeSave())
        return false;
    CheckLabelsUnique();

    // The type is told by the file name; one save writes one kind of file.
    const DocumentKind kind = KindOfDocument(path);
    // Any other name would write nothing and still look saved.
    if (kind == DocumentKind::none) {
        AfxMessageBox(kUnsupportedFormat, MB_OK);
        return false;
    }
    if (kind == DocumentKind::deck && !SaveSolDocument(path))
        return false;
    if (kind == DocumentKind::layer && !SaveLayerDocument(path))
        return false;
    SetModifiedFlag(false);
    MarkLayerFileIndexesStale();
    return true;
}

bool CTessaronDoc::StageNamingCopiesApart(CFileTransaction& files, const COtherDecks& others,
                                          const std::function<bool(std::vector<std::string>*)>& stage,
                                          const std::function<void()>& putBack)
{
    const CFileTransaction::Mark start = files.Marked();
    m_IncludeCopyNames.clear();
    std::vector<std::string> renamed;
    bool staged = stage(&renamed);
    // No to replacing files under the names include statements give (names the user chose, where
    // files of others lie): the save is prepared once more with those copies named apart, and No
    // then leaves it undone.
    if (!staged && !renamed.empty()) {
        putBack();
        files.ReturnTo(start);
        std::set<std::string> chosen;
        for (const std::string& copy : renamed)
            m_IncludeCopyNames[NativePath(copy)] = NativePath(PathFolder(copy)) + CopyNameApart(copy, files, others, chosen);
        staged = stage(nullptr);
    }
    m_IncludeCopyNames.clear();
    return staged;
}

bool CTessaronDoc::SaveLayerDocument(const std::string& path)
{
    if (!GetCurrentZSegment())
        return WarnNoData();
    if (AppServices().Is3dMode())
        AfxMessageBox(" Now your save type is layer. \nYou can use save as menu to save as sol type!", MB_OK);
    if (!SettleInterruptedSaves(ResolveDocumentPath(path), m_pViews, std::string(kCantCreate) + "\n" + path))
        return false;
    // The file and the included files it needs beside it go in place together, once every file
    // they replace is the document's own or the user agreed.
    COwnFiles own("document", path);
    // The ".layer" file chosen is the save's to replace; a file of another kind that a link chosen
    // there leads to is not, nor a z-segment file of another deck (the user may mean to replace it,
    // but not without being told which deck reads it): both are asked about.
    const std::string document = Trim(GetDocFileName());
    const bool inPlace = IsSameFilePath(path, document);
    if (PathNamesKind(PathFileName(ResolveDocumentPath(path)), ".layer") &&
        (inPlace || !NamedByAnotherDeck(path, document)))
        own.AddLayerFile(path);
    // Saved over another ".layer" file, a file it includes that a deck or another ".layer" file
    // includes too is theirs as well, as it is when a deck is saved over another: rewritten unasked,
    // it would change them. Saved in place, the file keeps sharing it as the user made it share.
    own.AskAboutShared(!inPlace);
    CFileTransaction files;
    m_strWriteError.clear();
    // A file that the document's file includes (under its own name, or through a link to it) holds
    // rows the device is read with, and the document's file stays and goes on including it; nor may
    // the saved text include the file it is written as.
    if (!CheckNotIncluded(IncludedFileWrittenAt(files, Trim(GetDocFileName()), path), path))
        return false;
    const std::string chosenLink = COwnFiles::ChosenLinkRefusal("document", path, Trim(GetDocFileName()));
    if (!chosenLink.empty()) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + chosenLink, MB_OK);
        return false;
    }
    // The decks near the file, beside the files it writes, and the one the document came from, go
    // on naming theirs.
    COtherDecks others(own);
    AddDecksNear(others, path, Trim(GetDocFileName()));
    auto stage = [&](std::vector<std::string>* renamed) {
        std::vector<std::string> copies, fixed;
        // The copies of included files go under names apart where the saved file itself goes, or
        // where no file can be written or another deck looks for a file of that name.
        CIncludeCopyPlan plan([&](const std::string& copy) { return files.IsStaged(copy) || others.MadeUpNameTaken(copy); });
        plan.Reserve(path);
        plan.SetBlocked([&](const std::string& copy) { return own.RefusesNewFileAt(copy, others); });
        plan.KeepWithin(own.RealFolder());
        m_pIncludeCopyPlan = &plan;
        const bool built = StageZsegmentLayerFile(g_nCurZSeg - 1, path, files, true, &copies, &fixed);
        m_pIncludeCopyPlan = nullptr;
        if (!built) {
            AfxMessageBox(std::string(kCantCreate) + "\n" + path + ": " + GetWriteError(), MB_OK);
            return false;
        }
        const std::string refusal = StagedCopiesRefusal(files, path, copies, Trim(GetDocFileName()));
        if (!refusal.empty()) {
            AfxMessageBox(std::string(kCantCreate) + "\n" + refusal, MB_OK);
            return false;
        }
        others.AddFoldersOf(files.StagedPaths());
        return own.ConfirmReplacing(files, &others, {copies, fixed}, renamed);
    };
    if (!StageNamingCopiesApart(files, others, stage, [] {}))
        return false;
    std::string failure;
    if (!CFoldersForFiles::Commit(files, path, failure)) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + failure, MB_OK);
        return false;
    }
    SetPathName(path, true);
    const std::vector<std::string> filesBefore = ZsegmentLayerFiles();
    GetCurrentZSegment()->m_strLayerFile = path;
    std::map<int, CMaterialSet> savedSets;
    if (const CMaterialSet* set = FollowSavedLayerFile(g_nCurZSeg - 1, path))
        savedSets[g_nCurZSeg - 1] = *set;
    m_UndoHistory.FollowSavedFiles(filesBefore, m_ZSegments, m_SegInfoList, {}, savedSets);
    return true;
}

bool CTessaronDoc::SaveCurrentZsegmentLayerFile(const std::string& path)
{
    if (!GetCurrentZSegment())
        return false;
    return SaveZsegmentLayerFile(g_nCurZSeg - 1, path);
}
