#pragma once
// Expectations shared by the tests of loads that reach one statement list two ways: the lists are
// equal statement by statement and field by field, and so are the load contexts they leave.

#include "statements/KeywordLineList.h"
#include "statements/LoadContext.h"

// Text, keyword, each parameter's name, value and texts as read, load number, source and modified
// flag of every statement.
void ExpectSameStatementFields(const CKeywordLineList& actual, const CKeywordLineList& expected);
// Load counter, replaced include statements and include folder.
void ExpectSameLoadContext(const CLoadContext& actual, const CLoadContext& expected);
