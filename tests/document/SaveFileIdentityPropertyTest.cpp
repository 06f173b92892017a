// Which files a save writes, over generated folder layouts and steps. A layout holds the example
// deck and, at random, files of the user's under the names a save would write (some differing only
// in case), symbolic links to a file outside the folder, to nothing and to the example's own
// files, linked subfolders, an earlier save of the same deck where the next one goes, and a row of
// a z-segment's ".layer" file moved into a file it includes, under such a name. A step
// is a Save, a Save As beside the deck under another name, into another folder or onto the deck
// itself through a linked folder, after a Layer Cut, its Undo or its Redo; every question is
// answered No, or every question Yes. Whatever the layout:
//   - a save that did not happen changed nothing, and No to a question is a save that did not happen;
//   - a file that existed changed only when it was the deck at the target or a file that deck
//     named, or a question named it by its real path; each file is named once, in one question;
//   - a new file is one the saved deck names, made in the folder saved into;
//   - the deck saved is there under the name chosen and names only files that exist, and after a
//     Save As under another name none of them is a file the deck the document came from names;
//   - the deck saved last opens again, as the device that was saved.

#include "CommandIds.h"
#include "SavePropertyFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Named apart: the test sources are compiled several to a unit.
namespace save_identity_property {
namespace {

namespace fs = std::filesystem;

// Each seed gives its own layouts and steps; the later ones once found saves that wrote one file
// over another, or shared one with the deck saved from.
const std::vector<unsigned> kSeeds = {67031, 88, 135, 1004};
const int kLayouts = 36;
const int kStepsPerLayout = 3;

const char* const kTitles[] = {"new", "flare1", "flare2", "FLARE", "flare", "laser"};
const char* const kEndings[] = {".sol", ".layer", "1.layer", "2.layer", "3.layer", "1.gain", "2.gain", "3.gain"};
// Endings of the files a z-segment's ".layer" file may include: names a save writes, and others.
const char* const kIncludeEndings[] = {".layer", "2.layer", "3.layer", ".gain", "2.gain", ".doping", ".mater", ".inc"};

// A z-segment's ".layer" file and, with includes, the files it includes, by their real paths. The
// reader looks for an included file from the folder the deck names the ".layer" file in, also
// when that name is a link to a file elsewhere.
void AddLayerFile(const std::string& layer, bool includes, std::vector<std::string>& files)
{
    files.push_back(RealPath(layer));
    std::error_code error;
    if (!includes || !fs::is_regular_file(layer, error))
        return;
    static const std::regex include(R"(^\s*include\b.*\bfile=(\S+))");
    const std::string folder = fs::path(layer).parent_path().string() + "/";
    std::istringstream lines(FileBytes(layer));
    std::string line;
    std::smatch found;
    while (std::getline(lines, line))
        if (std::regex_search(line, found, include))
            files.push_back(RealPath(folder + found[1].str()));
}

// The deck and the files a deck on disk names ("load_mesh" by its ".layer" file, "include"), in
// its folder, and with includes the files its ".layer" files include, by their real paths; nothing
// when there is no deck there.
std::vector<std::string> DeckFiles(const std::string& deck, bool includes = true)
{
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::is_regular_file(deck, error))
        return files;
    files.push_back(RealPath(deck));
    // The deck reader looks in the folder the deck really lies in.
    const std::string folder = fs::path(files.front()).parent_path().string() + "/";
    static const std::regex mesh(R"(^\s*load_mesh\b.*\bmesh_inf=(\S+))");
    static const std::regex include(R"(^\s*include\b.*\bfile=(\S+))");
    std::istringstream lines(FileBytes(deck));
    std::string line;
    std::smatch found;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, found, mesh))
            AddLayerFile(folder + found[1].str().substr(0, found[1].str().find('.')) + ".layer", includes, files);
        else if (std::regex_search(line, found, include))
            files.push_back(RealPath(folder + found[1].str()));
    }
    return files;
}

class SaveFileIdentityProperty : public SavePropertyFixture {
protected:
    // The cuts left from the seed before count no more.
    void Seeded(unsigned seed) override
    {
        SavePropertyFixture::Seeded(seed);
        std::fill(std::begin(cuts), std::end(cuts), 0);
    }

    // The example in flare/, the folders dst/, dst/inner/ and outside/, the links lflare -> flare
    // and ldst -> dst, and at random: an earlier save of the deck, files and links of the user's
    // under names a save writes, linked subfolders. Opens the example, through lflare at times.
    void MakeLayout() override
    {
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        StageExample("flare");
        MakeFolders("flare");
        if (Chance(40))
            MoveRowIntoInclude();
        if (Chance(40))
            MakeEarlierSave();
        for (int count = 1 + Pick(6); count > 0; --count)
            AddUsersFile();
        if (Chance(40))
            Link("../outside/sub", "dst/sub");
        if (Chance(30))
            Link("../outside", "flare/inc");
        const std::string opened = Chance(30) ? "lflare/flare.sol" : "flare/flare.sol";
        log << " | open " << opened;
        ASSERT_TRUE(doc().OnOpenDocument(work.File(opened)));
        std::fill(std::begin(cuts), std::end(cuts), 0);
    }

    // The first row of a z-segment's file goes into a file it includes in its place, named as a
    // file a save may write.
    void MoveRowIntoInclude()
    {
        const std::string layer = "flare/flare" + std::to_string(1 + Pick(3)) + ".layer";
        const std::string name = PickOf(kTitles) + PickOf(kIncludeEndings);
        if (fs::exists(fs::symlink_status(work.File("flare/" + name))))
            return;
        std::string text = FileBytes(work.File(layer));
        const std::size_t first = text.find("layer_mater");
        const std::size_t rowEnd = text.find("\r\n", text.find("\nlayer ", first) + 1);
        ASSERT_TRUE(first != std::string::npos && rowEnd != std::string::npos) << layer;
        log << " include " << name << " in " << layer;
        work.Write("flare/" + name, text.substr(first, rowEnd + 2 - first));
        text.replace(first, rowEnd + 2 - first, "include file=" + name + "\r\n");
        work.Write(layer, text);
    }

    void MakeEarlierSave()
    {
        const std::string deck = PickOf({"dst", "dst/inner", "flare"}) + "/" + PickOf(kTitles) + ".sol";
        if (fs::exists(work.File(deck)))
            return;
        log << " earlier " << deck;
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        if (Chance(50))
            CutLayer();
        // A file a z-segment includes may have the name of a file of that deck: the save refuses it.
        if (!SaveAnswering(deck, work.File(deck), IDYES)) {
            ASSERT_EQ(answering.texts.size(), 1u) << log.str();
            ASSERT_EQ(answering.texts[0].rfind("Can't create file!", 0), 0u) << answering.texts[0];
            log << " (refused)";
        }
        answering.texts.clear();
    }

    void AddUsersFile()
    {
        const std::string folder = PickOf({"flare", "dst", "dst/inner"});
        std::string name = PickOf(kTitles) + PickOf(kEndings);
        if (Chance(30))
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        const std::string entry = folder + "/" + name;
        if (fs::exists(fs::symlink_status(work.File(entry))))
            return;
        const std::string up = folder == "dst/inner" ? "../../" : "../";
        switch (Pick(4)) {
        case 0:
            WriteUsersFile(entry, name);
            break;
        case 1:
            Link(up + "outside/p.layer", entry);
            break;
        case 2:
            Link(up + "outside/none" + std::to_string(Pick(1000)) + ".layer", entry);
            break;
        default:
            Link(up + "flare/" + PickOf({"flare2.layer", "flare3.layer", "flare1.gain", "flare.sol"}), entry);
            break;
        }
    }

    // A Layer Cut in a z-segment with layers to spare (the example's columns hold three).
    void CutLayer() override
    {
        int zseg = Pick(3);
        for (int tries = 0; tries < 3 && cuts[zseg] >= 2; ++tries)
            zseg = (zseg + 1) % 3;
        if (cuts[zseg] >= 2)
            return;
        ++cuts[zseg];
        log << " cut" << zseg + 1;
        g_nCurZSeg = zseg + 1;
        doc().SetSelection(zseg, 0, 1);
        doc().OnCommand(ID_LAYER_CUT);
    }

    // The deck path a step saves to: the document's own, another title beside it, a deck in
    // another folder, or the document's own through the other spelling of its folder.
    std::string Target(const std::string& current)
    {
        const std::string folder = current.substr(0, current.rfind('/'));
        switch (Pick(4)) {
        case 0:
            return "";
        case 1:
            return folder + "/" + PickOf(kTitles) + ".sol";
        case 2:
            return PickOf({"dst", "dst/inner", "ldst", "flare"}) + "/" + PickOf(kTitles) + ".sol";
        default:
            return Respelled(current, "flare");
        }
    }

    // One step with its checks; the answer for every question is answer.
    void Step(int answer, bool last) override
    {
        Edit({{}, {kCut}, {kCut, kUndo}, {kCut, kUndo, kRedo}, {kUndo}, {kRedo}});
        const std::string current = Relative(doc().GetPathName());
        const std::string target = Target(current);
        const std::string deck = work.File(target.empty() ? current : target);
        log << (target.empty() ? " | save" : " | save as " + target) << (answer == IDYES ? " yes" : " no");
        SCOPED_TRACE(log.str());

        const std::string source = work.File(current);
        std::set<std::pair<dev_t, ino_t>> sourceFiles;
        // Without what its ".layer" files include: a file of the user's that two decks include
        // is no file of either.
        for (const std::string& file : DeckFiles(source, false))
            sourceFiles.insert(Identity(file));
        sourceFiles.erase({0, 0});

        const JudgedSave step = SaveJudged(target, deck, answer, DeckFiles(deck));
        if (!step.saved)
            return;
        EXPECT_TRUE(fs::is_regular_file(deck)) << "saved, but there is no deck " << deck << "\n" << Where(deck);
        // The folder the deck really lies in: the chosen folder, or where a link chosen leads.
        const std::string chosenFolder = fs::path(RealPath(deck)).parent_path().string();
        const std::vector<std::string> savedList = DeckFiles(deck);
        const std::set<std::string> savedFiles(savedList.begin(), savedList.end());
        for (const std::string& name : ChangedFiles(step.before, step.after)) {
            const auto was = step.realBefore.find(name);
            if (was != step.realBefore.end()) {
                EXPECT_TRUE(step.own.count(was->second) > 0 || step.named.count(was->second) > 0)
                    << name << " (" << was->second << ") changed unasked\n" << Where(deck);
                // A file outside that the deck at the target names (through a link a question
                // named at an earlier save) is the deck's own.
                EXPECT_TRUE(IsBelow(was->second, chosenFolder) || step.named.count(was->second) > 0 ||
                            step.own.count(was->second) > 0)
                    << name << " changed outside the folder saved into";
                continue;
            }
            if (name.back() == '/')
                continue;
            const std::string real = RealPath(work.File(name));
            EXPECT_TRUE(IsBelow(real, chosenFolder)) << name << " made outside the folder saved into";
            EXPECT_TRUE(savedFiles.count(real) > 0) << name << " made, but the saved deck does not name it";
        }
        for (const std::string& file : savedList) {
            EXPECT_TRUE(fs::is_regular_file(file)) << "the saved deck names " << file << ", which is missing";
            if (RealPath(deck) != RealPath(source))
                EXPECT_EQ(sourceFiles.count(Identity(file)), 0u) << file << " is a file of " << current << " too";
        }
        if (last) {
            const std::string device = DeviceLayers(doc());
            ASSERT_TRUE(doc().OnOpenDocument(deck)) << ::testing::PrintToString(answering.texts);
            EXPECT_EQ(g_nZSegCount, 3);
            EXPECT_EQ(DeviceLayers(doc()), device) << "the saved deck reads back as another device";
        }
    }

    // Where the document saves its z-segments and what the saved deck names, for a failure's message.
    std::string Where(const std::string& deck)
    {
        std::string where = "z-segment files:";
        for (int zseg = 0; zseg < 3; ++zseg)
            where += " " + Relative(Seg(zseg).m_strLayerFile);
        where += "\nthe deck names:";
        for (const std::string& file : DeckFiles(deck))
            where += " " + file;
        return where + "\nshown: " + ::testing::PrintToString(answering.texts);
    }

    int cuts[3] = {0, 0, 0};
};

}  // namespace
}  // namespace save_identity_property

using save_identity_property::SaveFileIdentityProperty;

TEST_F(SaveFileIdentityProperty, ASaveReplacesOnlyTheTargetDecksFilesAndTheFilesItAskedAbout)
{
    Run(save_identity_property::kSeeds, save_identity_property::kLayouts, save_identity_property::kStepsPerLayout);
}
