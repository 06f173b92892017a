#pragma once
// The names the system makes unique (mkstemp, mkdtemp): a fixed part followed by six letters or
// digits in place of "XXXXXX". Whatever acts on such a name found in a folder (the leftover of a
// save or a series cut off part-way, a commit record) first checks that it has exactly that form,
// so that an entry of the user's is never taken for one.

#include <cstddef>
#include <string>

constexpr std::size_t kUniquePartLength = 6;

// Whether name is prefix followed by six letters or digits.
bool IsUniqueName(const std::string& name, const std::string& prefix);
