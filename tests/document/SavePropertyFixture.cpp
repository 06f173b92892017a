#include "SavePropertyFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

SavePropertyFixture::SavePropertyFixture() { SetUserPrompts(&answering); }

SavePropertyFixture::~SavePropertyFixture() { SetUserPrompts(&prompts); }

void SavePropertyFixture::Link(const std::string& target, const std::string& link)
{
    std::error_code error;
    std::filesystem::create_symlink(target, work.File(link), error);
    ASSERT_FALSE(error) << link << ": " << error.message();
    log << " link " << link << "->" << target;
}

std::string SavePropertyFixture::Relative(const std::string& path) const
{
    return std::filesystem::path(path).lexically_relative(work.Path()).generic_string();
}

void SavePropertyFixture::MakeFolders(const std::string& source)
{
    for (const char* folder : {"dst/inner", "outside/sub"})
        std::filesystem::create_directories(work.File(folder));
    work.Write("outside/p.layer", "$ a layer file of the user's, outside the folders saved into\r\n");
    Link(source, "l" + source);
    Link("dst", "ldst");
}

void SavePropertyFixture::WriteUsersFile(const std::string& entry, const std::string& name)
{
    log << " file " << entry;
    work.Write(entry, "$ the user's own " + name + " #" + std::to_string(Pick(1000)) + "\r\n");
}

std::string SavePropertyFixture::Respelled(const std::string& path, const std::string& source)
{
    const std::map<std::string, std::string> spelled = {
        {source, "l" + source}, {"l" + source, source}, {"dst", "ldst"}, {"ldst", "dst"}};
    const std::string top = path.substr(0, path.find('/'));
    return spelled.count(top) ? spelled.at(top) + path.substr(top.size()) : "";
}

void SavePropertyFixture::Edit(const std::vector<std::vector<EditStep>>& edits)
{
    for (const EditStep step : edits[static_cast<std::size_t>(Pick(static_cast<int>(edits.size())))]) {
        if (step == kCut) {
            CutLayer();
        } else if (step == kUndo) {
            log << " undo";
            doc().OnEditUndo();
        } else {
            log << " redo";
            doc().OnEditRedo();
        }
    }
}

bool SavePropertyFixture::SaveAnswering(const std::string& target, const std::string& path, int answer)
{
    answering.texts.clear();
    answering.answer = answer;
    if (target.empty()) {
        doc().SetModifiedFlag();
        return doc().OnFileSave();
    }
    answering.chosen = path;
    return doc().OnFileSaveAs();
}

SavePropertyFixture::JudgedSave SavePropertyFixture::SaveJudged(const std::string& target, const std::string& path,
                                                                int answer, const std::vector<std::string>& own)
{
    JudgedSave step;
    step.before = TreeBytes(work.Path());
    step.realBefore = RealPathsOf(step.before, work.Path());
    step.own.insert(own.begin(), own.end());
    step.saved = SaveAnswering(target, path, answer);
    step.after = TreeBytes(work.Path());
    step.named = CheckQuestions(answering.texts, step.realBefore, step.own);
    if (!step.saved)
        EXPECT_EQ(ChangedFiles(step.before, step.after), std::vector<std::string>{});
    else
        EXPECT_TRUE(answer == IDYES || step.named.empty()) << "saved after No";
    return step;
}

void SavePropertyFixture::Run(const std::vector<unsigned>& seeds, int layouts, int steps)
{
    for (const unsigned seed : seeds) {
        Seeded(seed);
        for (int layout = 0; layout < layouts; ++layout) {
            log.str("");
            log << "seed " << seed << ", layout " << layout << ":";
            MakeLayout();
            if (HasFatalFailure())
                return;
            for (int step = 0; step < steps; ++step) {
                Step(Chance(50) ? IDYES : IDNO, step + 1 == steps);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}
