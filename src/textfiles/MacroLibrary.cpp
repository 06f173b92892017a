#include "textfiles/MacroLibrary.h"

#include "platform/Archive.h"
#include "platform/StringUtil.h"
#include "statements/KeywordLineList.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const std::string kFrameOpen = "/" + std::string(48, '*') + " \r\n";
const std::string kFrameClose = std::string(48, '*') + "/ \r\n";
const int kMacroVariables = 6;

// The name stem + k, k from 1 to 6. Asked several times for every material statement of a file, so
// each name is made once; the names made stay where they are (a deque), so a name given out earlier
// is still valid after a new stem's names are made.
const std::string& Numbered(const char* stem, int k)
{
    struct Names {
        std::string stem;
        std::string numbered[kMacroVariables];
    };
    static thread_local std::deque<Names> made;
    auto names = std::find_if(made.begin(), made.end(), [stem](const Names& n) { return n.stem == stem; });
    if (names == made.end()) {
        Names& fresh = made.emplace_back();
        fresh.stem = stem;
        for (int i = 1; i <= kMacroVariables; ++i)
            fresh.numbered[i - 1] = stem + std::to_string(i);
        return fresh.numbered[k - 1];
    }
    return names->numbered[k - 1];
}

// A use gives its variables free style when it names any of them by symbol, as the reader and the
// save take it: a row may begin its symbols at the third variable.
bool NamesSymbol(const CKeywordLine& statement, const char* symbolParam)
{
    for (int k = 1; k <= kMacroVariables; ++k)
        if (!statement.ParamValue(Numbered(symbolParam, k)).empty())
            return true;
    return false;
}

}  // namespace

const CMacroLibrary::MacroKind CMacroLibrary::kBulk = {"macro_name", "var_symbol", "var", "$  load_macro name="};
const CMacroLibrary::MacroKind CMacroLibrary::kActive = {"active_macro", "avar_symbol", "avar",
                                                         "$  get_active_layer  name="};

// One macro of the file as all its statements use it: its name, its kind, and by the place its
// definition gives them, the symbol and whether a value is given of each variable.
class CMacroLibrary::UsedMacro {
public:
    UsedMacro(const MacroKind& kind, std::string name, bool freeStyle)
        : m_kind(kind), m_name(std::move(name)), m_freeStyle(freeStyle)
    {
    }

    // Adds the variables a statement gives (its symbol and value parameters by number, null for
    // one it does not have). A free-style variable is known by its symbol, as the reader finds it:
    // a symbol the macro has already keeps its place, a new one takes the first free place.
    // Without symbols a variable is known by its number.
    void Add(const std::string* const symbols[], const std::string* const values[])
    {
        for (int k = 1; k <= kMacroVariables; ++k) {
            static const std::string kNone;
            const std::string& symbol = symbols[k - 1] ? *symbols[k - 1] : kNone;
            const bool value = values[k - 1] && !values[k - 1]->empty();
            const int place = symbol.empty() || !m_freeStyle ? k : PlaceOfSymbol(symbol);
            if (place == 0)
                continue;  // six variables are all a layer holds
            Slot& slot = m_slots[place - 1];
            if (slot.symbol.empty())
                slot.symbol = symbol;
            slot.value = slot.value || value;
        }
    }

    // A statement giving every variable of the macro, from which MakeMacro makes its definition.
    CKeywordLine Statement() const
    {
        CKeywordLine statement;
        statement.SetParam(m_kind.nameParam, m_name, true);
        for (int k = 1; k <= kMacroVariables; ++k) {
            const Slot& slot = m_slots[k - 1];
            if (!slot.symbol.empty())
                statement.SetParam(Numbered(m_kind.symbolParam, k), slot.symbol, true);
            if (slot.value)
                statement.SetParam(Numbered(m_kind.varParam, k), "1", true);
        }
        return statement;
    }

    const MacroKind& Kind() const { return m_kind; }

private:
    struct Slot {
        std::string symbol;
        bool value = false;
    };

    // The place of the symbol among the variables (from 1): its own, or the first free one; 0
    // when every place is taken.
    int PlaceOfSymbol(const std::string& symbol) const
    {
        for (int k = 1; k <= kMacroVariables; ++k)
            if (m_slots[k - 1].symbol == symbol)
                return k;
        for (int k = 1; k <= kMacroVariables; ++k)
            if (m_slots[k - 1].symbol.empty() && !m_slots[k - 1].value)
                return k;
        return 0;
    }

    const MacroKind& m_kind;
    std::string m_name;
    bool m_freeStyle;
    Slot m_slots[kMacroVariables];
};

// The macros the material statements of one file use, in the order of their first use, each with
// the variables of all its uses: the definitions are made once the whole file has been seen.
class CMacroLibrary::MacroUses {
public:
    void Add(const CKeywordLine& statement)
    {
        const StatementVariables given(statement);
        for (int kind = 0; kind < 2; ++kind) {
            if (given.name[kind] == nullptr || given.name[kind]->empty())
                continue;
            const std::string& name = *given.name[kind];
            // A free-style use and an old-style one are two macros, as their lookup names are.
            const bool freeStyle = std::any_of(std::begin(given.symbol[kind]), std::end(given.symbol[kind]),
                                               [](const std::string* s) { return s != nullptr && !s->empty(); });
            m_used[IndexOf(kind, name, freeStyle)].Add(given.symbol[kind], given.value[kind]);
        }
    }

    const std::vector<UsedMacro>& InOrder() const { return m_used; }

private:
    // The name, symbol and value parameters of both kinds of macro in a statement, found in one
    // pass over its parameters: looked up by name, they would cost a walk through the parameters
    // for each of the 26 names. Of parameters of one name the first counts, as a lookup by name
    // gives it. Kind 0 is the bulk macro, kind 1 the active one.
    struct StatementVariables {
        const std::string* name[2] = {};
        const std::string* symbol[2][kMacroVariables] = {};
        const std::string* value[2][kMacroVariables] = {};

        explicit StatementVariables(const CKeywordLine& statement)
        {
            for (const CKeywordParam& param : statement.m_params) {
                const std::string& n = param.m_strName;
                if (n == kBulk.nameParam)
                    Keep(name[0], param);
                else if (n == kActive.nameParam)
                    Keep(name[1], param);
                else if (n.size() >= 4 && n.size() <= 12 && n.find("var") != std::string::npos)
                    KeepVariable(param);
            }
        }

    private:
        static void Keep(const std::string*& slot, const CKeywordParam& param)
        {
            if (slot == nullptr)
                slot = &param.m_strValue;
        }
        // "var1".."var6", "avar1".., "var_symbol1".., "avar_symbol1".., each exactly.
        void KeepVariable(const CKeywordParam& param)
        {
            const std::string& n = param.m_strName;
            const char digit = n.back();
            if (digit < '1' || digit > '0' + kMacroVariables)
                return;
            const std::string_view stem(n.data(), n.size() - 1);
            const int k = digit - '1';
            for (int kind = 0; kind < 2; ++kind) {
                const MacroKind& macro = kind == 0 ? kBulk : kActive;
                if (stem == macro.symbolParam)
                    Keep(symbol[kind][k], param);
                else if (stem == macro.varParam)
                    Keep(value[kind][k], param);
            }
        }
    };

    // The macro of that name and style of the kind, made when first used. Most statements use the
    // macro the statement before them used, which is then found without making its key.
    std::size_t IndexOf(int kind, const std::string& name, bool freeStyle)
    {
        LastUse& last = m_last[kind];
        if (last.valid && last.freeStyle == freeStyle && last.name == name)
            return last.index;
        const MacroKind* macroKind = kind == 0 ? &kBulk : &kActive;
        const auto key = std::make_pair(macroKind, freeStyle ? name : name + "_old_style");
        auto found = m_byName.find(key);
        if (found == m_byName.end()) {
            found = m_byName.emplace(key, m_used.size()).first;
            m_used.emplace_back(*macroKind, name, freeStyle);
        }
        last = {true, freeStyle, name, found->second};
        return found->second;
    }

    struct LastUse {
        bool valid = false;
        bool freeStyle = false;
        std::string name;
        std::size_t index = 0;
    };

    std::vector<UsedMacro> m_used;
    std::map<std::pair<const MacroKind*, std::string>, std::size_t> m_byName;
    LastUse m_last[2];
};

namespace {

constexpr std::string_view kMaterial = "layer_mater";

}  // namespace

void CMacroLibrary::LoadFromLayerFile(const std::string& path)
{
    m_macroList.RemoveAll();
    if (Contains(path, ".layer"))
        ReadUserMacros(path);
}

void CMacroLibrary::LoadFromLayerStatements(const std::string& path, const CKeywordLineList& statements)
{
    m_macroList.RemoveAll();
    if (!Contains(path, ".layer"))
        return;
    MacroUses uses;
    for (const CKeywordLine& statement : statements.m_lines)
        if (statement.m_nSource == 0 && statement.GetKeyword() == kMaterial)
            uses.Add(statement);
    MakeMacros(uses);
}

void CMacroLibrary::ReadUserMacros(const std::string& path)
{
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return;
    // The file is read flat (no numbering, no includes). Only material statements make macros, so
    // only a statement whose text holds the keyword at all is parsed: the rest of a large file is
    // passed over instead of being parsed and kept a second time beside the document's copy.
    MacroUses uses;
    std::string logical, raw;
    CKeywordLine statement;
    while (CKeywordLineList::ReadNextStatement(archive, logical, raw)) {
        if (logical.find(kMaterial) == std::string::npos)
            continue;
        statement.ParseAsRead(logical, std::move(raw));
        if (statement.GetKeyword() == kMaterial)
            uses.Add(statement);
    }
    archive.Close();
    MakeMacros(uses);
}

void CMacroLibrary::MakeMacros(const MacroUses& uses)
{
    for (const UsedMacro& macro : uses.InOrder())
        MakeMacro(macro.Statement(), macro.Kind());
}

bool CMacroLibrary::MakeUserMacro(const CKeywordLine& statement)
{
    return MakeMacro(statement, kBulk);
}

bool CMacroLibrary::MakeActiveLayerMacro(const CKeywordLine& statement)
{
    return MakeMacro(statement, kActive);
}

// True when the holder's own list or the application's list has a definition of that name.
bool CMacroLibrary::IsDefined(const std::string& name)
{
    // Asked once per material statement of the file: the definitions are looked at, not copied.
    return m_macroList.FindDefinition(name) || (m_pAppMacros && m_pAppMacros->FindDefinition(name));
}

bool CMacroLibrary::MakeMacro(const CKeywordLine& statement, const MacroKind& kind)
{
    const std::string name = statement.GetParam(kind.nameParam);
    if (name.empty())
        return false;
    const bool freeStyle = NamesSymbol(statement, kind.symbolParam);
    if (IsDefined(freeStyle ? name : name + "_old_style"))
        return false;

    // The definition's parameters are var1..var6 (with var_symbol1..) for both kinds of macro.
    std::string usage = kind.usageHead + name + " mater=#m";
    for (int k = 1; k <= kMacroVariables; ++k) {
        const std::string symbol = statement.GetParam(Numbered(kind.symbolParam, k));
        if (!symbol.empty())
            usage += " " + Numbered("var_symbol", k) + "=" + symbol;
        const std::string value = symbol.empty() ? Numbered("var", k) : symbol;
        if (!statement.GetParam(Numbered(kind.varParam, k)).empty())
            usage += " " + Numbered("var", k) + "=#" + value;
    }
    std::string comment = kFrameOpen + " User macro, created by Brenvik/Tessaron \r\n";
    if (freeStyle)
        comment += "   [free-style] \r\n";
    comment += usage + "\r\n" + kFrameClose;
    m_macroList.ParseMacroText(usage, comment);
    return true;
}

const char* const CMacroLibrary::kLibraryFiles[2] = {"veltrane.mac", "more.mac"};

CMacroList CMacroLibrary::ProgramMacroList(const std::string& folder)
{
    CMacroList macros;
    macros.SetPath(folder + kLibraryFiles[0]);
    macros.Reload();
    CMacroList more;
    more.SetPath(folder + kLibraryFiles[1]);
    more.Reload();
    macros.AddAll(more);
    CMacroLibrary contact;
    contact.AddContactMacro();
    macros.AddAll(contact.GetMacroList());
    return macros;
}

void CMacroLibrary::AddContactMacro()
{
    m_macroList.RemoveAll();
    const std::string head = kFrameOpen + " Contact macro\r\n" + " contact_type: 0 is ohmic, 1 is schottky\r\n";

    const std::string usage1 = std::string("load_macro macro_name=contact mater=#m  ")
                               + "var1=#contact_num var2=#contact_type  "
                               + "var3=#barrier     var4=#work_function ";
    m_macroList.ParseMacroText(usage1, head + usage1 + "\r\n" + kFrameClose);

    const std::string usage2 = usage1 + "var_symbol1=contact_num var_symbol2=contact_type    "
                               + "var_symbol3=barrier var_symbol4=work_function";
    m_macroList.ParseMacroText(usage2, head + "   [free-style] \r\n" + usage2 + "\r\n" + kFrameClose);
}
