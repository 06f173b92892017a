#pragma once
// The frame the property tests of which files a save writes share: a seeded stream of choices, a
// log of what was done (the trace of every failure), the folders and links of a layout in the work
// folder, one save with every question answered alike, and the run of layouts and steps per seed.

#include "SaveIdentityChecks.h"
#include "TreeDecks.h"

#include <cstddef>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

class SavePropertyFixture : public SaveFilesFixture {
protected:
    SavePropertyFixture();
    ~SavePropertyFixture() override;

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool Chance(int percent) { return Pick(100) < percent; }
    template <std::size_t N>
    std::string PickOf(const char* const (&names)[N])
    {
        return names[Pick(static_cast<int>(N))];
    }

    // A symbolic link at link (from the work folder) to target.
    void Link(const std::string& target, const std::string& link);
    std::string Relative(const std::string& path) const;
    // Beside the folder `source` the document is read from: the folders dst/inner/ and
    // outside/sub/, a file of the user's outside/p.layer, and the links l<source> -> source and
    // ldst -> dst.
    void MakeFolders(const std::string& source);

    // A file of the user's at entry (from the work folder), its text told apart by a number.
    void WriteUsersFile(const std::string& entry, const std::string& name);
    // The path from the work folder spelled through the other name of its top folder: source and
    // l<source>, dst and ldst; "" when its top folder is none of them.
    static std::string Respelled(const std::string& path, const std::string& source);

    enum EditStep { kCut, kUndo, kRedo };
    // One edit picked at random from the table: each a run of Layer Cuts, Undos and Redos.
    void Edit(const std::vector<std::vector<EditStep>>& edits);
    // A Layer Cut as the test makes one (logged).
    virtual void CutLayer() = 0;

    // A Save when target is "", else a Save As to path; every question is answered `answer`.
    // True when the document saved.
    bool SaveAnswering(const std::string& target, const std::string& path, int answer);

    // A step's save and what it is judged by: the work folder before and after it, the real path
    // of each entry there before, the files of the document at the target (own) and the files the
    // questions named, by their real paths.
    struct JudgedSave {
        bool saved = false;
        SavedTree before, after;
        std::map<std::string, std::string> realBefore;
        std::set<std::string> own, named;
    };
    // SaveAnswering with the checks every step shares: the questions asked (CheckQuestions), a
    // save that did not happen changed nothing, and No to a question is a save that did not happen;
    // and over every deck of the work folder (TreeDecks.h), whichever the save started from:
    //   - a deck's files (the deck and every file it names) keep their bytes, unless the deck at
    //     the target named the file before (and no other deck did, or the save is in place), or a
    //     question named it and was answered Yes, and the deck names the same files after (a new
    //     file is not found in place of one); a name chosen as a link to another file than the
    //     document's leaves that file another's (a deck's, a ".layer" file's or the user's);
    //   - nothing is written outside the folder the deck saved really lies in;
    //   - the deck saved names no file another deck names that the save wrote (a new inode), unless
    //     it named the file before (alone, or saved in place), or a question named it and was
    //     answered Yes;
    //   - a question names with each file only decks that name it, and every one of them that lies
    //     beside the file or the deck saved, in a folder beside the deck saved's, or is the deck
    //     the document came from;
    //   - a question names a file another deck names only under a name the save cannot choose: the
    //     file chosen, or the copy of a file the document's files include, under its include's name.
    JudgedSave SaveJudged(const std::string& target, const std::string& path, int answer,
                          const std::vector<std::string>& own);
    // A save that went on after No: only copies of included files were asked about, and the save
    // named them apart, changing none of the files named.
    void ExpectSavedApartAfterNo(const JudgedSave& step, const std::string& path);
    // The path with its folder lower-cased and its file name as it is.
    static std::string FolderIgnoringCase(const std::string& path);
    // True when a question says that No saves the copies it asks about under names of their own.
    static bool PromisesNamesApart(const std::string& question);
    // No to the questions of a save did what the first of them said: saved the copies under names
    // of their own, or saved nothing.
    void ExpectNoAsPromised(const JudgedSave& step);

    // Per seed (after Seeded), `layouts` layouts each with `steps` steps, to the first fatal failure.
    void Run(const std::vector<unsigned>& seeds, int layouts, int steps);
    virtual void Seeded(unsigned seed) { random.seed(seed); }
    virtual void MakeLayout() = 0;
    virtual void Step(int answer, bool last) = 0;

    // The checks over every deck of the work folder, for a save from the deck at source to the
    // deck at path (real paths), whose own files were `own` before it and which could name none
    // but the `fixed` ones apart.
    void CheckEveryDeck(const TreeDecks& before, const std::map<std::string, FileState>& states,
                        const JudgedSave& step, const std::string& source, const std::string& path,
                        const std::set<std::string>& own, const std::set<std::string>& fixed, int answer);

    EveryQuestionAnswered answering;
    std::mt19937 random;
    std::ostringstream log;
};
