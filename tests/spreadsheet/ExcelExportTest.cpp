// The workbook export of a device through the document's File commands: the sheets, cells and
// formats as read back from the written file, a real spreadsheet program's view of the same file,
// what the export leaves of the document, and the targets it refuses or replaces.

#include "WorkbookDump.h"

#include "platform/FileSystem.h"
#include "platform/ProcessRunner.h"
#include "spreadsheet/ExcelExporter.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/WorkbookExportService.h"
#include "platform/FileSetRecovery.h"
#include "support/CraftedRecords.h"
#include "support/DocFixture.h"
#include "support/FaultyFileCalls.h"
#include "support/FileBytes.h"
#include "support/GoldenFile.h"
#include "support/KilledRun.h"
#include "support/RecordingShellOpener.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <sys/stat.h>

namespace {

const char kNoWritePermission[] = "This .xls file has no write permission!";

// The rows of a CSV text, each a list of its fields (quoted fields may hold separators, doubled
// quotes and line breaks).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    if (!field.empty() || !rows.back().empty())
        rows.back().push_back(field);
    else
        rows.pop_back();
    return rows;
}

std::string SpreadsheetFixture(const std::string& name) { return std::string(TESSARON_FIXTURES) + "/spreadsheet/" + name; }

const char kOmittedLead[] =
    "The workbook has no place for these data of the device; a device imported from it will be without them:";
// This list knows "algaas" only with its symbol: the values of the DFB device's old-style algaas
// layers (0.3 and 1e-7) have no place in their macro cells. Of the deck, the cells carry the
// z-segments' geometry, and its solution method is the one an import writes: its comment has no
// place.
const std::string kDfbOmitted = std::string(kOmittedLead) +
                                "\nSheet1: parameters no cell holds (var1 of layer_mater)"
                                "\nSheet2: parameters no cell holds (var1 of layer_mater)"
                                "\nThe deck: comments";

class ExcelExport : public DocFixture {
protected:
    ExcelExport()
    {
        macros.ParseMacroText("load_macro name=gaas", "free-style");
        macros.ParseMacroText("load_macro name=algaas var1=#x var_symbol1=x", "free-style");
        macros.ParseMacroText("load_macro name=ingaas var1=#x var_symbol1=x", "free-style");
        macros.ParseMacroText("get_active_layer name=qw_gain var1=#w var2=#d var_symbol1=w var_symbol2=d", "free-style");
        doc().SetMacroList(&macros);
        doc().SetWorkbookExporter(&exporter);
    }

    // Opens the two-facet DFB device: includes, a grating, contacts and taper points.
    void OpenDevice()
    {
        for (const char* name : {"dfb.sol", "dfb1.layer", "dfb2.layer", "sub.inc"})
            device.Write(name, ExistingFileBytes(SpreadsheetFixture(name)));
        prompts.AllowUnscripted();
        ASSERT_TRUE(doc().OnOpenDocument(device.File("dfb.sol")));
        prompts.AllowUnscripted(false);
        prompts.Clear();
        ASSERT_EQ(g_nZSegCount, 2);
    }

    // File > Export Excel (or Export && Open Excel) with the name typed in the dialog; with
    // omitted, the notice of what the workbook leaves out is expected and acknowledged.
    void ExportAs(const std::string& typed, int command = ID_FILE_EXPORT_EXCEL, const std::string& omitted = "")
    {
        prompts.ChooseFileNext(typed);
        if (!omitted.empty())
            prompts.AnswerNext(IDOK);
        ASSERT_TRUE(doc().OnCommand(command));
    }

    CMacroList macros;
    CWorkbookExportService exporter;
    RecordingShellOpener opener;
    TempFolder device;
    TempFolder out;
};

}  // namespace

TEST_F(ExcelExport, TheDeviceIsLaidOutInItsBlocksOneSheetPerZSegment)
{
    OpenDevice();
    ExportAs(out.File("dfb"), ID_FILE_EXPORT_EXCEL, kDfbOmitted);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kDfbOmitted});
    ASSERT_EQ(prompts.FileDialogs().size(), 1u);
    EXPECT_EQ(prompts.FileDialogs()[0].filter, "Excel Files(*.xlsx)|*.xlsx||");
    EXPECT_FALSE(prompts.FileDialogs()[0].open);
    // A bare name gets the workbook's extension; nothing else is left in the folder.
    EXPECT_EQ(out.List(), "dfb.xlsx");
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(views.statusTexts, std::vector<std::string>{"Exported the device to " + out.File("dfb.xlsx")});

    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(out.File("dfb.xlsx"))) << workbook.ErrorText();
    ExpectGoldenFile(DumpWorkbook(workbook.Data()), SpreadsheetFixture("golden/dfb.txt"));
}

TEST_F(ExcelExport, ExportAndOpenHandsTheWrittenWorkbookToTheDefaultProgram)
{
    OpenDevice();
    ExportAs(out.File("open.xlsx"), ID_FILE_EXPORT_OPEN_EXCEL, kDfbOmitted);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kDfbOmitted});
    EXPECT_EQ(opener.opened, std::vector<std::string>{out.File("open.xlsx")});
    EXPECT_EQ(out.List(), "open.xlsx");
}

TEST_F(ExcelExport, TheDocumentIsAsItWasAndSavesTheSameBytesWithItsIncludes)
{
    // A ".layer" document whose middle row comes from an included file.
    app.mode3d = false;
    const std::string layerFixtures = std::string(TESSARON_FIXTURES) + "/layer/";
    const std::string path = device.Write("three.layer", ExistingFileBytes(layerFixtures + "three_columns_include.layer"));
    device.Write("one_row.inc", ExistingFileBytes(layerFixtures + "one_row.inc"));
    prompts.AllowUnscripted();  // the writer's remarks on the fixture's incomplete macros
    ASSERT_TRUE(doc().OnOpenDocument(path));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    prompts.AllowUnscripted(false);
    prompts.Clear();
    const std::string before = FileBytes(path);
    ASSERT_NE(before.find("include file=one_row.inc"), std::string::npos) << before;
    const int snapshots = doc().UndoHistory().GetSnapshotCount();
    const std::map<int, std::string> includes = doc().m_MaterialSets.at(0).m_Includes;
    const std::map<int, std::string> table = doc().m_LoadContext.m_Includes;

    // The extra-mesh flag of column 3, and the values of the macro this list does not know.
    const std::string omitted = std::string(kOmittedLead) +
                                "\nSheet1: parameters no cell holds (xp2 of column, var1 of layer_mater, var2 of layer_mater)";
    ExportAs(out.File("three.xlsx"), ID_FILE_EXPORT_EXCEL, omitted);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{omitted});
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().UndoHistory().GetSnapshotCount(), snapshots);
    EXPECT_EQ(doc().m_MaterialSets.at(0).m_Includes, includes);
    EXPECT_EQ(doc().m_LoadContext.m_Includes, table);
    // The included row is one reference row, named after its file.
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(out.File("three.xlsx")));
    EXPECT_EQ(workbook.GetWorksheets().GetItem(1).GetRange("A8", "A8").GetValue(), "2;[\"one_row.inc\"]");

    prompts.AllowUnscripted();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(device.List(), "one_row.inc three.layer");
}

TEST_F(ExcelExport, ALayerRemarkKeepsEveryAmpersandAndBlankOfItsLines)
{
    app.mode3d = false;
    const std::string path = device.Write("remark.layer",
                                          "begin_layer\r\n"
                                          "rotation angle=0.00\r\n"
                                          "column column_num=1 w=2 mesh_num=4 r=1\r\n"
                                          "layer_mater macro_name=gaas column_num=1\r\n"
                                          "layer d=1 n=4 r=1\r\n"
                                          "$ n  & p  doped,  50 %\r\n"
                                          "$&& cap &\r\n"
                                          "layer_mater macro_name=gaas column_num=1\r\n"
                                          "layer d=0.5 n=4 r=1\r\n"
                                          "end_layer\r\n");
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(path));
    prompts.Clear();
    ExportAs(out.File("remark.xlsx"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(out.File("remark.xlsx"))) << workbook.ErrorText();
    // The second layer's row; the remark is the seventh cell of the column's block.
    const CExcelWorksheet sheet = workbook.GetWorksheets().GetItem(1);
    EXPECT_EQ(sheet.GetRange("A8", "A8").GetValue(), "2");
    EXPECT_EQ(sheet.GetRange("G8", "G8").GetValue(), " n  & p  doped,  50 %\n$&& cap &");
}

TEST_F(ExcelExport, WithoutADeviceOrACurrentZSegmentNothingIsAsked)
{
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"There has no device!"});

    prompts.Clear();
    UseZSegments(1);
    AddColumn(0, {"gaas"});
    g_nCurZSeg = 0;  // z-segments in use, none of them current
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_OPEN_EXCEL));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"There has no valid face!"});
    EXPECT_TRUE(prompts.FileDialogs().empty());
    EXPECT_EQ(out.List(), "");
}

TEST_F(ExcelExport, CancellingTheDialogWritesNothing)
{
    OpenDevice();
    ExportAs("");
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(out.List(), "");
}

TEST_F(ExcelExport, AReadOnlyWorkbookIsRefusedAndKept)
{
    OpenDevice();
    const std::string path = out.Write("old.xlsx", "old workbook");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    prompts.AnswerNext(IDOK);
    ExportAs(path);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kNoWritePermission) + "\n" + path});
    EXPECT_EQ(FileBytes(path), "old workbook");
    EXPECT_TRUE(views.statusTexts.empty()) << "nothing was written";
    EXPECT_EQ(out.List(), "old.xlsx");
}

TEST_F(ExcelExport, ASymbolicLinkWritesTheWorkbookItLeadsTo)
{
    OpenDevice();
    const std::string target = out.Write("real.xlsx", "old workbook");
    const std::string link = out.File("link.xlsx");
    std::filesystem::create_symlink(target, link);
    ExportAs(link, ID_FILE_EXPORT_EXCEL, kDfbOmitted);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kDfbOmitted});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(target)) << workbook.ErrorText();
    EXPECT_EQ(workbook.GetWorksheets().GetCount(), 2);
    EXPECT_EQ(out.List(), "link.xlsx real.xlsx");
}

TEST_F(ExcelExport, AFailedRenameLeavesTheOldWorkbookAndSaysWhy)
{
    OpenDevice();
    const std::string path = out.Write("old.xlsx", "old workbook");
    FaultyFileCalls calls;
    calls.FailCall(0);
    ExportAs(path, ID_FILE_EXPORT_EXCEL, kDfbOmitted);
    prompts.Clear();
    const auto rename = std::find(calls.steps.begin(), calls.steps.end(), "rename");
    ASSERT_NE(rename, calls.steps.end());
    std::filesystem::remove(path);
    out.Write("old.xlsx", "old workbook");

    calls.FailCall(static_cast<int>(rename - calls.steps.begin()) + 1, EACCES);
    prompts.AnswerNext(IDOK);
    ExportAs(path);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Cannot write " + path + ":\nPermission denied");
    EXPECT_EQ(FileBytes(path), "old workbook");
    EXPECT_EQ(out.List(), "old.xlsx");
}

TEST_F(ExcelExport, AnExportKilledAfterAnyFileCallLeavesTheOldWorkbookOrTheNewOneOnceItsFolderIsSettled)
{
    OpenDevice();
    // The workbook is built in a scratch folder of the system's temporary folder and copied into
    // the target's folder at the end: a kill leaves that scratch folder where the system clears
    // its temporary files, never in the target's folder.
    TempFolder scratch;
    struct TempFolderOfTheSystem {
        explicit TempFolderOfTheSystem(const std::string& folder) : was(std::getenv("TMPDIR") != nullptr)
        {
            if (was)
                old = std::getenv("TMPDIR");
            ::setenv("TMPDIR", folder.c_str(), 1);
        }
        ~TempFolderOfTheSystem() { was ? ::setenv("TMPDIR", old.c_str(), 1) : ::unsetenv("TMPDIR"); }
        bool was;
        std::string old;
    } temporaryFiles(scratch.Path());
    const std::string path = out.File("dfb.xlsx");
    const auto writeOld = [&] {
        std::filesystem::remove_all(out.Path());
        std::filesystem::create_directories(out.Path());
        out.Write("dfb.xlsx", "old workbook");
        out.Write(".dfb.xlsx.saving-a1B2c3", "a user's");
    };
    const auto exportWorkbook = [&] {
        prompts.Clear();
        ExportAs(path, ID_FILE_EXPORT_EXCEL, kDfbOmitted);
    };
    writeOld();
    const auto oldTree = TreeState(out.Path());
    const int count = CountFileCalls(exportWorkbook);
    const auto newTree = TreeState(out.Path());
    ASSERT_GE(count, 5);
    ASSERT_EQ(newTree.size(), oldTree.size());
    ASSERT_EQ(newTree.at(".dfb.xlsx.saving-a1B2c3"), oldTree.at(".dfb.xlsx.saving-a1B2c3"));
    ASSERT_EQ(newTree.at("dfb.xlsx").rfind("file PK", 0), 0u);
    int keptOld = 0;
    int madeNew = 0;
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE("killed after call " + std::to_string(k) + " of " + std::to_string(count));
        writeOld();
        ASSERT_TRUE(RunKilledAfter(k, exportWorkbook));
        CFileSetRecovery::RecoverFolder(out.Path());
        // A workbook records when it was written: the new one is told by its size and its start.
        auto settled = TreeState(out.Path());
        const std::string workbook = settled.count("dfb.xlsx") ? settled.at("dfb.xlsx") : std::string();
        const bool isNew = workbook.size() == newTree.at("dfb.xlsx").size() && workbook.rfind("file PK", 0) == 0;
        keptOld += settled == oldTree;
        madeNew += isNew;
        if (isNew)
            settled["dfb.xlsx"] = oldTree.at("dfb.xlsx");
        EXPECT_EQ(settled, oldTree);
    }
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(madeNew, 0);
}

TEST_F(ExcelExport, ASpreadsheetProgramReadsTheSameCells)
{
    OpenDevice();
    ExportAs(out.File("dfb.xlsx"), ID_FILE_EXPORT_EXCEL, kDfbOmitted);
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{kDfbOmitted});

    // LibreOffice Calc, with a profile of its own, writes every sheet as a CSV file of its own.
    TempFolder work;
    ProcessRequest request;
    request.argv = {"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + work.File("profile"),
                    "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                    "--outdir", work.File("csv"), out.File("dfb.xlsx")};
    const ProcessResult result = ProcessRunner().Run(request);
    ASSERT_TRUE(result.started) << "soffice (libreoffice-calc-nogui, installed by scripts/setup) did not start";
    ASSERT_EQ(result.exitCode, 0);

    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(out.File("dfb.xlsx")));
    for (const auto& sheet : workbook.Data().m_Sheets) {
        const std::string csv = ExistingFileBytes(work.File("csv/dfb-" + sheet->m_strName + ".csv"));
        const auto rows = ParseCsv(csv);
        int compared = 0;
        for (int r = 0; r < std::max<int>(sheet->RowCount(), static_cast<int>(rows.size())); ++r) {
            const int width = std::max<int>(sheet->RowWidth(r),
                                            r < static_cast<int>(rows.size()) ? static_cast<int>(rows[r].size()) : 0);
            for (int c = 0; c < width; ++c) {
                const CCellData* cell = sheet->FindCell(r, c);
                const std::string ours = cell && cell->m_bHasValue ? cell->m_strText : "";
                const std::string theirs =
                    r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()) ? rows[r][c] : "";
                EXPECT_EQ(theirs, ours) << sheet->m_strName << "!" << MakeCellName(r, c);
                compared += ours.empty() ? 0 : 1;
            }
        }
        EXPECT_GT(compared, 40) << sheet->m_strName;
    }
}
