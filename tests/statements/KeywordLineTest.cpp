#include "platform/Archive.h"
#include "support/ParsedStatement.h"
#include "statements/KeywordLine.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct P {
    std::string name, value, prefix;
    bool operator==(const P& o) const { return name == o.name && value == o.value && prefix == o.prefix; }
};

std::ostream& operator<<(std::ostream& out, const P& p)
{
    return out << "{" << p.name << "|" << p.value << "|" << p.prefix << "}";
}

std::vector<P> ParamsOf(const CKeywordLine& line)
{
    std::vector<P> params;
    for (const CKeywordParam& p : line.m_params)
        params.push_back({p.m_strName, p.m_strValue, p.m_strSourcePrefix});
    return params;
}

const char* const kMaterText =
    "layer_mater macro_name=algaas var1=0.300000 var2=1.000000 var3=2.500000e+017 column_num=1 solve_wave=yes";

}  // namespace

TEST(KeywordLine, ParsesStatements)
{
    struct Case {
        std::string text;
        std::string keyword;
        std::vector<P> params;
    };
    const Case cases[] = {
        {"layer  d = 0.1   n=5", "layer", {{"d", "0.1", " d = "}, {"n", "5", " n="}}},
        {"k a=[1  2] b=3", "k", {{"a", "[1 2]", " a="}, {"b", "3", " b="}}},
        {"k x=(1 (2) 3)", "k", {{"x", "(1 (2)", " x="}}},
        {"k w=[1 2", "k", {{"w", "[1 2]", " w="}}},
        {"k g={a b} h=1", "k", {{"g", "{a b}", " g="}, {"h", "1", " h="}}},
        // An empty value before the next parameter: the next one is not taken as the value.
        {"k a= b=2", "k", {{"a", "", " a="}, {"b", "2", " b="}}},
        {"layer d= n=4 r=1", "layer", {{"d", "", " d="}, {"n", "4", " n="}, {"r", "1", " r="}}},
        {"k a = \tb=2 c=", "k", {{"a", "", " a ="}, {"b", "2", " \tb="}}},
        {"include file= x.inc", "include", {{"file", "x.inc", " file= "}}},
        {"k a= =b c=1", "k", {{"a", "=b", " a= "}, {"c", "1", " c="}}},
        {"k a= [x=1] c=1", "k", {{"a", "[x=1]", " a= "}, {"c", "1", " c="}}},
        {"k a=b=2", "k", {{"a", "b=2", " a="}}},
        {"k junk b=2", "k", {{"junk b", "2", " junk b="}}},
        {"k a=", "k", {}},
        {"k a=1 tail", "k", {{"a", "1", " a="}}},
        {"layer\td=1", "layer", {{"d", "1", "\td="}}},
        {"$ note & more", "$ note & more", {}},  // a comment keeps its words as written
        {"$ n  &  p", "$ n  &  p", {}},
        {"$SourceFile file=x", "$SourceFile", {{"file", "x", " file="}}},
        {"$ see $SourceFile here=1", "$", {{"see $SourceFile here", "1", " see $SourceFile here="}}},
        {"column column_num=1 &&\r\n   w=2", "column", {{"column_num", "1", " column_num="}, {"w", "2", " w="}}},
        {"  end  \t", "end", {}},
        {"k a=1 a=2", "k", {{"a", "1", " a="}, {"a", "2", " a="}}},
        {"&k a=1", "k", {{"a", "1", " a="}}},  // a leading "&" reads as a blank before the keyword
    };
    for (const Case& c : cases) {
        CKeywordLine line;
        line.m_nSource = 7;
        line.m_nLine = 3;
        line.m_bModified = 1;
        std::string text = c.text;
        EXPECT_TRUE(line.Parse(text)) << c.text;
        EXPECT_EQ(line.m_strKeyword, c.keyword) << c.text;
        EXPECT_EQ(ParamsOf(line), c.params) << c.text;
        EXPECT_EQ(line.m_strText, text) << c.text;  // the trimmed text
        EXPECT_EQ(line.m_nLine, 0);
        EXPECT_EQ(line.m_bModified, 0);
        EXPECT_EQ(line.m_nSource, 7);  // the source is the list's business
    }
}

TEST(KeywordLine, ACommentKeepsEveryCharacterOfItsLine)
{
    // Seeded: comment lines of blanks, TABs, "&", "=", brackets and words; the keyword is the line
    // as written, trimmed only at its ends as every statement is.
    std::mt19937 random(68);
    const std::string alphabet = "  \t&&==[]()ab$;,.x";
    for (int n = 0; n < 2000; ++n) {
        std::string text = "$";
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        while (text.back() == ' ' || text.back() == '\t')
            text.pop_back();
        if (text.find("$SourceFile") != std::string::npos)
            continue;
        CKeywordLine line;
        std::string parsed = text;
        line.Parse(parsed);
        ASSERT_TRUE(line.IsComment()) << text;
        EXPECT_EQ(line.m_strKeyword, text);
        EXPECT_TRUE(line.m_params.empty()) << text;
    }
}

TEST(KeywordLine, EmptyStatement)
{
    CKeywordLine line = Parsed("k a=1");
    std::string text = " \t\r\n";
    EXPECT_FALSE(line.Parse(text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(line.m_strKeyword, "");
    EXPECT_TRUE(line.m_params.empty());
    EXPECT_EQ(line.m_strText, "\r\n");
    EXPECT_EQ(line.CanonicalLines(), "");
    CArchive out;
    out.OpenStoreToMemory();
    line.Write(out);
    EXPECT_EQ(out.StoredBytes(), "");
}

TEST(KeywordLine, ParameterAccess)
{
    CKeywordLine line = Parsed("layer_mater macro_name=gaas n_doping2=1e18 column_num=2");
    EXPECT_EQ(line.GetParam("column_num"), "2");
    EXPECT_EQ(line.GetParam("Column_num"), "");
    EXPECT_EQ(line.FindParamContaining("doping"), "n_doping2");
    EXPECT_EQ(line.IndexOfParamContaining("doping"), 1);
    EXPECT_EQ(line.IndexOfParamContaining("p_doping"), -1);
    EXPECT_EQ(line.FindParamContaining("p_doping"), "");
    EXPECT_EQ(line.FormatParams(), "layer_mater macro_name=gaas n_doping2=1e18 column_num=2");

    std::string word;
    EXPECT_TRUE(GetFirstWord("  \tfirst\tsecond", word));
    EXPECT_EQ(word, "first");
    EXPECT_FALSE(GetFirstWord(" \r\n", word));
}

TEST(KeywordLine, ValueAndIndexLookupsWithoutCopyAgreeWithGetParam)
{
    CKeywordLine edited = Parsed("layer d=1");
    edited.SetParam("empty", "", true);  // a parameter that is there with an empty value
    struct Case {
        CKeywordLine line;
        std::string name;
        const char* expected;  // null: no parameter of that name
    };
    const Case cases[] = {
        {Parsed("layer_mater macro_name=gaas n_doping2=1e18 column_num=2"), "column_num", "2"},
        {Parsed("layer_mater macro_name=gaas n_doping2=1e18 column_num=2"), "column", nullptr},
        {Parsed("layer_mater macro_name=gaas n_doping2=1e18 column_num=2"), "Column_num", nullptr},
        {Parsed("k a=1 a=2"), "a", "1"},  // the first of repeated names
        {Parsed("k w=1 w1=2"), "w1", "2"},
        {Parsed("k w1=2 w=1"), "w", "1"},
        // Names of one length that share their last character, or both end characters.
        {Parsed("k n_doping3=1 p_doping3=2"), "p_doping3", "2"},
        {Parsed("k var1=1 vbr1=2"), "vbr1", "2"},
        {Parsed("k var1=1 vbr1=2"), "vcr1", nullptr},
        {Parsed("k macro_name=gaas column_num=2"), "column_num", "2"},
        {Parsed("k a=1"), "", nullptr},
        {Parsed("k  d = 0.5 "), "d", "0.5"},  // the trimmed name
        {Parsed("k a=[1  2] b=3"), "a", "[1 2]"},
        {Parsed("$ note a=1"), "a", nullptr},  // a comment has no parameters
        {Parsed(""), "a", nullptr},
        {edited, "empty", ""},
        {edited, "d", "1"},
    };
    for (const Case& c : cases) {
        const std::string what = c.line.m_strText + " / " + c.name;
        const std::string* found = c.line.FindParamValue(c.name);
        ASSERT_EQ(found != nullptr, c.expected != nullptr) << what;
        // The index names the same parameter (the first of its name), -1 for none.
        const int index = c.line.IndexOfParam(c.name);
        EXPECT_EQ(index >= 0 ? &c.line.m_params[static_cast<std::size_t>(index)].m_strValue : nullptr, found) << what;
        EXPECT_EQ(c.line.ParamValue(c.name), c.line.GetParam(c.name)) << what;
        EXPECT_EQ(c.line.GetParam(c.name), c.expected ? c.expected : "") << what;
        if (found) {
            EXPECT_EQ(*found, c.expected) << what;
            // The value is the statement's own, not a copy.
            EXPECT_EQ(&c.line.ParamValue(c.name), found) << what;
        }
    }
}

TEST(KeywordLine, ParseAsReadKeepsTheRawTextAndParsesTheLogicalOne)
{
    struct Case {
        std::string logical, raw;
    };
    const Case cases[] = {
        {"layer d=1 n=5", "layer d=1 n=5"},
        {"column column_num=1 w=2", "\r\ncolumn column_num=1 &&\r\n  w=2"},  // blank line and continuation
        {"  layer d=1\t", "  layer d=1\t"},
        {"$ note & more", "$ note & more"},
        {"", "\r\n"},  // nothing but a "&&" the file ended after
    };
    for (const Case& c : cases) {
        CKeywordLine expected;
        std::string logical = c.logical;
        const bool parsed = expected.Parse(logical);
        expected.m_strText = c.raw;

        CKeywordLine line;
        line.m_nLine = 4;
        line.m_bModified = 1;
        line.m_nSource = 7;
        std::string raw = c.raw;
        EXPECT_EQ(line.ParseAsRead(c.logical, std::move(raw)), parsed) << c.logical;
        EXPECT_EQ(line.m_strKeyword, expected.m_strKeyword) << c.logical;
        EXPECT_EQ(ParamsOf(line), ParamsOf(expected)) << c.logical;
        EXPECT_EQ(line.m_strText, c.raw) << c.logical;
        EXPECT_EQ(line.m_nLine, 0);
        EXPECT_EQ(line.m_bModified, 0);
        EXPECT_EQ(line.m_nSource, 7);
    }
}

// The words a parse reads as no parameter, from the raw text as it stood (continuations and all),
// whatever the parameters were changed to since.
TEST(KeywordLine, TheWordsAfterTheLastParameterAreTheUnreadText)
{
    struct Case {
        std::string logical, raw, unread;
    };
    const Case cases[] = {
        {"layer d=1 n=5", "layer d=1 n=5", ""},
        {"layer d=1 n 5", "layer d=1 n 5", "n 5"},
        {"layer d=1 n=", "layer d=1 n=", "n="},                         // a name left without a value
        {"layer d= n=4 um", "layer d= n=4 um", "um"},                   // an empty value before the next
        {"column w=[1 2 3] x", "\r\ncolumn w=[1 2 3] &&\r\n  x", "x"},   // a group, a continuation
        {"column w=[1 2 3", "column w=[1 2 3", ""},                      // an unclosed group takes the rest
        {"zplane", "zplane", ""},
        {"zplane more words", "zplane more words", "more words"},
        {"$ note a b", "$ note a b", ""},                               // a comment has no parameters
    };
    for (const Case& c : cases) {
        CKeywordLine line;
        std::string raw = c.raw;
        line.ParseAsRead(c.logical, std::move(raw));
        EXPECT_EQ(line.UnreadText(), c.unread) << c.raw;
        if (!line.m_params.empty()) {
            line.SetParam(line.m_params.front().m_strName, "7", true);
            EXPECT_EQ(line.UnreadText(), c.unread) << c.raw << " after a change";
        }
    }
}

// A parameter with an empty value before the next one: the text as read and the canonical text
// both read back as the same parameters.
TEST(KeywordLine, AnEmptyValueSurvivesBothRebuilds)
{
    CKeywordLine line = Parsed("layer d= n=4 r=1");
    line.WrapText();
    EXPECT_EQ(line.m_strText, "layer d= n=4 r=1");
    const std::string canonical = line.CanonicalLines();
    EXPECT_EQ(canonical, "layer  d=  n=4  r=1\r\n");
    EXPECT_EQ(ParamsOf(Parsed(canonical)), (std::vector<P>{{"d", "", " d="}, {"n", "4", " n="}, {"r", "1", " r="}}));
}

TEST(KeywordLine, SetParamChangesTheValueButKeepsTheTextAsRead)
{
    CKeywordLine line = Parsed("layer d=0.10 n=5");
    line.SetParam("d", "0.2", true);
    EXPECT_EQ(line.m_bModified, 1);
    EXPECT_EQ(ParamsOf(line), (std::vector<P>{{"d", "0.2", " d="}, {"n", "5", " n="}}));
    EXPECT_EQ(line.m_strText, "layer d=0.10 n=5");  // not rebuilt by SetParam
    line.WrapText();
    EXPECT_EQ(line.m_strText, "layer d=0.10 n=5");  // the as-read form still shows the old value
    EXPECT_EQ(line.CanonicalLines(), "layer  d=0.2  n=5\r\n");

    CKeywordLine kept = Parsed("layer d=0.10");
    kept.SetParam("d", "9", false);
    EXPECT_EQ(kept.GetParam("d"), "0.10");
    EXPECT_EQ(kept.m_bModified, 0);
    kept.SetParam("w", "2.50", false);
    EXPECT_EQ(kept.m_bModified, 1);
    kept.RebuildText(ParamTextForm::asRead);
    EXPECT_EQ(kept.m_strText, "layer d=0.10 w=2.5");  // an appended parameter has no text as read
    kept.RebuildText(ParamTextForm::canonical);
    EXPECT_EQ(kept.m_strText, "layer d=0.1 w=2.5");

    CKeywordLine untouched = Parsed("layer d=1");
    untouched.RemoveParamByName("w");
    EXPECT_EQ(untouched.m_bModified, 0);
    EXPECT_EQ(untouched.m_strText, "layer d=1");
}

TEST(KeywordLine, ThreeWrapRules)
{
    // Rule C (Write): canonical texts, break when length + text + 1 > 77, four blanks on the next line.
    EXPECT_EQ(Parsed(kMaterText).CanonicalLines(),
              "layer_mater  macro_name=algaas  var1=0.3  var2=1.  var3=2.5e+17  column_num=1 &&\r\n"
              "    solve_wave=yes\r\n");

    // Rule B (WrapText): as-read texts, single blanks, three blanks on the next line.
    CKeywordLine wrapped = Parsed(kMaterText);
    wrapped.WrapText();
    EXPECT_EQ(wrapped.m_strText,
              "layer_mater macro_name=algaas var1=0.300000 var2=1.000000 var3=2.500000e+017 &&\r\n"
              "   column_num=1 solve_wave=yes");
    EXPECT_EQ(wrapped.m_bModified, 0);
    CKeywordLine shortLine = Parsed("layer  d=0.10   n=5");
    shortLine.WrapText();
    EXPECT_EQ(shortLine.m_strText, "layer d=0.10 n=5");

    // Rule A (RemoveParam): breaks measured on the as-read texts, canonical texts placed.
    CKeywordLine removed = Parsed(kMaterText);
    removed.RemoveParamByName("var2");
    EXPECT_EQ(removed.m_strText,
              "layer_mater  macro_name=algaas  var1=0.3  var3=2.5e+17  column_num=1 &&\r\n"
              "   solve_wave=yes");
    EXPECT_EQ(removed.m_bModified, 1);
    CKeywordLine small = Parsed("layer d=0.1 n=5 w=2.0");
    small.RemoveParam(2);
    EXPECT_EQ(small.m_strText, "layer  d=0.1  n=5");
}

TEST(KeywordLine, LongKeywordsAreCut)
{
    std::string keyword;
    for (int i = 0; i < 17; ++i)
        keyword += "abcdefghij";
    const std::string k90 = keyword.substr(0, 90);

    CKeywordLine line = Parsed(k90 + " a=1.50");
    EXPECT_EQ(line.CanonicalLines(), k90.substr(0, 77) + " &&\r\n  " + k90.substr(77) + "  a=1.5\r\n");
    line.WrapText();
    EXPECT_EQ(line.m_strText, k90.substr(0, 77) + " &&\r\n" + k90.substr(77) + " a=1.50");

    EXPECT_EQ(Parsed(keyword).CanonicalLines(), keyword.substr(0, 77) + " &&\r\n  " + keyword.substr(77, 75) +
                                                   " &&\r\n  " + keyword.substr(152) + "\r\n");
}

TEST(KeywordLine, CommentsAreNeverWrapped)
{
    const std::string comment = "$ " + std::string(120, 'c') + " end";
    CKeywordLine line = Parsed(comment);
    EXPECT_TRUE(line.IsComment());
    EXPECT_EQ(line.CanonicalLines(), comment + "\r\n");
    line.WrapText();
    EXPECT_EQ(line.m_strText, comment);

    const std::string source = "$SourceFile file=" + std::string(100, 'f') + " other=" + std::string(20, 'o');
    CKeywordLine sourceLine = Parsed(source);
    EXPECT_EQ(sourceLine.CanonicalLines(),
              "$SourceFile  file=" + std::string(100, 'f') + "  other=" + std::string(20, 'o') + "\r\n");
    sourceLine.RemoveParamByName("other");
    EXPECT_EQ(sourceLine.m_strText, "$SourceFile  file=" + std::string(100, 'f'));
    EXPECT_EQ(sourceLine.m_bModified, 1);
}

TEST(KeywordLine, WrapColumnLimits)
{
    // "k a=<n v's>": where each rule breaks before the parameter, and where a keyword is cut.
    const auto value = [](std::size_t n) { return std::string(n, 'v'); };
    enum Rule { A, B, C };
    struct Case {
        Rule rule;
        std::size_t length;
        std::string text;
    };
    const Case cases[] = {
        {A, 73, "k  a=" + value(73)},             // 1 + 76 as read = 77: no break (78 characters placed)
        {A, 74, "k &&\r\n   a=" + value(74)},
        {B, 73, "k a=" + value(73)},
        {B, 74, "k &&\r\n   a=" + value(74)},
        {C, 72, "k  a=" + value(72) + "\r\n"},    // 1 + 75 + 1 = 77
        {C, 73, "k &&\r\n    a=" + value(73) + "\r\n"},
    };
    for (const Case& c : cases) {
        CKeywordLine line = Parsed("k a=" + value(c.length) + " z=1");
        line.RemoveParamByName("z");  // rule A
        if (c.rule == B)
            line.WrapText();
        std::string text = c.rule == C ? line.CanonicalLines() : line.m_strText;
        EXPECT_EQ(text, c.text) << "rule " << "ABC"[c.rule] << ", value of " << c.length;
    }

    // Rule A measures the break on the text as read but places the canonical text.
    CKeywordLine removed = Parsed("k p=" + value(50) + " x=1.00000000000000000000 z=1");
    removed.RemoveParamByName("z");
    EXPECT_EQ(removed.m_strText, "k  p=" + value(50) + " &&\r\n   x=1.");

    // A keyword of 80 characters stays whole; from 81 on it is cut after 77.
    const std::string k80 = value(80), k81 = value(81);
    EXPECT_EQ(Parsed(k80).CanonicalLines(), k80 + "\r\n");
    EXPECT_EQ(Parsed(k81).CanonicalLines(), value(77) + " &&\r\n  " + value(4) + "\r\n");
    CKeywordLine wrapped = Parsed(k81 + " a=1");
    wrapped.WrapText();
    EXPECT_EQ(wrapped.m_strText, value(77) + " &&\r\n" + value(4) + " a=1");
    wrapped.RemoveParam(0);
    EXPECT_EQ(wrapped.m_strText, value(77) + " &&\r\n" + value(4));
}

TEST(KeywordLine, AppendingAParameterWrapsAsWrapTextDoes)
{
    // The append extends a text that already is the wrapped form on one line; every statement
    // must end as appending the parameter and wrapping the whole statement leaves it.
    const auto value = [](std::size_t n) { return std::string(n, 'v'); };
    struct Case {
        const char* name;
        std::string text;
        CKeywordParam added;
    };
    CKeywordParam asRead("x", "2");
    asRead.m_strSourcePrefix = "  x = ";
    asRead.m_strSourceValue = "2.0";
    const Case cases[] = {
        {"fits on the line", "layer_mater macro_name=gaas column_num=1", {"n_doping", "1.000000e+17"}},
        {"ends the line at 77", "k a=" + value(60), {"b", value(10)}},
        {"breaks after 77", "k a=" + value(60), {"b", value(11)}},
        {"line full already", "k a=" + value(73), {"b", "1"}},
        {"keyword alone", "layer_mater", {"p_doping", "5e17"}},
        {"user's blanks", "layer   d=0.10    n=5", {"w", "2"}},
        {"continued already", std::string(kMaterText), {"n_doping", "1e17"}},
        {"keyword of 78", value(78), {"a", "1"}},
        {"keyword cut", value(85) + " a=1", {"b", "2"}},
        {"comment", "$ a note", {"a", "1"}},
        {"with a text as read", "layer d=1", asRead},
    };
    for (const Case& c : cases) {
        CKeywordLine expected = Parsed(c.text);
        if (std::string(c.name) == "continued already")
            expected.WrapText();
        CKeywordLine appended = expected;
        expected.m_params.push_back(c.added);
        expected.WrapText();
        appended.AppendParamWrapped(c.added, c.added.GetText(ParamTextForm::asRead));
        EXPECT_EQ(appended.m_strText, expected.m_strText) << c.name;
        EXPECT_EQ(ParamsOf(appended), ParamsOf(expected)) << c.name;
    }
}

TEST(KeywordLine, TheKeywordOfARawTextIsTheOneParseGives)
{
    // Passes that find statements by kind in raw texts must see the keyword the reader sees.
    const char* const texts[] = {
        "layer d=1",          "layer\td=1",          "  layer d=1",      "\r\n\r\nlayer d=1",
        "layer &&\r\n  d=1",  "layer&&\r\n  d=1",    "&& layer d=1",     "layer",
        "layer \t",           "layer\v",             "layer\vd=1",       "layers d=1",
        "layer_position x=1", "LAYER d=1",           "$ layer d=1",      "layer=1",
        "\tinclude\tfile=a",  "include file=a",      "column\tcolumn_num=1", "column_position label=a",
        "",                   "   ",
        "previous_layer  file=a.layer", "previous_layer\tfile=a.layer", "previous_layer &&\r\n  file=a.layer",
        "$ previous_layer file=a.layer", "previous_layers file=a", "\r\nbegin_layer", "begin_layer\v", "begin_layers",
    };
    for (const char* text : texts)
        for (const char* keyword :
             {"layer", "include", "column", "layer_position", "column_position", "previous_layer", "begin_layer"}) {
            CKeywordLine line;
            line.Parse(std::string(text));
            EXPECT_EQ(TextHasKeyword(text, keyword), line.GetKeyword() == keyword)
                << "'" << text << "' / " << keyword;
        }
}

namespace {

// Everything a parse sets, to compare a statement parsed again with one parsed fresh.
std::string StateOf(const CKeywordLine& line)
{
    std::string state = line.m_strKeyword + "|" + line.m_strText + "|" + std::to_string(line.m_nLine) + "|" +
                        std::to_string(line.m_bModified);
    for (const CKeywordParam& p : line.m_params)
        state += "\n{" + p.m_strName + "|" + p.m_strValue + "|" + p.m_strSourcePrefix + "|" + p.m_strSourceValue + "}";
    return state;
}

}  // namespace

TEST(KeywordLine, ParsingAStatementAgainGivesWhatAFreshParseGives)
{
    // A statement parsed again from its own text, or from its text laid out by WrapText, is left as
    // it is when it already holds that parse: it must end exactly as a fresh statement parsing the
    // same text, whatever it held before.
    const std::string v60(60, 'v');
    const std::string texts[] = {
        kMaterText,
        "layer d=1",
        "layer",
        "k a=" + v60 + " b=" + std::string(11, 'w') + " c=1",
        "k a=" + v60 + " b=" + std::string(10, 'w'),
        std::string(78, 'k') + " a=1 b=2",
        std::string(85, 'k') + " a=1",
        "layer d=[1 2] e=3",
        "layer d=(unclosed e=3",
        "layer  d = 1   e=2",
        "layer d= n=4",
        "layer\td=1",
        "layer d=1\te=2",
        "layer d=a&b",
        "layer d=x=y e=1",
        "$ a note a=1",
        "include file=a.inc",
        "layer d=1\v",
        "layer d=\v1",
    };
    for (const std::string& text : texts) {
        CKeywordLine read = Parsed(text);
        CKeywordLine laidOut = read;
        laidOut.WrapText();
        for (const CKeywordLine& start : {read, laidOut}) {
            const std::string own = start.m_strText;
            CKeywordLine fresh;
            fresh.Parse(own);
            CKeywordLine again = start;
            again.m_nLine = 7;
            again.m_bModified = 1;
            again.Parse(static_cast<const std::string&>(again.m_strText));
            EXPECT_EQ(StateOf(again), StateOf(fresh)) << text;
            // A statement whose parameters no longer are those of its text gets them back.
            CKeywordLine changed = start;
            if (!changed.m_params.empty()) {
                changed.m_params.front().m_strValue = "9";
                changed.Parse(own);
                EXPECT_EQ(StateOf(changed), StateOf(fresh)) << text;
                changed = start;
                changed.m_params.front().m_strSourceValue += "0";
                changed.m_params.front().m_strValue += "0";
                changed.Parse(own);
                EXPECT_EQ(StateOf(changed), StateOf(fresh)) << text;
                changed = start;
                changed.m_params.pop_back();
                changed.Parse(own);
                EXPECT_EQ(StateOf(changed), StateOf(fresh)) << text;
            }
            changed = start;
            changed.m_strKeyword += "s";
            changed.Parse(own);
            EXPECT_EQ(StateOf(changed), StateOf(fresh)) << text;
        }
    }
}

TEST(KeywordLine, AStatementInItsOwnLayoutIsKnownToHoldItsParse)
{
    // The statements a save writes, laid out by WrapText, are recognised (what spares the save their
    // parse); a text in the user's layout is not, as its parse and layout change it.
    CKeywordLine mater = Parsed(kMaterText);
    EXPECT_FALSE(mater.HoldsParseOfOwnText()) << "a line longer than the layout's";
    mater.WrapText();
    EXPECT_TRUE(mater.HoldsParseOfOwnText());
    EXPECT_TRUE(Parsed("layer d=1 w=2").HoldsParseOfOwnText());
    EXPECT_FALSE(Parsed("layer  d=1").HoldsParseOfOwnText());
    EXPECT_FALSE(Parsed("layer d = 1").HoldsParseOfOwnText());
    EXPECT_FALSE(Parsed("$ note").HoldsParseOfOwnText());
    CKeywordLine set = Parsed("layer d=1");
    set.SetParam("d", "2", true);
    EXPECT_FALSE(set.HoldsParseOfOwnText());
}
