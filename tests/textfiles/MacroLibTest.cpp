/*
 * Tests how macro library text becomes macro definitions. Most cases build library text, read it
 * from memory into a CMacroLib, and compare each definition's lookup name and usage line. Other
 * tests check the captured comment blocks, the rules for frame lines and kept parameter names,
 * validity when a parameter name is empty, and loading fixture files with CMacroList, where Reload
 * appends. They also check the yes/no prompt and file dialog shown for a missing file. A
 * randomized test checks that after any sequence of list changes, FindDefinition returns the first
 * definition of a name and leaves the cursor just behind it.
 */
#include "textfiles/MacroLib.h"
#include "textfiles/MacroList.h"

#include "platform/Archive.h"
#include "platform/Profile.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Ends in "/", so a fixture file name is simply appended; the missing-file test expects this same
// string, slash included, as the stored folder.
const std::string kFixtures = TESSARON_FIXTURES "/macros/";
// The library header; the comment-block cases show that a comment is only collected after it.
const std::string kHeader = "$*****\n$ library\n$*****\n";
// A comment block mentioning "free-style" in lower case: the next block's name gets no
// "_old_style" suffix, and its usage gains var_symbolN entries.
const std::string kFree = "$=====\n$ AlGaAs free-style\n$=====\n";
// A comment block without "free-style": the next block's name gets "_old_style" appended, and its
// usage lists no symbols.
const std::string kOld = "$=====\n$ AlGaAs\n$=====\n";

// One definition as the tests compare it; the operators below let EXPECT_EQ compare whole vectors
// and print the entries that differ.
struct Expected {
    std::string name;   // the lookup name (token 3)
    std::string usage;
};

// A library read from text.
CMacroLib ReadText(const std::string& text)
{
    CMacroLib lib;
    CArchive archive;
    // The archive reads the string as if it were a file called "test.mac", so no fixture file is
    // needed.
    archive.OpenLoadFromMemory(text, "test.mac");
    lib.Read(archive);
    return lib;
}

std::vector<Expected> Parse(const std::string& text)
{
    // The library is returned by value from ReadText, so each call parses from scratch.
    const CMacroLib lib = ReadText(text);
    std::vector<Expected> out;
    for (int i = 0; i < lib.GetCount(); ++i)
        out.push_back({lib.GetDef(i).GetMacroName(), lib.GetDef(i).GetUsage()});
    return out;
}

// Declared in the same anonymous namespace as Expected, so argument-dependent lookup finds these
// operators from inside gtest's comparison templates.
bool operator==(const Expected& a, const Expected& b) { return a.name == b.name && a.usage == b.usage; }
std::ostream& operator<<(std::ostream& os, const Expected& e) { return os << e.name << " | " << e.usage; }

}  // namespace

TEST(MacroLib, ReadsBlocks)
{
    // Expected usage for the free-style block: kept parameters become var1=#x, var2=#y in
    // first-seen order, and the matching var_symbolN entries follow them all. The repeated x and
    // doping_n are dropped.
    const std::string algaasFree =
        "$  load_macro name=algaas mater=#m var1=#x var2=#y var_symbol1=x var_symbol2=y";
    const std::string algaasOld = "$  load_macro name=algaas mater=#m var1=#x var2=#y";
    // Worked trace for the "temper" case. Free-style block a keeps only x, because temper,
    // Doping_x and trap_d are all dropped. Old-style block b keeps x and temper as var1 and var2,
    // but still drops Doping_x and TRAP_d, so the prefix test ignores case. In the merging case,
    // g(b, c) and h(c, d) give b, c, d: c is listed once and f(a) on the skipped line contributes
    // nothing.
    struct Case {
        const char* what;
        std::string text;
        std::vector<Expected> defs;
    } cases[] = {
        {"free-style block, repeated and doping names dropped",
         kHeader + kFree + "begin_macro\nany\nfunction f(x, y, doping_n, x)\nend_macro algaas\n",
         {{"algaas", algaasFree}}},
        {"old-style block", kHeader + kOld + "begin_macro\nany\nfunction f(x, y)\nend_macro algaas\n",
         {{"algaas_old_style", algaasOld}}},
        {"temper dropped in a free-style block only, Doping_ and trap_ in both",
         kHeader + kFree + "begin_macro\nany\nfunction f(x, temper, Doping_x, trap_d)\nend_macro a\n"
             + kOld + "begin_macro\nany\nfunction f(x, temper, Doping_x, TRAP_d)\nend_macro b\n",
         {{"a", "$  load_macro name=a mater=#m var1=#x var_symbol1=x"},
          {"b_old_style", "$  load_macro name=b mater=#m var1=#x var2=#temper"}}},
        {"active-layer block",
         kHeader + kFree + "begin_active_layer\nany\nfunction g(w)\nend_active_layer gain1\n",
         {{"gain1", "$  get_active_layer name=gain1 mater=#m var1=#w var_symbol1=w"}}},
        {"function lines add up; the line after the begin line is ignored",
         kHeader + kOld + "begin_macro\nfunction f(a)\nfunction g(b, c)\n  body\nfunction h(c, d)\nend_macro m\n",
         {{"m_old_style", "$  load_macro name=m mater=#m var1=#b var2=#c var3=#d"}}},
        {"Free-Style counts only for the name, not for the symbols",
         kHeader + "$=====\n$ Free-Style\n$=====\nbegin_macro\nany\nfunction f(x)\nend_macro q\n",
         {{"q", "$  load_macro name=q mater=#m var1=#x"}}},
        {"no frame line: nothing", kOld.substr(6) + "begin_macro\nany\nfunction f(x)\nend_macro q\n", {}},
        {"header only", kHeader, {}},
        {"block cut off by the end of the file",
         kHeader + kOld + "begin_macro\nany\nfunction f(x)\n", {}},
        {"end line with one word gives an empty name",
         kHeader + "begin_macro\nany\nend_macro\n", {{"", "$  load_macro name= mater=#m"}}},
        {"end keyword anywhere in the line: the name is still the second word",
         kHeader + "begin_macro\nany\nx end_macro y\n",
         {{"end_macro_old_style", "$  load_macro name=end_macro mater=#m"}}},
        {"long words of an end line are kept whole",
         kHeader + "begin_macro\nany\nend_macro " + std::string(100, 'n') + "\n",
         {{std::string(100, 'n') + "_old_style", "$  load_macro name=" + std::string(100, 'n') + " mater=#m"}}},
        {"a line without \"(\" is read from its start; an empty list names nothing",
         kHeader + "begin_macro\nany\nfunction f()\nfunction  p,q)\nend_macro m\n",
         {{"m_old_style", "$  load_macro name=m mater=#m var1=#function  p var2=#q"}}},
        {"continued function line",
         kHeader + kFree + "begin_macro\nany\nfunction f(x, &&\n   y)\nend_macro z\n",
         {{"z", "$  load_macro name=z mater=#m var1=#x var2=#y var_symbol1=x var_symbol2=y"}}},
        {"a pending comment goes to the next block, then is used up",
         kHeader + kFree + "some other line\n\nbegin_macro\nany\nend_macro a\nbegin_macro\nany\nend_macro b\n",
         {{"a", "$  load_macro name=a mater=#m"}, {"b_old_style", "$  load_macro name=b mater=#m"}}},
        {"a later frame line replaces a pending comment",
         kHeader + kFree + "other line\n" + kOld + "begin_macro\nany\nend_macro a\n",
         {{"a_old_style", "$  load_macro name=a mater=#m"}}},
        {"indented begin and end lines", kHeader + kFree + "   begin_macro  \nany\n\tend_macro   c  \n",
         {{"c", "$  load_macro name=c mater=#m"}}},
    };
    // Each case's description is printed on failure, since the whole table runs in one test.
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.defs) << c.what;
}

// Comments are kept with CRLF line ends and each line trimmed; lines that are not part of a framed
// block are not kept.
TEST(MacroLib, CommentBlocks)
{
    struct Case {
        std::string text, comment;
    } cases[] = {
        {kHeader + kFree + "begin_macro\nany\nend_macro a\n",
         "$=====\r\n$ AlGaAs free-style\r\n$=====\r\n"},
        // Short lines and a bare "$" are passed over; "$ *" starts a block as well.
        {kHeader + "$ *****\n$\n\n$ab\n  $ note  \n$ *****\nbegin_macro\nany\nend_macro a\n",
         "$ *****\r\n$ note\r\n$ *****\r\n"},
        // A comment block is only looked for after the header.
        {"$*\n$=====\n$ a\n$=====\nbegin_macro\nany\nend_macro a\n", ""},
    };
    // ASSERT_EQ inside the loop leaves the whole test function on failure, so the remaining cases
    // are then not checked.
    for (const Case& c : cases) {
        const CMacroLib lib = ReadText(c.text);
        ASSERT_EQ(lib.GetCount(), 1) << c.text;
        EXPECT_EQ(lib.GetDef(0).GetComment(), c.comment) << c.text;
    }
}

// By the table, a frame line has "$" in the first column and "*" or "=" as the first non-blank
// character after it; "$**" is rejected although "$ \t*x" is accepted. Names containing "doping_"
// or "trap_" in any case are dropped in both styles; "temper" and "Temperature" are dropped only
// in free-style.
TEST(MacroLib, CommentFrameLinesAndKeptNames)
{
    struct Frame {
        std::string line;
        bool frame;
    } frames[] = {{"$***", true}, {"$===", true}, {"$ \t*x", true}, {"$**", false},
                  {"$ab*", false}, {" $***", false}, {"$   ", false}, {"#***", false}};
    for (const Frame& f : frames)
        EXPECT_EQ(CMacroLib::IsCommentFrameLine(f.line), f.frame) << f.line;

    struct Kept {
        std::string name;
        bool freeStyle, kept;
    } names[] = {{"x", true, true},           {"temper", false, true},   {"Temperature", true, false},
                 {"doping_n", false, false},  {"n_Doping_", false, false}, {"trap_e", true, false},
                 {"doping", false, true},     {"trap", true, true}};
    for (const Kept& k : names)
        EXPECT_EQ(CMacroLib::IsKeptMacroParam(k.name, k.freeStyle), k.kept) << k.name;

    std::vector<std::string> list;
    // Trace: " x " is trimmed to "x", and "y" is added. The second "x" is a duplicate. "doping_n"
    // and "temper" are dropped because free-style is true. "" and the blank "  " both become an
    // empty name, which is added only once.
    for (const char* name : {" x ", "y", "x", "doping_n", "", "  ", "temper"})
        CMacroLib::AddParamName(name, list, true);
    // An empty name is appended once, like any other name.
    EXPECT_EQ(list, (std::vector<std::string>{"x", "y", ""}));
}

// An empty name becomes "var2=#" and, in free-style, "var_symbol2=" in the usage; it still takes a
// number but marks the definition invalid. "f( )" yields no names at all.
TEST(MacroLib, AnEmptyParameterNameMakesTheMacroInvalid)
{
    struct Case {
        const char* what;
        std::string text;
        Expected def;
        bool valid;
    } cases[] = {
        {"between two names", kHeader + kOld + "begin_macro\nany\nfunction f(x, , y)\nend_macro m\n",
         {"m_old_style", "$  load_macro name=m mater=#m var1=#x var2=# var3=#y"}, false},
        {"after the last comma", kHeader + kFree + "begin_macro\nany\nfunction f(x,)\nend_macro m\n",
         {"m", "$  load_macro name=m mater=#m var1=#x var2=# var_symbol1=x var_symbol2="}, false},
        {"a function without parameters names none", kHeader + kOld + "begin_macro\nany\nfunction f( )\nend_macro m\n",
         {"m_old_style", "$  load_macro name=m mater=#m"}, true},
    };
    for (const Case& c : cases) {
        const CMacroLib lib = ReadText(c.text);
        ASSERT_EQ(lib.GetCount(), 1) << c.what;
        EXPECT_EQ((Expected{lib.GetDef(0).GetMacroName(), lib.GetDef(0).GetUsage()}), c.def) << c.what;
        // The application lists only valid definitions among its load and active-layer macros.
        EXPECT_EQ(lib.GetDef(0).IsValid(), c.valid) << c.what;
    }
}

TEST(MacroLib, LoadsFilesAndAppends)
{
    CMacroList lib;
    lib.SetPath(kFixtures + "crlf_free_style.mac");
    // The fixture has CRLF line ends; the comment keeps them as "\r\n", while the usage has none.
    lib.Load();
    ASSERT_EQ(lib.GetCount(), 1);
    EXPECT_EQ(lib.GetDef(0).GetUsage(),
              "$  load_macro name=algaas mater=#m var1=#x var2=#y var_symbol1=x var_symbol2=y");
    EXPECT_EQ(lib.GetDef(0).GetComment(), "$=====\r\n$ AlGaAs free-style\r\n$=====\r\n");

    lib.SetPath(kFixtures + "two_blocks.mac");
    // Reload appends rather than replacing: the first file gives 1 definition and each read of
    // two_blocks.mac adds 2, so 1 + 2 + 2 = 5.
    lib.Reload();
    lib.Reload();
    ASSERT_EQ(lib.GetCount(), 5);
    // Indexes 1 and 3 are the first block of each appended copy of two_blocks.mac; index 2 is that
    // file's active-layer block.
    EXPECT_EQ(lib.GetDef(1).GetMacroName(), "gaas_old_style");
    EXPECT_EQ(lib.GetDef(1).GetParamCount(), 1);
    EXPECT_EQ(lib.GetDef(2).GetKeyword(), "get_active_layer");
    EXPECT_EQ(lib.GetDef(2).GetUsage(), "$  get_active_layer name=gain1 mater=#m var1=#width var_symbol1=width");
    EXPECT_EQ(lib.GetDef(3).GetMacroName(), "gaas_old_style");
}

// When the file is missing, Load asks with a yes/no box. Answering No, or Yes and then cancelling
// the file dialog, loads nothing and keeps the path. Choosing a file loads it, makes it the path,
// and stores its folder under "Settings/macPath".
TEST(MacroLib, MissingFileOffersSearch)
{
    const std::string missing = kFixtures + "no_such.mac";
    const std::string question = "Can't Find " + missing + ",Search and load it?";
    CMemoryProfile profile;
    // Installs the in-memory profile process-wide so the macPath that Load writes can be read
    // back; it is cleared for each case and uninstalled at the end.
    SetProfile(&profile);

    struct Case {
        int answer;
        std::string chosen;  // "" cancels the dialog
        int defs;
        std::string path, macPath;
    } cases[] = {
        {IDNO, "", 0, missing, ""},
        {IDYES, "", 0, missing, ""},
        {IDYES, kFixtures + "two_blocks.mac", 2, kFixtures + "two_blocks.mac", kFixtures},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        // Queues the message-box answer and, only for Yes, the file the open dialog will return;
        // an empty choice acts as Cancel.
        prompts.AnswerNext(c.answer);
        if (c.answer == IDYES)
            prompts.ChooseFileNext(c.chosen);
        profile.Clear();
        CMacroLib lib;
        lib.SetPath(missing);
        lib.Load();
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{question});
        ASSERT_EQ(prompts.Shown_().size(), 1u);
        // Masks off icon and default-button bits so only the button set is compared.
        EXPECT_EQ(prompts.Shown_()[0].type & MB_TYPEMASK, static_cast<unsigned>(MB_YESNO));
        if (c.answer == IDYES) {
            ASSERT_EQ(prompts.FileDialogs().size(), 1u);
            EXPECT_TRUE(prompts.FileDialogs()[0].open);
            EXPECT_EQ(prompts.FileDialogs()[0].filter, "Macro Files (*.mac)|*.mac|All Files (*.*)|*.*||");
        }
        EXPECT_EQ(lib.GetCount(), c.defs);
        EXPECT_EQ(lib.GetPath(), c.path);
        EXPECT_EQ(profile.GetProfileString("Settings", "macPath", ""), c.macPath);
    }
    SetProfile(nullptr);
}

// Lookups by macro name in a list of macros: the first definition of the name, whatever changes the
// list has been through (definitions added, lists appended and taken off again, the list emptied
// or copied), with the cursor behind the definition found.

namespace {

// These names are both the lookup keys and the names that random definitions are made from, so
// lookups both hit and miss as the list changes.
const char* const kNames[] = {"algaas", "gaas", "inp", "gaas_old_style", "gain1", "void"};

std::string UsageOf(const std::string& name, int variables)
{
    // UsageOf("inp", 2) gives "$  load_macro name=inp mater=#m var1=#v1 var2=#v2"; with 0
    // variables it ends at "mater=#m".
    std::string usage = "$  load_macro name=" + name + " mater=#m";
    for (int k = 1; k <= variables; ++k)
        usage += " var" + std::to_string(k) + "=#v" + std::to_string(k);
    return usage;
}

// The first definition of the name found by going through the list, or -1.
int FirstOfName(const CMacroList& list, const std::string& name)
{
    // A plain linear scan serves as the reference, independent of however FindDefinition searches.
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetDef(i).GetMacroName() == name)
            return i;
    return -1;
}

void ExpectLookupsAsSearched(CMacroList& list)
{
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const int first = FirstOfName(list, name);
        const CMacroDef* found = list.FindDefinition(name);
        // On a miss, FindDefinition must return null, the cursor must yield no next definition,
        // and the parameter count must be 0.
        if (first < 0) {
            EXPECT_EQ(found, nullptr);
            CMacroDef next;
            EXPECT_FALSE(list.GetNext(next));
            EXPECT_EQ(list.GetParamCountOf(name), 0);
            continue;
        }
        // The pointer must be the stored definition itself, not a copy, so identity is compared.
        ASSERT_EQ(found, &list.GetDef(first));
        // The cursor stands behind the definition found.
        CMacroDef next;
        // If the first match is the last definition, GetNext must report nothing rather than wrap
        // around.
        EXPECT_EQ(list.GetNext(next), first + 1 < list.GetCount());
        if (first + 1 < list.GetCount())
            EXPECT_EQ(next.GetUsage(), list.GetDef(first + 1).GetUsage());
        EXPECT_EQ(list.GetParamCountOf(name), list.GetDef(first).GetParamCount());
    }
}

}  // namespace

TEST(MacroList, FindsTheFirstDefinitionOfANameAfterEveryChange)
{
    // A fixed seed makes every run take the same 40 × 30 steps, so a failing trial and step
    // printed by SCOPED_TRACE can be reproduced.
    std::mt19937 random(20261214);
    // Modulo maps the generator's output into [0, n); for example, pick(7) chooses among the seven
    // cases below.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int trial = 0; trial < 40; ++trial) {
        CMacroList list, other;
        for (int step = 0; step < 30; ++step) {
            SCOPED_TRACE("trial " + std::to_string(trial) + " step " + std::to_string(step));
            // Weights: 3 in 7 add to the list, and 1 in 7 each adds to the other list, appends it,
            // or takes it off again. The last 1 in 7 either empties the list (one time in four) or
            // checks a modified copy.
            switch (pick(7)) {
            case 0:
            case 1:
            case 2: list.ParseMacroText(UsageOf(kNames[pick(6)], pick(4)), "$ a macro\n"); break;
            case 3: other.ParseMacroText(UsageOf(kNames[pick(6)], pick(4)), "$ another\n"); break;
            case 4: list.AddAll(other); break;
            case 5: list.RemoveLast(other); break;
            default:
                if (pick(4) == 0) {
                    list.RemoveAll();
                } else {
                    // A copy finds in its own definitions, and the original goes on finding in its.
                    CMacroList copy = list;
                    copy.ParseMacroText(UsageOf(kNames[pick(6)], pick(4)), "$ in the copy\n");
                    ExpectLookupsAsSearched(copy);
                }
                break;
            }
            ExpectLookupsAsSearched(list);
        }
    }
}
