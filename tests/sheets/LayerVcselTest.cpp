// The VCSEL page: what a new and a modified layer start from, the type the page finds for the
// layer, which controls each state allows, the grating model's layer pairs, and the two create
// modes through the sheet.

#include "SheetFixture.h"
#include "sheets/DataExchange.h"
#include "support/FakeDialogControls.h"

#include <gtest/gtest.h>

#include <ostream>

using Texts = std::vector<std::string>;
using Vcsel = CLayerVcsel;

namespace {

// Fixture for the VCSEL page, with sections kept in the document's type list and on individual
// layers.
class VcselPage : public SheetFixture {
protected:
    // The edited layer (0, 0, 1) as a VCSEL layer with its own section.
    void EditVcselLayer(const CVcselSection& own)
    {
        // Marks layer (0, 0, 1) as VCSEL with that section, then copies the stored layer into the
        // edit image, so the page starts from it.
        MarkVcsel(0, 0, 1, own);
        g_EditLayer = LayerAt(0, 0, 1);
    }
    // Opens the sheet with the size and VCSEL pages, in mode 3 unless given.
    Vcsel& Open(int mode = 3)
    {
        OpenSheet(mode, {CGeneral::SIZE_PAGE, CGeneral::VCSEL_PAGE});
        return sheet->m_VcselPage;
    }
    // The document's list of VCSEL types, which the page offers and may extend on OK.
    std::vector<CVcselSection>& Types() { return doc().m_VcselSections; }
};

// One lookup case: the type names listed, the layer's type name, and the list index the page must
// select (-1 for none).
struct FindCase {
    const char* name;
    std::vector<std::string> listed;
    const char* layerType;
    int selected;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class ALayersType : public VcselPage, public ::testing::WithParamInterface<FindCase> {};

}  // namespace

// In modes 1 and 2, building the page replaces the edit image's section with empty values: no
// name, zero loss and first layer, active "no" and model "1layer". The create mode becomes
// NEW_VCSEL, while the VCSEL flag is left as it was.
TEST_F(VcselPage, NewColumnsAndLayersStartANewTypeFromEmptyValues)
{
    for (int mode : {1, 2}) {
        g_EditLayer.m_Vcsel = Type("OLD", 3.0f);
        g_EditLayer.m_nVcselFlag = 1;
        g_nLayerEditMode = mode;
        Vcsel fresh;
        EXPECT_EQ(fresh.m_nCreateMode, Vcsel::NEW_VCSEL) << mode;
        EXPECT_EQ(g_EditLayer.m_Vcsel->m_strVcselType, "") << mode;
        EXPECT_FLOAT_EQ(g_EditLayer.m_Vcsel->m_fSectionLoss, 0.0f) << mode;
        EXPECT_EQ(g_EditLayer.m_Vcsel->m_dLayer[0], 0.0) << mode;
        EXPECT_EQ(g_EditLayer.m_Vcsel->m_strActive, "no");
        EXPECT_EQ(g_EditLayer.m_Vcsel->m_strGratingModel, "1layer");
        EXPECT_EQ(g_EditLayer.m_nVcselFlag, 1) << "the flag stays as the document set it";
    }
}

// When modifying, the page starts in EQUAL_PREVIOUS with the flag set. It shows the layer's own
// section (loss 0.5, 12 mesh points), not the listed T1 with loss 9.0, and still selects T1's
// entry 0.
TEST_F(VcselPage, AModifiedLayerShowsItsOwnSection)
{
    CVcselSection own = Type("T1", 0.5f);
    own.m_nMeshPoints = 12;
    Types() = {Type("T1", 9.0f)};
    EditVcselLayer(own);
    g_nLayerEditMode = 3;
    Vcsel page;
    EXPECT_EQ(page.m_nCreateMode, Vcsel::EQUAL_PREVIOUS);
    EXPECT_EQ(page.m_nVcselFlag, 1);
    page.OnInitPage(Types());
    EXPECT_TRUE(page.GetSection().IsSame(own));
    EXPECT_EQ(page.m_nSelectedType, 0);
}

// Matching is on the whole name. "T1" is never found as "T10" or the other way round. The index
// and name found at open are recorded, and the section shown stays the layer's own.
TEST_P(ALayersType, IsTheListEntryOfExactlyItsName)
{
    const FindCase& c = GetParam();
    for (const std::string& name : c.listed)
        Types().push_back(Type(name, name == "T1" ? 1.0f : 10.0f));
    const CVcselSection own = Type(c.layerType, 1.0f);
    EditVcselLayer(own);
    Vcsel& page = Open();
    EXPECT_EQ(page.m_nSelectedType, c.selected);
    EXPECT_EQ(page.m_nTypeIndexAtOpen, c.selected);
    EXPECT_EQ(page.m_strTypeNameAtOpen, c.layerType);
    EXPECT_TRUE(page.GetSection().IsSame(own));
}

INSTANTIATE_TEST_SUITE_P(Lists, ALayersType,
                         ::testing::Values(FindCase{"FirstOfTwoSharingAPrefix", {"T1", "T10"}, "T1", 0},
                                           FindCase{"SecondOfTwoSharingAPrefix", {"T10", "T1"}, "T1", 1},
                                           FindCase{"OnlyALongerName", {"T10"}, "T1", -1},
                                           FindCase{"OnlyAShorterName", {"T1"}, "T10", -1},
                                           FindCase{"EmptyList", {}, "T1", -1}));

// With T1 missing from the list, OK leaves the edited layer and the other T1 layer on their own
// values. It neither adds T1 to the list nor changes the B layer or the T10 entry.
TEST_F(VcselPage, ALayerWhoseTypeTheListLacksKeepsItsValuesAndSpreadsNoOtherTypes)
{
    Types() = {Type("T10", 10.0f), Type("B", 2.0f)};
    const CVcselSection own = Type("T1", 1.0f);
    EditVcselLayer(own);
    MarkVcsel(0, 1, 1, own);               // another layer of the missing type
    MarkVcsel(1, 0, 0, Type("B", 2.0f));   // a layer of another type
    Open();
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_TRUE(g_EditLayer.m_Vcsel->IsSame(own));
    EXPECT_EQ(g_EditLayer.m_nVcselFlag, 1);
    EXPECT_TRUE(LayerAt(0, 1, 1).m_Vcsel->IsSame(own));
    EXPECT_TRUE(LayerAt(1, 0, 0).m_Vcsel->IsSame(Type("B", 2.0f)));
    ASSERT_EQ(Types().size(), 2u);
    EXPECT_TRUE(Types()[0].IsSame(Type("T10", 10.0f)));
}

// In mode 2, choosing EQUAL_PREVIOUS and list entry 1 copies B's name and grating model into the
// page. OK then gives the layer B's section and the carried text "B", and adds no list entry.
TEST_F(VcselPage, EqualPreviousGivesTheLayerTheChosenTypesValues)
{
    Types() = {Type("A", 1.0f), Type("B", 2.0f)};
    Vcsel& page = Open(2);
    page.m_nVcselFlag = 1;
    page.OnInputVcsel(Types());
    page.OnEqualPrevious(Types());
    page.OnSelChangeTypes(1, Types());
    EXPECT_EQ(page.m_strTypeName, "B");
    EXPECT_EQ(page.m_strGratingModel, "2layers");
    EXPECT_TRUE(sheet->OnOkPressed());
    EXPECT_TRUE(g_EditLayer.m_Vcsel->IsSame(Type("B", 2.0f)));
    EXPECT_EQ(g_EditLayer.m_Carried->m_strSheetText, "B");
    EXPECT_EQ(Types().size(), 2u);
}

// An empty list yields one placeholder entry. With no types, ticking the flag forces NEW_VCSEL and
// disables the equal-previous radio and the type list.
TEST_F(VcselPage, WithoutTypesTheChoiceSaysSoAndTickingMakesANewType)
{
    EXPECT_EQ(Vcsel::TypeEntries({}), Texts{"No Vcsel Templet"});
    EXPECT_EQ(Vcsel::TypeEntries({Type("A"), Type("B")}), (Texts{"A", "B"}));
    Vcsel& page = Open();
    page.m_nVcselFlag = 1;
    page.OnInputVcsel(Types());
    EXPECT_EQ(page.m_nCreateMode, Vcsel::NEW_VCSEL);
    EXPECT_FALSE(page.IsControlEnabled(Vcsel::IDC_EQUAL_PREVIOUS));
    EXPECT_TRUE(page.IsControlEnabled(Vcsel::IDC_NEW_VCSEL));
    EXPECT_FALSE(page.IsControlEnabled(Vcsel::IDC_TYPES));
}

// Each row sets the flag and create mode, then checks each control in the order of `controls`. A
// cleared flag disables everything. In EQUAL_PREVIOUS, for instance, the section loss (fourth) is
// disabled and read-only, while the type list (ninth) is enabled.
TEST_F(VcselPage, EachStateAllowsItsControls)
{
    Types() = {Type("A")};
    Vcsel& page = Open(2);
    const int controls[] = {Vcsel::IDC_EQUAL_PREVIOUS, Vcsel::IDC_NEW_VCSEL,    Vcsel::IDC_TYPE_NAME,
                            Vcsel::IDC_SECTION_LOSS,   Vcsel::IDC_MESH_POINTS,  Vcsel::IDC_SECTION_INDEX,
                            Vcsel::IDC_GRATING_MODEL,  Vcsel::IDC_ACTIVE,       Vcsel::IDC_TYPES};
    const struct {
        const char* state;
        int flag;
        int mode;
        std::vector<bool> enabled;
        std::vector<bool> readOnly;
    } cases[] = {
        {"no VCSEL layer", 0, Vcsel::NEW_VCSEL, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"new type", 1, Vcsel::NEW_VCSEL, {1, 1, 1, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"equal previous", 1, Vcsel::EQUAL_PREVIOUS, {1, 1, 1, 0, 1, 1, 0, 0, 1}, {0, 0, 1, 1, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        page.m_nVcselFlag = c.flag;
        page.m_nCreateMode = c.mode;
        for (size_t i = 0; i < std::size(controls); ++i) {
            EXPECT_EQ(page.IsControlEnabled(controls[i]), c.enabled[i]) << c.state << " " << controls[i];
            EXPECT_EQ(page.IsControlReadOnly(controls[i]), c.readOnly[i]) << c.state << " " << controls[i];
        }
    }
}

// "4layers" sets four pairs in use, enables only the pair boxes below id 2008, and clears and
// locks the section index. "1layer" uses no pairs and unlocks the index. Under EQUAL_PREVIOUS the
// pair boxes stay enabled but become read-only, and a cleared flag disables them.
TEST_F(VcselPage, TheGratingModelSetsTheLayerPairsInUse)
{
    Vcsel& page = Open(2);
    page.m_nVcselFlag = 1;
    page.m_fSectionIndex = 3.2f;
    page.OnSelChangeGratingModel(3);  // "4layers"
    EXPECT_EQ(page.m_strGratingModel, "4layers");
    EXPECT_EQ(page.GetPairCount(), 4);
    for (int id = Vcsel::IDC_FIRST_PAIR; id < Vcsel::IDC_FIRST_PAIR + 18; ++id)
        EXPECT_EQ(page.IsControlEnabled(id), id < 2008) << id;
    EXPECT_EQ(page.m_fSectionIndex, 0.0f);
    EXPECT_TRUE(page.IsControlReadOnly(Vcsel::IDC_SECTION_INDEX));

    page.OnSelChangeGratingModel(0);  // "1layer"
    EXPECT_EQ(page.GetPairCount(), 0);
    EXPECT_FALSE(page.IsControlEnabled(2000));
    EXPECT_FALSE(page.IsControlReadOnly(Vcsel::IDC_SECTION_INDEX));

    page.m_nCreateMode = Vcsel::EQUAL_PREVIOUS;
    page.OnSelChangeGratingModel(1);
    EXPECT_TRUE(page.IsControlEnabled(2003));
    EXPECT_TRUE(page.IsControlReadOnly(2003));
    page.m_nVcselFlag = 0;
    EXPECT_FALSE(page.IsControlEnabled(2000));
}

// The model text selects a combo entry. For example, "1layer" gives 0, "3layers" gives 2, "9"
// gives 8 and the empty text gives 0, while "layers" and "10layers" match none and give -1.
TEST_F(VcselPage, AModelTextIsShownAsTheEntryItBeginsWith)
{
    Vcsel& page = Open(2);
    const struct {
        const char* text;
        int selection;
    } cases[] = {{"1layer", 0}, {"3layers", 2}, {"9", 8}, {"", 0}, {"layers", -1}, {"10layers", -1}};
    for (const auto& c : cases) {
        page.m_strGratingModel = c.text;
        EXPECT_EQ(page.GetGratingModelSelection(), c.selection) << c.text;
    }
}

// Maps each numeric box to its parameter id. Section loss is 100 and section index 102. Box 2000
// is 103 and 2016 is 111, while 2001 is 112 and 2017 is 120. The mesh-points box gives 0.
TEST_F(VcselPage, EveryNumericBoxCarriesItsParameterId)
{
    const struct {
        int control;
        int param;
    } cases[] = {{Vcsel::IDC_SECTION_LOSS, 100}, {Vcsel::IDC_SECTION_INDEX, 102}, {2000, 103}, {2016, 111},
                 {2001, 112},                    {2017, 120},                     {Vcsel::IDC_MESH_POINTS, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Vcsel::ParamIdOf(c.control), c.param) << c.control;
}

// The reading direction fills the page from the boxes. "1e-7" in box 2000 becomes `m_dLayer[0]`,
// "3.1" in 2001 becomes `m_fIndex[0]`, and "2.9" in 2017 becomes `m_fIndex[8]`. The exchange must
// not fail.
TEST_F(VcselPage, TheBoxesTravelByTheDataExchange)
{
    Vcsel& page = Open(2);
    FakeDialogControls controls;
    controls.texts = {{Vcsel::IDC_MESH_POINTS, "7"}, {Vcsel::IDC_SECTION_LOSS, "0.5"}, {Vcsel::IDC_SECTION_INDEX, "3.3"},
                      {Vcsel::IDC_TYPE_NAME, "N"},   {2000, "1e-7"},                   {2001, "3.1"},
                      {2017, "2.9"}};
    // Every pair box between 2002 and 2016 gets "0", so each box the exchange reads has readable
    // text.
    for (int id = 2002; id < 2017; ++id)
        controls.texts.emplace(id, "0");
    CDataExchange read(controls, true);
    page.DoDataExchange(read);
    ASSERT_FALSE(read.Failed());
    EXPECT_EQ(page.m_nMeshPoints, 7);
    EXPECT_FLOAT_EQ(page.m_fSectionLoss, 0.5f);
    EXPECT_EQ(page.m_strTypeName, "N");
    EXPECT_DOUBLE_EQ(page.m_dLayer[0], 1e-7);
    EXPECT_FLOAT_EQ(page.m_fIndex[0], 3.1f);
    EXPECT_FLOAT_EQ(page.m_fIndex[8], 2.9f);
}
