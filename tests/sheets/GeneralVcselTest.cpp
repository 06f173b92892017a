// The layer property sheet and the document's VCSEL type list: a new type's place in the list, a
// name that exists with other values, and carrying the edited section to the other layers of the
// type the layer had.

#include "SheetFixture.h"

#include <gtest/gtest.h>

#include <ostream>

using Calls = std::vector<std::string>;

namespace {

class VcselTypes : public SheetFixture {
protected:
    // Opens Modify Layer with the VCSEL page shown and the page making a new type `name`.
    CLayerVcsel& NewType(const std::string& name, float loss = 0.0f)
    {
        OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::VCSEL_PAGE});
        CLayerVcsel& page = sheet->m_VcselPage;
        page.m_nVcselFlag = 1;
        page.m_nCreateMode = CLayerVcsel::NEW_VCSEL;
        page.m_strTypeName = name;
        page.m_fSectionLoss = loss;
        return page;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CVcselSection& type : const_cast<VcselTypes*>(this)->doc().m_VcselSections)
            names.push_back(type.m_strVcselType);
        return names;
    }
    // The edited layer (0, 0, 1) as a VCSEL layer of an existing type.
    void EditLayerOfType(const CVcselSection& type)
    {
        MarkVcsel(0, 0, 1, type);
        g_EditLayer = LayerAt(0, 0, 1);
    }
};

struct PlaceCase {
    const char* name;
    int otherRow;  // row of column 0 that also has the old type, -1 none
    std::vector<std::string> expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class ARenamedType : public VcselTypes, public ::testing::WithParamInterface<PlaceCase> {};

}  // namespace

// With no VCSEL layer anywhere in the Z segment, the new type has no neighbour to follow and is
// put at index 0. The edit layer itself comes back ticked, pointing at "N", carrying "N" as its
// sheet text, and with the grating model the page had when it opened.
TEST_F(VcselTypes, ANewTypeInAZSegmentWithoutVcselLayersGoesToTheFront)
{
    doc().m_VcselSections = {Type("A"), Type("B")};
    NewType("N");
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(Names(), (Calls{"N", "A", "B"}));
    EXPECT_EQ(g_EditLayer.m_nVcselFlag, 1);
    EXPECT_EQ(g_EditLayer.m_Vcsel->m_strVcselType, "N");
    EXPECT_EQ(g_EditLayer.m_Carried->m_strSheetText, "N");
    EXPECT_EQ(g_EditLayer.m_Vcsel->m_strGratingModel, "1layer");
}

// Layer (0, 1, 0) already has type B, so the new type is put right after B's entry. A, B, C
// becomes A, B, N, C and not N at the front.
TEST_F(VcselTypes, ANewTypeFollowsTheTypeOfTheRowsBelow)
{
    doc().m_VcselSections = {Type("A"), Type("B"), Type("C")};
    MarkVcsel(0, 1, 0, Type("B"));
    NewType("N");
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(Names(), (Calls{"A", "B", "N", "C"}));
}

// "N" is not in the document list, but layer (0, 1, 1) of the segment already uses that name. OK
// still succeeds and the list is not changed.
TEST_F(VcselTypes, ANewNameAlreadyUsedInTheZSegmentLeavesTheListAlone)
{
    doc().m_VcselSections = {Type("A")};
    MarkVcsel(0, 1, 1, Type("N"));
    NewType("N");
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(Names(), Calls{"A"});
}

// The page is given a name and values that match entry B. The only difference is an index 5e-5
// higher, which is inside the 1e-4 tolerance IsSame allows (see the last test). The stored index
// staying at exactly 3.5 shows that the entry was not rewritten with the page's values.
TEST_F(VcselTypes, AnExistingTypeWithEqualValuesChangesNothing)
{
    doc().m_VcselSections = {Type("A"), Type("B", 2.0f)};
    CLayerVcsel& page = NewType("B", 2.0f);
    page.m_strActive = "yes";
    page.m_strGratingModel = "2layers";
    page.m_dLayer[0] = 0.1;
    page.m_fIndex[0] = 3.50005f;
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(Names(), (Calls{"A", "B"}));
    EXPECT_EQ(doc().m_VcselSections[1].m_fIndex[0], 3.5f);
}

// Renaming the layer's type from OLD to NEW. OLD's position at open (index 1) decides where NEW
// goes. If no other layer uses OLD, NEW replaces it. If layer (0, 0, 0) still uses OLD, NEW goes
// after OLD. If layer (0, 0, 2) uses it, NEW goes before OLD.
TEST_P(ARenamedType, TakesThePlaceOfTheOldTypeOrGoesBesideIt)
{
    doc().m_VcselSections = {Type("A"), Type("OLD"), Type("C")};
    EditLayerOfType(Type("OLD"));
    // An otherRow of -1 marks no second layer, so OLD is used only by the edited layer.
    if (GetParam().otherRow >= 0)
        MarkVcsel(0, 0, GetParam().otherRow, Type("OLD"));
    NewType("NEW");
    EXPECT_EQ(sheet->m_VcselPage.m_nTypeIndexAtOpen, 1);
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(Names(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(OtherRows, ARenamedType,
                         ::testing::Values(PlaceCase{"UsedNowhereElse", -1, {"A", "NEW", "C"}},
                                           PlaceCase{"UsedBelow", 0, {"A", "OLD", "NEW", "C"}},
                                           PlaceCase{"UsedAbove", 2, {"A", "NEW", "OLD", "C"}}));

// The page keeps the name V but changes its loss from 1 to 7, so the values no longer match. This
// brings up the type dialog. IDOK overwrites V's list entry and every layer of V, not only the
// edited layer.
TEST_F(VcselTypes, OverwritingAnExistingTypeUpdatesItsEntryAndEveryLayerOfIt)
{
    doc().m_VcselSections = {Type("A"), Type("V", 1.0f)};
    EditLayerOfType(Type("V", 1.0f));
    MarkVcsel(0, 1, 0, Type("V", 1.0f));
    MarkVcsel(1, 0, 0, Type("V", 1.0f));
    NewType("V", 7.0f);
    window.typeDialogAnswers = {IDOK};
    EXPECT_TRUE(sheet->OnOkPressed());
    // The window is asked to commit once before the type dialog and again after the overwrite, and
    // only then to end with OK.
    EXPECT_EQ(window.calls, (Calls{"commit", "type dialog", "commit", "end ok"}));
    EXPECT_EQ(Names(), (Calls{"A", "V"}));
    EXPECT_FLOAT_EQ(doc().m_VcselSections[1].m_fSectionLoss, 7.0f);
    EXPECT_FLOAT_EQ(LayerAt(0, 1, 0).m_Vcsel->m_fSectionLoss, 7.0f);
    EXPECT_FLOAT_EQ(LayerAt(1, 0, 0).m_Vcsel->m_fSectionLoss, 7.0f);
}

// Each remaining answer makes OnOkPressed return false and leaves the list entry at 1.0. New
// templet keeps the page's own values and new-type mode. Load switches the page to EQUAL_PREVIOUS
// and takes the stored loss of 1.0. Cancel keeps the page as typed.
TEST_F(VcselTypes, TheOtherChoicesKeepTheSheetOpenOnTheVcselPage)
{
    const struct {
        int answer;
        Calls calls;
        int createMode;
        float loss;
    } cases[] = {
        {CGeneral::IDC_NEW_TEMPLET, {"commit", "type dialog", "activate 7 1178"}, CLayerVcsel::NEW_VCSEL, 7.0f},
        {CGeneral::IDC_LOAD, {"commit", "type dialog", "refresh 7", "activate 7 0"}, CLayerVcsel::EQUAL_PREVIOUS, 1.0f},
        {IDCANCEL, {"commit", "type dialog", "activate 7 0"}, CLayerVcsel::NEW_VCSEL, 7.0f},
    };
    for (const auto& c : cases) {
        doc().m_VcselSections = {Type("A"), Type("V", 1.0f)};
        NewType("V", 7.0f);
        // Opening the sheet may record window calls of its own. Clearing them here means each case
        // compares only what its OK produced.
        window.calls.clear();
        window.typeDialogAnswers = {c.answer};
        EXPECT_FALSE(sheet->OnOkPressed()) << c.answer;
        EXPECT_EQ(window.calls, c.calls) << c.answer;
        EXPECT_EQ(sheet->m_bAccepted, 0);
        EXPECT_EQ(sheet->m_VcselPage.m_nCreateMode, c.createMode) << c.answer;
        EXPECT_FLOAT_EQ(sheet->m_VcselPage.m_fSectionLoss, c.loss) << c.answer;
        EXPECT_FLOAT_EQ(doc().m_VcselSections[1].m_fSectionLoss, 1.0f);
    }
}

// Load selects the entry with the same name (index 1) and copies its grating model into the page.
// The second OK runs in EQUAL_PREVIOUS mode, so the layer takes the stored loss of 1.0 rather than
// the typed 7.
TEST_F(VcselTypes, LoadSelectsTheMatchingEntry)
{
    doc().m_VcselSections = {Type("A"), Type("V", 1.0f)};
    NewType("V", 7.0f);
    window.typeDialogAnswers = {CGeneral::IDC_LOAD};
    EXPECT_FALSE(sheet->OnOkPressed());
    EXPECT_EQ(sheet->m_VcselPage.m_nSelectedType, 1);
    EXPECT_EQ(sheet->m_VcselPage.m_strGratingModel, "2layers");
    EXPECT_TRUE(sheet->OnOkPressed());  // an equal-previous page changes no list entry
    EXPECT_FLOAT_EQ(g_EditLayer.m_Vcsel->m_fSectionLoss, 1.0f);
}

// The edit layer is set to doping kind "n" with zero value and zero tail. The two queued prompt
// answers show that this state brings up a doping question on each pass through OK. The overwrite
// comes between the passes, yet the second answer stops the OK and the entry keeps its loss of
// 1.0. The overwrite therefore does not survive an OK that is stopped later.
TEST_F(VcselTypes, AnOverwriteThatEndsInAStopLeavesTheListAsItWas)
{
    doc().m_VcselSections = {Type("V", 1.0f)};
    g_EditLayer.m_Doping.m_strKind = "n";
    g_EditLayer.m_Doping.m_fValue = 0.0f;
    g_EditLayer.m_Doping.m_fGaussianTail = 0.0f;
    NewType("V", 7.0f);
    window.typeDialogAnswers = {IDOK};
    prompts.AnswerNext(IDNO);   // first pass: no doping wanted
    prompts.AnswerNext(IDYES);  // second pass, after the overwrite: the user goes to the doping page
    EXPECT_FALSE(sheet->OnOkPressed());
    EXPECT_FLOAT_EQ(doc().m_VcselSections[0].m_fSectionLoss, 1.0f);
    EXPECT_EQ(sheet->m_bAccepted, 0);
}

// The layer's own V has loss 1, while the list and layer (1, 0, 0) have loss 5. OpenSheet(3) is
// called without VCSEL_PAGE, so the page is never shown. OK then leaves all three values as they
// were and carries no sheet text. The type name is still recorded at open.
TEST_F(VcselTypes, AVcselPageNeverOpenedStoresAndSpreadsNothing)
{
    const CVcselSection layerOwn = Type("V", 1.0f);
    EditLayerOfType(layerOwn);
    MarkVcsel(1, 0, 0, Type("V", 5.0f));
    doc().m_VcselSections = {Type("V", 5.0f)};
    OpenSheet(3);
    EXPECT_EQ(sheet->m_strVcselTypeAtOpen, "V");
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_TRUE(g_EditLayer.m_Vcsel->IsSame(layerOwn));
    EXPECT_EQ(g_EditLayer.m_Carried->m_strSheetText, "");
    EXPECT_FLOAT_EQ(LayerAt(1, 0, 0).m_Vcsel->m_fSectionLoss, 5.0f);
    EXPECT_FLOAT_EQ(doc().m_VcselSections[0].m_fSectionLoss, 5.0f);
}

// The layer's V equals the listed V, so the page opens in EQUAL_PREVIOUS mode. Unticking the flag
// clears m_nVcselFlag on the edit layer and on both other layers of V.
TEST_F(VcselTypes, UntickingInputVcselTurnsOffEveryLayerOfTheType)
{
    doc().m_VcselSections = {Type("V")};
    EditLayerOfType(Type("V"));
    MarkVcsel(0, 1, 0, Type("V"));
    MarkVcsel(1, 0, 0, Type("V"));
    MarkVcsel(1, 0, 0, Type("V"));
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::VCSEL_PAGE});
    EXPECT_EQ(sheet->m_VcselPage.m_nCreateMode, CLayerVcsel::EQUAL_PREVIOUS);
    sheet->m_VcselPage.m_nVcselFlag = 0;
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_EQ(LayerAt(0, 1, 0).m_nVcselFlag, 0);
    EXPECT_EQ(LayerAt(1, 0, 0).m_nVcselFlag, 0);
    EXPECT_EQ(g_EditLayer.m_nVcselFlag, 0);
}

// The page finds the layer's own type by name: index 1 of three. It loads that entry's loss of 2.
TEST_F(VcselTypes, TheVcselPageOpensOnTheLayersOwnType)
{
    doc().m_VcselSections = {Type("VA", 1.0f), Type("V", 2.0f), Type("VB", 3.0f)};
    EditLayerOfType(Type("V", 2.0f));
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::VCSEL_PAGE});
    EXPECT_EQ(sheet->m_VcselPage.m_nTypeIndexAtOpen, 1);
    EXPECT_EQ(sheet->m_VcselPage.m_strTypeNameAtOpen, "V");
    EXPECT_FLOAT_EQ(sheet->m_VcselPage.m_fSectionLoss, 2.0f);

    // A name no entry has exactly: no entry stands for it, and the page keeps the layer's values.
    g_EditLayer.m_Vcsel.Edit().m_strVcselType = "VA";
    // The layer is now named "VA", but the entries are "VAX" and "VAY". A prefix does not count as
    // a match, so the index and the selection are -1. The page shows "VA" with the layer's own
    // loss of 2.
    doc().m_VcselSections = {Type("VAX", 1.0f), Type("W", 5.0f), Type("VAY", 3.0f)};
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::VCSEL_PAGE});
    EXPECT_EQ(sheet->m_VcselPage.m_nTypeIndexAtOpen, -1);
    EXPECT_EQ(sheet->m_VcselPage.m_nSelectedType, -1);
    EXPECT_EQ(sheet->m_VcselPage.m_strTypeNameAtOpen, "VA");
    EXPECT_FLOAT_EQ(sheet->m_VcselPage.m_fSectionLoss, 2.0f);

    // A layer whose VCSEL flag is off opens with no type index and an empty type name, even though
    // it still holds a section.
    g_EditLayer.m_nVcselFlag = 0;
    OpenSheet(3, {CGeneral::SIZE_PAGE, CGeneral::VCSEL_PAGE});
    EXPECT_EQ(sheet->m_VcselPage.m_nTypeIndexAtOpen, -1);
    EXPECT_EQ(sheet->m_VcselPage.m_strTypeNameAtOpen, "");
}

// Each case changes one field of a copy and compares it with the original. Indexes may differ by
// less than 1e-4, layer thicknesses by less than 1e-10, and the section index by 5e-5 at least. A
// loss change of 0.001 already makes the sections differ. Mesh points, the type name (case
// included), the grating model and the active flag must match exactly.
TEST(VcselSection, IsSameAllowsTinyDifferencesInTheNumbersOnly)
{
    CVcselSection a;
    a.m_strVcselType = "V";
    const struct {
        const char* name;
        void (*change)(CVcselSection&);
        bool same;
    } cases[] = {
        {"index within 1e-4", [](CVcselSection& s) { s.m_fIndex[8] += 0.00009f; }, true},
        {"index beyond", [](CVcselSection& s) { s.m_fIndex[8] += 0.0002f; }, false},
        {"layer within 1e-10", [](CVcselSection& s) { s.m_dLayer[3] += 5e-11; }, true},
        {"layer beyond", [](CVcselSection& s) { s.m_dLayer[3] += 1e-9; }, false},
        {"loss", [](CVcselSection& s) { s.m_fSectionLoss += 0.001f; }, false},
        {"section index", [](CVcselSection& s) { s.m_fSectionIndex += 0.00005f; }, true},
        {"mesh points", [](CVcselSection& s) { s.m_nMeshPoints = 3; }, false},
        {"type case", [](CVcselSection& s) { s.m_strVcselType = "v"; }, false},
        {"model", [](CVcselSection& s) { s.m_strGratingModel = "2layers"; }, false},
        {"active", [](CVcselSection& s) { s.m_strActive = "yes"; }, false},
    };
    for (const auto& c : cases) {
        // b starts as a copy of a, so each case differs from a in the one field its lambda
        // changes.
        CVcselSection b = a;
        c.change(b);
        EXPECT_EQ(a.IsSame(b), c.same) << c.name;
    }
}
