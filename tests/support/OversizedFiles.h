#pragma once
// Files that a read with a limit must refuse at once, without taking their size in memory: a
// sparse file one byte past the limit (it says its size, and costs nothing on disk), a FIFO (it
// would wait for a writer for ever), and, where this system lets a process read it,
// /proc/self/pagemap, which says it holds nothing and gives bytes far past any limit.

#include <cstddef>
#include <string>
#include <vector>

// What a read with the limit of a ".layer" file says of a file past it.
inline const char kLargerThanALayerFile[] = "It is larger than 256 MB.";

struct OversizedFile {
    std::string name;     // for the test's trace
    std::string path;
    std::string refusal;  // what the read says of it
};

// Makes the sparse file and the FIFO in folder (names starting with prefix) for the limit; a file
// past the limit is to be refused with tooLarge ("It is larger than 256 MB.").
std::vector<OversizedFile> OversizedFiles(const std::string& folder, std::size_t limit, const std::string& tooLarge,
                                          const std::string& prefix = "oversized");
