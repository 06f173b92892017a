#pragma once
// The copies of included files that one save puts beside the files it writes, over all of them: by
// the path each copy goes to, the file it is made from. Two z-segments read from different folders
// may each include a file of one name ("clad.inc" beside each of them): copied beside the deck
// under that one name, one text would take the other's place, and a z-segment would read the other
// one's layers. The second copy is named apart instead, and its include statement names it so. The
// files the document's z-segment files read their includes from are held as copies of themselves:
// no copy of another file takes the place of one of them (a deck saved in place reads its own).
//
// Files are told apart by what they are (IsSameFile): one file reached by two spellings is copied
// once, under one name.

#include <functional>
#include <map>
#include <set>
#include <string>

class CLoadContext;

class CIncludeCopyPlan {
public:
    // Whether a name apart is taken besides the copies planned here (an entry of that name is there,
    // another deck looks for a file of it, the save writes another file under it); the name is
    // given as the copy's path.
    using NameTaken = std::function<bool(const std::string& path)>;
    // By the path a copy goes to (as a write of it goes), the file it is made from.
    using Copies = std::map<std::string, std::string>;

    explicit CIncludeCopyPlan(NameTaken taken = nullptr);

    // Where no copy can go, given as the copy's path: a write there would be refused (a link, a
    // folder, a device or a read-only file under the name, a folder of the name that is a file or
    // leads out of the saved file's folder), or another deck looks for a file of that name. A copy
    // that would go there is named apart instead: its name is one the save gives, not one the user
    // chose, and a refusal would leave the deck unsaved for a name the user never picked.
    void SetBlocked(NameTaken blocked) { m_blocked = std::move(blocked); }
    // The saved file's folder as the system knows it (with its "/"): a copy whose write would go
    // out of it (through a linked folder, to the very file it is made from or to any other) goes
    // under a name apart, where the reader of the saved file finds it in that folder. The file the
    // link leads to is another folder's, perhaps another deck's.
    void KeepWithin(const std::string& realFolder) { m_within = realFolder; }
    // True when a write of path would go out of the folder given to KeepWithin.
    bool LeadsOut(const std::string& path) const;
    // The path is one the save writes a file of its own to (the saved file, a z-segment's file or
    // a companion file): no copy takes its place.
    void Reserve(const std::string& path);

    // Each file the include statements of the loaded lines reach (and those their files include in
    // turn), held as a copy of itself.
    void HoldIncludedFiles(const CLoadContext& loaded);
    // The copy at path is made from the file at source.
    void Plan(const std::string& path, const std::string& source);
    // True when no copy of source may go to path: it is planned as the copy of another file, the
    // save writes a file of its own there (Reserve), or a copy cannot go there (SetBlocked).
    bool HeldByAnother(const std::string& path, const std::string& source) const;
    // A name from folder, for a copy that may not go to folder + name: its title numbered on
    // ("clad.inc" to "clad_1.inc", "clad_1.inc" to "clad_2.inc") past every copy planned, every name
    // reserved, blocked or taken and every entry there of any kind, by exact name. When a folder of
    // the name is there as no plain folder (a file, a link), no file can be made in it: that
    // folder's name is numbered on instead ("inc/clad.inc" to "inc_1/clad.inc").
    std::string NameApart(const std::string& folder, const std::string& name) const;
    // The first name numbered on from path's (as NameApart numbers) whose path in path's folder
    // isFree accepts: the one numbering the saves use for the copies they name apart.
    static std::string NumberedOn(const std::string& path, const std::function<bool(const std::string&)>& isFree);

    // True when a copy (or an included file held as itself) goes to path.
    bool Holds(const std::string& path) const;
    const Copies& Planned() const { return m_copies; }
    // Back to what was planned when Planned gave copies (a copy given up).
    void ReturnTo(const Copies& copies) { m_copies = copies; }

private:
    void HoldIncludedFiles(const std::string& folder, const std::string& name, const CLoadContext& loaded, int depth);

    // True when no copy goes to path whatever it is made from: reserved, blocked or taken.
    bool Unavailable(const std::string& path) const;

    NameTaken m_taken;
    NameTaken m_blocked;
    std::string m_within;              // see KeepWithin
    std::set<std::string> m_reserved;  // as a write of each goes
    Copies m_copies;
};
