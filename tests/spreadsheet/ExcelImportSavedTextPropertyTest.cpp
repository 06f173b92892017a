// The deck save that ends an import in the 3-D editor writes each z-segment's ".layer" file as a
// save of the imported device writes it: a z-segment that still holds what the plain text it was
// loaded from says is written without its statements written and merged, and the bytes are those
// the merge writes. Seeded, over the exports of the example deck and of fixtures, unchanged and
// with one cell of a column or layer row cleared, blanked, deleted, given another text or one of
// its numbers another value (a mesh count left unset is filled by the save, and then the merge
// runs). Besides, the shortcut's own rule: the text of a plain file as the merge writes it, against
// the merge itself, for the z-segments an import has just loaded.

#include "CellChanges.h"
#include "ExportImportFixture.h"

#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileUpdater.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

namespace saved_text_property_test {

constexpr int kColumnValueRow = 4;
constexpr int kFirstLayerRow = 7;
constexpr int kChangesPerSeed = 12;

struct SavedTextDevice {
    const char* name;
    std::string folder;              // the files' folder
    std::vector<const char*> files;  // the device's own file first
    bool plain;                      // every z-segment's imported text is a plain file
};

void PrintTo(const SavedTextDevice& d, std::ostream* os) { *os << d.name; }

std::string SavedTextExamples() { return std::string(TESSARON_FIXTURES) + "/../../examples/"; }
std::string SavedTextFixtures(const char* sub) { return std::string(TESSARON_FIXTURES) + "/" + sub + "/"; }

const SavedTextDevice kSavedTextDevices[] = {
    {"two_gaas", SavedTextFixtures("roundtrip"), {"two_gaas.layer"}, true},
    {"twenty_columns", SavedTextFixtures("layer"), {"twenty_columns.layer"}, true},
    {"four_variables", SavedTextFixtures("roundtrip"), {"four_variables.layer"}, true},
    // Etched rows ("void"), a contact macro, an insulator, an active layer: the merge runs.
    {"flare", SavedTextExamples(),
     {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"}, false},
    {"ridge", SavedTextExamples(), {"ridge.layer"}, false},
    {"ridge_two_columns", SavedTextFixtures("layer"), {"ridge_two_columns.layer"}, false},
};

class ImportSavedText : public ExportImportFixture, public ::testing::WithParamInterface<SavedTextDevice> {
protected:
    void OpenAndExport(const SavedTextDevice& d) { OpenAndExportFiles(d.folder, d.files); }

    // Imports the workbook into the folder; false when the import failed.
    bool Import(CExcelWorkbook& workbook, TempFolder& into)
    {
        SaveBook(workbook, into.Path());
        prompts.Clear();
        prompts.AllowUnscripted();
        return ImportBook(into.Path()) != "";
    }

    // The import leaves each z-segment as the automatic mesh counts leave it: a fill run again
    // changes no count and no material tag, whether or not the deck save ran it.
    void ExpectFilledAsTheSaveFills()
    {
        for (int z = 0; z < g_nZSegCount; ++z) {
            SCOPED_TRACE("z-segment " + std::to_string(z + 1));
            const CZSegment before = doc().m_ZSegments[static_cast<std::size_t>(z)];
            doc().AutoMeshZsegment(z);
            const CZSegment& after = doc().m_ZSegments[static_cast<std::size_t>(z)];
            ASSERT_EQ(after.GetColumnCount(), before.GetColumnCount());
            for (int c = 0; c < after.GetColumnCount(); ++c) {
                const CColumnRec& was = before.GetColumn(c);
                const CColumnRec& is = after.GetColumn(c);
                EXPECT_EQ(is.m_Mesh.m_nMeshNum, was.m_Mesh.m_nMeshNum) << "column " << c + 1;
                for (int r = 0; r < is.GetLayersInUse(); ++r) {
                    EXPECT_EQ(is.GetLayer(r).m_nMaterialTag, was.GetLayer(r).m_nMaterialTag) << c + 1 << "/" << r + 1;
                    EXPECT_EQ(is.GetLayer(r).m_Mesh.m_nMeshNum, was.GetLayer(r).m_Mesh.m_nMeshNum)
                        << c + 1 << "/" << r + 1;
                }
            }
        }
    }

    // Each ".layer" file the import wrote is the one a save of the imported device writes.
    void ExpectImportedFilesAsSaved(const TempFolder& imported)
    {
        ExpectFilledAsTheSaveFills();
        TempFolder saved;
        ASSERT_TRUE(doc().OnSaveDocument(saved.File("dev.sol")));
        for (int z = 0; z < g_nZSegCount; ++z) {
            const std::string name = z == 0 ? "dev.layer" : "dev" + std::to_string(z + 1) + ".layer";
            ASSERT_NE(saved.Read(name), "") << name;
            EXPECT_EQ(imported.Read(name), saved.Read(name)) << name;
        }
    }

    // The cells the changes pick from: those with a text in the column value row and the layer rows.
    static std::vector<CellChange> CellsToChange(const CExcelWorkbook& workbook)
    {
        return CellsWithText(workbook,
                             [](const CWorksheetData&, int r) { return r == kColumnValueRow || r >= kFirstLayerRow; });
    }
};

}  // namespace saved_text_property_test

using saved_text_property_test::ImportSavedText;
using saved_text_property_test::SavedTextDevice;

TEST_P(ImportSavedText, ThePlainTextAsTheMergeWritesItIsTheMerge)
{
    const SavedTextDevice& d = GetParam();
    OpenAndExport(d);
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();
    TempFolder into;
    ASSERT_TRUE(Import(exported, into)) << ::testing::PrintToString(prompts.Texts());
    int plain = 0;
    for (int z = 0; z < g_nZSegCount; ++z) {
        SCOPED_TRACE("z-segment " + std::to_string(z + 1));
        const CKeywordLineList& lines = *doc().m_MaterialSets.at(static_cast<std::size_t>(z)).m_Lines;
        if (!CLayerFileUpdater::IsPlainFile(lines, &macros))
            continue;
        ++plain;
        std::string merged;
        ASSERT_TRUE(doc().BuildZsegmentLayerText(z, into.File("again.layer"), merged));
        EXPECT_EQ(CLayerFileUpdater::PlainFileAsMerged(lines, doc().m_ZSegments[static_cast<std::size_t>(z)].GetAngle()),
                  merged);
    }
    EXPECT_EQ(plain, d.plain ? g_nZSegCount : 0);
}

TEST_P(ImportSavedText, WritesEachZsegmentsFileAsASaveOfTheImportedDevice)
{
    const SavedTextDevice& d = GetParam();
    OpenAndExport(d);
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();
    {
        TempFolder into;
        ASSERT_TRUE(Import(exported, into)) << ::testing::PrintToString(prompts.Texts());
        ExpectImportedFilesAsSaved(into);
    }
    const std::vector<CellChange> cells = CellsToChange(exported);
    using saved_text_property_test::kChangesPerSeed;
    ASSERT_FALSE(cells.empty());
    std::vector<std::string> numbers;
    for (const unsigned seed : {7u, 52u}) {
        std::mt19937 random(seed);
        for (int k = 0; k < kChangesPerSeed; ++k) {
            CellChange change = cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(random)];
            const std::string own = CellTextOf(exported, change.sheet, change.row, change.column);
            // Half of the changes give a number of a cell of numbers another value.
            if (std::uniform_int_distribution<int>(0, 1)(random) == 0 && NumbersOfText(own, numbers)) {
                change.kind = CellChange::kOtherText;
                change.text = OtherNumberText(own, random);
            } else {
                change.kind = static_cast<CellChange::Kind>(std::uniform_int_distribution<int>(0, 3)(random));
                change.text = OtherCellText(own, random);
            }
            SCOPED_TRACE(change.Name(exported.GetWorksheets().GetItem(change.sheet).GetName()) + " '" + own + "' " +
                         change.Describe());
            CExcelWorkbook changed;
            ASSERT_TRUE(changed.Open(source.File("dev.xlsx")));
            ApplyCellChange(changed, change);
            TempFolder into;
            if (Import(changed, into))
                ExpectImportedFilesAsSaved(into);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ExportsOfExamplesAndFixtures, ImportSavedText,
                         ::testing::ValuesIn(saved_text_property_test::kSavedTextDevices),
                         [](const auto& info) { return std::string(info.param.name); });
