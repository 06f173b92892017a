#pragma once
// Settling a folder after a save of a file set that was cut off (FileTransaction.h). Before a file
// of the folder is opened, and before a save writes into it, every intent record found there is
// dealt with:
//   - a whole record whose files are each either still waiting under their temporary name or
//     already in place is carried out: the remaining renames are made, the folder synced, the
//     record removed (the save is finished);
//   - a whole record whose temporary file is gone without its target holding the new bytes is
//     undone: files already renamed get their kept old files back, the temporary files and the
//     record are removed (the old files stand);
//   - a record cut short (its checksum does not match, or it is still empty) is removed with the
//     temporary and kept files of its save: nothing was renamed before it was whole. A save makes
//     its record before any other file and gives each of its hidden files the record's six unique
//     characters (".a.layer.saving-Ab12Cd" of ".a.sol.commit-Ab12Cd"), so the record names them
//     even before it holds their names; they are looked for beside it and in the folders below it
//     (a deck's included files in "inc/sub/"), never through a link;
//   - a record that is not what the commit writes (a name outside the folder, through a link, or
//     not of the commit's form; not a regular file; too large to be one; unreadable; bytes that do
//     not begin as a record does) is ignored:
//     nothing it names is changed, and it stays, for the caller to say so.
// Nothing else is removed: a hidden file that only has the form of a save's name (".x.gain.old-
// backup") and no record names is the user's, and a deck may include it. A record that a running
// save holds (its lock) is left alone.
//
// A folder where that cannot be done (read-only, a rename refused) is reported with the record
// and the reason, and nothing more is removed there, so that the record can still be dealt with.

#include <string>
#include <vector>

class CFileSetRecovery {
public:
    // What a recovery did.
    struct Report {
        std::vector<std::string> finished;  // files a finished save put in place
        std::vector<std::string> undone;    // files an undone save left (or put back) as they were
        int cutRecords = 0;                 // records cut short, removed
        int sweptLeftovers = 0;             // hidden files of saves cut short that their record named, removed
        std::vector<std::string> ignoredRecords;  // records left alone (see above), their paths
        std::string refusedRecord;          // a record that could not be dealt with ("" when none)
        std::string refusedReason;

        bool Refused() const { return !refusedRecord.empty(); }
        bool Ignored() const { return !ignoredRecords.empty(); }
        bool DidSomething() const { return !finished.empty() || !undone.empty() || cutRecords > 0; }
        // A line for the status bar: what was finished or undone ("" when nothing was).
        std::string StatusText() const;
        // The message of a folder that could not be settled, naming the record and the reason.
        std::string RefusalText() const;
        // The message of records that were ignored, naming each.
        std::string IgnoredText() const;
        // Takes in what the recovery of another folder did.
        void Add(const Report& other);
    };

    // Settles the folder ("" is the current folder; a trailing "/" is optional).
    static Report RecoverFolder(const std::string& folder);
};
