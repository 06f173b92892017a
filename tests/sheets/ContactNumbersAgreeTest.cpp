// One contact number stands for one contact: after the Contact page's edits, every place that
// carries the number (contact layers, the ranges of every column, the side contacts of every row)
// has the same type, barrier and work function in the saved file. The device has contact 20 as a
// left contact of its second row, as a contact layer and as a top range of its second column, and
// the third row of its first column is edited, in the layer builder and in the 3-D editor.

#include "ContactPageFixture.h"

#include "platform/NumberText.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace {

// Grid rows of the device when layer (0, 2) is edited: eight bottom and eight top ranges, four side
// contacts, then the empty row.
const int kFirstSide = 17;
const int kEmptyRow = 21;

std::string Params(const std::string& type, double barrier, double workFunction)
{
    return StrFormat("%s barrier=%g work_function=%g", type.empty() ? "ohmic" : type.c_str(), barrier, workFunction);
}

// Every place of every contact number in the document: number -> the parameters found for it.
std::map<int, std::set<std::string>> ContactPlaces(const CTessaronDoc& doc)
{
    std::map<int, std::set<std::string>> places;
    for (int z = 0; z < g_nZSegCount; ++z) {
        const CZSegment& segment = doc.m_ZSegments[size_t(z)];
        for (int k = 0; k < segment.GetColumnCount(); ++k) {
            const CColumnRec& column = segment.GetColumn(k);
            for (const CBottomContact& range : column.m_Contacts.GetBottoms())
                places[range.m_nContactNum].insert(Params(range.m_strType, range.m_dBarrier, range.m_dWorkFunction));
            for (const CTopContact& range : column.m_Contacts.GetTops())
                places[range.m_nContactNum].insert(Params(range.m_strType, range.m_dBarrier, range.m_dWorkFunction));
            for (int j = 0; j < column.GetLayersInUse(); ++j) {
                const CMacroParamSet& bulk = column.GetLayer(j).m_Material.m_Bulk;
                if (bulk.m_strName.rfind("contact", 0) != 0)
                    continue;
                places[int(bulk.m_dVar[0])].insert(
                    Params(bulk.m_dVar[1] == 1.0 ? "schottky" : "ohmic", bulk.m_dVar[2], bulk.m_dVar[3]));
            }
        }
        for (const CContactList& group : segment.m_SideContacts)
            for (const CContactRec& contact : group.m_Contacts)
                places[contact.m_nContactNum].insert(
                    Params(contact.m_strType, contact.m_dBarrier, contact.m_dWorkFunction));
    }
    return places;
}

struct Mode {
    bool threeD;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << (m.threeD ? "3-D editor" : "layer builder"); }

class ContactNumbers : public ContactPageFixture, public ::testing::WithParamInterface<Mode> {
protected:
    static std::string DeviceText()
    {
        return FileBytes(std::string(TESSARON_FIXTURES) + "/layer/contacts_shared.layer");
    }
    static int Barrier() { return CLayerContact::BarrierColumn(); }
    static int WorkFunction() { return CLayerContact::WorkFunctionColumn(); }
    static void Fill(CLayerContact& page, int row, const std::vector<std::string>& cells)
    {
        for (size_t c = 0; c < cells.size(); ++c)
            Type(page, row, int(c), cells[c]);
    }
};

}  // namespace

TEST_P(ContactNumbers, EveryPlaceOfANumberHasTheParametersTheGridDecidedInTheSavedFile)
{
    const struct {
        const char* what;
        std::function<void(CLayerContact&)> edit;
        std::string contact20;  // what every place of contact 20 holds afterwards
    } cases[] = {
        {"a null row names contact 20 schottky with a barrier",
         [](CLayerContact& p) {
             Fill(p, kEmptyRow, {"20", "null", "0", "1", "schottky"});
             Type(p, kEmptyRow, Barrier(), "0.8");
         },
         Params("schottky", 0.8, -9999)},
        {"a side contact of the edited row takes number 20",
         [](CLayerContact& p) {
             Type(p, kFirstSide, CLayerContact::NUM, "20");
             Type(p, kFirstSide, CLayerContact::TYPE, "schottky");
             Type(p, kFirstSide, WorkFunction(), "4.6");
         },
         Params("schottky", -9999, 4.6)},
        {"a bottom range of the edited column takes number 20",
         [](CLayerContact& p) {
             Type(p, 1, CLayerContact::NUM, "20");
             Type(p, 1, CLayerContact::TYPE, "schottky");
             Type(p, 1, Barrier(), "0.5");
         },
         Params("schottky", 0.5, -9999)},
        {"a new side contact of number 20 in the empty row",
         [](CLayerContact& p) {
             Fill(p, kEmptyRow, {"20", "right", "0.1", "0.2", "schottky"});
             Type(p, kEmptyRow, Barrier(), "0.3");
         },
         Params("schottky", 0.3, -9999)},
    };
    for (const auto& c : cases) {
        Open(DeviceText(), GetParam().threeD);
        ASSERT_EQ(ContactPlaces(doc())[20], (std::set<std::string>{Params("ohmic", -9999, -9999)}));
        EXPECT_TRUE(Modify(0, 2, [&](CGeneral&, CLayerContact& page) { c.edit(page); })) << c.what;
        EXPECT_EQ(doc().m_nContactUpdateMode, 1) << c.what;
        Save();
        ASSERT_TRUE(doc().OnOpenDocument(path));
        const std::map<int, std::set<std::string>> places = ContactPlaces(doc());
        EXPECT_EQ(places.at(20), std::set<std::string>{c.contact20}) << c.what;
        for (const auto& [number, params] : places)
            EXPECT_EQ(params.size(), 1u) << c.what << ": contact " << number << " has " << params.size() << " kinds";
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_P(ContactNumbers, TheSavedFileStatesTheNullRowsContactInEveryPlace)
{
    Open(DeviceText(), GetParam().threeD);
    EXPECT_TRUE(Modify(0, 2, [&](CGeneral&, CLayerContact& page) {
        Fill(page, kEmptyRow, {"20", "null", "0", "1", "schottky"});
        Type(page, kEmptyRow, Barrier(), "0.8");
    }));
    const std::string saved = JoinedStatements(Save());
    for (const char* line : {"left_contact from=0 to=0.5 contact_num=20 contact_type=schottky barrier=0.8\r\n",
                             "top_contact column_num=2 from=0 to=3 contact_num=20 contact_type=schottky barrier=0.8\r\n",
                             "macro_name=contact column_num=2 contact_num=20 contact_type=schottky barrier=0.8"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
    EXPECT_EQ(saved.find("contact_num=20 contact_type=ohmic"), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(BothModes, ContactNumbers, ::testing::Values(Mode{false}, Mode{true}));
