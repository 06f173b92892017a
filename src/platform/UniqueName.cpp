/*
 * Tells whether a name is exactly the prefix followed by kUniquePartLength ASCII letters or
 * digits, rejecting any other length or byte.
 */
#include "platform/UniqueName.h"

bool IsUniqueName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + kUniquePartLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}
