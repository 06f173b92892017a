/*
 * Compares two statement lists field by field with Google Test expectations, tagging each failure
 * with the statement's index and expected text, and compares three fields of two load contexts.
 */
#include "support/SameStatements.h"

#include <gtest/gtest.h>

#include <string>

void ExpectSameStatementFields(const CKeywordLineList& actual, const CKeywordLineList& expected)
{
    // ASSERT returns from this function on a count mismatch, so the loop never indexes past the
    // shorter list.
    ASSERT_EQ(actual.GetCount(), expected.GetCount());
    for (int i = 0; i < actual.GetCount(); ++i) {
        const CKeywordLine& a = actual[i];
        const CKeywordLine& b = expected[i];
        SCOPED_TRACE("statement " + std::to_string(i) + ": " + ::testing::PrintToString(b.m_strText));
        EXPECT_EQ(a.m_strText, b.m_strText);
        EXPECT_EQ(a.m_strKeyword, b.m_strKeyword);
        EXPECT_EQ(a.m_nLine, b.m_nLine);
        EXPECT_EQ(a.m_nSource, b.m_nSource);
        EXPECT_EQ(a.m_bModified, b.m_bModified);
        // A parameter count mismatch returns from the whole function, so later statements go
        // unchecked.
        ASSERT_EQ(a.m_params.size(), b.m_params.size());
        for (std::size_t k = 0; k < a.m_params.size(); ++k) {
            EXPECT_EQ(a.m_params[k].m_strName, b.m_params[k].m_strName);
            EXPECT_EQ(a.m_params[k].m_strValue, b.m_params[k].m_strValue);
            EXPECT_EQ(a.m_params[k].m_strSourcePrefix, b.m_params[k].m_strSourcePrefix);
            EXPECT_EQ(a.m_params[k].m_strSourceValue, b.m_params[k].m_strSourceValue);
        }
    }
}

void ExpectSameLoadContext(const CLoadContext& actual, const CLoadContext& expected)
{
    // Only these three fields are compared.
    EXPECT_EQ(actual.m_nLineCounter, expected.m_nLineCounter);
    EXPECT_EQ(actual.m_Includes, expected.m_Includes);
    EXPECT_EQ(actual.m_strIncludeFolder, expected.m_strIncludeFolder);
}
