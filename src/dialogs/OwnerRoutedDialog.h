#pragma once
// A modal dialog that a page of the layer property sheet opens over itself (the macro parameter,
// composition grading and contact parameter dialogs). A dialog keeps the events of its controls to
// itself; the commands of a menu it pops up (the "Series" menu of its numeric boxes) that it does
// not handle go on to its owner instead, the page, and from there through the sheet to the main
// frame, the active view and the document. A menu command nobody handles shows disabled.

#include <wx/dialog.h>

class COwnerRoutedDialog : public wxDialog {
public:
    COwnerRoutedDialog(wxWindow* parent, const wxString& title) : wxDialog(parent, wxID_ANY, title) {}

    // Hands a command (or its enabling query) of a menu that `window` popped up to the window's
    // owner; true when the event counts as handled. Other events are left alone (false).
    static bool PassMenuCommandToOwner(wxWindow& window, wxEvent& event);

protected:
    bool TryAfter(wxEvent& event) override;
};
