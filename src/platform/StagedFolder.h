#pragma once
// A folder of many files that appears whole or not at all: what a series writes (one folder per
// point, each with its files) is built under a temporary name beside its target and put in place
// by one rename once every file is written, so a full disk or a failing device part-way leaves
// nothing that looks like a finished folder.
//
// The temporary folder is ".<name>.staging-XXXXXX" in the target's parent folder (the same file
// system, so the rename never copies), with the mode a plain new folder gets. An earlier folder of
// the target's name is kept until the new one is complete: Commit first renames it aside
// (".<name>.old-XXXXXX/<name>"), then renames the new folder into its place, and only then removes
// the old one; a rename that fails puts the old folder back. Renames go through the installable
// FileCalls() service (FileCalls.h), so tests can make them fail. Destroying the object before
// Commit removes the temporary folder with everything in it.
//
// A run killed part-way leaves its hidden folders behind, and one killed between Commit's two
// renames leaves no target at all, the earlier folder only aside. SettleLeftovers, called before
// a run chooses its target, puts such an earlier folder back and removes the rest. A run holds a
// lock on each of its hidden folders while it lasts, so that settling leaves a running one alone.
//
//     CStagedFolder staged;
//     if (!staged.Create(parent + name)) { ...staged.ErrorText()... }
//     ... write files below staged.Path() ...
//     if (!staged.Commit()) { ...staged.ErrorText()... }

#include <string>

class CStagedFolder {
public:
    CStagedFolder() = default;
    ~CStagedFolder();
    CStagedFolder(const CStagedFolder&) = delete;
    CStagedFolder& operator=(const CStagedFolder&) = delete;

    // Makes the temporary folder for target (a folder path, with or without a trailing separator).
    // A missing parent folder is made too, and removed again by Abort when nothing else was put
    // into it. False with ErrorText when the target has no name of its own ("", ".", "..") or a
    // folder cannot be made.
    bool Create(const std::string& target);
    // The temporary folder, ending in "/"; "" before Create and after Commit or Abort.
    const std::string& Path() const { return m_path; }
    // The target, native, without a trailing separator.
    const std::string& Target() const { return m_target; }

    // Puts the folder in place of the target (see above); false with ErrorText when it could not,
    // the target then being what it was. The temporary folder is gone either way.
    bool Commit();
    // Removes the temporary folder with everything in it, and the parent folder Create made when
    // it is empty; the target stays as it was.
    void Abort();

    const std::string& ErrorText() const { return m_strError; }

    // Settles what runs killed part-way left in parent (a folder, with or without a trailing
    // separator), for every target name: where no entry of the target's name is there and an
    // earlier folder of that name lies aside, it is put back (the newest, should there be several);
    // every other temporary and aside folder is removed. Only entries whose names have exactly the
    // form a run gives them (a hidden name, the mark, six letters or digits) are touched, only
    // folders (never a link, nothing outside parent), and none a running CStagedFolder holds.
    // False with errorText naming it when an earlier folder could not be put back: it then stays
    // where it is, and nothing should replace its target.
    static bool SettleLeftovers(const std::string& parent, std::string& errorText);

private:
    // Makes a fresh folder in the target's parent named after it and the mark (".<name>.<mark>-XXXXXX").
    bool MakeTempName(const char* mark, std::string& path);
    void RemoveMadeParent();
    void Unlock();

    std::string m_target;
    std::string m_path;
    std::string m_madeParent;  // the parent folder Create made, until Commit
    std::string m_strError;
    int m_lockFd = -1;  // the temporary folder's lock, held until Commit or Abort
};
