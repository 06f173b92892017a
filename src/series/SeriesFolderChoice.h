#pragma once
// A series never writes into the folder of another series unasked: when the folder a series would
// take exists already, the user chooses between replacing it and another name. Nor does it write
// anywhere but into its own folder: a series name is one folder below "projects/" (or "Projects/").

#include <string>

class CSeriesFolderChoice {
public:
    // Whether name can name a series folder: not empty ("You must specify a series name!"), not "."
    // or "..", and without "/" or "\" (the name would climb out of "projects/" or into another
    // series). False after the message saying so.
    static bool CheckName(const std::string& name);
    // The name the series takes in `parent` (a folder ending with a separator): `name` itself when
    // no entry of that name exists; else, after the question, `name` (Yes: the new series replaces
    // the old folder once it is complete), the first free "name-2", "name-3", ... (No), or "" when
    // the user cancels. Nothing is removed here.
    static std::string Settle(const std::string& parent, const std::string& name);
    // The first of "name-2", "name-3", ... that names no entry of parent.
    static std::string FreeName(const std::string& parent, const std::string& name);
    // Settles what series runs killed part-way left in parent (CStagedFolder::SettleLeftovers),
    // before a run looks for its folder there: an earlier series that a run cut off had moved
    // aside is back in place, the other leftovers are gone. False after the message naming it when
    // an earlier series could not be put back (nothing is to be written there then).
    static bool SettleLeftovers(const std::string& parent);
};
