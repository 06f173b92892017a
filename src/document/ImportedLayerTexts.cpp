/*
 * Remembers, for each z-segment index, whether the text it was just loaded from was plain, and
 * later hands the plain-file merged form back only while nothing has changed. NoteLoaded stores
 * four things: a plain flag, the address of the lines, the macro list's generation and a digest of
 * the z-segment's values. MergedText checks all four again before it builds the text. NoteLoaded
 * for an index must come before MergedText for that index. Until then, MergedText reports false.
 */
#include "document/ImportedLayerTexts.h"

#include "textfiles/LayerFileUpdater.h"
#include "textfiles/MacroList.h"

#include <cstring>

namespace {

// The values mixed in 8 bytes at a time, each text preceded by its length.
class CDigest {
public:
    // The double's raw bit pattern goes in, so 0.0 and -0.0 give different digests.
    void Add(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        AddBits(bits);
    }
    void Add(const std::string& text)
    {
        // The length goes in first, so "ab" then "c" digests differently from "a" then "bc".
        AddBits(text.size());
        std::size_t at = 0;
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, text.data() + at, sizeof bits);
            AddBits(bits);
        }
        std::uint64_t rest = 0;
        // The last 0 to 7 bytes are copied into a zero-filled word. For a 10-byte text, bytes 8
        // and 9 land in that word. A text whose length is a multiple of 8 still adds one all-zero
        // word.
        std::memcpy(&rest, text.data() + at, text.size() - at);
        AddBits(rest);
    }
    void Add(const CMeshSettings& mesh)
    {
        Add(mesh.m_nMeshNum);
        Add(mesh.m_fRatio);
        Add(mesh.m_nExtraLow);
        Add(mesh.m_nExtraHigh);
        Add(mesh.m_dShiftCenter);
    }
    void Add(const CMacroParamSet& macro)
    {
        Add(macro.m_strName);
        for (const double value : macro.m_dVar)
            Add(value);
    }
    std::uint64_t Value() const { return m_value; }

private:
    // A multiply-xorshift step per word: every bit of the word reaches the whole value.
    void AddBits(std::uint64_t bits)
    {
        // Each word is folded in with an xor and a multiply, then the high bits are shifted down,
        // so a word's position in the sequence changes the result.
        m_value = (m_value ^ bits) * 0x9e3779b97f4a7c15ULL;
        m_value ^= m_value >> 29;
    }
    std::uint64_t m_value = 0xcbf29ce484222325ULL;
};

void AddLayer(CDigest& digest, const CLayerRec& layer)
{
    // Whole-number fields go through Add(double), since the overloads take no integer type.
    digest.Add(layer.m_Mesh);
    for (const double value : {static_cast<double>(layer.m_fHeight), static_cast<double>(layer.m_fWidth),
                               static_cast<double>(layer.m_fUpperWidth), static_cast<double>(layer.m_fLowerWidth),
                               static_cast<double>(layer.m_nSolveWave), static_cast<double>(layer.m_nEmbedded),
                               static_cast<double>(layer.m_nVcselFlag), static_cast<double>(layer.m_Labels.size())})
        digest.Add(value);
    // m_Active, m_Grading and m_Carried are dereferenced unchecked, so every layer must hold them.
    const CLayerMaterial& material = layer.m_Material;
    digest.Add(material.m_Bulk);
    digest.Add(*material.m_Active);
    digest.Add(material.m_strInsulatorFor);
    const CLayerGrading& grading = *material.m_Grading;
    digest.Add(grading.m_nGradeVar);
    digest.Add(grading.m_fGradeFrom);
    digest.Add(grading.m_fGradeTo);
    digest.Add(grading.m_strDirection);
    const CLayerDoping& doping = layer.m_Doping;
    digest.Add(doping.m_strKind);
    digest.Add(doping.m_strNewDoping);
    digest.Add(doping.m_fValue);
    digest.Add(doping.m_fGaussianTail);
    digest.Add(doping.m_nNNewDopingIndex);
    digest.Add(doping.m_nPNewDopingIndex);
    digest.Add(layer.m_strComment);
    digest.Add(layer.m_Carried->m_strMaterialComment);
}

}  // namespace

std::uint64_t CImportedLayerTexts::DigestOf(const CZSegment& segment)
{
    CDigest digest;
    digest.Add(segment.GetAngle());
    for (const std::string& comments : segment.m_strComments)
        digest.Add(comments);
    const int columns = segment.GetColumnCount();
    // The column count goes in before the columns, so moving a layer into a neighbouring column
    // still changes the digest.
    digest.Add(columns);
    for (int c = 0; c < columns; ++c) {
        const CColumnRec& column = segment.GetColumn(c);
        digest.Add(column.m_Mesh);
        const CSizeBlock& size = column.m_Size;
        for (const double value :
             {static_cast<double>(size.m_fHeight), static_cast<double>(size.m_fWidth),
              static_cast<double>(size.m_fUpperWidth), static_cast<double>(size.m_fLowerWidth),
              static_cast<double>(column.m_fTaperPoint[0]), static_cast<double>(column.m_fTaperPoint[1]),
              static_cast<double>(column.m_nTaperLine), static_cast<double>(column.m_Labels.size()),
              static_cast<double>(column.m_Contacts.GetBottomCount()),
              static_cast<double>(column.m_Contacts.GetTopCount()), static_cast<double>(column.GetLayersInUse())})
            digest.Add(value);
        // Only layers in use are digested, matching the count added just above.
        for (int r = 0; r < column.GetLayersInUse(); ++r)
            AddLayer(digest, column.GetLayer(r));
    }
    return digest.Value();
}

void CImportedLayerTexts::NoteLoaded(int n, const CZSegment& segment, const CKeywordLineList& lines, bool hasIncludes,
                                     CMacroList& macros)
{
    // A negative index is not noted, and MergedText returns false for it.
    if (n < 0)
        return;
    // Indices skipped when the vector grows keep a default entry, which is not plain.
    if (static_cast<int>(m_noted.size()) <= n)
        m_noted.resize(static_cast<std::size_t>(n) + 1);
    CNoted& noted = m_noted[static_cast<std::size_t>(n)];
    // The entry is reset first, so a note from an earlier load cannot survive a reload of a text
    // that is no longer plain.
    noted = CNoted();
    if (hasIncludes || !CLayerFileUpdater::IsPlainFile(lines, &macros))
        return;
    noted.plain = true;
    // Only the address is kept. MergedText recognises the lines by that address, so they must stay
    // in place between the two calls.
    noted.lines = &lines;
    noted.macroGeneration = macros.GetGeneration();
    noted.digest = DigestOf(segment);
}

bool CImportedLayerTexts::MergedText(int n, const CZSegment& segment, const CKeywordLineList& lines,
                                     std::uint64_t macroGeneration, std::string& bytes) const
{
    if (n < 0 || n >= static_cast<int>(m_noted.size()))
        return false;
    const CNoted& noted = m_noted[static_cast<std::size_t>(n)];
    // A replaced line list, a new macro generation or any digested value changed since the load
    // (such as a raised mesh count) sends the save back to the normal merge.
    if (!noted.plain || noted.lines != &lines || noted.macroGeneration != macroGeneration ||
        DigestOf(segment) != noted.digest)
        return false;
    // Only the lines and the z-segment's angle shape the text returned here.
    bytes = CLayerFileUpdater::PlainFileAsMerged(lines, segment.GetAngle());
    return true;
}
