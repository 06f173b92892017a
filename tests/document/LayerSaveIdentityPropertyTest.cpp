// Which files the builder's save of a ".layer" document writes, over generated folder layouts and
// steps. A layout holds the example ridge in src/, some of its rows moved into files it includes
// (beside it, in a subfolder, outside, one including another; under names a save writes, other
// titles, names differing only in case), and at random files of the user's under the names a save
// would write, symbolic links to a file outside, to nothing and to the document's own files, linked
// subfolders, and an earlier save of the document. A step is a Save, a Save As beside the file
// under another name, into another folder, onto the file itself through a linked folder or onto a
// link, after a Layer Cut or its Undo; every question is answered No, or every question Yes. Between
// steps the user now and then changes by hand a file of rows that the document's file no longer
// includes (one of the folder it was read from, after a Save As into another).
// Whatever the layout:
//   - a save that did not happen changed nothing and said why, and No to a question is a save that
//     did not happen;
//   - a file that existed changed only when it was the file at the target or a file that file
//     includes, or a question named it by its real path and the saved file includes it; each file
//     is named once, in one question;
//   - a new file is one the saved file includes, made in the folder saved into;
//   - the saved file is there under the name chosen and every file it includes exists;
//   - the saved file opens again, as the device that was saved.

#include "CommandIds.h"
#include "SavePropertyFixture.h"
#include "platform/Path.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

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
#include <vector>

// Named apart: the test sources are compiled several to a unit.
namespace layer_save_identity {
namespace {

namespace fs = std::filesystem;

// Each seed gives its own layouts and steps; these once found saves over a file the document
// includes (through a link, or a name that differs only in case) that left a file including itself.
const std::vector<unsigned> kSeeds = {1042, 152};
const int kLayouts = 30;
const int kStepsPerLayout = 3;
const int kRows = 5;  // of the example ridge

const char* const kTitles[] = {"new", "ridge", "RIDGE", "clad", "Clad", "cap"};
const char* const kEndings[] = {".layer", ".inc", "2.layer"};
// Where a moved row's file lies, from the document's folder.
const char* const kIncludeFolders[] = {"", "", "inc/", "../outside/"};

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += lines[i] + "\r\n";
    return text;
}

// The rows of a ".layer" text: from the first material statement of a row to its "layer" statement.
std::vector<std::pair<std::size_t, std::size_t>> Rows(const std::vector<std::string>& lines)
{
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    std::size_t start = std::string::npos;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("layer_mater", 0) == 0 && start == std::string::npos)
            start = i;
        else if ((lines[i].rfind("layer ", 0) == 0 || lines[i].rfind("layer\t", 0) == 0) && start != std::string::npos) {
            rows.emplace_back(start, i + 1);
            start = std::string::npos;
        }
    }
    return rows;
}

// A ".layer" file and the files its includes name, each from the including file's folder as the
// reader finds it (ignoring case when no file has the name's exact case), by their real paths.
void AddLayerFile(const std::string& path, int depth, std::vector<std::string>& files)
{
    const std::string real = RealPath(path);
    if (std::find(files.begin(), files.end(), real) != files.end()) {
        // Listed again when it is the first file, which includes itself so.
        if (real == files.front())
            files.push_back(real);
        return;
    }
    files.push_back(real);
    std::error_code error;
    if (depth > 8 || !fs::is_regular_file(path, error))
        return;
    static const std::regex include(R"(^\s*include\b.*\bfile=(\S+))");
    const std::string folder = fs::path(path).parent_path().string() + "/";
    std::istringstream lines(FileBytes(path));
    std::string line;
    std::smatch found;
    while (std::getline(lines, line))
        if (std::regex_search(line, found, include))
            AddLayerFile(ResolveExistingPath(folder + found[1].str()), depth + 1, files);
}

std::vector<std::string> LayerFiles(const std::string& layer)
{
    std::vector<std::string> files;
    AddLayerFile(layer, 0, files);
    return files;
}

class LayerSaveIdentityProperty : public SavePropertyFixture {
protected:
    LayerSaveIdentityProperty() { app.mode3d = false; }

    void Seeded(unsigned seed) override
    {
        SavePropertyFixture::Seeded(seed);
        userRandom.seed(seed);
    }

    // The user's hand edits draw from a stream of their own, so that the layouts and steps of a
    // seed stay those it was chosen for.
    bool UserChance(int percent) { return std::uniform_int_distribution<int>(0, 99)(userRandom) < percent; }
    bool Taken(const std::string& entry) const
    {
        std::error_code error;
        return fs::exists(fs::symlink_status(work.File(entry), error));
    }

    // The ridge in src/, the folders dst/, dst/inner/ and outside/, the links lsrc -> src and
    // ldst -> dst, and at random: rows moved into included files, linked subfolders, an earlier
    // save, files and links of the user's under names a save writes. Opens the ridge, through lsrc
    // at times.
    void MakeLayout() override
    {
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        includes.clear();
        work.Write("src/ridge.layer", ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"));
        MakeFolders("src");
        if (Chance(25))
            Link("../outside/sub", "src/inc");
        for (int count = Chance(85) ? 1 + Pick(2) : 0; count > 0; --count)
            MoveRowsIntoInclude();
        if (Chance(30))
            Link("../outside/sub", "dst/inc");
        if (Chance(40))
            MakeEarlierSave();
        for (int count = 1 + Pick(8); count > 0; --count)
            AddUsersFile();
        const std::string opened = Chance(30) ? "lsrc/ridge.layer" : "src/ridge.layer";
        log << " | open " << opened;
        answering.texts.clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File(opened))) << log.str() << ::testing::PrintToString(answering.texts);
        cuts = 0;
    }

    // A name for a file an include statement names, from folder; "" when that file exists.
    std::string IncludeName(const std::string& folder, const std::string& subfolder)
    {
        const std::string name = subfolder + PickOf(kTitles) + PickOf(kEndings);
        // Made first: a name with ".." is looked for through it.
        fs::create_directories(work.File(folder + subfolder));
        // A name the reader would find as another file, ignoring case, is taken too.
        const std::string found = ResolveExistingPath(work.File(folder + name));
        std::error_code error;
        return fs::exists(fs::symlink_status(found, error)) ? std::string() : name;
    }

    // One or two rows of the ridge go into a file it includes in their place; at times the last of
    // them goes on into a file that file includes.
    void MoveRowsIntoInclude()
    {
        std::vector<std::string> lines = Lines(work.Read("src/ridge.layer"));
        const auto rows = Rows(lines);
        if (rows.empty())
            return;
        const std::size_t first = static_cast<std::size_t>(Pick(static_cast<int>(rows.size())));
        std::size_t last = first + 1 < rows.size() && Chance(30) ? first + 1 : first;
        // An include between the rows stays in the document: moved, it would name its file from
        // another folder.
        for (std::size_t i = rows[first].second; i < rows[last].first; ++i)
            if (lines[i].rfind("include", 0) == 0)
                last = first;
        const std::string name = IncludeName("src/", PickOf(kIncludeFolders));
        if (name.empty())
            return;
        std::string moved = Joined(lines, rows[first].first, rows[last].second);
        const std::string file = "src/" + name;
        const std::string includeFolder = file.substr(0, file.rfind('/') + 1);
        if (Chance(30)) {
            const std::string nested = IncludeName(includeFolder, Chance(20) ? "../" : "");
            // Not the file itself, also as a reader ignoring case finds it.
            if (!nested.empty() && Upper(nested) != Upper(name.substr(name.rfind('/') + 1))) {
                const std::string rowText = Joined(lines, rows[last].first, rows[last].second);
                moved = moved.substr(0, moved.size() - rowText.size()) + "include file=" + nested + "\r\n";
                work.Write(includeFolder + nested, rowText);
                includes.push_back(includeFolder + nested);
                log << " include " << nested << " in " << name;
            }
        }
        work.Write(file, moved);
        includes.push_back(file);
        // The file as named by a system that ignores case.
        const std::string statement = Chance(10) ? Upper(name) : name;
        log << " include " << statement << " in ridge.layer";
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(rows[first].first),
                    lines.begin() + static_cast<std::ptrdiff_t>(rows[last].second));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(rows[first].first), "include file=" + statement);
        work.Write("src/ridge.layer", Joined(lines, 0, lines.size()));
    }

    void MakeEarlierSave()
    {
        const std::string file = PickOf({"dst", "dst/inner", "src"}) + "/" + PickOf(kTitles) + ".layer";
        if (Taken(file))
            return;
        log << " earlier " << file;
        ASSERT_TRUE(doc().OnOpenDocument(work.File("src/ridge.layer")));
        if (Chance(50))
            CutLayer();
        if (!SaveAnswering(file, work.File(file), IDYES))
            log << " (refused: " << ::testing::PrintToString(answering.texts) << ")";
        answering.texts.clear();
    }

    void AddUsersFile()
    {
        const std::string folder = PickOf({"src", "dst", "dst/inner", "src", "dst"});
        std::string name = PickOf({"", "", "inc/"}) + PickOf(kTitles) + PickOf(kEndings);
        // Often where a Save As into that folder copies an included file.
        std::vector<std::string> copied;
        for (const std::string& include : includes)
            if (include.rfind("src/", 0) == 0 && include.find("..") == std::string::npos)
                copied.push_back(include.substr(4));
        if (folder != "src" && !copied.empty() && Chance(50))
            name = copied[static_cast<std::size_t>(Pick(static_cast<int>(copied.size())))];
        // Beside the document, a name its includes find ignoring case would be read in their place.
        if (folder != "src" && Chance(30))
            name = Upper(name);
        const std::string entry = folder + "/" + name;
        std::error_code error;
        if (Taken(entry) || (folder == "src" && fs::exists(fs::symlink_status(ResolveExistingPath(work.File(entry)), error))))
            return;
        fs::create_directories(fs::path(work.File(entry)).parent_path());
        switch (Pick(4)) {
        case 0:
            WriteUsersFile(entry, name);
            break;
        case 1:
            Link(work.File("outside/p.layer"), entry);
            break;
        case 2:
            Link(work.File("outside/none" + std::to_string(Pick(1000)) + ".layer"), entry);
            break;
        default: {
            std::vector<std::string> own = includes;
            own.push_back("src/ridge.layer");
            Link(work.File(own[static_cast<std::size_t>(Pick(static_cast<int>(own.size())))]), entry);
            break;
        }
        }
    }

    // A Layer Cut of a layer low in a column (a column keeps two of the ridge's rows at least).
    void CutLayer() override
    {
        if (cuts >= kRows - 2)
            return;
        ++cuts;
        const int column = Pick(3);
        log << " cut" << column + 1;
        g_nCurZSeg = 1;
        doc().SetSelection(0, column, Pick(2));
        doc().OnCommand(ID_LAYER_CUT);
    }

    // A symbolic link of the user's named as a ".layer" file in a folder saved into; "" when none.
    std::string UsersLink()
    {
        std::vector<std::string> links;
        for (const char* folder : {"src", "dst", "dst/inner"})
            for (const fs::directory_entry& entry : fs::directory_iterator(work.File(folder)))
                if (entry.is_symlink() && PathNamesKind(entry.path().filename().string(), ".layer"))
                    links.push_back(Relative(entry.path().string()));
        std::sort(links.begin(), links.end());
        return links.empty() ? std::string() : links[static_cast<std::size_t>(Pick(static_cast<int>(links.size())))];
    }

    // The path a step saves to: the document's own, another title beside it, a file in another
    // folder, the document's own through the other spelling of its folder, or a link of the user's.
    std::string Target(const std::string& current)
    {
        const std::string folder = current.substr(0, current.rfind('/'));
        switch (Pick(5)) {
        case 0:
            return "";
        case 1:
            return folder + "/" + PickOf(kTitles) + ".layer";
        case 2:
            return PickOf({"dst", "dst/inner", "ldst", "src", "lsrc"}) + "/" + PickOf(kTitles) + ".layer";
        case 3:
            return Respelled(current, "src");
        default:
            return UsersLink();
        }
    }

    // The user goes on with the files of the folder the document was read from, once a save has
    // left them: a file of rows the document's file no longer includes is changed by hand. Nothing
    // the document saves after that may read those rows.
    void ChangeLeftIncludes()
    {
        const std::string current = doc().GetPathName();
        if (!fs::is_regular_file(current))
            return;
        const std::vector<std::string> reached = LayerFiles(current);
        std::set<std::string> real;
        // As the reader finds them: ignoring case.
        for (const std::string& path : reached)
            real.insert(Upper(RealPath(path)));
        for (const std::string& include : includes) {
            const std::string path = work.File(include);
            if (!fs::is_regular_file(path) || real.count(Upper(RealPath(path))) > 0 || !UserChance(50))
                continue;
            log << " user changes " << include;
            leftChanged = true;
            const std::string text = FileBytes(path);
            work.Write(include, std::regex_replace(text, std::regex(R"(\bd=[0-9.]+)"), "d=7.25"));
        }
    }

    // One step with its checks; the answer for every question is answer.
    void Step(int answer, bool) override
    {
        Edit({{}, {kCut}, {kCut, kUndo}, {kUndo}});
        leftChanged = false;
        ChangeLeftIncludes();
        const std::string current = Relative(doc().GetPathName());
        const std::string target = Target(current);
        const std::string file = work.File(target.empty() ? current : target);
        log << (target.empty() ? " | save" : " | save as " + target) << (answer == IDYES ? " yes" : " no");
        SCOPED_TRACE(log.str());

        const JudgedSave step = SaveJudged(target, file, answer, LayerFiles(file));
        if (!step.saved) {
            EXPECT_FALSE(answering.texts.empty()) << "not saved, and nothing said why";
            EXPECT_EQ(Relative(doc().GetPathName()), current);
            return;
        }
        EXPECT_EQ(doc().GetPathName(), file);
        EXPECT_TRUE(fs::is_regular_file(file)) << "saved, but there is no file " << file << "\n" << Where(file);
        // The folder the file really lies in: the chosen folder, or where a link chosen leads.
        const std::string chosenFolder = fs::path(RealPath(file)).parent_path().string();
        const std::vector<std::string> savedList = LayerFiles(file);
        const std::set<std::string> savedFiles(savedList.begin(), savedList.end());
        for (const std::string& name : ChangedFiles(step.before, step.after)) {
            const auto was = step.realBefore.find(name);
            if (was != step.realBefore.end()) {
                EXPECT_TRUE(step.own.count(was->second) > 0 ||
                            (step.named.count(was->second) > 0 && savedFiles.count(was->second) > 0))
                    << name << " (" << was->second << ") changed unasked\n" << Where(file);
                EXPECT_TRUE(IsBelow(was->second, chosenFolder) || step.named.count(was->second) > 0 ||
                            step.own.count(was->second) > 0)
                    << name << " changed outside the folder saved into";
                continue;
            }
            if (name.back() == '/')
                continue;
            const std::string real = RealPath(work.File(name));
            EXPECT_TRUE(IsBelow(real, chosenFolder)) << name << " made outside the folder saved into\n" << Where(file);
            EXPECT_TRUE(savedFiles.count(real) > 0) << name << " made, but the saved file does not include it\n"
                                                    << Where(file);
        }
        EXPECT_EQ(std::count(savedList.begin(), savedList.end(), savedList.front()), 1) << "the saved file includes itself\n" << Where(file);
        for (const std::string& included : savedList)
            EXPECT_TRUE(fs::is_regular_file(included)) << "the saved file includes " << included
                                                       << ", which is missing\n" << Where(file);
        // Opened again now and then, as the user would, and after the user changed files the
        // document left; an open leaves nothing to undo.
        if (Chance(50) || leftChanged) {
            const std::string device = DeviceLayers(doc());
            answering.texts.clear();
            log << " reopen";
            if (!doc().OnOpenDocument(file)) {
                ADD_FAILURE() << "the saved file does not open: " << ::testing::PrintToString(answering.texts) << "\n"
                              << Where(file);
                return;
            }
            EXPECT_EQ(g_nZSegCount, 1);
            EXPECT_EQ(DeviceLayers(doc()), device) << "the saved file reads back as another device\n" << Where(file);
            cuts = 0;
        }
    }

    // The saved file's text and every file it includes, for a failure's message.
    std::string Where(const std::string& file)
    {
        std::string where;
        for (const std::string& path : LayerFiles(file)) {
            std::error_code error;
            where += "--- " + Relative(path) + (fs::is_regular_file(path, error) ? ":\n" + FileBytes(path) : " (none)\n");
        }
        return where + "shown: " + ::testing::PrintToString(answering.texts);
    }

    std::mt19937 userRandom;
    bool leftChanged = false;  // in this step, by ChangeLeftIncludes
    std::vector<std::string> includes;  // the files rows were moved into, from the work folder
    int cuts = 0;
};

}  // namespace
}  // namespace layer_save_identity

using layer_save_identity::LayerSaveIdentityProperty;

TEST_F(LayerSaveIdentityProperty, ASaveReplacesOnlyTheTargetItsIncludesAndTheFilesItAskedAbout)
{
    Run(layer_save_identity::kSeeds, layer_save_identity::kLayouts, layer_save_identity::kStepsPerLayout);
}
