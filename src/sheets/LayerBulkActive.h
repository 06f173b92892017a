#pragma once
// The "Material" page (dialog 218) without its window: the edited layer's bulk material macro and
// its active-layer macro, chosen from the macro definitions of the application's macro list, their
// parameters (the macro parameter dialog, or for the built-in "contact" macro the contact
// parameter dialog), and the grading of one composition variable (the grading dialog).
//
// Everything the page decides goes straight into the material block of g_EditLayer: a commit (the
// "Show ... Param" button or a double-click) and a grading choice do at once. A list selection
// alone only shows the entry in the list's name box; the sheet's OK then applies a picked macro
// that was never committed as a commit would, with the values its dialog starts from, so what the
// page shows is what the layer keeps. A contact has no values to start from that could stand for
// the user's: a picked "contact" opens the contact dialog at OK, since its values reach every
// contact of the same number.
//
// The lists show macro names without their "_old_style" suffix, old-style or free-style ones as
// the list's radio pair says; a committed old-style name gets the suffix back.

#include "sheets/MacroParamDlg.h"
#include "sheets/SheetPage.h"

#include <functional>
#include <string>
#include <vector>

class CContactParamDlg;
class CMacroList;
class IMaterialDialogs;

class CLayerBulkActive : public CSheetPage {
public:
    enum : int {
        IDD = 218,
        IDC_BULK_NAME = 1006,
        IDC_BULK_LIST = 1007,
        IDC_GRADING_NONE = 1009,  // grading radios 1009..1013: "0" .. "4"
        IDC_ACTIVE_NAME = 1018,
        IDC_ACTIVE_LIST = 1019,
        IDC_BULK_OLD_STYLE = 1105,
        IDC_BULK_FREE_STYLE = 1106,
        IDC_ACTIVE_OLD_STYLE = 1107,
        IDC_ACTIVE_FREE_STYLE = 1108,
        IDC_SHOW_BULK_PARAM = 1188,
        IDC_SHOW_ACTIVE_PARAM = 1189,
    };
    // The two lists, also the kinds of their parameter dialogs.
    enum Macro { BULK = CMacroParamDlg::BULK, ACTIVE = CMacroParamDlg::ACTIVE };
    static constexpr int kGradingChoices = 5;

    static const char kNoParameter[];   // "No Parameter"
    static const char kOldStyle[];      // "_old_style"

    // New columns and layers (edit modes 1 and 2) start as "algaas" without active macro or
    // grading, in the page and in the edit layer; a modified layer shows its own macros.
    CLayerBulkActive();

    // Where the page finds the macro definitions, and the dialogs it runs (without them: no
    // definitions, every dialog cancelled).
    void SetMacroList(CMacroList* macros) { m_pMacros = macros; }
    void SetDialogs(IMaterialDialogs* dialogs) { m_pDialogs = dialogs; }
    // Called when the contact dialog stored a contact layer's parameters (the document's
    // contact-update mark then becomes 0).
    void SetContactStored(std::function<void()> onStored) { m_onContactStored = std::move(onStored); }

    std::string m_strBulkName;
    std::string m_strActiveName;
    int m_nGradingChoice = -1;
    // The graded variable the layer has, updated by every grading choice.
    int m_nGradingInForce = 0;
    // Which style each list shows: 1 old style, 0 free style.
    int m_bOldStyle[2] = {0, 0};

    CMacroParamDlg m_ActiveDlg;
    CMacroParamDlg m_BulkDlg;

    void DoDataExchange(CDataExchange& dx) override;

    // The page opens: names cut of their style suffix, the style radios set, both lists filled.
    void OnInitPage();
    const std::vector<std::string>& GetListEntries(Macro list) const { return m_entries[list]; }
    // A list's selection changed: the entry becomes the list's name.
    void OnListSelection(Macro list, const std::string& entry);
    // A style radio was clicked: the list shows that style.
    void OnStyle(Macro list, bool oldStyle);
    // The "Show ... Param" button or a double-click: the list's name goes into the layer, with
    // its parameters from the parameter (or contact) dialog.
    void CommitMacro(Macro list);
    // A grading radio (0..4) was clicked.
    void OnGradingChoice(int choice);
    // The sheet's OK: each list whose entry the user picked but did not commit (a commit settles
    // the pick, even one whose dialog was cancelled) and whose name box shows a macro other than
    // the layer's gives the layer that macro as its commit would, without a dialog or a message:
    // a macro with parameters gets the zeros its parameter dialog starts from, one without (or
    // "void") keeps the values. A "contact" picked for a layer that is no contact layer yet runs
    // the contact dialog as its commit does; false when the user cancels it (the layer, the pick
    // and every contact stay as they were, and the sheet stays open on the page).
    bool ApplyShownMacros();

    std::string& Name(Macro list) { return list == BULK ? m_strBulkName : m_strActiveName; }
    CMacroParamDlg& ParamDlg(Macro list) { return list == BULK ? m_BulkDlg : m_ActiveDlg; }
    // The macro definitions the page and its parameter dialogs look names up in.
    CMacroList& Macros();

private:
    void FillList(Macro list);
    void CommitContact();
    bool ApplyShownMacro(Macro list);
    void StoreContact(const CContactParamDlg& dialog);
    // The name a commit of the list stores: the name box's entry, with the style suffix when the
    // list shows old-style macros.
    std::string CommittedName(Macro list) const;
    // The layer's macro of the list as the name box would show it.
    static std::string LayerMacroName(Macro list);
    IMaterialDialogs& Dialogs();

    CMacroList* m_pMacros = nullptr;
    IMaterialDialogs* m_pDialogs = nullptr;
    std::function<void()> m_onContactStored;
    std::vector<std::string> m_entries[2];
    // Whether the user picked an entry of the list since the page opened or the list's last commit.
    bool m_bPicked[2] = {false, false};
};
