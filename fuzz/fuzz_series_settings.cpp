// Reads arbitrary bytes as a series settings file (".sif"). Besides crashes it checks what the
// series dialog relies on: a refused file says why and leaves the list as it was; a file that
// loads holds no more than the bounds allow, and written back it reads again to the same table.

#include "platform/Archive.h"
#include "platform/UserPrompts.h"
#include "series/SeriesListCtrl.h"
#include "support/QuietPrompts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameItem(const CSeriesItem& a, const CSeriesItem& b)
{
    return SameBits(a.m_dInitial, b.m_dInitial) && SameBits(a.m_dFinal, b.m_dFinal) && a.m_nGroupId == b.m_nGroupId &&
           a.m_nLine == b.m_nLine && a.m_nStart == b.m_nStart && a.m_nEnd == b.m_nEnd &&
           a.m_strVariable == b.m_strVariable && a.m_strFile == b.m_strFile;
}

bool SameTable(const CSeriesTable& a, const CSeriesTable& b)
{
    if (a.GetCount() != b.GetCount() || a.GetGroupSteps() != b.GetGroupSteps())
        return false;
    for (int i = 0; i < a.GetCount(); ++i)
        if (!SameItem(a.GetItem(i), b.GetItem(i)))
            return false;
    return true;
}

// A list that already holds an item, as the dialog's list does when the user loads a file.
CSeriesListCtrl ListWithOneItem()
{
    CSeriesListCtrl list;
    CSeriesItem item;
    item.m_strFile = "no-such-folder-for-fuzzing/a.layer";
    item.m_strVariable = "d";
    item.m_nLine = 3;
    item.m_nStart = 2;
    item.m_nEnd = 5;
    item.m_dInitial = 1;
    item.m_dFinal = 2;
    item.m_nGroupId = 1;
    list.AddItem(item, 4);
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QuietPrompts prompts;
    SetUserPrompts(&prompts);

    CSeriesListCtrl list = ListWithOneItem();
    const CSeriesTable before = list.Table();
    CArchive archive;
    archive.OpenLoadFromMemory(std::string(reinterpret_cast<const char*>(data), size), "no-such-folder-for-fuzzing/in.sif");
    std::string error;
    std::vector<std::string> warnings;
    if (!list.Load(archive, error, warnings)) {
        if (error.empty() || !SameTable(list.Table(), before))
            std::abort();
        return 0;
    }
    const CSeriesTable& table = list.Table();
    const std::size_t kMaxText = static_cast<std::size_t>(CSeriesListCtrl::kMaxTextLength);
    if (table.GetCount() > CSeriesListCtrl::kMaxItems || warnings.size() > static_cast<std::size_t>(table.GetCount()))
        std::abort();
    for (const CSeriesItem& item : table.GetItems())
        if (item.m_strVariable.size() > kMaxText ||
            item.m_strFile.size() > kMaxText || table.FindGroup(item.m_nGroupId) < 2)
            std::abort();

    CArchive out;
    out.OpenStoreToMemory("no-such-folder-for-fuzzing/out.sif");
    list.Store(out);
    CArchive back;
    back.OpenLoadFromMemory(out.StoredBytes(), "no-such-folder-for-fuzzing/out.sif");
    CSeriesListCtrl again;
    if (!again.Load(back, error, warnings) || !SameTable(again.Table(), table))
        std::abort();
    return 0;
}
