#include "support/ForeignStatement.h"

#include <algorithm>

bool IsForeignStatementMessage(const std::string& text, const std::string& path)
{
    // A match must start with the head, end with the tail, have something between them such as the
    // line number, and contain only the head's one newline.
    const std::string head = "Some statements are not read as they are written:\n" + path + ", line ";
    const std::string tail = ": unknown_statement (a keyword the program does not know, not read)";
    return text.size() > head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0 &&
           std::count(text.begin(), text.end(), '\n') == 1;
}
