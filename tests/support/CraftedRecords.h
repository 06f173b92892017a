#pragma once
// Intent records of a save made by hand, as anyone who can write to a folder can plant one beside
// a file (their checksum is no secret): each is whole, and a recovery that believed it would
// rename or remove files outside the record's folder, through a link, or files of the folder that
// no save wrote. The tests plant them in a tree of their own:
//
//     root/x, root/outside/x, root/outside/y   files a record tries to reach
//     root/deck/                                the record's folder, holding the file `first`
//
// and check that the recovery leaves every file as it was and the record where it is.

#include "platform/FileSetRecord.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

struct CraftedRecord {
    const char* name;
    // Plants the record, and the files and links it names, in root + "/deck/" beside the existing
    // file `first` (a plain name); returns the record's path.
    std::function<std::string(const std::string& root, const std::string& first)> plant;
};

void PrintTo(const CraftedRecord& record, std::ostream* os);

// An entry of a record for a file that is to hold bytes.
CFileSetRecord::Entry RecordEntry(const std::string& target, const std::string& temp, const std::string& kept,
                                  const std::string& bytes);

// Every crafted record: a name leading to the parent folder, a whole path, a name through a linked
// sub-folder, a target, kept file or record that is a link, temporary and kept names of a form no
// save writes.
const std::vector<CraftedRecord>& CraftedRecords();

// Writes the files outside the deck folder (root/x, root/outside/x and root/outside/y) and makes
// root/deck.
void WriteOutsideFiles(const std::string& root);

// Every entry below root by its path relative to root: a file by its bytes, a link by where it
// leads, a folder as such. Links are not followed.
std::map<std::string, std::string> TreeState(const std::string& root);
// The same without the entries of root/deck.
std::map<std::string, std::string> OutsideState(const std::string& root);
