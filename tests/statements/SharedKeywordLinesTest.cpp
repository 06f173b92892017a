/*
 * Checks copy-on-write sharing of a keyword line list. Copies share one list until Mutable is
 * called on a holder that shares, which gives that holder its own copy. A holder that is alone
 * gets back the same list from Mutable each time. RemoveAll on a sharer leaves the other holder's
 * statements intact.
 */
#include "statements/SharedKeywordLines.h"

#include "support/ParsedStatement.h"

#include <gtest/gtest.h>

#include <string>

TEST(SharedKeywordLines, ACopySharesTheListUntilOneOfThemIsWritten)
{
    CSharedKeywordLines lines(ParsedStatements({"column w=1.5", "layer d=2"}));
    const CSharedKeywordLines snapshot = lines;
    EXPECT_TRUE(lines.SharesWith(snapshot));
    EXPECT_EQ(&*lines, &*snapshot);

    // Mutable is called while the list is shared, so lines gets its own copy before the write, and
    // the snapshot keeps d=2.
    lines.Mutable()[1].SetParam("d", "3", true);
    EXPECT_FALSE(lines.SharesWith(snapshot));
    EXPECT_EQ(lines->GetLineParam(1, "d"), "3");
    EXPECT_EQ(snapshot->GetLineParam(1, "d"), "2");

    // Once it is the only holder, the list is written in place.
    const CKeywordLineList* own = &lines.Mutable();
    lines.Mutable().Append(CKeywordLine());
    EXPECT_EQ(&lines.Mutable(), own);
    EXPECT_EQ(snapshot->GetCount(), 2);
}

TEST(SharedKeywordLines, RemoveAllLeavesASharerItsStatementsAndEmptiesAnOwnListInPlace)
{
    CSharedKeywordLines lines(ParsedStatements({"column w=1.5", "layer d=2"}));
    const CSharedKeywordLines snapshot = lines;
    // The list is still shared here, so emptying lines must not reach the snapshot's two
    // statements.
    lines.RemoveAll();
    EXPECT_TRUE(lines->IsEmpty());
    EXPECT_EQ(snapshot->GetCount(), 2);

    CKeywordLineList& written = lines.Mutable();
    written.Append(CKeywordLine());
    lines.RemoveAll();
    // A reference taken for writing stays the list's own.
    EXPECT_EQ(&lines.Mutable(), &written);
    EXPECT_TRUE(written.IsEmpty());
}

TEST(SharedKeywordLines, AnEmptyListAllocatesNothingUntilWritten)
{
    const CSharedKeywordLines empty;
    EXPECT_TRUE(empty->IsEmpty());
    CSharedKeywordLines other;
    // Two default-constructed holders already share one list. Writing through other must still
    // leave empty with no statements.
    EXPECT_TRUE(other.SharesWith(empty));
    other.Mutable().Append(CKeywordLine());
    EXPECT_EQ(other->GetCount(), 1);
    EXPECT_TRUE(empty->IsEmpty());
}
