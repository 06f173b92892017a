// The open's check made a row at a time: the writer's parts put together are the statements it
// writes at once, and the row-by-row check never says a file is read as written when the whole
// list's pairing would not.

#include "LayerFileHarness.h"
#include "support/ParsedStatement.h"
#include "support/ScriptedPrompts.h"
#include "support/SlippedLayerText.h"
#include "textfiles/ChangedStatements.h"
#include "textfiles/LayerStatementWriter.h"
#include "textfiles/ReadAsWrittenCheck.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The row-by-row check over the given parts, and the whole list's answer over their statements.
struct Verdicts {
    bool byRows = false;
    bool whole = false;
};

// Parts are taken by value because Take is handed a modifiable reference; `all` is copied from
// them before any Take, so the whole-list pairing sees the parts exactly as the writer produced
// them.
Verdicts Judge(const CKeywordLineList& loaded, std::vector<CKeywordLineList> parts, CMacroList* macros)
{
    CKeywordLineList all;
    for (const CKeywordLineList& part : parts)
        all.m_lines.insert(all.m_lines.end(), part.m_lines.begin(), part.m_lines.end());
    CReadAsWrittenCheck check(loaded, macros);
    for (CKeywordLineList& part : parts)
        check.Take(part);
    // Both verdicts judge the same loaded list against the same statements; macros may be null, as
    // every case of the table below passes.
    return {check.ReadAsWritten(), CChangedStatements::ReadAsWritten(loaded, all, macros)};
}

// Each case gives a loaded file and the writer's parts, and expects one verdict for the row-by-row
// check and one for the whole-list pairing; the row-by-row check may answer false where the whole
// answers true, but no case has it true where the whole is false.
TEST(ReadAsWrittenCheck, AnswersOnlyWhereEveryStatementPairsInItsPlace)
{
    using Lines = std::vector<std::string>;
    const Lines head = {"begin_layer", "$", "column column_num=1 w=2 mesh_num=4 r=1",
                        "column column_num=2 w=3 mesh_num=4 r=1", "$"};
    const Lines row1 = {"layer_mater macro_name=gaas column_num=1", "layer_mater macro_name=gaas column_num=2",
                        "layer d=1 n=4 r=1", "$"};
    const Lines row2 = {"layer_mater macro_name=inp column_num=1", "layer_mater macro_name=inp column_num=2",
                        "layer d=2 n=4 r=1", "$"};
    const Lines tail = {"end_layer"};
    // Concatenates pieces in order: head, row1, row2 and tail give 5 + 4 + 4 + 1 = 14 lines.
    const auto join = [](std::initializer_list<Lines> pieces) {
        Lines all;
        for (const Lines& piece : pieces)
            all.insert(all.end(), piece.begin(), piece.end());
        return all;
    };
    struct Case {
        const char* what;
        Lines loaded;
        std::vector<Lines> written;  // the writer's parts
        bool byRows;
        bool whole;
    };
    // The writer's split of the plain file: one part for the head, one for each row, one for the
    // tail.
    const std::vector<Lines> asWritten = {head, row1, row2, tail};
    // Row 1 as the writer gives it, with p_doping2=1e17 on its layer statement; it is paired with
    // a file that puts the doping in column 2's material and with one that writes it on the layer
    // statement.
    const Lines dopedRow = {"layer_mater macro_name=gaas column_num=1",
                            "layer_mater macro_name=gaas column_num=2", "layer d=1 n=4 r=1 p_doping2=1e17", "$"};
    // The head with a rotation statement right after begin_layer, which the loaded file does not
    // have; both checks still accept it.
    const Lines rotated = join({{"begin_layer", "rotation angle=0"}, Lines(head.begin() + 1, head.end())});
    const Case cases[] = {
        {"the file as the writer writes it", join({head, row1, row2, tail}), asWritten, true, true},
        {"numbers and layout spelled otherwise",
         {"begin_layer", "column  column_num=1 w=2.0 mesh_num=4 r=1.", "column column_num=2 w=3 mesh_num=4",
          "layer_mater macro_name=gaas column_num=1", "layer_mater macro_name=gaas column_num=2",
          "layer d=1.000 n=4 r=1", "layer_mater macro_name=inp column_num=1",
          "layer_mater macro_name=inp column_num=2", "layer d=2 n=4", "end_layer"},
         asWritten, true, true},
        {"a later z-segment's file of a deck",
         join({{"previous_layer  file=dev.layer"}, head, row1, row2, tail,
               {"$xrange 0.000000 5.000000", "$yrange 0.000000 3.000000"}}),
         asWritten, true, true},
        {"a row's doping, which the save writes into its material",
         join({head,
               {"layer_mater macro_name=gaas column_num=1", "layer_mater macro_name=gaas column_num=2 p_doping=1e17",
                "layer d=1 n=4 r=1"},
               row2, tail}),
         {head, dopedRow, row2, tail}, true, true},
        {"a comment the writer does not hold", join({head, row1, {"$ note"}, row2, tail}), asWritten, false, false},
        {"a statement the save leaves out", join({head, row1, {"layer_position label=a location=top"}, row2, tail}),
         asWritten, false, false},
        {"a value read as its leading digits",
         join({head, row1, Lines{row2[0], row2[1], "layer d=2,5 n=4 r=1"}, tail}),
         {head, row1, Lines{row2[0], row2[1], "layer d=2. n=4 r=1"}, tail}, false, false},
        {"a statement in another row", join({head, row1, row2, {"layer_position label=a location=top"}, tail}),
         {head, Lines{row1[0], row1[1], row1[2], "layer_position label=a location=top"}, row2, tail}, false, false},
        {"a rotation the file leaves out", join({head, row1, row2, tail}), {rotated, row1, row2, tail}, true, true},
        // The whole list's pairing passes over other statements the save adds; the row-by-row
        // check leaves such a file to it.
        {"a contact the save adds", join({head, row1, row2, tail}),
         {head, row1, row2, {"top_contact column_num=1", "end_layer"}}, false, true},
        // Old-style doping is compared in the writer's form of the loaded statements too, which
        // only the whole list's pairing makes.
        {"old-style doping in the file", join({head, Lines{row1[0], row1[1], "layer d=1 n=4 r=1 p_doping2=1e17"},
                                               row2, tail}),
         {head, dopedRow, row2, tail}, false, true},
    };
    for (const Case& c : cases) {
        std::vector<CKeywordLineList> parts;
        for (const Lines& part : c.written)
            parts.push_back(ParsedStatements(part));
        // Parsed without macros, so no macro knowledge enters either verdict.
        const Verdicts v = Judge(ParsedStatements(c.loaded), parts, nullptr);
        EXPECT_EQ(v.byRows, c.byRows) << c.what;
        EXPECT_EQ(v.whole, c.whole) << c.what;
    }
}

// The first part ends after the material statement, before its row's layer statement; the
// row-by-row check gives up, while the concatenated parts still equal the file for the whole
// pairing.
TEST(ReadAsWrittenCheck, GivesUpOnAPartThatSplitsARow)
{
    const CKeywordLineList loaded =
        ParsedStatements({"begin_layer", "column column_num=1 w=2", "layer_mater macro_name=gaas column_num=1",
                          "layer d=1 n=4 r=1", "end_layer"});
    std::vector<CKeywordLineList> parts = {
        ParsedStatements({"begin_layer", "column column_num=1 w=2", "layer_mater macro_name=gaas column_num=1"}),
        ParsedStatements({"layer d=1 n=4 r=1", "end_layer"})};
    const Verdicts v = Judge(loaded, parts, nullptr);
    EXPECT_FALSE(v.byRows);
    EXPECT_TRUE(v.whole);
}

// Each line's text is rebuilt in canonical form, so the parts' text and the whole write's text can
// be compared byte for byte whatever layout the lines carried.
std::string Rendered(const std::vector<CKeywordLineList>& parts)
{
    CKeywordLineList all;
    for (const CKeywordLineList& part : parts)
        all.m_lines.insert(all.m_lines.end(), part.m_lines.begin(), part.m_lines.end());
    for (CKeywordLine& line : all.m_lines)
        line.RebuildText(ParamTextForm::canonical);
    return all.StoreRawText();
}

// Reads the text as the z-segment, writes it back at once and in parts, and judges both.
struct WrittenBothWays {
    bool read = false;
    std::string wholeText;
    std::string partsText;
    Verdicts verdicts;
};

WrittenBothWays WriteBothWays(const std::string& name, const std::string& text)
{
    WrittenBothWays out;
    LayerFileHarness h;
    // A text that fails to load, or whose reading of z-segment 0 gives no positive count, leaves
    // read false.
    if (!h.LoadText(text, name) || h.Read(0) <= 0)
        return out;
    out.read = true;
    // Copied before Write(0) replaces h.lines with the written statements.
    const CKeywordLineList loaded = h.lines;
    h.Write(0);
    out.wholeText = Rendered({h.lines});
    // Emptied so that anything the part writer leaves in h.lines shows up in the check that
    // follows it.
    h.lines.RemoveAll();
    std::vector<CKeywordLineList> parts;
    CLayerStatementWriter writer(h.ctx);
    // The sink copies each part and returns true, so the writer goes on to the end.
    writer.SetPartSink([&parts](CKeywordLineList& part) {
        parts.push_back(part);
        return true;
    });
    writer.WriteLayerStatements(0);
    EXPECT_TRUE(h.lines.m_lines.empty()) << name;
    out.partsText = Rendered(parts);
    // The parts are moved, as they are not needed once rendered.
    out.verdicts = Judge(loaded, std::move(parts), &h.macros);
    return out;
}

// Every layer file in the three fixture folders is read as is and with 40 slips from a fixed-seed
// generator; the parts must render as the whole write does, and a row-by-row yes must be a
// whole-list yes too.
TEST(ReadAsWrittenCheck, PartsAreTheWholeAndAnswerAsItDoesOverSlippedFiles)
{
    ScriptedPrompts prompts;
    // Reading slipped files may raise prompts that no script lists; these are allowed.
    prompts.AllowUnscripted();
    std::mt19937 random(20261213u);
    int files = 0, answered = 0;
    for (const auto& [name, text] : LayerFilesIn({TESSARON_FIXTURES "/../../examples", TESSARON_FIXTURES "/layer",
                                                 TESSARON_FIXTURES "/lossless"})) {
        for (int trial = 0; trial <= 40; ++trial) {
            // The file itself first, then slips of it.
            const std::string slipped = trial == 0 ? text : SlipOfTheHand(text, random);
            const WrittenBothWays w = WriteBothWays(name, slipped);
            // Unreadable slips are skipped and not counted.
            if (!w.read)
                continue;
            ++files;
            const std::string what = name + (trial == 0 ? "" : " slip " + std::to_string(trial)) + ":\n" + slipped;
            EXPECT_EQ(w.partsText, w.wholeText) << what;
            const Verdicts& v = w.verdicts;
            if (v.byRows)
                ++answered;
            EXPECT_TRUE(!v.byRows || v.whole) << what;
            // Files the program wrote, and hand-written ones without a rotation, are checked a
            // row at a time.
            if (trial == 0 && (name == "flare1.layer" || name == "twenty_columns.layer"))
                EXPECT_TRUE(v.byRows) << what;
        }
    }
    // The thresholds make sure many files were read and that the row-by-row check answered often
    // enough to matter.
    EXPECT_GT(files, 200);
    EXPECT_GT(answered, 20);
}

}  // namespace

namespace {

// A sink that returns false stops the writer after that part, and nothing lands in h.lines.
TEST(ReadAsWrittenCheck, AWriterWhoseSinkHasSeenEnoughStops)
{
    LayerFileHarness h;
    ASSERT_TRUE(h.LoadFixture("twenty_columns.layer"));
    ASSERT_GT(h.Read(0), 0);
    for (int wanted : {1, 2, 3}) {
        int parts = 0;
        h.lines.RemoveAll();
        CLayerStatementWriter writer(h.ctx);
        // With wanted 3 the sink returns true, true, then false, so the writer stops with parts at
        // 3; with wanted 1 the first call already returns false.
        writer.SetPartSink([&](CKeywordLineList&) { return ++parts < wanted; });
        writer.WriteLayerStatements(0);
        EXPECT_EQ(parts, wanted);
        EXPECT_TRUE(h.lines.m_lines.empty());
    }
}

}  // namespace
