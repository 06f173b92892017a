// The layer property sheet's opening and OK processing: what reaches the edit images, the three
// questions, and when the sheet counts as accepted.

#include "MaterialDialogsScript.h"
#include "SheetFixture.h"
#include "textfiles/MacroLibrary.h"
#include "textfiles/MacroList.h"

#include <gtest/gtest.h>

#include <ostream>

using Calls = std::vector<std::string>;

TEST_F(SheetFixture, ConstructionClearsTheContactUpdateMark)
{
    // `mark` is the request's pointer to the update mode, so each change the sheet makes appears
    // in both `mark` and the document's own field.
    int mark = 1;
    request.contactUpdateMode = &mark;
    // A sheet whose Material page stored a contact layer's parameters leaves the mark at 0...
    MaterialDialogsScript dialogs;
    // The one scripted step accepts the contact dialog as it stands.
    dialogs.contactSteps.push_back([](CContactParamDlg&) { return true; });
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::MATERIAL_PAGE});
    sheet->m_MaterialPage.SetDialogs(&dialogs);
    // Picking "contact" and committing the Material page stores a contact layer's parameters; that
    // is what sets the mark to 0 at OK.
    sheet->m_MaterialPage.OnListSelection(CLayerBulkActive::BULK, "contact");
    sheet->m_MaterialPage.CommitMacro(CLayerBulkActive::BULK);
    ASSERT_TRUE(sheet->OnOkPressed());
    ASSERT_EQ(mark, 0);
    ASSERT_EQ(doc().m_nContactUpdateMode, 0);
    // ...and the next sheet clears it.
    OpenSheet(3);
    EXPECT_EQ(mark, -1);
    EXPECT_EQ(doc().m_nContactUpdateMode, -1);
    // A newly opened sheet has not been accepted, whatever the previous sheet did.
    EXPECT_EQ(sheet->m_bAccepted, 0);
    EXPECT_EQ(sheet->m_strCaption, "Modify Layer");
    EXPECT_EQ(sheet->m_strBanner, "Veltrane");
}

TEST_F(SheetFixture, OkWithTheSizePageCollectsItAndAcceptsWithPromptTwo)
{
    OpenSheet(2);
    // One width goes to both the upper and lower width of the edited layer.
    sheet->m_SizePage.m_fHeight = 0.75f;
    sheet->m_SizePage.m_fWidth = 4.0f;
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(sheet->m_bAccepted, 1);
    EXPECT_EQ(window.calls, (Calls{"commit", "end ok"}));
    EXPECT_EQ(views.prompts, std::vector<int>{2});
    EXPECT_FLOAT_EQ(g_EditLayer.m_fHeight, 0.75f);
    EXPECT_FLOAT_EQ(g_EditLayer.m_fUpperWidth, 4.0f);
    EXPECT_FLOAT_EQ(g_EditLayer.m_fLowerWidth, 4.0f);
}

TEST_F(SheetFixture, PagesNeverShownLeaveTheEditImagesAsTheDocumentFilledThem)
{
    g_EditLayer.m_Mesh.m_fRatio = 1.5f;
    g_EditColumn.m_Mesh.m_fRatio = 1.25f;
    // An empty page list means no page was shown. Values put into page members afterwards are not
    // collected: the totals stay 40 and 30, and the height stays 1.0 instead of 9.0.
    OpenSheet(1, {});
    // The column mesh page would start a new column at 3 and 2: it was never opened.
    sheet->m_ColumnMeshPage.m_nTotalXMesh = 3;
    sheet->m_ColumnMeshPage.m_nTotalYMesh = 2;
    sheet->m_SizePage.m_fHeight = 9.0f;
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(g_EditZSegment.m_nTotalXMesh, 40);
    EXPECT_EQ(g_EditZSegment.m_nTotalYMesh, 30);
    EXPECT_EQ(g_EditLayer.m_Mesh.m_nMeshNum, 4);
    EXPECT_FLOAT_EQ(g_EditLayer.m_Mesh.m_fRatio, 1.5f);
    EXPECT_FLOAT_EQ(g_EditColumn.m_Mesh.m_fRatio, 1.25f);
    EXPECT_FLOAT_EQ(g_EditLayer.m_fHeight, 1.0f);
    EXPECT_TRUE(handedBack.empty());
}

TEST_F(SheetFixture, TheColumnMeshPageStartsFromTheZSegmentsTotalsAndHandsItsOwnBack)
{
    OpenSheet(1, {CGeneral::COLUMN_MESH_PAGE, CGeneral::LAYER_MESH_PAGE});
    // The column mesh page starts from the z-segment totals, 40 and 30; only X is changed, so Y is
    // handed back as 30.
    EXPECT_EQ(sheet->m_ColumnMeshPage.m_nTotalXMesh, 40);
    EXPECT_EQ(sheet->m_ColumnMeshPage.m_nTotalYMesh, 30);
    sheet->m_ColumnMeshPage.m_nTotalXMesh = 12;
    sheet->m_ColumnMeshPage.m_nMeshNum = 6;
    sheet->m_ColumnMeshPage.m_fRatio = 1.1f;
    sheet->m_LayerMeshPage.m_nMeshNum = 9;
    sheet->m_LayerMeshPage.m_fRatio = 0.9f;
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(g_EditZSegment.m_nTotalXMesh, 12);
    EXPECT_EQ(g_EditZSegment.m_nTotalYMesh, 30);
    EXPECT_EQ(g_EditColumn.m_Mesh.m_nMeshNum, 6);
    EXPECT_FLOAT_EQ(g_EditColumn.m_Mesh.m_fRatio, 1.1f);
    EXPECT_EQ(g_EditLayer.m_Mesh.m_nMeshNum, 9);
    EXPECT_FLOAT_EQ(g_EditLayer.m_Mesh.m_fRatio, 0.9f);
}

TEST_F(SheetFixture, AValueThePageRefusesKeepsTheSheetOpenAndUnaccepted)
{
    // Two layers share type V1, so a change to one layer's flag is spread to the other at a
    // successful OK.
    MarkVcsel(0, 0, 1, Type("V1"));
    MarkVcsel(1, 0, 0, Type("V1"));
    g_EditLayer = LayerAt(0, 0, 1);
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::VCSEL_PAGE});
    sheet->m_VcselPage.m_nVcselFlag = 0;
    // A refused commit stops OK before any question or spreading; the window only records the
    // commit.
    window.commitAccepts = false;
    EXPECT_FALSE(sheet->OnOkPressed());
    EXPECT_EQ(sheet->m_bAccepted, 0);
    EXPECT_EQ(window.calls, Calls{"commit"});
    EXPECT_TRUE(views.prompts.empty());
    EXPECT_EQ(LayerAt(1, 0, 0).m_nVcselFlag, 1);  // nothing spread to the other layers of the type

    window.commitAccepts = true;
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(LayerAt(1, 0, 0).m_nVcselFlag, 0);
}

TEST_F(SheetFixture, ADopedLayerWithoutConcentrationOrTailAsksForThem)
{
    g_EditLayer.m_Doping.m_strKind = "n";
    g_EditLayer.m_Doping.m_fValue = 1e23f;
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::DOPING_PAGE});
    // An n-doped layer with both concentration and Gaussian tail at 0 triggers the doping
    // question.
    sheet->m_DopingPage.m_fConcentration = 0.0f;
    sheet->m_DopingPage.m_fGaussTail = 0.0f;

    // Yes keeps the sheet open and asks the window to activate a page for the input; the values
    // already collected stay in the edit image.
    prompts.AnswerNext(IDYES);
    EXPECT_FALSE(sheet->OnOkPressed());
    EXPECT_EQ(window.calls, (Calls{"commit", "activate 2 1025"}));
    ASSERT_EQ(prompts.Shown_().size(), 1u);
    EXPECT_EQ(prompts.Shown_()[0].text, "You have not input the doping information.\nPlease input it.Input?");
    EXPECT_EQ(prompts.Shown_()[0].caption, "WARNNING");
    EXPECT_EQ(prompts.Shown_()[0].type, unsigned(MB_YESNO | MB_ICONSTOP));
    EXPECT_EQ(sheet->m_bAccepted, 0);
    EXPECT_FLOAT_EQ(g_EditLayer.m_Doping.m_fValue, 0.0f);  // what was collected stays collected

    // No accepts the sheet as it is.
    prompts.AnswerNext(IDNO);
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(sheet->m_bAccepted, 1);
}

TEST_F(SheetFixture, AnUndopedOrSlightlyDopedLayerIsNotAskedAbout)
{
    // Kind "none" with tail 0, and kind "p" with value 0 and tail 2e-6, are both accepted without
    // a question.
    for (float tail : {0.0f, 2e-6f}) {
        g_EditLayer.m_Doping.m_strKind = tail == 0.0f ? "none" : "p";
        g_EditLayer.m_Doping.m_fValue = 0.0f;
        g_EditLayer.m_Doping.m_fGaussianTail = tail;
        OpenSheet(3);
        EXPECT_TRUE(sheet->OnOkPressed()) << tail;
    }
}

TEST_F(SheetFixture, AnUnsetMeshWithTotalsBelowTwoAsksOncePerTotal)
{
    // With mesh number 0, one question is asked for each total below two; here X is 1 and Y is 0.
    g_EditLayer.m_Mesh.m_nMeshNum = 0;
    g_EditZSegment.m_nTotalXMesh = 1;
    g_EditZSegment.m_nTotalYMesh = 0;
    OpenSheet(3);
    // First OK: No to the X question, then Yes to the Y question, which activates a page and keeps
    // the sheet open after two prompts.
    prompts.AnswerNext(IDNO);
    prompts.AnswerNext(IDYES);
    EXPECT_FALSE(sheet->OnOkPressed());
    EXPECT_EQ(window.calls, (Calls{"commit", "activate 4 1169"}));
    ASSERT_EQ(prompts.Shown_().size(), 2u);
    EXPECT_EQ(prompts.Shown_()[0].text, "Your mesh_number default value is zero,so You\nMust input Total_Mesh_x and "
                                        "Total_Mesh_y value\nor you input a non_zero mesh number!");
    EXPECT_EQ(prompts.Shown_()[0].type, unsigned(MB_YESNO | MB_ICONQUESTION));

    window.calls.clear();
    // Second OK: Yes at the first question stops there and activates a different control.
    prompts.AnswerNext(IDYES);
    EXPECT_FALSE(sheet->OnOkPressed());
    EXPECT_EQ(window.calls, (Calls{"commit", "activate 4 1168"}));

    // Third OK: No twice accepts the sheet, and both totals are raised to 2.
    prompts.AnswerNext(IDNO);
    prompts.AnswerNext(IDNO);
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(g_EditZSegment.m_nTotalXMesh, 2);
    EXPECT_EQ(g_EditZSegment.m_nTotalYMesh, 2);
}

TEST_F(SheetFixture, AVcselLayerWithoutATypeNameIsAskedForOne)
{
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::VCSEL_PAGE});
    sheet->m_VcselPage.m_nVcselFlag = 1;
    sheet->m_VcselPage.m_nCreateMode = CLayerVcsel::NEW_VCSEL;
    // A new VCSEL layer with no type name is asked about; Yes keeps the sheet open.
    prompts.AnswerNext(IDYES);
    EXPECT_FALSE(sheet->OnOkPressed());
    EXPECT_EQ(window.calls, (Calls{"commit", "activate 7 1178"}));
    EXPECT_EQ(prompts.Texts(), Calls{"You have not input the vcsel type.\nPlease input it.Input?"});

    // No accepts, with the VCSEL flag cleared on both the page and the layer, and no VCSEL section
    // added to the document.
    prompts.AnswerNext(IDNO);
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(sheet->m_VcselPage.m_nVcselFlag, 0);
    EXPECT_EQ(g_EditLayer.m_nVcselFlag, 0);
    EXPECT_TRUE(doc().m_VcselSections.empty());
}

TEST_F(SheetFixture, AContactLayerLeavesWithoutGradingOrGrating)
{
    // A bulk named "contact_n" with grading 2 and a present grating leaves OK with both cleared.
    g_EditLayer.m_Material.m_Bulk.m_strName = "contact_n";
    g_EditLayer.m_Material.m_Grading.Edit().m_nGradeVar = 2;
    g_EditLayer.m_Grating.Edit().m_nPresent = 1;
    g_EditLayer.m_Grating.Edit().m_strHiMacro = "gaas";
    g_EditLayer.m_Grating.Edit().m_strHiActiveMacro = "qw";
    g_EditLayer.m_Grating.Edit().m_strLoMacro = "algaas";
    g_EditLayer.m_Grating.Edit().m_strLoActiveMacro = "qw";
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::GRATING_PAGE});
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(g_EditLayer.m_Material.m_Grading->m_nGradeVar, 0);
    EXPECT_EQ(g_EditLayer.m_Grating->m_nPresent, 0);
}

TEST_F(SheetFixture, OkGivesTheLayerTheMacroTheMaterialPageShows)
{
    CMacroList macros;
    // A macro list holding "quad" and the library's contact macro, so the page can offer both.
    macros.ParseMacroText("$  load_macro name=quad mater=#m var1=#a var2=#b", "[free-style]");
    CMacroLibrary contact;
    contact.AddContactMacro();
    macros.AddAll(contact.GetMacroList());
    const struct {
        const char* picked;
        const char* saved;
    } cases[] = {{"quad", "quad"}, {"contact", "contact"}};
    // A picked "contact" opens the contact dialog at OK; the user takes its values.
    MaterialDialogsScript dialogs;
    dialogs.contactSteps.push_back([](CContactParamDlg&) { return true; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        g_EditLayer.m_Material.m_Bulk.m_strName = "gaas";
        g_EditLayer.m_Material.m_Bulk.m_dVar[0] = 0.5;
        g_EditLayer.m_Material.m_Grading.Edit().m_nGradeVar = 1;
        OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::MATERIAL_PAGE});
        CLayerBulkActive& page = sheet->m_MaterialPage;
        page.SetMacroList(&macros);
        page.SetDialogs(&dialogs);
        page.OnInitPage();
        // A single click on the entry: only the name box shows it.
        page.OnListSelection(CLayerBulkActive::BULK, c.picked);
        EXPECT_EQ(g_EditLayer.m_Material.m_Bulk.m_strName, "gaas");
        EXPECT_TRUE(sheet->OnOkPressed());
        EXPECT_EQ(g_EditLayer.m_Material.m_Bulk.m_strName, c.saved);
        // The first variable, 0.5 before, becomes 1.0 for the contact pick and 0.0 for "quad".
        EXPECT_EQ(g_EditLayer.m_Material.m_Bulk.m_dVar[0], std::string(c.picked) == "contact" ? 1.0 : 0.0);
        // A contact layer leaves without grading: the pick is applied before that rule.
        EXPECT_EQ(g_EditLayer.m_Material.m_Grading->m_nGradeVar, std::string(c.picked) == "contact" ? 0 : 1);
    }
    // The contact dialog runs only for the contact pick, so once across both cases.
    EXPECT_EQ(dialogs.contactRuns.size(), 1u);
    EXPECT_EQ(doc().m_nContactUpdateMode, 0) << "the contact layer's contacts are to be updated";
}

TEST_F(SheetFixture, EachEmptyGratingMacroNameIsWarnedAboutButOkGoesOn)
{
    g_EditLayer.m_Grating.Edit().m_nPresent = 1;
    // "  gaas " is saved trimmed as "gaas". The low macro of only blanks and the two unset active
    // macros each give a warning, and OK still accepts.
    g_EditLayer.m_Grating.Edit().m_strHiMacro = "  gaas ";
    g_EditLayer.m_Grating.Edit().m_strLoMacro = "   ";
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::GRATING_PAGE});
    prompts.AnswerNext(IDOK);
    prompts.AnswerNext(IDOK);
    prompts.AnswerNext(IDOK);
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(prompts.Texts(), (Calls{"  You did not set hi_active_macro, \ngrating_compos will not be valid!",
                                      "  You did not set lo_macro_name, \ngrating_compos will not be valid!",
                                      "  You did not set lo_active_macro, \ngrating_compos will not be valid!"}));
    // The grating page is read before the commit.
    EXPECT_EQ(window.calls, (Calls{"read 6", "commit", "end ok"}));
    EXPECT_EQ(g_EditLayer.m_Grating->m_strHiMacro, "gaas");
}

TEST_F(SheetFixture, AGratingPageThatCannotBeReadStopsTheOk)
{
    g_EditLayer.m_Grating.Edit().m_nPresent = 1;
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::GRATING_PAGE});
    // When the grating page cannot be read, one error is shown and OK stops before the commit.
    window.readAccepts = false;
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(sheet->OnOkPressed());
    EXPECT_EQ(prompts.Texts(), Calls{"Grating compos property page is not right!"});
    EXPECT_EQ(window.calls, Calls{"read 6"});
}

TEST_F(SheetFixture, TheLabelPageHandsBackTheLayerAndColumnLabels)
{
    g_EditLayer.m_Labels = {CLabelRec{"top", 0, kUnsetValue}};
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::LABEL_PAGE});
    // The label page starts with the layer's labels. At OK, the layer labels and the column labels
    // are handed back separately.
    EXPECT_EQ(sheet->m_LabelPage.m_LayerLabels, g_EditLayer.m_Labels);
    sheet->m_LabelPage.m_LayerLabels.push_back(CLabelRec{"mid", 1, kUnsetValue});
    sheet->m_LabelPage.m_ColumnLabels = {CLabelRec{"left", 0, kUnsetValue}};
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(g_EditLayer.m_Labels.size(), 2u);
    ASSERT_EQ(g_EditColumn.m_Labels.size(), 1u);
    EXPECT_EQ(g_EditColumn.m_Labels[0].m_strText, "left");
}

TEST_F(SheetFixture, TheContactPageGetsTheSideContactsAndHandsThemBackOnlyWhenShown)
{
    // One group of two side contacts on row 1. The page receives it, and after one contact is
    // removed, the shortened group is handed back to the document.
    CContactList group;
    group.m_nRow = 1;
    group.m_Contacts.resize(2);
    Seg(0).m_SideContacts = {group};
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::CONTACT_PAGE});
    ASSERT_EQ(sheet->m_ContactPage.m_sideContacts.size(), 1u);
    EXPECT_EQ(sheet->m_ContactPage.m_nSideLayer, 1);
    sheet->m_ContactPage.m_sideContacts[0].m_Contacts.pop_back();
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_TRUE(request.contactGroupsFilled);
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0].m_Contacts.size(), 1u);
    EXPECT_EQ(sheet->m_sideContacts[0].m_Contacts.size(), 1u);

    // With selection kind 0, the side layer is 0. The page was not shown, so nothing is handed
    // back and the request's groups stay unfilled.
    Seg(0).m_nSelectionKind = 0;
    handedBack.clear();
    request.contactGroupsFilled = false;
    OpenSheet(3);
    EXPECT_EQ(sheet->m_ContactPage.m_nSideLayer, 0);
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_TRUE(handedBack.empty());
    EXPECT_FALSE(request.contactGroupsFilled);
}

TEST_F(SheetFixture, TheZSegmentFormAcceptsWithoutCollectingLayerPages)
{
    // With false, the z-segment form is opened. Its OK commits and closes, but the size page's
    // height (8.0) is not collected into the layer, which keeps 1.0.
    OpenSheet(1, {}, false);
    sheet->m_SizePage.MarkInitialised();
    sheet->m_SizePage.m_fHeight = 8.0f;
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(sheet->m_bAccepted, 1);
    EXPECT_EQ(window.calls, (Calls{"commit", "end ok"}));
    EXPECT_FLOAT_EQ(g_EditLayer.m_fHeight, 1.0f);
    EXPECT_EQ(g_EditZSegment.m_nTotalXMesh, 40);
    EXPECT_EQ(views.prompts, std::vector<int>{2});
}

TEST_F(SheetFixture, WithoutAZSegmentInUseThePromptIsTheFirstOne)
{
    // With no z-segment in use, the views get prompt 0.
    g_nZSegCount = 0;
    OpenSheet(3);
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(views.prompts, std::vector<int>{0});
}

namespace {

struct PlacementCase {
    const char* name;
    const char* saved;
    int x, y;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class SheetPlacement : public ::testing::TestWithParam<PlacementCase> {};

}  // namespace

// A 400 x 300 sheet at (50, 60) on a 1280 x 1024 screen.
TEST_P(SheetPlacement, FollowsTheSavedPlaceWithinTheScreen)
{
    int x = -1, y = -1;
    // Arguments: the saved text, 60, the sheet's 400 x 300 and the screen's 1280 x 1024. With
    // nothing readable saved, x is 1280 - 400 = 880 and y is 60. "1000, 200" is pulled back to x
    // 880, and "100, 900" to y 1024 - 300 = 724; negative values are kept.
    CGeneral::OpenPosition(GetParam().saved, 60, 400, 300, 1280, 1024, x, y);
    EXPECT_EQ(x, GetParam().x);
    EXPECT_EQ(y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Saved, SheetPlacement,
                         ::testing::Values(PlacementCase{"NothingSavedRightAligns", "", 880, 60},
                                           PlacementCase{"Unreadable", "left", 880, 60},
                                           PlacementCase{"Inside", "100, 200", 100, 200},
                                           PlacementCase{"PastTheRightEdge", "1000, 200", 880, 200},
                                           PlacementCase{"PastTheBottom", "100, 900", 100, 724},
                                           PlacementCase{"NegativeKept", "-20, -5", -20, -5}));

TEST_F(SheetFixture, ThePositionIsSavedAsLeftCommaTop)
{
    CGeneral::SavePosition(-3, 140);
    // The profile section is read under its stored spelling, "CGenearlDlg", and the value is
    // "left, top".
    EXPECT_EQ(profile.GetProfileString("CGenearlDlg", "left-top"), "-3, 140");
    EXPECT_EQ(CGeneral::LoadSavedPosition(), "-3, 140");
}

TEST_F(SheetFixture, NewLayersStartUndopedWithoutExtraMeshAndWithAnEmptyVcselSection)
{
    g_EditLayer.m_Doping.m_strKind = "p";
    g_EditLayer.m_Doping.m_fValue = 5e23f;
    g_EditLayer.m_Mesh.m_nExtraLow = 1;
    g_EditLayer.m_nVcselFlag = 1;
    g_EditLayer.m_Vcsel = Type("V1");
    // A new layer is reset to undoped with no extra low mesh and an empty VCSEL type with model
    // "1layer", while its VCSEL flag stays 1.
    OpenSheet(2);
    EXPECT_EQ(g_EditLayer.m_Doping.m_strKind, "none");
    EXPECT_EQ(g_EditLayer.m_Doping.m_fValue, 0.0f);
    EXPECT_EQ(sheet->m_DopingPage.m_nDopingType, CLayerDop::NONE);
    EXPECT_EQ(g_EditLayer.m_Mesh.m_nExtraLow, 0);
    EXPECT_EQ(g_EditLayer.m_Vcsel->m_strVcselType, "");
    EXPECT_EQ(g_EditLayer.m_Vcsel->m_strGratingModel, "1layer");
    EXPECT_EQ(g_EditLayer.m_nVcselFlag, 1);
    EXPECT_EQ(sheet->m_strVcselTypeAtOpen, "");
}

TEST_F(SheetFixture, AModifiedLayerShowsItsOwnDoping)
{
    const struct {
        const char* kind;
        int type;
    } cases[] = {{"n", CLayerDop::N}, {"none", CLayerDop::NONE}, {"p", CLayerDop::P}, {"", CLayerDop::P}};
    for (const auto& c : cases) {
        g_EditLayer.m_Doping.m_strKind = c.kind;
        g_EditLayer.m_Doping.m_fValue = 2e24f;
        OpenSheet(3);
        EXPECT_EQ(sheet->m_DopingPage.m_nDopingType, c.type) << c.kind;
        EXPECT_EQ(sheet->m_DopingPage.m_fConcentration, c.type == CLayerDop::NONE ? 0.0f : 2e24f) << c.kind;
    }
}
