/*
 * Finds the parameters of one deck statement that the reader will not take as written, and returns
 * one short reason for each. A table maps each known keyword to its parameter names, and Check
 * walks the statement's parameters in order against that list. It names folded or nameless
 * parameters, repeats, taper points past the taper_line count, misspellings that resemble a known
 * name, a missing file or mesh, and trailing words without "=". A keyword outside the table gets
 * only its lone trailing words named.
 */
#include "textfiles/DeckParamCheck.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/NameResemblance.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

// These are the z_structure parameters; taper_points1 to taper_points9 match the 1 to 9 range that
// TaperPointNumber returns.
const std::vector<std::string_view> kZStructure = {
    "zseg_num",           "uniform_zseg_from", "uniform_zseg_to", "uniform_length", "taper_length",
    "zplanes",            "link_taper_contact", "taper_line",     "taper_points1",  "taper_points2",
    "taper_points3",      "taper_points4",     "taper_points5",   "taper_points6",  "taper_points7",
    "taper_points8",      "taper_points9"};

// std::less<> makes the map's lookup transparent, so KnownParams can search it with a string_view
// without building a std::string.
const std::map<std::string_view, std::vector<std::string_view>, std::less<>> kParams = {
    {"3d_solution_method", {"3d_flow"}},
    {"z_structure", kZStructure},
    {"load_mesh", {"mesh_inf", "zseg_num"}},
    {"output", {"sol_outf", "zseg_num"}},
    {"begin_zmater", {"zseg_num"}},
    {"include", {"file"}},
    {"newton_par", {"damping_step", "var_tol", "res_tol", "max_iter", "opt_iter", "stop_iter", "print_flag"}},
    {"init_wave", {"backg_loss", "boundary_type", "init_wavel", "wavel_range"}},
    {"optical_field", {"profile", "x_segment"}},
    {"multimode", {"mode_num"}},
    {"equilibrium", {"zseg_num"}},
    {"rtgain_phase", {"density", "zseg_num"}},
    {"scan", {"var", "zseg_num"}},
    {"scan3d", {"current_to", "3d_points", "zseg_num", "var"}},
    {"section", {"length", "sec_num", "mesh_points"}},
};

// The position of a taper point's name among the taper points (1 for "taper_points1"); 0 for any
// other name.
int TaperPointNumber(std::string_view name)
{
    constexpr std::string_view kPrefix = "taper_points";
    // The name must be exactly the prefix plus one character: "taper_points10" and "taper_points"
    // both give 0.
    if (name.size() != kPrefix.size() + 1 || name.substr(0, kPrefix.size()) != kPrefix)
        return 0;
    const char digit = name.back();
    // For example, "taper_points7" ends in '7' and gives 7, while "taper_pointsx" gives 0.
    return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace

const std::vector<std::string_view>* CDeckParamCheck::KnownParams(std::string_view keyword)
{
    const auto found = kParams.find(keyword);
    // The result points into the static table, so it stays valid for the life of the program.
    return found == kParams.end() ? nullptr : &found->second;
}

std::string CDeckParamCheck::MisformedName(const CKeywordParam& param)
{
    const std::string& name = param.m_strName;
    if (name.empty())
        return "\"=" + QuotedInMessage(param.m_strValue) + "\" names no parameter: not read";
    // The parse folds words before a name into it, so the last blank or TAB separates the real
    // name from the stray words. For example, "uniform_zseg_to 10. zseg_num" gives
    // "uniform_zseg_to 10." as the unread words and "zseg_num" as the name.
    const std::size_t blank = name.find_last_of(" \t");
    if (blank == std::string::npos)
        return std::string();
    return "\"" + QuotedInMessage(name.substr(0, blank)) + "\" has no \"=\": not read, nor the " +
           QuotedInMessage(name.substr(blank + 1)) + " after it";
}

std::string CDeckParamCheck::LoneWords(const CKeywordLine& statement)
{
    const std::string trailing = statement.UnreadText();
    // A "$" that starts a word starts the comment.
    std::size_t comment = 0;
    // A "$" counts as the start of a comment only at the very start of the text or right after a
    // blank; a "$" after a TAB or inside a word stays part of the text.
    while (comment < trailing.size() && !(trailing[comment] == '$' && (comment == 0 || trailing[comment - 1] == ' ')))
        ++comment;
    return Trim(trailing.substr(0, comment));
}

std::vector<std::string> CDeckParamCheck::Check(const CKeywordLine& statement)
{
    const std::vector<std::string_view>* known = KnownParams(statement.m_strKeyword);
    // A keyword with no known parameters has no parameter to check. Only words after it that stand
    // outside a comment are named.
    if (known == nullptr) {
        const std::string lone = LoneWords(statement);
        if (lone.empty())
            return {};
        return {"\"" + QuotedInMessage(lone) + "\" has no \"=\": not read"};
    }
    std::vector<std::string> reasons;
    const bool zStructure = statement.m_strKeyword == "z_structure";
    const std::string* taperLine = statement.FindParamValue("taper_line");
    // Without taper_line the count is 0, so every taper point is past it. With taper_line=3,
    // taper_points4 gives 4 > 3 and is not read. The clamp keeps the count between 0 and 9.
    const int taperPoints = taperLine ? std::clamp(AtoI(*taperLine), 0, 9) : 0;
    // The set holds views into the statement's parameter names, which live for the whole loop.
    std::set<std::string_view> seen;
    for (const CKeywordParam& param : statement.m_params) {
        const std::string& name = param.m_strName;
        std::string misformed = MisformedName(param);
        if (!misformed.empty()) {
            reasons.push_back(std::move(misformed));
        } else if (std::find(known->begin(), known->end(), name) != known->end()) {
            // The first occurrence enters the set; each later one fails the insert and is named as
            // a repeat.
            if (!seen.insert(name).second)
                reasons.push_back(name + " given twice: the first is read");
            else if (zStructure && TaperPointNumber(name) > taperPoints)
                reasons.push_back(name + (taperLine ? " past taper_line=" + QuotedInMessage(*taperLine)
                                                    : std::string(" without taper_line")) +
                                  ": not read");
        } else {
            // A name that resembles no known one is taken as a simulator's own setting: it is kept
            // and not named.
            const std::string_view like = ResembledName(name, *known);
            if (!like.empty())
                reasons.push_back(QuotedInMessage(name) + " resembles " + std::string(like) + ": not read");
        }
    }
    // An include without a file includes nothing; a save writes it with an empty one. A load_mesh
    // without a mesh file gives its z-segment no file.
    if (statement.m_strKeyword == "include" && statement.ParamValue("file").empty())
        reasons.push_back("no file named: it includes nothing");
    // ParamValue gives an empty value both when mesh_inf is absent and when it is given as empty,
    // so both cases are named.
    if (statement.m_strKeyword == "load_mesh" && statement.ParamValue("mesh_inf").empty())
        reasons.push_back("no mesh_inf: it names no file");
    // Any words after the last value are named together as one text.
    const std::string trailing = statement.UnreadText();
    if (!trailing.empty())
        reasons.push_back("\"" + QuotedInMessage(trailing) + "\" has no \"=\": not read");
    return reasons;
}
