// A property of File > Export Excel and Import Excel over generated devices, seeded: ".layer" files
// of one to three columns and one to four rows, each with a random choice of what a hand-written
// file holds beside what the workbook's cells carry (labels, VCSEL sections, side contacts, a
// contact's barrier and work function (one of more digits than a cell gives), a remark that holds
// the layer tag ",##Layer" before its end, a contact layer's number and type, "solve_wave=no", a
// Gaussian tail, the extra-mesh flags, a user's own parameters, comments anywhere, a rotation, an
// active macro the file defines for itself). Each is opened and saved in the layer builder,
// exported and imported back in a new document (as a later session would), and the imported
// device saved; its file is set beside the one the first save wrote, statement by statement (each
// found by its place: the column, the contact of a column, the row and column of a layer's
// statements, the row of any other), and every statement or parameter that is not the same in both must be of a kind the
// export's notice named: the statement's keyword, or the parameter's "<name> of <keyword>", or
// "comments" for a comment line of the first file that the second does not hold.

#include "ExportImportFixture.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace omissions_property {

// --- The generated device --------------------------------------------------------------------

class DeviceText {
public:
    explicit DeviceText(unsigned seed) : m_random(seed), m_macroRandom(seed + 1u), m_textRandom(seed + 2u) {}

    std::string Make()
    {
        const int columns = Pick(1, 3), rows = Pick(1, 4);
        std::ostringstream f;
        f << "$ generated device\r\n$ a remark\r\nbegin_layer\r\n";
        if (Maybe())
            f << "$ the columns follow\r\n";
        if (Maybe())
            f << "rotation angle=" << (Maybe() ? "12.5" : "0") << "\r\n";
        const char* widths[] = {"2.5", "4", "1.5"};
        for (int c = 1; c <= columns; ++c) {
            f << "column column_num=" << c << " w=" << widths[c - 1] << " mesh_num=6 r=1.2";
            f << (Maybe() ? " shift_center=0.5" : "") << (Maybe(5) ? " xp1=1" : "") << (Maybe(5) ? " owner=lab" : "")
              << "\r\n";
            if (Maybe(4))
                f << "column_position label=col" << c << " location=middle\r\n";
        }
        for (int c = 1; c <= columns; ++c)
            if (Maybe())
                f << "bottom_contact column_num=" << c << " from=0 to=1 contact_num=" << c
                  << (Maybe() ? " contact_type=schottky" : " contact_type=ohmic") << (Maybe(4) ? " barrier=0.8" : "")
                  << (Maybe(4) ? " work_function=" + WorkFunction() : "") << "\r\n";
        const bool vcsel = Maybe(4);
        for (int r = 1; r <= rows; ++r) {
            if (vcsel && r == 1)
                f << "vcsel_section vcsel_type=dbr grating_model=2layers active=no layer1=1.e-7 index1=3.5 "
                     "layer2=1.2e-7 &&\r\n  index2=3.1 section_loss=2.5 mesh_points=5\r\n";
            const bool contactRow = r == rows && Maybe(4);
            const std::string tag = RemarkTag();
            for (int c = 1; c <= columns; ++c) {
                if (Maybe(3))
                    f << "$ remark" << tag << " of row " << r << "\r\n";
                if (contactRow && c == 1) {
                    f << "layer_mater macro_name=contact column_num=1 contact_num=4 contact_type=ohmic\r\n";
                    continue;
                }
                const char* macros[] = {"macro_name=gaas", "macro_name=algaas var1=0.3", "macro_name=sio2",
                                        "macro_name=void"};
                f << "layer_mater " << macros[Pick(0, 3)] << " column_num=" << c << (Maybe(5) ? " solve_wave=no" : "")
                  << (Maybe(5) ? " owner=lab3" : "") << (Maybe(4) ? " n_doping=1e24" : "") << ActiveMacroOfTheFile()
                  << "\r\n";
            }
            f << "layer d=0." << r + 1 << " n=8 r=1" << (Maybe(5) ? " gaussian_tail=0.002" : "")
              << (vcsel && Maybe() ? " vcsel_type=dbr" : "") << (Maybe(6) ? " xp2=1" : "") << "\r\n";
            if (Maybe(5))
                f << (Maybe() ? "left_contact" : "right_contact") << " from=0 to=0.1 contact_num=5 contact_type=ohmic"
                  << (Maybe() ? " barrier=0.7" : "") << "\r\n";
            if (Maybe(5))
                f << "layer_position label=row" << r << " location=bottom\r\n";
        }
        if (Maybe())
            f << "top_contact column_num=1 from=0.5 to=2 contact_num=7" << (Maybe() ? " contact_type=ohmic" : "")
              << "\r\n";
        if (Maybe(4))
            f << "$ the end of the device\r\n";
        f << "end_layer\r\n";
        if (Maybe(4))
            f << "$ a note after the device\r\n";
        return f.str();
    }

private:
    // An active macro no library defines: the file defines it for itself through its symbols. Drawn
    // apart, so that the rest of a device is the one its seed gave before.
    std::string ActiveMacroOfTheFile()
    {
        if (std::uniform_int_distribution<int>(1, 4)(m_macroRandom) != 1)
            return std::string();
        return " active_macro=qw_gain avar1=8 avar_symbol1=w avar2=6 avar_symbol2=d";
    }
    // A work function of more digits than a float holds, now and then; drawn apart too.
    std::string WorkFunction()
    {
        return std::uniform_int_distribution<int>(1, 3)(m_textRandom) == 1 ? "4.123456789012" : "4.1";
    }
    // A remark that holds the layer tag ",##Layer" before its end, now and then.
    std::string RemarkTag()
    {
        return std::uniform_int_distribution<int>(1, 4)(m_textRandom) == 1 ? ",##Layer9" : "";
    }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // One time in `in`.
    bool Maybe(int in = 2) { return Pick(1, in) == 1; }

    std::mt19937 m_random;
    std::mt19937 m_macroRandom;
    std::mt19937 m_textRandom;
};

// --- The files set beside each other ---------------------------------------------------------

struct Statement {
    std::string keyword;
    std::map<std::string, std::string> params;  // a name given twice: the first
};

// A ".layer" text as its statements, each under its place; the comments that say something, each
// under its place too (the header, a row, or after the rows), without the remark's ",##Layer<n>"
// that the writer and the import give anew.
struct Statements {
    std::map<std::string, Statement> placed;
    std::multiset<std::string> comments;
};

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

Statements Parse(const std::string& file)
{
    // The logical lines: a line ending in "&&" goes on in the next.
    std::vector<std::string> lines;
    std::string pending;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = Trimmed(line);
        const bool goesOn = line.size() >= 2 && line.compare(line.size() - 2, 2, "&&") == 0;
        pending += (pending.empty() ? "" : " ") + (goesOn ? line.substr(0, line.size() - 2) : line);
        if (!goesOn) {
            lines.push_back(Trimmed(pending));
            pending.clear();
        }
    }
    Statements result;
    int rows = 0;
    bool begun = false, ended = false;
    std::map<std::string, int> seen;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        if (line[0] == '$') {
            std::string comment = Trimmed(line.substr(1));
            // Only the tag at the end: a remark may hold the text before it.
            const std::size_t tail = comment.rfind(",##Layer");
            if (tail != std::string::npos && comment.find_first_not_of("0123456789", tail + 8) == std::string::npos)
                comment = Trimmed(comment.substr(0, tail));
            if (!comment.empty())
                result.comments.insert((!begun ? "header " : ended ? "end " : "row " + std::to_string(rows) + " ") +
                                       comment);
            continue;
        }
        std::istringstream words(line);
        Statement s;
        words >> s.keyword;
        for (std::string word; words >> word;) {
            const std::size_t eq = word.find('=');
            const std::string name = word.substr(0, eq);
            if (!s.params.count(name))
                s.params[name] = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        }
        begun = begun || s.keyword == "begin_layer";
        ended = ended || s.keyword == "end_layer";
        const std::string column = s.params.count("column_num") ? s.params["column_num"] : "";
        std::string place;
        if (s.keyword == "column")
            place = "column " + column;
        else if (s.keyword == "bottom_contact" || s.keyword == "top_contact")
            place = s.keyword + " " + column + " #" + std::to_string(seen[s.keyword + column]++);
        else if (s.keyword == "layer_mater" || s.keyword == "grating_compos")
            place = s.keyword + " row " + std::to_string(rows) + " column " + column;
        else if (s.keyword == "layer")
            place = "layer " + std::to_string(rows++);
        else
            place = s.keyword + " row " + std::to_string(rows) + " #" +
                    std::to_string(seen[s.keyword + std::to_string(rows)]++);
        result.placed[place] = s;
    }
    return result;
}

// A parameter one file holds and the other does not, which says nothing the other does not: the
// reader gives a material variable that is not written the value 0, and a variable's symbol only
// names it. (The import writes the values of a macro up to its count, "0" among them.)
bool SaysNothingMore(const std::string& name, const std::string* value, bool added)
{
    auto numbered = [&](const char* prefix) {
        const std::size_t n = std::strlen(prefix);
        return name.size() > n && name.compare(0, n, prefix) == 0 &&
               name.find_first_not_of("0123456789", n) == std::string::npos;
    };
    if (numbered("var") || numbered("avar"))
        return value != nullptr && std::strtod(value->c_str(), nullptr) == 0.0 &&
               value->find_first_of("123456789") == std::string::npos;
    return added && (numbered("var_symbol") || numbered("avar_symbol"));
}

bool SameValue(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA), y = std::strtod(b.c_str(), &endB);
    return !a.empty() && !b.empty() && *endA == '\0' && *endB == '\0' && x == y;
}

// The kinds that differ: "<keyword>" for a statement in one file only, "<name> of <keyword>" for a
// parameter, "comments".
const char kCutRemarks[] = "remarks cut at \",##Layer\"";

std::set<std::string> DifferingKinds(const Statements& before, const Statements& after)
{
    std::set<std::string> kinds;
    std::set<std::string> places;
    for (const auto& [place, s] : before.placed)
        places.insert(place);
    for (const auto& [place, s] : after.placed)
        places.insert(place);
    for (const std::string& place : places) {
        const auto b = before.placed.find(place), a = after.placed.find(place);
        if (b == before.placed.end() || a == after.placed.end()) {
            kinds.insert((b != before.placed.end() ? b : a)->second.keyword);
            continue;
        }
        std::set<std::string> names;
        for (const auto& [name, value] : b->second.params)
            names.insert(name);
        for (const auto& [name, value] : a->second.params)
            names.insert(name);
        for (const std::string& name : names) {
            const auto x = b->second.params.find(name), y = a->second.params.find(name);
            const bool inBefore = x != b->second.params.end(), inAfter = y != a->second.params.end();
            if (inBefore && inAfter ? SameValue(x->second, y->second)
                                    : SaysNothingMore(name, inBefore ? &x->second : &y->second, inAfter))
                continue;
            kinds.insert(name + " of " + b->second.keyword);
        }
    }
    // A comment of the file that the other does not hold; the writer's own ("$xrange ...") aside.
    // A remark that holds the layer tag is one the workbook cuts there.
    for (const std::string& comment : before.comments)
        if (after.comments.count(comment) < before.comments.count(comment))
            kinds.insert(comment.find(",##Layer") != std::string::npos ? kCutRemarks : "comments");
    return kinds;
}

// The kinds a notice names for the sheet: each item of its line ("; " between them) is a list of
// kinds, or a name with its list in brackets; a rotation is named by its keyword.
std::set<std::string> NamedKinds(const std::vector<std::string>& texts, const std::string& sheet)
{
    std::set<std::string> kinds;
    for (const std::string& text : texts) {
        const std::size_t at = text.find("\n" + sheet + ": ");
        if (at == std::string::npos)
            continue;
        const std::size_t start = at + sheet.size() + 3;
        const std::string line = text.substr(start, text.find('\n', start) - start);
        std::size_t from = 0;
        for (std::size_t end = line.find("; "); from != std::string::npos;
             from = end == std::string::npos ? end : end + 2, end = line.find("; ", from)) {
            std::string item = line.substr(from, end == std::string::npos ? std::string::npos : end - from);
            if (item.rfind("rotation angle=", 0) == 0) {
                kinds.insert("rotation");
                continue;
            }
            const std::size_t open = item.find(" (");
            if (open != std::string::npos && item.back() == ')') {
                kinds.insert(item.substr(0, open));
                item = item.substr(open + 2, item.size() - open - 3);
            }
            for (std::size_t k = 0, comma = item.find(", "); k != std::string::npos;
                 k = comma == std::string::npos ? comma : comma + 2, comma = item.find(", ", k))
                kinds.insert(item.substr(k, comma == std::string::npos ? std::string::npos : comma - k));
        }
    }
    return kinds;
}

bool IsNamed(const std::string& kind, const std::set<std::string>& named)
{
    if (named.count(kind))
        return true;
    // A parameter of a statement named whole.
    const std::size_t of = kind.find(" of ");
    return of != std::string::npos && named.count(kind.substr(of + 4));
}

class ExportOmissionsProperty : public ExportImportFixture {};

}  // namespace omissions_property

using namespace omissions_property;

TEST_F(ExportOmissionsProperty, EveryKindOfDataTheRoundTripLosesIsNamedByTheExport)
{
    // In the layer builder: the file the import writes is loaded and saved again as the source
    // was, so that both are written alike.
    app.mode3d = false;
    // As the program does: the macros a file defines for itself join the list while it is open.
    app.DeriveFileMacros(macros);
    const char* rounds = std::getenv("TESSARON_PROPERTY_ROUNDS");
    const int devices = 30 * std::max(1, rounds ? std::atoi(rounds) : 1);
    for (int k = 0; k < devices; ++k) {
        const std::string text = DeviceText(8500u + static_cast<unsigned>(k)).Make();
        SCOPED_TRACE(text);
        TempFolder folder;
        folder.Write("dev.layer", text);
        prompts.AllowUnscripted();
        ASSERT_TRUE(doc().OnOpenDocument(folder.File("dev.layer")));
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave());
        const std::string saved = folder.Read("dev.layer");
        const Statements before = Parse(saved);
        prompts.Clear();
        prompts.ChooseFileNext(folder.File("dev.xlsx"));
        ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
        const std::vector<std::string> notice = prompts.Texts();

        // Imported as a later session does, without the macros of the file exported.
        ASSERT_TRUE(doc().OnNewDocument());
        TempFolder into;
        into.Write("dev.xlsx", folder.Read("dev.xlsx"));
        prompts.Clear();
        prompts.ChooseFileNext(into.File("dev.xlsx"));
        ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
        ASSERT_EQ(doc().GetPathName(), into.File("dev.layer")) << ::testing::PrintToString(prompts.Texts());
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave());
        const std::set<std::string> differing = DifferingKinds(before, Parse(into.Read("dev.layer")));
        const std::set<std::string> named = NamedKinds(notice, "Sheet1");
        for (const std::string& kind : differing)
            EXPECT_TRUE(IsNamed(kind, named)) << kind << " is lost without a word; the export said "
                                              << ::testing::PrintToString(notice) << "\nsaved:\n" << saved
                                              << "\nimported and saved:\n"
                                              << into.Read("dev.layer");
    }
}

namespace omissions_property {

// A work function of more digits than a cell gives it in, and a remark that holds the layer tag
// before its end: the notice names both, and the import gives them back as it names them.
TEST_F(ExportOmissionsProperty, AShortenedWorkFunctionAndACutRemarkAreNamed)
{
    app.mode3d = false;
    TempFolder folder;
    folder.Write("dev.layer", "$ device\r\n$ remark\r\nbegin_layer\r\n"
                              "column column_num=1 w=2 mesh_num=6 r=1\r\n"
                              "bottom_contact column_num=1 from=0 to=1 contact_num=1 contact_type=schottky "
                              "work_function=4.123456789012\r\n"
                              "top_contact column_num=1 from=0 to=1 contact_num=2 contact_type=schottky "
                              "work_function=4.5\r\n"
                              "$ clad,##Layer9 of the cladding\r\n"
                              "layer_mater macro_name=gaas column_num=1\r\n"
                              "layer d=0.5 n=8 r=1\r\n"
                              "$ plain\r\n"
                              "layer_mater macro_name=gaas column_num=1\r\n"
                              "layer d=0.25 n=8 r=1\r\n"
                              "end_layer\r\n");
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(folder.File("dev.layer")));
    prompts.Clear();
    prompts.ChooseFileNext(folder.File("dev.xlsx"));
    ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"The workbook has no place for these data of the device; a device imported "
                                       "from it will be without them:\nSheet1: numbers their cells hold shortened "
                                       "(work_function of bottom_contact); remarks cut at \",##Layer\" (layer 1)"});

    ASSERT_TRUE(doc().OnNewDocument());
    TempFolder into;
    into.Write("dev.xlsx", folder.Read("dev.xlsx"));
    prompts.Clear();
    prompts.ChooseFileNext(into.File("dev.xlsx"));
    ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
    ASSERT_EQ(doc().GetPathName(), into.File("dev.layer")) << ::testing::PrintToString(prompts.Texts());
    const CColumnRec& column = doc().m_ZSegments.at(0).GetColumn(0);
    // Shortened to single precision, as named.
    const double workFunction = column.m_Contacts.GetBottoms().at(0).m_dWorkFunction;
    EXPECT_EQ(static_cast<float>(workFunction), 4.123456789012f);
    EXPECT_NE(workFunction, 4.123456789012);
    EXPECT_EQ(column.m_Contacts.GetTops().at(0).m_dWorkFunction, 4.5);
    EXPECT_EQ(column.GetLayer(0).m_strComment.str().substr(0, 7), "$ clad,");
    EXPECT_EQ(column.GetLayer(0).m_strComment.str().find("cladding"), std::string::npos) << column.GetLayer(0).m_strComment.str();
}

}  // namespace omissions_property
