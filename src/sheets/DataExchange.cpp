/*
 * Moves values between dialog controls and fields, in the one direction chosen at construction.
 * When writing, each call formats its field into the control's text. When reading, it parses and
 * checks the text before the field is changed. The first failure shows a message, focuses the
 * control named by the last Reading call and sets m_bFailed. Every later call of the same pass
 * then returns at once, so only one message appears. The MinMax and MaxChars checks act only when
 * reading. They report against the last control read, so each must follow the Text call of its own
 * control.
 */
#include "sheets/DataExchange.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "platform/TextRoutines.h"
#include "platform/UserPrompts.h"
#include "sheets/DialogControls.h"

#include <climits>
#include <cmath>

namespace {

const char kEnterNumber[] = "Please enter a number.";
const char kEnterInteger[] = "Please enter an integer.";
const char kTooLarge[] = "The number \"%s\" is too large to store. Please enter a smaller number.";

}  // namespace

CDataExchange::CDataExchange(IDialogControls& controls, bool saveAndValidate)
    : m_controls(controls), m_bSaveAndValidate(saveAndValidate)
{
}

// Remembers the control so a Fail later in the pass focuses it, even when the failing call is a
// range check that names no control.
bool CDataExchange::Reading(int id)
{
    m_nLastId = id;
    return m_bSaveAndValidate;
}

void CDataExchange::Fail(const std::string& message, unsigned type)
{
    AfxMessageBox(message, type);
    m_controls.FocusControl(m_nLastId);
    m_bFailed = true;
}

void CDataExchange::FailRange(const std::string& minText, const std::string& maxText, const char* kind)
{
    Fail(std::string("Please enter ") + kind + " between " + minText + " and " + maxText + ".",
         MB_ICONEXCLAMATION);
}

// Reads through double and narrows to Real only afterwards, so float and double boxes share one
// parser. When reading fails, value keeps what it held before the pass.
template <typename Real>
void CDataExchange::TextReal(int id, Real& value, std::string (*format)(Real))
{
    if (m_bFailed)
        return;
    if (!Reading(id)) {
        m_controls.SetControlText(id, format(value));
        return;
    }
    const std::string text = m_controls.GetControlText(id);
    double read = 0.0;
    if (!ReadReal(text, read))
        return Fail(kEnterNumber, MB_ICONEXCLAMATION);
    // A number beyond the range of the box's type would be kept as infinity, which the files
    // cannot carry: the save would write a value that no reader takes back.
    const Real stored = static_cast<Real>(read);
    // For a float box, text such as "1e39" reads as a finite double but is too large for the box,
    // so the finite check on stored catches it and not the one on read.
    if (!std::isfinite(stored))
        return Fail(StrFormat(kTooLarge, Trim(text).c_str()), MB_ICONEXCLAMATION);
    value = stored;
}

void CDataExchange::Text(int id, float& value) { TextReal(id, value, &FloatText); }

void CDataExchange::Text(int id, double& value) { TextReal(id, value, &DoubleText); }

void CDataExchange::Text(int id, int& value)
{
    if (m_bFailed)
        return;
    if (!Reading(id)) {
        m_controls.SetControlText(id, StrFormat("%d", value));
        return;
    }
    int read = 0;
    if (!ReadInt(m_controls.GetControlText(id), read))
        return Fail(kEnterInteger, MB_ICONEXCLAMATION);
    value = read;
}

void CDataExchange::Text(int id, std::string& value)
{
    if (m_bFailed)
        return;
    if (!Reading(id))
        m_controls.SetControlText(id, value);
    else
        value = m_controls.GetControlText(id);
}

// When writing, only the button at index value gets "1". A value outside 0..count-1 leaves all
// buttons at "0". When reading, the first button whose text is "1" wins. With none set, value
// becomes -1. A failure in a later check focuses firstId.
void CDataExchange::Radio(int firstId, int count, int& value)
{
    if (m_bFailed)
        return;
    if (!Reading(firstId)) {
        for (int i = 0; i < count; ++i)
            m_controls.SetControlText(firstId + i, i == value ? "1" : "0");
        return;
    }
    value = -1;
    for (int i = 0; i < count && value < 0; ++i)
        if (m_controls.GetControlText(firstId + i) == "1")
            value = i;
}

// The bounds are inclusive. A NaN fails both comparisons and so is reported as out of range.
void CDataExchange::MinMaxFloat(float value, float minValue, float maxValue)
{
    if (m_bFailed || !m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    FailRange(FloatText(minValue), FloatText(maxValue), "a number");
}

void CDataExchange::MinMaxDouble(double value, double minValue, double maxValue)
{
    if (m_bFailed || !m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    FailRange(DoubleText(minValue), DoubleText(maxValue), "a number");
}

void CDataExchange::MinMaxInt(int value, int minValue, int maxValue)
{
    if (m_bFailed || !m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    FailRange(StrFormat("%d", minValue), StrFormat("%d", maxValue), "an integer");
}

// Counts the bytes of the string, so multibyte text reaches the limit sooner than its visible
// characters suggest.
void CDataExchange::MaxChars(const std::string& value, int maxChars)
{
    if (m_bFailed || !m_bSaveAndValidate || static_cast<int>(value.size()) <= maxChars)
        return;
    Fail(StrFormat("Please enter no more than %d characters.", maxChars), MB_ICONEXCLAMATION);
}

// Six significant digits for float and fifteen for double. For example, 123456789.0f shows as
// "1.23457e+08".
std::string CDataExchange::FloatText(float value) { return StrFormat("%.6g", static_cast<double>(value)); }

std::string CDataExchange::DoubleText(double value) { return StrFormat("%.15g", value); }

bool CDataExchange::ReadReal(const std::string& text, double& value) { return ParseDoubleStrict(text, value); }

// Accepts blanks, an optional sign, at least one digit and trailing blanks, and nothing else. The
// magnitude is built in a long long.
bool CDataExchange::ReadInt(const std::string& text, int& value)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t digitsStart = i;
    long long number = 0;
    while (i < text.size() && IsDigit(text[i])) {
        number = number * 10 + (text[i++] - '0');
        // Stops as soon as the magnitude passes INT_MAX+1, so long digit runs cannot overflow the
        // long long. INT_MAX+1 itself is let through so "-2147483648" can reach INT_MIN.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    // Empty or blank text, or a sign with no digits after it, fails here.
    if (i == digitsStart)
        return false;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // Any other trailing character fails, so "12a" and "1.5" are rejected.
    if (i != text.size())
        return false;
    number = negative ? -number : number;
    // Rejects "+2147483648", which passed the digit loop at exactly INT_MAX+1.
    if (number > INT_MAX || number < INT_MIN)
        return false;
    value = static_cast<int>(number);
    return true;
}
