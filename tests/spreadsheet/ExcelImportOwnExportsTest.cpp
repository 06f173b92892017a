// Every workbook the export writes imports again: each deck of the examples and of the fixtures is
// opened in the 3-D editor, exported and imported back through the File menu's commands, with the
// shipped macro libraries and with them and the active macro of the DFB fixtures, which those
// libraries lack. The import takes effect without naming a cell, and the deck it writes opens to
// the device it shows.

#include "CarriedDevice.h"

#include "spreadsheet/WorkbookExportService.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace import_own_exports_test {

namespace fs = std::filesystem;

// The decks that are made not to open (a file the reader refuses), by the end of their path.
const char* const kUnopenable[] = {"replay/sections_without_extent.sol", "replay/wrapping_numbers.sol",
                                   "sol/old/old.sol"};

bool IsUnopenable(const std::string& deck)
{
    for (const char* end : kUnopenable)
        if (deck.size() >= std::string(end).size() && deck.compare(deck.size() - std::string(end).size(),
                                                                   std::string::npos, end) == 0)
            return true;
    return false;
}

// The decks below the examples and the fixtures, by path; the saves' golden decks, whose files
// are golden files of their own, are not among them.
std::vector<std::string> Decks()
{
    std::vector<std::string> decks;
    for (const std::string root : {std::string(TESSARON_FIXTURES), std::string(TESSARON_FIXTURES) + "/../../examples"})
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".sol" &&
                entry.path().parent_path().filename() != "golden")
                decks.push_back(entry.path().lexically_normal().string());
    std::sort(decks.begin(), decks.end());
    return decks;
}

class ImportOwnExports : public DocFixture {
protected:
    ImportOwnExports()
    {
        withGain.ParseMacroText("get_active_layer name=qw_gain var1=#w var2=#d var_symbol1=w var_symbol2=d",
                                "free-style");
        doc().SetWorkbookExporter(&exporter);
        doc().SetWorkbookImporter(&importer);
        app.mode3d = true;
    }

    // Opens the deck from a copy of its folder and exports it. A deck that shares the files of the
    // folder above its own (the tapered DFB deck) finds them beside it.
    void OpenAndExport(const std::string& deck, const TempFolder& copy, const std::string& workbook)
    {
        const fs::path folder = fs::path(deck).parent_path();
        for (const auto& entry : fs::directory_iterator(folder.parent_path()))
            if (entry.is_regular_file() && entry.path().extension() != ".sol")
                fs::copy(entry.path(), copy.File(entry.path().filename().string()));
        fs::copy(folder, copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        prompts.Clear();
        prompts.AllowUnscripted();
        ASSERT_TRUE(doc().OnOpenDocument(copy.File(fs::path(deck).filename().string())))
            << ::testing::PrintToString(prompts.Texts());
        prompts.ChooseFileNext(workbook);
        ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
        ASSERT_TRUE(fs::exists(workbook)) << ::testing::PrintToString(prompts.Texts());
    }

    CMacroList shipped = LoadShippedMacroLibraries();
    CMacroList withGain = LoadShippedMacroLibraries();
    CWorkbookExportService exporter;
    CWorkbookImportService importer;
};

TEST_F(ImportOwnExports, EveryDeckExportedImportsAgainToTheDeviceItsDeckOpensTo)
{
    const std::vector<std::string> decks = Decks();
    ASSERT_GE(decks.size(), 15u);
    for (CMacroList* macros : {&shipped, &withGain}) {
        doc().SetMacroList(macros);
        for (const std::string& deck : decks) {
            SCOPED_TRACE(deck + (macros == &shipped ? "" : " (with qw_gain)"));
            TempFolder copy;
            TempFolder into;
            if (IsUnopenable(deck))
                continue;
            ASSERT_NO_FATAL_FAILURE(OpenAndExport(deck, copy, into.File("dev.xlsx")));
            prompts.Clear();
            prompts.AllowUnscripted();
            prompts.ChooseFileNext(into.File("dev.xlsx"));
            ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
            const std::vector<std::string> texts = prompts.Texts();
            ASSERT_EQ(doc().GetPathName(), into.File("dev.sol")) << ::testing::PrintToString(texts);
            for (const std::string& text : texts)
                EXPECT_EQ(text.find("nothing is imported"), std::string::npos) << text;
            const std::string device = CarriedDevice(doc(), true);
            ASSERT_TRUE(doc().OnOpenDocument(into.File("dev.sol")));
            EXPECT_EQ(CarriedDevice(doc(), true), device) << "the written deck opens to another device";
        }
    }
}

}  // namespace import_own_exports_test
