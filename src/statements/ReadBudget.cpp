/*
 * Counts what a load reads against fixed bounds. Each take adds first and compares after, so the
 * count that first passes its bound stays recorded, and Refusal can name it.
 */
#include "statements/ReadBudget.h"

#include "statements/KeywordLine.h"

bool CReadBudget::TakeIncludedFile()
{
    // The bound itself is still accepted: with a bound of 100000, the 100000th file passes and the
    // 100001st fails.
    return ++m_includedFiles <= m_bounds.includedFiles;
}

bool CReadBudget::TakeText(std::size_t bytes)
{
    m_textBytes += bytes;
    return m_textBytes <= m_bounds.textBytes;
}

bool CReadBudget::TakeStatement(const CKeywordLine& line)
{
    m_params += line.m_params.size();
    // The parameters are added before the statement count is checked, so they stay counted even
    // when that check fails first.
    return ++m_statements <= m_bounds.statements && m_params <= m_bounds.params;
}

std::string CReadBudget::Refusal(const std::string& path) const
{
    std::string what;
    // Checked in this order, so when several counts are past their bounds, the included files are
    // named first; text bytes are the only case left.
    if (m_includedFiles > m_bounds.includedFiles)
        what = std::to_string(m_bounds.includedFiles) + " included files";
    else if (m_statements > m_bounds.statements)
        what = std::to_string(m_bounds.statements) + " statements";
    else if (m_params > m_bounds.params)
        what = std::to_string(m_bounds.params) + " parameters";
    else
        what = std::to_string(m_bounds.textBytes) + " bytes of text";
    return "Too much to read at " + path + ": the open would read more than " + what +
           ", far more than any device has. Nothing is read.";
}
