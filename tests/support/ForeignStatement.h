#pragma once
// The updater's device fixture ("updater/device.layer") keeps a statement the program does not know
// ("unknown_statement") inside its block on purpose: every save keeps it, and every open of a copy
// of it tells of it, at whatever line a save left it.

#include <string>

// True when text is that one message for the file opened at path.
bool IsForeignStatementMessage(const std::string& text, const std::string& path);
