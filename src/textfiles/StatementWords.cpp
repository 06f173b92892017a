#include "textfiles/StatementWords.h"

#include "platform/StringUtil.h"
#include "textfiles/DeckParamCheck.h"
#include "textfiles/LayerVocabulary.h"
#include "textfiles/NameResemblance.h"
#include "textfiles/UnusableNumbers.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// The name written in other capitals before any other it resembles: "R" is the ratio "r", not the
// width "w" that one changed letter would also make of it.
std::string_view ClosestName(const std::string& written, const std::vector<std::string_view>& known)
{
    for (std::string_view name : known)
        if (EqualsNoCase(written, name))
            return name;
    return ResembledName(written, known);
}

// A parameter written with no value that another report names (a number, with what it reads as;
// a macro name, as the void macro), or that the reader takes as not given, as a row's VCSEL type.
bool EmptyIsNamedOrNotGiven(const CKeywordLine& statement, const std::string& name)
{
    return name == "macro_name" || name == "vcsel_type" || CUnusableNumbers::NamesEmptyValue(statement, name);
}

// The bounds of the layer block take no parameters: a word after one is read as nothing.
std::vector<CStatementWords::Named> LoneWordsOfBound(const CKeywordLine& statement)
{
    if (statement.m_strKeyword != "begin_layer" && statement.m_strKeyword != "end_layer")
        return {};
    const std::string lone = CDeckParamCheck::LoneWords(statement);
    if (lone.empty())
        return {};
    return {{lone, "\"" + QuotedInMessage(lone) + "\" has no \"=\": not read"}};
}

}  // namespace

std::vector<std::string> CStatementWords::Check(const CKeywordLine& statement)
{
    std::vector<std::string> reasons;
    for (Named& named : CheckNamed(statement))
        reasons.push_back(std::move(named.m_strReason));
    return reasons;
}

std::vector<CStatementWords::Named> CStatementWords::CheckNamed(const CKeywordLine& statement)
{
    const std::string& keyword = statement.m_strKeyword;
    if (!CLayerVocabulary::HasVocabulary(keyword))
        return LoneWordsOfBound(statement);
    std::vector<Named> reasons;
    // The names seen are looked up, not searched for: a statement of many parameters is checked in
    // one pass.
    std::unordered_set<std::string_view> seen;
    seen.reserve(statement.m_params.size());
    for (const CKeywordParam& param : statement.m_params) {
        const std::string& name = param.m_strName;
        std::string misformed = CDeckParamCheck::MisformedName(param);
        if (!misformed.empty()) {
            reasons.push_back({name, std::move(misformed)});
        } else if (CLayerVocabulary::IsKnownParam(keyword, name)) {
            if (!seen.insert(name).second)
                reasons.push_back({name, name + " given twice: the first is read"});
            else if (param.m_strValue.empty() && !EmptyIsNamedOrNotGiven(statement, name))
                reasons.push_back({name, name + "= has no value: not read"});
        } else {
            const std::string_view like = ClosestName(name, CLayerVocabulary::ResemblableNames(keyword));
            if (!like.empty())
                reasons.push_back({name, QuotedInMessage(name) + " resembles " + std::string(like) + ": not read"});
        }
    }
    const std::string trailing = statement.UnreadText();
    const bool noValue =
        !trailing.empty() && trailing.back() == '=' && trailing.find_first_of(" \t=") == trailing.size() - 1;
    // A number left without a value is named by the report of numbers, with what it reads as.
    if (noValue) {
        if (!CUnusableNumbers::NamesEmptyValue(statement, trailing.substr(0, trailing.size() - 1)))
            reasons.push_back({trailing, QuotedInMessage(trailing) + " has no value: not read"});
    } else if (!trailing.empty())
        reasons.push_back({trailing, "\"" + QuotedInMessage(trailing) + "\" has no \"=\": not read"});
    if (reasons.size() > kMostNamed) {
        const std::size_t more = reasons.size() - kMostNamed;
        reasons.resize(kMostNamed);
        reasons.push_back({std::string(), std::to_string(more) + " more words not read"});
    }
    return reasons;
}

bool CStatementWords::AnyIn(const CKeywordLineList& statements)
{
    return std::any_of(statements.m_lines.begin(), statements.m_lines.end(),
                       [](const CKeywordLine& line) { return !Check(line).empty(); });
}
