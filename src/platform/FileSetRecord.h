#pragma once
// The intent record of a file set being put in place (FileTransaction.h): a small hidden file
// beside the files that names, for every file of the set, its target, the temporary file that holds
// its new bytes, the second name its old file is kept under, and the size and hash of the new
// bytes. Once the record is on the disk the save counts as made: whoever finds the record finishes
// it (FileSetRecovery.h). The record ends with a checksum of itself, so a record cut short by a
// crash while it was written is told from a whole one.
//
//     tessaron file set 1
//     files 2
//     5:a.sol 22:.a.sol.saving-Ab12Cd 19:.a.sol.old-Ab12Cd 812 9f0c...
//     7:a.layer 24:.a.layer.saving-Xy34Zw 0: 4096 03ab...
//     check 5e1f...
//
// Names are given with their length, so any byte may occur in them. An empty kept name: the
// target did not exist.
//
// A save may also place files in folders below the record's folder (a deck whose ".layer" file
// includes "inc/sub/cladding.inc"): such a file is named from the record's folder down
// ("inc/sub/cladding.inc"), and its temporary and kept files lie beside it ("inc/sub/.cladding.inc.
// saving-Ab12Cd"), so that one record commits the whole set and the settling of the deck's folder
// finds it.
//
// A record is a file anyone who can write to the folder can make (its checksum only tells a record
// cut short from a whole one), and finishing it renames and removes the files it names. So a
// record is acted on only when it has the form the commit itself writes (HasCommitForm): every name
// a plain file name in the record's own folder or in a folder below it (never "..", ".", an empty
// step or a whole path), the temporary and kept names those of their target in its folder, the
// record named after its first target, which lies in the record's folder. The recovery checks on
// the disk that no folder on the way is a link (FileSetRecovery.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFileSetRecord {
public:
    struct Entry {
        std::string target;  // a file name in the record's folder
        std::string temp;
        std::string kept;    // "" when the target did not exist before the save
        std::uint64_t size = 0;
        std::uint64_t hash = 0;
    };

    // The part of a record's name before its six unique characters: ".<name>.commit-".
    static std::string NamePrefix(const std::string& firstTargetName);
    // Whether a folder entry's name is that of a record (".<something>.commit-" and six characters).
    static bool IsRecordName(const std::string& name);
    // The part of the name an old file is kept under while a save runs before its six unique
    // characters: ".<name>.old-".
    static std::string KeptNamePrefix(const std::string& targetName);
    // Whether a name is that of a hidden file a save leaves while it runs: ".<name>.saving-" or
    // ".<name>.old-" and six characters.
    static bool IsLeftoverName(const std::string& name);
    // Whether a name is that of any hidden file of a save (its record too): such a file, left by a
    // save that was cut off, is no file of a device, and a copy of the device's folder passes it.
    static bool IsSaveName(const std::string& name) { return IsRecordName(name) || IsLeftoverName(name); }
    // A name of one file in a folder: not empty, no separator, no NUL, not "." or "..".
    static bool IsPlainName(const std::string& name);
    // The folder part of a name in a record ("inc/sub/" of "inc/sub/a.inc", "" of "a.inc"), which
    // ends in "/"; the rest is the file's own name.
    static std::string SubfolderOf(const std::string& name);

    // A hash of bytes, for telling a file's new bytes from its old ones.
    static std::uint64_t Hash(const void* data, std::size_t size);

    // The record's text.
    static std::string Encode(const std::vector<Entry>& entries);
    // False when the bytes are not a whole record (cut short, changed, or not a record at all).
    static bool Decode(const std::string& bytes, std::vector<Entry>& entries);
    // Whether bytes are what a record holds while it is made: nothing yet, or a start of its first
    // line, or more. A file of a record's name that holds anything else is not one a save made.
    static bool BeginsAsRecord(const std::string& bytes);

    // Whether decoded entries, read from the record named recordName, are what a commit writes:
    // at least one entry; every target a plain name, or plain names of folders and a plain name
    // joined by "/", none of them the name of a record or of a save's hidden file, no two targets
    // alike; every temporary name the target's ".saving-" name and every kept name (when there is
    // one) its ".old-" name in the target's folder, each with six letters or digits as the system
    // makes them; and the record's name that of the first target's record, that target in the
    // record's own folder. The names are checked as text only: the caller checks what they name
    // on the disk.
    static bool HasCommitForm(const std::string& recordName, const std::vector<Entry>& entries);
};
