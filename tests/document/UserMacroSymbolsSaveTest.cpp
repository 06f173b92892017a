// A user macro no library defines, written by hand with symbols that differ from row to row: one row
// names its variable x where another names it q, a row gives the symbols in another order, a row
// gives its symbols from the third on only. The program derives one definition of the macro from
// all its rows; every row still reads as the values it gives each symbol, and a save without an edit
// keeps every variable and symbol the user wrote, byte for byte.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ParsedStatement.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileHarness.h"
#include "textfiles/LayerParamFlags.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The values a row gives by symbol, for the bulk macro and the active one.
using SymbolValues = std::map<std::string, double>;
struct RowMeaning {
    SymbolValues bulk;
    SymbolValues active;
};

struct UserMacroFile {
    const char* name;
    // The material statements of one column, each before its "layer" statement; a statement
    // longer than a line is continued as the save lays it out.
    const char* text;
    std::vector<RowMeaning> rows;
};

void PrintTo(const UserMacroFile& c, std::ostream* os) { *os << c.name; }

std::string DeviceOfRows(const std::string& rows)
{
    return "begin_layer\r\nrotation angle=0.00\r\ncolumn column_num=1 w=2 mesh_num=4 r=1\r\n" + rows + "end_layer\r\n";
}

const UserMacroFile kUserMacroFiles[] = {
    {"two rows naming their variable differently",
     "layer_mater macro_name=myalloy column_num=1 var_symbol1=x var1=0.3\r\n"
     "layer d=1 n=4 r=1\r\n"
     "layer_mater macro_name=myalloy column_num=1 var_symbol1=q var1=0.5\r\n"
     "layer d=1 n=4 r=1\r\n",
     {{{{"x", 0.3}}, {}}, {{{"q", 0.5}}, {}}}},
    {"a row giving the symbols in another order",
     "layer_mater macro_name=myalloy column_num=1 var_symbol1=x var1=0.3 &&\r\n"
     "   var_symbol2=y var2=0.7\r\n"
     "layer d=1 n=4 r=1\r\n"
     "layer_mater macro_name=myalloy column_num=1 var_symbol1=y var1=0.6\r\n"
     "layer d=1 n=4 r=1\r\n",
     {{{{"x", 0.3}, {"y", 0.7}}, {}}, {{{"y", 0.6}}, {}}}},
    {"a row whose symbols begin with the third",
     "layer_mater macro_name=myalloy column_num=1 var_symbol3=z var3=0.2\r\n"
     "layer d=1 n=4 r=1\r\n",
     {{{{"z", 0.2}}, {}}}},
    {"rows without the first symbol beside rows with it",
     "layer_mater macro_name=myalloy column_num=1 var_symbol1=x var1=0.3\r\n"
     "layer d=1 n=4 r=1\r\n"
     "layer_mater macro_name=myalloy column_num=1 var_symbol2=z var2=0.4\r\n"
     "layer d=1 n=4 r=1\r\n",
     {{{{"x", 0.3}}, {}}, {{{"z", 0.4}}, {}}}},
    {"an active macro whose rows name their variables differently",
     "layer_mater macro_name=inp column_num=1 active_macro=mywell avar_symbol2=w &&\r\n"
     "   avar2=0.5\r\n"
     "layer d=1 n=4 r=1\r\n"
     "layer_mater macro_name=inp column_num=1 active_macro=mywell avar_symbol1=v &&\r\n"
     "   avar1=0.1\r\n"
     "layer d=1 n=4 r=1\r\n",
     {{{}, {{"w", 0.5}}}, {{}, {{"v", 0.1}}}}},
};

class UserMacroSymbols : public DocFixture, public ::testing::WithParamInterface<UserMacroFile> {
protected:
    UserMacroSymbols() : macros(LoadShippedMacroLibraries())
    {
        FillLayerParamFlags();
        app.mode3d = false;
        app.DeriveFileMacros(macros);
        doc().SetMacroList(&macros);
    }

    void OpenQuietly(const std::string& path)
    {
        ASSERT_TRUE(doc().OnOpenDocument(path));
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        prompts.Clear();
    }

    // The value each symbol of the macro's definition gets from the layer's variables; a variable
    // at 0 says no more than an absent one and is left out.
    SymbolValues ValuesBySymbol(const CMacroParamSet& set)
    {
        SymbolValues values;
        CMacroDef def;
        if (!macros.Find(set.m_strName, def))
            return values;
        for (int k = 1; k <= 6; ++k) {
            const std::string symbol = def.FindParamValue("var_symbol" + std::to_string(k));
            if (!symbol.empty() && set.m_dVar[k - 1] != 0.0)
                values[symbol] = set.m_dVar[k - 1];
        }
        return values;
    }

    void ExpectRowsMean(const std::vector<RowMeaning>& rows)
    {
        const CColumnRec& column = Seg(0).GetColumn(0);
        ASSERT_EQ(column.GetLayersInUse(), static_cast<int>(rows.size()));
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const CLayerMaterial& material = column.GetLayer(row).m_Material;
            EXPECT_EQ(ValuesBySymbol(material.m_Bulk), rows[row].bulk) << "row " << row;
            if (!rows[row].active.empty())
                EXPECT_EQ(ValuesBySymbol(*material.m_Active), rows[row].active) << "row " << row;
        }
    }

    CMacroList macros;
    TempFolder folder;
};

// A material statement of the user macro "ua" in column 1, laid out as the save lays out a
// statement it writes, giving each symbol its value at the variable number given.
struct SymbolUse {
    int number;
    std::string symbol;
    double value;
};

std::string UserMacroRow(const std::vector<SymbolUse>& uses)
{
    std::string text = "layer_mater macro_name=ua column_num=1";
    for (const SymbolUse& use : uses) {
        const std::string k = std::to_string(use.number);
        text += " var_symbol" + k + "=" + use.symbol + " var" + k + "=0." + std::to_string(static_cast<int>(use.value * 10));
    }
    CKeywordLine line = Parsed(text);
    line.WrapText();
    return line.m_strText + "\r\n";
}

// Rows that each give one to three of five symbols, at numbers drawn anew on every row.
UserMacroFile GeneratedUserMacroFile(std::mt19937& random, std::string& text)
{
    static const char* const kSymbols[] = {"a", "b", "c", "d", "e"};
    UserMacroFile file{"generated", nullptr, {}};
    const int rows = 1 + static_cast<int>(random() % 4);
    for (int row = 0; row < rows; ++row) {
        std::vector<int> numbers = {1, 2, 3, 4, 5, 6};
        std::vector<int> symbols = {0, 1, 2, 3, 4};
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::shuffle(symbols.begin(), symbols.end(), random);
        std::vector<SymbolUse> uses;
        RowMeaning meaning;
        const int given = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < given; ++i) {
            const double value = static_cast<double>(1 + random() % 9) / 10.0;
            uses.push_back({numbers[static_cast<std::size_t>(i)], kSymbols[symbols[static_cast<std::size_t>(i)]], value});
            meaning.bulk[uses.back().symbol] = value;
        }
        text += UserMacroRow(uses) + "layer d=1 n=4 r=1\r\n";
        file.rows.push_back(meaning);
    }
    return file;
}

}  // namespace

TEST_F(UserMacroSymbols, HandWrittenRowsOfGeneratedSymbolsAndNumbersKeepEveryVariableThroughASave)
{
    std::mt19937 random(20261213);
    for (int trial = 0; trial < 40; ++trial) {
        std::string rows;
        const UserMacroFile file = GeneratedUserMacroFile(random, rows);
        SCOPED_TRACE(rows);
        const std::string text = DeviceOfRows(rows);
        const std::string path = folder.Write("generated.layer", text);
        OpenQuietly(path);
        ExpectRowsMean(file.rows);
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        ASSERT_EQ(FileBytes(path), text);
        OpenQuietly(path);
        ExpectRowsMean(file.rows);
    }
}

TEST_P(UserMacroSymbols, EveryRowReadsAsItsSymbolsAndASaveWithoutAnEditKeepsTheFile)
{
    const std::string text = DeviceOfRows(GetParam().text);
    const std::string path = folder.Write("user_macro.layer", text);
    OpenQuietly(path);
    ExpectRowsMean(GetParam().rows);
    const CZSegment opened = Seg(0);

    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(FileBytes(path), text);

    OpenQuietly(path);
    ExpectSameZSegment(opened, Seg(0));
    ExpectRowsMean(GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(HandWritten, UserMacroSymbols, ::testing::ValuesIn(kUserMacroFiles));
