/*
 * Points the tests at the source tree's data folder and loads the macro libraries found there.
 */
#include "support/ShippedMacros.h"

#include "textfiles/MacroLibrary.h"

std::string ShippedDataFolder() { return TESSARON_FIXTURES "/../../data/"; }

CMacroList LoadShippedMacroLibraries() { return CMacroLibrary::ProgramMacroList(ShippedDataFolder()); }
