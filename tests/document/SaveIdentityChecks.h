#pragma once
// What the property tests of which files a save writes share: a prompt that answers every question
// alike, files told apart by their real paths, the device as its layers say, and the check of the
// questions a save asked.

#include "SaveFilesFixture.h"
#include "platform/UserPrompts.h"

#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Answers every Yes/No question with one answer and every other message OK, gives the file the
// step chooses to the save dialog, and keeps the texts shown.
class EveryQuestionAnswered : public IUserPrompts {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    bool FileDialog(FileDialogRequest& request) override;

    int answer = IDYES;
    std::string chosen;
    std::vector<std::string> texts;
};

// The path with every link and "." or ".." resolved, as far as it exists.
std::string RealPath(const std::string& path);
// True when the real path lies below the real folder.
bool IsBelow(const std::string& real, const std::string& folder);
// What a file is, whatever path spells it; {0, 0} when there is none.
std::pair<dev_t, ino_t> Identity(const std::string& path);
// The real path of every entry of a tree taken below root.
std::map<std::string, std::string> RealPathsOf(const SavedTree& tree, const std::string& root);

// The device as its layers say: per z-segment, the columns and each layer's macro. Not the
// thicknesses: a file gives one to each row, and after a Layer Cut a column's layers need not
// line up with the rows of the others. Nor a column's void layers on top, which fill the rows a
// file has beyond the column's own.
std::string DeviceLayers(CTessaronDoc& doc);

// The files the questions among texts named, by their real paths: each a file that existed and
// was no file of the document at the target (own), named once in the one question.
std::set<std::string> CheckQuestions(const std::vector<std::string>& texts,
                                     const std::map<std::string, std::string>& realBefore,
                                     const std::set<std::string>& own);
