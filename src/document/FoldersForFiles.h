#pragma once
// The folders a save's files go into. An included file that a saved ".layer" file needs beside it
// may lie in a folder below it that is not there yet ("inc/cladding.inc"). Such folders are made
// only once the save goes ahead, after every question, just before the files are put in place,
// and removed again when the files could not be written: a save that is cancelled or fails leaves
// no trace. Only folders below the saved file's own folder are made; that one must be there, as a
// save into a folder that does not exist fails.

#include <string>
#include <vector>

class CFileTransaction;

class CFoldersForFiles {
public:
    // Makes the folders below savedFile's folder that the staged files need and commits the files; false with the failures ("path:
    // reason" a line) when the folders or the files could not be put in place, and then nothing of
    // the save is left (the folders it made are removed).
    static bool Commit(CFileTransaction& files, const std::string& savedFile, std::string& failure);

    // Makes the missing folders below the saved file's folder of every staged file, outermost
    // first; false with the folder and the reason when one cannot be made (those made are removed
    // again).
    bool Make(const CFileTransaction& files, const std::string& savedFile, std::string& failure);
    // Removes the folders Make made, innermost first; one that holds anything by now stays.
    void RemoveMade();

private:
    std::vector<std::string> m_made;
};
