#pragma once
// The files that a save's ".layer" files include, followed through the files those include in
// turn, by the paths a reader of the saved files reaches them at. Each text is taken as the save
// leaves it: what the save's file set stages for it, or else what is on disk.

#include <string>
#include <vector>

class CFileTransaction;

class CSavedIncludes {
public:
    // The included files of layerFiles, each once; a file that cannot be read adds nothing more.
    static std::vector<std::string> Of(const CFileTransaction& files, const std::vector<std::string>& layerFiles);
    // The same, each path as the include statements spell it once: two spellings of one file (a
    // link beside it, another folder's path) are both listed, although the file is followed once.
    static std::vector<std::string> Named(const CFileTransaction& files, const std::vector<std::string>& layerFiles);

private:
    static void Follow(const CFileTransaction& files, const std::string& path, int depth,
                       std::vector<std::string>& found, std::vector<std::string>* named);
};
