// File > Import Excel writes no file that says other than the device it gives. Two worksheets that
// include structures of one name with other layers each keep their own: the later one is written
// under a name of its own, numbered on, which its worksheet's file includes and the summary names
// with both cells; structures of the same layers share one file. A number cell with more digits
// than its record holds is named with the number the device holds, and the written file gives that
// number, so that the files open again without a word to the device the import gave.
//
// The seeded property: two to four worksheets, each including one of two names with one of three
// structures, now and then beside a file of the user's under a name an apart name would take. The
// files opened again give each z-segment the layers its worksheet's cells give, in order; a
// worksheet whose file includes its structure under another name than its cell gives is named;
// the user's file stays as it was.

#include "CellChanges.h"
#include "FramedCells.h"

#include "platform/NumberText.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace written_as_held {

using Cells = std::map<std::string, std::string>;

const char kUsersText[] = "$ the user's own structure\r\n";

// A worksheet of one column: layer 1 of thickness 0.5, layer 2 the structure `name` included, whose
// one layer is `included` thick, a bottom contact and the 3d-Geometry block of z-segment `index`
// (from 0).
Cells IncludingSheet(int index, const std::string& name, const std::string& included)
{
    const std::string tag = "[\"" + name + "\"]";
    return {{"A1", "Dev_type:"},     {"B1", "ridge"},       {"A3", "Column_num"},    {"A4", "1"},
            {"B4", "2"},             {"C4", "4,1"},         {"A7", "1"},             {"B7", "0.5"},
            {"C7", "gaas"},          {"F7", "4,1"},         {"A8", "2;" + tag},      {"D11", "edge"},
            {"A12", "1"},            {"B12", "0,2"},        {"C12", "ohmic"},        {"D12", "bottom"},
            {"A14", tag},            {"B15", included},     {"C15", "gaas"},         {"F15", "4,1"},
            {"A19", "Z-segment_num"}, {"B19", "3"},         {"B20", StrFormat("%d", 10 * index)},
            {"B21", StrFormat("%d", 10 * index + 5)},       {"B22", "1;0.5,0.5"}};
}

// The layer builder's worksheet of one column and one layer, with the cell given.
Cells BuilderSheet(const std::string& cell, const std::string& text)
{
    Cells cells = {{"A1", "Dev_type:"}, {"B1", "ridge"},      {"A3", "Column_num"},    {"A4", "1"},
                   {"B4", "2"},         {"C4", "4,1"},        {"A7", "1"},             {"B7", "0.5"},
                   {"C7", "AlGaAs,0.3"}, {"F7", "4,1"},       {"D10", "edge"},         {"A11", "1"},
                   {"B11", "0,2"},      {"C11", "schottky,4.8"}, {"D11", "bottom"}};
    cells[cell] = text;
    return cells;
}

class WrittenAsHeld : public DocFixture {
protected:
    WrittenAsHeld()
    {
        macros.ParseMacroText("load_macro name=AlGaAs var1=#x var_symbol1=x", "free-style");
        doc().SetMacroList(&macros);
        doc().SetWorkbookImporter(&importer);
    }

    static void Save(const std::vector<Cells>& sheets, const TempFolder& folder)
    {
        CExcelWorkbook workbook;
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            CExcelWorksheet sheet = workbook.GetWorksheets().Add("Sheet" + std::to_string(s + 1));
            for (const auto& [name, value] : WithLayoutFrame(sheets[s]))
                sheet.GetRange(name, name).SetValue(value);
        }
        ASSERT_TRUE(workbook.SaveAs(folder.File("dev.xlsx"), folder.Path() + "/")) << workbook.ErrorText();
    }

    // Imports the folder's workbook through the File menu; the texts shown.
    std::vector<std::string> Import(const TempFolder& folder)
    {
        prompts.Clear();
        prompts.AllowUnscripted();
        prompts.ChooseFileNext(folder.File("dev.xlsx"));
        EXPECT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
        return prompts.Texts();
    }

    // Opens the file again; the texts shown.
    std::vector<std::string> Reopen(const std::string& path)
    {
        prompts.Clear();
        prompts.AllowUnscripted();
        EXPECT_TRUE(doc().OnOpenDocument(path));
        return prompts.Texts();
    }

    // The thicknesses of z-segment k's first column, layer by layer.
    std::vector<float> Thicknesses(int k)
    {
        std::vector<float> heights;
        const CColumnRec& column = doc().m_ZSegments.at(static_cast<std::size_t>(k)).GetColumn(0);
        for (int i = 0; i < column.GetLayersInUse(); ++i)
            heights.push_back(column.GetLayer(i).m_fHeight);
        return heights;
    }

    CMacroList macros;
    CWorkbookImportService importer;
};

// The file the include statement of the text names ("" for none).
std::string IncludedName(const std::string& text)
{
    static const std::regex include(R"(include\s+file=(\S+))");
    std::smatch match;
    return std::regex_search(text, match, include) ? match[1].str() : std::string();
}

TEST_F(WrittenAsHeld, StructuresOfOneNameWithOtherLayersEachKeepTheirOwnFile)
{
    app.mode3d = true;
    TempFolder folder;
    Save({IncludingSheet(0, "sub.inc", "0.25"), IncludingSheet(1, "sub.inc", "0.75"),
          IncludingSheet(2, "sub.inc", "0.75"), IncludingSheet(3, "sub.inc", "0.25")},
         folder);
    const std::vector<std::string> texts = Import(folder);
    ASSERT_EQ(doc().GetPathName(), folder.File("dev.sol")) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts, std::vector<std::string>{
                         "Sheet2!A8: '2;[\"sub.inc\"]' includes sub.inc with other layers than Sheet1!A8 includes "
                         "under that name: they are written to sub_1.inc, which the file of its worksheet includes\n"
                         "The same in one more cell: Sheet3!A8."});
    EXPECT_EQ(folder.Read("sub.inc"), "layer_mater macro_name=gaas column_num=1\r\nlayer d=0.25 n=4 r=1\r\n");
    EXPECT_EQ(folder.Read("sub_1.inc"), "layer_mater macro_name=gaas column_num=1\r\nlayer d=0.75 n=4 r=1\r\n");
    const char* const names[] = {"sub.inc", "sub_1.inc", "sub_1.inc", "sub.inc"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(IncludedName(folder.Read(k == 0 ? "dev.layer" : "dev" + std::to_string(k + 1) + ".layer")),
                  names[k]);
    EXPECT_EQ(Reopen(folder.File("dev.sol")), std::vector<std::string>());
    const float included[] = {0.25f, 0.75f, 0.75f, 0.25f};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Thicknesses(k), (std::vector<float>{0.5f, included[k]})) << "z-segment " << k + 1;
}

TEST_F(WrittenAsHeld, ANameApartPassesTheUsersFile)
{
    app.mode3d = true;
    TempFolder folder;
    folder.Write("sub_1.inc", kUsersText);
    Save({IncludingSheet(0, "sub.inc", "0.25"), IncludingSheet(1, "sub.inc", "0.75")}, folder);
    const std::vector<std::string> texts = Import(folder);
    ASSERT_EQ(doc().GetPathName(), folder.File("dev.sol")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(NamesCell(texts, "Sheet2!A8")) << ::testing::PrintToString(texts);
    EXPECT_EQ(folder.Read("sub_1.inc"), kUsersText);
    EXPECT_EQ(IncludedName(folder.Read("dev2.layer")), "sub_2.inc");
    EXPECT_EQ(Reopen(folder.File("dev.sol")), std::vector<std::string>());
    EXPECT_EQ(Thicknesses(1), (std::vector<float>{0.5f, 0.75f}));
}

// A number cell of each kind of record, with more digits than the record holds: the message, and
// the statement the written file gives it in, with the number the device holds.
struct LongNumber {
    const char* cell;
    const char* text;
    const char* says;       // the number the message names
    const char* statement;  // a part of the written file
};

const LongNumber kLongNumbers[] = {
    {"B7", "0.123456789012", "0.12345679", "layer d=0.12345679 n=4 r=1"},
    {"B4", "2.00000000001", "2.", "column column_num=1 w=2.000000 mesh_num=4 r=1"},
    {"C4", "4,1.123456789012", "1.1234568", "mesh_num=4 r=1.1234568"},
    {"C4", "4,1,0.123456789012345678901", "0.1234567890123", "r=1 shift_center=0.1234567890123"},
    {"F7", "4,1.123456789012", "1.1234568", "n=4 r=1.1234568"},
    {"F7", "4,1,0.123456789012345678901", "0.1234567890123", "r=1 shift_center=0.1234567890123"},
    {"C7", "AlGaAs,0.123456789012345678901", "0.1234567890123", "var1=0.1234567890123"},
    {"C7", "AlGaAs,0.123456789012-0.3", "0.12345679", "grade_from=0.12345679"},
    {"E7", "n,1.23456789e18", "1.23e+18", "n_doping1=1.23e+018"},
    {"B11", "0.123456789012,2", "0.12345679", "from=0.12345679 to=2"},
    {"C11", "schottky,4.123456789012345678", "4.12345678901", "work_function=4.12345678901"},
};

TEST_F(WrittenAsHeld, ANumberOfMoreDigitsThanItsRecordHoldsIsWrittenAsHeld)
{
    app.mode3d = false;
    for (const LongNumber& c : kLongNumbers) {
        SCOPED_TRACE(std::string(c.cell) + " '" + c.text + "'");
        TempFolder folder;
        Save({BuilderSheet(c.cell, c.text)}, folder);
        const std::vector<std::string> texts = Import(folder);
        ASSERT_EQ(doc().GetPathName(), folder.File("dev.layer")) << ::testing::PrintToString(texts);
        ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
        EXPECT_NE(texts[0].find(std::string("Sheet1!") + c.cell + ": '"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(std::string("' is read as ") + c.says + ", the number the device holds"),
                  std::string::npos)
            << texts[0];
        const std::string written = folder.Read("dev.layer");
        EXPECT_NE(std::regex_replace(written, std::regex(" &&\r\n +"), " ").find(c.statement), std::string::npos)
            << written;
        EXPECT_EQ(Reopen(folder.File("dev.layer")), std::vector<std::string>());
    }
}

// A column is as wide as its first layer's lower edge: a column width cell other than that edge is
// named, and the file gives the column the width the device holds, so that its next open is silent.
bool Says(const std::vector<std::string>& texts, const std::string& part)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

struct FirstEdges {
    const char* cell;    // the first layer's cell in column B
    const char* column;  // the column statement written
    bool named;          // the column width cell B4 (2) named
};

const FirstEdges kFirstEdges[] = {
    {"0.5,1,3", "column column_num=1 w=1 mesh_num=4", true},
    {"0.5,1,1", "column column_num=1 w=1 mesh_num=4", true},
    {"0.5,2,3", "column column_num=1 w=2 mesh_num=4", false},
    {"0.5,1.123456789012,3", "column column_num=1 w=1.123456", true},
    // Its upper edge is the column cell's width, the file says so.
    {"0.5,1", "column column_num=1 w=1 mesh_num=4", true},
};

TEST_F(WrittenAsHeld, AColumnIsAsWideAsItsFirstLayersLowerEdge)
{
    app.mode3d = false;
    for (const FirstEdges& c : kFirstEdges) {
        SCOPED_TRACE(c.cell);
        TempFolder folder;
        // A second layer leaves both edges out: it is as wide as the column cell says.
        Cells cells = BuilderSheet("B7", c.cell);
        cells.insert({{"A8", "2"}, {"B8", "0.25"}, {"C8", "AlGaAs,0.3"}, {"F8", "4,1"}});
        // The contact block one row lower.
        for (const char* cell : {"D10", "A11", "B11", "C11", "D11"})
            cells.erase(cell);
        cells.insert({{"D11", "edge"}, {"A12", "1"}, {"B12", "0,2"}, {"C12", "schottky,4.8"}, {"D12", "bottom"}});
        Save({cells}, folder);
        const std::vector<std::string> texts = Import(folder);
        ASSERT_EQ(doc().GetPathName(), folder.File("dev.layer")) << ::testing::PrintToString(texts);
        const CColumnRec& column = doc().m_ZSegments.at(0).GetColumn(0);
        ASSERT_EQ(column.GetLayersInUse(), 2);
        EXPECT_EQ(column.GetLayer(1).m_fLowerWidth, 2.0f);
        EXPECT_EQ(column.GetLayer(1).m_fUpperWidth, 2.0f);
        if (std::string(c.cell) == "0.5,1")
            EXPECT_EQ(column.GetLayer(0).m_fUpperWidth, 2.0f);
        EXPECT_EQ(Says(texts, "Sheet1!B4: '2' is not the lower width of the column's first layer (Sheet1!B7: '" +
                                  std::string(c.cell) + "')"),
                  c.named)
            << ::testing::PrintToString(texts);
        const float lower = doc().m_ZSegments.at(0).GetColumn(0).GetLayer(0).m_fLowerWidth;
        EXPECT_NE(folder.Read("dev.layer").find(c.column), std::string::npos) << folder.Read("dev.layer");
        EXPECT_EQ(Reopen(folder.File("dev.layer")), std::vector<std::string>());
        EXPECT_EQ(doc().m_ZSegments.at(0).GetColumn(0).GetLayer(0).m_fLowerWidth, lower);
        EXPECT_EQ(doc().m_ZSegments.at(0).GetColumn(0).GetLayer(1).m_fUpperWidth, 2.0f);
    }
}

TEST_F(WrittenAsHeld, AFirstLayerOfAnIncludedStructureGivesTheColumnsWidth)
{
    app.mode3d = true;
    TempFolder folder;
    Cells cells = IncludingSheet(0, "sub.inc", "0.5,1,3");
    // Row 7 includes the structure, row 8 is a layer of its own.
    cells["A7"] = "1;[\"sub.inc\"]";
    for (const char* cell : {"B7", "C7", "F7"})
        cells[std::string(cell, 1) + "8"] = cells[cell];
    for (const char* cell : {"B7", "C7", "F7"})
        cells.erase(cell);
    cells["A8"] = "2";
    Save({cells}, folder);
    const std::vector<std::string> texts = Import(folder);
    ASSERT_EQ(doc().GetPathName(), folder.File("dev.sol")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(Says(texts, "Sheet1!B4: '2' is not the lower width of the column's first layer (Sheet1!B15: "))
        << ::testing::PrintToString(texts);
    EXPECT_EQ(Reopen(folder.File("dev.sol")), std::vector<std::string>());
    EXPECT_EQ(doc().m_ZSegments.at(0).GetColumn(0).GetLayer(0).m_fUpperWidth, 3.0f);
}

// --- The seeded property -----------------------------------------------------------------------

TEST_F(WrittenAsHeld, EveryWorksheetKeepsTheLayersItsCellsGive)
{
    app.mode3d = true;
    const char* const names[] = {"sub.inc", "inc/b.inc"};
    const char* const structures[] = {"0.25", "0.75", "1.5"};
    std::mt19937 random(8513u);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int apart = 0;
    for (int round = 0; round < 24; ++round) {
        const int count = pick(2, 4);
        std::vector<std::string> named, thickness;
        std::vector<Cells> sheets;
        std::string trace;
        for (int s = 0; s < count; ++s) {
            named.push_back(names[pick(0, 1)]);
            thickness.push_back(structures[pick(0, 2)]);
            sheets.push_back(IncludingSheet(s, named.back(), thickness.back()));
            trace += " Sheet" + std::to_string(s + 1) + " " + named.back() + " " + thickness.back();
        }
        TempFolder folder;
        // A file of the user's under a name a structure apart would take.
        const bool users = pick(0, 2) == 0;
        if (users)
            folder.Write("sub_1.inc", kUsersText);
        SCOPED_TRACE(trace + (users ? ", the user's sub_1.inc" : ""));
        Save(sheets, folder);
        const std::vector<std::string> texts = Import(folder);
        ASSERT_EQ(doc().GetPathName(), folder.File("dev.sol")) << ::testing::PrintToString(texts);
        EXPECT_EQ(Reopen(folder.File("dev.sol")), std::vector<std::string>());
        for (int s = 0; s < count; ++s) {
            const float expected = static_cast<float>(std::stod(thickness[static_cast<std::size_t>(s)]));
            EXPECT_EQ(Thicknesses(s), (std::vector<float>{0.5f, expected})) << "z-segment " << s + 1;
            const std::string file = IncludedName(folder.Read(s == 0 ? "dev.layer" : StrFormat("dev%d.layer", s + 1)));
            if (file == named[static_cast<std::size_t>(s)])
                continue;
            ++apart;
            EXPECT_TRUE(NamesCell(texts, StrFormat("Sheet%d!A8", s + 1)))
                << "Sheet" << s + 1 << " includes " << file << " without a word: " << ::testing::PrintToString(texts);
        }
        if (users)
            EXPECT_EQ(folder.Read("sub_1.inc"), kUsersText);
    }
    // Names apart are met.
    EXPECT_GT(apart, 5);
}

}  // namespace written_as_held

