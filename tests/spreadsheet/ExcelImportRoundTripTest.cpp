// A device exported to a workbook and imported back through the File menu's commands is the same
// device, as far as the workbook carries it (CarriedDevice.h lists what it does not): in the 3-D
// editor, whose import saves a deck, the device as saved, with its z planes, z range and taper
// points; in the layer builder from the first sheet;
// also after a real spreadsheet program has opened and saved the workbook again; and the 3-D
// import's deck opens, saves and opens again with the geometry in place.

#include "CarriedDevice.h"

#include "platform/ProcessRunner.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/WorkbookExportService.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DeckIncludes.h"
#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/GoldenFile.h"
#include "support/ShippedMacros.h"
#include "support/StatementLines.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

std::string Fixture(const std::string& path) { return std::string(TESSARON_FIXTURES) + "/" + path; }

struct RoundTripCase {
    const char* name;
    std::vector<std::string> files;  // fixture paths, the device's own file first
    bool open3d;                     // the device is opened (and exported) in the 3-D editor
    bool import3d;                   // the workbook is imported in the 3-D editor
    bool dfbMacros;                  // the small macro list of the DFB device, else the shipped libraries
    // A view draws the device from its opening on, so it is laid out as the program shows it: the
    // rows and column edges lined up, the contact ranges kept within their columns. Without a view
    // the records stay as read, through the deck save the 3-D import makes as well.
    bool drawn = false;
    // What the export says the workbook has no place for; nullptr when it carries the device whole.
    const char* omitted = nullptr;
    // What the import says it leaves (the layer builder's of a 3-D editor's workbook).
    std::vector<std::string> left = {};
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Column 3's extra-mesh flag.
const char kXp2Omitted[] = "The workbook has no place for these data of the device; a device imported from it will be "
                           "without them:\nSheet1: parameters no cell holds (xp2 of column)";

// Of a deck the cells carry the z-segments' geometry; of the deck's other statements and its
// comments only those an import writes again come back. The DFB deck as it stands: its solution
// method is a new deck's.
const char kDfbDeckOmitted[] =
    "The workbook has no place for these data of the device; a device imported from it will be without them:\n"
    "The deck: comments";
// The same deck once saved, which writes the outputs and the comments a new deck has: the outputs
// are named after the saved deck's files, an import's after the workbook.
const char kSavedDfbDeckOmitted[] =
    "The workbook has no place for these data of the device; a device imported from it will be without them:\n"
    "The deck: statements no cell holds, which an import writes as a new deck has them (output); comments";

const RoundTripCase kCases[] = {
    {"dfb_3d", {"spreadsheet/dfb.sol", "spreadsheet/dfb1.layer", "spreadsheet/dfb2.layer", "spreadsheet/sub.inc"},
     true, true, true, false, kSavedDfbDeckOmitted},
    {"dfb_builder", {"spreadsheet/dfb.sol", "spreadsheet/dfb1.layer", "spreadsheet/dfb2.layer", "spreadsheet/sub.inc"},
     true, false, true, false, kDfbDeckOmitted,
     {"The layer builder has no z-segment geometry: the 3d-Geometry block of Sheet1 (Sheet1!A29) is not imported.",
      "The layer builder imports the first worksheet only: Sheet2 is not imported."}},
    {"two_gaas_builder", {"roundtrip/two_gaas.layer"}, false, false, false},
    {"two_gaas_3d", {"roundtrip/two_gaas.layer"}, true, true, false},
    {"free_style_builder", {"roundtrip/free_style.layer"}, false, false, false},
    {"old_style_3d", {"roundtrip/old_style.layer"}, true, true, false},
    {"four_variables_builder", {"roundtrip/four_variables.layer"}, false, false, false},
    {"with_include_builder", {"roundtrip/with_include.layer", "roundtrip/cladding.inc"}, false, false, false},
    {"with_include_3d", {"roundtrip/with_include.layer", "roundtrip/cladding.inc"}, true, true, false},
    {"sub_folder_include_builder", {"roundtrip/sub_include.layer", "roundtrip/inc/cladding.inc"}, false, false, false},
    {"sub_folder_include_3d", {"roundtrip/sub_include.layer", "roundtrip/inc/cladding.inc"}, true, true, false},
    {"ridge_two_columns_3d", {"layer/ridge_two_columns.layer"}, true, true, false, false,
     "The workbook has no place for these data of the device; a device imported from it will be without them:\n"
     "Sheet1: VCSEL sections (vcsel_section, vcsel_type of layer); labels (column_position, layer_position); side "
     "contacts (left_contact, right_contact); rotation angle=12.5; comments; parameters no cell holds (barrier of "
     "bottom_contact, owner of layer_mater, solve_wave of layer_mater, gaussian_tail of layer)"},
    {"three_columns_include_builder", {"layer/three_columns_include.layer", "layer/one_row.inc"}, false, false, false,
     false, kXp2Omitted},
    {"three_columns_include_3d", {"layer/three_columns_include.layer", "layer/one_row.inc"}, true, true, false, false,
     kXp2Omitted},
    {"three_columns_include_3d_drawn", {"layer/three_columns_include.layer", "layer/one_row.inc"}, true, true, false,
     true, kXp2Omitted},
};

// A fixture's place in the device's folder: a fixture below the folder of the device's own file
// keeps its place below it (an included file in a sub-folder), any other goes beside it.
std::string DeviceName(const std::string& path, const std::string& deviceFile)
{
    const std::string folder = deviceFile.substr(0, deviceFile.find_last_of('/') + 1);
    if (path.compare(0, folder.size(), folder) == 0)
        return path.substr(folder.size());
    return path.substr(path.find_last_of('/') + 1);
}

class ExcelImportRoundTrip : public DocFixture {
protected:
    ExcelImportRoundTrip()
    {
        dfbMacros.ParseMacroText("load_macro name=gaas", "free-style");
        dfbMacros.ParseMacroText("load_macro name=algaas var1=#x var_symbol1=x", "free-style");
        dfbMacros.ParseMacroText("load_macro name=algaas var1=#x", "");  // listed as "algaas_old_style"
        dfbMacros.ParseMacroText("load_macro name=ingaas var1=#x var_symbol1=x", "free-style");
        dfbMacros.ParseMacroText("get_active_layer name=qw_gain var1=#w var2=#d var_symbol1=w var_symbol2=d",
                                 "free-style");
        shippedMacros.ParseMacroText(
            "get_active_layer name=qw_gain var1=#w var2=#d var_symbol1=w var_symbol2=d", "free-style");
        doc().SetWorkbookExporter(&exporter);
        doc().SetWorkbookImporter(&importer);
    }

    void Open(const RoundTripCase& c)
    {
        doc().SetMacroList(c.dfbMacros ? &dfbMacros : &shippedMacros);
        app.mode3d = c.open3d;
        for (const std::string& file : c.files)
            device.Write(DeviceName(file, c.files.front()), ExistingFileBytes(Fixture(file)));
        prompts.AllowUnscripted();  // the reader's remarks on the fixtures
        if (c.drawn)
            doc().SetThinLayerHeight(1, false, 0.0f);
        ASSERT_TRUE(doc().OnOpenDocument(device.File(DeviceName(c.files.front(), c.files.front()))));
        // The 3-D import saves the deck it makes as every save writes one (mesh counts at their
        // floor, one taper outline count for all z-segments), so it gives back the device as a
        // save leaves it: the source is saved once as well.
        if (c.import3d) {
            doc().SetModifiedFlag();
            ASSERT_TRUE(doc().OnFileSave());
        }
        prompts.AllowUnscripted(false);
        prompts.Clear();
    }

    // With omitted, the export says that (once) and the user acknowledges it.
    void Export(const std::string& path, const char* omitted = nullptr)
    {
        prompts.ChooseFileNext(path);
        if (omitted)
            prompts.AnswerNext(IDOK);
        ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
        ASSERT_EQ(prompts.Texts(), omitted ? std::vector<std::string>{omitted} : std::vector<std::string>{});
        prompts.Clear();
    }

    void Import(const std::string& path)
    {
        prompts.ChooseFileNext(path);
        ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    }

    CMacroList dfbMacros;
    CMacroList shippedMacros = LoadShippedMacroLibraries();
    CWorkbookExportService exporter;
    CWorkbookImportService importer;
    TempFolder device;
    TempFolder out;
};

class ExcelImportRoundTripCases : public ExcelImportRoundTrip, public ::testing::WithParamInterface<RoundTripCase> {};

}  // namespace

TEST_P(ExcelImportRoundTripCases, GivesBackTheDeviceTheWorkbookCarries)
{
    const RoundTripCase& c = GetParam();
    Open(c);
    const std::string before = CarriedDevice(doc(), c.import3d, c.import3d ? -1 : 1);
    Export(out.File("dev.xlsx"), c.omitted);

    app.mode3d = c.import3d;
    // What the import leaves is told in its one summary, a paragraph each.
    std::string summary;
    for (const std::string& left : c.left)
        summary += (summary.empty() ? "" : "\n\n") + left;
    if (!summary.empty())
        prompts.AnswerNext(IDOK);
    Import(out.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), summary.empty() ? std::vector<std::string>{} : std::vector<std::string>{summary});
    EXPECT_EQ(CarriedDevice(doc(), c.import3d), before);
    EXPECT_EQ(doc().GetPathName(), out.File(c.import3d ? "dev.sol" : "dev.layer"));
    EXPECT_FALSE(doc().IsModified());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExcelImportRoundTripCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExcelImportRoundTrip, TheFilesOfTheDfbDeviceAreWrittenBesideTheWorkbook)
{
    Open(kCases[0]);
    Export(out.File("dfb.xlsx"), kSavedDfbDeckOmitted);
    Import(out.File("dfb.xlsx"));
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{});
    // The deck's material blocks include each z-segment's mater and doping files, written empty.
    EXPECT_EQ(out.List(), "dfb.doping dfb.layer dfb.mater dfb.sol dfb.xlsx dfb2.doping dfb2.layer dfb2.mater sub.inc");
    EXPECT_EQ(MissingIncludedFiles(out.File("dfb.sol")), std::vector<std::string>{});
    for (const char* name : {"dfb.layer", "dfb2.layer", "sub.inc"})
        ExpectGoldenFile(out.Read(name), Fixture(std::string("spreadsheet/golden/imported_") + name));
}

// A structure the device includes from a sub-folder is written into that sub-folder of the folder
// the workbook is imported into, which the import makes, and the imported files include it there.
TEST_F(ExcelImportRoundTrip, AnIncludeInASubFolderIsWrittenIntoThatFolderBesideTheWorkbook)
{
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3-D editor" : "layer builder");
        const std::string name = threeD ? "sub_folder_include_3d" : "sub_folder_include_builder";
        const RoundTripCase& c = *std::find_if(std::begin(kCases), std::end(kCases),
                                               [&](const RoundTripCase& k) { return k.name == name; });
        Open(c);
        TempFolder into;
        Export(into.File("dev.xlsx"));
        app.mode3d = c.import3d;
        Import(into.File("dev.xlsx"));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        EXPECT_EQ(into.List(), threeD ? "dev.doping dev.gain dev.layer dev.sol dev.xlsx inc" : "dev.layer dev.xlsx inc");
        EXPECT_NE(into.Read("dev.layer").find("include file=inc/cladding.inc"), std::string::npos)
            << into.Read("dev.layer");
        EXPECT_EQ(into.Read("inc/cladding.inc"),
                  "$ the upper cladding, in a sub-folder\r\n"
                  "layer_mater macro_name=ingaas var_symbol1=x var1=0.47 var_symbol2=strain &&\r\n"
                  "   var2=0 column_num=1\r\n"
                  "layer d=0.25 n=5 r=1\r\n");
        // The document is the imported one, and the file it names opens again with the include.
        const std::string imported = CarriedDevice(doc(), false);
        const std::string path = doc().GetPathName();
        ASSERT_TRUE(doc().OnOpenDocument(path));
        EXPECT_EQ(CarriedDevice(doc(), false), imported);
    }
}

// The z planes, z ranges and taper points of each z-segment.
std::string Geometry(const std::string& carried)
{
    std::string lines;
    for (std::size_t at = carried.find("  zplanes="); at != std::string::npos; at = carried.find("  zplanes=", at + 1))
        lines += carried.substr(at, carried.find('\n', at) - at + 1);
    return lines;
}

// The DFB device with a taper outline on both facets, so that a save keeps it (a deck whose facets
// have taper outlines of different counts loses them all on saving, with a message).
const RoundTripCase kTaperedDfb = {
    "dfb_tapered_3d",
    {"spreadsheet/tapered/dfb.sol", "spreadsheet/dfb1.layer", "spreadsheet/dfb2.layer", "spreadsheet/sub.inc"},
    true, true, true};

TEST_F(ExcelImportRoundTrip, TheImportedDeckReopensAndSavesWithItsGeometry)
{
    Open(kTaperedDfb);
    const std::string before = CarriedDevice(doc(), true);
    Export(out.File("dfb.xlsx"), kSavedDfbDeckOmitted);
    Import(out.File("dfb.xlsx"));
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{});
    const std::string deck = doc().GetPathName();

    // Closed and opened again from the name the recent-file list holds: the deck the import wrote
    // holds the device as imported.
    const std::string geometry = "  zplanes=1 z=0..10 taper (0.5,20) (1.25,0)\n"
                                 "  zplanes=1 z=10..25 taper (6.5,6.5) (3,3)\n";
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    EXPECT_EQ(Geometry(CarriedDevice(doc(), true)), geometry);
    EXPECT_EQ(Geometry(CarriedDevice(doc(), true)), Geometry(before));
    // Saved and opened again: the taper points stay, those on a column edge as those off every
    // edge, and so does the rest of the device.
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    EXPECT_EQ(Geometry(CarriedDevice(doc(), true)), geometry);
    EXPECT_EQ(CarriedDevice(doc(), true), before);
}

TEST_F(ExcelImportRoundTrip, AWorkbookSavedAgainBySpreadsheetProgramImportsToTheSameDevice)
{
    Open(kCases[0]);
    const std::string before = CarriedDevice(doc(), true);
    Export(out.File("exported.xlsx"), kSavedDfbDeckOmitted);

    // LibreOffice Calc, with a profile of its own, opens the workbook and saves it as ".xlsx" again.
    TempFolder work;
    ProcessRequest request;
    request.argv = {"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + work.File("profile"),
                    "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", work.File("saved"),
                    out.File("exported.xlsx")};
    const ProcessResult result = ProcessRunner().Run(request);
    ASSERT_TRUE(result.started) << "soffice (libreoffice-calc-nogui, installed by scripts/setup) did not start";
    ASSERT_EQ(result.exitCode, 0);
    const std::string saved = work.File("saved/exported.xlsx");
    ASSERT_NE(ExistingFileBytes(saved), ExistingFileBytes(out.File("exported.xlsx")));
    const std::string resaved = out.Write("resaved.xlsx", ExistingFileBytes(saved));

    Import(resaved);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(CarriedDevice(doc(), true), before);
}

namespace {

// The z positions of each z-segment's 3d-Geometry cells ("Z-segment_from" and "_to"), sheet by sheet.
std::string ZCells(const std::string& path)
{
    CExcelWorkbook workbook;
    EXPECT_TRUE(workbook.Open(path)) << workbook.ErrorText();
    std::string cells;
    for (int s = 1; s <= workbook.GetWorksheets().GetCount(); ++s) {
        const CExcelWorksheet sheet = workbook.GetWorksheets().GetItem(s);
        for (const auto& [row, rowCells] : sheet.Data().Rows()) {
            const CCellData* label = sheet.Data().FindCell(row, 0);
            const CCellData* value = sheet.Data().FindCell(row, 1);
            if (label && value && label->m_strText.rfind("Z-segment_", 0) == 0 && label->m_strText != "Z-segment_num")
                cells += sheet.GetName() + " " + label->m_strText + " " + value->m_strText + "\n";
        }
    }
    return cells;
}

}  // namespace

// Z positions a float holds only near them (10.3 is 10.3000002 as a float) are imported as the
// cells give them: the deck the import saves opens again without a word, and the device exports
// to the same cells again.
TEST_F(ExcelImportRoundTrip, ZPositionsAreImportedAsTheirCellsGiveThem)
{
    const std::string examples = std::string(TESSARON_FIXTURES) + "/../../examples/";
    std::string deck = ExistingFileBytes(examples + "flare.sol");
    const std::pair<const char*, const char*> positions[] = {
        {"uniform_zseg_from=0 ", "uniform_zseg_from=0.1 "},   {"uniform_zseg_to=10. ", "uniform_zseg_to=10.3 "},
        {"uniform_zseg_from=14. ", "uniform_zseg_from=14.7 "}, {"uniform_zseg_to=20. ", "uniform_zseg_to=20.9 "},
        {"uniform_zseg_from=24. ", "uniform_zseg_from=24.1 "}, {"uniform_zseg_to=34. ", "uniform_zseg_to=34.3 "}};
    for (const auto& [was, is] : positions) {
        const std::size_t at = deck.find(was);
        ASSERT_NE(at, std::string::npos) << was;
        deck.replace(at, std::strlen(was), is);
    }
    device.Write("flare.sol", deck);
    for (const char* name : {"flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"})
        device.Write(name, ExistingFileBytes(examples + name));
    doc().SetMacroList(&shippedMacros);
    app.mode3d = true;
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(device.File("flare.sol")));
    prompts.AllowUnscripted(false);
    prompts.Clear();
    const std::string before = Geometry(CarriedDevice(doc(), true));
    ASSERT_NE(before.find("z=14.7..20.9"), std::string::npos) << before;

    // The gain models of the flare's material blocks and the deck's own statements have no cells.
    Export(out.File("dev.xlsx"),
           "The workbook has no place for these data of the device; a device imported from it will be without "
           "them:\nSheet1: the files its material block includes (flare1.gain)\nSheet2: the files its material "
           "block includes (flare2.gain)\nSheet3: the files its material block includes (flare3.gain)\nThe deck: "
           "statements no cell holds, which an import writes as a new deck has them (output, scan); comments");
    Import(out.File("dev.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(Geometry(CarriedDevice(doc(), true)), before);
    const std::string imported = doc().GetPathName();
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_TRUE(doc().OnOpenDocument(imported));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(Geometry(CarriedDevice(doc(), true)), before);

    TempFolder again;
    // The imported deck's material files are its own, empty, and its statements are those an
    // import of a workbook of the same name writes again: nothing is left out.
    Export(again.File("dev.xlsx"));
    EXPECT_EQ(ZCells(again.File("dev.xlsx")), ZCells(out.File("dev.xlsx")));
}

namespace {

// Statements a deck's reader takes alike: the keyword, and each parameter's value as text or as
// a number, in any order.
bool ReadAlike(const CKeywordLine& a, const CKeywordLine& b)
{
    auto sorted = [](const CKeywordLine& line) {
        std::vector<std::pair<std::string, std::string>> params;
        for (const CKeywordParam& param : line.m_params)
            params.emplace_back(param.m_strName, param.m_strValue);
        std::sort(params.begin(), params.end());
        return params;
    };
    auto same = [](const std::string& x, const std::string& y) {
        char* endX = nullptr;
        char* endY = nullptr;
        const double u = std::strtod(x.c_str(), &endX), v = std::strtod(y.c_str(), &endY);
        return x == y || (!x.empty() && !y.empty() && *endX == '\0' && *endY == '\0' && u == v);
    };
    const auto p = sorted(a), q = sorted(b);
    if (a.m_strKeyword != b.m_strKeyword || p.size() != q.size())
        return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].first != q[i].first || !same(p[i].second, q[i].second))
            return false;
    return true;
}

}  // namespace

// The notice names only the deck's statements the import does not give back: the deck an import
// of the workbook writes holds the others as they stand (the outputs named after the workbook).
// Each deck is exported, named as the notice says, imported, and its statements sought in the
// deck the import wrote.
TEST_F(ExcelImportRoundTrip, TheNoticeNamesTheDeckStatementsTheImportDoesNotWriteAgain)
{
    const std::string examples = std::string(TESSARON_FIXTURES) + "/../../examples/";
    const std::string flare = ExistingFileBytes(examples + "flare.sol");
    const std::string lead =
        "The workbook has no place for these data of the device; a device imported from it will be without "
        "them:\nSheet1: the files its material block includes (flare1.gain)\nSheet2: the files its material "
        "block includes (flare2.gain)\nSheet3: the files its material block includes (flare3.gain)\nThe deck: ";
    struct DeckCase {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edits;  // texts of flare.sol replaced
        const char* workbook;
        std::string deck;                                          // the notice's line of the deck
        std::vector<std::string> lost;                             // statements not in the imported deck
    };
    const std::vector<DeckCase> cases = {
        // The example as it stands, into a workbook of its name: the import names the files of the
        // z-segments "flare", "flare2" and "flare3", so the first output is another; the scan's
        // range and the comments have no place.
        {"flare_as_it_stands", {}, "flare.xlsx",
         "statements no cell holds, which an import writes as a new deck has them (output, scan); comments",
         {"output sol_outf=flare1.out zseg_num=1", "scan var=voltage_1 zseg_num=1 voltage_to=1.5 steps=10"}},
        // Into a workbook of another name the outputs are named after it.
        {"flare_into_another_name", {}, "dev.xlsx",
         "statements no cell holds, which an import writes as a new deck has them (output, scan); comments",
         {"output sol_outf=flare1.out zseg_num=1", "output sol_outf=flare2.out zseg_num=2",
          "output sol_outf=flare3.out zseg_num=3", "scan var=voltage_1 zseg_num=1 voltage_to=1.5 steps=10"}},
        // A Newton step and a scan of its own, and a Newton step and a scan as a new deck has them,
        // written otherwise.
        {"solver_statements_of_its_own",
         {{"$ Example deck: a flared ridge laser in three z-segments, for the 3-D editor\n", ""},
          {"$ (made up for this project; open it with scripts/run examples/flare.sol)\n", ""},
          {"scan var=voltage_1 zseg_num=1 voltage_to=1.5 steps=10",
           "newton_par damping_step=2. var_tol=1.e-8 res_tol=1.e-8 max_iter=100 opt_iter=15 stop_iter=50 "
           "print_flag=3\nnewton_par damping_step=1.0 var_tol=1e-4 res_tol=0.0001 max_iter=50 opt_iter=15 stop_iter=9 "
           "print_flag=3\nscan  zseg_num=1  var=voltage_1\nscan var=current_1 zseg_num=1 current_to=0.01"}},
         "flare.xlsx",
         "statements no cell holds, which an import writes as a new deck has them (output, newton_par, scan)",
         {"output sol_outf=flare1.out zseg_num=1", "newton_par damping_step=2. var_tol=1.e-8 res_tol=1.e-8 max_iter=100 opt_iter=15 stop_iter=50 "
          "print_flag=3",
          "scan var=current_1 zseg_num=1 current_to=0.01"}},
    };
    doc().SetMacroList(&shippedMacros);
    app.mode3d = true;
    for (const DeckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder files, into;
        std::string deck = flare;
        for (const auto& [was, is] : c.edits) {
            const std::size_t at = deck.find(was);
            ASSERT_NE(at, std::string::npos) << was;
            deck.replace(at, was.size(), is);
        }
        files.Write("flare.sol", deck);
        for (const char* name :
             {"flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"})
            files.Write(name, ExistingFileBytes(examples + name));
        ASSERT_TRUE(doc().OnNewDocument());
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(files.File("flare.sol"))) << ::testing::PrintToString(prompts.Texts());
        prompts.Clear();
        const std::string notice = lead + c.deck;
        Export(into.File(c.workbook), notice.c_str());
        // The statements the notice does not name are in the deck the import writes, as they stand.
        Import(into.File(c.workbook));
        const std::string written = FileBytes(doc().GetPathName());
        const std::vector<std::pair<int, CKeywordLine>> imported = StatementsWithLines(FileBytes(doc().GetPathName()));
        std::vector<std::string> missing;
        for (const auto& numbered : StatementsWithLines(deck)) {
            const CKeywordLine& statement = numbered.second;
            static const std::set<std::string> writtenAnew = {"begin",   "end",       "begin_zmater", "end_zmater",
                                                              "include", "load_mesh", "z_structure"};
            if (statement.IsComment() || writtenAnew.count(statement.m_strKeyword) ||
                std::any_of(imported.begin(), imported.end(),
                            [&](const auto& other) { return ReadAlike(statement, other.second); }))
                continue;
            std::string text = statement.m_strKeyword;
            for (const CKeywordParam& param : statement.m_params)
                text += " " + param.m_strName + "=" + param.m_strValue;
            missing.push_back(text);
        }
        EXPECT_EQ(missing, c.lost);
    }
}

// A layer row's mesh count below 0, which the automatic counts leave as it is, is carried by its
// cell with its ratio and shift centre, as a column's is: the import gives the device back as it
// was, without a word, and so do the files it wrote. A count of 0 is named at the open as no
// count; in a z-segment without mesh totals it is refused by the export, naming it, and nothing
// is written.
TEST_F(ExcelImportRoundTrip, MeshCountsNotSetComeBackAsTheyWere)
{
    struct MeshCase {
        const char* name;
        const char* file;
        const char* cell;      // the mesh cell of the count
        const char* cellText;  // as the export writes it; nullptr: the export is refused
        const char* refusal;
    };
    const MeshCase cases[] = {
        {"below_0", "begin_layer\ncolumn column_num=1 w=2 mesh_num=4 r=1\nlayer_mater macro_name=gaas column_num=1\n"
                    "layer d=1 n=4 r=1\nlayer_mater macro_name=gaas column_num=1\nlayer d=0.5 n=-2 r=1.5\nend_layer\n",
         "F8", "-2,1.5", nullptr},
        {"below_0_with_shift_centre", "begin_layer\ncolumn column_num=1 w=2 mesh_num=4 r=1\n"
                                      "layer_mater macro_name=gaas column_num=1\nlayer d=1 n=-1 r=0.8 shift_center=0.25\n"
                                      "end_layer\n",
         "F7", "-1,0.8,0.25", nullptr},
        {"layer_0_without_totals", "begin_layer\ncolumn column_num=1 w=2 mesh_num=4 r=1\n"
                                   "layer_mater macro_name=gaas column_num=1\nlayer d=1 n=0 r=1\nend_layer\n",
         "F7", nullptr,
         "You need give a nonzero value to z-segment1 \nTotal_X_Mesh and Total_Y_Mesh!\nThe mesh count of column 1, "
         "layer row 1 is not set."},
        {"column_0_without_totals", "begin_layer\ncolumn column_num=1 w=2 mesh_num=0 r=1\n"
                                    "layer_mater macro_name=gaas column_num=1\nlayer d=1 n=4 r=1\nend_layer\n",
         "C4", nullptr,
         "You need give a nonzero value to z-segment1 \nTotal_X_Mesh and Total_Y_Mesh!\nThe mesh count of column 1 "
         "is not set."},
    };
    doc().SetMacroList(&shippedMacros);
    for (const bool mode3d : {false, true}) {
        app.mode3d = mode3d;
        for (const MeshCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode3d ? " 3-D" : " builder"));
            TempFolder files, into;
            ASSERT_TRUE(doc().OnNewDocument());
            prompts.Clear();
            const std::string path = files.Write("unset.layer", c.file);
            if (!c.cellText)
                prompts.AnswerNext(IDOK);
            ASSERT_TRUE(doc().OnOpenDocument(path));
            // A count of 0 is no count: the open names it with what a save writes in its place.
            if (!c.cellText) {
                const std::string count = std::string(c.cell) == "C4" ? ", line 2: mesh_num=0" : ", line 4: n=0";
                ASSERT_EQ(prompts.Texts(), std::vector<std::string>{"Some values cannot be used as numbers:\n" + path +
                                                                    count + " (no mesh count: a save writes a mesh "
                                                                    "the program makes from the mesh totals in place "
                                                                    "of r=1)"});
                prompts.Clear();
            }
            ASSERT_EQ(prompts.Texts(), std::vector<std::string>{});
            const std::string before = CarriedDevice(doc(), mode3d);
            if (!c.cellText) {
                prompts.AnswerNext(IDOK);
                prompts.ChooseFileNext(into.File("dev.xlsx"));
                ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
                EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.refusal});
                EXPECT_EQ(into.List(), "");
                continue;
            }
            Export(into.File("dev.xlsx"));
            CExcelWorkbook workbook;
            ASSERT_TRUE(workbook.Open(into.File("dev.xlsx")));
            EXPECT_EQ(workbook.GetWorksheets().GetItem(1).GetRange(c.cell, c.cell).GetValue(), c.cellText);
            Import(into.File("dev.xlsx"));
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
            EXPECT_EQ(CarriedDevice(doc(), mode3d), before);
            const std::string written = doc().GetPathName();
            ASSERT_TRUE(doc().OnNewDocument());
            ASSERT_TRUE(doc().OnOpenDocument(written));
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
            EXPECT_EQ(CarriedDevice(doc(), mode3d), before);
        }
    }
}
