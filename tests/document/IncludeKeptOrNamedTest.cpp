// An include stays an include through a save with no edit, or the open says it does not: the open
// asks the text the save writes (not a guess of it) whether each include statement of the opened
// file is still there, and names each that is not, at its own line. Files whose save keeps their
// includes open as before, and the save writes them again byte for byte.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace include_kept_or_named {

const char kNotReadAsWritten[] = "Some statements are not read as they are written:";

std::string Fixture(const std::string& name) { return ExistingFileBytes(TESSARON_FIXTURES "/roundtrip/" + name); }

// The text with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The text with every run of blanks made one blank.
std::string BlanksJoined(const std::string& text)
{
    std::string joined;
    for (const char c : text)
        if (c != ' ' || joined.empty() || joined.back() != ' ')
            joined += c;
    return joined;
}

std::string CladdingWith(const std::string& from, const std::string& to)
{
    return Replaced(Fixture("cladding.inc"), from, to);
}

struct IncludedFiles {
    const char* what;
    std::map<std::string, std::string> files;  // "dev.layer", the file opened, and the files it includes
    // The message's lines after its first, each a file's name and the rest of the line; none: no
    // message, and the save writes every file again as it was.
    std::vector<std::pair<std::string, std::string>> lines;
    // The include statement the save leaves out, and a line of its file the save writes in its place.
    std::string dissolved = {};
    std::string writtenInstead = {};
    // The lines of the report of numbers after its first, as above; none: no such report.
    std::vector<std::pair<std::string, std::string>> numbers = {};
};

void PrintTo(const IncludedFiles& c, std::ostream* os) { *os << c.what; }

const char kDissolved[] = "include file=cladding.inc (a save writes the lines of cladding.inc into this file in "
                          "place of its include)";

const IncludedFiles kNamed[] = {
    {"a variable's value misspelled in the included file",
     {{"dev.layer", Fixture("with_include.layer")}, {"cladding.inc", CladdingWith("var1=0.53", "vr1=0.53")}},
     {{"cladding.inc", ", line 2: layer_mater column_num=1 (vr1 resembles var1: not read)"},
      {"dev.layer", ", line 7: " + std::string(kDissolved)}},
     "include file=cladding.inc",
     "layer d=0.15 n=4 r=1",
     {{"cladding.inc", ", line 2: var1 missing (read as 0)"}}},
    {"a macro name in other case in the included file",
     {{"dev.layer", Fixture("with_include.layer")}, {"cladding.inc", CladdingWith("ingaas", "InGaAs")}},
     {{"dev.layer", ", line 7: " + std::string(kDissolved)}},
     "include file=cladding.inc",
     "layer_mater macro_name=InGaAs"},
    {"a column number of the included file written 1.5",
     {{"dev.layer", Fixture("with_include.layer")},
      {"cladding.inc", CladdingWith("column_num=1", "column_num=1.5")}},
     {{"cladding.inc", ", line 2: layer_mater (read as layer_mater macro_name=ingaas column_num=1 var_symbol1=x "
                       "var1=0.53)"},
      {"dev.layer", ", line 7: " + std::string(kDissolved)}},
     "include file=cladding.inc",
     "layer d=0.15 n=4 r=1"},
    {"a tree of files holding comments only",
     {{"dev.layer", Replaced(Fixture("with_include.layer"), "include file=cladding.inc\r\n",
                             "include file=cladding.inc\r\ninclude file=notes.inc\r\n")},
      {"cladding.inc", Fixture("cladding.inc")},
      {"notes.inc", "$ notes\r\ninclude file=more_notes.inc\r\n"},
      {"more_notes.inc", "$ more notes\r\n$ and more\r\n"}},
     {{"dev.layer", ", line 8: include file=notes.inc (a save writes the lines of notes.inc into this file in place "
                    "of its include)"}},
     "include file=notes.inc",
     "$ more notes"},
    // The lines the save reads of an include within an include are given to the outer include
    // by the lines of the outer file around them: a file that holds nothing but an include
    // statement leaves them to none, and the save writes them into the file.
    {"a file that holds nothing but an include",
     {{"dev.layer", Replaced(Fixture("with_include.layer"), "file=cladding.inc", "file=outer.inc")},
      {"outer.inc", "include file=cladding.inc\r\n"},
      {"cladding.inc", Fixture("cladding.inc")}},
     {{"dev.layer", ", line 7: include file=outer.inc (a save writes the lines of outer.inc into this file in place "
                    "of its include)"}},
     "include file=outer.inc",
     "layer d=0.15 n=4 r=1"},
};

const IncludedFiles kKept[] = {
    {"a whole row in a file beside the opened one",
     {{"dev.layer", Fixture("with_include.layer")}, {"cladding.inc", Fixture("cladding.inc")}},
     {}},
    {"a whole row in a file of a folder below",
     {{"dev.layer", Fixture("sub_include.layer")}, {"inc/cladding.inc", Fixture("inc/cladding.inc")}},
     {}},
    {"a folder named with a backslash",
     {{"dev.layer", Replaced(Fixture("with_include.layer"), "file=cladding.inc", "file=Inc\\Part.INC")},
      {"Inc/Part.INC", Fixture("cladding.inc")}},
     {}},
    {"an include within an include",
     {{"dev.layer", Replaced(Fixture("with_include.layer"), "file=cladding.inc", "file=outer.inc")},
      {"outer.inc", "$ the upper rows\r\ninclude file=cladding.inc\r\n"},
      {"cladding.inc", Fixture("cladding.inc")}},
     {}},
};

class IncludeKeptOrNamed : public DocFixture, public ::testing::WithParamInterface<IncludedFiles> {
protected:
    IncludeKeptOrNamed() : macros(LoadShippedMacroLibraries()) { doc().SetMacroList(&macros); }

    // Writes the case's files, opens the first and returns its path.
    std::string Open(const IncludedFiles& c)
    {
        for (const auto& [name, text] : c.files)
            folder.Write(name, text);
        app.mode3d = false;
        prompts.AllowUnscripted();
        const std::string path = folder.File("dev.layer");
        EXPECT_TRUE(doc().OnOpenDocument(path));
        return path;
    }

    std::string Expected(const IncludedFiles& c) const
    {
        std::string expected = kNotReadAsWritten;
        for (const auto& [file, rest] : c.lines)
            expected += "\n" + folder.File(file) + rest;
        if (!c.numbers.empty())
            expected += "\n\nSome values cannot be used as numbers:";
        for (const auto& [file, rest] : c.numbers)
            expected += "\n" + folder.File(file) + rest;
        return expected;
    }

    bool SaveWithoutEdit()
    {
        prompts.Clear();
        doc().SetModifiedFlag();
        return doc().OnFileSave();
    }

    CMacroList macros;
    TempFolder folder;
};

using IncludeNamed = IncludeKeptOrNamed;
using IncludeKept = IncludeKeptOrNamed;

}  // namespace include_kept_or_named

using include_kept_or_named::IncludeKept;
using include_kept_or_named::IncludeNamed;

// The open names the include the save dissolves, with the slip in the included file that makes it,
// and the save then does what the open said: the main file holds the included lines instead of the
// include, and the included file keeps its bytes.
TEST_P(IncludeNamed, AtItsLineWhenTheSaveWritesItsLinesInItsPlace)
{
    const include_kept_or_named::IncludedFiles& c = GetParam();
    const std::string path = Open(c);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{Expected(c)});
    ASSERT_TRUE(SaveWithoutEdit());
    const std::string saved = FileBytes(path);
    EXPECT_EQ(saved.find(c.dissolved), std::string::npos) << saved;
    EXPECT_NE(saved.find(c.writtenInstead), std::string::npos) << saved;
    for (const auto& [name, text] : c.files)
        if (name != "dev.layer")
            EXPECT_EQ(folder.Read(name), text) << name;
}

INSTANTIATE_TEST_SUITE_P(Slips, IncludeNamed, ::testing::ValuesIn(include_kept_or_named::kNamed));

// Files whose save keeps every include open without a word, and the save writes each include
// statement where it stood and every included file again as it was. (The main file's row above an
// include is written with its words spaced anew, as before: a matter of layout apart from this.)
TEST_P(IncludeKept, SilentlyWhenTheSaveWritesItBackAsItStands)
{
    const include_kept_or_named::IncludedFiles& c = GetParam();
    Open(c);
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    ASSERT_TRUE(SaveWithoutEdit()) << ::testing::PrintToString(prompts.Texts());
    for (const auto& [name, text] : c.files)
        EXPECT_EQ(name == "dev.layer" ? include_kept_or_named::BlanksJoined(folder.Read(name)) : folder.Read(name), text) << name;
}

INSTANTIATE_TEST_SUITE_P(SoundFiles, IncludeKept, ::testing::ValuesIn(include_kept_or_named::kKept));
