// The symbol parameters of a material statement, opened through the document's File Open and saved
// with no edit through File Save: a symbol the macro's definition does not list, two symbols for
// one variable, an active macro's symbol without the active macro, and a symbol given without its
// variable are named with the file and line; a symbol that places its value elsewhere is read as
// written. Each save writes the file byte for byte as it stood.

#include "RidgeSlipFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace variable_symbols_named {

const char kNotRead[] = "Some statements are not read as they are written:";
const char kNumbers[] = "Some values cannot be used as numbers:";
// Line 25 of examples/ridge.layer, the statement each case writes otherwise: each in the layout a
// save gives a statement it writes, so that the save's bytes are the file's.
const char kActiveRow[] = "layer_mater macro_name=ingaasp column_num=2 var1=0.6 active_macro=mqw_ingaasp";

struct SymbolCase {
    const char* what;
    std::string statement;  // written in place of kActiveRow
    // The message's lines: a report's first line, then its lines ("line N: ..." after the file's path).
    std::vector<std::string> message;
};

void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.what; }

const SymbolCase kCases[] = {
    {"a symbol the macro does not list", "layer_mater macro_name=ingaasp column_num=2 var1=0.6 var_symbol1=qq",
     {kNotRead, "line 25: layer_mater (var_symbol1=qq: ingaasp has no symbol qq, not read)"}},
    {"another macro's symbol", "layer_mater macro_name=ingaasp column_num=2 var1=0.6 var_symbol1=well_width",
     {kNotRead, "line 25: layer_mater (var_symbol1=well_width: ingaasp has no symbol well_width, not read)"}},
    {"a symbol without its variable", "layer_mater macro_name=ingaasp column_num=2 var1=0.6 var_symbol2=y",
     {kNumbers, "line 25: var2 missing (read as 0)"}},
    {"a symbol alone", "layer_mater macro_name=ingaasp column_num=2 var_symbol2=y",
     {kNumbers, "line 25: var2 missing (read as 0)"}},
    {"an unlisted symbol without its variable", "layer_mater macro_name=ingaasp column_num=2 var_symbol3=qq",
     {kNotRead, "line 25: layer_mater (var_symbol3=qq: ingaasp has no symbol qq, not read)", "", kNumbers,
      "line 25: var3 missing (read as 0)"}},
    {"two symbols of one variable",
     "layer_mater macro_name=ingaasp column_num=2 var_symbol1=x var1=0.6 &&\r\n   var_symbol2=x var2=0.3",
     {kNotRead, "line 25: layer_mater (var_symbol1 and var_symbol2 name x both: the value of var2 is read there)"}},
    {"an active macro's symbol it does not list",
     "layer_mater macro_name=inp column_num=2 active_macro=qw_gaas avar1=5 &&\r\n   avar_symbol1=qq",
     {kNotRead, "line 25: layer_mater (avar_symbol1=qq: qw_gaas has no symbol qq, not read)"}},
    {"an active symbol without its variable",
     "layer_mater macro_name=inp column_num=2 active_macro=qw_gaas &&\r\n   avar_symbol2=x_barrier",
     {kNumbers, "line 25: avar2 missing (read as 0)"}},
    {"an active symbol without an active macro", "layer_mater macro_name=inp column_num=2 avar1=5 avar_symbol1=strain",
     {kNotRead, "line 25: layer_mater (avar_symbol1=strain: no active_macro, not read)"}},
    {"a listed symbol that places its value elsewhere", "layer_mater macro_name=ingaasp column_num=2 var1=0.6 var_symbol1=y",
     {}},
    {"a listed symbol of an active macro", "layer_mater macro_name=inp column_num=2 active_macro=qw_gaas avar1=5 &&\r\n   avar_symbol1=strain",
     {}},
};

class VariableSymbolsNamed : public RidgeSlipFixture, public ::testing::WithParamInterface<SymbolCase> {};

}  // namespace variable_symbols_named

using variable_symbols_named::VariableSymbolsNamed;

TEST_P(VariableSymbolsNamed, AreNamedAtOpenAndSavedAsWritten)
{
    const variable_symbols_named::SymbolCase& c = GetParam();
    std::string text = Ridge();
    const std::string row = variable_symbols_named::kActiveRow;
    const std::size_t at = text.find(row);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, row.size(), c.statement);
    const std::string path = work.Write("dev.layer", text);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    const std::vector<std::string> expected =
        c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{Message(c.message, path)};
    EXPECT_EQ(prompts.Texts(), expected);
    doc().SetModifiedFlag();
    prompts.Clear();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(ExistingFileBytes(path), text);
}

INSTANTIATE_TEST_SUITE_P(Layers, VariableSymbolsNamed, ::testing::ValuesIn(variable_symbols_named::kCases));
