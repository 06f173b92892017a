// The macro list the layer-file drivers read and write against: the built-in contact macro only,
// so the texts they are given decide every other macro themselves.
#pragma once

#include "textfiles/MacroLibrary.h"
#include "textfiles/MacroList.h"

inline CMacroList* ContactOnlyMacroList()
{
    CMacroLibrary contact;
    contact.AddContactMacro();
    auto* list = new CMacroList;  // lives as long as the driver's process
    list->AddAll(contact.GetMacroList());
    return list;
}
