#pragma once
// The names a deck can give its files. A deck names every file of a device by its title (the file
// name without its extension): "load_mesh mesh_inf=dev2.msh", "include file=dev2.gain",
// "output sol_outf=dev.out", "previous_layer file=dev.layer". A statement's value ends at the first
// blank or TAB and has no quoting, "&" reads as a blank, a value that begins with "(", "[" or "{"
// is read as a group up to its closing bracket, and the reader takes a z-segment's ".layer" file
// from the mesh file's name up to its first ".". A title with any of these would be written as
// something else than it is, and the deck would name files that are not there: such a name is
// refused before anything is written.

#include <string>

// Why a deck cannot name its files after the title of path (the file name up to its last "."), or
// "" when it can.
std::string DeckFileTitleFault(const std::string& path);
// The message that refuses to save the deck or ".layer" file at path under its name, saying why
// and what to do; "" when a deck can carry the name.
std::string DeckFileNameRefusal(const std::string& path);
