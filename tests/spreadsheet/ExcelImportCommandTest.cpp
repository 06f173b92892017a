// File > Import Excel from the document's command: the worksheets the import takes in each mode,
// the files it writes and the name the document takes, the questions before a file is replaced,
// and the failures that give the document back as it was, with a message (a workbook that cannot
// be read, a file that cannot be written, a refused question).

#include "CarriedDevice.h"
#include "CraftedWorkbook.h"
#include "FramedCells.h"

#include "platform/NumberText.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookExportService.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DeckIncludes.h"
#include "support/DocFixture.h"
#include "support/FaultyFileCalls.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <map>
#include <set>
#include <vector>

namespace {

using Cells = std::map<std::string, std::string>;

// The start of the z-segment of worksheet `index` (from 0) of small sheets one after the other.
std::string ZFrom(int index) { return StrFormat("%g", 12.5 * index); }

// One column, one layer, one bottom contact and a 3d-Geometry block of `planes` z planes, for the
// worksheet `index` (from 0) of a workbook whose z-segments follow each other.
Cells SmallSheet(const std::string& planes = "3", int index = 0)
{
    return {{"A1", "Dev_type:"}, {"B1", "ridge"},    {"A3", "Column_num"}, {"A4", "1"},
            {"B4", "2"},         {"C4", "4,1"},      {"B7", "0.5"},        {"C7", "gaas"},     {"F7", "4,1"},
            {"D10", "edge"},     {"A11", "1"},       {"B11", "0,2"},       {"C11", "ohmic"},
            {"D11", "bottom"},   {"A14", "Z-segment_num"}, {"B14", planes}, {"B15", ZFrom(index)},
            {"B16", ZFrom(index + 1)}};
}

// So many small sheets, one z-segment after the other.
std::vector<Cells> SmallSheets(int count)
{
    std::vector<Cells> sheets;
    for (int i = 0; i < count; ++i)
        sheets.push_back(SmallSheet(std::to_string(3 + i), i));
    return sheets;
}

// A sheet as the layer builder exports it: without the 3d-Geometry block in columns A and B.
Cells WithoutGeometry(Cells cells)
{
    int label = 0;
    for (const auto& [name, text] : cells)
        if (text == "Z-segment_num")
            label = std::stoi(name.substr(1));
    for (auto it = cells.begin(); label > 0 && it != cells.end();)
        it = (it->first[0] == 'A' || it->first[0] == 'B') && std::stoi(it->first.substr(1)) >= label ? cells.erase(it)
                                                                                                      : std::next(it);
    return cells;
}

// The cells with those from row `from` on one row lower, as after a row inserted above them.
Cells ShiftedDown(const Cells& cells, int from)
{
    Cells shifted;
    for (const auto& [name, text] : cells) {
        const std::size_t digits = name.find_first_of("0123456789");
        const int row = std::stoi(name.substr(digits));
        shifted[name.substr(0, digits) + std::to_string(row >= from ? row + 1 : row)] = text;
    }
    return shifted;
}

// The small sheet with one more layer row that refers to an included structure of one layer, whose
// block stands between the contacts and the 3d-Geometry block (as the export writes it).
Cells IncludingSheet(const std::string& name, const std::string& planes = "3")
{
    const std::string tag = "[\"" + name + "\"]";
    return {{"A1", "Dev_type:"},  {"B1", "ridge"},          {"A3", "Column_num"}, {"A4", "1"},
            {"B4", "2"},          {"C4", "4,1"},            {"B7", "0.5"},        {"C7", "gaas"},
            {"F7", "4,1"},        {"A8", "2;" + tag},       {"D11", "edge"},      {"A12", "1"},
            {"B12", "0,2"},       {"C12", "ohmic"},         {"D12", "bottom"},    {"A14", tag},         {"B15", "0.25"},
            {"C15", "algaas"},    {"F15", "3,1"},           {"A18", "Z-segment_num"}, {"B18", planes},
            {"B19", "0"},         {"B20", "12.5"}};
}

std::string SaveWorkbook(const std::string& path, const std::vector<Cells>& sheets)
{
    CExcelWorkbook workbook;
    int k = 1;
    for (const Cells& cells : sheets) {
        CExcelWorksheet sheet = workbook.GetWorksheets().Add("Sheet" + std::to_string(k++));
        for (const auto& [name, text] : WithLayoutFrame(cells))
            sheet.GetRange(name, name).SetValue(text);
    }
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    EXPECT_TRUE(workbook.SaveAs(path, folder)) << workbook.ErrorText();
    return path;
}

// The names in a folder, sorted, as TempFolder::List gives them.
std::string NamesInFolder(const std::string& path)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.insert(entry.path().filename().string());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

class ExcelImportCommand : public DocFixture {
protected:
    ExcelImportCommand() { doc().SetWorkbookImporter(&importer); }

    void Import(const std::string& path)
    {
        prompts.ChooseFileNext(path);
        ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    }

    // Saves the sheet as the workbook `path` and imports it: the import says the one message, which
    // the user acknowledges.
    void ImportSaying(const std::string& path, const Cells& cells, const std::string& message)
    {
        SaveWorkbook(path, {cells});
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        Import(path);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{message});
    }

    // The paragraphs of the import's one summary, a kind of fault each, of every message shown.
    static std::vector<std::string> SummaryParagraphs(const std::vector<std::string>& texts)
    {
        std::vector<std::string> kinds;
        for (const std::string& text : texts) {
            std::size_t from = 0;
            for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", from)) {
                kinds.push_back(text.substr(from, at - from));
                from = at + 2;
            }
            kinds.push_back(text.substr(from));
        }
        return kinds;
    }

    // The summary the import shows of these kinds of fault: one message, none without a fault.
    static std::vector<std::string> OneSummary(const std::vector<std::string>& kinds)
    {
        std::string text;
        for (const std::string& kind : kinds)
            text += (text.empty() ? "" : "\n\n") + kind;
        return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
    }

    CWorkbookImportService importer;
    TempFolder folder;
};

}  // namespace

TEST_F(ExcelImportCommand, TheCommandIsEnabledAndAsksForOneWorkbook)
{
    EXPECT_TRUE(doc().QueryCommand(ID_FILE_IMPORT_EXCEL).enabled);
    Import("");
    ASSERT_EQ(prompts.FileDialogs().size(), 1u);
    EXPECT_TRUE(prompts.FileDialogs()[0].open);
    EXPECT_EQ(prompts.FileDialogs()[0].filter, "Excel Files(*.xlsx)|*.xlsx||");
    EXPECT_EQ(folder.List(), "");
}

TEST_F(ExcelImportCommand, TheThreeDEditorTakesEverySheetAndSavesTheDeck)
{
    SaveWorkbook(folder.File("dev.xlsx"), SmallSheets(3));
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    // The deck's material blocks include each z-segment's gain and doping files, written empty.
    EXPECT_EQ(folder.List(), "dev.doping dev.gain dev.layer dev.sol dev.xlsx dev2.doping dev2.gain dev2.layer "
                             "dev3.doping dev3.gain dev3.layer");
    EXPECT_EQ(MissingIncludedFiles(folder.File("dev.sol")), std::vector<std::string>{});
    EXPECT_EQ(g_nZSegCount, 3);
    EXPECT_EQ(doc().GetPathName(), folder.File("dev.sol"));
    EXPECT_EQ(Seg(2).m_Params.m_nZPlanes, 5);
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, 12.5);
    EXPECT_NE(folder.Read("dev.sol").find("dev3"), std::string::npos);
}

TEST_F(ExcelImportCommand, TheLayerBuilderTakesTheFirstSheetOnly)
{
    app.mode3d = false;
    SaveWorkbook(folder.File("dev.xlsx"), {WithoutGeometry(SmallSheet()), SmallSheet(), SmallSheet()});
    prompts.AnswerNext(IDOK);
    Import(folder.File("dev.xlsx"));
    // The worksheets it leaves are named.
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"The layer builder imports the first worksheet only: Sheet2 is "
                                                        "not imported.\nThe same in one more worksheet: Sheet3."});
    EXPECT_EQ(folder.List(), "dev.layer dev.xlsx");
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(doc().GetPathName(), folder.File("dev.layer"));
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayer(0).m_fHeight, 0.5f);
}

TEST_F(ExcelImportCommand, TheStemComesFromTheFileNameNotFromAFolder)
{
    app.mode3d = false;
    std::filesystem::create_directories(folder.File("v1.2"));
    const std::string path = SaveWorkbook(folder.File("v1.2/book"), {WithoutGeometry(SmallSheet())});
    Import(path);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(doc().GetPathName(), folder.File("v1.2/book.layer"));
    EXPECT_NE(folder.Read("v1.2/book.layer"), "");
}

TEST_F(ExcelImportCommand, RefusingToReplaceAFileEndsTheImportWithTheDocumentAsItWas)
{
    SaveWorkbook(folder.File("dev.xlsx"), SmallSheets(2));
    folder.Write("dev.layer", "old first");
    folder.Write("dev2.layer", "old second");
    prompts.AnswerNext(IDYES);
    prompts.AnswerNext(IDNO);
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{folder.File("dev.layer") + " exists, Do you want to continue?",
                                                         folder.File("dev2.layer") + " exists, Do you want to continue?"}));
    // Nothing of the import is written: the first sheet's file is not replaced either.
    EXPECT_EQ(folder.Read("dev.layer"), "old first");
    EXPECT_EQ(folder.Read("dev2.layer"), "old second");
    EXPECT_EQ(g_nZSegCount, 0);
    EXPECT_EQ(doc().GetPathName(), "");
    EXPECT_EQ(folder.List(), "dev.layer dev.xlsx dev2.layer");
}

TEST_F(ExcelImportCommand, AReadOnlyOutputFileFailsTheImportAndIsNotLoaded)
{
    app.mode3d = false;
    SaveWorkbook(folder.File("dev.xlsx"), {WithoutGeometry(SmallSheet())});
    const std::string old = folder.Write("dev.layer", "begin_layer\r\nend_layer\r\n");
    ASSERT_EQ(chmod(old.c_str(), 0444), 0);
    prompts.AnswerNext(IDYES);
    prompts.AnswerNext(IDOK);
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{
                                   old + " exists, Do you want to continue?",
                                   "Cannot write " + old + ":\nPermission denied (the file is read-only)"}));
    EXPECT_EQ(folder.Read("dev.layer"), "begin_layer\r\nend_layer\r\n");
    EXPECT_EQ(g_nZSegCount, 0);
    EXPECT_EQ(doc().GetPathName(), "");
}

TEST_F(ExcelImportCommand, AFileThatIsNoWorkbookIsAFailureWithAMessage)
{
    const std::string path = folder.Write("text.xlsx", "not a workbook");
    prompts.AnswerNext(IDOK);
    Import(path);
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Cannot open " + path + ":\nIt is not a workbook (no zip package)."});
    EXPECT_EQ(g_nZSegCount, 0);
    EXPECT_EQ(doc().GetPathName(), "");
    EXPECT_EQ(folder.List(), "text.xlsx");
}

TEST_F(ExcelImportCommand, WorksheetsAfterTheFortiethAreRefusedWithAWarning)
{
    SaveWorkbook(folder.File("dev.xlsx"), SmallSheets(41));
    prompts.AnswerNext(IDOK);
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"The workbook has 41 worksheets; the device holds 40 "
                                                        "z-segments, so worksheets after the 40th are not imported."});
    EXPECT_EQ(g_nZSegCount, 40);
    EXPECT_NE(folder.Read("dev40.layer"), "");
    EXPECT_EQ(folder.Read("dev41.layer"), "");
    EXPECT_EQ(doc().GetPathName(), folder.File("dev.sol"));
}

TEST_F(ExcelImportCommand, CancelOnTheSaveChangesQuestionKeepsTheDocument)
{
    UseZSegments(1);
    AddColumn(0, {"gaas", "algaas"});
    doc().SetModifiedFlag();
    prompts.AnswerNext(IDCANCEL);
    ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    EXPECT_EQ(prompts.Texts().size(), 1u);
    EXPECT_TRUE(prompts.FileDialogs().empty());
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 2);
    EXPECT_TRUE(doc().IsModified());
}

struct GeometryCase {
    const char* name;
    Cells changes;
    std::vector<std::string> messages;
    int planes;
    double zTo;
    int taperPoints;
    bool imported = true;  // else refused: nothing written
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

const GeometryCase kGeometryCases[] = {
    {"taper points", {{"B17", "1;0,0"}, {"B18", "2;10,0"}}, {}, 3, 12.5, 2},
    // The point after it would be read as line 1.
    {"a taper line above 9", {{"B17", "10;5,5"}, {"B18", "2;10,0"}},
     {"Your taper line is too much!\nIn cell Sheet1!B17.",
      "Sheet1!B18: '2;10,0' gives the taper line 2 where its place among the taper points gives line 1; it is left "
      "out"},
     3, 12.5, 0},
    {"a taper line above 9 after one", {{"B17", "1;0,0"}, {"B18", "10;5,5"}},
     {"Your taper line is too much!\nIn cell Sheet1!B18."}, 3, 12.5, 1},
    {"a taper point without numbers", {{"B17", "3"}}, {"Sheet1!B17: '3' is not a taper point"}, 3, 12.5, 0},
    {"a taper point that is no number", {{"B17", "1;0,x"}}, {"Sheet1!B17: '1;0,x' is not a taper point"}, 3, 12.5, 0},
    {"z planes beyond 1000", {{"B14", "2000"}}, {"Sheet1!B14: '2000' is not a number of z planes from 0 to 1000"}, 1,
     12.5, 0},
    {"z planes that are no number", {{"B14", "3 zplanes=9"}},
     {"Sheet1!B14: '3 zplanes=9' is not a number of z planes from 0 to 1000"}, 1, 12.5, 0},
    // A z range not read as written would leave the z-segment at 0 to 0.
    {"z to below z from", {{"B15", "20"}},
     {"Sheet1!B16: '12.5' is below the z-segment's start 20: the z range of the worksheet is not read as written, so "
      "nothing is imported"},
     0, 0.0, 0, false},
    // Held as written, not as the float nearest to it (10.3000002).
    {"z to that a float does not hold", {{"B16", "10.3"}}, {}, 3, 10.3, 0},
    {"z to too close to 0", {{"B16", "1e-300"}},
     {"Sheet1!B16: '1e-300' is too close to 0 for the device to hold (the least it holds is 1.1754944e-38): the z "
      "range of the worksheet is not read as written, so nothing is imported"},
     0, 0.0, 0, false},
    {"no 3d-Geometry block", {{"A14", ""}, {"B14", ""}, {"B15", ""}, {"B16", ""}},
     {"You did not set z-segment info in sheet 1"}, 1, 0.0, 0},
};

class ExcelImportGeometry : public ExcelImportCommand, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(ExcelImportGeometry, IsTakenWhenItFitsTheZSegment)
{
    const GeometryCase& c = GetParam();
    Cells cells = SmallSheet();
    for (const auto& [name, text] : c.changes)
        cells[name] = text;
    SaveWorkbook(folder.File("dev.xlsx"), {cells});
    prompts.AllowUnscripted();
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), OneSummary(c.messages));
    if (!c.imported) {
        EXPECT_EQ(folder.Read("dev.sol"), "");
        return;
    }
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(Seg(0).m_Params.m_nZPlanes, c.planes);
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, c.zTo);
    EXPECT_EQ(Seg(0).m_Params.m_nTaperPointCount, c.taperPoints);
}

INSTANTIATE_TEST_SUITE_P(Table, ExcelImportGeometry, ::testing::ValuesIn(kGeometryCases));

TEST_F(ExcelImportCommand, AnIncludedStructureGoesIntoItsSubFolderWhichIsMadeForIt)
{
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3-D editor" : "layer builder");
        TempFolder into;
        app.mode3d = threeD;
        const Cells cells = IncludingSheet("inc/deep/sub.inc");
        SaveWorkbook(into.File("dev.xlsx"), {threeD ? cells : WithoutGeometry(cells)});
        Import(into.File("dev.xlsx"));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        EXPECT_EQ(into.List(), threeD ? "dev.doping dev.gain dev.layer dev.sol dev.xlsx inc" : "dev.layer dev.xlsx inc");
        EXPECT_EQ(into.Read("inc/deep/sub.inc"), "layer_mater macro_name=algaas column_num=1\r\nlayer d=0.25 n=3 r=1\r\n");
        EXPECT_NE(into.Read("dev.layer").find("include file=inc/deep/sub.inc"), std::string::npos)
            << into.Read("dev.layer");
        ASSERT_EQ(g_nZSegCount, 1);
        EXPECT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 2);
        EXPECT_EQ(Seg(0).GetColumn(0).GetLayer(1).m_fHeight, 0.25f);
        prompts.Clear();
    }
}

TEST_F(ExcelImportCommand, AFolderMadeForAnIncludedStructureGoesAgainWhenTheImportIsRefused)
{
    SaveWorkbook(folder.File("dev.xlsx"), {IncludingSheet("inc/sub.inc")});
    folder.Write("dev.sol", "old deck");
    prompts.AnswerNext(IDNO);
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{folder.File("dev.sol") + " exists, Do you want to continue?"});
    EXPECT_EQ(folder.List(), "dev.sol dev.xlsx");
    EXPECT_EQ(folder.Read("dev.sol"), "old deck");
    EXPECT_EQ(g_nZSegCount, 0);
}

TEST_F(ExcelImportCommand, AFolderThatCannotBeMadeFailsTheImportWithAMessage)
{
    app.mode3d = false;
    SaveWorkbook(folder.File("dev.xlsx"), {WithoutGeometry(IncludingSheet("inc/deep/sub.inc"))});
    folder.Write("inc", "a file where the folder would be");
    prompts.AnswerNext(IDOK);
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Cannot make the folder " + folder.File("inc") + ":\nFile exists"});
    EXPECT_EQ(folder.List(), "dev.xlsx inc");
    EXPECT_EQ(folder.Read("inc"), "a file where the folder would be");
    EXPECT_EQ(g_nZSegCount, 0);
    EXPECT_EQ(doc().GetPathName(), "");
}

TEST_F(ExcelImportCommand, AStructureIncludedTwiceIsAskedAboutOnlyWhenItWasThereBefore)
{
    // Two rows refer to the same structure, with another one between them; the contacts and the
    // included blocks follow the layer rows.
    const Cells cells = {
        {"A1", "Dev_type:"}, {"A3", "Column_num"}, {"A4", "1"}, {"B4", "2"}, {"C4", "4,1"}, {"B7", "0.5"},
        {"C7", "gaas"}, {"F7", "4,1"}, {"A8", "2;[\"a.inc\"]"}, {"A9", "3;[\"b.inc\"]"}, {"A10", "4;[\"a.inc\"]"},
        {"D13", "edge"}, {"A14", "1"}, {"B14", "0,2"}, {"C14", "ohmic"}, {"D14", "bottom"},
        {"A16", "[\"a.inc\"]"}, {"B17", "0.25"}, {"C17", "algaas"}, {"F17", "4,1"}, {"A19", "[\"b.inc\"]"},
        {"B20", "0.5"}, {"C20", "gaas"}, {"F20", "4,1"}, {"A23", "Z-segment_num"}, {"B23", "3"}, {"B24", "0"},
        {"B25", "12.5"}};
    SaveWorkbook(folder.File("dev.xlsx"), {cells});

    // Neither file was there: no question.
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(folder.List(), "a.inc b.inc dev.doping dev.gain dev.layer dev.sol dev.xlsx");
    ASSERT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 4);

    // Both were there: one question for each, whatever came between.
    prompts.Clear();
    for (int i = 0; i < 4; ++i)
        prompts.AnswerNext(IDYES);
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{folder.File("dev.layer") + " exists, Do you want to continue?",
                                                         folder.File("a.inc") + " exists, Do you want to continue?",
                                                         folder.File("b.inc") + " exists, Do you want to continue?",
                                                         folder.File("dev.sol") + " exists, Do you want to continue?"}));
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(doc().GetPathName(), folder.File("dev.sol"));
}

struct BlankSheetCase {
    const char* name;
    bool threeD;
    std::vector<bool> filled;  // per worksheet: the small sheet, or a blank one
    const char* message;       // "" when the workbook is imported
    int zsegments;
};

void PrintTo(const BlankSheetCase& c, std::ostream* os) { *os << c.name; }

const char kBlankSheetRefused[] = "The worksheet %s holds no column (its cell A3 is empty): a z-segment without columns "
                                  "cannot be saved, so the workbook is not imported.";

const BlankSheetCase kBlankSheetCases[] = {
    {"blank sheet between two devices", true, {true, false, true}, "Sheet2", 0},
    {"blank first sheet", true, {false, true}, "Sheet1", 0},
    {"only blank sheets", true, {false, false}, "Sheet1", 0},
    {"blank first sheet, layer builder", false, {false, true}, "Sheet1", 0},
    {"blank sheets after the devices", true, {true, true, false, false}, "", 2},
    {"blank second sheet, layer builder", false, {true, false}, "", 1},
};

class ExcelImportBlankSheets : public ExcelImportCommand, public ::testing::WithParamInterface<BlankSheetCase> {};

TEST_P(ExcelImportBlankSheets, AreLeftOutAtTheEndAndRefusedBeforeADevice)
{
    const BlankSheetCase& c = GetParam();
    app.mode3d = c.threeD;
    std::vector<Cells> sheets;
    for (const bool filled : c.filled)
        sheets.push_back(filled ? (c.threeD ? SmallSheet("3", static_cast<int>(sheets.size()))
                                            : WithoutGeometry(SmallSheet()))
                                : Cells{});
    SaveWorkbook(folder.File("dev.xlsx"), sheets);
    if (*c.message)
        prompts.AnswerNext(IDOK);
    Import(folder.File("dev.xlsx"));
    if (*c.message) {
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{StrFormat(kBlankSheetRefused, c.message)});
        EXPECT_EQ(folder.List(), "dev.xlsx");
        EXPECT_EQ(doc().GetPathName(), "");
    } else {
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        EXPECT_EQ(doc().GetPathName(), folder.File(c.threeD ? "dev.sol" : "dev.layer"));
    }
    EXPECT_EQ(g_nZSegCount, c.zsegments);
}

INSTANTIATE_TEST_SUITE_P(Table, ExcelImportBlankSheets, ::testing::ValuesIn(kBlankSheetCases));

TEST_F(ExcelImportCommand, ThePromptGoesOnAndTheDialogsOpenInTheDocumentsFolderAsAfterAnOpen)
{
    SaveWorkbook(folder.File("dev.xlsx"), {SmallSheet()});
    TempFolder other;
    const std::string deck = SaveWorkbook(other.File("elsewhere.xlsx"), {SmallSheet()});
    Import(deck);
    ASSERT_EQ(doc().GetPathName(), other.File("elsewhere.sol"));
    ASSERT_FALSE(views.prompts.empty());
    EXPECT_EQ(views.prompts.back(), 5);
    // The views start afresh on the device, as the application has them after an Open.
    ASSERT_FALSE(views.calls.empty());
    EXPECT_EQ(views.calls.back(), "DocumentReplaced");

    // The next Import and Export start in the folder of the document the import made.
    views.prompts.clear();
    Import(folder.File("dev.xlsx"));
    ASSERT_EQ(prompts.FileDialogs().size(), 2u);
    EXPECT_EQ(prompts.FileDialogs()[1].initialPath, other.Path() + "/");
    EXPECT_EQ(views.prompts, std::vector<int>{5});

    CWorkbookExportService exporter;
    doc().SetWorkbookExporter(&exporter);
    prompts.ChooseFileNext("");
    ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
    ASSERT_EQ(prompts.FileDialogs().size(), 3u);
    EXPECT_FALSE(prompts.FileDialogs()[2].open);
    EXPECT_EQ(prompts.FileDialogs()[2].initialPath, folder.Path() + "/");

    // A failed import gives the document back with its prompt and views as they were.
    views.prompts.clear();
    views.calls.clear();
    const std::string bad = folder.Write("bad.xlsx", "not a workbook");
    prompts.AnswerNext(IDOK);
    Import(bad);
    EXPECT_EQ(views.prompts, std::vector<int>{});
    EXPECT_EQ(views.calls, std::vector<std::string>{});
    EXPECT_EQ(doc().GetPathName(), folder.File("dev.sol"));
}

// A disk that fills while the import's files are put in place, at each call in turn: every file
// that was there stays as it was, and no other name is left; or, where the call comes after the
// files were put in place, the import has gone through whole.
struct FullDiskCase {
    const char* name;
    bool threeD;
    std::vector<std::string> oldFiles;  // there before, each holding "old <name>"
    const char* newFiles;               // the folder after an import that went through
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

const FullDiskCase kFullDiskCases[] = {
    {"3-D editor", true, {"dev.layer", "dev2.layer", "dev.sol"},
     "dev.doping dev.gain dev.layer dev.sol dev.xlsx dev2.doping dev2.gain dev2.layer inc"},
    {"layer builder", false, {"dev.layer"}, "dev.layer dev.xlsx inc"},
};

class ExcelImportFullDisk : public ExcelImportCommand, public ::testing::WithParamInterface<FullDiskCase> {
protected:
    // Imports with a Yes to each question about a file that was there; "" when the import failed,
    // else the new files' bytes.
    std::string ImportAnsweringYes(const FullDiskCase& c)
    {
        prompts.Clear();
        for (std::size_t i = 0; i < c.oldFiles.size(); ++i)
            prompts.AnswerNext(IDYES);
        prompts.AllowUnscripted();  // the message of a failed import
        // From a new document, whose name tells a failed import (which gives it back).
        doc().OnNewDocument();
        const std::string newName = doc().GetPathName();
        Import(folder.File("dev.xlsx"));
        prompts.AllowUnscripted(false);
        if (doc().GetPathName() == newName)
            return std::string();
        std::string files;
        for (const char* name : {"dev.layer", "dev2.layer", "dev.sol", "inc/sub.inc"})
            files += std::string(name) + ":\n" + folder.Read(name);
        return files;
    }
};

TEST_P(ExcelImportFullDisk, LeavesEveryOldFileOrImportsWhole)
{
    const FullDiskCase& c = GetParam();
    app.mode3d = c.threeD;
    SaveWorkbook(folder.File("dev.xlsx"), {IncludingSheet("inc/sub.inc"), SmallSheet("4", 1)});
    for (const std::string& name : c.oldFiles)
        folder.Write(name, "old " + name);
    const std::string oldList = folder.List();

    FaultyFileCalls calls;
    calls.FailCall(0);
    const std::string whole = ImportAnsweringYes(c);
    ASSERT_NE(whole, "");
    const std::vector<std::string> steps = calls.steps;
    ASSERT_GE(steps.size(), 8u);
    ASSERT_EQ(folder.List(), c.newFiles);

    // Until the last file is renamed into its place, a failing call fails the whole import.
    const std::size_t lastRename = steps.size() - (std::find(steps.rbegin(), steps.rend(), "rename") - steps.rbegin());
    ASSERT_GT(std::count(steps.begin(), steps.end(), "rename"), 1);
    for (std::size_t k = 1; k <= steps.size(); ++k) {
        SCOPED_TRACE(std::to_string(k) + " " + steps[k - 1]);
        calls.FailCall(0);
        // The folder as before the first import: the workbook and the old files only.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename() != "dev.xlsx")
                std::filesystem::remove_all(entry.path());
        for (const std::string& name : c.oldFiles)
            folder.Write(name, "old " + name);
        ASSERT_EQ(folder.List(), oldList);
        calls.FailCall(static_cast<int>(k), ENOSPC);
        const std::string files = ImportAnsweringYes(c);
        EXPECT_EQ(files.empty(), k <= lastRename);
        if (files.empty()) {
            EXPECT_EQ(folder.List(), oldList);
            for (const std::string& name : c.oldFiles)
                EXPECT_EQ(folder.Read(name), "old " + name);
            EXPECT_EQ(g_nZSegCount, 0);
            // The import's summary of what the workbook's cells give otherwise comes at its end,
            // after the failure that ended it.
            const std::vector<std::string>& texts = prompts.Texts();
            EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                                   [](const std::string& text) {
                                       return text.find("No space left on device") != std::string::npos;
                                   }),
                      texts.end())
                << ::testing::PrintToString(texts);
        } else {
            EXPECT_EQ(files, whole);
            // A folder that could not be synced keeps the commit record (and the old files kept
            // beside the new ones) until the next open of the document settles it, silently.
            const std::string path = doc().GetPathName();
            prompts.Clear();
            ASSERT_TRUE(doc().OnOpenDocument(path));
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
            EXPECT_EQ(folder.List(), c.newFiles);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExcelImportFullDisk, ::testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return info.param.threeD ? "ThreeD" : "Builder"; });

namespace {

// A crafted worksheet of one column and `layers` layer rows whose thickness cells carry a lower
// width that is no number and whose doping cells read "x", with the 3d-Geometry block below (a z
// range of no length: each worksheet's z-segment follows that of the one before).
std::string FaultySheetPart(int layers)
{
    auto row = [](int r, const std::string& cells) { return "<row r=\"" + std::to_string(r) + "\">" + cells + "</row>"; };
    std::string rows = row(1, InlineCell("A1", "Dev_type:") + InlineCell("B1", "ridge")) + row(2, FrameCells(2)) +
                       row(3, InlineCell("A3", "Column_num") + FrameCells(3)) +
                       row(4, InlineCell("A4", "1") + InlineCell("B4", "2") + InlineCell("C4", "4,1")) +
                       row(6, FrameCells(6));
    int r = 7;
    for (; r < 7 + layers; ++r) {
        const std::string n = std::to_string(r);
        rows += row(r, InlineCell("B" + n, "0.5,2x") + InlineCell("C" + n, "gaas") + InlineCell("E" + n, "x") +
                           InlineCell("F" + n, "4,1"));
    }
    // The contact headings two rows below the layers, then the block below an empty row.
    const int label = r + 6;
    rows += row(r + 2, ContactHeadingCells(r + 2)) + row(label - 1, FrameCells(label - 1, label)) +
            row(label, InlineCell("A" + std::to_string(label), "Z-segment_num") +
                           InlineCell("B" + std::to_string(label), "3")) +
            row(label + 1, FrameCells(label + 1, label) + InlineCell("B" + std::to_string(label + 1), "0")) +
            row(label + 2, FrameCells(label + 2, label) + InlineCell("B" + std::to_string(label + 2), "0"));
    return SheetOfRows(rows);
}

}  // namespace

// Forty sheet entries that share one worksheet of 500 faulty doping cells once gave 20,000 modal
// messages in a row, and then one per kind per worksheet: the import tells every kind of fault in
// one summary, with the count of its cells and worksheets, and names every cell, a run down a
// column as its range.
TEST_F(ExcelImportCommand, AFaultRepeatedInManyCellsIsToldInOneSummaryWithItsCountsAndEveryCell)
{
    ASSERT_TRUE(WritePackageFile(folder.File("dev.xlsx"), SharedPartWorkbook(40, FaultySheetPart(60))));
    prompts.AnswerNext(IDOK);
    Import(folder.File("dev.xlsx"));
    std::string numbers = "Sheet1!B7: '2x' is not a number\nThe same in 2399 more cells of 40 worksheets: Sheet1!B8:B66";
    std::string dopings = "Your doping setting is not correct!\nIn 2400 cells of 40 worksheets: Sheet1!E7:E66";
    for (int sheet = 2; sheet <= 40; ++sheet) {
        numbers += ", Sheet" + std::to_string(sheet) + "!B7:B66";
        dopings += ", Sheet" + std::to_string(sheet) + "!E7:E66";
    }
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{numbers + ".\n\n" + dopings + "."});
    // The faults leave their cells out; the rest is imported.
    ASSERT_EQ(g_nZSegCount, 40);
    EXPECT_EQ(Seg(39).GetColumn(0).GetLayersInUse(), 60);
    EXPECT_EQ(folder.Read("dev40.layer").find("doping"), std::string::npos);
}

// A cell with two faults of one kind (two values of a macro that are no numbers) is named once.
TEST_F(ExcelImportCommand, ACellFoundTwiceIsCountedAndNamedOnce)
{
    app.mode3d = false;
    Cells cells = ShiftedDown(WithoutGeometry(SmallSheet()), 8);
    cells["C7"] = "gaas,x,y";
    cells.insert({{"B8", "0.5"}, {"C8", "gaas,z"}});
    SaveWorkbook(folder.File("dev.xlsx"), {cells});
    prompts.AllowUnscripted();
    Import(folder.File("dev.xlsx"));
    const std::vector<std::string> kinds = SummaryParagraphs(prompts.Texts());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "Sheet1!C7: 'x' is not a number\nThe same in one more cell: Sheet1!C8."),
              kinds.end())
        << ::testing::PrintToString(prompts.Texts());
}

TEST_F(ExcelImportCommand, AFewFaultsOfAKindAreNamedEach)
{
    app.mode3d = false;
    Cells cells = ShiftedDown(WithoutGeometry(SmallSheet()), 8);
    cells["E7"] = "x";
    cells.insert({{"B8", "0.5"}, {"C8", "gaas"}, {"E8", "p;1e18"}, {"F8", "4,1"}});
    SaveWorkbook(folder.File("dev.xlsx"), {cells});
    prompts.AnswerNext(IDOK);
    Import(folder.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Your doping setting is not correct!\nIn 2 cells: Sheet1!E7:E8."});
    EXPECT_EQ(doc().GetPathName(), folder.File("dev.layer"));
}

// A workbook without a worksheet (an empty sheet list, or none the reader can find) is no device:
// it is said, and the device on screen stays as it was.
TEST_F(ExcelImportCommand, AWorkbookWithoutAWorksheetIsSaidAndLeavesTheDocumentAsItWas)
{
    PackageParts noList = WorkbookParts({});
    noList["xl/workbook.xml"] = "<?xml version=\"1.0\"?><workbook "
                                "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>";
    const std::pair<const char*, PackageParts> workbooks[] = {{"empty sheet list", WorkbookParts({})},
                                                               {"no sheet list", noList}};
    for (const bool threeD : {true, false}) {
        app.mode3d = threeD;
        SaveWorkbook(folder.File("dev.xlsx"), {threeD ? SmallSheet() : WithoutGeometry(SmallSheet())});
        Import(folder.File("dev.xlsx"));
        ASSERT_EQ(g_nZSegCount, 1);
        const std::string device = folder.Read("dev.layer");
        const std::string path = doc().GetPathName();
        const std::string files = folder.List();
        for (const auto& [name, parts] : workbooks) {
            SCOPED_TRACE(std::string(name) + (threeD ? ", 3-D editor" : ", layer builder"));
            const std::string book = folder.File("none.xlsx");
            ASSERT_TRUE(WritePackageFile(book, parts));
            prompts.Clear();
            prompts.AnswerNext(IDOK);
            Import(book);
            EXPECT_EQ(prompts.Texts(),
                      std::vector<std::string>{"The workbook " + book + " holds no worksheet, so nothing is imported."});
            EXPECT_EQ(doc().GetPathName(), path);
            EXPECT_EQ(g_nZSegCount, 1);
            EXPECT_EQ(Seg(0).GetColumn(0).GetLayer(0).m_fHeight, 0.5f);
            EXPECT_EQ(folder.List(), files + " none.xlsx");
            EXPECT_EQ(folder.Read("dev.layer"), device);
            std::filesystem::remove(book);
        }
        prompts.Clear();
        for (const char* name : {"dev.layer", "dev.sol", "dev.gain", "dev.doping"})
            std::filesystem::remove(folder.File(name));
    }
}

// In the 3-D editor the deck names its files by the workbook's name: a name whose deck could not be
// opened again ("my dev.xlsx" would be written "include file=my") is refused before anything is
// written, with the reason; the layer builder's ".layer" file carries any name.
TEST_F(ExcelImportCommand, AWorkbookNameADeckCannotCarryIsRefusedInThe3dEditor)
{
    app.mode3d = true;
    SaveWorkbook(folder.File("dev.xlsx"), {SmallSheet()});
    Import(folder.File("dev.xlsx"));
    ASSERT_EQ(g_nZSegCount, 1);
    const std::string path = doc().GetPathName();
    const std::string device = folder.Read("dev.layer");
    SaveWorkbook(folder.File("my dev.xlsx"), {SmallSheet()});
    const std::string files = folder.List();
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    Import(folder.File("my dev.xlsx"));
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Can't import " + folder.File("my dev.xlsx") +
                                      ":\nthe name \"my dev\" holds a blank, where a deck statement's value ends.\n"
                                      "The deck names its files by the workbook's name and could not be opened again. "
                                      "Nothing was imported; give the workbook a name without blanks, TABs, \".\" or "
                                      "\"&\".");
    EXPECT_EQ(doc().GetPathName(), path);
    EXPECT_EQ(folder.List(), files);
    EXPECT_EQ(folder.Read("dev.layer"), device);

    // The layer builder names the block it has no place for.
    app.mode3d = false;
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    Import(folder.File("my dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"The layer builder has no z-segment geometry: the 3d-Geometry "
                                                        "block of Sheet1 (Sheet1!A14) is not imported."});
    EXPECT_EQ(doc().GetPathName(), folder.File("my dev.layer"));
}

// A workbook named after a file it includes ("part.xlsx" of a device that includes "part.layer")
// would put the worksheet's file and the included one at one path; one that includes "part.xlsx"
// would replace the workbook itself. The import names the collision
// and writes nothing: any other name for the worksheet's file would differ from the one the
// deck's next save gives it (and, in the layer builder, from the document's own name).
struct CollisionCase {
    const char* name;
    bool threeD;
    int sheets;
    const char* include;  // the first worksheet's included structure
    const char* file;     // the import's own file it would be
    const char* what;
};

void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }

const CollisionCase kCollisionCases[] = {
    {"layer builder, the workbook's own file", false, 1, "part.layer", "part.layer",
     "the file of the worksheet Sheet1 that the import writes"},
    {"3-D editor, the workbook's own file", true, 1, "part.layer", "part.layer",
     "the file of the worksheet Sheet1 that the import writes"},
    {"3-D editor, a later worksheet's file", true, 2, "part2.layer", "part2.layer",
     "the file of the worksheet Sheet2 that the import writes"},
    {"3-D editor, written as a path", true, 2, "./part2.layer", "part2.layer",
     "the file of the worksheet Sheet2 that the import writes"},
    {"3-D editor, the deck", true, 1, "part.sol", "part.sol", "the deck that the import writes"},
    {"3-D editor, a companion file", true, 2, "part2.gain", "part2.gain", "a file of the deck that the import writes"},
    {"layer builder, the workbook", false, 1, "part.xlsx", "part.xlsx", "the workbook that the import reads"},
    {"3-D editor, the workbook", true, 2, "./part.xlsx", "part.xlsx", "the workbook that the import reads"},
};

class ExcelImportCollisions : public ExcelImportCommand, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(ExcelImportCollisions, AreNamedBeforeAnythingIsWritten)
{
    const CollisionCase& c = GetParam();
    app.mode3d = c.threeD;
    std::vector<Cells> sheets = {IncludingSheet(c.include)};
    sheets.resize(static_cast<std::size_t>(c.sheets), SmallSheet());
    SaveWorkbook(folder.File("part.xlsx"), sheets);
    const std::string workbook = folder.Read("part.xlsx");
    prompts.AnswerNext(IDOK);
    Import(folder.File("part.xlsx"));
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Sheet1!A8 includes " + std::string(c.include) + ", but " +
                                       folder.File(c.file) + " is " + c.what +
                                       ": nothing is imported. Give the workbook another "
                                       "name, or rename the included structure in the workbook, then import again."});
    EXPECT_EQ(folder.List(), "part.xlsx");
    EXPECT_EQ(folder.Read("part.xlsx"), workbook);
    EXPECT_EQ(g_nZSegCount, 0);
    EXPECT_EQ(doc().GetPathName(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, ExcelImportCollisions, ::testing::ValuesIn(kCollisionCases));

// A folder where a file of the import goes: the deck save gave the z-segment the next free names
// ("dev4.layer" for the third worksheet) and left the worksheet's own file beside them. The import
// names the folder and writes nothing.
TEST_F(ExcelImportCommand, AFolderWhereAFileOfTheImportGoesIsNamedBeforeAnythingIsWritten)
{
    const struct {
        bool threeD;
        const char* entry;
        const char* what;
    } cases[] = {
        {true, "dev3.gain", "a file of the deck that the import writes"},
        {true, "dev2.doping", "a file of the deck that the import writes"},
        {true, "dev2.layer", "the file of the worksheet Sheet2 that the import writes"},
        {true, "dev.sol", "the deck that the import writes"},
        {false, "dev.layer", "the file of the worksheet Sheet1 that the import writes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        TempFolder into;
        app.mode3d = c.threeD;
        SaveWorkbook(into.File("dev.xlsx"), c.threeD ? SmallSheets(3) : std::vector<Cells>{WithoutGeometry(SmallSheet())});
        std::filesystem::create_directories(into.File(c.entry));
        const std::string files = into.List();
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        Import(into.File("dev.xlsx"));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't import " + into.File("dev.xlsx") + ":\n" +
                                                            into.File(c.entry) + " is a folder, but it is the path of " +
                                                            c.what +
                                                            ".\nNothing was imported; move or rename the folder, then "
                                                            "import again."});
        EXPECT_EQ(into.List(), files);
        EXPECT_EQ(doc().GetPathName(), "");
    }
    // No such folder: the deck names every file the import writes, and no other is written.
    TempFolder into;
    app.mode3d = true;
    SaveWorkbook(into.File("dev.xlsx"), SmallSheets(3));
    std::filesystem::create_directories(into.File("dev4.gain"));
    prompts.Clear();
    Import(into.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(into.List(), "dev.doping dev.gain dev.layer dev.sol dev.xlsx dev2.doping dev2.gain dev2.layer "
                           "dev3.doping dev3.gain dev3.layer dev4.gain");
    EXPECT_EQ(MissingIncludedFiles(into.File("dev.sol")), std::vector<std::string>{});
}

// The import names the z-segments' files as the deck's save does ("dev", "dev2", "dev3"): a Save,
// or a Save As under the same name, right after the import writes the files the import wrote and
// leaves no file behind that the deck no longer names.
TEST_F(ExcelImportCommand, ASaveAfterTheImportKeepsTheNamesOfItsFiles)
{
    SaveWorkbook(folder.File("dev.xlsx"), SmallSheets(3));
    Import(folder.File("dev.xlsx"));
    ASSERT_EQ(g_nZSegCount, 3);
    const std::string files = folder.List();
    EXPECT_EQ(files, "dev.doping dev.gain dev.layer dev.sol dev.xlsx dev2.doping dev2.gain dev2.layer dev3.doping "
                     "dev3.gain dev3.layer");
    prompts.AllowUnscripted();  // whatever a save asks on the way is answered as its default
    for (const int command : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        SCOPED_TRACE(command == ID_FILE_SAVE ? "Save" : "Save As");
        doc().SetModifiedFlag();
        if (command == ID_FILE_SAVE_AS)
            prompts.ChooseFileNext(folder.File("dev.sol"));
        ASSERT_TRUE(doc().OnCommand(command));
        EXPECT_FALSE(doc().IsModified());
        EXPECT_EQ(folder.List(), files);
        EXPECT_EQ(MissingIncludedFiles(folder.File("dev.sol")), std::vector<std::string>{});
        EXPECT_EQ(Seg(2).m_strLayerFile, folder.File("dev3.layer"));
        EXPECT_EQ(Seg(1).GetColumn(0).GetLayer(0).m_fHeight, 0.5f);
    }
}

// The folders of an included structure's path are made where missing, also below one that is
// there already (holding a file of the user's, which stays).
TEST_F(ExcelImportCommand, AnIncludedStructureGoesBelowAFolderThatIsThereAlready)
{
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3-D editor" : "layer builder");
        TempFolder into;
        app.mode3d = threeD;
        std::filesystem::create_directories(into.File("inc"));
        into.Write("inc/keep.inc", "the user's");
        const Cells cells = IncludingSheet("inc/deep/sub.inc");
        SaveWorkbook(into.File("dev.xlsx"), {threeD ? cells : WithoutGeometry(cells)});
        Import(into.File("dev.xlsx"));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        EXPECT_EQ(into.Read("inc/deep/sub.inc"), "layer_mater macro_name=algaas column_num=1\r\nlayer d=0.25 n=3 r=1\r\n");
        EXPECT_EQ(into.Read("inc/keep.inc"), "the user's");
        ASSERT_EQ(g_nZSegCount, 1);
        EXPECT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 2);
        EXPECT_EQ(doc().GetPathName(), into.File(threeD ? "dev.sol" : "dev.layer"));
        prompts.Clear();
    }
}

// An included structure whose name points out of the workbook's folder (a workbook is someone
// else's file), or names no file at all, cannot be written where the device's file would find it;
// left out, the layers above it would each come one row lower. The reference is named and nothing
// is imported: no file is written, inside the folder or out, and the device on screen stays.
TEST_F(ExcelImportCommand, AnIncludedStructureNamedOutsideTheFolderIsNamedAndNothingIsImported)
{
    TempFolder elsewhere;
    std::filesystem::create_directories(folder.File("book"));
    SaveWorkbook(folder.File("book/good.xlsx"), {SmallSheet()});
    Import(folder.File("book/good.xlsx"));
    ASSERT_EQ(doc().GetPathName(), folder.File("book/good.sol"));
    const std::string files = folder.List() + " | " + NamesInFolder(folder.File("book"));
    for (const std::string& name : {std::string("../up.inc"), std::string("a/../../up.inc"), std::string("..\\up.inc"),
                                   elsewhere.File("up.inc"), std::string(""), std::string("a b.inc")}) {
        SCOPED_TRACE(name);
        ImportSaying(folder.File("book/dev.xlsx"), IncludingSheet(name),
                     "Sheet1!A8: '2;[\"" + name + "\"]' does not name a file beside the workbook, so "
                                                  "nothing is imported");
        std::filesystem::remove(folder.File("book/dev.xlsx"));
        EXPECT_EQ(folder.List() + " | " + NamesInFolder(folder.File("book")), files);
        EXPECT_EQ(elsewhere.List(), "");
        EXPECT_EQ(doc().GetPathName(), folder.File("book/good.sol"));
        ASSERT_EQ(g_nZSegCount, 1);
        EXPECT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 1);
    }
}

// An included structure named as a folder (".", a name ending in a separator, a folder that is
// there), or as a file in a folder of the name of a file the import writes (the worksheet's, or
// another structure's), could not be put in place: the import used to stop at its end with a
// message about the path alone. The reference is named before anything is written, and the
// device on screen stays.
TEST_F(ExcelImportCommand, AnIncludedStructureNamedAsAFolderIsNamedAndNothingIsImported)
{
    app.mode3d = false;
    SaveWorkbook(folder.File("good.xlsx"), {WithoutGeometry(SmallSheet())});
    Import(folder.File("good.xlsx"));
    ASSERT_EQ(doc().GetPathName(), folder.File("good.layer"));
    folder.Write("inc/keep.inc", "the user's");
    const std::string files = folder.List();
    const std::string notBeside = "' does not name a file beside the workbook, so nothing is imported";
    const std::string folderNamed =
        "' names a folder, or a file in a folder of the name of another file of the import, so nothing is imported";
    // The second structure goes into a folder of the name of the first one's file.
    Cells two = IncludingSheet("a.inc");
    two.insert({{"A9", "3;[\"a.inc/b.inc\"]"}, {"A21", "[\"a.inc/b.inc\"]"}, {"B22", "0.5"}, {"C22", "gaas"}});
    const std::vector<std::pair<Cells, std::string>> cases = {
        {IncludingSheet("."), "Sheet1!A8: '2;[\".\"]" + notBeside},
        {IncludingSheet("sub/"), "Sheet1!A8: '2;[\"sub/\"]" + notBeside},
        {IncludingSheet("inc/."), "Sheet1!A8: '2;[\"inc/.\"]" + notBeside},
        {IncludingSheet("inc"), "Sheet1!A8: '2;[\"inc\"]" + folderNamed},
        {two, "Sheet1!A9: '3;[\"a.inc/b.inc\"]" + folderNamed},
        {IncludingSheet("dev.layer/x.inc"),
         "Sheet1!A8 includes dev.layer/x.inc, but " + folder.File("dev.layer") +
             " is the file of the worksheet Sheet1 that the import writes: nothing is imported. Give the workbook "
             "another name, or rename the included structure in the workbook, then import again."},
    };
    for (const auto& [cells, message] : cases) {
        SCOPED_TRACE(message);
        ImportSaying(folder.File("dev.xlsx"), cells, message);
        std::filesystem::remove(folder.File("dev.xlsx"));
        EXPECT_EQ(folder.List(), files);
        EXPECT_EQ(NamesInFolder(folder.File("inc")), "keep.inc");
        EXPECT_EQ(doc().GetPathName(), folder.File("good.layer"));
        ASSERT_EQ(g_nZSegCount, 1);
    }
}

// The row's "layer" statement gives the first column's thickness to every column: a later
// column's thickness cell that gave another (or one beyond any record) was imported as the first
// column's without a word. It is named and nothing is imported; the same thickness, written
// otherwise, is imported.
TEST_F(ExcelImportCommand, ALaterColumnsThicknessOtherThanTheRowsIsNamedAndNothingIsImported)
{
    Cells good = SmallSheet();
    good.insert({{"I3", "Column_num"}, {"J4", "2"}, {"K4", "4,1"}, {"J7", "0.50,2,3"}, {"K7", "gaas"}});
    SaveWorkbook(folder.File("good.xlsx"), {good});
    Import(folder.File("good.xlsx"));
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{});
    ASSERT_EQ(doc().GetPathName(), folder.File("good.sol"));
    ASSERT_EQ(Seg(0).GetColumnCount(), 2);
    EXPECT_EQ(Seg(0).GetColumn(1).GetLayer(0).m_fHeight, 0.5f);
    EXPECT_EQ(Seg(0).GetColumn(1).GetLayer(0).m_fLowerWidth, 2.0f);
    const std::string files = folder.List();

    const char* const other =
        "' is not the thickness the row has in its first column (Sheet1!B7: '0.5'), so nothing is imported";
    for (const std::string thickness : {"0.7", "0.7,2,3", "4e38,2,3"}) {
        SCOPED_TRACE(thickness);
        Cells cells = good;
        cells["J7"] = thickness;
        SaveWorkbook(folder.File("dev.xlsx"), {cells});
        prompts.Clear();
        prompts.AllowUnscripted();
        Import(folder.File("dev.xlsx"));
        // A thickness beyond any record is none, as one that is no number.
        const std::string named = thickness == "4e38,2,3"
                                      ? std::string("Sheet1!J7: '4e38' is not a thickness (a number), so nothing is "
                                                    "imported")
                                      : "Sheet1!J7: '" + thickness + other;
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{named});
        std::filesystem::remove(folder.File("dev.xlsx"));
        EXPECT_EQ(folder.List(), files);
        EXPECT_EQ(doc().GetPathName(), folder.File("good.sol"));
        EXPECT_EQ(Seg(0).GetColumn(1).GetLayer(0).m_fHeight, 0.5f);
    }
}

// A macro cell whose values the statement names by their symbols ("inp,0,1,2": "inp" takes one)
// was imported with every value in the layer, and the deck the import saves wrote the macro's
// variables only: the device on screen was not the one saved. The cell is named and nothing is
// imported. A cell whose values go without symbols (a macro the library lacks, an active macro
// given more values than it takes) is saved with them all, up to the six a layer holds, and is
// imported as it gives them; so is a grade beyond the macro's count.
TEST_F(ExcelImportCommand, AMacroCellWithValuesTheSaveDropsIsNamedAndNothingIsImported)
{
    CMacroList macros = LoadShippedMacroLibraries();
    doc().SetMacroList(&macros);
    struct Imported {
        Cells cells;
        std::vector<double> bulk, active;  // the first values of each macro
        int grade;
    };
    const std::vector<Imported> imported = {
        {{{"C7", "inp,0.5"}, {"D7", "ingaas,0.25,1.5"}}, {0.5, 0}, {0.25, 1.5, 0}, 0},
        {{{"C7", "nosuch,1,2"}}, {1, 2, 0}, {0}, 0},
        {{{"C7", "inp,,3"}}, {0, 3, 0}, {0}, 0},
        {{{"C7", "inp,0.5,0.1-0.2"}}, {0.5, 0, 0}, {0}, 2},
        {{{"D7", "ingaas,0.25,1.5,7"}}, {0}, {0.25, 1.5, 7, 0}, 0},
        {{{"D7", "mqw_ingaasp,1,2,3,4,5,6"}}, {0}, {1, 2, 3, 4, 5, 6}, 0},
    };
    for (const Imported& c : imported) {
        SCOPED_TRACE(c.cells.begin()->second);
        Cells cells = SmallSheet();
        for (const auto& [name, text] : c.cells)
            cells[name] = text;
        TempFolder into;
        SaveWorkbook(into.File("dev.xlsx"), {cells});
        prompts.Clear();
        prompts.AllowUnscripted();  // the remarks on values without symbols
        Import(into.File("dev.xlsx"));
        ASSERT_EQ(doc().GetPathName(), into.File("dev.sol")) << ::testing::PrintToString(prompts.Texts());
        const CLayerMaterial& material = Seg(0).GetColumn(0).GetLayer(0).m_Material;
        for (std::size_t i = 0; i < c.bulk.size(); ++i)
            EXPECT_EQ(material.m_Bulk.m_dVar[i], c.bulk[i]) << "var" << i + 1;
        for (std::size_t i = 0; i < c.active.size(); ++i)
            EXPECT_EQ(material.m_Active->m_dVar[i], c.active[i]) << "avar" << i + 1;
        EXPECT_EQ(material.m_Grading->m_nGradeVar, c.grade);
        const std::string device = CarriedDevice(doc(), true);
        ASSERT_TRUE(doc().OnOpenDocument(into.File("dev.sol")));
        EXPECT_EQ(CarriedDevice(doc(), true), device) << "the written deck opens to another device";
    }

    SaveWorkbook(folder.File("good.xlsx"), {SmallSheet()});
    prompts.Clear();
    Import(folder.File("good.xlsx"));
    ASSERT_EQ(doc().GetPathName(), folder.File("good.sol"));
    const std::string good = CarriedDevice(doc(), true);
    const std::string files = folder.List();
    const std::string takes = "' gives more values than its macro takes (";
    const std::vector<std::pair<Cells, std::string>> refused = {
        {{{"C7", "inp,0,1,2"}}, "Sheet1!C7: 'inp,0,1,2" + takes + "1), so nothing is imported"},
        {{{"C7", "inp,0.1-0.2,3"}}, "Sheet1!C7: 'inp,0.1-0.2,3" + takes + "1), so nothing is imported"},
        {{{"C7", "ingaas,0.25,1.5,7"}}, "Sheet1!C7: 'ingaas,0.25,1.5,7" + takes + "2), so nothing is imported"},
        {{{"D7", "ingaas,1,2,3,4,5,6,7"}},
         "Sheet1!D7: 'ingaas,1,2,3,4,5,6,7' gives more than the 6 values a layer holds, so nothing is imported"},
    };
    for (const auto& [changes, message] : refused) {
        SCOPED_TRACE(message);
        Cells cells = SmallSheet();
        for (const auto& [name, text] : changes)
            cells[name] = text;
        ImportSaying(folder.File("dev.xlsx"), cells, message);
        std::filesystem::remove(folder.File("dev.xlsx"));
        EXPECT_EQ(folder.List(), files);
        EXPECT_EQ(doc().GetPathName(), folder.File("good.sol"));
        EXPECT_EQ(CarriedDevice(doc(), true), good);
    }
}

// A mesh count below the floor every save gives it (3 for a layer row, 2 for a column) reached the
// deck the import saves as another count without a word, where the open of a file names such a
// count. The import names the cell and what it is
// read as, and imports the device as the deck holds it; the layer builder, which saves no deck,
// holds the count as the cell gives it.
TEST_F(ExcelImportCommand, AMeshCountTheDeckIsSavedWithOtherwiseIsNamedWithWhatItIsReadAs)
{
    const std::string readAs = ", the mesh the deck is saved with (a count below 3 for a layer row or 2 for a column "
                               "is raised to it)";
    struct MeshCase {
        Cells changes;
        std::string cell, text, held;  // the cell named, its text and what it is read as
        int column, layer;             // the record it goes to (layer -1: the column's)
    };
    const std::vector<MeshCase> cases = {
        {{{"F7", "2,1"}}, "Sheet1!F7", "2,1", "3,1", 0, 0},
        {{{"F7", "2,1.5,0.25"}}, "Sheet1!F7", "2,1.5,0.25", "3,1.5,0.25", 0, 0},
        {{{"C4", "1,1"}}, "Sheet1!C4", "1,1", "2,1", 0, -1},
        {{{"F15", "2,1"}}, "Sheet1!F15", "2,1", "3,1", 0, 1},  // a row of an included structure
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.cell + " '" + c.text + "'");
        Cells cells = c.cell == "Sheet1!F15" ? IncludingSheet("a.inc") : SmallSheet();
        for (const auto& [name, text] : c.changes)
            cells[name] = text;
        TempFolder into;
        ImportSaying(into.File("dev.xlsx"), cells, c.cell + ": '" + c.text + "' is read as " + c.held + readAs);
        ASSERT_EQ(doc().GetPathName(), into.File("dev.sol"));
        const CColumnRec& column = Seg(0).GetColumn(c.column);
        const CMeshSettings& mesh = c.layer < 0 ? column.m_Mesh : column.GetLayer(c.layer).m_Mesh;
        EXPECT_EQ(std::to_string(mesh.m_nMeshNum), c.held.substr(0, 1));
        const std::string device = CarriedDevice(doc(), true);
        prompts.Clear();
        prompts.AllowUnscripted();
        ASSERT_TRUE(doc().OnOpenDocument(into.File("dev.sol")));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        EXPECT_EQ(CarriedDevice(doc(), true), device);
        prompts.AllowUnscripted(false);

        app.mode3d = false;
        TempFolder builder;
        SaveWorkbook(builder.File("dev.xlsx"), {WithoutGeometry(cells)});
        prompts.Clear();
        Import(builder.File("dev.xlsx"));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        ASSERT_EQ(doc().GetPathName(), builder.File("dev.layer"));
        const CColumnRec& built = Seg(0).GetColumn(c.column);
        EXPECT_EQ(std::to_string((c.layer < 0 ? built.m_Mesh : built.GetLayer(c.layer).m_Mesh).m_nMeshNum),
                  c.text.substr(0, 1));
        app.mode3d = true;
    }

    // Counts the deck keeps are not named: a layer row's 1 (an unset count, kept as the save of
    // the device keeps it) and the counts at their floor; nor is an unset count of 0, which the
    // save fills in as it fills that of a file it opened, without a word at that open either.
    Cells kept = SmallSheet();
    kept["F7"] = "1,1";
    kept["C4"] = "2,1";
    SaveWorkbook(folder.File("kept.xlsx"), {kept});
    prompts.Clear();
    Import(folder.File("kept.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    ASSERT_EQ(doc().GetPathName(), folder.File("kept.sol"));
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayer(0).m_Mesh.m_nMeshNum, 1);

    Cells unset = SmallSheet();
    unset["F7"] = "0,1";
    SaveWorkbook(folder.File("unset.xlsx"), {unset});
    prompts.Clear();
    Import(folder.File("unset.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    ASSERT_EQ(doc().GetPathName(), folder.File("unset.sol"));
    EXPECT_GE(Seg(0).GetColumn(0).GetLayer(0).m_Mesh.m_nMeshNum, 3);
}
