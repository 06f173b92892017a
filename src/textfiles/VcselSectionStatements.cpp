/*
 * Converts "vcsel_section" statements to CVcselSection records and back. ReadLayerSection fills a
 * layer's section from one statement, and RebuildSectionList rebuilds the document's list from
 * every loaded statement. Both apply the same defaults: "1layer" for the grating model and "no"
 * for active. WriteVcselSections appends a type's statements at most once per write, through
 * FormatSection. It takes them from the document's list or, when the list has none, from the row's
 * own stored statement.
 */
#include "textfiles/VcselSectionStatements.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"

namespace {

std::string OrDefault(const std::string& text, const char* fallback)
{
    // A value that is written empty and one that is left out both take the fallback.
    return text.empty() ? std::string(fallback) : text;
}

}  // namespace

void CVcselSectionStatements::ReadLayerSection(const CKeywordLine& s, CLayerRec& layer)
{
    CVcselSection& section = layer.m_Vcsel.Edit();
    layer.m_nVcselFlag = 1;
    section.m_strGratingModel = OrDefault(s.GetParam("grating_model"), "1layer");
    section.m_strActive = OrDefault(s.GetParam("active"), "no");
    section.m_fSectionLoss = static_cast<float>(AtoFWithinFloat(s.GetParam("section_loss")));
    // Unlike SectionOf, this reads the count with AtoI rather than truncating and clamping a
    // floating-point read.
    section.m_nMeshPoints = AtoI(s.GetParam("mesh_points"));
    section.m_fSectionIndex = static_cast<float>(AtoFWithinFloat(s.GetParam("section_index")));
    // There are nine grating pairs, "layer1".."layer9" and "index1".."index9"; any pair the
    // statement leaves out reads as 0.
    for (int i = 0; i < 9; ++i) {
        section.m_dLayer[i] = AtoFFinite(s.GetParam(StrFormat("layer%d", i + 1)));
        section.m_fIndex[i] = static_cast<float>(AtoFWithinFloat(s.GetParam(StrFormat("index%d", i + 1))));
    }
}

void CVcselSectionStatements::RebuildSectionList()
{
    std::vector<CVcselSection>& list = m_ctx.vcselSections;
    const CKeywordLineList& lines = m_ctx.lines;
    list.clear();
    const int count = lines.CountKeyword("vcsel_section");
    // Statements are fetched by a 1-based index, so the list keeps the file's order.
    for (int i = 1; i <= count; ++i)
        list.push_back(SectionOf([&](const std::string& name) { return lines.GetNthLineParam("vcsel_section", i, name); }));
}

template <class Param>
CVcselSection CVcselSectionStatements::SectionOf(Param param)
{
    CVcselSection section;
    section.m_strVcselType = param("vcsel_type");
    section.m_strGratingModel = OrDefault(param("grating_model"), "1layer");
    section.m_strActive = OrDefault(param("active"), "no");
    section.m_fSectionLoss = static_cast<float>(AtoFWithinFloat(param("section_loss")));
    // Truncated toward zero, and kept inside int for absurd values.
    const double meshPoints = std::trunc(AtoF(param("mesh_points")));
    section.m_nMeshPoints = static_cast<int>(std::clamp(meshPoints, -2147483648.0, 2147483647.0));
    section.m_fSectionIndex = static_cast<float>(AtoFWithinFloat(param("section_index")));
    for (int j = 0; j < 9; ++j) {
        section.m_dLayer[j] = AtoFFinite(param(StrFormat("layer%d", j + 1)));
        section.m_fIndex[j] = static_cast<float>(AtoFWithinFloat(param(StrFormat("index%d", j + 1))));
    }
    return section;
}

CKeywordLine CVcselSectionStatements::FormatSection(const CVcselSection& s)
{
    CKeywordLine line = NewStatement("vcsel_section");
    AppendParam(line, "vcsel_type", s.m_strVcselType);
    AppendParam(line, "grating_model", s.m_strGratingModel);
    AppendParam(line, "active", s.m_strActive);
    // The model's first character gives the pair count: "3layer" writes pairs 1 to 3, while
    // "1layer" or a non-digit gives less than 2, so only section_index is written. Zero pairs and
    // zero values are left out, and a read turns them back into 0.
    const int m = AtoI(s.m_strGratingModel.substr(0, 1));
    if (m >= 2) {
        for (int i = 0; i < m && i < 9; ++i) {
            if (s.m_dLayer[i] == 0.0 && s.m_fIndex[i] == 0.0f) continue;
            AppendParam(line, StrFormat("layer%d", i + 1), StrFormat("%e", s.m_dLayer[i]));
            AppendParam(line, StrFormat("index%d", i + 1), StrFormat("%f", static_cast<double>(s.m_fIndex[i])));
        }
    } else if (s.m_fSectionIndex != 0.0f) {
        AppendParam(line, "section_index", StrFormat("%f", static_cast<double>(s.m_fSectionIndex)));
    }
    // The loss is read and edited with the other section values, so a save must keep it too.
    if (s.m_fSectionLoss != 0.0f)
        AppendParam(line, "section_loss", StrFormat("%f", static_cast<double>(s.m_fSectionLoss)));
    if (s.m_nMeshPoints != 0) AppendParam(line, "mesh_points", StrFormat("%d", s.m_nMeshPoints));
    return line;
}

void CVcselSectionStatements::WriteVcselSections(std::vector<std::string>& written, int n, int row)
{
    const CZSegment& z = m_ctx.zsegs[n];
    // A segment with no columns has no row to name a type.
    if (z.GetColumnCount() == 0) return;
    const std::string type = z.GetColumn(0).GetLayer(row).m_Vcsel->m_strVcselType;
    // An empty type writes nothing, and a type already in written is not written a second time.
    if (type.empty() || std::find(written.begin(), written.end(), type) != written.end()) return;
    written.push_back(type);
    bool listed = false;
    // Every list entry of the type is appended, so duplicate entries give duplicate statements.
    for (const CVcselSection& section : m_ctx.vcselSections)
        if (section.m_strVcselType == type) {
            m_ctx.lines.Append(FormatSection(section));
            listed = true;
        }
    if (listed)
        return;
    // The document's list holds the sections of the file read last: a deck reads each z-segment's
    // file in turn, and the sections of the others live on only in their rows' own statements.
    const CKeywordLine& own = *z.GetColumn(0).GetLayer(row).m_VcselStatement;
    // The row's statement is used only when it is a "vcsel_section" of this very type; otherwise
    // nothing is written.
    if (own.m_strKeyword == "vcsel_section" && own.GetParam("vcsel_type") == type)
        m_ctx.lines.Append(FormatSection(SectionOf([&](const std::string& name) { return own.GetParam(name); })));
}
