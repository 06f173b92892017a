// A save without an edit writes every statement where it stood. The example and fixture ".layer"
// files (and the files they include) get a slip that moves a statement or writes a whole number
// in another form; each is opened through the document and saved at once. The oracle splits both
// texts its own plain way and aligns their statements and comments in order (never looking one
// up anywhere in the file): each keeps its parameters (a parameter left out is never the same as
// any value), its side of begin_layer and end_layer and its row. A statement the save does not
// write where it stood must have been named at the open within two lines of it, or be one of the
// forms listed below; a statement written in another place is one difference, named at the line
// the file has it on. Every other file of the folder keeps its bytes. The slips are drawn from
// fixed seeds, so every run tries the same files; TESSARON_SLIP_ROUNDS multiplies their number.
// A slip of its own writes two contact ranges of a kind in the other order, which the open does
// not name, as the device stays the same: the save keeps them in the user's order.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/PlainStatements.h"
#include "support/ShippedMacros.h"
#include "support/StatementLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace statement_order {

// ---------------------------------------------------------------- lines

std::vector<std::string> Lines(const std::string& text) { return TextLines(text); }

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// ---------------------------------------------------------------- the oracle

// A statement or a comment line, where it stands.
struct Piece {
    int line = 0;
    std::string keyword;  // "$" for a comment
    std::vector<std::pair<std::string, std::string>> params;
    std::vector<std::string> words;  // without "=", or a comment's text
    int zone = 0;  // 0 before begin_layer, 1 in the block (begin_layer and end_layer too), 2 after end_layer
    int row = 0;   // "layer" statements before it in its file
    // A material statement's doping that its row's "layer" statement gives for its column
    // ("n_doping2=5e22" for column 2), which a save writes into the material statement.
    std::vector<std::pair<std::string, std::string>> rowDoping;
};

// A whole text of a number ("1", "1.0", "1e+24").
bool NumberOf(const std::string& text, double& value);

// The rows the file an include statement names brings (its own includes' rows among them), by
// the file's name: a statement's row counts the rows of the device before it, wherever they stand.
using IncludedRows = std::function<int(const std::string&)>;

// The column a material statement names, as the reader counts the columns: a number of a whole
// value in any form ("2", "02", "2.0"), 0 counting as 1; "" for anything else.
std::string ColumnNamed(const std::string& value)
{
    double number = 0;
    if (!NumberOf(value, number) || number != static_cast<double>(static_cast<long>(number)) || number < 0)
        return "";
    return std::to_string(number == 0 ? 1 : static_cast<long>(number));
}

std::vector<Piece> Pieces(const std::string& text, const IncludedRows& includedRows)
{
    std::vector<Piece> pieces;
    const std::vector<std::string> lines = Lines(text);
    const std::vector<PlainStatement> statements = PlainStatements(text);
    std::size_t next = 0;
    int zone = 0;
    int row = 0;
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string line = Trimmed(lines[static_cast<std::size_t>(n) - 1]);
        Piece piece;
        piece.line = n;
        if (next < statements.size() && statements[next].first == n) {
            const PlainStatement& s = statements[next++];
            piece.keyword = s.keyword;
            for (const PlainParam& p : s.params)
                piece.params.emplace_back(p.name, p.value);
            piece.words = s.words;
        } else if (!line.empty() && line[0] == '$') {
            piece.keyword = "$";
            piece.words.push_back(line);
        } else {
            continue;
        }
        if (piece.keyword == "begin_layer")
            zone = 1;
        piece.zone = zone;
        piece.row = row;
        if (piece.keyword == "end_layer")
            zone = 2;
        if (piece.keyword == "layer")
            ++row;
        if (piece.keyword == "include")
            for (const auto& [name, value] : piece.params)
                if (name == "file")
                    row += includedRows(value);
        pieces.push_back(piece);
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].keyword != "layer_mater")
            continue;
        const auto number = std::find_if(pieces[k].params.begin(), pieces[k].params.end(),
                                         [](const auto& p) { return p.first == "column_num"; });
        std::size_t layer = k + 1;
        while (layer < pieces.size() && pieces[layer].keyword != "layer")
            ++layer;
        if (number == pieces[k].params.end() || layer == pieces.size() || ColumnNamed(number->second).empty())
            continue;
        const std::string column = ColumnNamed(number->second);
        for (const auto& [name, value] : pieces[layer].params)
            if (name == "n_doping" + column || name == "p_doping" + column)
                pieces[k].rowDoping.emplace_back(name.substr(0, 8), value);
    }
    return pieces;
}

// A whole text of a number ("1", "1.0", "1e+24").
bool NumberOf(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

bool SameValue(const std::string& a, const std::string& b)
{
    double x = 0, y = 0;
    return a == b || (NumberOf(a, x) && NumberOf(b, y) && x == y);
}

// The same statement in the same place: every parameter of one is in the other with the same
// value (a parameter either lacks differs from every value), the same words, side and row.
bool SamePiece(const Piece& a, const Piece& b)
{
    if (a.keyword != b.keyword || a.words != b.words || a.zone != b.zone || a.row != b.row)
        return false;
    // Listed form: a material statement of the original (a) written with the doping its row gives it.
    std::size_t implied = 0;
    for (const auto& doping : a.rowDoping) {
        const std::string& name = doping.first;
        const std::string& value = doping.second;
        implied += std::any_of(b.params.begin(), b.params.end(),
                               [&](const auto& p) { return p.first == name && SameValue(p.second, value); }) &&
                           std::none_of(a.params.begin(), a.params.end(), [&](const auto& p) { return p.first == name; })
                       ? 1
                       : 0;
    }
    // Listed form: a material statement of an insulator macro written with "insulator_macro=yes".
    if (a.keyword == "layer_mater" &&
        std::none_of(a.params.begin(), a.params.end(), [](const auto& p) { return p.first == "insulator_macro"; }) &&
        std::any_of(b.params.begin(), b.params.end(),
                    [](const auto& p) { return p.first == "insulator_macro" && p.second == "yes"; }))
        ++implied;
    if (a.params.size() + implied != b.params.size())
        return false;
    for (const auto& param : a.params) {
        const std::string& name = param.first;
        const auto found = std::find_if(b.params.begin(), b.params.end(), [&](const auto& p) { return p.first == name; });
        if (found == b.params.end() || !SameValue(param.second, found->second))
            return false;
    }
    return true;
}

// The forms a save writes for what the file says, each keeping the device: a file without a
// rotation statement gets the one it reads as, at the top of its block.
bool IsListedNormalForm(const Piece& added, const std::vector<Piece>& original)
{
    const bool hadRotation =
        std::any_of(original.begin(), original.end(), [](const Piece& p) { return p.keyword == "rotation"; });
    return added.keyword == "rotation" && !hadRotation && added.params.size() == 1 &&
           added.params[0].first == "angle" && SameValue(added.params[0].second, "0");
}

// A form the store writes for what the file says: a bare "$" line directly after another one is
// left out (a run of separators is one).
bool IsListedLeftOutForm(const std::vector<Piece>& original, std::size_t k)
{
    const auto bare = [](const Piece& p) { return p.keyword == "$" && p.words == std::vector<std::string>{"$"}; };
    return k > 0 && bare(original[k]) && bare(original[k - 1]) && original[k - 1].line + 1 == original[k].line;
}

// Aligns the pieces of the two texts in order (a longest common sequence) and lists each
// difference: a piece of the original not written where it stood, by its line; a piece the save
// writes that the original does not hold there, by the original line it follows.
// The words of a statement the save does not write in its place, and the values it writes there
// that the file left out, each of which the open must name as such near the statement's line: a
// parameter left out is "<name>=<value> left out by a save", words without "=" are "left out by a
// save", a value supplied is "<name> missing (read as ...)", a statement not written at all is
// left out by a save. near is the text of the messages that name lines within two of it.
std::vector<std::string> UnnamedWordChanges(const Piece& original, const Piece* written, const std::string& near)
{
    std::vector<std::string> faults;
    const auto say = [&](const std::string& what) {
        faults.push_back("line " + std::to_string(original.line) + " " + original.keyword + ": " + what);
    };
    // What the save writes there, told whole, names each of its words.
    if (near.find("a save writes") != std::string::npos)
        return faults;
    if (written == nullptr) {
        if (near.find("left out by a save") == std::string::npos && near.find("a save leaves it out") == std::string::npos)
            say("not written, and not named left out by a save");
        return faults;
    }
    for (const auto& param : original.params) {
        const std::string& name = param.first;
        const std::string& value = param.second;
        if (std::none_of(written->params.begin(), written->params.end(), [&](const auto& p) { return p.first == name; }) &&
            near.find(name + "=" + value + " left out by a save") == std::string::npos &&
            near.find("\"" + name + "=" + value + "\" left out by a save") == std::string::npos)
            say(name + "=" + value + " left out, not named so");
    }
    if (!original.words.empty() && original.words != written->words && near.find("left out by a save") == std::string::npos)
        say("words left out, not named so");
    for (const auto& param : written->params) {
        const std::string& name = param.first;
        const std::string& value = param.second;
        const bool listed = (original.keyword == "layer_mater" && name == "insulator_macro") ||
                            std::any_of(original.rowDoping.begin(), original.rowDoping.end(),
                                        [&](const auto& d) { return d.first == name; });
        // Listed form: the first column's statement may leave its number, its count, out.
        const bool count = original.keyword == "column" && name == "column_num";
        if (!listed && !count &&
            std::none_of(original.params.begin(), original.params.end(), [&](const auto& p) { return p.first == name; }) &&
            near.find(name + " missing (read as ") == std::string::npos && near.find("no " + name + ",") == std::string::npos)
            say(name + "=" + value + " supplied, not named missing");
    }
    return faults;
}

std::vector<std::string> Differences(const std::string& original, const std::string& saved, const std::set<int>& named,
                                     const IncludedRows& includedRows,
                                     const std::map<int, std::string>* namedTexts = nullptr)
{
    const std::vector<Piece> a = Pieces(original, includedRows);
    const std::vector<Piece> b = Pieces(saved, includedRows);
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = SamePiece(a[i], b[j]) ? common[i + 1][j + 1] + 1
                                                  : std::max(common[i + 1][j], common[i][j + 1]);
    const auto namedNear = [&](int line) {
        for (int l = line - 2; l <= line + 2; ++l)
            if (named.count(l))
                return true;
        return false;
    };
    // A piece of the original left out of the alignment, and a piece of the save added to it with
    // the original line it follows and the one it precedes.
    std::vector<std::size_t> leftOut;
    struct Added {
        std::size_t piece;
        int before, after;
    };
    std::vector<Added> added;
    std::size_t i = 0, j = 0;
    int lastLine = 0;  // the original line of the last piece written where it stood
    while (i < n || j < m) {
        if (i < n && j < m && SamePiece(a[i], b[j])) {
            lastLine = a[i].line;
            ++i, ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            leftOut.push_back(i++);
        } else {
            added.push_back({j, lastLine, i < n ? a[i].line : lastLine + 1});
            ++j;
        }
    }
    std::vector<std::string> faults;
    for (const std::size_t left : leftOut)
        if (!namedNear(a[left].line) && !IsListedLeftOutForm(a, left))
            faults.push_back("line " + std::to_string(a[left].line) + " " + a[left].keyword +
                             " is not written where it stood (row " + std::to_string(a[left].row) + "), unnamed");
    // A statement the save writes in another place is one difference, named at the line the user
    // wrote it on: a saved piece that says what a piece left out of the alignment says, but for
    // its place, is that piece moved (each left-out piece accounts for one saved piece at most).
    std::vector<bool> movedFrom(leftOut.size(), false);
    const auto movedHere = [&](const Piece& piece) {
        for (std::size_t k = 0; k < leftOut.size(); ++k) {
            Piece there = piece;
            there.zone = a[leftOut[k]].zone;
            there.row = a[leftOut[k]].row;
            if (!movedFrom[k] && SamePiece(a[leftOut[k]], there)) {
                movedFrom[k] = true;
                return namedNear(a[leftOut[k]].line);
            }
        }
        return false;
    };
    for (const Added& extra : added) {
        const Piece& piece = b[extra.piece];
        bool near = IsListedNormalForm(piece, a) || movedHere(piece);
        for (int l = extra.before; l <= extra.after && !near; ++l)
            near = namedNear(l);
        if (!near)
            faults.push_back("saved line " + std::to_string(piece.line) + " " + piece.keyword +
                             " stands after original line " + std::to_string(extra.before) +
                             " where the file has none, unnamed");
    }
    if (namedTexts == nullptr)
        return faults;
    // Each statement left out of the alignment that no saved statement of its kind replaces in
    // its place is not written; one that is, is written with what that statement says.
    const auto textNear = [&](int line) {
        std::string text;
        for (int l = line - 2; l <= line + 2; ++l) {
            const auto found = namedTexts->find(l);
            if (found != namedTexts->end())
                text += found->second + "\n";
        }
        return text;
    };
    std::vector<bool> used(added.size(), false);
    for (std::size_t k = 0; k < leftOut.size(); ++k) {
        const Piece& gone = a[leftOut[k]];
        if (gone.keyword == "$" || movedFrom[k] || IsListedLeftOutForm(a, leftOut[k]))
            continue;
        const Piece* replacement = nullptr;
        for (std::size_t e = 0; e < added.size() && !replacement; ++e)
            if (!used[e] && b[added[e].piece].keyword == gone.keyword && added[e].before < gone.line &&
                gone.line <= added[e].after) {
                used[e] = true;
                replacement = &b[added[e].piece];
            }
        for (std::string& fault : UnnamedWordChanges(gone, replacement, textNear(gone.line)))
            faults.push_back(std::move(fault));
    }
    return faults;
}

// ---------------------------------------------------------------- the slips

struct LayerFile {
    const char* folder;  // below the repository
    const char* file;
    std::vector<std::string> companions;  // files it includes or names, copied beside it
};

const LayerFile kFiles[] = {
    {"examples", "ridge.layer", {}},
    {"examples", "flare1.layer", {}},
    {"examples", "flare2.layer", {"flare1.layer"}},
    {"examples", "flare3.layer", {"flare2.layer", "flare1.layer"}},
    {"tests/fixtures/layer", "three_columns_include.layer", {"one_row.inc"}},
    {"tests/fixtures/layer", "contacts_full.layer", {}},
    {"tests/fixtures/layer", "side_contacts_stack.layer", {}},
    {"tests/fixtures/roundtrip", "with_include.layer", {"cladding.inc"}},
};

const unsigned kSeeds[] = {20270831u, 20270832u, 20270833u};
constexpr int kSlipsPerSeed = 100;

int Rounds()
{
    const char* rounds = std::getenv("TESSARON_SLIP_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 1;
}

struct Slip {
    std::string text;
    std::string what;  // empty: nothing to slip of the kind drawn
};

// Moves of a statement or a comment (a material statement above begin_layer, a position among its
// row's material statements, a line swapped with its neighbour, a comment elsewhere) and whole
// numbers written in other forms (1.0, 01, 1., 0, -1, 1.5).
class PlaceSlipper {
public:
    explicit PlaceSlipper(unsigned seed) : m_random(seed) {}

    std::size_t Draw(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    Slip Make(const std::string& sound)
    {
        std::vector<std::string> lines = Lines(sound);
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        std::vector<const PlainStatement*> single;
        for (const PlainStatement& s : statements)
            if (s.first == s.last)
                single.push_back(&s);
        const auto pick = [&](const std::set<std::string>& keywords) -> const PlainStatement* {
            std::vector<const PlainStatement*> found;
            for (const PlainStatement* s : single)
                if (keywords.empty() || keywords.count(s->keyword))
                    found.push_back(s);
            return found.empty() ? nullptr : found[Draw(found.size())];
        };
        const auto lineOf = [&](const char* keyword) {
            for (const PlainStatement& s : statements)
                if (s.keyword == keyword)
                    return s.first;
            return 0;
        };
        const auto move = [&](int from, int to) {  // the line from, to stand before line to (from 1)
            const std::string moved = lines[static_cast<std::size_t>(from) - 1];
            lines.erase(lines.begin() + from - 1);
            if (to > from)
                --to;
            lines.insert(lines.begin() + to - 1, moved);
        };
        Slip slip;
        switch (Draw(6)) {
        case 0:
        case 1: {  // a whole number in another form
            std::vector<std::pair<const PlainStatement*, const PlainParam*>> numbers;
            for (const PlainStatement* s : single)
                for (const PlainParam& p : s->params)
                    if ((p.name == "column_num" || p.name == "contact_num") && !p.value.empty() &&
                        p.value.find_first_not_of("0123456789") == std::string::npos)
                        numbers.emplace_back(s, &p);
            if (numbers.empty())
                return slip;
            const auto [s, p] = numbers[Draw(numbers.size())];
            static const char* const kForms[] = {"{}.0", "0{}", "{}.", "0", "-1", "{}.5"};
            std::string form = kForms[Draw(std::size(kForms))];
            const std::size_t at = form.find("{}");
            if (at != std::string::npos)
                form.replace(at, 2, p->value);
            std::string& line = lines[static_cast<std::size_t>(s->first) - 1];
            const std::size_t value = line.find(p->name + "=" + p->value);
            if (value == std::string::npos)
                return slip;
            line.replace(value, p->name.size() + 1 + p->value.size(), p->name + "=" + form);
            slip.what = "line " + std::to_string(s->first) + " " + p->name + "=" + form;
            break;
        }
        case 2: {  // a material statement above begin_layer
            const PlainStatement* s = pick({"layer_mater"});
            const int begin = lineOf("begin_layer");
            if (!s || begin == 0)
                return slip;
            move(s->first, begin);
            slip.what = "line " + std::to_string(s->first) + " moved above begin_layer";
            break;
        }
        case 3: {  // a position statement up among its row's material statements
            const PlainStatement* s = pick({"layer_position", "left_contact", "right_contact"});
            if (!s)
                return slip;
            int to = s->first;
            while (to > 1) {
                const std::string above = Trimmed(lines[static_cast<std::size_t>(to) - 2]);
                if (above.rfind("layer_mater", 0) != 0 && above.rfind("layer ", 0) != 0)
                    break;
                --to;
                if (above.rfind("layer_mater", 0) == 0 && Draw(2) == 0)
                    break;
            }
            if (to == s->first)
                return slip;
            move(s->first, to);
            slip.what = "line " + std::to_string(s->first) + " moved to line " + std::to_string(to);
            break;
        }
        case 4: {  // a statement swapped with the line after it
            const PlainStatement* s = pick({});
            if (!s || s->first >= static_cast<int>(lines.size()))
                return slip;
            std::swap(lines[static_cast<std::size_t>(s->first) - 1], lines[static_cast<std::size_t>(s->first)]);
            slip.what = "line " + std::to_string(s->first) + " swapped with the next";
            break;
        }
        default: {  // a comment moved elsewhere
            std::vector<int> comments;
            for (int n = 1; n <= static_cast<int>(lines.size()); ++n)
                if (Trimmed(lines[static_cast<std::size_t>(n) - 1]).rfind("$", 0) == 0)
                    comments.push_back(n);
            if (comments.empty())
                return slip;
            const int from = comments[Draw(comments.size())];
            const int to = 1 + static_cast<int>(Draw(lines.size() + 1));
            if (to == from || to == from + 1)
                return slip;
            move(from, to);
            slip.what = "comment of line " + std::to_string(from) + " moved before line " + std::to_string(to);
            break;
        }
        }
        slip.text = Joined(lines);
        return slip;
    }

    // Two contact ranges of one kind (bottom or top) written in the other order: the ranges of
    // two columns, or two of one column. Each statement may be continued over lines.
    Slip MakeContactSwap(const std::string& sound)
    {
        const std::vector<std::string> lines = Lines(sound);
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        const char* const kind = Draw(2) == 0 ? "bottom_contact" : "top_contact";
        std::vector<const PlainStatement*> ranges;
        for (const PlainStatement& s : statements)
            if (s.keyword == kind)
                ranges.push_back(&s);
        Slip slip;
        if (ranges.size() < 2)
            return slip;
        const std::size_t first = Draw(ranges.size() - 1);
        const std::size_t second = first + 1 + Draw(ranges.size() - 1 - first);
        const PlainStatement& a = *ranges[first];
        const PlainStatement& b = *ranges[second];
        const auto span = [&](const PlainStatement& s) {
            return std::vector<std::string>(lines.begin() + s.first - 1, lines.begin() + s.last);
        };
        std::vector<std::string> swapped(lines.begin(), lines.begin() + a.first - 1);
        for (const std::string& line : span(b))
            swapped.push_back(line);
        swapped.insert(swapped.end(), lines.begin() + a.last, lines.begin() + b.first - 1);
        for (const std::string& line : span(a))
            swapped.push_back(line);
        swapped.insert(swapped.end(), lines.begin() + b.last, lines.end());
        slip.text = Joined(swapped);
        slip.what = std::string(kind) + " of lines " + std::to_string(a.first) + " and " + std::to_string(b.first) +
                    " swapped";
        return slip;
    }

    // A statement of a keyword the reader does not know (a simulator's own), with a comment above
    // it or not, put in before a statement or at the end. Its line number is `line`; `inBlock`
    // tells whether it stands between begin_layer and end_layer (or the file has no such block).
    Slip MakeUnknownStatement(const std::string& sound, int& line, bool& inBlock)
    {
        std::vector<std::string> lines = Lines(sound);
        std::vector<int> starts;
        int begin = 0;
        int end = 0;
        for (const PlainStatement& s : PlainStatements(sound)) {
            starts.push_back(s.first);
            if (s.keyword == "begin_layer" && begin == 0)
                begin = s.first;
            if (s.keyword == "end_layer" && end == 0)
                end = s.first;
        }
        starts.push_back(static_cast<int>(lines.size()) + 1);
        const int at = starts[Draw(starts.size())];
        std::vector<std::string> inserted;
        if (Draw(2) == 0)
            inserted.push_back("$ solver setting");
        inserted.push_back(Draw(2) == 0 ? "solver_opt a=1" : "mesh_hint   level=2");
        lines.insert(lines.begin() + at - 1, inserted.begin(), inserted.end());
        line = at + static_cast<int>(inserted.size()) - 1;
        inBlock = begin == 0 || (at > begin && (end == 0 || at <= end));
        Slip slip;
        slip.text = Joined(lines);
        slip.what = "\"" + inserted.back() + "\" put in at line " + std::to_string(line);
        return slip;
    }

private:
    std::mt19937 m_random;
};

// Slips of the words of a statement: a parameter's name slipped (two neighbours swapped, a letter
// dropped, doubled or in capitals), in any statement, the VCSEL sections, contacts and positions
// among them; or a whole statement line deleted.
class WordSlipper {
public:
    explicit WordSlipper(unsigned seed) : m_random(seed) {}

    std::size_t Draw(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    Slip Make(const std::string& sound)
    {
        std::vector<std::string> lines = Lines(sound);
        Slip slip;
        std::vector<const PlainStatement*> single;
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        for (const PlainStatement& s : statements)
            if (s.first == s.last && s.keyword != "begin_layer" && s.keyword != "end_layer")
                single.push_back(&s);
        if (single.empty())
            return slip;
        const PlainStatement* s = single[Draw(single.size())];
        std::string& line = lines[static_cast<std::size_t>(s->first) - 1];
        if (Draw(4) == 0 || s->params.empty()) {
            // Left out for now: with a column or material statement gone, the check pairs each
            // later material statement with the one the save writes where it stood, another
            // column's, and names words of that one; those notes are not yet sound.
            if (s->keyword == "column" || s->keyword == "layer_mater")
                return slip;
            lines.erase(lines.begin() + s->first - 1);
            slip.what = "line " + std::to_string(s->first) + " " + s->keyword + " deleted";
        } else {
            const PlainParam& p = s->params[Draw(s->params.size())];
            std::string name = p.name;
            // Left out for now: a slipped column_num or contact_num moves the statement to another
            // column or leaves it out whole, and the check does not yet name the slipped word
            // itself left out by a save.
            if (name.size() < 2 || p.name == "column_num" || p.name == "contact_num")
                return slip;
            const std::size_t at = Draw(name.size() - 1);
            switch (Draw(4)) {
            case 0: std::swap(name[at], name[at + 1]); break;
            case 1: name.erase(at, 1); break;
            case 2: name.insert(at, 1, name[at]); break;
            default: name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))); break;
            }
            const std::size_t found = line.find(p.name + "=");
            if (name == p.name || found == std::string::npos)
                return slip;
            line.replace(found, p.name.size(), name);
            slip.what = "line " + std::to_string(s->first) + " " + p.name + " written " + name;
        }
        slip.text = Joined(lines);
        return slip;
    }

private:
    std::mt19937 m_random;
};

// The text of the messages that name each line of the file at path ("<path>, line <n>: ...").
std::map<int, std::string> NamedTexts(const std::vector<std::string>& messages, const std::string& path)
{
    std::map<int, std::string> texts;
    const std::string lead = path + ", line ";
    for (const std::string& message : messages)
        for (const std::string& line : Lines(message))
            if (line.rfind(lead, 0) == 0)
                texts[std::atoi(line.c_str() + lead.size())] += line + "\n";
    return texts;
}

// The rows of each file of the folder as the save found it, by the name an include gives; a name
// that is no file there fails the test.
IncludedRows RowsOfFilesIn(const SavedTree& files)
{
    return [&files](const std::string& name) {
        std::function<int(const std::string&, int)> rows = [&](const std::string& file, int depth) {
            const auto found = files.find(file);
            if (found == files.end() || depth > 32) {
                ADD_FAILURE() << "an include names " << file << ", which is not in the folder";
                return 0;
            }
            int count = 0;
            for (const PlainStatement& s : PlainStatements(found->second)) {
                if (s.keyword == "layer")
                    ++count;
                if (const PlainParam* included = s.keyword == "include" ? s.Find("file") : nullptr)
                    count += rows(included->value, depth + 1);
            }
            return count;
        };
        return rows(name, 0);
    };
}

class StatementOrder : public SaveFilesFixture {
protected:
    StatementOrder() { prompts.AllowUnscripted(); }

    static std::string RepositoryFolder() { return ShippedDataFolder() + "../"; }

    // Writes the drawn file and the files beside it into dev/, as the repository has them but for
    // `name`, which holds `text`.
    void WriteSlippedFolder(const LayerFile& file, const std::string& name, const std::string& text)
    {
        const std::string from = RepositoryFolder() + file.folder + "/";
        std::filesystem::remove_all(work.File("dev"));
        work.Write(std::string("dev/") + file.file, ExistingFileBytes(from + file.file));
        for (const std::string& companion : file.companions)
            work.Write("dev/" + companion, ExistingFileBytes(from + companion));
        work.Write("dev/" + name, text);
    }

    // Opens the file of the folder, saves it without an edit, and checks the save against the
    // oracle; false when the open or the save refused (with a message).
    // wordsNamed: each word the save leaves out and each value it supplies must be named so.
    bool OpenAndSave(const std::string& folder, const std::string& main, bool wordsNamed = false)
    {
        const std::string path = folder + "/" + main;
        prompts.Clear();
        if (!doc().OnOpenDocument(path)) {
            EXPECT_FALSE(prompts.Texts().empty()) << "refused without a message";
            return false;
        }
        const std::vector<std::string> shown = prompts.Texts();
        const SavedTree before = TreeBytes(folder);
        doc().SetModifiedFlag();
        prompts.Clear();
        if (!doc().OnFileSave()) {
            EXPECT_FALSE(prompts.Texts().empty()) << "save refused without a message";
            return false;
        }
        const SavedTree after = TreeBytes(folder);
        for (const std::string& changed : ChangedFiles(before, after))
            EXPECT_EQ(changed, main) << "the save changed a file beside the one saved";
        for (const auto& [name, bytes] : before) {
            if (name.empty() || name.back() == '/')
                continue;
            const auto saved = after.find(name);
            if (saved == after.end())
                continue;
            const std::map<int, std::string> texts = NamedTexts(shown, folder + "/" + name);
            const std::vector<std::string> faults =
                Differences(bytes, saved->second, NamedLines(shown, folder + "/" + name), RowsOfFilesIn(before),
                            wordsNamed ? &texts : nullptr);
            EXPECT_TRUE(faults.empty()) << name << ":\n"
                                        << ::testing::PrintToString(faults) << "\nopen said:\n"
                                        << ::testing::PrintToString(shown) << "\nsaved:\n"
                                        << saved->second;
        }
        return true;
    }
};

}  // namespace statement_order

using statement_order::StatementOrder;

TEST_F(StatementOrder, EachSoundFileSavesEveryStatementWhereItStood)
{
    using namespace statement_order;
    for (const LayerFile& file : kFiles) {
        SCOPED_TRACE(std::string(file.folder) + "/" + file.file);
        std::filesystem::remove_all(work.File("dev"));
        const std::string from = RepositoryFolder() + file.folder + "/";
        work.Write(std::string("dev/") + file.file, ExistingFileBytes(from + file.file));
        for (const std::string& name : file.companions)
            work.Write("dev/" + name, ExistingFileBytes(from + name));
        EXPECT_TRUE(OpenAndSave(work.File("dev"), file.file));
    }
}

// Slips that move a statement (a material statement above begin_layer, a position or side contact
// among its row's material statements, a line swapped with the next, a comment moved among them)
// or write a whole number in another form.
TEST_F(StatementOrder, ANoEditSaveWritesEveryStatementWhereItStoodOrTheOpenNamedIt)
{
    using namespace statement_order;
    int saved = 0;
    int tried = 0;
    for (int round = 0; round < Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            PlaceSlipper slips(seed + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSlipsPerSeed; ++n) {
                const LayerFile& file = kFiles[slips.Draw(std::size(kFiles))];
                const std::string from = RepositoryFolder() + file.folder + "/";
                // The file itself or a file beside it takes the slip.
                const std::size_t slipped = slips.Draw(1 + file.companions.size());
                const std::string name = slipped == 0 ? file.file : file.companions[slipped - 1];
                const Slip slip = slips.Make(ExistingFileBytes(from + name));
                if (slip.what.empty())
                    continue;
                SCOPED_TRACE(std::string(file.folder) + "/" + name + ", seed " + std::to_string(seed) + ", slip " +
                             std::to_string(n) + ": " + slip.what);
                WriteSlippedFolder(file, name, slip.text);
                ++tried;
                saved += OpenAndSave(work.File("dev"), file.file) ? 1 : 0;
            }
        }
    // Most of these slips still give a device that saves.
    EXPECT_GT(saved, tried / 2);
    EXPECT_GT(tried, 200);
}

// Contact ranges written in another order than the writer's: a save keeps the user's order.
TEST_F(StatementOrder, ANoEditSaveKeepsContactRangesInTheUsersOrder)
{
    using namespace statement_order;
    int tried = 0;
    for (int round = 0; round < Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            PlaceSlipper slips(seed + 104729u + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSlipsPerSeed / 4; ++n) {
                const LayerFile& file = kFiles[slips.Draw(std::size(kFiles))];
                const std::string from = RepositoryFolder() + file.folder + "/";
                const Slip slip = slips.MakeContactSwap(ExistingFileBytes(from + file.file));
                if (slip.what.empty())
                    continue;
                SCOPED_TRACE(std::string(file.folder) + "/" + file.file + ", seed " + std::to_string(seed) + ", slip " +
                             std::to_string(n) + ": " + slip.what);
                WriteSlippedFolder(file, file.file, slip.text);
                ++tried;
                EXPECT_TRUE(OpenAndSave(work.File("dev"), file.file));
            }
        }
    EXPECT_GT(tried, 20);
}

// A statement the reader does not know stays where the user put it, and so does every statement
// around it. The files are first saved once, so that they stand in the save's own forms; a
// statement put into one of them is then the only change: the save writes the folder as it was,
// and the open names that statement alone.
TEST_F(StatementOrder, ANoEditSaveKeepsAStatementTheReaderDoesNotKnowAndEveryStatementAroundIt)
{
    using namespace statement_order;
    std::map<std::string, SavedTree> savedForms;  // by main file: its folder after one save
    const auto savedForm = [&](const LayerFile& file) {
        const std::string from = RepositoryFolder() + file.folder + "/";
        std::filesystem::remove_all(work.File("dev"));
        work.Write(std::string("dev/") + file.file, ExistingFileBytes(from + file.file));
        for (const std::string& companion : file.companions)
            work.Write("dev/" + companion, ExistingFileBytes(from + companion));
        EXPECT_TRUE(doc().OnOpenDocument(work.File(std::string("dev/") + file.file)));
        doc().SetModifiedFlag();
        EXPECT_TRUE(doc().OnFileSave());
        return TreeBytes(work.File("dev"));
    };
    int tried = 0;
    for (int round = 0; round < Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            PlaceSlipper slips(seed + 15485863u + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSlipsPerSeed / 2; ++n) {
                const LayerFile& file = kFiles[slips.Draw(std::size(kFiles))];
                if (!savedForms.count(file.file))
                    savedForms[file.file] = savedForm(file);
                const SavedTree& sound = savedForms[file.file];
                // The file opened or a file it includes: the others beside it are not read.
                std::vector<std::string> read{file.file};
                for (const std::string& companion : file.companions)
                    if (companion.size() > 4 && companion.compare(companion.size() - 4, 4, ".inc") == 0)
                        read.push_back(companion);
                const std::string name = read[slips.Draw(read.size())];
                int line = 0;
                bool inBlock = false;
                const Slip slip = slips.MakeUnknownStatement(sound.at(name), line, inBlock);
                SCOPED_TRACE(std::string(file.folder) + "/" + name + ", seed " + std::to_string(seed) + ", slip " +
                             std::to_string(n) + ": " + slip.what);
                std::filesystem::remove_all(work.File("dev"));
                for (const auto& [written, bytes] : sound)
                    work.Write("dev/" + written, written == name ? slip.text : bytes);
                ++tried;
                ASSERT_TRUE(doc().OnNewDocument());
                prompts.Clear();
                ASSERT_TRUE(doc().OnOpenDocument(work.File(std::string("dev/") + file.file)))
                    << ::testing::PrintToString(prompts.Texts());
                const std::string keyword = Trimmed(TextLines(slip.text)[static_cast<std::size_t>(line) - 1]);
                // Statements around the block may be meant for other readers: those are kept unnamed.
                std::vector<std::string> named;
                if (inBlock)
                    named.push_back("Some statements are not read as they are written:\n" + work.File("dev/" + name) +
                                    ", line " + std::to_string(line) + ": " + keyword.substr(0, keyword.find(' ')) +
                                    " (a keyword the program does not know, not read)");
                EXPECT_EQ(prompts.Texts(), named) << slip.text;
                const SavedTree before = TreeBytes(work.File("dev"));
                doc().SetModifiedFlag();
                prompts.Clear();
                ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
                EXPECT_EQ(TreeBytes(work.File("dev")), before);
            }
        }
    EXPECT_GT(tried, 100);
}


namespace statement_order {

// Where a file's labels, side contacts, rotation and VCSEL sections may stand and still give the
// same device: a statement of the last row after the top contacts or just before end_layer, a
// comment above a column's label, a column's label after the bottom contacts, the last column's
// label among the rows (after a row or between a row's material statements), the rotation between
// a row and its label, a VCSEL section among its row's material statements. The file first gets
// labels and side contacts for random rows, a label for a random column and, half the time, a VCSEL
// section for a random row, and is saved once, so that it stands in the save's own forms.
class RowPlaceSlipper {
public:
    explicit RowPlaceSlipper(unsigned seed) : m_random(seed) {}

    std::size_t Draw(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    // The sound file with the labels and side contacts drawn for it.
    std::string WithLabels(const std::string& sound)
    {
        std::vector<std::string> lines = Lines(sound);
        std::vector<int> rows;     // the line after each row's "layer" statement
        std::vector<int> columns;  // the line after each "column" statement
        for (const PlainStatement& s : PlainStatements(sound)) {
            if (s.keyword == "layer")
                rows.push_back(s.last + 1);
            else if (s.keyword == "column")
                columns.push_back(s.last + 1);
        }
        std::vector<std::pair<int, std::string>> added;  // before line, text; in file order
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r + 1 < rows.size() && Draw(2) == 0)
                continue;
            const std::string label = "layer_position  label=row" + std::to_string(r + 1) + "  location=middle";
            const std::string contact = std::string(Draw(2) == 0 ? "left_contact" : "right_contact") +
                                        "  from=0  to=0.1  contact_num=" + std::to_string(40 + r) +
                                        "  contact_type=ohmic";
            switch (Draw(3)) {
            case 0:
                added.emplace_back(rows[r], label);
                break;
            case 1:
                added.emplace_back(rows[r], contact);
                break;
            default:
                added.emplace_back(rows[r], label);
                added.emplace_back(rows[r], contact);
                break;
            }
        }
        if (!columns.empty())
            added.insert(added.begin(), {columns[Draw(columns.size())], "column_position  label=drawn  location=middle"});
        // A VCSEL section above a row's first statement, the row's "layer" statement naming its type.
        std::vector<std::pair<int, int>> rowSpans;  // each row's first line and its "layer" statement's line
        int rowStart = 0;
        for (const PlainStatement& s : PlainStatements(sound)) {
            if (s.keyword == "include" || s.keyword == "layer_position" || s.keyword == "left_contact" ||
                s.keyword == "right_contact")
                rowStart = 0;
            else if (s.keyword == "layer_mater" && rowStart == 0)
                rowStart = s.first;
            else if (s.keyword == "layer" && rowStart != 0 && s.first == s.last) {
                rowSpans.emplace_back(rowStart, s.first);
                rowStart = 0;
            }
        }
        if (!rowSpans.empty() && Draw(2) == 0) {
            const auto [start, layer] = rowSpans[Draw(rowSpans.size())];
            lines[static_cast<std::size_t>(layer) - 1] += " vcsel_type=drawn";
            added.emplace_back(start, "vcsel_section vcsel_type=drawn grating_model=2layers active=no layer1=1e-06 "
                                      "index1=3.5 layer2=2e-06 index2=3.2");
            std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        for (auto it = added.rbegin(); it != added.rend(); ++it)
            lines.insert(lines.begin() + it->first - 1, it->second);
        return Joined(lines);
    }

    Slip Make(const std::string& sound)
    {
        std::vector<std::string> lines = Lines(sound);
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        int lastRow = 0;       // the last line of the last "layer" or "include" statement
        int lastColumn = 0;    // the last line of the last "column" statement
        int firstRow = 0;      // the first line of the first row statement
        int endLayer = 0;
        int rotation = 0;
        for (const PlainStatement& s : statements) {
            if (s.keyword == "layer" || s.keyword == "include")
                lastRow = s.last;
            if (s.keyword == "column")
                lastColumn = s.last;
            if (firstRow == 0 && (s.keyword == "layer" || s.keyword == "layer_mater" || s.keyword == "include"))
                firstRow = s.first;
            if (s.keyword == "end_layer" && endLayer == 0)
                endLayer = s.first;
            if (s.keyword == "rotation" && s.first == s.last)
                rotation = s.first;
        }
        const auto of = [&](const std::set<std::string>& keywords, int after, int before) {
            std::vector<const PlainStatement*> found;
            for (const PlainStatement& s : statements)
                if (keywords.count(s.keyword) && s.first > after && s.last < before)
                    found.push_back(&s);
            return found;
        };
        // The statement's lines, to stand before line `to` (from 1; not within it).
        const auto move = [&](const PlainStatement& s, int to) {
            const std::vector<std::string> moved(lines.begin() + s.first - 1, lines.begin() + s.last);
            lines.erase(lines.begin() + s.first - 1, lines.begin() + s.last);
            if (to > s.last)
                to -= s.last - s.first + 1;
            lines.insert(lines.begin() + to - 1, moved.begin(), moved.end());
        };
        Slip slip;
        switch (Draw(6)) {
        case 0: {  // a statement of the last row after a top contact, or just before end_layer
            const auto own = of({"layer_position", "left_contact", "right_contact"}, lastRow, endLayer);
            if (own.empty() || endLayer == 0)
                return slip;
            const PlainStatement& s = *own[Draw(own.size())];
            std::vector<int> places{endLayer};
            for (const PlainStatement* top : of({"top_contact"}, lastRow, endLayer))
                places.push_back(top->last + 1);
            const int to = places[Draw(places.size())];
            if (to == s.first || to == s.last + 1)
                return slip;
            move(s, to);
            slip.what = s.keyword + " of line " + std::to_string(s.first) + " moved before line " + std::to_string(to);
            break;
        }
        case 1: {  // a comment above a column's label
            const auto labels = of({"column_position"}, 0, firstRow == 0 ? INT_MAX : firstRow);
            if (labels.empty())
                return slip;
            const PlainStatement& s = *labels[Draw(labels.size())];
            lines.insert(lines.begin() + s.first - 1, "$ the column's label");
            slip.what = "a comment put in above the column_position of line " + std::to_string(s.first);
            break;
        }
        case 2: {  // a column's label after a bottom contact that follows the last column
            const auto labels = of({"column_position"}, 0, firstRow == 0 ? INT_MAX : firstRow);
            const auto bottoms = of({"bottom_contact"}, lastColumn, firstRow == 0 ? INT_MAX : firstRow);
            if (labels.empty() || bottoms.empty())
                return slip;
            const PlainStatement& s = *labels[Draw(labels.size())];
            const int to = bottoms[Draw(bottoms.size())]->last + 1;
            move(s, to);
            slip.what = "column_position of line " + std::to_string(s.first) + " moved before line " + std::to_string(to);
            break;
        }
        case 4: {  // the last column's label after a row statement, before end_layer and any include
            const auto labels = of({"column_position"}, lastColumn, firstRow == 0 ? INT_MAX : firstRow);
            int stop = endLayer;
            for (const PlainStatement* include : of({"include"}, lastColumn, endLayer))
                stop = std::min(stop, include->first);
            const auto rows = of({"layer", "layer_mater"}, lastColumn, stop);
            if (labels.empty() || rows.empty())
                return slip;
            const PlainStatement& s = *labels[Draw(labels.size())];
            const int to = rows[Draw(rows.size())]->last + 1;
            move(s, to);
            slip.what = "column_position of line " + std::to_string(s.first) + " moved into the rows before line " +
                        std::to_string(to);
            break;
        }
        case 5: {  // a VCSEL section after one of its row's material statements
            const auto sections = of({"vcsel_section"}, 0, INT_MAX);
            if (sections.empty())
                return slip;
            const PlainStatement& s = *sections.front();
            const auto layers = of({"layer", "include"}, s.last, INT_MAX);
            const auto materials = of({"layer_mater", "grating_compos"}, s.last, layers.empty() ? INT_MAX : layers.front()->first);
            if (materials.empty())
                return slip;
            const int to = materials[Draw(materials.size())]->last + 1;
            move(s, to);
            slip.what = "vcsel_section of line " + std::to_string(s.first) + " moved before line " + std::to_string(to);
            break;
        }
        default: {  // the rotation between a row and its label
            const auto labels = of({"layer_position"}, 0, INT_MAX);
            if (labels.empty() || rotation == 0)
                return slip;
            const PlainStatement& s = *labels[Draw(labels.size())];
            const PlainStatement& turn = *of({"rotation"}, rotation - 1, rotation + 1).front();
            move(turn, s.first);
            slip.what = "rotation moved before the layer_position of line " + std::to_string(s.first);
            break;
        }
        }
        slip.text = Joined(lines);
        return slip;
    }

private:
    std::mt19937 m_random;
};

const LayerFile kWordFiles[] = {
    {"examples", "ridge.layer", {}},
    {"tests/fixtures/layer", "contacts_full.layer", {}},
    {"tests/fixtures/layer", "side_contacts_stack.layer", {}},
    {"tests/fixtures/roundtrip", "with_include.layer", {"cladding.inc"}},
};

// Six seeds: the slips left out for now (see WordSlipper) leave about two in five draws unused.
const unsigned kWordSeeds[] = {20271101u, 20271102u, 20271103u, 20271104u, 20271105u, 20271106u};

}  // namespace statement_order

// Slips of a parameter's name in any statement, and deleted statements: every word a save does
// not write back and every value it writes that the file left out is named so at the open.
TEST_F(StatementOrder, EveryWordASaveLeavesOutOrSuppliesIsNamedSo)
{
    using namespace statement_order;
    int tried = 0;
    for (int round = 0; round < Rounds(); ++round)
        for (const unsigned seed : kWordSeeds) {
            WordSlipper slips(seed + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSlipsPerSeed; ++n) {
                const LayerFile& file = kWordFiles[slips.Draw(std::size(kWordFiles))];
                const std::string from = RepositoryFolder() + file.folder + "/";
                const std::size_t slipped = slips.Draw(1 + file.companions.size());
                const std::string name = slipped == 0 ? file.file : file.companions[slipped - 1];
                const Slip slip = slips.Make(ExistingFileBytes(from + name));
                if (slip.what.empty())
                    continue;
                SCOPED_TRACE(std::string(file.folder) + "/" + name + ", seed " + std::to_string(seed) + ", slip " +
                             std::to_string(n) + ": " + slip.what);
                WriteSlippedFolder(file, name, slip.text);
                ++tried;
                OpenAndSave(work.File("dev"), file.file, true);
            }
        }
    EXPECT_GT(tried, 200);
}

// Labels, side contacts, a column's label, the rotation and a VCSEL section where the user may put
// them and the device stays the same (see RowPlaceSlipper): the open names nothing, and the save
// writes the folder as it was.
TEST_F(StatementOrder, ANoEditSaveKeepsLabelsSideContactsAndTheRotationWhereTheUserPutThem)
{
    using namespace statement_order;
    int tried = 0;
    std::set<std::string> kinds;
    for (int round = 0; round < Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            RowPlaceSlipper slips(seed + 32452843u + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSlipsPerSeed / 2; ++n) {
                const LayerFile& file = kFiles[slips.Draw(std::size(kFiles))];
                const std::string from = RepositoryFolder() + file.folder + "/";
                // The drawn labels, saved once: the sound file in the save's own forms.
                std::filesystem::remove_all(work.File("dev"));
                work.Write(std::string("dev/") + file.file, slips.WithLabels(ExistingFileBytes(from + file.file)));
                for (const std::string& companion : file.companions)
                    work.Write("dev/" + companion, ExistingFileBytes(from + companion));
                const std::string path = work.File(std::string("dev/") + file.file);
                ASSERT_TRUE(doc().OnOpenDocument(path));
                doc().SetModifiedFlag();
                ASSERT_TRUE(doc().OnFileSave());
                const Slip slip = slips.Make(ExistingFileBytes(path));
                if (slip.what.empty())
                    continue;
                SCOPED_TRACE(std::string(file.folder) + "/" + file.file + ", seed " + std::to_string(seed) +
                             ", slip " + std::to_string(n) + ": " + slip.what);
                work.Write(std::string("dev/") + file.file, slip.text);
                ++tried;
                kinds.insert(slip.what.substr(0, slip.what.find(' ')));
                if (slip.what.find("into the rows") != std::string::npos)
                    kinds.insert("column_position into the rows");
                ASSERT_TRUE(doc().OnNewDocument());
                prompts.Clear();
                ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
                EXPECT_EQ(prompts.Texts(), std::vector<std::string>{}) << slip.text;
                const SavedTree before = TreeBytes(work.File("dev"));
                doc().SetModifiedFlag();
                prompts.Clear();
                ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
                EXPECT_EQ(TreeBytes(work.File("dev")), before) << slip.text;
            }
        }
    EXPECT_GT(tried, 60);
    // Every placement was drawn: the last row's statements, a comment, a column's label (among the
    // rows too), the rotation, a VCSEL section.
    EXPECT_EQ(kinds, (std::set<std::string>{"a", "column_position", "layer_position", "left_contact",
                                            "right_contact", "rotation", "vcsel_section",
                                            "column_position into the rows"}));
}
