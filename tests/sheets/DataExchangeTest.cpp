/*
 * Tests CDataExchange, which moves values between controls keyed by id in FakeDialogControls and
 * members: made with true it reads and checks, made with false it writes text. A refusal shows one
 * message through the scripted prompts, focuses the control and marks the exchange failed; the
 * member keeps its earlier value. After the first refusal, the following calls on the same
 * exchange neither read nor write. ReadInt and FloatText are also checked on their own, as static
 * helpers.
 */
#include "sheets/DataExchange.h"
#include "support/FakeDialogControls.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct RealCase {
    const char* text;
    bool accepted;
    double value;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadingANumberBox : public ::testing::TestWithParam<RealCase> {};

}  // namespace

TEST_P(ReadingANumberBox, TakesOneWholeNumberOrRefusesWithItsMessage)
{
    const RealCase& c = GetParam();
    ScriptedPrompts prompts;
    // Only a refused text shows a prompt, so an answer is queued just for those cases.
    if (!c.accepted)
        prompts.AnswerNext(IDOK);
    FakeDialogControls controls;
    controls.texts[1000] = c.text;
    // A sentinel of -1, so a refused read can be seen to leave the member alone.
    double value = -1.0;
    CDataExchange dx(controls, true);
    dx.Text(1000, value);
    EXPECT_EQ(dx.Failed(), !c.accepted);
    if (c.accepted) {
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_TRUE(prompts.Texts().empty());
    } else {
        EXPECT_EQ(value, -1.0);  // the member keeps its value
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter a number."});
        EXPECT_EQ(controls.focused, std::vector<int>{1000});
    }
}

// Surrounding blanks and tabs are accepted ("  1e-3\t"), but a unit suffix, a comma as decimal
// point and a leading dot without a digit (".0") are refused.
INSTANTIATE_TEST_SUITE_P(Texts, ReadingANumberBox,
                         ::testing::Values(RealCase{"2.5", true, 2.5}, RealCase{"  1e-3\t", true, 1e-3},
                                           RealCase{"-4", true, -4.0}, RealCase{"0", true, 0.0},
                                           RealCase{"", false, 0}, RealCase{"abc", false, 0},
                                           RealCase{"2.5um", false, 0}, RealCase{"2,5", false, 0},
                                           RealCase{".0", false, 0}));

// "1e999" is beyond any double, and "4e38" is beyond a float's largest value of about 3.4e38,
// while "1e300" and "3e38" fit. The refusal quotes the text without its blanks: " -1e999 " is
// quoted as "-1e999".
TEST(DataExchange, ANumberBeyondTheRangeOfItsBoxIsRefusedAndTheValueKept)
{
    // Kept, such a number would be infinity, which a saved file cannot carry.
    const struct {
        const char* text;
        bool isFloat;
        bool accepted;
        const char* quoted;  // the number as the refusal quotes it
    } cases[] = {{"1e999", false, false, "1e999"}, {" -1e999 ", false, false, "-1e999"}, {"1e300", false, true, ""},
                 {"4e38", true, false, "4e38"},    {"-4e38", true, false, "-4e38"},       {"3e38", true, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedPrompts prompts;
        if (!c.accepted)
            prompts.AnswerNext(IDOK);
        FakeDialogControls controls;
        controls.texts[7] = c.text;
        CDataExchange dx(controls, true);
        // Both members start at 2.0. An accepted text must change them, and a refused one must
        // leave them at 2.0.
        double number = 2.0;
        float single = 2.0f;
        if (c.isFloat)
            dx.Text(7, single);
        else
            dx.Text(7, number);
        EXPECT_EQ(dx.Failed(), !c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(std::isfinite(c.isFloat ? single : number));
            EXPECT_NE(c.isFloat ? single : number, 2.0);
            continue;
        }
        EXPECT_EQ(c.isFloat ? single : number, 2.0);
        const std::string shown =
            std::string("The number \"") + c.quoted + "\" is too large to store. Please enter a smaller number.";
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{shown});
        EXPECT_EQ(controls.focused, std::vector<int>{7});
    }
}

// ReadInt checks text alone, with no controls or prompts; a sign is allowed, but "99999999999" is
// outside int range and refused.
TEST(DataExchange, IntegersRefuseFractionsAndWords)
{
    const struct {
        const char* text;
        bool accepted;
        int value;
    } cases[] = {{"12", true, 12}, {" -3 ", true, -3}, {"+7", true, 7}, {"1.5", false, 0},
                 {"", false, 0},   {"x", false, 0},    {"99999999999", false, 0}};
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(CDataExchange::ReadInt(c.text, value), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // Reading into an int through an exchange gives an integer message, not the number message.
    ScriptedPrompts prompts;
    prompts.AnswerNext(IDOK);
    FakeDialogControls controls;
    controls.texts[5] = "1.5";
    int value = 0;
    CDataExchange dx(controls, true);
    dx.Text(5, value);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter an integer."});
}

// Showing never fails. FloatText writes exponents with three digits (1e-5 as "1e-005") and whole
// values without a point (1000 as "1000").
TEST(DataExchange, ShowingWritesNumbersInTheirShortForm)
{
    FakeDialogControls controls;
    float height = 2.4f;
    double shift = 0.1;
    int count = 42;
    std::string name = "gaas";
    CDataExchange dx(controls, false);
    dx.Text(1, height);
    dx.Text(2, shift);
    dx.Text(3, count);
    dx.Text(4, name);
    // The member lies outside 5 to 6 here, yet showing does not check the range.
    dx.MinMaxFloat(height, 5.0f, 6.0f);  // ranges are not checked while showing
    EXPECT_FALSE(dx.Failed());
    EXPECT_EQ(controls.texts, (std::map<int, std::string>{{1, "2.4"}, {2, "0.1"}, {3, "42"}, {4, "gaas"}}));
    EXPECT_EQ(CDataExchange::FloatText(1e-5f), "1e-005");
    EXPECT_EQ(CDataExchange::FloatText(1000.0f), "1000");
}

TEST(DataExchange, AValueOutOfRangeShowsTheRangeAndStopsTheExchange)
{
    ScriptedPrompts prompts;
    prompts.AnswerNext(IDOK);
    FakeDialogControls controls;
    controls.texts = {{1000, "0"}, {1002, "oops"}};
    float height = 1.0f, width = 1.0f;
    CDataExchange dx(controls, true);
    // "0" is read into `height` before the range check, so the refused value stays in the member
    // (0.0, not 1.0), while `width` is never read.
    dx.Text(1000, height);
    dx.MinMaxFloat(height, 1e-5f, 1000.0f);
    dx.Text(1002, width);  // after the first refusal nothing more is read or shown
    EXPECT_TRUE(dx.Failed());
    EXPECT_EQ(height, 0.0f);
    EXPECT_EQ(width, 1.0f);
    ASSERT_EQ(prompts.Shown_().size(), 1u);
    EXPECT_EQ(prompts.Shown_()[0].text, "Please enter a number between 1e-005 and 1000.");
    // Only the icon bits of the message type are compared.
    EXPECT_EQ(prompts.Shown_()[0].type & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(controls.focused, std::vector<int>{1000});
}

// Each check gets its own exchange, because after a first refusal a shared exchange would skip the
// second check and show only one message.
TEST(DataExchange, IntegerAndDoubleRangesUseTheirOwnMessages)
{
    ScriptedPrompts prompts;
    prompts.AnswerNext(IDOK);
    prompts.AnswerNext(IDOK);
    FakeDialogControls controls;
    {
        CDataExchange dx(controls, true);
        dx.MinMaxInt(101, 1, 100);
    }
    {
        CDataExchange dx(controls, true);
        // The bounds are shown in short form, 1e-20 as "1e-020" and 100000 as "100000".
        dx.MinMaxDouble(-1.0, 1e-20, 100000.0);
    }
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Please enter an integer between 1 and 100.",
                                                         "Please enter a number between 1e-020 and 100000."}));
}

TEST(DataExchange, ATextLongerThanItsLimitIsRefusedWhileShowingIsNot)
{
    ScriptedPrompts prompts;
    prompts.AnswerNext(IDOK);
    FakeDialogControls controls;
    controls.texts = {{1259, std::string(129, 'a')}};
    std::string name;
    {
        // While showing, a 200-character text is written without any check against the limit of
        // 128.
        CDataExchange dx(controls, false);
        std::string shown(200, 'b');
        dx.Text(1259, shown);
        dx.MaxChars(shown, 128);
        EXPECT_FALSE(dx.Failed());
    }
    CDataExchange dx(controls, true);
    // One reading exchange takes exactly 128 characters; a 129th makes the same exchange fail.
    controls.texts[1259] = std::string(128, 'a');
    dx.Text(1259, name);
    dx.MaxChars(name, 128);
    EXPECT_FALSE(dx.Failed());
    controls.texts[1259] += "a";
    dx.Text(1259, name);
    dx.MaxChars(name, 128);
    EXPECT_TRUE(dx.Failed());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter no more than 128 characters."});
    EXPECT_EQ(controls.focused, std::vector<int>{1259});
}
