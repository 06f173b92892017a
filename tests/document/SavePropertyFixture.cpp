#include "SavePropertyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
    const std::string source = doc().GetPathName().empty() ? std::string() : RealPath(doc().GetPathName());
    const TreeDecks decks = TreeDecks::Find(work.Path());
    // The deck at the target and the files it names: the save's own. A name chosen as a link to
    // another file than the document's is not that file: a deck or a ".layer" file there stays
    // another's, and any other file is the user's.
    const std::string real = RealPath(path);
    std::set<std::string> targets;
    if (!std::filesystem::is_symlink(path) || real == source) {
        targets = TreeDecks::NamedBy(real);
        targets.insert(real);
    }
    // The names a save may not choose apart: the file chosen, and the copies of the files the
    // document's z-segment files include, under the names their include statements give.
    // A folder of such a name that is there only in another case is where the copy goes (both
    // spellings are kept, the folder's ignoring case).
    std::set<std::string> fixed = {real};
    for (int zseg = 0; zseg < g_nZSegCount; ++zseg)
        for (const std::string& name : IncludedNames(Seg(zseg).m_strLayerFile)) {
            const std::string copy = RealPath((std::filesystem::path(real).parent_path() / name).string());
            fixed.insert(copy);
            fixed.insert(FolderIgnoringCase(copy));
        }
    std::map<std::string, FileState> states;
    for (const auto& [deck, record] : decks.All()) {
        states[deck] = StateOf(deck);
        for (const std::string& file : record.named)
            states[file] = StateOf(file);
    }
    step.saved = SaveAnswering(target, path, answer);
    step.after = TreeBytes(work.Path());
    step.named = CheckQuestions(answering.texts, step.realBefore, step.own);
    if (answer == IDNO)
        ExpectNoAsPromised(step);
    if (!step.saved)
        EXPECT_EQ(ChangedFiles(step.before, step.after), std::vector<std::string>{});
    else if (answer != IDYES && !step.named.empty())
        ExpectSavedApartAfterNo(step, path);
    CheckEveryDeck(decks, states, step, source, real, targets, fixed, answer);
    return step;
}

std::string SavePropertyFixture::FolderIgnoringCase(const std::string& path)
{
    const std::filesystem::path p(path);
    std::string folder = p.parent_path().string();
    std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return std::tolower(c); });
    return folder + "/" + p.filename().string();
}

bool SavePropertyFixture::PromisesNamesApart(const std::string& question)
{
    return question.find(" No saves the deck's cop") != std::string::npos ||
           question.find(" No saves the document's cop") != std::string::npos;
}

void SavePropertyFixture::ExpectNoAsPromised(const JudgedSave& step)
{
    // The first question is the one the user answers knowing nothing else: what it says No does,
    // No does. A question that says nothing of No saves nothing either.
    for (const std::string& text : answering.texts)
        if (text.rfind("The save would replace ", 0) == 0) {
            EXPECT_EQ(step.saved, PromisesNamesApart(text)) << "after No to:\n" << text;
            break;
        }
}

void SavePropertyFixture::ExpectSavedApartAfterNo(const JudgedSave& step, const std::string& path)
{
    // Only a question whose No saves copies under names of their own may end in a save; then no
    // file it named changed, and the deck saved names none of them.
    for (const std::string& text : answering.texts)
        if (text.rfind("The save would replace ", 0) == 0)
            EXPECT_TRUE(PromisesNamesApart(text)) << "saved after No to:\n" << text;
    const std::vector<std::string> changed = ChangedFiles(step.before, step.after);
    const std::set<std::string> named = TreeDecks::NamedBy(path);
    for (const std::string& file : step.named) {
        EXPECT_EQ(named.count(file), 0u) << path << " names " << file << " after No";
        for (const std::string& entry : changed) {
            const auto was = step.realBefore.find(entry);
            EXPECT_TRUE(was == step.realBefore.end() || was->second != file) << file << " changed after No";
        }
    }
}

void SavePropertyFixture::CheckEveryDeck(const TreeDecks& before, const std::map<std::string, FileState>& states,
                                         const JudgedSave& step, const std::string& source, const std::string& path,
                                         const std::set<std::string>& own, const std::set<std::string>& fixed,
                                         int answer)
{
    const auto agreed = [&](const std::string& file) { return answer == IDYES && step.named.count(file) > 0; };
    // The file at the target and the files it names are the save's own; but one that another deck
    // names too stays that deck's as well, unless the save is in place: saved over another file,
    // the save asks before it rewrites a file that file shared with a third.
    const bool inPlace = path == source;
    const auto owned = [&](const std::string& file) {
        return own.count(file) > 0 && (inPlace || before.Owners(file, own).empty());
    };
    for (const auto& [deck, record] : before.All()) {
        if (deck == path && own.count(path) > 0)
            continue;
        std::set<std::string> files = record.named;
        files.insert(deck);
        bool kept = true;
        for (const std::string& file : files) {
            const FileState now = StateOf(file);
            const FileState& was = states.at(file);
            const bool allowed = owned(file) || agreed(file);
            kept = kept && !allowed;
            EXPECT_TRUE((now.exists == was.exists && now.bytes == was.bytes) || allowed)
                << file << ", a file of " << deck << ", changed unasked";
        }
        // A new file may be found in place of one the deck names (a name in another case).
        if (kept && StateOf(deck).exists)
            EXPECT_EQ(TreeDecks::NamedBy(deck), record.named) << deck << " now reads other files";
    }
    // Nothing is written outside the folder of the deck saved, where its name really leads.
    const std::string savedFolder = std::filesystem::path(path).parent_path().string();
    for (const std::string& entry : ChangedFiles(step.before, step.after)) {
        const auto was = step.realBefore.find(entry);
        const std::string real = was != step.realBefore.end() ? was->second : RealPath(work.File(entry));
        EXPECT_TRUE(IsBelow(real, savedFolder)) << real << " was written, outside " << savedFolder;
    }
    if (step.saved) {
        for (const std::string& file : TreeDecks::NamedBy(path)) {
            const auto was = states.find(file);
            const bool written = was == states.end() || !(StateOf(file).identity == was->second.identity);
            if (!written || owned(file) || agreed(file))
                continue;
            const std::set<std::string> owners = before.Owners(file, {path});
            EXPECT_TRUE(owners.empty()) << path << " took over " << file << ", a file of "
                                        << ::testing::PrintToString(owners);
        }
    }
    for (const std::string& text : answering.texts) {
        const std::vector<std::string> files = ListedFiles(text);
        const std::vector<std::vector<std::string>> listed = ListedOwners(text);
        for (std::size_t i = 0; i < files.size() && text.rfind("The save would replace ", 0) == 0; ++i) {
            const std::set<std::string> owners = before.Owners(files[i], own);
            EXPECT_TRUE(owners.empty() || fixed.count(files[i]) > 0 || fixed.count(FolderIgnoringCase(files[i])) > 0)
                << "asked about " << files[i] << ", a file of " << ::testing::PrintToString(owners)
                << ", under a name the save chose itself";
            const std::set<std::string> named(listed[i].begin(), listed[i].end());
            const std::set<std::string> alike = before.OwnersByIdentity(files[i], own);
            for (const std::string& deck : named)
                EXPECT_TRUE(alike.count(deck) > 0) << deck << " named as a deck of " << files[i] << ", which it is not";
            for (const std::string& deck : owners) {
                const std::string folder = std::filesystem::path(deck).parent_path().string();
                // Beside the file or the deck saved, in a folder beside the deck saved's, or the source.
                const std::filesystem::path saved = std::filesystem::path(path).parent_path();
                const bool beside = folder == std::filesystem::path(files[i]).parent_path().string() ||
                                    folder == saved.string() ||
                                    std::filesystem::path(folder).parent_path() == saved.parent_path() ||
                                    deck == source;
                // A z-segment file is said through the deck it is part of.
                const bool said = named.count(deck) > 0 ||
                                  std::any_of(named.begin(), named.end(), [&](const std::string& d) {
                                      return TreeDecks::NamedBy(d).count(deck) > 0;
                                  });
                EXPECT_TRUE(!beside || said) << deck << " names " << files[i] << ", but the question "
                                             << "does not say so:\n" << text;
            }
        }
    }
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
