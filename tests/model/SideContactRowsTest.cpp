// A row cut in two keeps each side contact on the stretch of the face it covered: the part below the
// cut on the lower piece, the part above it on the upper piece, measured from that piece's edge.

#include "model/SideContactRows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Piece {
    int row;
    float from, to;
    bool operator==(const Piece& o) const { return row == o.row && from == o.from && to == o.to; }
};

void PrintTo(const Piece& p, std::ostream* os) { *os << "row " << p.row << " " << p.from << ".." << p.to; }

struct SplitCase {
    const char* what;
    float from, to;
    std::vector<Piece> pieces;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

// Row 1 is cut 0.5 above its lower edge; a contact on row 3 stands above the cut.
const SplitCase kSplits[] = {
    {"below the cut", 0.125f, 0.5f, {{1, 0.125f, 0.5f}, {4, 0.0f, 1.0f}}},
    {"above the cut", 0.5f, 0.75f, {{2, 0.0f, 0.25f}, {4, 0.0f, 1.0f}}},
    {"across the cut", 0.25f, 0.75f, {{1, 0.25f, 0.5f}, {2, 0.0f, 0.25f}, {4, 0.0f, 1.0f}}},
    {"across the cut, ends reversed", 0.75f, 0.25f, {{1, 0.5f, 0.25f}, {2, 0.25f, 0.0f}, {4, 0.0f, 1.0f}}},
};

class RowSplit : public ::testing::TestWithParam<SplitCase> {};

}  // namespace

TEST_P(RowSplit, KeepsTheStretchOfTheFaceEachContactCovered)
{
    CContactList cut;
    cut.m_nRow = 1;
    cut.m_Contacts.resize(1);
    cut.m_Contacts[0].m_fFrom = GetParam().from;
    cut.m_Contacts[0].m_fTo = GetParam().to;
    CContactList above;
    above.m_nRow = 3;
    above.m_Contacts.resize(1);
    above.m_Contacts[0].m_nSide = 1;
    above.m_Contacts[0].m_fTo = 1.0f;
    std::vector<CContactList> groups = {cut, above};

    CSideContactRows::RowSplit(groups, 1, 0.5f);

    std::vector<Piece> pieces;
    for (const CContactList& group : groups) {
        ASSERT_FALSE(group.m_Contacts.empty());
        for (const CContactRec& contact : group.m_Contacts)
            pieces.push_back({group.m_nRow, contact.m_fFrom, contact.m_fTo});
    }
    EXPECT_EQ(pieces, GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Contacts, RowSplit, ::testing::ValuesIn(kSplits));
