/*
 * Tests CMacroLibrary, which turns "layer_mater" statements into user macro definitions.
 * MakeUserMacro and MakeActiveLayerMacro build one load_macro or get_active_layer definition from
 * a parsed statement. LoadFromLayerFile reads a ".layer" file and gathers all rows of a macro
 * before defining it. LoadFromLayerStatements derives the same definitions from statements already
 * loaded. Names that the application list set by SetApplicationMacros already defines get no user
 * macro. AddContactMacro replaces the list with two built-in contact definitions.
 */
#include "textfiles/MacroLibrary.h"

#include "platform/Archive.h"
#include "platform/StringUtil.h"
#include "statements/KeywordLineList.h"

#include "support/ParsedStatement.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/SlippedLayerText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const std::string kFixtures = TESSARON_FIXTURES "/macros/";
// Frame lines of generated comments: 48 stars, a trailing space and CRLF, opening with "/" and
// closing with "/" after the stars.
const std::string kOpen = "/" + std::string(48, '*') + " \r\n";
const std::string kClose = std::string(48, '*') + "/ \r\n";

std::vector<std::string> Names(CMacroList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetDef(i).GetMacroName());
    return names;
}

}  // namespace

// Traces: "var1 var3" with no symbol gives the old-style name, and each variable is named after
// itself. Adding var_symbol1=x puts that symbol before var1=#x, while var3 keeps its own name.
// var7 and its symbol are outside 1 to 6 and are ignored, so only var6 remains and the style is
// old. Active macros read avar/avar_symbol into var/var_symbol; a plain var_symbol1 there is
// ignored, so that case stays old-style.
TEST(MacroLibrary, UserMacroFromStatement)
{
    struct Case {
        const char* what;
        std::string statement;
        bool active;
        bool made;
        std::string name, usage;
    } cases[] = {
        {"old style: variables named after themselves", "layer_mater macro_name=gaas var1=0.1 var3=2", false,
         true, "gaas_old_style", "$  load_macro name=gaas mater=#m var1=#var1 var3=#var3"},
        {"free style: the symbol names the variable",
         "layer_mater macro_name=gaas var1=0.1 var3=2 var_symbol1=x", false, true, "gaas",
         "$  load_macro name=gaas mater=#m var_symbol1=x var1=#x var3=#var3"},
        {"only variables 1 to 6", "layer_mater macro_name=m var6=1 var7=2 var_symbol7=z", false, true,
         "m_old_style", "$  load_macro name=m mater=#m var6=#var6"},
        {"no macro name", "layer_mater var1=1", false, false, "", ""},
        {"active macro, free style, named var like a bulk macro",
         "layer_mater macro_name=gaas active_macro=qw avar1=5 avar_symbol1=w avar2=1", true, true, "qw",
         "$  get_active_layer  name=qw mater=#m var_symbol1=w var1=#w var2=#var2"},
        {"active macro, old style", "layer_mater active_macro=qw avar2=1 var_symbol1=s", true, true,
         "qw_old_style", "$  get_active_layer  name=qw mater=#m var2=#var2"},
        {"no active macro", "layer_mater macro_name=gaas avar1=1", true, false, "", ""},
    };
    for (const Case& c : cases) {
        CMacroLibrary library;
        const CKeywordLine line = Parsed(c.statement);
        // The case's active flag chooses the active-layer or the bulk entry point; both report
        // whether a definition was added.
        const bool made = c.active ? library.MakeActiveLayerMacro(line) : library.MakeUserMacro(line);
        EXPECT_EQ(made, c.made) << c.what;
        // When nothing is made, the list must stay empty, not hold a partial definition.
        ASSERT_EQ(library.GetMacroList().GetCount(), c.made ? 1 : 0) << c.what;
        if (!c.made)
            continue;
        const CMacroDef& def = library.GetMacroList().GetDef(0);
        EXPECT_EQ(def.GetMacroName(), c.name) << c.what;
        EXPECT_EQ(def.GetUsage(), c.usage) << c.what;
        EXPECT_TRUE(def.IsValid()) << c.what;
        EXPECT_EQ(def.GetKeyword(), c.active ? "get_active_layer" : "load_macro") << c.what;
    }
}

TEST(MacroLibrary, UserMacroComment)
{
    // The first statement has a symbol and is free-style; the second has none and is old-style, so
    // the two comments differ only by the "[free-style]" line.
    CMacroLibrary library;
    library.MakeUserMacro(Parsed("layer_mater macro_name=gaas var1=0.1 var_symbol1=x"));
    library.MakeUserMacro(Parsed("layer_mater macro_name=inp var2=0.1"));
    EXPECT_EQ(library.GetMacroList().GetDef(0).GetComment(),
              kOpen + " User macro, created by Brenvik/Tessaron \r\n" + "   [free-style] \r\n"
                  + "$  load_macro name=gaas mater=#m var_symbol1=x var1=#x\r\n" + kClose);
    EXPECT_EQ(library.GetMacroList().GetDef(1).GetComment(),
              kOpen + " User macro, created by Brenvik/Tessaron \r\n"
                  + "$  load_macro name=inp mater=#m var2=#var2\r\n" + kClose);
}

// The application list holds "gaas" (its comment says free-style) and "inp_old_style". A user
// macro is refused when its derived name is already in that list or was made earlier by this
// library. The application list itself is never changed.
TEST(MacroLibrary, NoMacroForNamesAListDefines)
{
    CMacroList app;
    app.ParseMacroText("$  load_macro name=gaas mater=#m var1=#x var_symbol1=x", "free-style");
    app.ParseMacroText("$  load_macro name=inp mater=#m var1=#x", "");
    CMacroLibrary library;
    library.SetApplicationMacros(&app);
    struct Case {
        std::string statement;
        bool made;
    } cases[] = {
        {"layer_mater macro_name=gaas var1=1 var_symbol1=s", false},  // the application's "gaas"
        {"layer_mater macro_name=gaas var1=1", true},                 // no "gaas_old_style" there
        {"layer_mater macro_name=gaas var2=1", false},                // made just before
        {"layer_mater macro_name=inp var1=1", false},                 // "inp_old_style"
        {"layer_mater macro_name=inp var1=1 var_symbol1=s", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(library.MakeUserMacro(Parsed(c.statement)), c.made) << c.statement;
    EXPECT_EQ(app.GetCount(), 2);
}

TEST(MacroLibrary, MacrosOfALayerFile)
{
    // The shipped libraries stand in for the application's macros, so rows naming a shipped macro
    // derive nothing.
    CMacroList app = LoadShippedMacroLibraries();  // the contact macros among them

    CMacroLibrary library;
    library.SetApplicationMacros(&app);
    library.LoadFromLayerFile(kFixtures + "user_macros.layer");
    // The statements at the end that only mention "layer_mater" (in a comment, in capitals, in a
    // longer keyword, as a value) make none.
    EXPECT_EQ(Names(library.GetMacroList()),
              (std::vector<std::string>{"myalloy", "mywell", "void_old_style"}));
    CMacroDef def;
    // Find copies the matching definition into def and reports whether the name exists.
    ASSERT_TRUE(library.GetMacroList().Find("mywell", def));
    EXPECT_EQ(def.GetUsage(), "$  get_active_layer  name=mywell mater=#m var_symbol1=w var1=#w "
                              "var_symbol2=xb var2=#xb");

    // Not a ".layer" path (the test is exact): nothing, and the earlier macros are gone.
    library.LoadFromLayerFile(kFixtures + "user_macros.LAYER");
    EXPECT_EQ(library.GetMacroList().GetCount(), 0);

    // A ".layer" file that cannot be read derives nothing, not the previous file's macros again.
    library.LoadFromLayerFile(kFixtures + "user_macros.layer");
    ASSERT_EQ(library.GetMacroList().GetCount(), 3);
    library.LoadFromLayerFile(kFixtures + "missing.layer");
    EXPECT_EQ(library.GetMacroList().GetCount(), 0);
}

// Traces: in free-style, a second row with y at var1 and z at var2 matches y to the existing var2,
// and z takes var3. In old-style, var2 and then var1 and var2 give var1 and var2 in number order.
// A free-style use and an old-style use of one name give two definitions, in order of first use.
TEST(MacroLibrary, AMacroUsedOnSeveralRowsGetsEveryVariableTheyGiveIt)
{
    // A row with a variable the first row does not give keeps it through a save only when the
    // macro has it: the rows are read together before any definition is made.
    struct Case {
        const char* what;
        std::vector<std::string> statements;
        std::vector<std::string> usages;  // in the order of first use
    } cases[] = {
        {"free style: a second variable on the second row",
         {"layer_mater macro_name=myalloy var_symbol1=x var1=0.3",
          "layer_mater macro_name=myalloy var_symbol1=x var1=0.1 var_symbol2=y var2=0.7"},
         {"$  load_macro name=myalloy mater=#m var_symbol1=x var1=#x var_symbol2=y var2=#y"}},
        {"free style: variables are known by their symbols, a new one takes the first free place",
         {"layer_mater macro_name=m var_symbol1=x var1=1 var_symbol2=y var2=2",
          "layer_mater macro_name=m var_symbol1=y var1=3 var_symbol2=z var2=4"},
         {"$  load_macro name=m mater=#m var_symbol1=x var1=#x var_symbol2=y var2=#y var_symbol3=z var3=#z"}},
        {"old style: variables are known by their numbers",
         {"layer_mater macro_name=myold var2=0.3", "layer_mater macro_name=myold var1=0.1 var2=0.7"},
         {"$  load_macro name=myold mater=#m var1=#var1 var2=#var2"}},
        {"active-layer macro",
         {"layer_mater macro_name=myold active_macro=w avar_symbol1=a avar1=1",
          "layer_mater active_macro=w avar_symbol1=a avar1=1 avar_symbol2=b avar2=2"},
         {"$  load_macro name=myold mater=#m", "$  get_active_layer  name=w mater=#m var_symbol1=a var1=#a "
                                               "var_symbol2=b var2=#b"}},
        {"a free-style and an old-style use are two macros",
         {"layer_mater macro_name=m var1=1", "layer_mater macro_name=m var_symbol1=x var1=1",
          "layer_mater macro_name=m var1=1 var2=2"},
         {"$  load_macro name=m mater=#m var1=#var1 var2=#var2", "$  load_macro name=m mater=#m var_symbol1=x var1=#x"}},
        {"of a parameter given twice the first counts, as the reader reads it",
         {"layer_mater macro_name=d var_symbol1=x var1=1 var_symbol1=y var2=2 var_symbol2=z var_symbol2=w"},
         {"$  load_macro name=d mater=#m var_symbol1=x var1=#x var_symbol2=z var2=#z"}},
        {"the same variables again make no change",
         {"layer_mater macro_name=m var_symbol1=x var1=1", "layer_mater macro_name=m var_symbol1=x var1=2"},
         {"$  load_macro name=m mater=#m var_symbol1=x var1=#x"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Each statement becomes a layer_mater row on column 1, followed by a layer row, inside a
        // single begin_layer/end_layer block.
        std::string text = "begin_layer\r\ncolumn column_num=1 w=1\r\n";
        for (const std::string& statement : c.statements)
            text += statement + " column_num=1\r\nlayer d=1\r\n";
        text += "end_layer\r\n";
        CMacroLibrary library;
        // Write returns the full path of the new file, which keeps the ".layer" extension that
        // LoadFromLayerFile requires.
        library.LoadFromLayerFile(folder.Write("rows.layer", text));
        std::vector<std::string> usages;
        for (int i = 0; i < library.GetMacroList().GetCount(); ++i)
            usages.push_back(library.GetMacroList().GetDef(i).GetUsage());
        EXPECT_EQ(usages, c.usages) << c.what;
    }
}

TEST(MacroLibrary, BuiltInContactMacros)
{
    CMacroLibrary library;
    library.MakeUserMacro(Parsed("layer_mater macro_name=gaas var1=1"));
    // The second call empties the list first, so the user macro "gaas" and the first call's
    // definitions are gone.
    library.AddContactMacro();
    library.AddContactMacro();  // empties the list first
    CMacroList& list = library.GetMacroList();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"contact_old_style", "contact"}));

    // Compared byte for byte, so the doubled spaces and the trailing space are part of the
    // expected usage.
    const std::string usage1 = "load_macro macro_name=contact mater=#m  var1=#contact_num var2=#contact_type  "
                               "var3=#barrier     var4=#work_function ";
    const std::string head = kOpen + " Contact macro\r\n contact_type: 0 is ohmic, 1 is schottky\r\n";
    EXPECT_EQ(list.GetDef(0).GetUsage(), usage1);
    EXPECT_EQ(list.GetDef(0).GetComment(), head + usage1 + "\r\n" + kClose);
    const std::string usage2 = usage1 + "var_symbol1=contact_num var_symbol2=contact_type    "
                                        "var_symbol3=barrier var_symbol4=work_function";
    EXPECT_EQ(list.GetDef(1).GetUsage(), usage2);
    EXPECT_EQ(list.GetDef(1).GetComment(), head + "   [free-style] \r\n" + usage2 + "\r\n" + kClose);

    const char* symbols[] = {"contact_num", "contact_type", "barrier", "work_function"};
    // Both contact definitions have four parameters named var1 to var4, whose values are the
    // symbol names, whichever style they are.
    for (int d = 0; d < 2; ++d) {
        const CMacroDef& def = list.GetDef(d);
        EXPECT_TRUE(def.IsValid());
        EXPECT_EQ(def.GetKeyword(), "load_macro");
        ASSERT_EQ(def.GetParamCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(def.GetParamName(i), "var" + std::to_string(i + 1));
            EXPECT_EQ(def.GetParamValue(i), symbols[i]);
        }
    }
    EXPECT_EQ(list.GetDef(1).FindParamValue("var_symbol3"), "barrier");
    EXPECT_EQ(list.GetParamCountOf("contact"), 4);
}

namespace {

// Every definition of the list as its name and usage, in order.
std::vector<std::string> Definitions(CMacroList& list)
{
    std::vector<std::string> defs;
    for (int i = 0; i < list.GetCount(); ++i)
        defs.push_back(list.GetDef(i).GetMacroName() + ": " + list.GetDef(i).GetUsage());
    return defs;
}

// Reads the file on disk itself, with a fresh library each time so no earlier definitions carry
// over.
std::vector<std::string> DerivedFromFile(CMacroList& app, const std::string& path)
{
    CMacroLibrary library;
    library.SetApplicationMacros(&app);
    library.LoadFromLayerFile(path);
    return Definitions(library.GetMacroList());
}

// The statements of the file's numbered load, as the open reads them; false when an include
// cannot be read (the open then reads the file again for its macros).
bool LoadStatements(const std::string& path, CKeywordLineList& statements)
{
    CArchive archive;
    CLoadContext context;
    // The && skips Serialize when the file cannot be opened within kMaxLayerFileBytes; a fresh
    // load context is used for each read.
    return archive.OpenLoad(path, kMaxLayerFileBytes) && statements.Serialize(archive, context);
}

std::vector<std::string> DerivedFromStatements(CMacroList& app, const std::string& path,
                                               const CKeywordLineList& statements)
{
    CMacroLibrary library;
    library.SetApplicationMacros(&app);
    // Derives from the given statements only; the path is used for the ".layer" check, as the last
    // case shows.
    library.LoadFromLayerStatements(path, statements);
    return Definitions(library.GetMacroList());
}

}  // namespace

TEST(MacroLibrary, TheStatementsAsLoadedDeriveWhatAReadOfTheFileDerives)
{
    // The open derives the file's macros from the statements it has read instead of reading the
    // file again: every example and fixture (includes read), and slips of a user's hand in each,
    // give the same definitions either way.
    CMacroList app = LoadShippedMacroLibraries();
    TempFolder slips;
    std::mt19937 random(20261214u);
    int compared = 0, withMacros = 0;
    for (const std::string& folder : {std::string(TESSARON_FIXTURES "/../../examples"),
                                      std::string(TESSARON_FIXTURES "/layer"), std::string(TESSARON_FIXTURES "/lossless"),
                                      kFixtures})
        for (const auto& [name, text] : LayerFilesIn({folder}))
            for (int trial = 0; trial <= 20; ++trial) {
                const std::string path = trial == 0 ? folder + "/" + name
                                                    : slips.Write(name, SlipOfTheHand(text, random));
                CKeywordLineList statements;
                // Files whose statements cannot be loaded are skipped, so only inputs both ways
                // can read are compared.
                if (!LoadStatements(path, statements))
                    continue;
                const std::vector<std::string> fromFile = DerivedFromFile(app, path);
                ++compared;
                withMacros += fromFile.empty() ? 0 : 1;
                EXPECT_EQ(DerivedFromStatements(app, path, statements), fromFile) << path << ":\n" << FileBytes(path);
            }
    // The minimum counts make the test fail if the folders yield too few files, or too few with
    // macros, for the comparison to mean anything.
    EXPECT_GT(compared, 200);
    EXPECT_GT(withMacros, 100);

    // An included file's rows make no macro of the including file, as a read of it alone passes
    // over the include; a row after the include still counts.
    TempFolder temp;
    temp.Write("part.inc", "layer_mater macro_name=inc_only column_num=1 var1=1\r\n");
    const std::string main = temp.Write("main.layer",
                                        "begin_layer\r\ncolumn column_num=1 w=1 mesh_num=2\r\n"
                                        "include file=part.inc\r\nlayer d=1 n=1\r\n"
                                        "layer_mater macro_name=after column_num=1 var1=1 var_symbol1=x\r\n"
                                        "layer d=1 n=1\r\nend_layer\r\n");
    CKeywordLineList loaded;
    ASSERT_TRUE(LoadStatements(main, loaded));
    EXPECT_EQ(DerivedFromStatements(app, main, loaded), DerivedFromFile(app, main));
    EXPECT_EQ(DerivedFromStatements(app, main, loaded),
              std::vector<std::string>{"after: $  load_macro name=after mater=#m var_symbol1=x var1=#x"});
    // Not a ".layer" path: nothing, as from the file.
    CMacroLibrary library;
    library.SetApplicationMacros(&app);
    CKeywordLineList statements;
    statements.Append(Parsed("layer_mater macro_name=m var1=1"));
    // "main.LAYER" fails the exact ".layer" test, so the non-empty statement list yields nothing.
    library.LoadFromLayerStatements(temp.File("main.LAYER"), statements);
    EXPECT_EQ(library.GetMacroList().GetCount(), 0);
}
