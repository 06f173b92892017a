/*
 * Holds, for each ".layer" keyword, the exact parameter names the reader takes, and answers three
 * questions from that table: whether a keyword has a vocabulary, whether a name is in it, and
 * which names a mistyped one may be compared with. The "layer" keyword also takes numbered
 * row-column names, a family prefix followed by a column number. IsKnownParam checks those numbers
 * arithmetically. ResemblableNames instead uses a list, spelled out once, that puts the plain
 * names before every numbered one.
 */
#include "textfiles/LayerVocabulary.h"

#include "platform/StringUtil.h"
#include "textfiles/LayerStatementReader.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using Names = std::vector<std::string_view>;

// Shared by "bottom_contact" and "top_contact"; the side contacts use the same names without
// "column_num".
const Names kContactRange = {"column_num", "from", "to", "contact_num", "contact_type", "work_function", "barrier"};
const Names kSideContact = {"from", "to", "contact_num", "contact_type", "work_function", "barrier"};

// A row's parameters of one column: the name is the prefix followed by the column's number.
const Names kRowColumnFamilies = {"w", "upper_w", "lower_w", "n_doping", "p_doping"};

// std::less<> makes find and count accept a std::string_view key directly, so lookups build no
// std::string.
const std::map<std::string_view, Names, std::less<>> kPlainNames = {
    {"rotation", {"angle"}},
    {"column", {"column_num", "w", "mesh_num", "r", "shift_center", "xp1", "xp2"}},
    {"column_position", {"label", "location", "delta_x_from_left", "delta_x_from_right"}},
    {"bottom_contact", kContactRange},
    {"top_contact", kContactRange},
    {"left_contact", kSideContact},
    {"right_contact", kSideContact},
    {"layer", {"d", "n", "r", "xp1", "xp2", "vcsel_type", "shift_center", "gaussian_tail"}},
    {"layer_mater",
     {"column_num", "macro_name", "var1", "var2", "var3", "var4", "var5", "var6", "var_symbol1", "var_symbol2",
      "var_symbol3", "var_symbol4", "var_symbol5", "var_symbol6", "active_macro", "avar1", "avar2", "avar3", "avar4",
      "avar5", "avar6", "avar_symbol1", "avar_symbol2", "avar_symbol3", "avar_symbol4", "avar_symbol5",
      "avar_symbol6", "insulator_macro", "solve_wave", "embedded_structure", "n_newdoping_index",
      "p_newdoping_index", "n_doping", "p_doping", "grade_var", "grade_from", "grade_to", "contact_num",
      "contact_type", "work_function", "barrier"}},
    {"layer_position", {"label", "location", "delta_y_from_bottom", "delta_y_from_top"}},
    {"grating_compos",
     {"column_num", "d_high", "d_fall", "d_low", "d_rise", "grating_order", "hi_macro_name", "hi_active_macro",
      "lo_macro_name", "lo_active_macro", "hi_var1", "hi_var2", "hi_var3", "hi_var4", "hi_var5", "hi_avar1",
      "hi_avar2", "hi_avar3", "hi_avar4", "hi_avar5", "lo_var1", "lo_var2", "lo_var3", "lo_var4", "lo_var5",
      "lo_avar1", "lo_avar2", "lo_avar3", "lo_avar4", "lo_avar5", "hi_var_symbol1", "hi_var_symbol2",
      "hi_var_symbol3", "hi_var_symbol4", "hi_var_symbol5", "hi_avar_symbol1", "hi_avar_symbol2",
      "hi_avar_symbol3", "hi_avar_symbol4", "hi_avar_symbol5", "lo_var_symbol1", "lo_var_symbol2",
      "lo_var_symbol3", "lo_var_symbol4", "lo_var_symbol5", "lo_avar_symbol1", "lo_avar_symbol2",
      "lo_avar_symbol3", "lo_avar_symbol4", "lo_avar_symbol5"}},
    {"vcsel_section",
     {"vcsel_type", "grating_model", "active", "section_loss", "mesh_points", "section_index", "layer1", "layer2",
      "layer3", "layer4", "layer5", "layer6", "layer7", "layer8", "layer9", "index1", "index2", "index3", "index4",
      "index5", "index6", "index7", "index8", "index9"}},
    {"include", {"file"}},
    {"previous_layer", {"file"}},
};

// The column a row's parameter names after its prefix, as the reader takes it: the whole rest of
// the name is the column's number, from 1 up to the most columns a device has.
bool NamesAColumn(std::string_view name, std::string_view prefix)
{
    // Rejects a name no longer than the prefix, one with another start, and a leading zero, so
    // "w", "w0" and "w01" all fail for prefix "w". "upper_w3" fails for "w" because its first
    // character differs.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix || name[prefix.size()] == '0')
        return false;
    // For "w12" the digits give column 1, then 12. The name is accepted only if 12 does not exceed
    // CLayerStatementReader::kMaxColumns.
    int column = 0;
    for (char c : name.substr(prefix.size())) {
        if (!IsDigit(c))
            return false;
        column = column * 10 + (c - '0');
        // Checking after each digit stops at the first digit past the limit, so a long run of
        // digits cannot overflow the int.
        if (column > CLayerStatementReader::kMaxColumns)
            return false;
    }
    return true;
}

// Every numbered name of a row's column parameters, spelled out once for the program's life.
const std::vector<std::string>& SpelledRowColumnNames()
{
    // A function-local static is built once, on first call, and the language makes that
    // initialisation thread-safe. Each family adds kMaxColumns names, numbered 1 to kMaxColumns.
    static const std::vector<std::string> spelled = [] {
        std::vector<std::string> names;
        for (std::string_view prefix : kRowColumnFamilies)
            for (int k = 1; k <= CLayerStatementReader::kMaxColumns; ++k)
                names.push_back(std::string(prefix) + std::to_string(k));
        return names;
    }();
    return spelled;
}

// The plain names first: a short slip ("rr") is named after the plain name it is closest to
// before the numbered ones.
Names WithRowColumnFamilies(Names names)
{
    // The views appended here point into the static strings of SpelledRowColumnNames, which live
    // until the program ends, so they stay valid.
    for (const std::string& name : SpelledRowColumnNames())
        names.push_back(name);
    return names;
}

}  // namespace

bool CLayerVocabulary::HasVocabulary(std::string_view keyword) { return kPlainNames.count(keyword) > 0; }

bool CLayerVocabulary::IsKnownParam(std::string_view keyword, std::string_view name)
{
    const auto found = kPlainNames.find(keyword);
    if (found == kPlainNames.end())
        return false;
    if (std::find(found->second.begin(), found->second.end(), name) != found->second.end())
        return true;
    // Only "layer" takes the numbered families. Other keywords, such as "column" with its single
    // "w", match by exact name alone.
    return keyword == "layer" && std::any_of(kRowColumnFamilies.begin(), kRowColumnFamilies.end(),
                                             [&](std::string_view prefix) { return NamesAColumn(name, prefix); });
}

const std::vector<std::string_view>& CLayerVocabulary::ResemblableNames(std::string_view keyword)
{
    static const Names kNone;
    // Built on the first call for any keyword and then kept. It copies the "layer" plain names and
    // appends the spelled numbered names after them.
    static const Names kRow = WithRowColumnFamilies(kPlainNames.at("layer"));
    if (keyword == "layer")
        return kRow;
    const auto found = kPlainNames.find(keyword);
    // Returning by reference needs lasting storage, hence the static empty kNone for a keyword
    // without vocabulary.
    return found == kPlainNames.end() ? kNone : found->second;
}
