// Every deck of a folder tree keeps its files, over generated layouts and step sequences. A layout
// holds the example deck in flare/ (at times with a z-segment file that includes a file two
// folders down, itself or through another file there that includes it, or a file beside it named
// like a companion file a Save As writes), at random a copy of it in copy/, earlier Save Ases of it under other names and
// numbered names beside it and in dst/, files of the user's under names a save writes, a deck in a
// folder beside dst/ that names a file in dst/ by "../dst/", links in dst/ to a deck, a ".layer"
// file and a plain file elsewhere or to a deck beside them, links under names a save gives its own
// files (to another deck's file, or to nothing), and beside the include two folders down, a layer
// file in dst/ whose include is found only ignoring case, or dst/inc/ as a link to another deck's
// folder of includes, or where the include's copy would go in dst/ its folder only in another case
// (dst/INC/), a folder or a link under its name, a file of the user's there with the copy's very
// bytes, or dst/inc a file or a link to the source's own folder of includes; and links named like the
// ".layer" file a layer-builder Save As writes, beside
// the source or in dst/, to a ".layer" file beside them or outside; and, with the include two
// folders down, ".layer" files of the user's in dst/ that include it by the same name, one or two,
// sharing it with each other or with a deck saved into dst/ before; at times the example's second or
// third z-segment file or gain file in flare/ as a link to a file in another folder (another deck's
// in flare/else/, a plain file in outside/, the file moved to flare/sub/). The document is opened from one
// of the decks; at times dst/hl.sol is then made another name (a hard link) of one of them. At times the example's second z-segment keeps its gain in a folder below the deck.
// A step, after a pasted copy of a z-segment or a Delete z-segment (or a Copy z-segment and a
// Delete of the one copied, pasted in the next step), a Layer Cut or an Undo at times, is one of:
//   - a Save As beside the document or into dst/, under another name or a name numbered on from a
//     deck there (chains of them: flare -> laser -> flare1 -> flare2);
//   - a Save;
//   - a New z-segment, then a Save As under a name that differs from a deck's only in case (upper,
//     lower or capitalised);
//   - a New z-segment read from another deck's ".layer" file beside it, or from side/x.layer,
//     whose include has the name z-segment 1's has but holds another material, then a Save (or a
//     Save As beside or into dst/);
//   - a Save As onto one of the links or dst/hl.sol (a ".layer" one saves the z-segment as a layer
//     file);
//   - a Save As of the source to dst/moved.sol, its included file changed when a save made that
//     deck before;
//   - the layer builder's Save As of the source's first z-segment file onto one of the ".layer"
//     files in dst/ that include what it includes.
// Every question is answered No, or every question Yes. Over every deck of the tree (the checks of
// SavePropertyFixture::SaveJudged): a deck's files keep their bytes unless it is the deck saved or
// the user agreed to replace that very file, and reads the files it read; the deck saved takes
// over no file another deck names; nothing is written outside the folder the deck saved lies in;
// a question names with each file the decks that name it; No changes nothing, or saves the copies
// of included files it asked about under names of their own, which the deck saved and the copies
// that include them name; the deck saved last, and every deck saved so after No, opens again as
// the device saved (every deck saved, once a z-segment came from side/x.layer); a file a link leads
// to from another folder keeps its bytes and inode, unless it lies in the folder of the deck saved or
// a question named it and was answered Yes; No does what the
// first question says it does; no save is refused for a copy of an included file, and the deck
// saved names every file the save wrote by its exact name; each z-segment's gain, doping and mater
// file that the deck saved names holds the statements that z-segment held before the save, whatever
// title the save numbered it to; and a deck saved anywhere but over itself names, as each
// z-segment's first gain, doping and mater file beside it or below, no file another deck named
// before the save, unless the user agreed to replace it; a file of the user's that no deck names is
// not written (whatever bytes it would hold) unless a question named it and was answered Yes; and a
// deck saved into another folder than its source's names no included file by a name inside that
// folder that leads out of it. The run reaches such saves, of a nested copy among them, and
// questions about a nested copy that cannot be named apart (the file including it continues its
// statement over lines, or is hard-linked into dst/ and not written).
//
// TESSARON_PROPERTY_LAYOUTS=n runs n times as many layouts.

#include "CommandIds.h"
#include "SavePropertyFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace every_deck_keeps_its_files {
namespace {

namespace fs = std::filesystem;

const std::vector<unsigned> kSeeds = {84, 8401, 27182, 3};
const int kLayouts = 50;
const int kStepsPerLayout = 4;

const char* const kOtherTitles[] = {"laser", "new", "ridge"};
const std::string kSaves = std::string(TESSARON_FIXTURES) + "/saves/";

int LayoutsPerSeed()
{
    const char* more = std::getenv("TESSARON_PROPERTY_LAYOUTS");
    return kLayouts * std::max(1, more ? std::atoi(more) : 1);
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string TitleOf(const std::string& path) { return fs::path(path).stem().string(); }

class EveryDeckKeepsItsFiles : public SavePropertyFixture {
protected:
    void MakeLayout() override
    {
        fs::remove_all(work.Path());
        fs::create_directories(work.Path());
        app.mode3d = true;
        nestedInclude = false;
        StageExample("flare");
        MakeFolders("flare");
        work.Write("outside/notes.txt", "the user's notes\r\n");
        gainBelow = belowDraws() % 3 == 0;
        if (gainBelow)
            GainInAFolderBelow();
        includeBelow = Chance(40);
        if (includeBelow)
            IncludeTwoFoldersDown();
        else if (Chance(25))
            IncludeNamedLikeACompanion();
        // Before the earlier saves, which then meet it too.
        if (includeBelow && Chance(50))
            BlockIncludeCopyName();
        if (includeBelow && ownerDraws() % 4 == 0)
            EqualBytesAtTheCopysName();
        sideLayer = includeBelow && Chance(50);
        if (sideLayer)
            IncludeOfTheSameNameBeside();
        fromSide = false;
        if (Chance(30))
            fs::copy(work.File("flare"), work.File("copy"), fs::copy_options::recursive);
        LinkAZsegmentFileElsewhere();
        for (int count = Pick(3); count > 0; --count)
            MakeEarlierSave();
        for (int count = Pick(3); count > 0; --count)
            AddUsersFile();
        builderTargets.clear();
        if (includeBelow && Chance(50))
            AddLayerFilesSharingTheInclude();
        namedTitle.clear();
        if (Chance(40))
            AddDeckNamingIntoDst();
        AddLinks();
        if (nestedInclude)
            LinkRidgeIntoDst();
        if (includeBelow && !fs::exists(fs::symlink_status(work.File("dst/inc"))) &&
            !fs::exists(fs::symlink_status(work.File("dst/INC"))))
            AddIncludeFolderOfAnother();
        const std::vector<std::string> decks = DecksIn({"flare", "copy", "dst"});
        const std::string opened = decks[static_cast<std::size_t>(Pick(static_cast<int>(decks.size())))];
        log << " | open " << opened;
        answering.texts.clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File(opened))) << ::testing::PrintToString(answering.texts);
        std::fill(std::begin(cuts), std::end(cuts), 0);
        HardLinkADeck(decks);
    }

    // dst/hl.sol, another name (a hard link) of one of the decks, for a Save As onto it.
    void HardLinkADeck(const std::vector<std::string>& decks)
    {
        if (linkDraws() % 3 != 0 || fs::exists(fs::symlink_status(work.File("dst/hl.sol"))))
            return;
        const std::string deck = decks[static_cast<std::size_t>(linkDraws() % decks.size())];
        std::error_code error;
        fs::create_hard_link(work.File(deck), work.File("dst/hl.sol"), error);
        ASSERT_FALSE(error) << error.message();
        links.push_back("dst/hl.sol");
        log << " hard link dst/hl.sol=" << deck;
    }

    // z-segment 1's file takes its cladding from inc/sub/cladding.inc, or from inc/sub/ridge.inc,
    // which includes cladding.inc beside it.
    void IncludeTwoFoldersDown()
    {
        std::string first = ExistingFileBytes(kSaves + "dev.layer");
        const std::string include = "include file=cladding.inc";
        nestedInclude = Chance(50);
        first.replace(first.find(include), include.size(),
                      nestedInclude ? "include file=inc/sub/ridge.inc" : "include file=inc/sub/cladding.inc");
        work.Write("flare/flare1.layer", first);
        work.Write("flare/inc/sub/cladding.inc", ExistingFileBytes(kSaves + "cladding.inc"));
        // At times the ridge names its cladding by a statement continued over lines, which a copy
        // of it cannot rewrite to name the cladding's copy apart.
        const bool continued = nestedInclude && Chance(50);
        if (nestedInclude)
            work.Write("flare/inc/sub/ridge.inc", continued ? "$ the ridge\r\ninclude &&\r\n  file=cladding.inc\r\n"
                                                             : "$ the ridge\r\ninclude file=cladding.inc\r\n");
        log << (nestedInclude ? " include-below nested" : " include-below") << (continued ? " continued" : "");
    }

    // z-segment 1's file takes its cladding from moved2.gain beside it: the name z-segment 2's gain
    // file takes in a deck saved as moved.sol, which the copy of the cladding must not take.
    void IncludeNamedLikeACompanion()
    {
        std::string first = ExistingFileBytes(kSaves + "dev.layer");
        const std::string include = "include file=cladding.inc";
        first.replace(first.find(include), include.size(), "include file=moved2.gain");
        work.Write("flare/flare1.layer", first);
        work.Write("flare/moved2.gain", ExistingFileBytes(kSaves + "cladding.inc"));
        log << " include moved2.gain";
    }

    // dst/y.layer, and at times dst/z.layer, ".layer" files of the user's that include what
    // flare1.layer includes by the same names: files of their own in dst/, or a deck's copies that
    // an earlier save put there. The builder's Save As of flare1.layer onto one of them would copy
    // the include over a file the other, or that deck, includes too.
    void AddLayerFilesSharingTheInclude()
    {
        const fs::file_status inc = fs::symlink_status(work.File("dst/inc"));
        if ((fs::exists(inc) && !fs::is_directory(inc)) || fs::exists(fs::symlink_status(work.File("dst/INC"))))
            return;
        std::vector<std::string> included{"dst/inc/sub/cladding.inc"};
        if (nestedInclude)
            included.push_back("dst/inc/sub/ridge.inc");
        for (const std::string& entry : included) {
            const fs::file_status status = fs::symlink_status(work.File(entry));
            if (fs::exists(status) && !fs::is_regular_file(status))
                return;
        }
        for (const std::string& entry : included)
            if (!fs::exists(work.File(entry)))
                work.Write(entry, entry.find("ridge") != std::string::npos
                                      ? std::string("$ dst's ridge\r\ninclude file=cladding.inc\r\n")
                                      : "$ dst's cladding\r\n" + ExistingFileBytes(kSaves + "cladding.inc"));
        builderTargets = {"dst/y.layer"};
        if (Chance(50))
            builderTargets.push_back("dst/z.layer");
        for (const std::string& layer : builderTargets) {
            work.Write(layer, work.Read("flare/flare1.layer"));
            log << " " << layer << " includes as flare1.layer";
        }
    }

    // dst/inc/sub/ridge.inc as a hard link to the source's ridge: a save into dst/ finds it there
    // and does not write it, so the cladding's copy keeps the name it gives.
    void LinkRidgeIntoDst()
    {
        const fs::file_status inc = fs::symlink_status(work.File("dst/inc"));
        if (fs::exists(fs::symlink_status(work.File("dst/inc/sub/ridge.inc"))) ||
            (fs::exists(inc) && !fs::is_directory(inc)) || !Chance(40))
            return;
        fs::create_directories(work.File("dst/inc/sub"));
        std::error_code error;
        fs::create_hard_link(work.File("flare/inc/sub/ridge.inc"), work.File("dst/inc/sub/ridge.inc"), error);
        ASSERT_FALSE(error) << error.message();
        log << " hard link dst/inc/sub/ridge.inc";
    }

    // side/x.layer, a layer file in a folder beside flare/, whose include has the name z-segment 1's
    // has, inc/sub/cladding.inc, and another material: a z-segment read from it and saved with the
    // deck must not take z-segment 1's file, nor give it its own.
    void IncludeOfTheSameNameBeside()
    {
        work.Write("side/x.layer", work.Read("flare/flare1.layer"));
        std::string cladding = ExistingFileBytes(kSaves + "cladding.inc");
        for (std::size_t at = cladding.find("macro_name=inp"); at != std::string::npos;
             at = cladding.find("macro_name=inp", at))
            cladding.replace(at, 14, "macro_name=ingaas var_symbol1=x var1=0.53");
        work.Write("side/inc/sub/cladding.inc", cladding);
        if (nestedInclude)
            work.Write("side/inc/sub/ridge.inc", work.Read("flare/inc/sub/ridge.inc"));
        log << " side/x.layer includes inc/sub/cladding.inc";
    }

    // The example saved as another deck, beside it or in dst/, under another name or one numbered
    // on from a deck there.
    // The example's second z-segment keeps its gain in flare/g/, a folder below the deck: a deck
    // saved beside it under another name names a gain of its own, not that one.
    void GainInAFolderBelow()
    {
        std::string deck = work.Read("flare/flare.sol");
        deck.replace(deck.find("file=flare2.gain"), 16, "file=g/flare2.gain");
        work.Write("flare/flare.sol", deck);
        fs::create_directories(work.File("flare/g"));
        fs::rename(work.File("flare/flare2.gain"), work.File("flare/g/flare2.gain"));
        log << " flare/g/flare2.gain";
    }

    void MakeEarlierSave()
    {
        const std::string folder = PickOf({"flare", "flare", "dst"});
        const std::string deck = folder + "/" + AnotherTitle(folder) + ".sol";
        if (fs::exists(fs::symlink_status(work.File(deck))))
            return;
        log << " earlier " << deck;
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        if (Chance(50))
            CutLayer();
        ASSERT_TRUE(SaveAnswering(deck, work.File(deck), IDYES)) << ::testing::PrintToString(answering.texts);
        answering.texts.clear();
    }

    void AddUsersFile()
    {
        const std::string folder = PickOf({"flare", "dst"});
        const std::string entry = folder + "/" + AnotherTitle(folder) + PickOf({".layer", "2.layer", ".gain", "4.mater"});
        if (!fs::exists(fs::symlink_status(work.File(entry))))
            WriteUsersFile(entry, entry);
    }

    // other/o.sol, a deck in a folder beside dst/, names as its first z-segment's gain a file in
    // dst/ under a name a save there may give its own, holding that gain's bytes or others.
    void AddDeckNamingIntoDst()
    {
        namedTitle = PickOf({"laser", "new", "ridge", "flare"});
        const std::string gain = "dst/" + namedTitle + PickOf({"", "", "2", "4"}) + ".gain";
        if (fs::exists(fs::symlink_status(work.File(gain))))
            return;
        StageExample("other");
        std::string deck = work.Read("other/flare.sol");
        deck.replace(deck.find("file=flare1.gain"), 16, "file=../" + gain);
        fs::rename(work.File("other/flare.sol"), work.File("other/o.sol"));
        work.Write("other/o.sol", deck);
        const std::string bytes = work.Read("other/flare1.gain");
        fs::remove(work.File("other/flare1.gain"));
        work.Write(gain, Chance(50) ? bytes : bytes + "$ o.sol's own\r\n");
        log << " other/o.sol names " << gain;
    }

    // dst/o.layer includes inc/sub/CLADDING.inc, found only ignoring case; or dst/inc is a link to
    // outside/inc/, where a deck's ".layer" file includes sub/cladding.inc.
    void AddIncludeFolderOfAnother()
    {
        if (Chance(50)) {
            work.Write("dst/o.layer", "begin_layer\r\ninclude file=inc/sub/CLADDING.inc\r\nend_layer\r\n");
            work.Write("dst/inc/sub/Cladding.inc", "$ o.layer's own row\r\n");
            log << " dst/o.layer includes inc/sub/CLADDING.inc";
        } else if (Chance(50)) {
            work.Write("outside/e.layer", "begin_layer\r\ninclude file=inc/sub/cladding.inc\r\nend_layer\r\n");
            work.Write("outside/inc/sub/cladding.inc", "$ e.layer's own row\r\n");
            Link("../outside/inc", "dst/inc");
        } else if (ownerDraws() % 2 == 0) {
            // The source's own folder of includes: a copy there would be the source's file.
            Link("../flare/inc", "dst/inc");
            log << " dst/inc -> ../flare/inc";
        }
    }

    // Under the name the include's copy takes in dst/, a file of the user's holding the very bytes
    // of the file copied (and at times the ridge's too), named by no deck: it is no copy of the
    // save's for that.
    void EqualBytesAtTheCopysName()
    {
        if (fs::exists(fs::symlink_status(work.File("dst/inc"))) || fs::exists(fs::symlink_status(work.File("dst/INC"))))
            return;
        work.Write("dst/inc/sub/cladding.inc", work.Read("flare/inc/sub/cladding.inc"));
        log << " dst/inc/sub/cladding.inc equal bytes";
        if (nestedInclude && ownerDraws() % 2 == 0) {
            work.Write("dst/inc/sub/ridge.inc", work.Read("flare/inc/sub/ridge.inc"));
            log << " dst/inc/sub/ridge.inc equal bytes";
        }
    }

    // The example's second or third z-segment file or gain file in flare/ as a symbolic link to a
    // file in another folder: that z-segment's file of another deck in a folder below
    // (flare/else/e.sol), a plain file of the user's (outside/), or the file itself moved to
    // flare/sub/. Drawn apart from the layouts' draws.
    void LinkAZsegmentFileElsewhere()
    {
        linkedElsewhere = false;
        if (linkDraws() % 3 != 0)
            return;
        const std::string zseg = std::to_string(2 + linkDraws() % 2);
        const bool gain = linkDraws() % 3 == 0 && !(gainBelow && zseg == "2");
        const std::string extension = gain ? ".gain" : ".layer";
        const std::string name = "flare" + zseg + extension;
        std::string target;
        switch (linkDraws() % 3) {
        case 0:
            if (!fs::exists(work.File("flare/else/e.sol"))) {
                StageExample("flare/else");
                fs::rename(work.File("flare/else/flare.sol"), work.File("flare/else/e.sol"));
            }
            target = "else/" + name;
            break;
        case 1:
            fs::copy_file(work.File("flare/" + name), work.File("outside/" + name), fs::copy_options::overwrite_existing);
            target = "../outside/" + name;
            break;
        default:
            fs::create_directories(work.File("flare/sub"));
            fs::copy_file(work.File("flare/" + name), work.File("flare/sub/" + name), fs::copy_options::overwrite_existing);
            target = "sub/" + name;
            break;
        }
        fs::remove(work.File("flare/" + name));
        Link(target, "flare/" + name);
        linkedElsewhere = true;
    }

    // The files that symbolic links in the work folder lead to from another folder, by their real
    // paths: the user reaches each there by the link, and no save writes one through it.
    std::map<std::string, FileState> FilesLinkedFromElsewhere()
    {
        std::map<std::string, FileState> files;
        std::error_code error;
        for (fs::recursive_directory_iterator it(work.Path(), error), end; !error && it != end; it.increment(error)) {
            if (!it->is_symlink() || !fs::is_regular_file(it->path()))
                continue;
            const std::string real = RealPath(it->path().string());
            if (fs::path(real).parent_path() != fs::path(RealPath(it->path().parent_path().string())))
                files[real] = StateOf(real);
        }
        return files;
    }

    // A file a link leads to from another folder keeps its bytes and its inode, unless it lies in
    // the folder of the deck saved (written there under its own name) or a question named it and
    // was answered Yes: the deck saved names its own file under a name apart instead.
    void ExpectLinkedFilesKept(const std::map<std::string, FileState>& files, const JudgedSave& step,
                               const std::string& deck, int answer)
    {
        const fs::path folder = fs::path(RealPath(deck)).parent_path();
        for (const auto& [real, was] : files)
            EXPECT_TRUE(fs::path(real).parent_path() == folder || StateOf(real) == was ||
                        (answer == IDYES && step.named.count(real) > 0))
                << real << ", which a link in another folder leads to, was written through it";
    }

    // Every regular file below the work folder that no deck names, by its real path: the user's.
    std::map<std::string, FileState> UsersFiles(const TreeDecks& decks)
    {
        std::map<std::string, FileState> files;
        std::error_code error;
        for (fs::recursive_directory_iterator it(work.Path(), error), end; !error && it != end; it.increment(error)) {
            if (it->is_symlink() || !it->is_regular_file())
                continue;
            const std::string real = RealPath(it->path().string());
            if (!decks.Has(real) && decks.Owners(real).empty())
                files[real] = StateOf(real);
        }
        return files;
    }

    // A file of the user's keeps its bytes and is not written at all (equal bytes put in place are
    // another file, which the deck saved would name as its own), unless a question named it and
    // was answered Yes.
    void ExpectUsersFilesKept(const std::map<std::string, FileState>& files, const JudgedSave& step, int answer)
    {
        for (const auto& [real, was] : files)
            EXPECT_TRUE(StateOf(real) == was || (answer == IDYES && step.named.count(real) > 0))
                << real << ", a file of the user's that no deck names, was written unasked";
    }

    // Saved into another folder than the deck's it came from, the deck saved names no included
    // file by a name inside its folder (no "..") that leads out of it, through a linked folder, as
    // the system knows it: such a file is another folder's, perhaps the source's own. (A copy that
    // cannot be made at all is named where it lies, by a path with "..": that is said openly.)
    void ExpectIncludesWithin(const std::string& deck, const std::string& source)
    {
        const fs::path folder = fs::path(RealPath(deck)).parent_path();
        if (folder == fs::path(source).parent_path())
            return;
        for (const std::string& file : TreeDecks::NamedBy(RealPath(deck))) {
            if (fs::path(file).extension() != ".layer" || fs::path(file).parent_path() != folder)
                continue;
            for (const std::string& name : IncludedNames(file)) {
                const fs::path spelled = fs::path(name);
                if (spelled.is_absolute() || std::find(spelled.begin(), spelled.end(), "..") != spelled.end() ||
                    !fs::exists(folder / spelled))
                    continue;
                EXPECT_TRUE(IsBelow(RealPath((folder / spelled).string()), folder.string()))
                    << file << " names " << name << ", which leads out of " << folder;
            }
        }
    }

    // Where a copy of the include two folders down would go in dst/ under its own name: the folder
    // only in another case (dst/INC/, at times with a file of the user's under the name), or an
    // entry no file can be written as (a folder, a link to nothing or to a file outside), or
    // dst/inc as a file. A save numbers the copy on or asks; it never refuses for it.
    void BlockIncludeCopyName()
    {
        const bool incThere = fs::exists(fs::symlink_status(work.File("dst/inc")));
        const std::string copy = "dst/inc/sub/" + std::string(nestedInclude ? PickOf({"cladding.inc", "ridge.inc"})
                                                                            : "cladding.inc");
        switch (Pick(5)) {
        case 0:
        case 1:
            if (incThere || fs::exists(fs::symlink_status(work.File("dst/INC"))))
                return;
            fs::create_directories(work.File("dst/INC/sub"));
            log << " dst/INC/sub/";
            if (Chance(50))
                WriteUsersFile("dst/INC/sub/cladding.inc", "INC/sub/cladding.inc");
            return;
        case 2:
            if (incThere)
                return;
            work.Write("dst/inc", "$ the user's file named inc\r\n");
            log << " dst/inc a file";
            return;
        default:
            if (fs::is_symlink(work.File("dst/inc")) || fs::exists(fs::symlink_status(work.File(copy))))
                return;
            fs::create_directories(work.File("dst/inc/sub"));
            if (Chance(33)) {
                fs::create_directories(work.File(copy));
                log << " folder " << copy;
            } else {
                Link(Chance(50) ? "../../../nowhere/x.inc" : "../../../outside/notes.txt", copy);
            }
        }
    }

    // Links in dst/ to a deck, a ".layer" file and a plain file elsewhere, and to a deck beside
    // them; and links under names a save into dst/ gives its own files, to another deck's file or
    // to nothing.
    void AddLinks()
    {
        links.clear();
        const struct {
            const char* link;
            const char* target;
        } made[] = {{"dst/lk-deck.sol", "../flare/flare.sol"},
                    {"dst/lk-layer.sol", "../flare/flare2.layer"},
                    {"dst/lk-notes.sol", "../outside/notes.txt"},
                    {"dst/lk-p.sol", "../outside/p.layer"}};
        for (const auto& link : made)
            if (Chance(50)) {
                Link(link.target, link.link);
                links.push_back(link.link);
            }
        const std::vector<std::string> beside = DecksIn({"dst"});
        if (!beside.empty() && Chance(50)) {
            Link(fs::path(beside.front()).filename().string(), "dst/lk-same.sol");
            links.push_back("dst/lk-same.sol");
        }
        const struct {
            const char* name;
            const char* target;
        } under[] = {{"dst/laser.layer", "../flare/flare1.layer"},
                     {"dst/new.gain", "../flare/flare2.gain"},
                     {"dst/laser2.layer", "../nowhere/x.layer"},
                     {"dst/new1.gain", "../nowhere/new1.gain"}};
        for (const auto& link : under)
            if (Chance(25) && !fs::exists(fs::symlink_status(work.File(link.name))))
                Link(link.target, link.name);
        AddLayerLinks();
    }

    // Links named like the ".layer" file a layer-builder Save As writes: beside the source to one
    // of its z-segment files, in dst/ to a ".layer" file there (a deck's, or the user's), and to
    // the user's ".layer" file outside.
    void AddLayerLinks()
    {
        if (Chance(50)) {
            Link(PickOf({"flare1.layer", "flare2.layer", "flare3.layer"}), "flare/lk-b.layer");
            links.push_back("flare/lk-b.layer");
        }
        if (Chance(50)) {
            std::vector<std::string> layers;
            std::error_code error;
            for (fs::directory_iterator it(work.File("dst"), error), end; !error && it != end; it.increment(error))
                if (it->path().extension() == ".layer" && !it->is_symlink() && it->is_regular_file())
                    layers.push_back(it->path().filename().string());
            std::sort(layers.begin(), layers.end());
            if (layers.empty() || Chance(30)) {
                WriteUsersFile("dst/p.layer", "dst/p.layer");
                layers = {"p.layer"};
            }
            Link(layers[static_cast<std::size_t>(Pick(static_cast<int>(layers.size())))], "dst/lk-b.layer");
            links.push_back("dst/lk-b.layer");
        }
        if (Chance(30)) {
            Link("../outside/p.layer", "dst/lk-bo.layer");
            links.push_back("dst/lk-bo.layer");
        }
    }

    // The title in upper or lower case, or capitalised.
    std::string CaseVariant(const std::string& title)
    {
        std::string lower = title;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        switch (Pick(3)) {
        case 0:
            return Upper(title);
        case 1:
            return lower;
        default:
            lower[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lower[0])));
            return lower;
        }
    }

    // Another title for a deck in folder: one of the other names, or a deck's title there (or the
    // example's) numbered on, at times in upper case.
    std::string AnotherTitle(const std::string& folder)
    {
        std::vector<std::string> titles = {"flare"};
        for (const std::string& deck : DecksIn({folder}))
            titles.push_back(TitleOf(deck));
        std::string title = Chance(40) ? PickOf(kOtherTitles)
                                       : titles[static_cast<std::size_t>(Pick(static_cast<int>(titles.size())))] +
                                             std::to_string(1 + Pick(3));
        return Chance(15) ? Upper(title) : title;
    }

    // The decks (regular ".sol" files) in the folders, by their paths from the work folder.
    std::vector<std::string> DecksIn(const std::vector<std::string>& folders)
    {
        std::vector<std::string> decks;
        for (const std::string& folder : folders) {
            std::error_code error;
            for (fs::directory_iterator it(work.File(folder), error), end; !error && it != end; it.increment(error))
                if (it->path().extension() == ".sol" && !it->is_symlink() && it->is_regular_file())
                    decks.push_back(folder + "/" + it->path().filename().string());
        }
        std::sort(decks.begin(), decks.end());
        return decks;
    }

    void CutLayer() override
    {
        int zseg = Pick(3);
        for (int tries = 0; tries < 3 && cuts[zseg] >= 2; ++tries)
            zseg = (zseg + 1) % 3;
        if (cuts[zseg] >= 2 || zseg >= g_nZSegCount)
            return;
        ++cuts[zseg];
        log << " cut" << zseg + 1;
        g_nCurZSeg = zseg + 1;
        doc().SetSelection(zseg, 0, 1);
        doc().OnCommand(ID_LAYER_CUT);
    }

    // A New z-segment after the last one, a copy of it or read from layerFile.
    void NewZsegment(const std::string& layerFile = std::string())
    {
        const int last = g_nZSegCount - 1;
        doc().SelectZsegment(last);
        const double from = Seg(last).m_Params.m_dZTo;
        sheets.AcceptNextPosition(from, from + 5.0, layerFile.empty() ? std::string() : work.File(layerFile));
        doc().OnCommand(ID_ZSEG_NEW);
        log << " new-zseg" << (layerFile.empty() ? "" : " from " + layerFile);
    }

    // A copy of one of the first three z-segments pasted after the last, or one of them deleted: an Undo of either in a later step gives back a block naming a
    // companion the deck on disk no longer names, or a second block naming one that it does. Or
    // Copy z-segment and then a Delete z-segment of the one copied: the number remembered then
    // names the z-segment that followed it, which a later step pastes in front of the others,
    // after the deck was saved without the one deleted.
    // Drawn apart from the layouts' draws, which stay those of the runs before these steps.
    void PasteOrDeleteZsegment()
    {
        const int zseg = static_cast<int>(structural() % 3);
        if (belowDraws() % 3 == 0 && g_nZSegCount > 2 && zseg < g_nZSegCount) {
            doc().SelectZsegment(zseg);
            doc().OnCommand(ID_ZSEG_COPY);
            doc().OnCommand(ID_ZSEG_DELETE);
            pasteRemembered = true;
            log << " copy-zseg" << zseg + 1 << " delete-zseg" << zseg + 1;
        } else if (structural() % 2 == 0 && g_nZSegCount < 6) {
            doc().SelectZsegment(zseg);
            doc().OnCommand(ID_ZSEG_COPY);
            doc().SelectZsegment(g_nZSegCount - 1);
            doc().OnCommand(ID_ZSEG_PASTE);
            log << " paste-zseg" << zseg + 1;
        } else if (g_nZSegCount > 1 && zseg < g_nZSegCount) {
            doc().SelectZsegment(zseg);
            doc().OnCommand(ID_ZSEG_DELETE);
            log << " delete-zseg" << zseg + 1;
        }
    }

    void Step(int answer, bool last) override
    {
        if (!app.mode3d)
            ReturnToTheDeck();
        if (pasteRemembered && g_nClipboardZSeg >= 1 && g_nClipboardZSeg <= g_nZSegCount && g_nZSegCount < 6) {
            doc().SelectZsegment(0);
            doc().OnCommand(ID_ZSEG_PASTE);
            log << " paste-zseg" << g_nClipboardZSeg << " after 1";
            pastedAfterDelete = true;
        }
        pasteRemembered = false;
        if (structural() % 4 == 0)
            PasteOrDeleteZsegment();
        Edit({{}, {kCut}, {kCut, kUndo}, {kUndo}});
        const std::string current = Relative(doc().GetPathName());
        const std::string folder = current.substr(0, current.rfind('/'));
        std::string target;
        switch (Pick(7)) {
        case 0: {
            const std::string into = Chance(60) ? folder : "dst";
            // At times the title whose files a deck beside dst/ names there.
            const bool named = into == "dst" && !namedTitle.empty() && Chance(50);
            target = into + "/" + (named ? namedTitle : AnotherTitle(into)) + ".sol";
            break;
        }
        case 1:
            break;
        case 2: {
            if (g_nZSegCount < 6)
                NewZsegment();
            const std::vector<std::string> decks = DecksIn({folder});
            const std::string title =
                TitleOf(decks.empty() ? current : decks[static_cast<std::size_t>(Pick(static_cast<int>(decks.size())))]);
            target = folder + "/" + CaseVariant(title) + ".sol";
            break;
        }
        case 3: {
            std::vector<std::string> layers;
            const TreeDecks beside = TreeDecks::Find(work.File(folder));
            for (const auto& [deck, record] : beside.All())
                if (deck.size() > 6 && deck.compare(deck.size() - 6, 6, ".layer") == 0 &&
                    fs::path(deck).parent_path() == fs::weakly_canonical(work.File(folder)))
                    layers.push_back(folder + "/" + fs::path(deck).filename().string());
            if (sideLayer && (layers.empty() || Chance(50)))
                layers = {"side/x.layer"};
            if (!layers.empty() && g_nZSegCount < 6) {
                const std::string layer = layers[static_cast<std::size_t>(Pick(static_cast<int>(layers.size())))];
                NewZsegment(layer);
                fromSide = fromSide || layer == "side/x.layer";
                // Saved beside it, or into dst/.
                if (fromSide && Chance(50)) {
                    const std::string into = Chance(50) ? folder : "dst";
                    target = into + "/" + AnotherTitle(into) + ".sol";
                }
            }
            break;
        }
        case 4:
            if (!links.empty())
                target = links[static_cast<std::size_t>(Pick(static_cast<int>(links.size())))];
            break;
        case 5:
            target = ChangedIncludeThenSameTarget();
            break;
        default:
            if (!builderTargets.empty())
                target = BuilderOpensTheSourcesLayerFile();
            break;
        }
        if (HasFatalFailure())
            return;
        const std::string deck = work.File(target.empty() ? Relative(doc().GetPathName()) : target);
        log << (target.empty() ? " | save" : " | save as " + target) << (answer == IDYES ? " yes" : " no");
        SCOPED_TRACE(log.str());
        const std::vector<HeldCompanions> held = CompanionsHeld();
        const std::string source = RealPath(doc().GetPathName());
        const TreeDecks decksBefore = TreeDecks::Find(work.Path());
        const std::map<std::string, FileState> usersFiles = UsersFiles(decksBefore);
        const std::map<std::string, FileState> linked = FilesLinkedFromElsewhere();
        const JudgedSave step = SaveJudged(target, deck, answer, {});
        ExpectCopiesNamedExactly(step, deck);
        ExpectUsersFilesKept(usersFiles, step, answer);
        ExpectLinkedFilesKept(linked, step, deck, answer);
        if (step.saved && linkedElsewhere && RealPath(deck) == RealPath(work.File("flare/flare.sol")) &&
            source == RealPath(deck))
            ++savedInPlaceOverALink;
        for (const std::string& text : answering.texts)
            if (text.find("(a hard link)") != std::string::npos)
                ++hardLinkRefused;
        if (step.saved) {
            ExpectIncludesWithin(deck, source);
            ExpectCompanionsHoldWhatTheyHeld(deck, held);
            if (RealPath(deck) != source)
                ExpectCompanionsOfItsOwn(deck, decksBefore, answer == IDYES ? step.named : std::set<std::string>{});
            if (gainBelow && RealPath(deck) != source &&
                fs::path(RealPath(deck)).parent_path() == fs::path(source).parent_path())
                ++savedBesideWithGainBelow;
            if (pastedAfterDelete)
                ++savedAfterPasteOfDeleted;
        }
        pastedAfterDelete = false;
        // No to a question that saved the copies of included files under names of their own.
        const bool apart = step.saved && answer == IDNO && !step.named.empty();
        if (apart) {
            ++savedApartAfterNo;
            if (nestedInclude && NamesNestedCopyApart(deck))
                ++nestedApartAfterNo;
        }
        for (const std::string& text : answering.texts) {
            if (answer == IDNO && text.find("/cladding.inc") != std::string::npos &&
                text.find(" No saves nothing.") != std::string::npos)
                ++nestedSavesNothing;
            if (!app.mode3d && text.rfind("The save would replace ", 0) == 0 &&
                text.find("/dst/inc/sub/") != std::string::npos)
                ++builderAskedAboutShared;
        }
        // A z-segment read from side/x.layer is saved with an include of the name z-segment 1's has.
        if (!step.saved || !(last || apart || fromSide))
            return;
        const std::string device = DeviceLayers(doc());
        const int zsegs = g_nZSegCount;
        answering.texts.clear();
        ASSERT_TRUE(doc().OnOpenDocument(deck)) << ::testing::PrintToString(answering.texts);
        EXPECT_EQ(g_nZSegCount, zsegs);
        EXPECT_EQ(DeviceLayers(doc()), device) << "the saved deck reads back as another device";
    }

    // The source opened again: the target is dst/moved.sol, and when a save made it before, the
    // source's included file is changed first.
    std::string ChangedIncludeThenSameTarget()
    {
        const std::string target = "dst/moved.sol";
        const std::string source = includeBelow ? "flare/flare.sol" : Relative(doc().GetPathName());
        if (includeBelow && fs::exists(work.File(target))) {
            work.Write("flare/inc/sub/cladding.inc",
                       ExistingFileBytes(kSaves + "cladding.inc") + "$ changed #" + std::to_string(Pick(1000)) + "\r\n");
            log << " changed-include";
        }
        log << " reopen " << source;
        answering.texts.clear();
        EXPECT_TRUE(doc().OnOpenDocument(work.File(source))) << ::testing::PrintToString(answering.texts);
        std::fill(std::begin(cuts), std::end(cuts), 0);
        return target;
    }

    // The layer builder opens the source's first z-segment file; the target is one of the ".layer"
    // files in dst/ that include what it includes.
    std::string BuilderOpensTheSourcesLayerFile()
    {
        deckBeforeBuilder = Relative(doc().GetPathName());
        app.mode3d = false;
        log << " builder opens flare/flare1.layer";
        answering.texts.clear();
        EXPECT_TRUE(doc().OnOpenDocument(work.File("flare/flare1.layer"))) << ::testing::PrintToString(answering.texts);
        return builderTargets[static_cast<std::size_t>(Pick(static_cast<int>(builderTargets.size())))];
    }

    // Back in the 3-D editor after a builder's step, with the deck it had open.
    void ReturnToTheDeck()
    {
        app.mode3d = true;
        log << " | reopen " << deckBeforeBuilder;
        answering.texts.clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File(deckBeforeBuilder))) << ::testing::PrintToString(answering.texts);
        std::fill(std::begin(cuts), std::end(cuts), 0);
    }

    // A copy of an included file can always take a name of its own: no save is refused for one.
    // And every include statement of the deck saved names a file the save wrote by its exact
    // spelling: one that only matches ignoring case is a file the reader finds by chance, which a
    // later save may place beside it under the exact name.
    void ExpectCopiesNamedExactly(const JudgedSave& step, const std::string& deck)
    {
        for (const std::string& text : answering.texts)
            if (text.rfind("Can't create file!", 0) == 0)
                for (const char* copy : {".inc", "an earlier z-segment includes", "which the save copies beside it",
                                         "a z-segment's file includes it", "moved2.gain"})
                    EXPECT_EQ(text.find(copy), std::string::npos) << "refused for a copy:\n" << text;
        if (!step.saved)
            return;
        std::set<std::string> written;
        for (const std::string& entry : ChangedFiles(step.before, step.after))
            written.insert(Lower(entry));
        const fs::path root = fs::weakly_canonical(work.Path());
        for (const std::string& file : TreeDecks::NamedBy(RealPath(deck))) {
            if (fs::path(file).extension() != ".layer")
                continue;
            for (const std::string& name : IncludedNames(file)) {
                const fs::path spelled = (fs::path(file).parent_path() / name).lexically_normal();
                const std::string entry = spelled.lexically_relative(root).generic_string();
                if (!fs::exists(fs::symlink_status(spelled)))
                    EXPECT_EQ(written.count(Lower(entry)), 0u)
                        << file << " names " << name << ", not there by that name, in place of a file the save wrote";
            }
        }
    }

    // A z-segment's gain, doping and mater statements, by the extension of the file each kind is
    // kept in: the statements' lines as they read, comments, blank lines and includes left out,
    // a statement continued over lines on one line, spaces run together.
    using HeldCompanions = std::map<std::string, std::vector<std::string>>;

    static std::vector<std::string> Statements(const std::string& text)
    {
        std::vector<std::string> statements;
        std::string pending;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::string words;
            std::istringstream split(line);
            for (std::string word; split >> word;)
                words += (words.empty() ? "" : " ") + word;
            if (words.empty() || words[0] == '$')
                continue;
            const bool continued = words.size() >= 2 && words.compare(words.size() - 2, 2, "&&") == 0;
            if (continued)
                words.erase(words.size() - 2);
            pending += (pending.empty() ? "" : " ") + words;
            while (!pending.empty() && pending.back() == ' ')
                pending.pop_back();
            if (continued)
                continue;
            if (pending.rfind("include", 0) != 0)
                statements.push_back(pending);
            pending.clear();
        }
        return statements;
    }

    static std::vector<std::string> Statements(const CKeywordLineList& group)
    {
        std::string text;
        for (const CKeywordLine& line : group.m_lines)
            text += line.m_strText + "\n";
        return Statements(text);
    }

    // What each z-segment in use holds, in z-segment order, before a save.
    std::vector<HeldCompanions> CompanionsHeld()
    {
        std::vector<HeldCompanions> held;
        for (int z = 0; z < g_nZSegCount; ++z) {
            const CZSegment& segment = doc().m_ZSegments[static_cast<std::size_t>(z)];
            held.push_back({{".gain", Statements(segment.m_GainLines)},
                            {".doping", Statements(segment.m_DopingLines)},
                            {".mater", Statements(segment.m_MaterLines)}});
        }
        return held;
    }

    // The deck saved names in each z-segment's material block, as the first file of each kind, a
    // file beside it or below whose statements are those the z-segment held: every gain, doping
    // and mater file read back holds what its z-segment holds, whatever title the save gave it.
    void ExpectCompanionsHoldWhatTheyHeld(const std::string& deck, const std::vector<HeldCompanions>& held)
    {
        if (fs::path(deck).extension() != ".sol")
            return;
        const fs::path folder = fs::path(RealPath(deck)).parent_path();
        std::istringstream text(ExistingFileBytes(RealPath(deck)));
        int zseg = 0;
        std::set<std::string> seen;
        for (std::string line; std::getline(text, line);) {
            if (line.rfind("begin_zmater", 0) == 0) {
                const std::size_t at = line.find("zseg_num=");
                zseg = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 9);
                seen.clear();
                continue;
            }
            if (line.rfind("end_zmater", 0) == 0)
                zseg = 0;
            const std::size_t file = line.find("file=");
            if (zseg < 1 || line.rfind("include", 0) != 0 || file == std::string::npos)
                continue;
            std::string name = line.substr(file + 5);
            while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
                name.pop_back();
            const std::string extension = fs::path(name).extension().string();
            ASSERT_LE(static_cast<std::size_t>(zseg), held.size()) << line;
            const HeldCompanions& kinds = held[static_cast<std::size_t>(zseg - 1)];
            // The first file of a kind in the block, beside the deck or below it: the z-segment's own.
            if (kinds.count(extension) == 0 || !seen.insert(extension).second || name.find("..") != std::string::npos ||
                name[0] == '/' || kinds.at(extension).empty())
                continue;
            const fs::path path = folder / name;
            ASSERT_TRUE(fs::is_regular_file(path)) << "z-segment " << zseg << " names " << name << ", not there";
            EXPECT_EQ(Statements(ExistingFileBytes(path.string())), kinds.at(extension))
                << "z-segment " << zseg << "'s " << name << " holds another z-segment's statements";
        }
    }

    // The first gain, doping and mater file of each z-segment's block that a deck saved anywhere
    // but over itself names beside it or below: a file no other deck of the tree named before the
    // save, unless the user agreed to replace that very file. Read from the deck's text, by the
    // file each name really leads to.
    void ExpectCompanionsOfItsOwn(const std::string& deck, const TreeDecks& before, const std::set<std::string>& agreed)
    {
        if (fs::path(deck).extension() != ".sol")
            return;
        const std::string real = RealPath(deck);
        const fs::path folder = fs::path(real).parent_path();
        std::istringstream text(ExistingFileBytes(real));
        bool inBlock = false;
        std::set<std::string> seen;
        for (std::string line; std::getline(text, line);) {
            if (line.rfind("begin_zmater", 0) == 0 || line.rfind("end_zmater", 0) == 0) {
                inBlock = line[0] == 'b';
                seen.clear();
                continue;
            }
            const std::size_t file = line.find("file=");
            if (!inBlock || line.rfind("include", 0) != 0 || file == std::string::npos)
                continue;
            std::string name = line.substr(file + 5);
            while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
                name.pop_back();
            const std::string extension = fs::path(name).extension().string();
            if ((extension != ".gain" && extension != ".doping" && extension != ".mater") ||
                !seen.insert(extension).second || name.find("..") != std::string::npos || name[0] == '/')
                continue;
            const fs::path path = folder / name;
            if (!fs::is_regular_file(path) || agreed.count(RealPath(path.string())) > 0)
                continue;
            const std::set<std::string> owners = before.Owners(RealPath(path.string()), {real});
            EXPECT_TRUE(owners.empty()) << real << " names " << name << ", a file of "
                                        << ::testing::PrintToString(owners);
        }
    }

    static std::string Lower(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }

    // Whether the deck at path names a copy of the nested cladding.inc under a name of its own.
    static bool NamesNestedCopyApart(const std::string& path)
    {
        for (const std::string& file : TreeDecks::NamedBy(RealPath(path))) {
            const std::string name = fs::path(file).filename().string();
            if (name.rfind("cladding_", 0) == 0)
                return true;
        }
        return false;
    }

    bool includeBelow = false;
    bool nestedInclude = false;
    int savedApartAfterNo = 0;
    int nestedApartAfterNo = 0;
    int nestedSavesNothing = 0;  // No to a question about a nested copy that cannot be named apart
    // The builder's Save As asked about an include another file in dst/ names.
    int builderAskedAboutShared = 0;
    bool sideLayer = false;      // side/x.layer is there
    bool fromSide = false;       // the document holds a z-segment read from it
    std::string namedTitle;
    std::vector<std::string> links;
    std::vector<std::string> builderTargets;  // the ".layer" files in dst/ sharing flare1.layer's include
    std::string deckBeforeBuilder;            // the deck open before a builder's step
    int cuts[3] = {0, 0, 0};
    std::mt19937 structural{84};  // PasteOrDeleteZsegment's draws
    // The draws of a gain below the deck and of a copied z-segment deleted before its paste, apart
    // from both of the others, which stay those of the runs before these.
    std::mt19937 belowDraws{8402};
    // The draws of an equal-bytes file at a copy's name and of dst/inc leading to the source's
    // includes, apart from the others for the same reason.
    std::mt19937 ownerDraws{8403};
    // The draws of a z-segment or gain file linked to a file in another folder, and of a hard link.
    std::mt19937 linkDraws{8404};
    bool linkedElsewhere = false;   // flare/ has such a link
    int savedInPlaceOverALink = 0;  // flare/flare.sol saved over itself with such a link
    int hardLinkRefused = 0;        // a Save As onto dst/hl.sol, another deck's other name
    bool gainBelow = false;
    bool pasteRemembered = false;  // a Copy z-segment then a Delete z-segment: the next step pastes
    bool pastedAfterDelete = false;
    int savedBesideWithGainBelow = 0;  // saved beside the source under another name, a gain below
    int savedAfterPasteOfDeleted = 0;  // saved after the paste of a copied z-segment's number
};

}  // namespace
}  // namespace every_deck_keeps_its_files

using every_deck_keeps_its_files::EveryDeckKeepsItsFiles;

TEST_F(EveryDeckKeepsItsFiles, NoSaveTakesOverAnotherDecksFileOrChangesItUnasked)
{
    Run(every_deck_keeps_its_files::kSeeds, every_deck_keeps_its_files::LayoutsPerSeed(),
        every_deck_keeps_its_files::kStepsPerLayout);
    // The layouts reach an included file's copy over another deck's file, answered No, a nested one
    // among them: the rule's numbered copies are judged, not only questions that save nothing.
    EXPECT_GT(savedApartAfterNo, 0);
    EXPECT_GT(nestedApartAfterNo, 0);
    // And No to a question about a nested copy that cannot be named apart (its ridge continued or
    // hard-linked there), which says so and keeps to it.
    EXPECT_GT(nestedSavesNothing, 0);
    // And the builder's Save As onto a ".layer" file whose include another file there shares.
    EXPECT_GT(builderAskedAboutShared, 0);
    // And saves under another name beside a deck whose gain lies below it, and saves after a
    // copied z-segment was deleted and its number pasted.
    EXPECT_GT(savedBesideWithGainBelow, 0);
    EXPECT_GT(savedAfterPasteOfDeleted, 0);
    // And saves of the example over itself where one of its files is a link to a file in another
    // folder, and a Save As onto another name of another deck.
    EXPECT_GT(savedInPlaceOverALink, 0);
    EXPECT_GT(hardLinkRefused, 0);
}
