// The files an import writes are the device it made: opened again through File Open, without a
// word, they give the device the import left in memory, and that device is what the cells say. The
// deck places every z-segment where its cells put it (the first one too, and one that sums of
// lengths would miss), holds a z-segment the cells give no z planes as it reads it back, and a
// contact layer as a save writes it.

#include "CarriedDevice.h"

#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/WorkbookExportService.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace written_files {

std::string Fixture(const std::string& path) { return std::string(TESSARON_FIXTURES) + "/" + path; }
std::string Example(const std::string& name) { return std::string(TESSARON_FIXTURES) + "/../../examples/" + name; }

// A value written into column B beside the 3d-Geometry label of a sheet.
struct GeometryEdit {
    int sheet;          // from 1
    const char* label;  // "Z-segment_num", "Z-segment_from", ...
    const char* text;
};

struct WrittenCase {
    const char* name;
    std::vector<std::string> files;  // the device's own file first
    bool mode3d;
    std::vector<GeometryEdit> edits;
    // What the export says the workbook leaves out; nullptr when it carries the device whole.
    const char* omitted;
    // What the import says; every text is acknowledged.
    std::vector<std::string> told;
    // Each z-segment's geometry as the cells give it, the device's as imported and as reopened.
    const char* geometry;
    // A statement the written file holds in lines of its own, as the cells give it ("" for none).
    const char* writtenLine = "";
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

const char kZPlanesOfSheet2[] =
    "Sheet2!B18: '0' is read as 1, the z planes the deck is saved with (it holds one at least)";

const char kFlareOmitted[] =
    "The workbook has no place for these data of the device; a device imported from it will be without them:\n"
    "Sheet1: the files its material block includes (flare1.gain)\n"
    "Sheet2: the files its material block includes (flare2.gain)\n"
    "Sheet3: the files its material block includes (flare3.gain)\n"
    "The deck: statements no cell holds, which an import writes as a new deck has them (output, scan); comments";

const WrittenCase kCases[] = {
    {"first_zsegment_starts_at_5",
     {"sol/corvex_pos/ridge.sol", "sol/corvex_pos/ridge1.layer", "sol/corvex_pos/ridge2.layer",
      "sol/corvex_pos/ridge1.gain", "sol/corvex_pos/ridge1.doping", "sol/corvex_pos/ridge2.gain",
      "sol/corvex_pos/ridge2.mater", "sol/corvex_pos/extra.doping"},
     true,
     {},
     "The workbook has no place for these data of the device; a device imported from it will be without them:\n"
     "Sheet1: the files its material block includes (ridge1.gain, ridge1.doping)\n"
     "Sheet2: the files its material block includes (ridge2.gain, extra.doping)\n"
     "The deck: statements no cell holds, which an import writes as a new deck has them (output, scan); "
     "parameters no cell holds (link_taper_contact of z_structure); comments",
     {},
     "  zplanes=1 z=5..15 taper (2.5,2.5)\n  zplanes=1 z=17..25 taper (6.5,6.5)\n"},
    {"first_zsegment_starts_below_0",
     {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"},
     true,
     {{1, "Z-segment_from", "-5"}},
     kFlareOmitted,
     {},
     "  zplanes=1 z=-5..10 taper (2,2)\n  zplanes=1 z=14..20 taper (4,4)\n  zplanes=1 z=24..34 taper (6,6)\n"},
    {"zsegment_of_no_z_planes",
     {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"},
     true,
     {{2, "Z-segment_num", "0"}, {3, "Z-segment_num", "4"}},
     kFlareOmitted,
     {kZPlanesOfSheet2},
     "  zplanes=1 z=0..10 taper (2,2)\n  zplanes=1 z=14..20 taper (4,4)\n  zplanes=4 z=24..34 taper (6,6)\n"},
    // A z position the lengths from 0 would miss by a rounding of their sum.
    {"zsegment_start_not_a_sum_of_lengths",
     {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"},
     true,
     {{2, "Z-segment_from", "14.000001"}},
     kFlareOmitted,
     {},
     "  zplanes=1 z=0..10 taper (2,2)\n  zplanes=1 z=14.000001..20 taper (4,4)\n  zplanes=1 z=24..34 taper (6,6)\n"},
    // Z positions finer than the six decimals the deck keeps: held as the deck holds them, and named.
    {"zsegment_end_finer_than_the_deck_keeps",
     {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"},
     true,
     {{1, "Z-segment_to", "10.333333333333334"}, {3, "Z-segment_from", "24.0000004"}},
     kFlareOmitted,
     {"Sheet1!B20: '10.333333333333334' is read as 10.333333, the z position the deck is saved with (to six "
      "decimals)\nThe same in one more cell: Sheet3!B19."},
     "  zplanes=1 z=0..10.333333 taper (2,2)\n  zplanes=1 z=14..20 taper (4,4)\n  zplanes=1 z=24..34 taper (6,6)\n"},
    // A contact layer: its cell holds the contact's number and type as the macro's values, which the
    // notice does not name.
    {"contact_layer_of_ridge",
     {"ridge.layer"},
     false,
     {},
     "The workbook has no place for these data of the device; a device imported from it will be without them:\n"
     "Sheet1: labels (column_position, layer_position)",
     {},
     "",
     "layer_mater macro_name=contact column_num=2 contact_num=2 contact_type=ohmic"},
    {"schottky_contact_layer",
     {"spreadsheet/schottky_contact_layer.layer"},
     false,
     {},
     "The workbook has no place for these data of the device; a device imported from it will be without them:\n"
     "Sheet1: labels (column_position, layer_position)",
     {},
     "",
     "layer_mater macro_name=contact column_num=2 contact_num=3 &&\r\n"
     "   contact_type=schottky barrier=0.6 work_function=4.5"},
};

class ExcelImportWrittenFiles : public DocFixture, public ::testing::WithParamInterface<WrittenCase> {
protected:
    ExcelImportWrittenFiles()
    {
        doc().SetMacroList(&macros);
        doc().SetWorkbookExporter(&exporter);
        doc().SetWorkbookImporter(&importer);
    }

    void OpenAndExport(const WrittenCase& c)
    {
        app.mode3d = c.mode3d;
        for (const std::string& file : c.files) {
            const std::string name = file.substr(file.find_last_of('/') + 1);
            device.Write(name, ExistingFileBytes(file.find('/') == std::string::npos ? Example(file) : Fixture(file)));
        }
        const std::string own = c.files.front().substr(c.files.front().find_last_of('/') + 1);
        prompts.AllowUnscripted();
        ASSERT_TRUE(doc().OnOpenDocument(device.File(own)));
        prompts.AllowUnscripted(false);
        prompts.Clear();
        prompts.ChooseFileNext(out.File("dev.xlsx"));
        if (c.omitted)
            prompts.AnswerNext(IDOK);
        ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
        EXPECT_EQ(prompts.Texts(), c.omitted ? std::vector<std::string>{c.omitted} : std::vector<std::string>{});
        prompts.Clear();
    }

    // The edits, made where the block's labels stand, and the workbook saved again.
    void Edit(const std::vector<GeometryEdit>& edits)
    {
        if (edits.empty())
            return;
        CExcelWorkbook workbook;
        ASSERT_TRUE(workbook.Open(out.File("dev.xlsx"))) << workbook.ErrorText();
        for (const GeometryEdit& edit : edits) {
            const CExcelWorksheet sheet = workbook.GetWorksheets().GetItem(edit.sheet);
            int labelRow = -1;
            for (const auto& [row, cells] : sheet.Data().Rows()) {
                const CCellData* label = sheet.Data().FindCell(row, 0);
                if (label && label->m_strText == edit.label)
                    labelRow = row;
            }
            ASSERT_GE(labelRow, 0) << edit.label;
            CCellData& cell = sheet.Data().Cell(labelRow, 1);
            cell.m_strText = edit.text;
            cell.m_bHasValue = true;
        }
        ASSERT_TRUE(workbook.SaveAs(out.File("dev.xlsx"), out.File(""))) << workbook.ErrorText();
    }

    CMacroList macros = LoadShippedMacroLibraries();
    CWorkbookExportService exporter;
    CWorkbookImportService importer;
    TempFolder device;
    TempFolder out;
};

// The z planes, z ranges and taper points of each z-segment.
std::string Geometry(const std::string& carried)
{
    std::string lines;
    for (std::size_t at = carried.find("  zplanes="); at != std::string::npos; at = carried.find("  zplanes=", at + 1))
        lines += carried.substr(at, carried.find('\n', at) - at + 1);
    return lines;
}

TEST_P(ExcelImportWrittenFiles, OpenAgainAsTheDeviceTheCellsGive)
{
    const WrittenCase& c = GetParam();
    OpenAndExport(c);
    Edit(c.edits);

    for (std::size_t i = 0; i < c.told.size(); ++i)
        prompts.AnswerNext(IDOK);
    prompts.ChooseFileNext(out.File("dev.xlsx"));
    ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    EXPECT_EQ(prompts.Texts(), c.told);
    prompts.Clear();
    const std::string path = doc().GetPathName();
    ASSERT_EQ(path, out.File(c.mode3d ? "dev.sol" : "dev.layer"));
    const std::string imported = CarriedDevice(doc(), c.mode3d);
    EXPECT_EQ(Geometry(imported), c.geometry);
    if (*c.writtenLine) {
        const std::string written = out.Read(c.mode3d ? "dev1.layer" : "dev.layer");
        EXPECT_NE(written.find(std::string("\n") + c.writtenLine + "\r\n"), std::string::npos) << written;
    }

    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(CarriedDevice(doc(), c.mode3d), imported);
}

INSTANTIATE_TEST_SUITE_P(Devices, ExcelImportWrittenFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace written_files
