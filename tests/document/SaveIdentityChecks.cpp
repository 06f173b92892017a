/*
 * Gives the save-file property tests a scripted prompt and helpers that tell files apart by
 * resolved path or by device and inode. EveryQuestionAnswered records each message shown and
 * answers from its public fields. DeviceLayers renders a document's layer names as text, so a
 * device can be compared before a save and after reopening. CheckQuestions tests a save's replace
 * questions against the real paths, such as those RealPathsOf maps, that existed before it.
 */
#include "SaveIdentityChecks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Only texts starting with this are counted as questions by CheckQuestions; every other message is
// ignored there.
const char kQuestionStart[] = "The save would replace ";

}  // namespace

int EveryQuestionAnswered::MessageBox(const std::string& text, const std::string&, unsigned type)
{
    texts.push_back(text);
    // Masking keeps only the button bits, so icon or default-button flags in type do not change
    // which answer is given.
    const unsigned buttons = type & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? answer : IDOK;
}

bool EveryQuestionAnswered::FileDialog(FileDialogRequest& request)
{
    // With no path set the dialog reports a cancel; clearing after use means one chosen path
    // serves a single dialog.
    if (chosen.empty())
        return false;
    request.chosenPaths = {chosen};
    chosen.clear();
    return true;
}

// Resolves links only as far as the path exists; the rest is normalized lexically, so a file not
// yet written still gets a comparable path.
std::string RealPath(const std::string& path) { return fs::weakly_canonical(path).string(); }

// The added slash keeps "/a/bc" from counting as below "/a/b"; the folder itself is not below
// itself.
bool IsBelow(const std::string& real, const std::string& folder) { return real.rfind(folder + "/", 0) == 0; }

std::pair<dev_t, ino_t> Identity(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link and its target give one identity, and a missing file gives {0,
    // 0}.
    if (::stat(path.c_str(), &st) != 0)
        return {0, 0};
    return {st.st_dev, st.st_ino};
}

std::map<std::string, std::string> RealPathsOf(const SavedTree& tree, const std::string& root)
{
    std::map<std::string, std::string> real;
    for (const auto& [name, bytes] : tree)
        real[name] = RealPath(root + "/" + (name.back() == '/' ? name.substr(0, name.size() - 1) : name));
    return real;
}

std::string DeviceLayers(CTessaronDoc& doc)
{
    std::ostringstream device;
    for (int zseg = 0; zseg < g_nZSegCount; ++zseg) {
        const CZSegment& segment = doc.m_ZSegments.at(static_cast<std::size_t>(zseg));
        device << "z" << zseg + 1 << ":";
        for (int k = 0; k < segment.GetColumnCount(); ++k) {
            std::vector<std::string> names;
            for (const CLayerRec& layer : segment.GetColumn(k).GetLayers())
                names.push_back(layer.m_Material.m_Bulk.m_strName);
            // Drops only trailing layers whose names start with "void"; a void layer below a named
            // one stays. A column of "a void b void" prints " | a void b".
            while (!names.empty() && names.back().rfind("void", 0) == 0)
                names.pop_back();
            device << " |";
            for (const std::string& name : names)
                device << " " << name;
        }
        device << "\n";
    }
    return device.str();
}

std::set<std::string> CheckQuestions(const std::vector<std::string>& texts,
                                     const std::map<std::string, std::string>& realBefore,
                                     const std::set<std::string>& own)
{
    std::set<std::string> existed;
    for (const auto& [name, real] : realBefore)
        existed.insert(real);
    std::set<std::string> named;
    int questions = 0;
    for (const std::string& text : texts) {
        if (text.rfind(kQuestionStart, 0) != 0)
            continue;
        ++questions;
        for (const std::string& file : ListedFiles(text)) {
            EXPECT_TRUE(named.insert(file).second) << file << " named twice";
            EXPECT_EQ(RealPath(file), file) << "not named by its real path";
            EXPECT_TRUE(existed.count(file) > 0) << file << " did not exist";
            // A file the target deck itself names must never be asked about.
            EXPECT_EQ(own.count(file), 0u) << file << " is named by the file at the target";
        }
    }
    // A save may ask at most one replace question, listing every file in it.
    EXPECT_LE(questions, 1) << ::testing::PrintToString(texts);
    return named;
}
