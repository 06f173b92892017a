// The material page without its window: what it starts from in each edit mode, the two lists,
// committing a macro (parameter dialog, "No Parameter", the contact dialog) and the grading choice
// with its dialog, all as seen in the edit layer.

#include "MaterialDialogsScript.h"
#include "model/ProcessState.h"
#include "sheets/LayerBulkActive.h"
#include "support/ScriptedPrompts.h"
#include "textfiles/MacroLibrary.h"
#include "textfiles/MacroList.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

using Vars = std::array<double, 6>;
using Names = std::vector<std::string>;

// This is the style tag ParseMacroText is given for free-style definitions; "old" marks the
// old-style ones. The page's style switch picks which of the two sets a list shows.
const char kFree[] = "[free-style]";

// Bulk and active macros of both styles, one of four and one of seven variables, one without
// variables, an invalid definition and the built-in contact macro (old and free style).
CMacroList TestMacros()
{
    // Definitions are parsed in this order, and the page lists show them in the same order.
    // "broken" gives var1 and var2 no value, and the lists leave it out.
    CMacroList list;
    list.ParseMacroText("$  load_macro name=gaas mater=#m var1=#strain var_symbol1=strain", kFree);
    list.ParseMacroText("$  load_macro name=algaas mater=#m var1=#x var2=#temper", "old");
    list.ParseMacroText("$  get_active_layer name=qw mater=#m var1=#width var2=#depth", kFree);
    list.ParseMacroText("$  load_macro name=quad mater=#m var1=#a var2=#b var3=#c var4=#d", kFree);
    list.ParseMacroText("$  load_macro name=broken mater=#m var1 var2", kFree);
    list.ParseMacroText("$  get_active_layer name=well mater=#m var1=#w", "old");
    list.ParseMacroText(
        "$  load_macro name=seven mater=#m var1=#p1 var2=#p2 var3=#p3 var4=#p4 var5=#p5 var6=#p6 var7=#p7", kFree);
    list.ParseMacroText("$  load_macro name=flat mater=#m", kFree);
    CMacroLibrary contact;
    contact.AddContactMacro();
    // The contact macro is appended last, so it comes after every parsed definition in the bulk
    // lists of both styles.
    list.AddAll(contact.GetMacroList());
    return list;
}

// Both overloads take the first six values, the number Vars holds.
Vars VarsOf(const CMacroParamSet& set) { return {set.m_dVar[0], set.m_dVar[1], set.m_dVar[2], set.m_dVar[3], set.m_dVar[4], set.m_dVar[5]}; }
Vars VarsOf(const CMacroParamDlg& dialog) { return {dialog.m_dValue[0], dialog.m_dValue[1], dialog.m_dValue[2], dialog.m_dValue[3], dialog.m_dValue[4], dialog.m_dValue[5]}; }

void SetVars(CMacroParamSet& set, const Vars& vars) { std::copy(vars.begin(), vars.end(), set.m_dVar); }

// The fixture's edit layer has bulk "gaas" {0.5}, active "qw" {8, 0.2} and grading on variable 2,
// "-x", from 0.1 to 0.3. ResetProcessState runs before this setup and again in the destructor, so
// each test starts from these values alone.
class MaterialPage : public ::testing::Test {
protected:
    MaterialPage() : macros(TestMacros())
    {
        ResetProcessState();
        CLayerMaterial& material = g_EditLayer.m_Material;
        material.m_Bulk.m_strName = "gaas";
        SetVars(material.m_Bulk, {0.5, 0, 0, 0, 0, 0});
        material.m_Active.Edit().m_strName = "qw";
        SetVars(material.m_Active.Edit(), {8, 0.2, 0, 0, 0, 0});
        // Braced in the order grade variable, direction, from, to, as the checks below read them
        // back.
        material.m_Grading = {2, "-x", 0.1f, 0.3f};
    }
    ~MaterialPage() override { ResetProcessState(); }

    // The page constructed in edit mode `mode` and opened.
    CLayerBulkActive& Open(int mode)
    {
        // The mode is set before construction and OnInitPage. Modes 1 and 2 replace the layer's
        // material there, while mode 3 keeps it.
        g_nLayerEditMode = mode;
        page = std::make_unique<CLayerBulkActive>();
        page->SetMacroList(&macros);
        page->SetDialogs(&dialogs);
        // The callback counts the times the page reports that a contact was stored. Only the
        // contact dialog path increases contactMarks.
        page->SetContactStored([this] { ++contactMarks; });
        page->OnInitPage();
        return *page;
    }
    const CLayerMaterial& Material() const { return g_EditLayer.m_Material; }

    // Members are destroyed in reverse order, so `page` goes first while the macro list and the
    // dialog script it points to still exist.
    CMacroList macros;
    MaterialDialogsScript dialogs;
    ScriptedPrompts prompts;
    std::unique_ptr<CLayerBulkActive> page;
    int contactMarks = 0;
};

}  // namespace

// ---- starting values ----

TEST_F(MaterialPage, NewColumnsAndLayersStartAsAlgaasWithoutActiveMacroOrGrading)
{
    // Both new-column and new-layer modes reset the layer to "algaas" with zero values, the "void"
    // active macro and no grading ("+y", 0 to 0). The bulk name and grading are set back each pass
    // so the second mode is also seen changing them.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        g_EditLayer.m_Material.m_Bulk.m_strName = "gaas";
        g_EditLayer.m_Material.m_Grading = {2, "-x", 0.1f, 0.3f};
        CLayerBulkActive& p = Open(mode);
        EXPECT_EQ(Material().m_Bulk.m_strName, "algaas");
        EXPECT_EQ(VarsOf(Material().m_Bulk), Vars{});
        EXPECT_EQ(Material().m_Active->m_strName, "void");
        EXPECT_EQ(VarsOf(*Material().m_Active), Vars{});
        EXPECT_EQ(Material().m_Grading->m_nGradeVar, 0);
        EXPECT_EQ(Material().m_Grading->m_strDirection, "+y");
        EXPECT_EQ(Material().m_Grading->m_fGradeFrom, 0.0f);
        EXPECT_EQ(Material().m_Grading->m_fGradeTo, 0.0f);
        EXPECT_EQ(p.m_strBulkName, "algaas");
        EXPECT_EQ(p.m_strActiveName, "void");
        EXPECT_EQ(p.m_nGradingChoice, 0);
        EXPECT_EQ(p.m_nGradingInForce, 0);
    }
}

// In mode 3 the page shows "algaas" with the old-style box ticked for "algaas_old_style". "void
// macro" is shown as "void", and variable 2 becomes grading choice 2. The layer keeps its stored
// names until something is committed.
TEST_F(MaterialPage, AModifiedLayerShowsItsNamesWithoutStyleSuffixOrVoidFormAndItsGrading)
{
    g_EditLayer.m_Material.m_Bulk.m_strName = "algaas_old_style";
    g_EditLayer.m_Material.m_Active.Edit().m_strName = "void macro";
    CLayerBulkActive& p = Open(3);
    EXPECT_EQ(p.m_strBulkName, "algaas");
    EXPECT_EQ(p.m_bOldStyle[CLayerBulkActive::BULK], 1);
    EXPECT_EQ(p.m_strActiveName, "void");
    EXPECT_EQ(p.m_bOldStyle[CLayerBulkActive::ACTIVE], 0);
    EXPECT_EQ(p.m_nGradingChoice, 2);
    EXPECT_EQ(p.m_nGradingInForce, 2);
    EXPECT_EQ(Material().m_Bulk.m_strName, "algaas_old_style") << "opening changes nothing";
    EXPECT_EQ(p.m_BulkDlg.m_nKind, CMacroParamDlg::BULK);
    EXPECT_EQ(p.m_ActiveDlg.m_nKind, CMacroParamDlg::ACTIVE);
}

// The free bulk list is "void" plus gaas, quad, seven, flat and contact, in definition order. The
// active macro qw and the invalid "broken" are not in it. Old style shows only algaas and contact.
// The active lists hold qw (free) or well (old). Switching back to free restores the six bulk
// entries.
TEST_F(MaterialPage, TheListsHoldVoidAndTheValidDefinitionsOfTheirKindAndStyleInListOrder)
{
    CLayerBulkActive& p = Open(3);
    EXPECT_EQ(p.GetListEntries(CLayerBulkActive::BULK), (Names{"void", "gaas", "quad", "seven", "flat", "contact"}));
    EXPECT_EQ(p.GetListEntries(CLayerBulkActive::ACTIVE), (Names{"void", "qw"}));
    p.OnStyle(CLayerBulkActive::BULK, true);
    EXPECT_EQ(p.GetListEntries(CLayerBulkActive::BULK), (Names{"void", "algaas", "contact"}));
    p.OnStyle(CLayerBulkActive::ACTIVE, true);
    EXPECT_EQ(p.GetListEntries(CLayerBulkActive::ACTIVE), (Names{"void", "well"}));
    p.OnStyle(CLayerBulkActive::BULK, false);
    EXPECT_EQ(p.GetListEntries(CLayerBulkActive::BULK).size(), 6u);
}

// Choosing an entry only changes the page's name box. The layer keeps "gaas" until CommitMacro or
// ApplyShownMacros.
TEST_F(MaterialPage, AListSelectionAloneChangesOnlyThePagesName)
{
    CLayerBulkActive& p = Open(3);
    p.OnListSelection(CLayerBulkActive::BULK, "quad");
    EXPECT_EQ(p.m_strBulkName, "quad");
    EXPECT_EQ(Material().m_Bulk.m_strName, "gaas");
}

// ---- committing a macro ----

namespace {

struct CommitCase {
    const char* name;
    CLayerBulkActive::Macro list;
    const char* entry;
    bool oldStyle;
    // The dialog's answer: -1 not expected to open, 0 Cancel, 1 OK with the values below.
    int answer;
    Vars typed;
    // What the dialog opened with, when it opened.
    const char* dialogName;
    Vars seeded;
    // What the layer holds afterwards.
    const char* layerName;
    Vars layerVars;
    bool noParameter;
};

void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.name; }

class CommittingAMacro : public MaterialPage, public ::testing::WithParamInterface<CommitCase> {};

// Each case starts from the fixture's layer. The same macro seeds the dialog with the layer's
// values, and another macro seeds it with zeros. Old-style picks get "_old_style" back. Void, a
// macro without variables and an unknown name ("inp") open no dialog, show "No Parameter" and keep
// the values. Void is stored as "void macro".
const CommitCase kCommits[] = {
    {"the same macro again opens with the layer's values", CLayerBulkActive::BULK, "gaas", false, 1,
     {0.7, 0, 0, 0, 0, 0}, "gaas", {0.5, 0, 0, 0, 0, 0}, "gaas", {0.7, 0, 0, 0, 0, 0}, false},
    {"another macro opens with zeros", CLayerBulkActive::BULK, "quad", false, 1, {1, 2, 3, 4, 0, 0}, "quad", {},
     "quad", {1, 2, 3, 4, 0, 0}, false},
    {"cancel changes nothing", CLayerBulkActive::BULK, "quad", false, 0, {1, 2, 3, 4, 0, 0}, "quad", {}, "gaas",
     {0.5, 0, 0, 0, 0, 0}, false},
    {"an old-style name gets its suffix back", CLayerBulkActive::BULK, "algaas", true, 1, {0.3, 300, 0, 0, 0, 0},
     "algaas_old_style", {}, "algaas_old_style", {0.3, 300, 0, 0, 0, 0}, false},
    {"void has no parameters", CLayerBulkActive::BULK, "void", false, -1, {}, nullptr, {}, "void macro",
     {0.5, 0, 0, 0, 0, 0}, true},
    {"a macro without variables", CLayerBulkActive::BULK, "flat", false, -1, {}, nullptr, {}, "flat",
     {0.5, 0, 0, 0, 0, 0}, true},
    {"a name the list does not know", CLayerBulkActive::BULK, "inp", false, -1, {}, nullptr, {}, "inp",
     {0.5, 0, 0, 0, 0, 0}, true},
    {"the active macro again", CLayerBulkActive::ACTIVE, "qw", false, 1, {9, 0.25, 0, 0, 0, 0}, "qw",
     {8, 0.2, 0, 0, 0, 0}, "qw", {9, 0.25, 0, 0, 0, 0}, false},
    {"an old-style active macro", CLayerBulkActive::ACTIVE, "well", true, 1, {4, 0, 0, 0, 0, 0},
     "well_old_style", {}, "well_old_style", {4, 0, 0, 0, 0, 0}, false},
    {"void as active macro", CLayerBulkActive::ACTIVE, "void", false, -1, {}, nullptr, {}, "void macro",
     {8, 0.2, 0, 0, 0, 0}, true},
};

}  // namespace

TEST_P(CommittingAMacro, StoresTheNameAndTheDialogsValuesInTheLayer)
{
    const CommitCase& c = GetParam();
    CLayerBulkActive& p = Open(3);
    // The style is set before the selection because it decides whether the stored name gets the
    // "_old_style" suffix.
    p.OnStyle(c.list, c.oldStyle);
    p.OnListSelection(c.list, c.entry);
    if (c.answer >= 0) {
        // The scripted dialog takes the case's typed values and ends with OK only when the answer
        // is 1. Capturing `c` by reference is fine because the parameter outlives the call.
        dialogs.macroSteps.push_back([&c](CMacroParamDlg& dialog) {
            std::copy(c.typed.begin(), c.typed.end(), dialog.m_dValue);
            return c.answer == 1;
        });
    }
    if (c.noParameter)
        prompts.AnswerNext(IDOK);
    p.CommitMacro(c.list);

    const CMacroParamSet& layer = c.list == CLayerBulkActive::BULK ? Material().m_Bulk : *Material().m_Active;
    EXPECT_EQ(layer.m_strName, c.layerName);
    EXPECT_EQ(VarsOf(layer), c.layerVars);
    // This is an ASSERT so that macroRuns[0] is only read when a dialog ran.
    ASSERT_EQ(dialogs.macroRuns.size(), c.answer >= 0 ? 1u : 0u);
    if (c.answer >= 0) {
        EXPECT_EQ(dialogs.macroRuns[0].m_strName, c.dialogName);
        EXPECT_EQ(dialogs.macroRuns[0].m_nKind, c.list);
        EXPECT_EQ(VarsOf(dialogs.macroRuns[0]), c.seeded);
    }
    EXPECT_EQ(prompts.Texts(), c.noParameter ? Names{"No Parameter"} : Names{});
    EXPECT_EQ(contactMarks, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommittingAMacro, ::testing::ValuesIn(kCommits));

// ---- the contact macro ----

TEST_F(MaterialPage, ContactOpensTheContactDialogWithItsDefaultsForALayerThatWasNoContact)
{
    // For a layer that was not a contact, the dialog opens with contact 1, "ohmic" and a -9999
    // barrier. Its answers are stored as six values: contact number 3, then 1.0 standing for
    // "schottky", the barrier 0.8, and a fourth value left at -9999. The last two values are zero.
    CLayerBulkActive& p = Open(3);
    p.OnListSelection(CLayerBulkActive::BULK, "contact");
    dialogs.contactSteps.push_back([](CContactParamDlg& dialog) {
        dialog.m_nContactNum = 3;
        dialog.m_strType = "schottky";
        dialog.m_dBarrier = 0.8;
        return true;
    });
    p.CommitMacro(CLayerBulkActive::BULK);
    ASSERT_EQ(dialogs.contactRuns.size(), 1u);
    EXPECT_EQ(dialogs.contactRuns[0].m_nContactNum, 1);
    EXPECT_EQ(dialogs.contactRuns[0].m_strType, "ohmic");
    EXPECT_EQ(dialogs.contactRuns[0].m_dBarrier, -9999.0);
    EXPECT_EQ(Material().m_Bulk.m_strName, "contact");
    EXPECT_EQ(VarsOf(Material().m_Bulk), (Vars{3, 1.0, 0.8, -9999.0, 0, 0}));
    EXPECT_EQ(contactMarks, 1);
    EXPECT_TRUE(dialogs.macroRuns.empty());
}

// Seeding reads the stored values back: 4 is the contact number, 1.0 gives "schottky" and 4.5 is
// the work function. Cancel leaves all six values, including the trailing 7, 7, and does not call
// the callback.
TEST_F(MaterialPage, AContactLayerSeedsTheContactDialogAndCancelLeavesItAlone)
{
    g_EditLayer.m_Material.m_Bulk.m_strName = "contact";
    SetVars(g_EditLayer.m_Material.m_Bulk, {4, 1.0, -9999.0, 4.5, 7, 7});
    CLayerBulkActive& p = Open(3);
    EXPECT_EQ(p.m_strBulkName, "contact");
    dialogs.contactSteps.push_back([](CContactParamDlg& dialog) {
        dialog.m_nContactNum = 9;
        return false;
    });
    p.CommitMacro(CLayerBulkActive::BULK);
    ASSERT_EQ(dialogs.contactRuns.size(), 1u);
    EXPECT_EQ(dialogs.contactRuns[0].m_nContactNum, 4);
    EXPECT_EQ(dialogs.contactRuns[0].m_strType, "schottky");
    EXPECT_EQ(dialogs.contactRuns[0].m_dWorkFunction, 4.5);
    EXPECT_EQ(VarsOf(Material().m_Bulk), (Vars{4, 1.0, -9999.0, 4.5, 7, 7}));
    EXPECT_EQ(contactMarks, 0);
}

TEST_F(MaterialPage, ContactOpensTheContactDialogFromTheBulkListOnly)
{
    // The contact dialog opens from the old-style bulk list too, and a cancel there still counts
    // as one run.
    CLayerBulkActive& p = Open(3);
    // In either style of the bulk list.
    p.OnStyle(CLayerBulkActive::BULK, true);
    p.OnListSelection(CLayerBulkActive::BULK, "contact");
    dialogs.contactSteps.push_back([](CContactParamDlg&) { return false; });
    p.CommitMacro(CLayerBulkActive::BULK);
    EXPECT_EQ(dialogs.contactRuns.size(), 1u);

    // The active macro of that name is an ordinary macro of four variables.
    p.OnListSelection(CLayerBulkActive::ACTIVE, "contact");
    // The "contact" active macro goes through the ordinary parameter dialog. The contact dialog
    // run count stays at 1 and the callback is not called.
    dialogs.macroSteps.push_back([](CMacroParamDlg&) { return true; });
    p.CommitMacro(CLayerBulkActive::ACTIVE);
    EXPECT_EQ(dialogs.contactRuns.size(), 1u);
    ASSERT_EQ(dialogs.macroRuns.size(), 1u);
    EXPECT_EQ(dialogs.macroRuns[0].m_strName, "contact");
    EXPECT_EQ(Material().m_Active->m_strName, "contact");
    EXPECT_EQ(contactMarks, 0);
}

// ---- a picked macro at the sheet's OK ----

namespace {

struct PickedCase {
    const char* name;
    CLayerBulkActive::Macro list;
    bool oldStyle;
    const char* entry;  // nullptr: nothing picked
    // What the layer's macro of that list holds after the sheet's OK.
    const char* layerName;
    Vars layerVars;
    int contactMarks;
};

void PrintTo(const PickedCase& c, std::ostream* os) { *os << c.name; }

class ApplyingAPickedMacro : public MaterialPage, public ::testing::WithParamInterface<PickedCase> {};

// The layer is "gaas" {0.5} with the active macro "qw" {8, 0.2}.
const PickedCase kPicked[] = {
    {"another macro comes in with the zeros its dialog starts from", CLayerBulkActive::BULK, false, "quad", "quad",
     {}, 0},
    {"nothing picked changes nothing", CLayerBulkActive::BULK, false, nullptr, "gaas", {0.5, 0, 0, 0, 0, 0}, 0},
    {"the layer's own macro keeps its values", CLayerBulkActive::BULK, false, "gaas", "gaas", {0.5, 0, 0, 0, 0, 0},
     0},
    {"an old-style pick gets its suffix", CLayerBulkActive::BULK, true, "algaas", "algaas_old_style", {}, 0},
    {"void keeps the values", CLayerBulkActive::BULK, false, "void", "void macro", {0.5, 0, 0, 0, 0, 0}, 0},
    {"a macro without variables keeps the values", CLayerBulkActive::BULK, false, "flat", "flat",
     {0.5, 0, 0, 0, 0, 0}, 0},
    {"an old-style active macro", CLayerBulkActive::ACTIVE, true, "well", "well_old_style", {}, 0},
    {"void as active macro", CLayerBulkActive::ACTIVE, false, "void", "void macro", {8, 0.2, 0, 0, 0, 0}, 0},
};

}  // namespace

// ApplyShownMacros is what the sheet's OK uses. It stores the shown name without any dialog or
// message. A different macro comes in with zeros, while the layer's own macro, void and a macro
// without variables keep the values. An old-style pick gains its suffix, and nothing picked
// changes nothing. The list not named by the case is left as it was.
TEST_P(ApplyingAPickedMacro, GivesTheLayerWhatTheNameBoxShowsWithoutDialogOrMessage)
{
    const PickedCase& c = GetParam();
    CLayerBulkActive& p = Open(3);
    p.OnStyle(c.list, c.oldStyle);
    if (c.entry)
        p.OnListSelection(c.list, c.entry);
    EXPECT_TRUE(p.ApplyShownMacros());
    const CMacroParamSet& layer = c.list == CLayerBulkActive::BULK ? Material().m_Bulk : *Material().m_Active;
    EXPECT_EQ(layer.m_strName, c.layerName);
    EXPECT_EQ(VarsOf(layer), c.layerVars);
    const CMacroParamSet& other = c.list == CLayerBulkActive::BULK ? *Material().m_Active : Material().m_Bulk;
    EXPECT_EQ(other.m_strName, c.list == CLayerBulkActive::BULK ? "qw" : "gaas") << "the other list is left alone";
    EXPECT_EQ(contactMarks, c.contactMarks);
    EXPECT_TRUE(dialogs.macroRuns.empty());
    EXPECT_TRUE(dialogs.contactRuns.empty());
    EXPECT_TRUE(prompts.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyingAPickedMacro, ::testing::ValuesIn(kPicked));

TEST_F(MaterialPage, APickedContactRunsTheContactDialogAtOkAndCancelKeepsEverything)
{
    // Its values reach every contact of its number: defaults the user never saw would overwrite them.
    CLayerBulkActive& p = Open(3);
    // "contact" is the one pick that opens a dialog at OK. Cancelling makes ApplyShownMacros
    // return false and keeps gaas {0.5} and the callback count at 0.
    p.OnListSelection(CLayerBulkActive::BULK, "contact");
    dialogs.contactSteps.push_back([](CContactParamDlg&) { return false; });
    EXPECT_FALSE(p.ApplyShownMacros());
    EXPECT_EQ(Material().m_Bulk.m_strName, "gaas");
    EXPECT_EQ(VarsOf(Material().m_Bulk), (Vars{0.5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(contactMarks, 0);

    // The next OK asks again; the values given there are the layer's.
    dialogs.contactSteps.push_back([](CContactParamDlg& dialog) {
        dialog.m_nContactNum = 2;
        dialog.m_strType = "schottky";
        dialog.m_dWorkFunction = 4.5;
        return true;
    });
    // The layer is still not a contact, so the second run is seeded with the defaults again (1,
    // "ohmic"). The typed values are stored: 2, 1.0 for schottky, the untouched -9999 barrier and
    // the work function 4.5. The callback runs once.
    EXPECT_TRUE(p.ApplyShownMacros());
    ASSERT_EQ(dialogs.contactRuns.size(), 2u);
    EXPECT_EQ(dialogs.contactRuns[1].m_nContactNum, 1);
    EXPECT_EQ(dialogs.contactRuns[1].m_strType, "ohmic");
    EXPECT_EQ(Material().m_Bulk.m_strName, "contact");
    EXPECT_EQ(VarsOf(Material().m_Bulk), (Vars{2, 1.0, -9999.0, 4.5, 0, 0}));
    EXPECT_EQ(contactMarks, 1);
    EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(MaterialPage, ACommitSettlesThePickWhetherItsDialogEndsWithOkOrCancel)
{
    // After a commit ends in OK, the next Apply does not re-apply the zeros a new "quad" would
    // get, so the typed 3.0 survives.
    CLayerBulkActive& p = Open(3);
    p.OnListSelection(CLayerBulkActive::BULK, "quad");
    dialogs.macroSteps.push_back([](CMacroParamDlg& dialog) {
        dialog.m_dValue[2] = 3.0;
        return true;
    });
    p.CommitMacro(CLayerBulkActive::BULK);
    p.ApplyShownMacros();
    EXPECT_EQ(Material().m_Bulk.m_strName, "quad");
    EXPECT_EQ(VarsOf(Material().m_Bulk), (Vars{0, 0, 3.0, 0, 0, 0}));

    // A pick whose dialog was cancelled: Cancel changes nothing, also at OK.
    p.OnListSelection(CLayerBulkActive::BULK, "gaas");
    dialogs.macroSteps.push_back([](CMacroParamDlg&) { return false; });
    p.CommitMacro(CLayerBulkActive::BULK);
    p.ApplyShownMacros();
    EXPECT_EQ(Material().m_Bulk.m_strName, "quad");
    EXPECT_EQ(VarsOf(Material().m_Bulk), (Vars{0, 0, 3.0, 0, 0, 0}));

    // A pick after that is applied again.
    p.OnListSelection(CLayerBulkActive::BULK, "gaas");
    p.ApplyShownMacros();
    EXPECT_EQ(Material().m_Bulk.m_strName, "gaas");
    EXPECT_EQ(VarsOf(Material().m_Bulk), Vars{});
}

TEST_F(MaterialPage, AContactLayerThatShowsContactKeepsItsValuesAtOk)
{
    // The layer is a contact, and the page shows "contact" again after a detour through gaas.
    // Apply keeps the stored values and does not call the contact callback.
    g_EditLayer.m_Material.m_Bulk.m_strName = "contact";
    SetVars(g_EditLayer.m_Material.m_Bulk, {4, 1.0, -9999.0, 4.5, 0, 0});
    CLayerBulkActive& p = Open(3);
    p.OnListSelection(CLayerBulkActive::BULK, "gaas");
    p.OnListSelection(CLayerBulkActive::BULK, "contact");
    p.ApplyShownMacros();
    EXPECT_EQ(Material().m_Bulk.m_strName, "contact");
    EXPECT_EQ(VarsOf(Material().m_Bulk), (Vars{4, 1.0, -9999.0, 4.5, 0, 0}));
    EXPECT_EQ(contactMarks, 0);
}

// ---- grading ----

namespace {

struct GradingCase {
    const char* name;
    int choice;
    // The dialog's answer: -1 not expected to open, 0 Cancel, 1 OK with from, to and direction.
    int answer;
    float from, to;
    int direction;
    // What the dialog opened with.
    int slot;
    float seededFrom, seededTo;
    int seededDirection;
    // What the layer and the page hold afterwards.
    CLayerGrading layer;
    int pageChoice;
};

void PrintTo(const GradingCase& c, std::ostream* os) { *os << c.name; }

class ChoosingAGrading : public MaterialPage, public ::testing::WithParamInterface<GradingCase> {};

// The layer starts graded in variable 2, "-x", from 0.1 to 0.3.
const GradingCase kGradings[] = {
    {"none clears the grading", 0, -1, 0, 0, 0, 0, 0, 0, 0, {0, "+y", 0.0f, 0.0f}, 0},
    {"the same variable keeps its values", 2, 1, 0.2f, 0.4f, 3, 1, 0.1f, 0.3f, 1, {2, "-y", 0.2f, 0.4f}, 2},
    {"another variable starts from +y and zeros", 3, 1, 0.5f, 0.6f, 0, 2, 0.0f, 0.0f, 2, {3, "+x", 0.5f, 0.6f}, 3},
    {"no direction chosen keeps the direction", 2, 1, 0.2f, 0.4f, -1, 1, 0.1f, 0.3f, 1, {2, "-x", 0.2f, 0.4f}, 2},
    {"cancel gives the old grading back", 4, 0, 0.9f, 0.9f, 0, 3, 0.0f, 0.0f, 2, {2, "-x", 0.1f, 0.3f}, 2},
};

}  // namespace

// The cases trace as follows. Choice 0 clears the grading without a dialog. Choice 2, the layer's
// own variable, seeds 0.1, 0.3 and direction 1 ("-x"), and the returned 3 gives "-y". Choice 3
// seeds zeros and direction 2 ("+y"), and the returned 0 gives "+x". A returned -1 keeps "-x".
// Cancel on choice 4 restores the old grading and puts the page back to choice 2.
TEST_P(ChoosingAGrading, SetsTheLayersGradingThroughTheDialog)
{
    const GradingCase& c = GetParam();
    CLayerBulkActive& p = Open(3);
    if (c.answer >= 0) {
        dialogs.gradingSteps.push_back([&c](CCompositionGradingDlg& dialog) {
            dialog.m_fFrom = c.from;
            dialog.m_fTo = c.to;
            dialog.m_nDirection = c.direction;
            return c.answer == 1;
        });
    }
    // The page choice and the choice in force end the same after each case, because cancel returns
    // both to the old choice.
    p.OnGradingChoice(c.choice);
    const CLayerGrading& grading = Material().m_Grading;
    EXPECT_EQ(grading.m_nGradeVar, c.layer.m_nGradeVar);
    EXPECT_EQ(grading.m_strDirection, c.layer.m_strDirection);
    EXPECT_FLOAT_EQ(grading.m_fGradeFrom, c.layer.m_fGradeFrom);
    EXPECT_FLOAT_EQ(grading.m_fGradeTo, c.layer.m_fGradeTo);
    EXPECT_EQ(p.m_nGradingChoice, c.pageChoice);
    EXPECT_EQ(p.m_nGradingInForce, c.pageChoice);
    ASSERT_EQ(dialogs.gradingRuns.size(), c.answer >= 0 ? 1u : 0u);
    if (c.answer >= 0) {
        const CCompositionGradingDlg& opened = dialogs.gradingRuns[0];
        // The slot is the choice minus one. Its parameter ids come in pairs from 30, so slot 1
        // uses 32 and 33, and slot 2 uses 34 and 35.
        EXPECT_EQ(opened.m_nSlot, c.slot);
        EXPECT_EQ(opened.GetFromParamId(), 30 + 2 * c.slot);
        EXPECT_EQ(opened.GetToParamId(), 31 + 2 * c.slot);
        EXPECT_EQ(opened.m_nMode, CCompositionGradingDlg::FOCUS_FROM);
        EXPECT_FLOAT_EQ(opened.m_fFrom, c.seededFrom);
        EXPECT_FLOAT_EQ(opened.m_fTo, c.seededTo);
        EXPECT_EQ(opened.m_nDirection, c.seededDirection);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoosingAGrading, ::testing::ValuesIn(kGradings));

// After grading moves to variable 3, choosing 2 no longer matches the variable in force. The
// second dialog therefore starts from zeros and "+y" (2) instead of the layer's original 0.1 to
// 0.3. The layer ends on variable 2.
TEST_F(MaterialPage, SwitchingToAnotherVariableAndBackStartsEachFromZeros)
{
    CLayerBulkActive& p = Open(3);
    for (int choice : {3, 2}) {
        dialogs.gradingSteps.push_back([](CCompositionGradingDlg& dialog) {
            dialog.m_fFrom = 0.7f;
            return true;
        });
        p.OnGradingChoice(choice);
    }
    ASSERT_EQ(dialogs.gradingRuns.size(), 2u);
    EXPECT_FLOAT_EQ(dialogs.gradingRuns[1].m_fFrom, 0.0f) << "2 after 3 is a new choice again";
    EXPECT_EQ(dialogs.gradingRuns[1].m_nDirection, 2);
    EXPECT_EQ(Material().m_Grading->m_nGradeVar, 2);
}

// ---- the macro parameter dialog ----

namespace {

struct ShownCase {
    const char* macro;
    int kind;
    int shownBoxes;
    Names labels;
    bool sixKept;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.macro; }

class ShowingTheParameterDialog : public MaterialPage, public ::testing::WithParamInterface<ShownCase> {};

const ShownCase kShown[] = {
    {"gaas", CMacroParamDlg::BULK, 1, {"strain", "", "", "", "", ""}, false},
    {"quad", CMacroParamDlg::BULK, 4, {"a", "b", "c", "d", "", ""}, false},
    {"seven", CMacroParamDlg::BULK, 6, {"p1", "p2", "p3", "p4", "p5", "p6"}, true},
    {"qw", CMacroParamDlg::ACTIVE, 2, {"width", "depth", "", "", "", ""}, false},
};

}  // namespace

// The first OnShowWindow call uses "seven" so that every box and the extra marker are filled. The
// test macro then has to hide and clear what it does not use. A macro shows one labelled box per
// variable, up to kValues; seven variables show six boxes plus the marker. Bulk ids start at 10
// and active ids at 20. The dialog's text is the definition's comment.
TEST_P(ShowingTheParameterDialog, LabelsEachShownBoxWithItsOwnVariable)
{
    const ShownCase& c = GetParam();
    CMacroParamDlg dialog;
    dialog.m_nKind = c.kind;
    // What a previous macro left must not stay.
    dialog.m_strName = "seven";
    dialog.OnShowWindow(macros);
    dialog.m_strName = c.macro;
    dialog.OnInitDialog(macros);
    dialog.OnShowWindow(macros);
    for (int i = 0; i < CMacroParamDlg::kValues; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.m_strLabel[i], c.labels[i]);
        EXPECT_EQ(dialog.IsBoxShown(i), i < c.shownBoxes);
        EXPECT_EQ(dialog.GetParamId(i), (c.kind == CMacroParamDlg::BULK ? 10 : 20) + i);
    }
    EXPECT_EQ(dialog.IsSixKeptShown(), c.sixKept);
    CMacroDef def;
    // Find fills `def` and returns whether the name is known. The ASSERT stops the test before
    // GetComment is read from an unfilled definition.
    ASSERT_TRUE(macros.Find(c.macro, def));
    EXPECT_EQ(dialog.m_strMacroText, def.GetComment());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowingTheParameterDialog, ::testing::ValuesIn(kShown));
