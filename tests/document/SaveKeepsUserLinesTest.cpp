// A save without an edit keeps the lines the user wrote as they stand, opened and saved through
// the document: a comment written after a statement on its line stays on that line; contact ranges
// written out of their order stay in the user's order; a row keeps its text when a column
// statement stands among its material statements; a column's label stays where it was written, a
// row's label or side contact stays after a statement the reader does not know.
// The saved file reads back as the same device.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TextEdits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace save_keeps_user_lines {

std::string RepositoryFile(const std::string& name) { return ExistingFileBytes(ShippedDataFolder() + "../" + name); }

std::string LabelsOf(const std::vector<CLabelRec>& labels)
{
    std::string text;
    for (const CLabelRec& label : labels)
        text += " label=" + label.m_strText;
    return text;
}

template <class Range>
std::string RangesOf(const char* kind, const std::vector<Range>& ranges)
{
    std::ostringstream text;
    for (const Range& range : ranges)
        text << "  " << kind << " " << range.m_fFrom << ".." << range.m_fTo << " #" << range.m_nContactNum << " "
             << range.m_strType << "\n";
    return text.str();
}

// The device as the document holds it: each column's width, labels and contact ranges, and each
// of its layers' materials, doping kind, height and labels.
std::string Device(CTessaronDoc& doc)
{
    std::ostringstream text;
    const CZSegment& segment = doc.m_ZSegments.at(0);
    for (const CColumnRec& column : segment.GetColumns()) {
        text << "column w=" << column.m_Size.m_fLowerWidth << LabelsOf(column.m_Labels) << "\n"
             << RangesOf("bottom", column.m_Contacts.GetBottoms()) << RangesOf("top", column.m_Contacts.GetTops());
        for (const CLayerRec& layer : column.GetLayers())
            text << "  " << layer.m_Material.m_Bulk.m_strName << "/" << layer.m_Material.m_Active->m_strName << " "
                 << layer.m_Doping.m_strKind << " d=" << layer.m_fHeight << LabelsOf(layer.m_Labels) << "\n";
    }
    return text.str();
}

struct LinesCase {
    const char* what;
    const char* main;                 // the file opened, below the repository
    std::vector<std::string> beside;  // files copied beside it, below the repository
    std::string slippedFile;          // the file (of main and beside) edited
    std::vector<std::pair<std::string, std::string>> edits;
    std::vector<std::string> shown;  // at the open; "{file}" is the slipped file's path
    std::vector<std::pair<std::string, std::string>> saved;  // the slipped text with these edits; {} none
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.what; }

const char kRidge[] = "examples/ridge.layer";
const char kContacts[] = "tests/fixtures/layer/contacts_full.layer";
const std::string kSaid = "Some statements are not read as they are written:\n{file}, ";

// The open names a comment after a statement as words it does not read; the save keeps them.
std::vector<std::string> Unread(const std::string& where, const std::string& words)
{
    return {kSaid + where + " (\"" + words + "\" has no \"=\": not read)"};
}

std::vector<std::string> Unknown(const std::string& where)
{
    return {kSaid + where + " (a keyword the program does not know, not read)"};
}

std::vector<LinesCase> Cases()
{
    return {
        // A comment after a statement, on its line.
        {"a comment after a row", kRidge, {}, kRidge, {{"layer  d=2  n=8  r=1\r\n", "layer  d=2  n=8  r=1 $ cap\r\n"}},
         Unread("line 16: layer", "$ cap"),
         {}},
        {"a comment after a material statement", kRidge, {}, kRidge,
         {{"layer_mater macro_name=inp column_num=2 n_doping=1.e+24\r\n",
           "layer_mater macro_name=inp column_num=2 n_doping=1.e+24 $ the ridge\r\n"}},
         Unread("line 14: layer_mater column_num=2", "$ the ridge"),
         {}},
        {"a comment after a bottom contact", kRidge, {}, kRidge,
         {{"contact_num=1 contact_type=ohmic\r\n", "contact_num=1 contact_type=ohmic   $ the back side\r\n"}},
         Unread("line 9: bottom_contact column_num=1", "$ the back side"),
         {}},
        {"a comment after a column", kRidge, {}, kRidge,
         {{"column column_num=2 w=2 mesh_num=8 r=1\r\n", "column column_num=2 w=2 mesh_num=8 r=1 $ ridge\r\n"}},
         Unread("line 6: column column_num=2", "$ ridge"),
         {}},
        {"a comment after a top contact continued on the next line", kContacts, {}, kContacts,
         {{"top_contact column_num=1 from=1.5 to=2 contact_num=12 contact_type=schottky &&\r\n   barrier=0.6\r\n",
           "top_contact column_num=1 from=1.5 to=2 contact_num=12 contact_type=schottky &&\r\n   barrier=0.6 $ gate\r\n"}},
         Unread("line 45: top_contact column_num=1", "$ gate"),
         {}},
        // Contact ranges out of their order.
        {"two bottom contacts of a column swapped", kContacts, {}, kContacts,
         {{"bottom_contact column_num=1 from=2 to=2.5 contact_num=5 contact_type=ohmic\r\n"
           "bottom_contact column_num=1 from=2.5 to=3 contact_num=6 contact_type=ohmic\r\n",
           "bottom_contact column_num=1 from=2.5 to=3 contact_num=6 contact_type=ohmic\r\n"
           "bottom_contact column_num=1 from=2 to=2.5 contact_num=5 contact_type=ohmic\r\n"}},
         {},
         {}},
        {"two top contacts of a column swapped", kContacts, {}, kContacts,
         {{"top_contact column_num=1 from=2 to=2.5 contact_num=13 contact_type=ohmic\r\n"
           "top_contact column_num=1 from=2.5 to=3 contact_num=14 contact_type=ohmic\r\n",
           "top_contact column_num=1 from=2.5 to=3 contact_num=14 contact_type=ohmic\r\n"
           "top_contact column_num=1 from=2 to=2.5 contact_num=13 contact_type=ohmic\r\n"}},
         {},
         {}},
        {"the bottom contacts of two columns swapped", kRidge, {}, kRidge,
         {{"bottom_contact column_num=1 from=0 to=3 contact_num=1 contact_type=ohmic\r\n"
           "bottom_contact column_num=2 from=0 to=2 contact_num=1 contact_type=ohmic\r\n",
           "bottom_contact column_num=2 from=0 to=2 contact_num=1 contact_type=ohmic\r\n"
           "bottom_contact column_num=1 from=0 to=3 contact_num=1 contact_type=ohmic\r\n"}},
         {},
         {}},
        // A column statement among a row's material statements.
        {"a column among the first row's material statements", kRidge, {}, kRidge,
         {{"column column_num=3 w=3 mesh_num=6 r=1\r\n", ""},
          {"layer_mater macro_name=inp column_num=3 n_doping=1.e+24\r\n",
           "column column_num=3 w=3 mesh_num=6 r=1\r\nlayer_mater macro_name=inp column_num=3 n_doping=1.e+24\r\n"}},
         {},
         {}},
        // A statement the reader does not know, kept where it stands: the label or side contact
        // after it stays after it.
        {"an unknown statement between a row and its label", kRidge, {}, kRidge,
         {{"layer  d=2  n=8  r=1\r\n", "layer  d=2  n=8  r=1\r\nsolver_opt a=1\r\n"}},
         Unknown("line 17: solver_opt"),
         {}},
        {"a comment and an unknown statement between a row and its label", kRidge, {}, kRidge,
         {{"layer  d=2  n=8  r=1\r\n", "layer  d=2  n=8  r=1\r\n$ note\r\nsolver_opt a=1\r\n"}},
         Unknown("line 18: solver_opt"),
         {}},
        {"an unknown statement between the active row and its label", kRidge, {}, kRidge,
         {{"layer d=0.3 n=10 r=1\r\n", "layer d=0.3 n=10 r=1\r\nsolver_opt a=1\r\n"}},
         Unknown("line 28: solver_opt"),
         {}},
        {"an unknown statement between a row and its side contact", kContacts, {}, kContacts,
         {{"layer d=0.5 n=4 r=1\r\n", "layer d=0.5 n=4 r=1\r\nsolver_opt a=1\r\n"}},
         Unknown("line 27: solver_opt"),
         {}},
        // Labels.
        // A column statement without its number names the first column for the label below it,
        // and a save writes the label there: the open says so.
        {"a column's label below a column whose number is slipped", kRidge, {}, kRidge,
         {{"column column_num=2 w=2", "column colunm_num=2 w=2"}},
         {kSaid + "line 6: column (colunm_num resembles column_num: not read; no column_num, read as column 2)\n{file}, "
                  "line 7: column_position (read as a label of column 1: a save writes it after that column's "
                  "statement)"},
         {{"column colunm_num=2 w=2 mesh_num=8 r=1\r\ncolumn_position  label=ridge  location=middle\r\n",
           "column_position  label=ridge  location=middle\r\ncolumn colunm_num=2 w=2 mesh_num=8 r=1 column_num=2\r\n"}}},
        {"a column's label after the next column", kRidge, {}, kRidge,
         {{"column_position  label=ridge  location=middle\r\n", ""},
          {"bottom_contact column_num=1 ", "column_position  label=ridge  location=middle\r\nbottom_contact column_num=1 "}},
         {},
         {}},
    };
}

class SaveKeepsUserLines : public SaveFilesFixture, public ::testing::WithParamInterface<LinesCase> {
protected:
    SaveKeepsUserLines() { prompts.AllowUnscripted(); }
};

}  // namespace save_keeps_user_lines

using save_keeps_user_lines::SaveKeepsUserLines;

TEST_P(SaveKeepsUserLines, ANoEditSaveKeepsEachLineWhereItStood)
{
    using namespace save_keeps_user_lines;
    const LinesCase& c = GetParam();
    const auto base = [](const std::string& name) { return name.substr(name.rfind('/') + 1); };
    const std::string path = work.Write(base(c.main), RepositoryFile(c.main));
    for (const std::string& name : c.beside)
        work.Write(base(name), RepositoryFile(name));
    const std::string slippedPath = work.File(base(c.slippedFile));
    const std::string slipped = WithEdits(RepositoryFile(c.slippedFile), c.edits);
    work.Write(base(c.slippedFile), slipped);

    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    std::vector<std::string> shown;
    for (std::string text : c.shown) {
        for (std::size_t at; (at = text.find("{file}")) != std::string::npos;)
            text.replace(at, 6, slippedPath);
        shown.push_back(text);
    }
    EXPECT_EQ(prompts.Texts(), shown);
    const std::string device = Device(doc());
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExistingFileBytes(slippedPath), c.saved.empty() ? slipped : WithEdits(slipped, c.saved));
    for (const std::string& name : c.beside)
        if (name != c.slippedFile)
            EXPECT_EQ(ExistingFileBytes(work.File(base(name))), RepositoryFile(name)) << name;
    if (c.slippedFile != c.main)
        EXPECT_EQ(ExistingFileBytes(path), RepositoryFile(c.main));

    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(Device(doc()), device);
}

INSTANTIATE_TEST_SUITE_P(Slips, SaveKeepsUserLines, ::testing::ValuesIn(save_keeps_user_lines::Cases()));
