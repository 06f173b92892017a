#pragma once
// A folder of many files that appears whole or not at all: what a series writes (one folder per
// point, each with its files) is built under a temporary name beside its target and put in place
// by one rename once every file is written, so a full disk or a failing device part-way leaves
// nothing that looks like a finished folder.
//
// The temporary folder is ".<name>.staging-XXXXXX" in the target's parent folder (the same file
// system, so the rename never copies). An earlier folder of the target's name is kept until the
// new one is complete: Commit first renames it aside (".<name>.old-XXXXXX"), then renames the new
// folder into its place, and only then removes the old one; a rename that fails puts the old
// folder back. Renames go through the installable FileCalls() service (FileCalls.h), so tests can
// make them fail. Destroying the object before Commit removes the temporary folder with
// everything in it.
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

private:
    // Makes a fresh folder in the target's parent named after it and the mark (".<name>.<mark>-XXXXXX").
    bool MakeTempName(const char* mark, std::string& path);
    void RemoveMadeParent();

    std::string m_target;
    std::string m_path;
    std::string m_madeParent;  // the parent folder Create made, until Commit
    std::string m_strError;
};
