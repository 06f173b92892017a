// Hand-written ".layer" files that the reader takes as the user meant them are saved as they are:
// each is opened through the document with the macros the program starts with and those it derives
// from the file, saved without an edit and opened again. Every record the file states comes back
// the same, and every file keeps its bytes (the files are written in the layout the program writes,
// wrapped where it wraps them, so any change of a byte is a line the save moved, dropped or
// rewrote).
//
// The cases are what a user writes by hand and the reader already takes: a TAB after a keyword,
// the labels and side contacts that follow such statements, a macro used on two rows with different
// variables, and statements in capitals, which the reader does not take and a save keeps where
// they stand. A file that is not a device (a deck's companion file) is refused at open with the
// device on screen kept.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileHarness.h"
#include "textfiles/LayerParamFlags.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The lines of a file, each ended by CR LF as the program writes them.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

struct HandWrittenSave {
    const char* name;
    // The ".layer" file first, then the files it includes: name and text.
    std::vector<std::pair<std::string, std::string>> files;
    // What the file states, as the records must hold it after the open.
    std::function<void(const CZSegment&)> expectRecords;
    // The reader tells at open about statements it does not take (their keyword in capitals).
    bool mayReportAtOpen = false;
};

void PrintTo(const HandWrittenSave& c, std::ostream* os) { *os << c.name; }

// One column with a layer of InP under a layer of InGaAsP, written with a TAB after each "layer"
// keyword; each row has its label and a side contact. (A row whose material has a doping gets its
// "layer" statement rewritten, without the doping, by every save: these rows have none.)
const std::string kTabAfterLayer = Lines({
    "begin_layer",
    "rotation angle=0.00",
    "column column_num=1 w=2 mesh_num=4 r=1",
    "bottom_contact column_num=1 from=0 to=2 contact_num=1 contact_type=ohmic",
    "layer_mater macro_name=inp column_num=1",
    "layer\td=1 n=4 r=1",
    "layer_position  label=sub  location=bottom",
    "left_contact  from=0  to=0.5  contact_num=3  contact_type=ohmic",
    "layer_mater macro_name=ingaasp column_num=1 var1=0.2",
    "layer\td=0.5  n=3  r=1",
    "layer_position  label=cap  location=top",
    "right_contact  from=0  to=0.25  contact_num=4  contact_type=ohmic",
    "top_contact column_num=1 from=0 to=2 contact_num=2",
    "end_layer",
});

// Two columns written with a TAB after each "column" keyword, each followed by its label.
const std::string kTabAfterColumn = Lines({
    "begin_layer",
    "rotation angle=0.00",
    "column\tcolumn_num=1 w=2 mesh_num=4 r=1",
    "column_position  label=ridge  location=middle",
    "column\tcolumn_num=2 w=1 mesh_num=4 r=1",
    "column_position  label=trench  location=left",
    "bottom_contact column_num=1 from=0 to=2 contact_num=1 contact_type=ohmic",
    "layer_mater macro_name=inp column_num=1",
    "layer_mater macro_name=inp column_num=2",
    "layer d=1 n=4 r=1",
    "end_layer",
});

// The first layer comes from an included file named after a TAB; its label and side contact stand
// after the include statement.
const std::string kTabAfterInclude = Lines({
    "begin_layer",
    "rotation angle=0.00",
    "column column_num=1 w=2 mesh_num=4 r=1",
    "bottom_contact column_num=1 from=0 to=2 contact_num=1 contact_type=ohmic",
    "include\tfile=base.inc",
    "layer_position  label=sub  location=bottom",
    "left_contact  from=0  to=0.5  contact_num=3  contact_type=ohmic",
    "layer_mater macro_name=ingaasp column_num=1 var1=0.2",
    "layer d=0.5 n=3 r=1",
    "right_contact  from=0  to=0.25  contact_num=4  contact_type=ohmic",
    "end_layer",
});
const std::string kBaseInclude = Lines({
    "layer_mater macro_name=inp column_num=1 n_doping=1.e+24",
    "layer d=1 n=4 r=1",
});

// A user macro no library defines, on two rows: the second gives it a second variable.
const std::string kFreeStyleMacroTwice = Lines({
    "begin_layer",
    "rotation angle=0.00",
    "column column_num=1 w=2 mesh_num=4 r=1",
    "layer_mater macro_name=myalloy column_num=1 var_symbol1=x var1=0.3",
    "layer d=1 n=4 r=1",
    "layer_mater macro_name=myalloy column_num=1 var_symbol1=x var1=0.1 &&",
    "   var_symbol2=y var2=0.7",
    "layer d=1 n=4 r=1",
    "end_layer",
});

// The same with an old-style macro (variables without symbols) and an active-layer macro.
const std::string kOldStyleAndActiveMacroTwice = Lines({
    "begin_layer",
    "rotation angle=0.00",
    "column column_num=1 w=2 mesh_num=4 r=1",
    "layer_mater macro_name=myold column_num=1 var1=0.3 active_macro=mywell &&",
    "   avar_symbol1=w avar1=0.5",
    "layer d=1 n=4 r=1",
    "layer_mater macro_name=myold column_num=1 var1=0.1 var2=0.7 &&",
    "   active_macro=mywell avar_symbol1=w avar1=0.4 avar_symbol2=xb avar2=0.2",
    "layer d=1 n=4 r=1",
    "end_layer",
});

// Statements of the program's kinds written in capitals: the reader does not take them, so they
// are no part of the device, and a save keeps them as the user wrote them, where they stand.
const std::string kUpperCase = Lines({
    "begin_layer",
    "rotation angle=0.00",
    "column column_num=1 w=2 mesh_num=4 r=1",
    "COLUMN column_num=2 w=1 mesh_num=4 r=1",
    "LAYER_MATER macro_name=shouting column_num=1",
    "layer_mater macro_name=inp column_num=1",
    "layer d=1 n=4 r=1",
    "VCSEL_SECTION vcsel_type=a section_loss=1",
    "Left_Contact from=0 to=0.5 contact_num=5",
    "LAYER d=2 n=4 r=1",
    "layer_mater macro_name=ingaasp column_num=1 var1=0.2",
    "layer d=0.5 n=3 r=1",
    "end_layer",
});

// Contact types written "Ohmic": the contacts treat such a type apart from "ohmic" (and from no
// type at all), so the ranges and side contacts keep it as written.
const std::string kCapitalContactTypes = Lines({
    "begin_layer",
    "rotation angle=0.00",
    "column column_num=1 w=2 mesh_num=4 r=1",
    "layer_mater macro_name=inp column_num=1",
    "layer d=1 n=4 r=1",
    "right_contact  from=0  to=0.5  contact_num=3  contact_type=Ohmic",
    "top_contact column_num=1 from=0 to=1 contact_num=6 contact_type=Ohmic",
    "end_layer",
});

// A column statement without its number, under the file's header: it is the first column.
const std::string kUnnumberedColumn = Lines({
    "$ ridge",
    "begin_layer",
    "rotation angle=0.00",
    "column w=2 mesh_num=4 r=1",
    "layer_mater macro_name=gaas column_num=1",
    "layer d=1 n=4 r=1",
    "end_layer",
});

// A side contact before the first row: the device holds it apart from every row, and the writer
// has no place for it, so a save keeps it where it stands.
const std::string kSideContactBeforeTheRows = Lines({
    "begin_layer",
    "rotation angle=0.00",
    "left_contact from=0 to=1 contact_num=3",
    "column column_num=1 w=2 mesh_num=4 r=1",
    "layer_mater macro_name=gaas column_num=1",
    "layer d=1 n=4 r=1",
    "end_layer",
});

const HandWrittenSave kCases[] = {
    {"a TAB after layer, with labels and side contacts",
     {{"tab_layer.layer", kTabAfterLayer}},
     [](const CZSegment& z) {
         ASSERT_EQ(z.GetColumn(0).GetLayersInUse(), 2);
         EXPECT_EQ(z.GetColumn(0).GetLayer(1).m_fHeight, 0.5f);
         ASSERT_EQ(z.m_SideContacts.size(), 2u);
         EXPECT_EQ(z.m_SideContacts[0].m_nRow, 0);
         EXPECT_EQ(z.m_SideContacts[1].m_nRow, 1);
         ASSERT_EQ(z.GetColumn(0).GetLayer(0).m_Labels.size(), 1u);
         EXPECT_EQ(z.GetColumn(0).GetLayer(0).m_Labels[0].m_strText, "sub");
         ASSERT_EQ(z.GetColumn(0).GetLayer(1).m_Labels.size(), 1u);
         EXPECT_EQ(z.GetColumn(0).GetLayer(1).m_Labels[0].m_strText, "cap");
     }},
    {"a TAB after column, with labels",
     {{"tab_column.layer", kTabAfterColumn}},
     [](const CZSegment& z) {
         ASSERT_EQ(z.GetColumnCount(), 2);
         EXPECT_EQ(z.GetColumn(1).m_Size.m_fLowerWidth, 1.0f);
         ASSERT_EQ(z.GetColumn(0).m_Labels.size(), 1u);
         EXPECT_EQ(z.GetColumn(0).m_Labels[0].m_strText, "ridge");
         ASSERT_EQ(z.GetColumn(1).m_Labels.size(), 1u);
         EXPECT_EQ(z.GetColumn(1).m_Labels[0].m_strText, "trench");
     }},
    {"a TAB after include, with the label and side contact of its layer",
     {{"tab_include.layer", kTabAfterInclude}, {"base.inc", kBaseInclude}},
     [](const CZSegment& z) {
         ASSERT_EQ(z.GetColumn(0).GetLayersInUse(), 2);
         ASSERT_EQ(z.m_SideContacts.size(), 2u);
         EXPECT_EQ(z.m_SideContacts[0].m_nRow, 0);
         EXPECT_EQ(z.m_SideContacts[1].m_nRow, 1);
         ASSERT_EQ(z.GetColumn(0).GetLayer(0).m_Labels.size(), 1u);
         EXPECT_EQ(z.GetColumn(0).GetLayer(0).m_Labels[0].m_strText, "sub");
     }},
    {"a free-style user macro on two rows, the second with one more variable",
     {{"macro_twice.layer", kFreeStyleMacroTwice}},
     [](const CZSegment& z) {
         const CMacroParamSet& second = z.GetColumn(0).GetLayer(1).m_Material.m_Bulk;
         EXPECT_EQ(second.m_strName, "myalloy");
         EXPECT_EQ(second.m_dVar[0], 0.1);
         EXPECT_EQ(second.m_dVar[1], 0.7);
     }},
    {"an old-style and an active-layer user macro on two rows, the second with more variables",
     {{"macros_twice.layer", kOldStyleAndActiveMacroTwice}},
     [](const CZSegment& z) {
         const CLayerMaterial& second = z.GetColumn(0).GetLayer(1).m_Material;
         EXPECT_EQ(second.m_Bulk.m_dVar[1], 0.7);
         EXPECT_EQ(second.m_Active->m_dVar[0], 0.4);
         EXPECT_EQ(second.m_Active->m_dVar[1], 0.2);
     }},
    {"contact types in capitals",
     {{"capital_types.layer", kCapitalContactTypes}},
     [](const CZSegment& z) {
         ASSERT_EQ(z.GetColumn(0).m_Contacts.GetTopCount(), 1);
         EXPECT_EQ(z.GetColumn(0).m_Contacts.Top(0).m_strType, "Ohmic");
         ASSERT_EQ(z.m_SideContacts.size(), 1u);
         ASSERT_EQ(z.m_SideContacts[0].m_Contacts.size(), 1u);
         EXPECT_EQ(z.m_SideContacts[0].m_Contacts[0].m_strType, "Ohmic");
     }},
    {"a column without its number under the file's header",
     {{"unnumbered.layer", kUnnumberedColumn}},
     [](const CZSegment& z) {
         ASSERT_EQ(z.GetColumnCount(), 1);
         EXPECT_EQ(z.GetColumn(0).m_Size.m_fLowerWidth, 2.0f);
         EXPECT_EQ(z.GetColumn(0).GetLayersInUse(), 1);
     }},
    {"a side contact before the first row",
     {{"early_contact.layer", kSideContactBeforeTheRows}},
     [](const CZSegment& z) {
         ASSERT_EQ(z.m_SideContacts.size(), 1u);
         EXPECT_EQ(z.m_SideContacts[0].m_nRow, -1);
         ASSERT_EQ(z.m_SideContacts[0].m_Contacts.size(), 1u);
         EXPECT_EQ(z.m_SideContacts[0].m_Contacts[0].m_nContactNum, 3);
         EXPECT_EQ(z.m_SideContacts[0].m_Contacts[0].m_fTo, 1.0f);
     }},
    {"statements in capitals",
     {{"capitals.layer", kUpperCase}},
     [](const CZSegment& z) {
         EXPECT_EQ(z.GetColumnCount(), 1);
         ASSERT_EQ(z.GetColumn(0).GetLayersInUse(), 2);
         EXPECT_EQ(z.GetColumn(0).GetLayer(0).m_Material.m_Bulk.m_strName, "inp");
         EXPECT_EQ(z.GetColumn(0).GetLayer(1).m_fHeight, 0.5f);
         EXPECT_TRUE(z.m_SideContacts.empty());
     },
     true},
};

// A document in the layer builder with the macro list the program starts with, to which each open
// adds the macros of the file as the program does.
class HandWrittenFileDocument : public DocFixture {
protected:
    HandWrittenFileDocument() : macros(LoadShippedMacroLibraries())
    {
        FillLayerParamFlags();
        app.mode3d = false;
        app.DeriveFileMacros(macros);
        doc().SetMacroList(&macros);
    }

    // Opens the file; the messages it shows are answered and kept in `shown`.
    bool Open(const std::string& path, bool mayReport)
    {
        prompts.AllowUnscripted(mayReport);
        const bool opened = doc().OnOpenDocument(path);
        prompts.AllowUnscripted(false);
        return opened;
    }

    CMacroList macros;
    TempFolder folder;
};

class HandWrittenSaves : public HandWrittenFileDocument, public ::testing::WithParamInterface<HandWrittenSave> {
protected:
    std::string Stage() const
    {
        for (const auto& file : GetParam().files)
            folder.Write(file.first, file.second);
        return folder.File(GetParam().files.front().first);
    }

    void SaveWithoutAnEdit()
    {
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }

    void ExpectFilesAsWritten() const
    {
        for (const auto& file : GetParam().files)
            EXPECT_EQ(FileBytes(folder.File(file.first)), file.second) << file.first;
    }
};

}  // namespace

TEST_P(HandWrittenSaves, OpenAsWritten)
{
    ASSERT_TRUE(Open(Stage(), GetParam().mayReportAtOpen));
    if (!GetParam().mayReportAtOpen) {
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }
    GetParam().expectRecords(Seg(0));
}

TEST_P(HandWrittenSaves, SavedWithoutAnEditTheyKeepTheirBytesAndRecords)
{
    const std::string path = Stage();
    ASSERT_TRUE(Open(path, GetParam().mayReportAtOpen));
    const CZSegment opened = Seg(0);
    prompts.Clear();

    SaveWithoutAnEdit();
    ExpectFilesAsWritten();

    // The saved file opens as the same device, and a second save of it changes nothing either.
    ASSERT_TRUE(Open(path, GetParam().mayReportAtOpen));
    ExpectSameZSegment(opened, Seg(0));
    prompts.Clear();
    SaveWithoutAnEdit();
    ExpectFilesAsWritten();
}

INSTANTIATE_TEST_SUITE_P(HandWritten, HandWrittenSaves, ::testing::ValuesIn(kCases));

namespace {

struct ForeignFile {
    const char* name;
    const char* text;
    const char* reason;  // the second line of the message, after the path
};

void PrintTo(const ForeignFile& c, std::ostream* os) { *os << c.name; }

const ForeignFile kForeignFiles[] = {
    {"flare1.gain", "$ gain of the active layer\r\ngain_model model=quantum_well temperature=300 wells=2\r\n",
     "it holds no device; a device is read from a \".layer\" file or a \".sol\" deck."},
    {"notes.txt", "anything\r\n", "it holds no device; a device is read from a \".layer\" file or a \".sol\" deck."},
    {"empty.txt", "", "the file is empty."},
};

class ForeignFiles : public HandWrittenFileDocument, public ::testing::WithParamInterface<ForeignFile> {};

}  // namespace

TEST_P(ForeignFiles, AreRefusedWithTheDeviceOnScreenKept)
{
    const std::string device = folder.Write("tab_layer.layer", kTabAfterLayer);
    ASSERT_TRUE(Open(device, false));
    const CZSegment onScreen = Seg(0);
    const int macroCount = macros.GetCount();

    const std::string path = folder.Write(GetParam().name, GetParam().text);
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnOpenDocument(path));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"File data error!\n" + path + ": " + GetParam().reason});
    EXPECT_EQ(doc().GetPathName(), device);
    EXPECT_EQ(g_nZSegCount, 1);
    ExpectSameZSegment(onScreen, Seg(0));
    EXPECT_EQ(macros.GetCount(), macroCount);
}

INSTANTIATE_TEST_SUITE_P(HandWritten, ForeignFiles, ::testing::ValuesIn(kForeignFiles));

// A contact layer of a contact macro the list does not know ("contact_p", old-style: its values
// without symbols) keeps its macro name, contact number and type through a save. The number is
// written as the whole number the contacts take it as, the statement in the layout the writer gives
// contact statements, and the open says so; the saved file saves to the same bytes.
TEST_F(HandWrittenFileDocument, AContactLayerOfAnUnknownContactMacroKeepsItsNumberAndType)
{
    const std::string path = folder.Write("contact_p.layer", Lines({
                                                                 "begin_layer",
                                                                 "rotation angle=0.00",
                                                                 "column column_num=1 w=2 mesh_num=4 r=1",
                                                                 "layer_mater macro_name=contact_p column_num=1 "
                                                                 "contact_num=2.9 contact_type=schottky",
                                                                 "layer d=1 n=4 r=1",
                                                                 "end_layer",
                                                             }));
    const std::string saved = Lines({
        "begin_layer",
        "rotation angle=0.00",
        "column column_num=1 w=2 mesh_num=4 r=1",
        "layer_mater macro_name=contact_p column_num=1 contact_num=2 &&",
        "   contact_type=schottky",
        "layer d=1 n=4 r=1",
        "end_layer",
    });
    auto expectContact = [&](double number) {
        const CMacroParamSet& bulk = Seg(0).GetColumn(0).GetLayer(0).m_Material.m_Bulk;
        EXPECT_EQ(bulk.m_strName, "contact_p_old_style");
        EXPECT_EQ(bulk.m_dVar[0], number);
        EXPECT_EQ(bulk.m_dVar[1], 1.0);
    };
    // The open names the fraction the save leaves out; the file the save writes opens silently.
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(Open(path, false));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Some statements are not read as they are written:\n" + path +
                                                        ", line 4: layer_mater (read as layer_mater contact_num=2)"});
    prompts.Clear();
    expectContact(2.9);
    for (int save = 0; save < 2; ++save) {
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(FileBytes(path), saved);
        ASSERT_TRUE(Open(path, false));
        expectContact(2.0);
    }
}
