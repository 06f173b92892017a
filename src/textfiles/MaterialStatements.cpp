#include "textfiles/MaterialStatements.h"

#include <algorithm>
#include <string_view>

#include "platform/NumberText.h"
#include "platform/StringUtil.h"

namespace {

const char kOldStyleTail[] = "_old_style";

}  // namespace

int CMaterialStatements::WriteLayerMacro(int n, int column, int row)
{
    return WriteLayerMacro(m_ctx.zsegs[n].GetColumn(column).GetLayer(row), column);
}

int CMaterialStatements::WriteLayerMacro(const CLayerRec& layer, int column)
{
    const std::string& name = layer.m_Material.m_Bulk.m_strName;
    if (!StartsWith(name, "contact")) return 0;
    CKeywordLine line = NewStatement("layer_mater");
    // The layer keeps the macro name the file gave it ("contact_p" stays "contact_p"): written as
    // plain "contact" it would read back as another macro.
    const std::size_t oldStyle = name.find(kOldStyleTail);
    AppendParam(line, "macro_name", oldStyle == std::string::npos ? name : name.substr(0, oldStyle));
    AppendParam(line, "column_num", StrFormat("%d", column + 1));
    // A layer holds six variables; a macro asking for more gets no values it cannot have.
    const int count = std::min(ContactValueCount(name), 6);
    for (int i = 1; i <= count; ++i)
        AppendParam(line, StrFormat("var%d", i), FileNumber(layer.m_Material.m_Bulk.m_dVar[i - 1]));
    m_ctx.lines.Append(line);
    return 1;
}

int CMaterialStatements::ContactValueCount(const std::string& name)
{
    // Every contact layer holds its number, type, barrier and work function in its first variables,
    // whatever its macro is called: a contact macro the list does not know has them as the
    // built-in contact macro of its style has them, rather than none, which would lose them.
    if (const int count = GetMacroParamCount("bulk", name); count > 0)
        return count;
    const bool oldStyle = name.find(kOldStyleTail) != std::string::npos;
    return GetMacroParamCount("bulk", oldStyle ? std::string("contact") + kOldStyleTail : std::string("contact"));
}

int CMaterialStatements::GetMacroParamCount(const std::string& /*kind*/, const std::string& name)
{
    return m_ctx.macros.GetParamCountOf(name);
}

bool CMaterialStatements::IsInsulatorMaterial(const std::string& name)
{
    static constexpr std::string_view kInsulators[] = {"sio2", "tio2", "vacuum", "air", "sin", "alas_oxide", "fe_inp"};
    // Asked of every material statement the writer writes: compared as views, lengths first.
    for (std::string_view insulator : kInsulators)
        if (name == insulator) return true;
    return false;
}
