// A property of File > Import Excel over exported workbooks whose structure a spreadsheet user
// changed, seeded: a row or a column inserted or deleted anywhere in a worksheet, a heading or
// label cleared, given another text or merged with the cell to its right (which takes the text of
// that cell away), a worksheet renamed or moved after the next, on the exports of devices of both
// editors: of one and of three z-segments with taper points, a grating, side contacts and labels,
// an included structure, and of 40 z-segments.
//
// A heading or label that the change takes away or alters is named (its sheet and cell) and the
// import refused. Any other import either is refused with a message naming a cell of the changed
// worksheet (or the worksheet) and writes nothing, or gives the device of the unchanged workbook,
// or, where the change took data out (a deleted row of layers, of an included structure's layer,
// of contacts or of a taper point; a heading merged with the device's type or remark), that device
// without the data, as worked out from the unchanged export alone (StructureChanges.h). A frame
// moved by the change is never read as other data. A deleted row or column that moves no cell
// (none below or right of it holds anything) clears its cells, which may change the device as a
// cleared cell does.
//
// The same exports with one value spoiled instead (ValueSpoils.h): a z cell that is no number or
// ends its z-segment below its start, a taper cell that is no taper point, a remark or header cell
// with a line break the file cannot keep or with the layer tag, a taper row added to one worksheet.
// Each import either is refused naming the spoiled cell, or names it and gives the unchanged
// device but in what the named cells carry.
//
// TESSARON_STRUCTURE_CASES sets how many changes (and as many spoils) each device gets ("all": every
// one); the unit run takes a few dozen per device.

#include "CarriedDevice.h"
#include "CellChanges.h"
#include "DrawnInTurn.h"
#include "ExportImportFixture.h"
#include "StructureChanges.h"
#include "ValueSpoils.h"

#include "platform/ProcessRunner.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <ostream>
#include <random>

namespace import_structure_property_test {

struct StructureDevice {
    const char* name;
    std::string folder;               // the files' folder; "" for the generated deck of 40 z-segments
    std::vector<const char*> files;   // the device's own file first
    bool mode3d;
    int cases;                        // changes in the unit run
    int spoils;                       // spoiled values in the unit run
};

void PrintTo(const StructureDevice& d, std::ostream* os) { *os << d.name; }

std::string ExamplesFolder() { return std::string(TESSARON_FIXTURES) + "/../../examples/"; }
std::string FixturesFolder(const char* sub) { return std::string(TESSARON_FIXTURES) + "/" + sub + "/"; }

const StructureDevice kDevices[] = {
    {"flare", ExamplesFolder(),
     {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"}, true,
     70, 64},
    {"ridge_two_columns", FixturesFolder("layer"), {"ridge_two_columns.layer"}, true, 70, 42},
    {"with_include", FixturesFolder("roundtrip"), {"with_include.layer", "cladding.inc"}, true, 50, 42},
    {"ridge_builder", ExamplesFolder(), {"ridge.layer"}, false, 60, 40},
    {"forty_zsegments", "", {}, true, 16, 14},
};

constexpr int kZsegments = 40;

// A deck of 40 z-segments one after the other, each of two columns and two layers with contacts.
std::vector<std::pair<std::string, std::string>> FortyZsegments()
{
    std::vector<std::pair<std::string, std::string>> files;
    std::string deck = "begin\r\n3d_solution_method 3d_flow=no\r\n";
    for (int k = 1; k <= kZsegments; ++k)
        deck += "z_structure zseg_num=" + std::to_string(k) + " uniform_zseg_from=" + std::to_string(2 * (k - 1)) +
                " uniform_zseg_to=" + std::to_string(2 * (k - 1)) + ".5\r\n";
    for (int k = 1; k <= kZsegments; ++k)
        deck += "load_mesh mesh_inf=forty" + std::to_string(k) + ".msh zseg_num=" + std::to_string(k) + "\r\n";
    files.emplace_back("forty.sol", deck + "end\r\n");
    for (int k = 1; k <= kZsegments; ++k)
        files.emplace_back("forty" + std::to_string(k) + ".layer",
                           "$ z-segment " + std::to_string(k) +
                               "\r\nbegin_layer\r\n"
                               "column column_num=1 w=2 mesh_num=4 r=1\r\n"
                               "column column_num=2 w=3 mesh_num=4 r=1\r\n"
                               "bottom_contact column_num=1 from=0 to=2 contact_num=1 contact_type=ohmic\r\n"
                               "layer_mater macro_name=gaas column_num=1\r\n"
                               "layer_mater macro_name=gaas column_num=2\r\n"
                               "layer d=1 n=4 r=1\r\n"
                               "layer_mater macro_name=gaas column_num=1\r\n"
                               "layer_mater macro_name=void column_num=2\r\n"
                               "layer d=0." +
                               std::to_string(k) +
                               " n=3 r=1\r\n"
                               "top_contact column_num=1 from=0 to=2 contact_num=2 contact_type=ohmic\r\n"
                               "end_layer\r\n");
    return files;
}

int CasesPerDevice(int unitRun)
{
    const char* asked = std::getenv("TESSARON_STRUCTURE_CASES");
    if (!asked)
        return unitRun;
    return std::string(asked) == "all" ? INT_MAX : std::max(1, std::atoi(asked));
}

class ImportStructureProperty : public ExportImportFixture, public ::testing::WithParamInterface<StructureDevice> {
protected:
    void OpenAndExport(const StructureDevice& d)
    {
        app.mode3d = d.mode3d;
        if (d.folder.empty()) {
            TempFolder made;
            for (const auto& [name, text] : FortyZsegments())
                made.Write(name, text);
            std::vector<std::pair<std::string, std::string>> files;
            for (const auto& [name, text] : FortyZsegments())
                files.emplace_back(name, made.File(name));
            OpenAndExportFiles(files);
        } else {
            OpenAndExportFiles(d.folder, d.files);
        }
    }

    // Imports the workbook saved into the folder; true when the import went through.
    bool Import(CExcelWorkbook& workbook, TempFolder& into, bool mode3d)
    {
        SaveBook(workbook, into.Path());
        return ImportSaved(into, mode3d);
    }

    void ExpectRefusedOrCarried(const CExcelWorkbook& exported, const StructureChange& change,
                                const std::string& unchanged, bool mode3d);
    // The outcome of the import of the changed workbook saved as the folder's "dev.xlsx".
    void ExpectOutcome(const CExcelWorkbook& exported, const StructureChange& change, const std::string& unchanged,
                       bool mode3d, TempFolder& into);
    // The import of the export with the value spoiled is refused naming the cell, or names it and
    // every other cell it does not read.
    void ExpectRefusedOrNamed(const ValueSpoil& spoil, const std::string& unchanged, bool mode3d);
    // The device of the unchanged export's import.
    std::string UnchangedDevice(bool mode3d);
};

void ImportStructureProperty::ExpectRefusedOrCarried(const CExcelWorkbook& exported, const StructureChange& change,
                                                     const std::string& unchanged, bool mode3d)
{
    SCOPED_TRACE(change.Describe());
    CExcelWorkbook changed;
    ASSERT_TRUE(changed.Open(source.File("dev.xlsx")));
    ApplyStructureChange(changed, change);
    TempFolder into;
    SaveBook(changed, into.Path());
    ExpectOutcome(exported, change, unchanged, mode3d, into);
}

void ImportStructureProperty::ExpectOutcome(const CExcelWorkbook& exported, const StructureChange& change,
                                            const std::string& unchanged, bool mode3d, TempFolder& into)
{
    std::vector<std::string> sheets{exported.GetWorksheets().GetItem(change.sheet).GetName()};
    if (change.kind == StructureChange::kMoveSheet)
        sheets.push_back(exported.GetWorksheets().GetItem(change.sheet + 1).GetName());
    if (change.kind == StructureChange::kRenameSheet)
        sheets.push_back("Renamed " + sheets.front());
    const bool imported = ImportSaved(into, mode3d);
    const std::vector<std::string> texts = prompts.Texts();
    std::string heading;
    const std::string headingCell = ChangedHeadingCell(exported, change, heading);
    if (!headingCell.empty()) {
        // A heading or label taken away or altered is named, sheet and cell, and nothing imported.
        // A grating's tag or an included structure's name is found by its text: the cell that
        // refers to it is named. So is the worksheet whose first column's heading is gone: it
        // holds no column.
        const bool foundByText = heading[0] == '[' || (change.row == 3 && change.column == 0);
        EXPECT_FALSE(imported) << headingCell << " '" << heading << "' was imported; the messages: "
                               << ::testing::PrintToString(texts);
        EXPECT_TRUE(NamesCell(texts, headingCell) || (foundByText && NamesSheet(texts, sheets.front())))
            << "the heading " << headingCell << " is not named: " << ::testing::PrintToString(texts);
        if (!imported)
            EXPECT_EQ(into.List(), "dev.xlsx") << "a refused import left files";
        return;
    }
    if (!imported) {
        bool named = false;
        for (const std::string& sheet : sheets)
            named = named || NamesSheet(texts, sheet);
        EXPECT_TRUE(named) << "refused without naming the changed worksheet: " << ::testing::PrintToString(texts);
        EXPECT_EQ(into.List(), "dev.xlsx") << "a refused import left files";
        return;
    }
    const std::string device = CarriedDevice(doc(), mode3d);
    // A row or column deleted below or right of every cell that holds something moves none: the
    // cells it held are cleared, which the import reads as they are (the value property test
    // checks cleared cells one by one).
    if (device == unchanged || !MovesCells(exported, change))
        return;
    const std::string without = DeviceWithoutDeletedData(exported, unchanged, change);
    EXPECT_EQ(device, without.empty() ? unchanged : without)
        << "imported another device than the workbook carries; the messages: " << ::testing::PrintToString(texts);
}

TEST_P(ImportStructureProperty, RefusesNamingTheChangeOrGivesTheDeviceTheCellsCarry)
{
    const StructureDevice& d = GetParam();
    OpenAndExport(d);
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();

    const std::string unchanged = UnchangedDevice(d.mode3d);
    for (const StructureChange& change : DrawnInTurn(AllStructureChanges(exported), CasesPerDevice(d.cases), 85u)) {
        ExpectRefusedOrCarried(exported, change, unchanged, d.mode3d);
        if (HasFatalFailure())
            return;
    }
}

void ImportStructureProperty::ExpectRefusedOrNamed(const ValueSpoil& spoil, const std::string& unchanged, bool mode3d)
{
    SCOPED_TRACE(spoil.Describe());
    CExcelWorkbook spoiled;
    ASSERT_TRUE(spoiled.Open(source.File("dev.xlsx")));
    ApplyValueSpoil(spoiled, spoil);
    TempFolder into;
    SaveBook(spoiled, into.Path());
    const bool imported = ImportSaved(into, mode3d);
    const std::vector<std::string> texts = prompts.Texts();
    if (!imported) {
        EXPECT_TRUE(NamesCell(texts, spoil.Cell(spoiled)))
            << "refused without naming the spoiled cell: " << ::testing::PrintToString(texts);
        EXPECT_EQ(into.List(), "dev.xlsx") << "a refused import left files";
        return;
    }
    EXPECT_EQ(SpoilNotNamed(spoiled, spoil, unchanged, CarriedDevice(doc(), mode3d), texts), "")
        << "the messages: " << ::testing::PrintToString(texts);
}

TEST_P(ImportStructureProperty, RefusesOrNamesEverySpoiledValueItDoesNotRead)
{
    const StructureDevice& d = GetParam();
    OpenAndExport(d);
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();

    const std::string unchanged = UnchangedDevice(d.mode3d);
    for (const ValueSpoil& spoil : DrawnInTurn(AllValueSpoils(exported), CasesPerDevice(d.spoils), 85u)) {
        ExpectRefusedOrNamed(spoil, unchanged, d.mode3d);
        if (HasFatalFailure())
            return;
    }
}

std::string ImportStructureProperty::UnchangedDevice(bool mode3d)
{
    TempFolder into;
    CExcelWorkbook same;
    EXPECT_TRUE(same.Open(source.File("dev.xlsx")));
    EXPECT_TRUE(Import(same, into, mode3d)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    return CarriedDevice(doc(), mode3d);
}

// A few changed workbooks opened and saved again by LibreOffice Calc, as a user's spreadsheet
// program gives them back, import as the changed workbooks themselves do.
TEST_F(ImportStructureProperty, ChangedWorkbooksSavedAgainBySpreadsheetProgramRefuseOrGiveTheDevice)
{
    const StructureDevice& d = kDevices[1];
    OpenAndExport(d);
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();
    const std::string unchanged = UnchangedDevice(d.mode3d);
    const std::vector<StructureChange> changes = DrawnInTurn(AllStructureChanges(exported), 8, 68u);
    TempFolder work;
    ProcessRequest request;
    request.argv = {"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + work.File("profile"),
                    "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", work.File("saved")};
    for (std::size_t k = 0; k < changes.size(); ++k) {
        CExcelWorkbook changed;
        ASSERT_TRUE(changed.Open(source.File("dev.xlsx")));
        ApplyStructureChange(changed, changes[k]);
        const std::string name = "changed" + std::to_string(k) + ".xlsx";
        ASSERT_TRUE(changed.SaveAs(work.File(name), work.Path() + "/")) << changed.ErrorText();
        request.argv.push_back(work.File(name));
    }
    // One run of the program for them all.
    const ProcessResult result = ProcessRunner().Run(request);
    ASSERT_TRUE(result.started) << "soffice (libreoffice-calc-nogui, installed by scripts/setup) did not start";
    ASSERT_EQ(result.exitCode, 0);
    for (std::size_t k = 0; k < changes.size(); ++k) {
        SCOPED_TRACE(changes[k].Describe() + ", saved again");
        TempFolder into;
        into.Write("dev.xlsx", ExistingFileBytes(work.File("saved/changed" + std::to_string(k) + ".xlsx")));
        ExpectOutcome(exported, changes[k], unchanged, d.mode3d, into);
    }
}

INSTANTIATE_TEST_SUITE_P(ExportsOfExamplesAndFixtures, ImportStructureProperty, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace import_structure_property_test
