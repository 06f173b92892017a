#pragma once
// Folder and file routines. Paths may use "\" or "/"; they are made native when used.

#include <cstddef>
#include <string>
#include <vector>

// True when the path names an existing file or folder.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// True when the path names one regular file (a link is followed) that this process may read: not a
// folder, a pipe or a device, which a reader would refuse or wait on.
bool ReadableFileExists(const std::string& path);
// True when both paths name one existing file (through a symbolic link too).
bool IsSameFile(const std::string& a, const std::string& b);

// What a file is, whatever path spells it: its device and inode.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator<(const FileIdentity& other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};
// The identity of the file or folder a write of the path goes to (ResolveWritePath: the name exactly
// as given, links followed); false when there is none.
bool IdentifyFile(const std::string& path, FileIdentity& identity);
// True when writes of both paths go to one file: the same file when it exists, else the same name
// in the same real folder; false when either is empty.
bool IsSameWriteTarget(const std::string& a, const std::string& b);
// A path to the file from the folder ("" for the current one), with "/" between its parts; "" when
// there is none an include statement can hold (its value ends at the first blank, TAB, line break
// or "&"). A file that is a symbolic link is named by the link itself, never by where it leads.
std::string PathFromFolder(const std::string& folder, const std::string& file);

// Creates every folder along the path that does not exist yet, outermost first. With
// endsWithFileName the last component is a file name and is not created; the result tells whether
// the folder of the file exists afterwards. Otherwise the whole path is created as a folder and the
// result tells whether it exists.
bool MakeDirectoryPath(const std::string& path, bool endsWithFileName);

// Appends the files (not folders) of a folder whose name matches "*." + extension, ignoring case
// ("" or "*" lists every file), sorted by name. fullPaths gives folder + separator + name, else the
// bare name. The list is not emptied first; true when it holds at least one text afterwards.
bool ListFolderFiles(const std::string& folder, const std::string& extension, std::vector<std::string>& list,
                     bool fullPaths);
// Appends the bare names of the sub-folders of a folder, sorted; same result rule.
bool ListSubfolders(const std::string& folder, std::vector<std::string>& list);

// Copies a file's bytes (written safely, see FileIO.h), a file of at most maxBytes. With
// failIfExists an existing target is left alone and the result is false.
bool CopyFileBytes(const std::string& from, const std::string& to, std::size_t maxBytes, bool failIfExists = false);
bool DeleteFilePath(const std::string& path);
// The mode bits a new file or folder gets when these are asked for: those the process's umask
// leaves, as open and mkdir give them.
unsigned CreationMode(unsigned requested);
// Removes a folder only when it holds nothing; false when it is not there or not empty.
bool RemoveEmptyFolder(const std::string& path);
// Last modification time in seconds since 1970 (UTC); false when the status cannot be read.
bool FileModificationTime(const std::string& path, long long& seconds);
