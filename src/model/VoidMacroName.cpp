#include "model/VoidMacroName.h"

#include "platform/StringUtil.h"

void ToVoidMacroName(std::string& name)
{
    // Asked for both macros of every layer a file holds, most of which are no void macro: the
    // first letter tells those at once.
    if (name.size() <= 1 || name[0] != 'v')
        return;
    if (StartsWith(name, "void") && !StartsWith(name, "void macro"))
        name.replace(0, 4, "void macro");
}

void FromVoidMacroName(std::string& name)
{
    if (name.size() <= 1)
        return;
    if (StartsWith(name, "void macro"))
        name.replace(0, 10, "void");
}

bool IsVoidMacroName(const std::string& name)
{
    return name.size() <= 1 || StartsWith(name, "void");
}
