/*
 * Keeps the doping page's values in step with g_EditLayer.m_Doping. The constructor either resets
 * that doping for edit modes 1 and 2 or copies it into the page. DoDataExchange moves the numbers
 * between the boxes and the members, and OnType applies a radio choice. The type text is written
 * to g_EditLayer at once, while CollectInto hands the numbers back on OK. IsReadOnly follows
 * m_nDopingType, so every type change must go through OnType for the boxes to match.
 */
#include "sheets/LayerDop.h"

#include "model/ProcessState.h"
#include "platform/StringUtil.h"
#include "sheets/DataExchange.h"

namespace {

const float kStartTail = 0.001f;
const char* const kTypeTexts[3] = {"none", "n", "p"};

}  // namespace

CLayerDop::CLayerDop()
{
    CLayerDoping& doping = g_EditLayer.m_Doping;
    // In these modes only the layer's doping is reset; the page's members keep their defaults,
    // whose tail equals kStartTail.
    if (g_nLayerEditMode == 1 || g_nLayerEditMode == 2) {
        doping.m_strKind = "none";
        doping.m_fValue = 0.0f;
        doping.m_fGaussianTail = kStartTail;
        doping.m_nNNewDopingIndex = 0;
        doping.m_nPNewDopingIndex = 0;
        return;
    }
    // "none" also begins with "n", so the "no" test must come before the "n" test below.
    if (StartsWith(doping.m_strKind, "no")) {
        m_nDopingType = NONE;
        // The tail is the row's, written whatever the layer's doping: the page keeps it, or an OK
        // with the page shown would drop the row's tail from the file.
        m_fGaussTail = doping.m_fGaussianTail;
    } else {
        // Any kind that begins with neither "no" nor "n", an empty one included, is taken as p.
        m_nDopingType = StartsWith(doping.m_strKind, "n") ? N : P;
        m_fConcentration = doping.m_fValue;
        m_fGaussTail = doping.m_fGaussianTail;
        m_nNNewDopingIndex = doping.m_nNNewDopingIndex;
        m_nPNewDopingIndex = doping.m_nPNewDopingIndex;
    }
    // The hidden new-doping text is carried over whatever the type.
    m_strNewDoping = doping.m_strNewDoping;
}

void CLayerDop::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_NEW_DOPING, m_strNewDoping);
    dx.Text(IDC_CONCENTRATION, m_fConcentration);
    // The range check runs right after the read, so a concentration outside 0 .. 1e38 fails the
    // exchange before the other boxes are read.
    kConcentrationRange.Check(dx, m_fConcentration);
    dx.Text(IDC_GAUSS_TAIL, m_fGaussTail);
    // Three radios from IDC_NONE on; the radio's index is the DopingType value.
    dx.Radio(IDC_NONE, 3, m_nDopingType);
    dx.Text(IDC_N_INDEX, m_nNNewDopingIndex);
    dx.Text(IDC_P_INDEX, m_nPNewDopingIndex);
}

void CLayerDop::OnType(DopingType type, IDialogControls& controls)
{
    // NONE reads nothing from the controls, so no box can make this choice fail; the tail goes
    // back to kStartTail rather than the row's tail.
    if (type == NONE) {
        m_fGaussTail = kStartTail;
        m_nDopingType = NONE;
        m_fConcentration = 0.0f;
        m_nNNewDopingIndex = 0;
        m_nPNewDopingIndex = 0;
    } else {
        // Read into a copy: a value that does not read leaves the page and the layer as they were.
        CLayerDop read = *this;
        CDataExchange in(controls, true);
        read.DoDataExchange(in);
        if (in.Failed())
            return;
        m_fConcentration = read.m_fConcentration;
        m_fGaussTail = read.m_fGaussTail;
        m_nNNewDopingIndex = read.m_nNNewDopingIndex;
        m_nPNewDopingIndex = read.m_nPNewDopingIndex;
        m_strNewDoping = read.m_strNewDoping;
        m_nDopingType = type;
    }
    // kTypeTexts is indexed by the enum, for example N gives "n". A failed read above returns
    // before this line, so the layer keeps its old type text.
    g_EditLayer.m_Doping.m_strKind = kTypeTexts[type];
    // Writing back makes the boxes show the cleared or just-read values for the new type.
    CDataExchange out(controls, false);
    DoDataExchange(out);
}

bool CLayerDop::IsReadOnly(int id) const
{
    switch (id) {
    case IDC_CONCENTRATION:
    case IDC_GAUSS_TAIL: return m_nDopingType == NONE;
    case IDC_N_INDEX: return m_nDopingType != N;
    case IDC_P_INDEX: return m_nDopingType != P;
    default: return false;
    }
}

// m_strKind is left alone here because OnType or the constructor has already set it.
void CLayerDop::CollectInto(CLayerDoping& doping) const
{
    doping.m_fValue = m_fConcentration;
    doping.m_fGaussianTail = m_fGaussTail;
    doping.m_strNewDoping = m_strNewDoping;
    doping.m_nNNewDopingIndex = m_nNNewDopingIndex;
    doping.m_nPNewDopingIndex = m_nPNewDopingIndex;
}
