// How the import reads the cells of a worksheet into ".layer" statements: the macro cells with
// their values, symbols and ranges, the cells that cannot go into a statement (each named in its
// message and left out), and the cells a person types into a spreadsheet program: numbers stored
// as numbers, whitespace, rich text, inline strings and formulas.

#include "CraftedWorkbook.h"
#include "FramedCells.h"

#include "spreadsheet/ExcelImporter.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <map>
#include <ostream>
#include <vector>

namespace {

// The smallest worksheet of the export's layout: one column, one layer, one bottom contact, the
// 3d-Geometry block.
const std::map<std::string, std::string> kSmallSheet = {
    {"A1", "Dev_type:"}, {"B1", " ridge"},  {"A2", "Remark"},   {"B2", "a test"},  {"A3", "Column_num"},
    {"A4", "1"},         {"B4", "2"},       {"C4", "4,1"},      {"A6", "Layer_num; ([layer_link])"},   {"A7", "1"},
    {"B7", "0.5"},       {"C7", "gaas"},    {"E7", "n,1e+18"},  {"F7", "4,1"},     {"G7", "cap"},
    {"D10", "edge"},     {"A11", "1"},      {"B11", "0, 2"},    {"C11", "ohmic"},  {"D11", "bottom"},
    {"A13", "3d-Geometry"}, {"A14", "Z-segment_num"}, {"B14", "3"}, {"A15", "Z-segment_from"}, {"B15", "0"},
    {"A16", "Z-segment_to"}, {"B16", "12.5"}, {"A17", "taper_line;taper_points"}, {"B17", "1;0,0"},
};

void SetCells(CExcelWorksheet sheet, const std::map<std::string, std::string>& cells)
{
    for (const auto& [name, text] : cells)
        sheet.GetRange(name, name).SetValue(text);
}

std::string SaveWorkbook(const TempFolder& folder, const std::string& name,
                         const std::vector<std::map<std::string, std::string>>& sheets)
{
    CExcelWorkbook workbook;
    int k = 1;
    for (const auto& cells : sheets)
        SetCells(workbook.GetWorksheets().Add("Sheet" + std::to_string(k++)), WithLayoutFrame(cells));
    const std::string path = folder.File(name);
    EXPECT_TRUE(workbook.SaveAs(path, folder.Path() + "/")) << workbook.ErrorText();
    return path;
}

class ExcelImportCells : public DocFixture {
protected:
    ExcelImportCells()
    {
        macros.ParseMacroText("load_macro name=AlGaAs var1=#x var_symbol1=x", "free-style");
        macros.ParseMacroText("load_macro name=InGaAsP var1=#x var2=#y var_symbol1=x var_symbol2=y", "free-style");
        macros.ParseMacroText("load_macro name=Ox var1=#a", "");  // listed as "Ox_old_style"
        doc().SetMacroList(&macros);
        importer.SetDocument(&doc());
    }

    // The ".layer" text the import of a workbook with these cell changes to the small sheet writes,
    // in the 3-D editor without a document to load it into ("" when it is refused, status 0).
    std::string ImportChanged(const std::map<std::string, std::string>& changes, int status = 1)
    {
        std::map<std::string, std::string> cells = kSmallSheet;
        for (const auto& [name, text] : changes)
            cells[name] = text;
        const std::string path = SaveWorkbook(folder, "book.xlsx", {cells});
        CExcelImporter standalone(true);
        standalone.Import(path);
        EXPECT_EQ(standalone.GetStatus(), status);
        return folder.Read("book.layer");
    }

    CMacroList macros;
    CExcelImporter importer{true};
    CImportSheet sheet;  // an empty sheet: no grating block to find
    TempFolder folder;
};

struct MacroCase {
    const char* cell;
    const char* text;
    const char* statement;
    std::vector<std::string> messages;
};

void PrintTo(const MacroCase& c, std::ostream* os) { *os << c.cell << " '" << c.text << "'"; }

const MacroCase kMacroCases[] = {
    {"bulk", "AlGaAs,0.3", " macro_name=AlGaAs var_symbol1=x var1=0.3", {}},
    {"bulk", "AlGaAs,0.1-0.3", " macro_name=AlGaAs var_symbol1=x grade_var=1 grade_from=0.1 grade_to=0.3", {}},
    {"bulk", "AlGaAs,-0.1-0.3", " macro_name=AlGaAs var_symbol1=x grade_var=1 grade_from=-0.1 grade_to=0.3", {}},
    {"bulk", "AlGaAs,-0.2", " macro_name=AlGaAs var_symbol1=x var1=-0.2", {}},
    {"bulk", "AlGaAs,1e-3", " macro_name=AlGaAs var_symbol1=x var1=1e-3", {}},
    {"bulk", "AlGaAs,1e-3-2E-3", " macro_name=AlGaAs var_symbol1=x grade_var=1 grade_from=1e-3 grade_to=2E-3", {}},
    {"bulk", "Ox,0.5", " macro_name=Ox var1=0.5", {}},
    {"bulk", "AlGaAs", " macro_name=AlGaAs", {}},
    {"bulk", "", " macro_name=void", {}},
    {"bulk", "InGaAsP,,0.4", " macro_name=InGaAsP var_symbol2=y var2=0.4", {}},
    {"bulk", "Unknown,1,2", " macro_name=Unknown var1=1 var2=2", {"Your bulk macro info. is not correct!\nIn cell Sheet1!C7."}},
    // Written with symbols, a macro's values are saved up to its count: one beyond is named.
    {"bulk", "AlGaAs,0.3,0.4", " macro_name=AlGaAs var_symbol1=x var1=0.3",
     {"Sheet1!C7: 'AlGaAs,0.3,0.4' gives more values than its macro takes (1), so nothing is imported"}},
    {"bulk", "AlGaAs,0.1-0.3,0.4", " macro_name=AlGaAs var_symbol1=x grade_var=1 grade_from=0.1 grade_to=0.3",
     {"Sheet1!C7: 'AlGaAs,0.1-0.3,0.4' gives more values than its macro takes (1), so nothing is imported"}},
    // A grade is saved as the grade, whatever the macro's count.
    {"bulk", "AlGaAs,0.3,0.1-0.2", " macro_name=AlGaAs var_symbol1=x var1=0.3 grade_var=2 grade_from=0.1 grade_to=0.2",
     {}},
    {"bulk", "Unknown,1,2,3,4,5,6,7", " macro_name=Unknown var1=1 var2=2 var3=3 var4=4 var5=5 var6=6",
     {"Your bulk macro info. is not correct!\nIn cell Sheet1!C7.",
      "Sheet1!C7: 'Unknown,1,2,3,4,5,6,7' gives more than the 6 values a layer holds, so nothing is imported"}},
    {"bulk", "AlGaAs,0.3 var2=1", " macro_name=AlGaAs", {"Sheet1!C7: '0.3 var2=1' is not a number"}},
    {"bulk", "Al GaAs,0.3", " macro_name=void var1=0.3",
     {"Sheet1!C7: 'Al GaAs' is not a name", "Your bulk macro info. is not correct!\nIn cell Sheet1!C7."}},
    {"active", "InGaAsP,0.3,0.4",
     " active_macro=InGaAsP avar_symbol1=x avar1=0.3 avar_symbol2=y avar2=0.4 embedded_structure=0", {}},
    {"active", "InGaAsP,0.3,,0.4", " active_macro=InGaAsP avar1=0.3 avar3=0.4 embedded_structure=0",
     {"Your active macro info. is not correct!\nIn cell Sheet1!D7."}},
    {"active", "InGaAsP,0.3", " active_macro=InGaAsP avar1=0.3 embedded_structure=0",
     {"Your active macro info. is not correct!\nIn cell Sheet1!D7."}},
    {"active", "InGaAsP", " active_macro=InGaAsP embedded_structure=0", {}},
    {"active", "InGaAsP,1,2,3,4,5,6,7", " active_macro=InGaAsP avar1=1 avar2=2 avar3=3 avar4=4 avar5=5 avar6=6 "
     "embedded_structure=0",
     {"Sheet1!D7: 'InGaAsP,1,2,3,4,5,6,7' gives more than the 6 values a layer holds, so nothing is imported"}},
    {"active", "InGaAsP,0.3,x", " active_macro=InGaAsP avar_symbol1=x avar1=0.3 embedded_structure=0",
     {"Sheet1!D7: 'x' is not a number"}},
};

class ExcelImportMacroCells : public ExcelImportCells, public ::testing::WithParamInterface<MacroCase> {};

}  // namespace

TEST_P(ExcelImportMacroCells, GiveTheMaterialParameters)
{
    const MacroCase& c = GetParam();
    prompts.AllowUnscripted();
    CExcelWorkbook workbook;
    const CImportSheet named(workbook.GetWorksheets().Add("Sheet1"));
    std::string grating;
    const std::string statement = std::string(c.cell) == "bulk" ? importer.AppendBulkMacro(named, 7, 0, c.text)
                                                                : importer.AppendActiveMacro(named, 7, 0, c.text, grating);
    EXPECT_EQ(statement, c.statement);
    EXPECT_EQ(prompts.Texts(), c.messages);
    EXPECT_EQ(grating, "");
}

INSTANTIATE_TEST_SUITE_P(Table, ExcelImportMacroCells, ::testing::ValuesIn(kMacroCases));

TEST_F(ExcelImportCells, TheSmallSheetGivesItsStatements)
{
    const std::string text = ImportChanged({});
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(text, "$ ridge\r\n$a test\r\nbegin_layer\r\n$\r\ncolumn column_num=1 w=2 mesh_num=4 r=1\r\n$\r\n"
                    "bottom_contact column_num=1 from=0 to=2 contact_type=ohmic contact_num=1\r\n"
                    "$cap,##Layer1\r\nlayer_mater macro_name=gaas column_num=1\r\n"
                    "layer d=0.5 n=4 r=1 n_doping1=1e+18\r\n$\r\nend_layer\r\n");
}

const char kTooSmall[] = "is too close to 0 for the device to hold (the least it holds is 1.1754944e-38)";

struct BadCellCase {
    const char* name;
    std::map<std::string, std::string> changes;
    std::vector<std::string> messages;
    const char* kept;  // a text the file holds, "" for none; nullptr: nothing is imported
    const char* lost;  // a text the file must not hold
};

void PrintTo(const BadCellCase& c, std::ostream* os) { *os << c.name; }

const BadCellCase kBadCells[] = {
    // A layer without its thickness is not imported.
    {"thickness with a parameter", {{"B7", "0.5 d=9"}},
     {"Sheet1!B7: '0.5 d=9' is not a thickness (a number), so nothing is imported"}, nullptr, "d=9"},
    {"thickness left out before the edge widths", {{"B7", ",1,3"}},
     {"Sheet1!B7: ',1,3' is not a thickness (a number), so nothing is imported"}, nullptr, "lower_w1"},
    {"edge width", {{"B7", "0.5,2,3x"}}, {"Sheet1!B7: '3x' is not a number"}, "d=0.5 lower_w1=2 n=4", "upper_w1"},
    // A cell gives both edge widths or neither: the file would give the one left out the column's.
    // A first layer's lower edge is the column's width: the file gives the upper edge the column
    // cell's width in so many words.
    {"lower edge width alone", {{"B7", "0.5,1"}},
     {"Sheet1!B4: '2' is not the lower width of the column's first layer (Sheet1!B7: '0.5,1'): a column is as wide "
      "as its first layer's lower edge, so it is read as 1\n\nSheet1!B7: '0.5,1' gives one edge width without the "
      "other: the edge it leaves out is read as the column's width"},
     "d=0.5 lower_w1=1 upper_w1=2 n=4", "column column_num=1 w=2"},
    {"upper edge width alone", {{"B7", "0.5, ,3"}},
     {"Sheet1!B7: '0.5, ,3' gives one edge width without the other: the edge it leaves out is read as the column's "
      "width"},
     "d=0.5 upper_w1=3 n=4", "lower_w1"},
    // A column, or a contact, without a value it needs would be read with 0 in its place, and a
    // column without its mesh could not be exported again: nothing is imported, as for an empty
    // width.
    {"column width", {{"B4", "2 w=3"}}, {"Sheet1!B4: '2 w=3' is not a number, so nothing is imported"}, nullptr, "w=3"},
    {"column mesh", {{"C4", "4;1"}}, {"Your column mesh is not correct!\nIn cell Sheet1!C4."}, nullptr, "mesh_num"},
    // A mesh count is read as a whole number: "2.5e1" was read as 2, "0.5" as no count at all.
    {"column mesh count not whole", {{"C4", "2.5e1,1"}}, {"Your column mesh is not correct!\nIn cell Sheet1!C4."},
     nullptr, "mesh_num"},
    // A layer mesh that is none was left out without a word; left out, the row's mesh would be
    // another in each editor, so the import is refused.
    {"layer mesh count not whole", {{"F7", "0.5,1"}},
     {"Sheet1!F7: '0.5,1' is not a layer mesh (a whole count, a ratio and a shift centre if any), so nothing is "
      "imported"},
     nullptr, " n="},
    {"layer mesh ratio beyond a record", {{"F7", "4,4e38"}},
     {"Sheet1!F7: '4,4e38' is not a layer mesh (a whole count, a ratio and a shift centre if any), so nothing is "
      "imported"},
     nullptr, " n="},
    {"layer mesh of one number", {{"F7", "4"}},
     {"Sheet1!F7: '4' is not a layer mesh (a whole count, a ratio and a shift centre if any), so nothing is "
      "imported"},
     nullptr, " n="},
    // An empty one as well: the file would reopen with the row's mesh ratio read as 0.
    {"layer mesh cleared", {{"F7", ""}},
     {"Sheet1!F7: the layer row has no mesh (a whole count, a ratio and a shift centre if any); it is imported "
      "without one"},
     "layer d=0.5 n_doping1", " n="},
    {"layer mesh of blanks", {{"F7", "  "}},
     {"Sheet1!F7: the layer row has no mesh (a whole count, a ratio and a shift centre if any); it is imported "
      "without one"},
     "layer d=0.5 n_doping1", " n="},
    {"doping", {{"E7", "N,1e18"}}, {"Your doping setting is not correct!\nIn cell Sheet1!E7."}, "layer d=0.5 n=4 r=1\r\n", "doping"},
    {"bulk name", {{"C7", "ga as"}}, {"Sheet1!C7: 'ga as' is not a name"}, "macro_name=void column_num=1", "ga as"},
    {"contact range", {{"B11", "0,2 to=9"}}, {"Sheet1!B11: '2 to=9' is not a number, so nothing is imported"}, nullptr, "to=9"},
    {"contact range without a comma", {{"B11", "0-2"}},
     {"Your contact from-to is not correct!\nBottom contact In colum 1\nIn cell Sheet1!B11."}, nullptr, "from="},
    {"work function", {{"C11", "schottky,4.8eV"}}, {"Sheet1!C11: '4.8ev' is not a number"}, "contact_type=schottky contact_num", "work_function"},
    {"contact type", {{"C11", "oh mic"}}, {"Sheet1!C11: 'oh mic' is not a name"}, "to=2 contact_num=1", "contact_type"},
    // Numbers the device's records cannot hold were read as 0, a contact number "1e-39" as 1.
    {"thickness too close to 0", {{"B7", "1e-300"}},
     {"Sheet1!B7: '1e-300' is not a thickness (a number), so nothing is imported"}, nullptr, "d="},
    {"thickness below the least float", {{"B7", "1e-46"}},
     {"Sheet1!B7: '1e-46' is not a thickness (a number), so nothing is imported"}, nullptr, "d="},
    {"thickness of a float cut to few digits", {{"B7", "1e-39"}},
     {"Sheet1!B7: '1e-39' is not a thickness (a number), so nothing is imported"}, nullptr, "d="},
    {"edge width too close to 0", {{"B7", "0.5,1e-300,3"}}, {std::string("Sheet1!B7: '1e-300' ") + kTooSmall},
     "d=0.5 upper_w1=3 n=4", "lower_w1"},
    {"contact end at the least double", {{"B11", "0,4.9e-324"}},
     {std::string("Sheet1!B11: '4.9e-324' ") + kTooSmall + ", so nothing is imported"}, nullptr, "from="},
    {"work function too close to 0", {{"C11", "schottky,-1e-300"}}, {std::string("Sheet1!C11: '-1e-300' ") + kTooSmall},
     "contact_type=schottky contact_num", "work_function"},
    // A contact without its number would reopen with the number read as 0: nothing is imported.
    {"contact number not whole", {{"A11", "1e-39"}},
     {"Sheet1!A11: '1e-39' is not a whole contact number, so nothing is imported"}, nullptr, "contact_num"},
    {"contact number with a fraction", {{"A11", "2.5"}},
     {"Sheet1!A11: '2.5' is not a whole contact number, so nothing is imported"}, nullptr, "contact_num"},
    {"contact number cleared", {{"A11", ""}}, {"Sheet1!A11: the contact row has no contact number, so nothing is imported"},
     nullptr, "contact_num"},
    {"contact number written with an exponent", {{"A11", "2e0"}}, {}, "contact_type=ohmic contact_num=2\r\n", "2e0"},
    // A later line is a comment line of its own: the export writes its '$' in the cell.
    {"remark of two lines as the export writes them", {{"G7", "first\n$second"}}, {},
     "$first\r\n$second,##Layer1\r\n", "first\n$second"},
    {"remark with line breaks", {{"G7", "first\nsecond"}},
     {"Sheet1!G7: 'first\nsecond' holds a line break: each line is read as a remark line of its own, begun with '$'"},
     "$first\r\n$second,##Layer1\r\n", "first\nsecond"},
    {"grating typed in lower case, with more than five values",
     // The grating block stands between the contacts and the 3d-Geometry block, which moves down.
     {{"D7", "qw;1;[dfb-1-1]"}, {"A13", "[DFB-1-1]"}, {"B14", "1"}, {"B15", "0.1"}, {"C15", "m1, 0.3, , 0.25, 1, 2, 3"},
      {"B16", "0.1"}, {"B17", "0"}, {"B18", "0"}, {"A14", "grating_order"}, {"A15", "hi_layer"}, {"A16", "lo_layer"},
      {"A17", "raise_layer"}, {"A18", "fall_layer"}, {"A22", "Z-segment_num"}, {"B22", "3"},
      {"B23", "0"}, {"B24", "12.5"}},
     {"Sheet1!C15: 'm1, 0.3, , 0.25, 1, 2, 3' has more than 5 values; the rest is left out"},
     "embedded_structure=1", "=3.e+000"},
    {"grating tag without brackets", {{"D7", "qw;1;DFB-1-1"}}, {"Your grating_compos refrence is not correct!\nIn cell Sheet1!D7."}, "",
     "grating_compos"},
    // Without its block the layer would lose its grating.
    {"grating tag not found", {{"D7", "qw;1;[DFB-9-9]"}},
     {"Sheet1!D7: the grating block [DFB-9-9] that the cell refers to is not found below the row, so nothing is "
      "imported"},
     nullptr, "grating_compos"},
};

class ExcelImportBadCells : public ExcelImportCells, public ::testing::WithParamInterface<BadCellCase> {};

// Remark cells of the first and of a second column block: blanks around a remark stay (the model
// holds them after the "$"), blanks alone are no remark and leave no comment line.
struct RemarkCase {
    const char* name;
    std::map<std::string, std::string> changes;
    const char* firstComment;   // the comment lines before the first column's material statement
    const char* secondComment;  // those between the two columns' material statements
    const char* says = nullptr; // the summary, when the import names a cell
};

void PrintTo(const RemarkCase& c, std::ostream* os) { *os << c.name; }

std::map<std::string, std::string> WithSecondColumn(std::map<std::string, std::string> changes)
{
    changes.insert({{"I3", "Column_num"}, {"J4", "3"}, {"K4", "4,1"}, {"J7", "0.5"}, {"K7", "gaas"}});
    return changes;
}

const RemarkCase kRemarkCases[] = {
    {"first column, blanks", WithSecondColumn({{"G7", "   "}}), "$,##Layer1\r\n", ""},
    {"first column, a tab and a blank", WithSecondColumn({{"G7", "\t "}}), "$,##Layer1\r\n", ""},
    {"first column, blanks on a line of their own", WithSecondColumn({{"G7", "cap\n  "}}), "$cap,##Layer1\r\n", ""},
    {"first column, blank lines only", WithSecondColumn({{"G7", " \n \n"}}), "$,##Layer1\r\n", ""},
    {"first column, blanks around the text", WithSecondColumn({{"G7", " cap "}}), "$ cap ,##Layer1\r\n", ""},
    {"second column, blanks", WithSecondColumn({{"G7", "cap"}, {"O7", "   "}}), "$cap,##Layer1\r\n", ""},
    {"second column, blank lines", WithSecondColumn({{"G7", "cap"}, {"O7", "\n  \n"}}), "$cap,##Layer1\r\n", ""},
    // The device keeps no remark of a later column: the cell is named.
    {"second column, a remark", WithSecondColumn({{"G7", "cap"}, {"O7", " oxide\n "}}), "$cap,##Layer1\r\n",
     "$ oxide\r\n",
     "Sheet1!O7: ' oxide\n ' is a remark in a later column than the first, and the device keeps a layer's remark in "
     "its first column only: the written file holds it as a comment, the device does not"},
};

class ExcelImportRemarkCells : public ExcelImportCells, public ::testing::WithParamInterface<RemarkCase> {};

TEST_P(ExcelImportRemarkCells, GiveCommentLinesOnlyForText)
{
    const RemarkCase& c = GetParam();
    if (c.says)
        prompts.AllowUnscripted();
    const std::string text = ImportChanged(c.changes);
    EXPECT_EQ(prompts.Texts(), c.says ? std::vector<std::string>{c.says} : std::vector<std::string>{});
    // The layer row follows the line of the bottom contact.
    const std::size_t row = text.find("\r\n", text.find("bottom_contact"));
    ASSERT_NE(row, std::string::npos) << text;
    const std::string expected = std::string(c.firstComment) + "layer_mater macro_name=gaas column_num=1\r\n" +
                                 c.secondComment + "layer_mater macro_name=gaas column_num=2\r\nlayer d=0.5 ";
    EXPECT_EQ(text.substr(row + 2, expected.size()), expected) << text;
}

INSTANTIATE_TEST_SUITE_P(Table, ExcelImportRemarkCells, ::testing::ValuesIn(kRemarkCases));

TEST_P(ExcelImportBadCells, AreNamedAndLeftOut)
{
    const BadCellCase& c = GetParam();
    prompts.AllowUnscripted();
    const std::string text = ImportChanged(c.changes, c.kept ? 1 : 0);
    EXPECT_EQ(prompts.Texts(), c.messages);
    if (c.kept && *c.kept) {
        EXPECT_NE(text.find(c.kept), std::string::npos) << text;
    }
    EXPECT_EQ(text.find(c.lost), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Table, ExcelImportBadCells, ::testing::ValuesIn(kBadCells));

namespace {

// An ".xlsx" package written part by part, as a spreadsheet program other than ours writes one.
void WritePackage(const std::string& path, const std::map<std::string, std::string>& parts)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

const char kWorkbookPart[] =
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"Typed\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char kRelationshipsPart[] =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";
// Shared strings: a plain one, a rich-text remark of two runs, a text with blanks only.
const char kSharedStringsPart[] =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>AlGaAs,-0.1-0.3</t></si>"
    "<si><r><t xml:space=\"preserve\">typed </t></r><r><rPr><b/></rPr><t>remark</t></r></si>"
    "<si><t xml:space=\"preserve\">   </t></si>"
    "<si><t>InGaAsP,0.3,,0.4</t></si></sst>";

std::string Cell(const char* name, const std::string& inner, const char* type = nullptr)
{
    return std::string("<c r=\"") + name + "\"" + (type ? std::string(" t=\"") + type + "\"" : "") + ">" + inner + "</c>";
}

std::string Inline(const char* name, const char* text)
{
    return Cell(name, std::string("<is><t xml:space=\"preserve\">") + text + "</t></is>", "inlineStr");
}

std::string TypedSheetPart()
{
    const std::string rows[] = {
        "<row r=\"1\">" + Inline("A1", "Dev_type:") + Inline("B1", "typed") + "</row>",
        "<row r=\"2\">" + FrameCells(2) + Cell("B2", "<v>2</v>", "s") + "</row>",
        "<row r=\"3\">" + Inline("A3", "Column_num") + FrameCells(3) + "</row>",
        // A width typed as a number and a mesh cell computed by a formula.
        "<row r=\"4\">" + Cell("B4", "<v>2.5</v>") +
            Cell("C4", "<f>CONCATENATE(\"4\",\",\",\"1\")</f><v>4,1</v>", "str") + "</row>",
        "<row r=\"7\">" + Cell("B7", "<v>0.5</v>") + Cell("C7", "<v>0</v>", "s") + Cell("D7", "<v>3</v>", "s") +
            Inline("E7", "n,1E+18") + Cell("F7", "<v>2</v>", "s") + Cell("G7", "<v>1</v>", "s") + "</row>",
        // A remark cell of blanks only is no remark.
        "<row r=\"8\">" + Cell("B8", "<v>1E-3</v>") + Inline("C8", "gaas") + Cell("G8", "<v>2</v>", "s") + "</row>",
        "<row r=\"6\">" + FrameCells(6) + "</row>",
        "<row r=\"11\">" + ContactHeadingCells(11) + "</row>",
        "<row r=\"12\">" + Cell("A12", "<v>1</v>") + Inline("B12", "0,2.5") + Inline("C12", "ohmic") +
            Inline("D12", "bottom") + "</row>",
    };
    std::string xml = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                      "<sheetData>";
    for (const std::string& row : rows)
        xml += row;
    return xml + "</sheetData></worksheet>";
}

}  // namespace

TEST_F(ExcelImportCells, AWorkbookTypedByAPersonIsReadAsItHoldsItsCells)
{
    const std::string path = folder.File("typed.xlsx");
    WritePackage(path, {{"xl/workbook.xml", kWorkbookPart},
                        {"xl/_rels/workbook.xml.rels", kRelationshipsPart},
                        {"xl/sharedStrings.xml", kSharedStringsPart},
                        {"xl/worksheets/sheet1.xml", TypedSheetPart()}});
    app.mode3d = false;
    CExcelImporter typed(false);
    typed.SetDocument(&doc());
    prompts.AnswerNext(IDOK);
    EXPECT_EQ(typed.Import(path), folder.File("typed.layer"));
    EXPECT_EQ(typed.GetStatus(), 1);
    // The active cell has three places for a macro of two variables: said, and written in place. The
    // mesh cell of blanks and the one left empty give the rows no mesh: said too.
    EXPECT_EQ(prompts.Texts(),
              (std::vector<std::string>{"Typed!F7: the layer row has no mesh (a whole count, a ratio and a shift centre "
                                        "if any); it is imported without one\nThe same in one more cell: Typed!F8.\n\n"
                                        "Your active macro info. is not correct!\nIn cell Typed!D7."}));
    EXPECT_EQ(folder.Read("typed.layer"),
              "$typed\r\n$\r\nbegin_layer\r\n$\r\ncolumn column_num=1 w=2.5 mesh_num=4 r=1\r\n$\r\n"
              "bottom_contact column_num=1 from=0 to=2.5 contact_type=ohmic contact_num=1\r\n"
              "$typed remark,##Layer1\r\n"
              "layer_mater macro_name=AlGaAs var_symbol1=x grade_var=1 grade_from=-0.1 &&\r\n"
              "   grade_to=0.3 active_macro=InGaAsP avar1=0.3 avar3=0.4 column_num=1\r\n"
              "layer d=0.5 n_doping1=1E+18\r\n$,##Layer2\r\nlayer_mater macro_name=gaas column_num=1\r\n"
              "layer d=1E-3\r\n$\r\nend_layer\r\n");
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_FLOAT_EQ(Seg(0).GetColumn(0).GetLayer(0).m_Doping.m_fValue, 1e18f);
}
