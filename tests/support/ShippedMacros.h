#pragma once
// The list of known macros the program starts with, built by the program's own start-up function
// from the libraries it ships in data/: "veltrane.mac", then "more.mac", then the built-in contact
// macros.

#include "textfiles/MacroList.h"

#include <string>

// The data/ folder of the source tree, ending with "/".
std::string ShippedDataFolder();

CMacroList LoadShippedMacroLibraries();
