// What the layer-file drivers share: the text they are given loaded as a ".layer" file, and the
// macro list they read and write against.
#pragma once

#include "platform/Archive.h"
#include "statements/KeywordLineList.h"
#include "textfiles/MacroLibrary.h"
#include "textfiles/LayerParamFlags.h"
#include "textfiles/MacroList.h"

#include <string>

// Nothing a driver saves, and no included file, may reach the disk: every path lies in a folder
// that does not exist.
constexpr char kFuzzFolder[] = "no-such-folder-for-fuzzing/";

// Loads `text` into `lines` as the file "input.layer" of that folder; the load's context.
inline CLoadContext LoadFuzzLayerText(CKeywordLineList& lines, const std::string& text)
{
    lines.RemoveAll();
    CLoadContext context;
    CArchive archive;
    archive.OpenLoadFromMemory(text, std::string(kFuzzFolder) + "input.layer");
    lines.Serialize(archive, context);
    return context;
}

// The built-in contact macro only, so the texts given decide every other macro themselves.
inline CMacroList* ContactOnlyMacroList()
{
    CMacroLibrary contact;
    contact.AddContactMacro();
    auto* list = new CMacroList;  // lives as long as the driver's process
    list->AddAll(contact.GetMacroList());
    return list;
}

// The macro list of the drivers that save, made once: a save also looks up which layer parameters
// the reader takes for absent, so those flags are filled first.
inline CMacroList* SavingDriverMacroList()
{
    static CMacroList* macros = [] {
        FillLayerParamFlags();
        return ContactOnlyMacroList();
    }();
    return macros;
}
