#pragma once
// The files a deck or a ".layer" file on disk names, found as its reader finds them: a deck's
// z-segment ".layer" files (one per "load_mesh" statement, after its mesh file's name) and the
// files its include statements name, each in the deck's own folder; and, of every file named, the
// files it includes, followed through the files those include in turn. A ".layer" file names the
// files it includes. A file that is not there with its exact name is looked for ignoring case, as
// the reader does; one not found at all is still named, by the path the reader would look for.

#include <string>
#include <vector>

class CDeckNamedFiles {
public:
    // True when the open takes the file at path for a deck (its name holds ".sol").
    static bool IsDeckName(const std::string& path);
    // The files the deck or ".layer" file at path names (not the file itself), each once; nothing
    // when it cannot be read.
    static std::vector<std::string> Of(const std::string& path);
    // The same files as the statements spell them, each spelling once: a name found only ignoring
    // case is given as written, the name a new file would take the found one's place under.
    static std::vector<std::string> Spelled(const std::string& path);
};
