#include "dialogs/GridInPlaceList.h"

#include "dialogs/GridCtrlWnd.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace {

int WidestChoice(wxWindow* grid, const CGridEditorRequest& request)
{
    wxClientDC dc(grid);
    dc.SetFont(grid->GetFont());
    int widest = 0;
    for (const std::string& choice : request.choices)
        widest = std::max(widest, dc.GetTextExtent(wxString::FromUTF8(choice)).x);
    return widest;
}

// The cell rectangle widened for the widest choice (never narrowed).
wxRect ListRect(wxWindow* grid, const CGridEditorRequest& request)
{
    wxClientDC dc(grid);
    dc.SetFont(grid->GetFont());
    const int cellWidth = request.rect.right - request.rect.left + 1;
    const int width = CGridEditorState::ListWidth(cellWidth, WidestChoice(grid, request), dc.GetTextExtent(" ").x,
                                                  wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid));
    return wxRect(request.rect.left, request.rect.top, width, request.rect.bottom - request.rect.top + 1);
}

wxArrayString Choices(const CGridEditorRequest& request)
{
    wxArrayString choices;
    for (const std::string& choice : request.choices)
        choices.Add(wxString::FromUTF8(choice));
    return choices;
}

}  // namespace

CGridInPlaceList::CGridInPlaceList(CGridCtrlWnd* grid, const CGridEditorRequest& request)
    : wxComboBox(grid, 8, wxEmptyString, ListRect(grid, request).GetPosition(), wxDefaultSize, Choices(request),
                 wxCB_DROPDOWN | wxTE_PROCESS_ENTER | wxWANTS_CHARS),
      CGridInPlaceEditor(grid, request)
{
    // The native list keeps its own height; the width follows the choices.
    SetFont(grid->GetFont());
    m_nWidestChoice = WidestChoice(grid, request);
    SetSize(ListRect(grid, request).width, -1);
    FitWidestChoice();
    FitAfterEachLayout();
    const CGridEditorState::COpening opening = m_state.Opening();
    if (opening.listSelection >= 0 && opening.text == request.choices[size_t(opening.listSelection)])
        SetSelection(opening.listSelection);
    else
        SetValue(wxString::FromUTF8(opening.text));
    SetFocus();
    if (opening.selectAll)
        SelectAll();
    else
        SetInsertionPointEnd();
    Bind(wxEVT_CHAR_HOOK, &CGridInPlaceList::OnCharHook, this);
    Bind(wxEVT_KILL_FOCUS, &CGridInPlaceList::OnFocusLost, this);
}

// The text field is narrower than the box by the button, the frame and the padding: the box takes
// the width the toolkit says the widest choice needs (a box as wide as the cell shows "om|" for
// "bottom").
void CGridInPlaceList::FitWidestChoice()
{
    const int width = GetSizeFromTextSize(m_nWidestChoice).x;
    if (width > GetSize().x)
        SetSize(width, -1);
}

CGridInPlaceList::~CGridInPlaceList()
{
#ifdef __WXGTK__
    using Disconnect = void (*)(void* instance, unsigned long handler);
    static const auto disconnect = reinterpret_cast<Disconnect>(dlsym(RTLD_DEFAULT, "g_signal_handler_disconnect"));
    if (disconnect && m_nLayoutHandler)
        disconnect(GetHandle(), m_nLayoutHandler);
#endif
}

// The toolkit gives the text field its frame and padding only when it next lays the box out, and
// a call queued at the box's creation can run before that layout and measure too little. The box
// is fitted again after each of its layouts: a fit that finds the width enough changes nothing,
// so this ends with the second layout at the latest.
void CGridInPlaceList::FitAfterEachLayout()
{
#ifdef __WXGTK__
    using ConnectData = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                          void* destroyData, int flags);
    static const auto connect = reinterpret_cast<ConnectData>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    constexpr int kConnectAfter = 1;
    if (connect && GetHandle())
        m_nLayoutHandler = connect(GetHandle(), "size-allocate", reinterpret_cast<void (*)()>(&OnToolkitLayout), this,
                                   nullptr, kConnectAfter);
#endif
    // Without the signal, one fit once the box is shown is the best there is.
    if (!m_nLayoutHandler)
        CallAfter(&CGridInPlaceList::FitWidestChoice);
}

void CGridInPlaceList::OnToolkitLayout(void* /*widget*/, void* /*allocation*/, void* list)
{
    // Measuring during the layout would ask for another one from within it.
    static_cast<CGridInPlaceList*>(list)->CallAfter(&CGridInPlaceList::FitWidestChoice);
}

void CGridInPlaceList::OnCharHook(wxKeyEvent& event)
{
    if (!HandleKey(event))
        event.Skip();
}

// The list's own drop-down takes the focus for a moment: only a loss to another window ends it.
void CGridInPlaceList::OnFocusLost(wxFocusEvent& event)
{
    wxWindow* to = event.GetWindow();
    if (to && (to == this || IsDescendant(to))) {
        event.Skip();
        return;
    }
    OnKillFocus(event);
}
