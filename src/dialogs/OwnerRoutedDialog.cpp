#include "dialogs/OwnerRoutedDialog.h"

#include <wx/menu.h>

bool COwnerRoutedDialog::PassMenuCommandToOwner(wxWindow& window, wxEvent& event)
{
    // Only the commands of a popup menu travel on: those of the window's own controls stay here.
    const wxEventType type = event.GetEventType();
    if ((type != wxEVT_MENU && type != wxEVT_UPDATE_UI) || !dynamic_cast<wxMenu*>(event.GetEventObject()))
        return false;
    wxWindow* owner = window.GetParent();
    const bool handled = owner && owner->GetEventHandler()->SafelyProcessEvent(event);
    if (type == wxEVT_UPDATE_UI) {
        auto& ui = static_cast<wxUpdateUIEvent&>(event);
        if (!ui.GetSetEnabled())
            ui.Enable(false);
        return true;
    }
    return handled;
}

bool COwnerRoutedDialog::TryAfter(wxEvent& event)
{
    return wxDialog::TryAfter(event) || PassMenuCommandToOwner(*this, event);
}
