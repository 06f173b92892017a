// Slips of the hand in the words of every statement of the example and fixture ".layer" files and
// the files they include, each opened through the document's File Open and saved with no edit
// through File Save. Whatever the slip, one of these holds:
//   - the open names the slipped line (within two lines of it) in the file that holds it;
//   - the open refuses the file with a message that names the slipped line so;
//   - the open says nothing, and every file of the folder says after the save what it said before:
//     each statement written again in order, in the same file, with each parameter as written
//     (numbers as numbers; a parameter the file leaves out is never the same as one the save
//     writes), but for the normal form listed below.
// The slips: a parameter's name with a letter in other case, doubled, dropped, changed, or two
// letters swapped; "=" left out; a unit as a word of its own after a value; a parameter left out, or
// its value; a parameter given again with another value; a whole number written 1.0, 02, 0, -1 or
// with a fraction; the next statement joined onto the statement's line. A word of no parameter put
// after any statement (the block's bounds and an include too) must be named at its line, quoted,
// and said to be left out by a save exactly when the save writes the file without it. Drawn from fixed seeds; TESSARON_SLIP_ROUNDS multiplies
// the number tried. Besides: a statement's keyword slipped, where what a save adds in its stead
// must be said, and a second rotation, which must be named, and not as left out by a save that
// writes it.
//
// The symbol slips of a material statement: a symbol added ("var_symbol<k>=<s>", "avar_symbol<k>=
// <s>"), a symbol's value changed, or the variable of a symbol left out, the symbols drawn from
// those of the libraries' macros and some no macro has. Besides the rule above, the open must name
// the statement when the reader cannot take a symbol as written: a symbol its macro's definition
// does not list, two symbols of one variable, an active macro's symbol without the active macro,
// or a symbol without its variable (which the reader then supplies as 0).
//
// The words of one column written where the reader takes no column's, or another statement's:
// a top or bottom contact whose column_num is past the last column, and a row's doping or width of
// a column ("p_doping2=5e22", "w2=1.5") added to a "layer" statement, the column drawn up to two
// past the last. The contact must be named at its own line as not read; the row's word must be
// named at its own line with its name, or the save must write it on that row with its value, but
// for the program's own forms: a doping of a cell whose material statement gives none or the same
// is written in that statement, and a width the column statement gives is written there.
//
// A mesh count left out or of 0 is no count the save can keep: a silent open must be followed by a
// save that goes through. The normal forms: a material the library knows as an insulator is
// written with insulator_macro=yes; a material statement's column number 0, which
// names the first column, is written as 1.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/PlainStatements.h"
#include "support/ShippedMacros.h"
#include "support/StatementLines.h"
#include "support/WordSlips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace slipped_words_property {

struct SoundFile {
    const char* folder;    // below the repository
    const char* file;      // the file opened
    const char* included;  // a file it includes, slipped too; "" none
};

// The last holds an include: the words of a column are drawn in the others.
const SoundFile kFiles[] = {
    {"examples", "ridge.layer", ""},
    {"examples", "flare1.layer", ""},
    {"examples", "flare2.layer", ""},
    {"tests/fixtures/layer", "contacts_full.layer", ""},
    {"tests/fixtures/layer", "side_contacts_stack.layer", ""},
    {"tests/fixtures/roundtrip", "with_include.layer", "cladding.inc"},
};

const unsigned kSeeds[] = {20261321u, 20261322u, 20261323u};
constexpr int kSlipsPerSeed = 120;
constexpr int kLoneWordsPerSeed = 40;
constexpr int kSymbolSlipsPerSeed = 40;
constexpr int kColumnWordsPerSeed = 40;

// ---------------------------------------------------------------- the slips

struct Slip {
    std::string text;  // the file with the slip; empty when the statement drawn has no parameter
    int line = 0;      // the physical line it is on
    int first = 0;     // the first line of its statement
    std::string what;
    // The reader cannot take the slip as written whatever the save keeps of it (a name given twice
    // is read once; a statement joined onto another is no statement): only naming it will do.
    bool mustBeNamed = false;
    // The keyword of the slipped statement as the sound file gives it: a save that writes a
    // statement of it the slipped file lacks must have been said to add it, and one said to leave
    // the statement out must write fewer statements of it than the slipped file holds.
    std::string keyword;
};

class WordSlipper : public CWordSlips {
public:
    explicit WordSlipper(unsigned seed) : CWordSlips(seed) {}

    Slip Make(const std::string& sound)
    {
        const std::vector<PlainStatement> statements = PlainStatements(sound);
        const PlainStatement& statement = statements[Draw(statements.size())];
        if (statement.params.empty())
            return Slip{};
        const PlainParam& param = statement.params[Draw(statement.params.size())];
        Slip slip{sound, param.line, statement.first, ""};
        slip.keyword = statement.keyword;
        int kind = static_cast<int>(Draw(11));
        // A device holds one rotation: a second one goes before the file's own.
        const auto rotation = std::find_if(statements.begin(), statements.end(),
                                           [](const PlainStatement& s) { return s.keyword == "rotation"; });
        if (kind == 10 && rotation == statements.end())
            kind = 9;
        if ((kind == 4 || kind == 6) && !IsWholeNumber(param.value))
            kind = 0;
        // Not yet: an include statement's file given twice is not named (the open reads the
        // included statements in its place and does not look into its words).
        if (kind == 5 && statement.keyword == "include")
            kind = 0;
        const std::size_t lineEnd = slip.text.find('\n', statement.params.back().end);
        if (kind == 8 && !StartsAStatement(slip.text, lineEnd))
            kind = 0;
        switch (kind) {
        case 0:
            slip.what = "name " + param.name;
            slip.text.replace(param.start, param.name.size(), Letters(param.name, slip.what));
            break;
        case 1:
            slip.what = "no \"=\" in " + param.name;
            slip.text.replace(param.equals, 1, " ");
            break;
        case 2:
            slip.what = "unit after " + param.name;
            slip.text.insert(param.end, " um");
            break;
        case 3: {
            slip.what = "left out " + param.name;
            std::size_t start = param.start;
            while (start > 0 && (slip.text[start - 1] == ' ' || slip.text[start - 1] == '\t'))
                --start;
            slip.text.erase(start, param.end - start);
            break;
        }
        case 5: {
            const std::string other = param.value == "1" ? "2" : "1";
            slip.what = param.name + " given again as " + other;
            slip.mustBeNamed = true;
            slip.text.insert(param.end, " " + param.name + "=" + other);
            break;
        }
        case 6:
            slip.what = param.name + "=" + param.value + ".5";
            slip.text.insert(param.end, ".5");
            break;
        case 7:
            slip.what = "no value to " + param.name;
            slip.text.erase(param.equals + 1, param.end - param.equals - 1);
            break;
        case 9: {
            const std::string keyword = Letters(statement.keyword, slip.what);
            slip.what = "keyword " + slip.what;
            slip.line = statement.first;
            slip.text.replace(statement.keywordStart, statement.keyword.size(), keyword);
            break;
        }
        case 10: {
            std::size_t start = slip.text.rfind('\n', rotation->keywordStart);
            start = start == std::string::npos ? 0 : start + 1;
            const std::string other = "rotation angle=" + std::string(ValueOfAngle(*rotation) == "5.00" ? "6.00" : "5.00");
            slip.keyword = "rotation";
            slip.line = slip.first = rotation->first;
            slip.what = "a second rotation, " + other;
            slip.mustBeNamed = true;
            slip.text.insert(start, other + "\r\n");
            break;
        }
        case 8:
            slip.what = "the next statement joined on";
            slip.mustBeNamed = true;
            slip.text.replace(lineEnd > 0 && slip.text[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd, 1, " ");
            if (slip.text[lineEnd] == '\n')
                slip.text.erase(lineEnd, 1);
            break;
        default: {
            const std::string forms[] = {param.value + ".0", "0" + param.value, "0", "-1"};
            const std::string form = forms[Draw(4)];
            slip.what = param.name + "=" + form;
            slip.text.replace(param.equals + 1, param.value.size(), form);
            break;
        }
        }
        slip.what = "line " + std::to_string(slip.line) + ": " + statement.keyword + " " + slip.what;
        return slip;
    }

private:
    static std::string ValueOfAngle(const PlainStatement& rotation)
    {
        const PlainParam* angle = rotation.Find("angle");
        return angle ? angle->value : std::string();
    }

    // True when a statement starts on the line after the line end at `at`.
    static bool StartsAStatement(const std::string& text, std::size_t at)
    {
        if (at == std::string::npos)
            return false;
        const std::size_t next = text.find_first_not_of(" \t\r", at + 1);
        return next != std::string::npos && text[next] != '\n' && text[next] != '$';
    }

};

// A word of no parameter put after the last word of a statement, any statement: the layer block's
// bounds and the includes too.
Slip LoneWord(CWordSlips& slips, const std::string& sound, std::string& word)
{
    static const char* const kWords[] = {"now", "here", "x", "2", "fine"};
    word = kWords[slips.Draw(std::size(kWords))];
    const std::vector<PlainStatement> statements = PlainStatements(sound);
    const PlainStatement& statement = statements[slips.Draw(statements.size())];
    std::size_t at = 0;
    for (int line = 1; line < statement.last; ++line)
        at = sound.find('\n', at) + 1;
    std::size_t end = sound.find('\n', at);
    if (end == std::string::npos)
        end = sound.size();
    if (end > at && sound[end - 1] == '\r')
        --end;
    Slip slip{sound, statement.last, statement.first,
              "line " + std::to_string(statement.last) + ": " + statement.keyword + " " + word, true};
    slip.text.insert(end, " " + word);
    return slip;
}

// ---------------------------------------------------------------- the words of a column

// The file's columns: its "column" statements.
int ColumnsOf(const std::string& text)
{
    int columns = 0;
    for (const PlainStatement& statement : PlainStatements(text))
        columns += statement.keyword == "column";
    return columns;
}

// The row (from 0) of a file's "layer" statement, by its first line.
int RowOf(const std::vector<PlainStatement>& statements, int first)
{
    int row = 0;
    for (const PlainStatement& statement : statements) {
        if (statement.first == first)
            return row;
        row += statement.keyword == "layer";
    }
    return -1;
}

struct ColumnWord {
    Slip slip;
    std::string name;   // the parameter added; "" for a contact
    std::string value;
    int row = -1;       // the row it is added to
    int column = 0;     // the column it names
};

// A contact of a column the file lacks, on a line of its own before the block's end, or a doping
// or width of a column added to a drawn row; an empty text when the file has neither.
ColumnWord DrawColumnWord(CWordSlips& slips, const std::string& sound, int columns)
{
    const std::vector<PlainStatement> statements = PlainStatements(sound);
    std::vector<const PlainStatement*> rows;
    const PlainStatement* end = nullptr;
    for (const PlainStatement& statement : statements) {
        if (statement.keyword == "layer" && !statement.params.empty())
            rows.push_back(&statement);
        else if (statement.keyword == "end_layer")
            end = &statement;
    }
    ColumnWord word;
    const int column = 1 + static_cast<int>(slips.Draw(static_cast<std::size_t>(columns) + 2));
    if ((slips.Draw(3) == 0 || rows.empty()) && end) {
        const int past = columns + 1 + static_cast<int>(slips.Draw(3));
        const std::string keyword = slips.Draw(2) ? "top_contact" : "bottom_contact";
        std::size_t at = 0;
        for (int line = 1; line < end->first; ++line)
            at = sound.find('\n', at) + 1;
        word.slip = Slip{sound, end->first, end->first,
                         "line " + std::to_string(end->first) + ": " + keyword + " of column " + std::to_string(past),
                         true};
        const std::string lineEnd = sound.find("\r\n") != std::string::npos ? "\r\n" : "\n";
        word.slip.text.insert(at, keyword + " column_num=" + std::to_string(past) + " from=0 to=1 contact_num=3" + lineEnd);
        return word;
    }
    if (rows.empty())
        return word;
    const PlainStatement& row = *rows[slips.Draw(rows.size())];
    static const char* const kForms[] = {"n_doping", "p_doping", "w"};
    static const char* const kValues[] = {"5e22", "1.e+24", "1.5", "2", "0.25"};
    word.name = kForms[slips.Draw(std::size(kForms))] + std::to_string(column);
    word.value = kValues[slips.Draw(std::size(kValues))];
    word.row = RowOf(statements, row.first);
    word.column = column;
    const PlainParam& last = row.params.back();
    word.slip = Slip{sound, last.line, row.first,
                     "line " + std::to_string(last.line) + ": layer " + word.name + "=" + word.value};
    word.slip.text.insert(last.end, "  " + word.name + "=" + word.value);
    return word;
}

// The n-th statement (from 0) of the keyword; null when there are fewer.
const PlainStatement* NthOf(const std::vector<PlainStatement>& statements, const std::string& keyword, int n)
{
    for (const PlainStatement& statement : statements)
        if (statement.keyword == keyword && n-- == 0)
            return &statement;
    return nullptr;
}

// The program's own form of a row's word: the material statement of the cell gives no doping or
// the same, or the column statement gives the same width. The statement there must say it after
// the save.
bool WrittenInItsOwnForm(const std::string& file, const std::string& saved, const ColumnWord& word, int columns)
{
    if (word.column > columns)
        return false;
    const std::vector<PlainStatement> before = PlainStatements(file);
    const std::vector<PlainStatement> after = PlainStatements(saved);
    const bool doping = word.name[0] != 'w';
    const std::string keyword = doping ? "layer_mater" : "column";
    const int n = doping ? word.row * columns + word.column - 1 : word.column - 1;
    const PlainStatement* given = NthOf(before, keyword, n);
    const PlainStatement* written = NthOf(after, keyword, n);
    if (given == nullptr || written == nullptr)
        return false;
    const std::string name = doping ? word.name.substr(0, 8) : "w";
    const PlainParam* was = given->Find(name);
    const PlainParam* other = given->Find(name[0] == 'n' ? "p_doping" : "n_doping");
    const bool sameAsGiven = was && SameNumberWord(was->value, word.value, 1e-6);
    const bool form = doping ? !other && (!was || sameAsGiven) : sameAsGiven;
    const PlainParam* now = written->Find(name);
    return form && now && SameNumberWord(now->value, word.value, 1e-6);
}

// Whether the saved row (from 0) gives the parameter with the value.
bool RowGives(const std::string& saved, int row, const std::string& name, const std::string& value)
{
    for (const PlainStatement& statement : PlainStatements(saved)) {
        if (statement.keyword != "layer")
            continue;
        if (row-- == 0) {
            const PlainParam* param = statement.Find(name);
            return param && SameNumberWord(param->value, value, 1e-6);
        }
    }
    return false;
}

// ---------------------------------------------------------------- the symbol slips

// The symbols the free-style macros of the shipped libraries give their variables, in order, as
// the libraries' own comments list them. A macro not listed is none the oracle knows.
const std::map<std::string, std::vector<std::string>> kMacroSymbols = {
    {"gaas", {"strain"}},
    {"algaas", {"x", "strain"}},
    {"ingaas", {"x", "strain"}},
    {"inp", {"strain"}},
    {"ingaasp", {"x", "y", "strain", "wavelength"}},
    {"inalas", {"x", "strain"}},
    {"sio2", {"wavelength"}},
    {"tio2", {"wavelength"}},
    {"fe_inp", {"wavelength"}},
    {"sin", {"wavelength"}},
    {"alas_oxide", {"wavelength"}},
    {"qw_gaas", {"well_width", "x_barrier", "strain"}},
};

const char* const kSymbols[] = {"x", "y", "strain", "wavelength", "well_width", "temper", "qq"};

// The value of the first parameter of that name; "" when there is none.
std::string ValueOf(const PlainStatement& statement, const std::string& name)
{
    const PlainParam* param = statement.Find(name);
    return param ? param->value : std::string();
}

// Why the reader cannot take the symbols of the statement's bulk (or active) macro as written; ""
// when it can or the oracle does not know the macro.
std::string SymbolFault(const PlainStatement& statement, bool active)
{
    const std::string prefix = active ? "avar" : "var";
    const std::string macro = ValueOf(statement, active ? "active_macro" : "macro_name");
    const auto known = kMacroSymbols.find(macro);
    std::set<std::string> given;
    for (int k = 1; k <= 6; ++k) {
        const std::string symbol = ValueOf(statement, prefix + "_symbol" + std::to_string(k));
        if (symbol.empty())
            continue;
        const bool graded = !active && ValueOf(statement, "grade_var") == std::to_string(k);
        if (!statement.Find(prefix + std::to_string(k)) && !graded && macro.rfind("contact", 0) != 0 &&
            !(active && macro.empty()))
            return prefix + std::to_string(k) + " is not given";
        if (active && macro.empty())
            return "no active macro";
        if (known == kMacroSymbols.end())
            continue;
        const std::vector<std::string>& symbols = known->second;
        if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end())
            return symbol + " is no symbol of " + macro;
        if (!given.insert(symbol).second)
            return symbol + " given twice";
    }
    return std::string();
}

// A slip of a symbol in a material statement; an empty text when the file has none.
Slip SymbolSlip(CWordSlips& slips, const std::string& sound)
{
    std::vector<PlainStatement> materials;
    for (PlainStatement& statement : PlainStatements(sound))
        if (statement.keyword == "layer_mater")
            materials.push_back(std::move(statement));
    if (materials.empty())
        return Slip{};
    const PlainStatement& statement = materials[slips.Draw(materials.size())];
    const bool active = slips.Draw(3) == 0;
    const std::string prefix = active ? "avar" : "var";
    const std::string symbol = kSymbols[slips.Draw(std::size(kSymbols))];
    std::vector<const PlainParam*> symbols;
    for (const PlainParam& param : statement.params)
        if (param.name.rfind(prefix + "_symbol", 0) == 0)
            symbols.push_back(&param);
    const PlainParam& last = statement.params.back();
    Slip slip{sound, last.line, statement.first, ""};
    const std::size_t kind = symbols.empty() ? 0 : slips.Draw(3);
    if (kind == 0) {
        const std::string name = prefix + "_symbol" + std::to_string(1 + slips.Draw(4));
        slip.what = "added " + name + "=" + symbol;
        slip.text.insert(last.end, " " + name + "=" + symbol);
    } else {
        const PlainParam& given = *symbols[slips.Draw(symbols.size())];
        const std::string variable = prefix + given.name.substr(prefix.size() + 7);
        const PlainParam* value = statement.Find(variable);
        slip.line = given.line;
        if (kind == 1 || value == nullptr) {
            slip.what = given.name + "=" + symbol;
            slip.text.replace(given.equals + 1, given.end - given.equals - 1, symbol);
        } else {
            slip.what = "left out " + variable;
            slip.line = value->line;
            std::size_t start = value->start;
            while (start > 0 && (slip.text[start - 1] == ' ' || slip.text[start - 1] == '\t'))
                --start;
            slip.text.erase(start, value->end - start);
        }
    }
    for (const PlainStatement& slipped : PlainStatements(slip.text)) {
        if (slipped.first != statement.first)
            continue;
        const std::string fault = SymbolFault(slipped, false) + SymbolFault(slipped, true);
        slip.mustBeNamed = !fault.empty();
        slip.what += fault.empty() ? "" : " (" + fault + ")";
    }
    slip.what = "line " + std::to_string(slip.line) + ": layer_mater " + slip.what;
    return slip;
}

// The text of a message line that names the line of the file; "" when none does.
std::string NamingOf(const std::vector<std::string>& messages, const std::string& file, int line)
{
    const std::string prefix = file + ", line " + std::to_string(line) + ": ";
    for (const std::string& message : messages)
        for (const std::string& text : TextLines(message))
            if (text.compare(0, prefix.size(), prefix) == 0)
                return text.substr(prefix.size());
    return std::string();
}

// ---------------------------------------------------------------- the oracle of a silent open

// A save writes numbers in its own forms, to about seven figures.
bool SameValue(const std::string& a, const std::string& b)
{
    return SameNumberWord(a, b, 1e-6);
}

// The normal form: a save marks a material the library knows as an insulator as one.
bool MarkedInsulator(const PlainStatement& saved, const PlainParam& param)
{
    return saved.keyword == "layer_mater" && param.name == "insulator_macro" && param.value == "yes";
}

// The n-th parameter of that name (from 0); null when there are fewer.
const PlainParam* NthParam(const PlainStatement& statement, const std::string& name, int n)
{
    for (const PlainParam& param : statement.params)
        if (param.name == name && n-- == 0)
            return &param;
    return nullptr;
}

// The normal form: a material statement's column number 0 names the first column, written as 1.
bool FirstColumnAsOne(const PlainStatement& file, const PlainParam& param, const PlainParam& written)
{
    double value = 0.0;
    return file.keyword == "layer_mater" && param.name == "column_num" && NumberWord(param.value, value) &&
           value == 0.0 && written.value == "1";
}

bool SaysTheSame(const PlainStatement& file, const PlainStatement& saved)
{
    if (file.keyword != saved.keyword || file.words != saved.words)
        return false;
    // A name given twice is compared occurrence by occurrence: the second is not the first.
    std::map<std::string, int> seen;
    for (const PlainParam& param : file.params) {
        const PlainParam* written = NthParam(saved, param.name, seen[param.name]++);
        if (!written || !(SameValue(param.value, written->value) || FirstColumnAsOne(file, param, *written)))
            return false;
    }
    for (const PlainParam& param : saved.params)
        if (!file.Find(param.name) && !MarkedInsulator(saved, param))
            return false;
    return true;
}

// The first statement of the file that the saved text does not say again, in order; -1 when each
// is said again.
int FirstNotSaidAgain(const std::string& file, const std::string& saved)
{
    const std::vector<PlainStatement> before = PlainStatements(file);
    const std::vector<PlainStatement> after = PlainStatements(saved);
    std::size_t j = 0;
    for (const PlainStatement& statement : before) {
        while (j < after.size() && !SaysTheSame(statement, after[j]))
            ++j;
        if (j == after.size())
            return statement.first;
        ++j;
    }
    return -1;
}

// ---------------------------------------------------------------- the test

class SlippedWords : public SaveFilesFixture {
protected:
    SlippedWords()
    {
        prompts.AllowUnscripted();
        app.mode3d = false;
    }

    static std::string RepositoryFolder() { return ShippedDataFolder() + "../"; }

    // The sound files in work/dev/, the slipped one with the text given; the path of the file opened.
    std::string Stage(const SoundFile& sound, const std::string& slipped, const std::string& text)
    {
        std::filesystem::remove_all(work.File("dev"));
        for (const char* name : {sound.file, sound.included})
            if (*name)
                work.Write(std::string("dev/") + name,
                           ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + name));
        work.Write("dev/" + slipped, text);
        return work.File(std::string("dev/") + sound.file);
    }

    // What the open and the save did with the slip in the file `slipped`, checked against the oracle.
    void Check(const SoundFile& sound, const std::string& slipped, const Slip& slip)
    {
        const std::string opened = Stage(sound, slipped, slip.text);
        const SavedTree before = TreeBytes(work.File("dev"));
        prompts.Clear();
        const bool open = doc().OnOpenDocument(opened);
        const std::vector<std::string> messages = prompts.Texts();
        for (int line : NamedLines(messages, work.File("dev/" + slipped)))
            if ((line >= slip.line - 2 && line <= slip.line + 2) || line == slip.first) {
                if (open)
                    CheckSaidOfTheSave(slipped, slip, messages);
                return;
            }
        ASSERT_FALSE(slip.mustBeNamed) << "not named: " << ::testing::PrintToString(messages);
        ASSERT_TRUE(open) << "refused without naming the slipped line: " << ::testing::PrintToString(messages);
        ASSERT_TRUE(messages.empty()) << "the slipped line is not named: " << ::testing::PrintToString(messages);
        doc().SetModifiedFlag();
        prompts.Clear();
        // A mesh count left out or of 0 is no count: a save cannot write it as written, so a
        // silent open has named nothing the save then stops for or makes up.
        ASSERT_TRUE(doc().OnFileSave()) << "silent, and the save stops: " << ::testing::PrintToString(prompts.Texts());
        const SavedTree after = TreeBytes(work.File("dev"));
        for (const auto& [name, bytes] : before) {
            const auto saved = after.find(name);
            ASSERT_NE(saved, after.end()) << name << " is gone";
            const int lost = FirstNotSaidAgain(bytes, saved->second);
            EXPECT_EQ(lost, -1) << "silent, and " << name << " line " << lost << " is not saved as written:\n"
                                << saved->second;
        }
    }

    // A word of a column is named at its own line in its own file, or a save writes it there.
    void CheckColumnWord(const SoundFile& sound, const std::string& slipped, const ColumnWord& word, int columns)
    {
        const std::string opened = Stage(sound, slipped, word.slip.text);
        prompts.Clear();
        const bool open = doc().OnOpenDocument(opened);
        const std::vector<std::string> messages = prompts.Texts();
        const std::string named = NamingOf(messages, work.File("dev/" + slipped), word.slip.line);
        if (word.name.empty()) {
            EXPECT_NE(named.find("not read"), std::string::npos)
                << "the contact is not named at its line as not read: " << ::testing::PrintToString(messages);
            return;
        }
        if (named.find(word.name) != std::string::npos)
            return;
        ASSERT_TRUE(open) << "refused without naming the line: " << ::testing::PrintToString(messages);
        doc().SetModifiedFlag();
        prompts.Clear();
        if (!doc().OnFileSave())
            return;
        const std::string saved = FileBytes(work.File("dev/" + slipped));
        if (WrittenInItsOwnForm(word.slip.text, saved, word, columns))
            return;
        EXPECT_TRUE(RowGives(saved, word.row, word.name, word.value))
            << "not named at its line, and the save does not write it on its row: "
            << ::testing::PrintToString(messages) << "\n" << FileBytes(work.File("dev/" + slipped));
    }

    // What the open said of the slipped statement's keyword holds of the file a save writes: a
    // statement of it the save adds where the slipped file has none is said to be added, at the
    // statement named; a statement said to be left out is one fewer of its keyword in the save.
    void CheckSaidOfTheSave(const std::string& slipped, const Slip& slip, const std::vector<std::string>& messages)
    {
        if (slip.keyword.empty())
            return;
        std::string said;
        for (int line = slip.first; line <= slip.line + 2 && said.empty(); ++line)
            said = NamingOf(messages, work.File("dev/" + slipped), line);
        const auto count = [&slip](const std::string& text) {
            int n = 0;
            for (const PlainStatement& statement : PlainStatements(text))
                n += statement.keyword == slip.keyword;
            return n;
        };
        const int before = count(slip.text);
        doc().SetModifiedFlag();
        prompts.Clear();
        if (!doc().OnFileSave())
            return;
        const int after = count(FileBytes(work.File("dev/" + slipped)));
        if (before == 0 && after > 0)
            EXPECT_NE(said.find("a save adds " + slip.keyword), std::string::npos)
                << "a save adds " << slip.keyword << ", not said: " << said;
        if (said.find("a save leaves it out") != std::string::npos ||
            said.find("the whole statement left out by a save") != std::string::npos)
            EXPECT_LT(after, before) << "said to be left out, and written: " << said;
    }

    // A lone word is named at its own line in its own file, quoted, with what a save does with it:
    // a save that writes the statement without it must have been said to leave it out.
    void CheckLoneWord(const SoundFile& sound, const std::string& slipped, const Slip& slip, const std::string& word)
    {
        const std::string opened = Stage(sound, slipped, slip.text);
        prompts.Clear();
        const bool open = doc().OnOpenDocument(opened);
        const std::vector<std::string> messages = prompts.Texts();
        // A word is named at the line it stands on, a statement (an include) at its first.
        std::string named = NamingOf(messages, work.File("dev/" + slipped), slip.line);
        if (named.empty())
            named = NamingOf(messages, work.File("dev/" + slipped), slip.first);
        const std::string quoted = "\"" + word + "\"";
        if (!open) {
            EXPECT_NE(named, "") << "refused without naming the line: " << ::testing::PrintToString(messages);
            return;
        }
        ASSERT_NE(named.find(quoted), std::string::npos)
            << "the word is not named at its line: " << ::testing::PrintToString(messages);
        doc().SetModifiedFlag();
        prompts.Clear();
        if (!doc().OnFileSave())
            return;
        bool kept = false;
        for (const auto& [name, bytes] : TreeBytes(work.File("dev")))
            for (const PlainStatement& statement : PlainStatements(bytes))
                for (const std::string& written : statement.words)
                    kept = kept || (written == word && name == slipped);
        const bool saidLeftOut = named.find(quoted + " left out by a save") != std::string::npos;
        EXPECT_EQ(saidLeftOut, !kept) << named;
    }
};

}  // namespace slipped_words_property

using slipped_words_property::SlippedWords;

TEST_F(SlippedWords, EachSoundFileOpensSilentlyAndSavesWhatItSays)
{
    using namespace slipped_words_property;
    for (const SoundFile& sound : kFiles) {
        SCOPED_TRACE(sound.file);
        const std::string text = ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + sound.file);
        Check(sound, sound.file, Slip{text, -100, -100, "none"});
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    }
}

TEST_F(SlippedWords, EverySlipIsNamedWithItsLineOrSavedAsWritten)
{
    using namespace slipped_words_property;
    int tried = 0, keywordSlips = 0, secondRotations = 0;
    for (int round = 0; round < CWordSlips::Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            WordSlipper slips(seed + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSlipsPerSeed; ++n) {
                const SoundFile& sound = kFiles[slips.Draw(std::size(kFiles))];
                // The file itself or the file it includes takes the slip.
                const bool inIncluded = *sound.included && slips.Draw(2) == 1;
                const std::string slipped = inIncluded ? sound.included : sound.file;
                const Slip slip = slips.Make(ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + slipped));
                if (slip.text.empty())
                    continue;
                SCOPED_TRACE(std::string(sound.folder) + "/" + slipped + ", seed " + std::to_string(seed) + ", slip " +
                             std::to_string(n) + ", " + slip.what);
                ++tried;
                keywordSlips += slip.what.find(": " + slip.keyword + " keyword ") != std::string::npos;
                secondRotations += slip.what.find("a second rotation") != std::string::npos;
                Check(sound, slipped, slip);
                if (HasFatalFailure())
                    return;
            }
        }
    EXPECT_GT(tried, static_cast<int>(std::size(kSeeds)) * kSlipsPerSeed / 2);
    // The draws reach the keyword slips and the second rotations.
    EXPECT_GT(keywordSlips, 10);
    EXPECT_GT(secondRotations, 5);
}

TEST_F(SlippedWords, EverySymbolSlipIsNamedWithItsLineOrSavedAsWritten)
{
    using namespace slipped_words_property;
    int mustBeNamed = 0;
    for (int round = 0; round < CWordSlips::Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            CWordSlips slips(seed + 811u + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kSymbolSlipsPerSeed; ++n) {
                const SoundFile& sound = kFiles[slips.Draw(std::size(kFiles))];
                const bool inIncluded = *sound.included && slips.Draw(2) == 1;
                const std::string slipped = inIncluded ? sound.included : sound.file;
                const Slip slip =
                    SymbolSlip(slips, ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + slipped));
                if (slip.text.empty())
                    continue;
                SCOPED_TRACE(std::string(sound.folder) + "/" + slipped + ", seed " + std::to_string(seed) + ", slip " +
                             std::to_string(n) + ", " + slip.what);
                mustBeNamed += slip.mustBeNamed;
                Check(sound, slipped, slip);
                if (HasFatalFailure())
                    return;
            }
        }
    // The draws reach the symbols the reader cannot take as well as those it can.
    EXPECT_GT(mustBeNamed, static_cast<int>(std::size(kSeeds)) * kSymbolSlipsPerSeed / 4);
    EXPECT_LT(mustBeNamed, static_cast<int>(std::size(kSeeds)) * kSymbolSlipsPerSeed);
}

TEST_F(SlippedWords, EveryLoneWordIsNamedWithWhatASaveDoesWithIt)
{
    using namespace slipped_words_property;
    for (int round = 0; round < CWordSlips::Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            CWordSlips slips(seed + 307u + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kLoneWordsPerSeed; ++n) {
                const SoundFile& sound = kFiles[slips.Draw(std::size(kFiles))];
                const bool inIncluded = *sound.included && slips.Draw(2) == 1;
                const std::string slipped = inIncluded ? sound.included : sound.file;
                std::string word;
                const Slip slip =
                    LoneWord(slips, ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + slipped), word);
                SCOPED_TRACE(std::string(sound.folder) + "/" + slipped + ", seed " + std::to_string(seed) + ", word " +
                             std::to_string(n) + ", " + slip.what);
                CheckLoneWord(sound, slipped, slip, word);
                if (HasFatalFailure())
                    return;
            }
        }
}

TEST_F(SlippedWords, EveryWordOfAColumnIsNamedAtItsLineOrSavedThere)
{
    using namespace slipped_words_property;
    int contacts = 0;
    for (int round = 0; round < CWordSlips::Rounds(); ++round)
        for (const unsigned seed : kSeeds) {
            CWordSlips slips(seed + 4409u + static_cast<unsigned>(round) * 7919u);
            for (int n = 0; n < kColumnWordsPerSeed; ++n) {
                // A file whose statements are all its own: the cells are counted in it.
                const SoundFile& sound = kFiles[slips.Draw(std::size(kFiles) - 1)];
                const std::string slipped = sound.file;
                const std::string text = ExistingFileBytes(RepositoryFolder() + sound.folder + "/" + slipped);
                const int columns = ColumnsOf(text);
                const ColumnWord word = DrawColumnWord(slips, text, columns);
                if (word.slip.text.empty())
                    continue;
                SCOPED_TRACE(std::string(sound.folder) + "/" + slipped + ", seed " + std::to_string(seed) + ", word " +
                             std::to_string(n) + ", " + word.slip.what);
                contacts += word.name.empty();
                CheckColumnWord(sound, slipped, word, columns);
                if (HasFatalFailure())
                    return;
            }
        }
    // The draws reach contacts as well as the words of rows.
    EXPECT_GT(contacts, 0);
}
