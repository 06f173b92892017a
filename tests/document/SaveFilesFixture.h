#pragma once
// A document for the tests of which files a save writes: the shipped macros, a scripted sheet
// runner, a folder of its own to save into and the example deck staged there; and the ways those
// tests look at a folder: every file below it with its bytes, the files a question names, the files
// a step changed.

#include "support/DocFixture.h"
#include "support/FakeSheetRunner.h"
#include "support/TempFolder.h"
#include "textfiles/MacroList.h"

#include <map>
#include <string>
#include <vector>

// Every file and folder below root by its path from there (a folder ends with "/", a symbolic
// link is "-> " and where it leads, not followed), with its bytes.
using SavedTree = std::map<std::string, std::string>;
SavedTree TreeBytes(const std::string& root);
// The files a question of the save names, in its order.
std::vector<std::string> ListedFiles(const std::string& question);
// The decks the question says name each of those files, in its order (none for a file of the
// user's that no deck names).
std::vector<std::vector<std::string>> ListedOwners(const std::string& question);
// The entries of `after` that are not in `before` as they were: new, changed or removed.
std::vector<std::string> ChangedFiles(const SavedTree& before, const SavedTree& after);

class SaveFilesFixture : public DocFixture {
protected:
    SaveFilesFixture();

    // The example deck in work/<folder>/; the path of its deck.
    std::string StageExample(const std::string& folder = "flare");
    std::string OpenExample();
    // Save As under path; the question about files of the user's, if asked, answered with answer.
    bool SaveAs(const std::string& path, int answer);
    // The one message the last command showed.
    std::string OnlyText() const;

    CMacroList macros;
    FakeSheetRunner sheets;
    TempFolder work;
};
