#pragma once
// The symbol parameters of a ".layer" material statement that the reader does not take as they are
// written. A free-style statement names each variable of its macro by a symbol ("var_symbol1=x",
// "avar_symbol2=well_width"), and the reader puts the value of "var<k>" where the macro's
// definition lists that symbol. A symbol the definition does not list moves nothing: the value
// stays at the place it was written at, and the symbol itself is read as nothing. Two symbols that
// name the same variable put both values there, and the later one is read. An active macro's
// symbols without an active macro are read as nothing too. A save keeps the words as written; the
// open names them, so that the user knows the device is not what the words say. A macro the list
// does not define is left alone: the open derives its definition from the file's own symbols.
//
// The symbol of a variable the statement does not give ("var_symbol2=y" without "var2") is named
// by the report of numbers, with the value the reader supplies (textfiles/UnusableNumbers.h).

#include "statements/KeywordLineList.h"
#include "textfiles/ChangedStatements.h"

#include <vector>

class CMacroList;

class CSymbolWords {
public:
    // The material statements of the list with symbols not read as written, each with why, in
    // list order (the index is the statement's in the list).
    static std::vector<CChangedStatement> Check(const CKeywordLineList& lines, CMacroList& macros);
};
