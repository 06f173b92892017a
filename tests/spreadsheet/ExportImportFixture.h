#pragma once
// A document in the 3-D editor with the shipped macros and the workbook services, as the seeded
// import property tests use it: a device's files are copied into a folder of their own (`source`),
// opened there and exported beside them as "dev.xlsx"; the workbook, changed or not, is then saved
// into another folder and imported from there.

#include "spreadsheet/WorkbookExportService.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include <string>
#include <utility>
#include <vector>

class CExcelWorkbook;

class ExportImportFixture : public DocFixture {
protected:
    ExportImportFixture();

    // Writes each file (its place in `source`, the path it is read from) into `source`, opens the
    // first and exports the device as source's "dev.xlsx"; the prompts are cleared afterwards.
    void OpenAndExportFiles(const std::vector<std::pair<std::string, std::string>>& files);
    // The same of files that keep their names, read from one folder (ending with "/").
    void OpenAndExportFiles(const std::string& folder, const std::vector<const char*>& names);
    // Saves the workbook as "dev.xlsx" in the folder (a path without the separator at its end).
    static void SaveBook(CExcelWorkbook& workbook, const std::string& folder);
    // Imports the folder's "dev.xlsx"; the document's path afterwards when it is the deck written
    // beside the workbook, else "".
    std::string ImportBook(const std::string& folder);
    // Imports the folder's "dev.xlsx" with the prompts cleared and every message let through: true
    // when the import went through and the document is the deck (mode3d) or layer file beside it.
    bool ImportSaved(const TempFolder& into, bool mode3d);

    CMacroList macros = LoadShippedMacroLibraries();
    CWorkbookExportService exporter;
    CWorkbookImportService importer;
    TempFolder source;
};
