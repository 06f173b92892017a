/*
 * Wires a document to the shipped macros and the workbook export and import services, in 3-D mode
 * by default. OpenAndExportFiles copies a device into `source`, opens its first file and exports
 * it as source's "dev.xlsx"; SaveBook, ImportBook and ImportSaved then save and import a workbook,
 * judging success by the path the document has afterwards.
 */
#include "ExportImportFixture.h"

#include "spreadsheet/ExcelWorkbook.h"
#include "support/FileBytes.h"

#include "CommandIds.h"

ExportImportFixture::ExportImportFixture()
{
    doc().SetMacroList(&macros);
    doc().SetWorkbookExporter(&exporter);
    doc().SetWorkbookImporter(&importer);
    app.mode3d = true;
}

void ExportImportFixture::OpenAndExportFiles(const std::vector<std::pair<std::string, std::string>>& files)
{
    for (const auto& [place, path] : files)
        source.Write(place, ExistingFileBytes(path));
    prompts.AllowUnscripted();
    // The first pair's place is the file opened, so the device's own file must come first;
    // unscripted prompts let the open's messages through.
    ASSERT_TRUE(doc().OnOpenDocument(source.File(files.front().first))) << ::testing::PrintToString(prompts.Texts());
    prompts.ChooseFileNext(source.File("dev.xlsx"));
    ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
    // Clears the open and export messages, so a later check sees only its own.
    prompts.Clear();
}

void ExportImportFixture::OpenAndExportFiles(const std::string& folder, const std::vector<const char*>& names)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : names)
        files.emplace_back(name, folder + name);
    OpenAndExportFiles(files);
}

void ExportImportFixture::SaveBook(CExcelWorkbook& workbook, const std::string& folder)
{
    EXPECT_TRUE(workbook.SaveAs(folder + "/dev.xlsx", folder + "/")) << workbook.ErrorText();
}

bool ExportImportFixture::ImportSaved(const TempFolder& into, bool mode3d)
{
    prompts.Clear();
    prompts.AllowUnscripted();
    prompts.ChooseFileNext(into.File("dev.xlsx"));
    EXPECT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    return doc().GetPathName() == into.File(mode3d ? "dev.sol" : "dev.layer");
}

std::string ExportImportFixture::ImportBook(const std::string& folder)
{
    prompts.ChooseFileNext(folder + "/dev.xlsx");
    EXPECT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    // Only a path ending "/dev.sol" counts, so a layer-file import returns "".
    return doc().GetPathName() == folder + "/dev.sol" ? doc().GetPathName() : std::string();
}
