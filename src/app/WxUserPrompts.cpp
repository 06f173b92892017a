/*
 * Shows message boxes, file dialogs and font dialogs through wxWidgets, turning MB_ style flags
 * into wx styles and wx answers back into ID values. Each dialog is owned by the application's top
 * window only while that window is shown. Message text is first broken by WrapMessageLines,
 * measured in the default GUI font against the usable width of the owner's display, so the box
 * stays within the screen. FileDialog puts one chosen path into the request, and FontDialog
 * updates the FontChoice in place.
 */
#include "app/WxUserPrompts.h"

#include "app/MessageLines.h"

#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

namespace {

// Only the icon bits of the type are read; no icon bits, or an unknown value, add no icon flag.
long IconStyle(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return wxICON_ERROR;
    case MB_ICONQUESTION: return wxICON_QUESTION;
    case MB_ICONWARNING: return wxICON_WARNING;
    case MB_ICONINFORMATION: return wxICON_INFORMATION;
    default: return 0;
    }
}

// Before the frame is shown, and whenever the top window is hidden, dialogs open without an owner.
wxWindow* Owner()
{
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return top && top->IsShown() ? top : nullptr;
}

// The part of the screen's usable width a message line may take: the rest is for the box's icon,
// padding and frame, so that the box fits the screen.
constexpr int kLineWidthPercent = 75;

// `text` with its lines broken where they would make the box wider than the screen it opens on.
wxString FittedMessage(const std::string& text, wxWindow* owner)
{
    // Without an owner, or when the owner's display is not found, display 0 is used. Example: a
    // usable width of 1920 pixels allows lines of 1440 pixels.
    const int index = owner ? wxDisplay::GetFromWindow(owner) : wxNOT_FOUND;
    const wxRect usable = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    return WrapMessageLines(wxString::FromUTF8(text), usable.width * kLineWidthPercent / 100,
                            [&dc](const wxString& line) { return dc.GetTextExtent(line).x; });
}

}  // namespace

int CWxUserPrompts::MessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    // Only the button bits choose the buttons. Abort/Retry/Ignore reuses Yes/No/Cancel, and
    // Retry/Cancel reuses OK/Cancel, with the labels changed below.
    const unsigned buttons = type & MB_TYPEMASK;
    long style = IconStyle(type);
    switch (buttons) {
    case MB_OKCANCEL: style |= wxOK | wxCANCEL; break;
    case MB_YESNO: style |= wxYES_NO; break;
    case MB_YESNOCANCEL:
    case MB_ABORTRETRYIGNORE: style |= wxYES_NO | wxCANCEL; break;
    case MB_RETRYCANCEL: style |= wxOK | wxCANCEL; break;
    default: style |= wxOK; break;
    }
    wxWindow* owner = Owner();
    wxMessageDialog dialog(owner, FittedMessage(text, owner), wxString::FromUTF8(caption), style);
    if (buttons == MB_ABORTRETRYIGNORE)
        dialog.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
    else if (buttons == MB_RETRYCANCEL)
        dialog.SetOKCancelLabels("&Retry", "Cancel");
    const int answer = dialog.ShowModal();
    // The relabelled sets map answers back by position: Yes is Abort, No is Retry and anything
    // else is Ignore; OK is Retry and anything else is Cancel.
    switch (buttons) {
    case MB_ABORTRETRYIGNORE: return answer == wxID_YES ? IDABORT : answer == wxID_NO ? IDRETRY : IDIGNORE;
    case MB_RETRYCANCEL: return answer == wxID_OK ? IDRETRY : IDCANCEL;
    default: break;
    }
    // For the other button sets, any answer besides yes, no or cancel counts as OK.
    switch (answer) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

// Trailing bars are dropped, so "Layer Files(*.layer)|*.layer||" becomes "Layer
// Files(*.layer)|*.layer". A filter that is empty, or made only of bars, becomes "*".
std::string CWxUserPrompts::WxWildcard(const std::string& filter)
{
    std::string w = filter;
    while (!w.empty() && w.back() == '|')
        w.pop_back();
    return w.empty() ? "*" : w;
}

bool CWxUserPrompts::FileDialog(FileDialogRequest& request)
{
    long style = request.open ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    wxString folder, name;
    // An initial path that names an existing folder opens in that folder. Any other path is split
    // into a folder and a proposed file name.
    if (!request.initialPath.empty()) {
        wxFileName initial(wxString::FromUTF8(request.initialPath));
        if (wxFileName::DirExists(initial.GetFullPath()))
            folder = initial.GetFullPath();
        else
            folder = initial.GetPath(), name = initial.GetFullName();
    }
    // A request without a title gets "Open" or "Save As", according to its kind.
    wxFileDialog dialog(Owner(), wxString::FromUTF8(request.title.empty() ? (request.open ? "Open" : "Save As")
                                                                           : request.title),
                        folder, name, wxString::FromUTF8(WxWildcard(request.filter)), style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const std::string typed = dialog.GetPath().ToStdString(wxConvUTF8);
    std::string chosen = typed;
    if (!request.open) {
        chosen = WithDefaultExtension(typed, request.defaultExt);
        // The toolkit asked about overwriting the name as typed; a name that only now gets its
        // extension may name another file that exists, so that question is asked here.
        if (!ConfirmReplaceAfterExtension(typed, chosen, *this))
            return false;
    }
    request.chosenPaths = {chosen};
    return true;
}

bool CWxUserPrompts::FontDialog(FontChoice& font)
{
    wxFontData data;
    data.SetInitialFont(wxFontInfo(font.pointSize)
                            .FaceName(wxString::FromUTF8(font.faceName))
                            .Bold(font.bold)
                            .Italic(font.italic));
    // font.colour holds red in its low byte, then green, then blue, so 0x0000FF is pure red.
    data.SetColour(wxColour(font.colour & 0xFF, (font.colour >> 8) & 0xFF, (font.colour >> 16) & 0xFF));
    data.EnableEffects(true);
    wxFontDialog dialog(Owner(), data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxFontData& chosen = dialog.GetFontData();
    const wxFont picked = chosen.GetChosenFont();
    // A chosen font that is not valid leaves face, size and style as they were, while the colour
    // is still taken. Bold means a weight of at least bold, and any style other than normal counts
    // as italic.
    if (picked.IsOk()) {
        font.faceName = picked.GetFaceName().ToStdString(wxConvUTF8);
        font.pointSize = picked.GetPointSize();
        font.bold = picked.GetWeight() >= wxFONTWEIGHT_BOLD;
        font.italic = picked.GetStyle() != wxFONTSTYLE_NORMAL;
    }
    const wxColour colour = chosen.GetColour();
    if (colour.IsOk())
        font.colour = unsigned(colour.Red()) | (unsigned(colour.Green()) << 8) | (unsigned(colour.Blue()) << 16);
    return true;
}
