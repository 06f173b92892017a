#include "model/SideContactRows.h"

#include "model/ZSegment.h"

#include <algorithm>
#include <functional>

namespace {

struct PlacedContact {
    int row;
    CContactRec contact;
};

// Where one contact of a row goes: nowhere, its own place, a new one, or two pieces.
using Placement = std::function<void(int row, const CContactRec& contact, std::vector<PlacedContact>& out)>;

bool SamePlace(int row, const CContactRec& contact, const std::vector<PlacedContact>& placed)
{
    return placed.size() == 1 && placed[0].row == row && placed[0].contact.m_fFrom == contact.m_fFrom &&
           placed[0].contact.m_fTo == contact.m_fTo;
}

// Places every contact and, when any of them moved, regroups them one group per row in row order,
// as a save and a reopen give them back; contacts keep their order within a row. Groups of an edit
// that moves nothing stay exactly as they were.
void Replace(std::vector<CContactList>& groups, const Placement& place)
{
    std::vector<PlacedContact> all;
    bool changed = false;
    for (const CContactList& group : groups) {
        for (const CContactRec& contact : group.m_Contacts) {
            std::vector<PlacedContact> placed;
            place(group.m_nRow, contact, placed);
            changed = changed || !SamePlace(group.m_nRow, contact, placed);
            all.insert(all.end(), placed.begin(), placed.end());
        }
    }
    if (!changed)
        return;
    std::stable_sort(all.begin(), all.end(),
                     [](const PlacedContact& a, const PlacedContact& b) { return a.row < b.row; });
    std::vector<CContactList> regrouped;
    for (PlacedContact& placed : all) {
        if (regrouped.empty() || regrouped.back().m_nRow != placed.row) {
            regrouped.emplace_back();
            regrouped.back().m_nRow = placed.row;
        }
        regrouped.back().m_Contacts.push_back(std::move(placed.contact));
    }
    groups = std::move(regrouped);
}

}  // namespace

int CSideContactRows::CarrierColumn(const CZSegment& segment, int row, int side)
{
    int first = -1, last = -1, firstReal = -1, lastReal = -1;
    for (int c = 0; c < segment.GetColumnCount(); ++c) {
        const CColumnRec& column = segment.GetColumn(c);
        if (!column.HasRow(row))
            continue;
        if (first < 0)
            first = c;
        last = c;
        if (column.GetLayer(row).IsEmpty())
            continue;
        if (firstReal < 0)
            firstReal = c;
        lastReal = c;
    }
    if (side == 0)
        return firstReal >= 0 ? firstReal : first;
    return lastReal >= 0 ? lastReal : last;
}

void CSideContactRows::BeforeLayerInserted(CZSegment& segment, int column, int row)
{
    Replace(segment.m_SideContacts, [&](int at, const CContactRec& contact, std::vector<PlacedContact>& out) {
        const bool lifted = at >= row && CarrierColumn(segment, at, contact.m_nSide) == column;
        out.push_back({lifted ? at + 1 : at, contact});
    });
}

void CSideContactRows::BeforeLayerRemoved(CZSegment& segment, int column, int row)
{
    Replace(segment.m_SideContacts, [&](int at, const CContactRec& contact, std::vector<PlacedContact>& out) {
        const bool carried = at >= row && CarrierColumn(segment, at, contact.m_nSide) == column;
        if (!carried)
            out.push_back({at, contact});
        else if (at > row)
            out.push_back({at - 1, contact});
    });
}

void CSideContactRows::BeforeColumnRemoved(CZSegment& segment, int column)
{
    Replace(segment.m_SideContacts, [&](int at, const CContactRec& contact, std::vector<PlacedContact>& out) {
        if (CarrierColumn(segment, at, contact.m_nSide) != column)
            out.push_back({at, contact});
    });
}

void CSideContactRows::RowRemoved(std::vector<CContactList>& groups, int row)
{
    Replace(groups, [row](int at, const CContactRec& contact, std::vector<PlacedContact>& out) {
        if (at != row)
            out.push_back({at > row ? at - 1 : at, contact});
    });
}

void CSideContactRows::RowSplit(std::vector<CContactList>& groups, int row, float lowerHeight)
{
    Replace(groups, [row, lowerHeight](int at, const CContactRec& contact, std::vector<PlacedContact>& out) {
        if (at != row) {
            out.push_back({at > row ? at + 1 : at, contact});
            return;
        }
        // Each end is kept on the piece it lies on; a contact with an end on each piece is cut at
        // the piece edge (the ends may stand in either order).
        const float low = std::min(contact.m_fFrom, contact.m_fTo);
        const float high = std::max(contact.m_fFrom, contact.m_fTo);
        if (low < lowerHeight || high <= lowerHeight) {
            CContactRec lower = contact;
            lower.m_fFrom = std::min(contact.m_fFrom, lowerHeight);
            lower.m_fTo = std::min(contact.m_fTo, lowerHeight);
            out.push_back({row, lower});
        }
        if (high > lowerHeight) {
            CContactRec upper = contact;
            upper.m_fFrom = std::max(contact.m_fFrom, lowerHeight) - lowerHeight;
            upper.m_fTo = std::max(contact.m_fTo, lowerHeight) - lowerHeight;
            out.push_back({row + 1, upper});
        }
    });
}
