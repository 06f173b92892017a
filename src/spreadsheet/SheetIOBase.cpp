#include "spreadsheet/SheetIOBase.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"

#include <cmath>
#include <cstdint>
#include <cstring>

void CSheetIOBase::TrimNumberText(std::string& text)
{
    text = ToLowerAscii(Trim(text));
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return;
    const std::size_t exponent = text.find('e');
    const std::size_t end = exponent == std::string::npos ? text.size() : exponent;
    std::size_t keep = end;
    while (keep > point + 1 && text[keep - 1] == '0')
        --keep;
    // Nothing but zeros after the point: a plain number loses the point as well.
    if (exponent == std::string::npos && keep == point + 1)
        keep = point;
    text.erase(keep, end - keep);
}

std::string CSheetIOBase::TrimmedNumber(double value)
{
    std::string text = StrFormat("%f", value);
    TrimNumberText(text);
    return text;
}

namespace {

// The texts of the numbers written last. A device repeats a few thicknesses, widths, mesh ratios
// and doping concentrations over thousands of layers, and each text costs a print and a read back
// (up to eighteen of them for a value "%f" cannot hold): an export of the largest device spent a
// sixth of its cell filling on them. A text is kept by the value and the kind of text asked.
class CNumberTextMemo {
public:
    const std::string* Find(double value, int kind) const
    {
        const CEntry& entry = m_entries[SlotOf(value)];
        if (!entry.m_bUsed || entry.m_nBits != Bits(value) || entry.m_nKind != kind)
            return nullptr;
        return &entry.m_strText;
    }
    void Remember(double value, int kind, const std::string& text)
    {
        m_entries[SlotOf(value)] = CEntry{Bits(value), kind, true, text};
    }

private:
    struct CEntry {
        std::uint64_t m_nBits = 0;
        int m_nKind = 0;
        bool m_bUsed = false;
        std::string m_strText;
    };
    static constexpr std::size_t kSlots = 64;

    static std::uint64_t Bits(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static std::size_t SlotOf(double value)
    {
        const std::uint64_t bits = Bits(value);
        return static_cast<std::size_t>((bits ^ (bits >> 29) ^ (bits >> 43)) % kSlots);
    }

    CEntry m_entries[kSlots];
};

// Per thread: the texts depend on nothing but the value and the kind of text.
CNumberTextMemo& NumberTexts()
{
    thread_local CNumberTextMemo memo;
    return memo;
}

// The kinds of number text the memo keeps apart.
constexpr int kExactKind = 1;
constexpr int kSingleKind = 2;
constexpr int kExponentKind = 4;

}  // namespace

std::string CSheetIOBase::NumberText(double value, NumberForm form, bool singlePrecision)
{
    const int kind = (form == NumberForm::exact ? kExactKind : 0) | (singlePrecision ? kSingleKind : 0);
    if (const std::string* known = NumberTexts().Find(value, kind))
        return *known;
    std::string text = ComputeNumberText(value, form, singlePrecision);
    NumberTexts().Remember(value, kind, text);
    return text;
}

std::string CSheetIOBase::ExponentText(double value)
{
    if (const std::string* known = NumberTexts().Find(value, kExponentKind))
        return *known;
    std::string text = StrFormat("%e", value);
    TrimNumberText(text);
    NumberTexts().Remember(value, kExponentKind, text);
    return text;
}

std::string CSheetIOBase::ComputeNumberText(double value, NumberForm form, bool singlePrecision)
{
    std::string text = TrimmedNumber(value);
    if (form == NumberForm::fixed)
        return text;
    auto readsBack = [value, singlePrecision](const std::string& candidate) {
        const double read = AtoF(candidate);
        return singlePrecision ? float(read) == float(value) : read == value;
    };
    if (readsBack(text) || !std::isfinite(value))
        return text;
    for (int digits = 1; digits <= 17; ++digits) {
        std::string shortest = StrFormat("%.*g", digits, value);
        if (readsBack(shortest))
            return shortest;
    }
    return text;
}

std::string CSheetIOBase::ColumnName(int block, int offset)
{
    std::string letters;
    for (int n = block * kColumnsPerBlock + offset + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}
