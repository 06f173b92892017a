#include "document/OwnFiles.h"

#include "document/DeckNamedFiles.h"
#include "document/OtherDecks.h"
#include "platform/FileIO.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace {

const char kCantCreate[] = "Can't create file!";
// Follows a replaced file's path in the question, before the decks that name it.
const char kNamedBy[] = "  (named by ";

std::string Join(const std::vector<std::string>& texts, const std::string& between)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : between) + text;
    return joined;
}

// The folder of a path as a write of it goes, with its "/"; "" for a bare name.
std::string RealFolderOf(const std::string& path)
{
    const std::string real = ResolveWritePath(path);
    const std::size_t slash = real.rfind('/');
    return slash == std::string::npos ? std::string() : real.substr(0, slash + 1);
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The nearest entry above path that is there, when it is no folder (a file, a device); "" when it
// is a folder.
std::string EntryThatIsNoFolder(const std::string& path)
{
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        const std::string folder = path.substr(0, slash);
        struct stat st;
        if (::stat(folder.c_str(), &st) == 0)
            return S_ISDIR(st.st_mode) ? std::string() : folder;
    }
    return std::string();
}

}  // namespace

COwnFiles::COwnFiles(std::string owner, const std::string& savedFile)
    : m_owner(std::move(owner)), m_folder(RealFolderOf(savedFile))
{
}

void COwnFiles::Add(const std::string& path)
{
    if (Trim(path).empty())
        return;
    FileIdentity identity;
    if (IdentifyFile(path, identity))
        m_files.insert(identity);
    else
        m_unmade.insert(ResolveWritePath(path));
}

bool COwnFiles::Holds(const std::string& path) const
{
    if (Trim(path).empty())
        return false;
    FileIdentity identity;
    if (IdentifyFile(path, identity))
        return m_files.count(identity) > 0;
    return m_unmade.count(ResolveWritePath(path)) > 0;
}

void COwnFiles::AddDeck(const std::string& deck)
{
    if (Trim(deck).empty() || !PathNamesKind(deck, ".sol"))
        return;
    Add(deck);
    // Only a deck at the target itself names files: a deck whose name matches only ignoring case is
    // another deck, which the reader would open in its place.
    FileIdentity identity;
    if (!IdentifyFile(deck, identity))
        return;
    for (const std::string& file : CDeckNamedFiles::Of(deck))
        Add(file);
}

void COwnFiles::AddLayerFile(const std::string& layer)
{
    if (Trim(layer).empty())
        return;
    Add(layer);
    FileIdentity identity;
    if (!IdentifyFile(layer, identity))
        return;
    for (const std::string& file : CDeckNamedFiles::Of(layer))
        Add(file);
}

void COwnFiles::AddStaged(const CFileTransaction& files)
{
    for (const std::string& path : files.StagedPaths())
        Add(path);
}

std::string COwnFiles::RefusalOf(const std::string& path) const
{
    const std::string real = ResolveWritePath(path);
    struct stat st;
    const bool exists = ::stat(real.c_str(), &st) == 0;
    // A file made where a link leads nowhere would appear in a place the user never chose.
    if (!exists && IsSymbolicLink(ResolveWriteEntry(path)))
        return path + ": it is a symbolic link to " + real + ", which does not exist; no file is made there.";
    // Worded as the writer words it, so a file is refused alike whichever step finds it.
    const std::string refusal = exists ? ReplaceRefusal(real) : std::string();
    if (!refusal.empty())
        return path + ": " + refusal;
    // A file cannot be made below an entry that is no folder: the save would fail only once the
    // files are put in place.
    const std::string blocker = exists ? std::string() : EntryThatIsNoFolder(real);
    if (!blocker.empty())
        return path + ": " + blocker + " is no folder; no file can be made in it.";
    // Through a linked folder, a file outside the saved file's folder would be one the user cannot
    // see there, or another folder's file, perhaps another deck's: nothing is written there, asked
    // or not.
    if (!m_folder.empty() && !StartsWith(real, m_folder))
        return path + (exists ? ": it lies in " : ": it would be made in ") + PathFolder(real) + ", outside " +
               m_folder + ", where a symbolic link leads; nothing is written there.";
    return std::string();
}

std::string COwnFiles::StagedRefusalOf(const std::string& path) const
{
    const std::string refusal = RefusalOf(path);
    if (!refusal.empty() || !LinksIntoAnotherFolder(path))
        return refusal;
    // The file the save writes under a name that is a link to a file in another folder: written
    // through it, that file (perhaps another deck's) would be replaced where the user keeps it, and
    // the name would still lead there.
    const std::string real = ResolveWritePath(path);
    return path + ": it is a symbolic link to " + real + ", in " + PathFolder(real) +
           "; the save writes no file through it. Save the " + m_owner + " under another name.";
}

bool COwnFiles::RefusesNewFileAt(const std::string& path, const COtherDecks& others) const
{
    if (!StagedRefusalOf(path).empty())
        return true;
    FileIdentity identity;
    return !IdentifyFile(path, identity) && !Holds(path) && others.Names(path);
}

std::string COwnFiles::ChosenLinkRefusal(const std::string& owner, const std::string& chosen,
                                         const std::string& documentFile)
{
    const std::string entry = ResolveWriteEntry(chosen);
    if (!IsSymbolicLink(entry))
        return HardLinkRefusal(owner, chosen, documentFile);
    const std::string real = ResolveWritePath(chosen);
    // Into another folder, even the document's own file, reached through the link it was opened
    // by, is no place to write: the deck's files would be made or rewritten beside it, not where
    // the name the user works with lies.
    if (PathFolder(real) == PathFolder(entry)) {
        const std::string document = Trim(documentFile);
        if (!document.empty() && IsSameWriteTarget(real, ResolveWritePath(document)))
            return std::string();
        // Beside it, a link to a file of another kind is asked about as that file; but a link to
        // another deck would have that deck rewritten as this one, its files renamed after it, and
        // a ".layer" file chosen as a link to another ".layer" file would be that file rewritten.
        FileIdentity identity;
        if (!IdentifyFile(real, identity))
            return std::string();
        if (CDeckNamedFiles::IsDeckName(real))
            return chosen + ": it is a symbolic link to " + real + ", another deck. The " + owner +
                   " would be written over that deck and its files. Save the " + owner + " under another name.";
        if (PathNamesKind(PathFileName(chosen), ".layer") && PathNamesKind(PathFileName(real), ".layer"))
            return chosen + ": it is a symbolic link to " + real + ", another layer file. The " + owner +
                   " would be written over that file. Save the " + owner + " under another name.";
        return std::string();
    }
    return chosen + ": it is a symbolic link to " + real + ", in " + PathFolder(real) + ". The " + owner +
           " and the files saved with it would be written there, not in " + PathFolder(entry) + ". Save the " +
           owner + " under another name.";
}

std::string COwnFiles::HardLinkRefusal(const std::string& owner, const std::string& chosen,
                                       const std::string& documentFile)
{
    const std::string entry = ResolveWriteEntry(chosen);
    struct stat st;
    if (!(CDeckNamedFiles::IsDeckName(chosen) || PathNamesKind(PathFileName(chosen), ".layer")) ||
        ::lstat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2)
        return std::string();
    const std::string document = Trim(documentFile);
    if (!document.empty() && IsSameWriteTarget(entry, ResolveWritePath(document)))
        return std::string();
    // The other names beside it. A hidden name is the old file an interrupted save kept (settled
    // before this save writes anything); any other name, found here or not, is a file the user
    // reaches under that name, which a save putting a new file in place under the chosen one would
    // leave holding the old text while the files it names change.
    FileIdentity identity;
    IdentifyFile(entry, identity);
    std::vector<std::string> names;
    ListFolderFiles(PathFolder(entry), "", names, false);
    std::string other;
    unsigned long hidden = 0;
    for (const std::string& name : names) {
        const std::string path = PathFolder(entry) + name;
        FileIdentity each;
        if (path == entry || ::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || !IdentifyFile(path, each) ||
            !(each == identity))
            continue;
        if (name[0] == '.')
            ++hidden;
        else if (other.empty())
            other = path;
    }
    ::lstat(entry.c_str(), &st);
    if (other.empty() && st.st_nlink <= 1 + hidden)
        return std::string();
    const std::string kind = CDeckNamedFiles::IsDeckName(chosen) ? "deck" : "layer file";
    return chosen + (other.empty() ? ": it is one file with another " + kind + " (a hard link) elsewhere"
                                   : ": it is one file with " + other + ", another " + kind + " (a hard link)") +
           ". The " + owner + " would be written over that " + kind + " and its files. Save the " + owner +
           " under another name.";
}

bool COwnFiles::LinksIntoAnotherFolder(const std::string& path)
{
    const std::string entry = ResolveWriteEntry(path);
    return IsSymbolicLink(entry) && PathFolder(ResolveWritePath(path)) != PathFolder(entry);
}

std::string COwnFiles::Refusal(const CFileTransaction& files) const
{
    std::string refusal;
    for (const std::string& path : files.StagedPaths()) {
        const std::string reason = StagedRefusalOf(path);
        if (!reason.empty())
            refusal += (refusal.empty() ? "" : "\n") + reason;
    }
    return refusal;
}

std::vector<COwnFiles::Replaced> COwnFiles::ForeignReplaced(const CFileTransaction& files, const COtherDecks* others,
                                                            const std::vector<std::string>& copies) const
{
    std::vector<Replaced> foreign;
    for (const std::string& path : files.StagedPaths()) {
        FileIdentity identity;
        if (!IdentifyFile(path, identity) ||
            (m_files.count(identity) > 0 && !(m_askShared && others && others->Names(path))))
            continue;
        Replaced replaced{ResolveWritePath(path), others ? others->Owners(path) : std::vector<std::string>{}, path};
        // A file of the user's that keeps its bytes loses nothing; one another deck names stays
        // that deck's whatever it holds. Equal bytes do not make a file under an include copy's name
        // the deck's: taken over, it would be rewritten by the deck's next save.
        const bool copy = std::any_of(copies.begin(), copies.end(),
                                      [&](const std::string& each) { return IsSameWriteTarget(each, path); });
        std::string onDisk, staged;
        if (replaced.owners.empty() && !copy && ReadFileBytes(replaced.path, kMaxLayerFileBytes, onDisk) &&
            files.Read(path, staged) && onDisk == staged)
            continue;
        foreign.push_back(std::move(replaced));
    }
    return foreign;
}

std::string COwnFiles::QuestionText(const std::vector<Replaced>& replaced, OnNo onNo) const
{
    std::string text = "The save would replace ";
    text += replaced.size() == 1 ? "this file, which is not one of the " + m_owner + "'s files:"
                                 : "these files, which are not files of the " + m_owner + ":";
    for (const Replaced& file : replaced) {
        text += "\n" + file.path;
        if (!file.owners.empty())
            text += kNamedBy + Join(file.owners, ", ") + ")";
    }
    text += "\nReplace ";
    text += replaced.size() == 1 ? "it?" : "them?";
    if (onNo == OnNo::namesApart)
        text += replaced.size() == 1 ? " No saves the " + m_owner + "'s copy under a name of its own."
                                     : " No saves the " + m_owner + "'s copies under names of their own.";
    else if (onNo == OnNo::savesNothing)
        text += " No saves nothing.";
    return text;
}

std::string COwnFiles::TakenNamesRefusal(const CFileTransaction& files, const COtherDecks& others) const
{
    std::string refusal;
    for (const std::string& path : files.StagedPaths()) {
        FileIdentity identity;
        if (IdentifyFile(path, identity) || Holds(path))
            continue;
        const std::vector<std::string> owners = others.Owners(path);
        if (!owners.empty())
            refusal += (refusal.empty() ? "" : "\n") + path + ": " + Join(owners, ", ") +
                       " looks for a file of this name (its reader matches names whatever their case) and would read this one in its place.";
    }
    return refusal.empty() ? refusal : refusal + " Save the " + m_owner + " in another folder.";
}

bool COwnFiles::ConfirmReplacing(const CFileTransaction& files, const COtherDecks* others,
                                 const IncludeCopies& includeCopies, std::vector<std::string>* renamed) const
{
    std::string refusal = Refusal(files);
    if (refusal.empty() && others)
        refusal = TakenNamesRefusal(files, *others);
    if (!refusal.empty()) {
        AfxMessageBox(std::string(kCantCreate) + "\n" + refusal, MB_OK);
        return false;
    }
    const std::vector<Replaced> foreign = ForeignReplaced(files, others, includeCopies.copies);
    if (foreign.empty())
        return true;
    const auto among = [](const std::vector<std::string>& paths, const Replaced& file) {
        return std::any_of(paths.begin(), paths.end(),
                           [&](const std::string& path) { return IsSameWriteTarget(path, file.staged); });
    };
    const bool renaming = renamed && std::all_of(foreign.begin(), foreign.end(), [&](const Replaced& file) {
        return among(includeCopies.copies, file) && !among(includeCopies.fixed, file);
    });
    const bool copyAsked = std::any_of(foreign.begin(), foreign.end(),
                                       [&](const Replaced& file) { return among(includeCopies.copies, file); });
    const OnNo onNo = renaming ? OnNo::namesApart : copyAsked ? OnNo::savesNothing : OnNo::unsaid;
    if (AfxMessageBox(QuestionText(foreign, onNo), MB_YESNO | MB_ICONQUESTION) == IDYES)
        return true;
    if (renaming)
        for (const Replaced& file : foreign)
            renamed->push_back(file.staged);
    return false;
}
