#pragma once
// The frame the property tests of which files a save writes share: a seeded stream of choices, a
// log of what was done (the trace of every failure), the folders and links of a layout in the work
// folder, one save with every question answered alike, and the run of layouts and steps per seed.

#include "SaveIdentityChecks.h"

#include <cstddef>
#include <random>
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

    void Undo();
    void Redo();
    // A Save when target is "", else a Save As to path; every question is answered `answer`.
    // True when the document saved.
    bool SaveAnswering(const std::string& target, const std::string& path, int answer);

    // Per seed (after Seeded), `layouts` layouts each with `steps` steps, to the first fatal failure.
    void Run(const std::vector<unsigned>& seeds, int layouts, int steps);
    virtual void Seeded(unsigned seed) { random.seed(seed); }
    virtual void MakeLayout() = 0;
    virtual void Step(int answer, bool last) = 0;

    EveryQuestionAnswered answering;
    std::mt19937 random;
    std::ostringstream log;
};
