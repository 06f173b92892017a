#pragma once
// The intent record of one save on the disk (FileSetRecord.h), locked while the save that made it
// runs. A save makes it before any other file, empty, and gives each of its hidden files the
// record's six unique characters: a save cut off at any point leaves no hidden file that its
// record does not name, whole or cut short, and the next settling of the folder removes them
// (FileSetRecovery.h). A save of several files fills it at its commit point; a save of one file
// leaves it empty and removes it once its file is in place or gone.

#include <string>

class CIntentRecordFile {
public:
    CIntentRecordFile() = default;
    ~CIntentRecordFile();
    CIntentRecordFile(const CIntentRecordFile&) = delete;
    CIntentRecordFile& operator=(const CIntentRecordFile&) = delete;

    // Makes the empty record in folder (ending in "/", or "" for the current folder), named after
    // the first file of the save there; false with the system's reason.
    bool Create(const std::string& folder, const std::string& firstName, std::string& reason);
    // The six unique characters of the record's name.
    std::string UniquePart() const;
    // Writes, syncs and closes the record's text. On failure the record stays until the files it
    // names are gone (Remove).
    bool Write(const std::string& text, std::string& reason);
    const std::string& Path() const { return m_path; }
    bool IsMade() const { return !m_path.empty(); }
    // Removes the record and ends its lock; false when it is still there.
    bool Remove();

private:
    std::string m_path;
    int m_fd = -1;
    int m_lockFd = -1;

    void CloseHandles();
};
