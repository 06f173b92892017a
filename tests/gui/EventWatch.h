#pragma once
// Notes the mouse, key, paint, timer and menu-open events the toolkit delivers to the program while
// it lives, so that a test can let events run until the input it sent has arrived, a window has
// painted, a timer has done its work or a menu has opened. A filter sees an event
// before the window's handlers; a wait checks only after the pump that delivered it has returned,
// when those handlers have run.

#include <wx/event.h>

#include <functional>
#include <vector>

class wxWindow;

class CEventWatch : public wxEventFilter {
public:
    struct CSeen {
        wxEventType type;
        int key;          // a key event's key code
        const wxEvtHandler* handler;   // a timer event's owner, a paint event's window
    };

    CEventWatch();
    ~CEventWatch() override;
    CEventWatch(const CEventWatch&) = delete;
    CEventWatch& operator=(const CEventWatch&) = delete;

    int FilterEvent(wxEvent& event) override;
    // Forgets what was delivered so far: a wait then looks only at what comes after.
    void Forget() { m_seen.clear(); }
    // Lets events run until an event for which `match` holds has been delivered since the last
    // Forget. False when none came within the limit.
    bool WaitFor(const std::function<bool(const CSeen&)>& match) const;
    bool WaitFor(wxEventType type) const;
    // Lets events run until a timer of `owner` has ticked since the last Forget and its handler
    // has run.
    bool WaitForTimer(const wxEvtHandler& owner) const;
    // Lets events run until the window has painted since the last Forget.
    bool WaitForPaint(const wxWindow& window) const;
    // Whether an event of `type` has been delivered since the last Forget, without letting any
    // run: for a check inside another window's own loop (a menu's).
    bool Seen(wxEventType type) const;

private:
    std::vector<CSeen> m_seen;
};
