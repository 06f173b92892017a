#pragma once
// The real mouse and keyboard of a test, sent through the X server as a user's input is: each
// action returns once a window of the program has received what it sent, its handlers have run and
// so have the events they posted, however long a loaded machine takes to deliver it. An action whose input never arrives fails the
// test.

#include "EventWatch.h"

#include <wx/stopwatch.h>
#include <wx/uiaction.h>

class CUserInput {
public:
    // Moves the pointer to a point of the screen; the window under it has seen it there.
    void MouseMove(const wxPoint& screen);
    void MouseDown(int button = wxMOUSE_BTN_LEFT);
    void MouseUp(int button = wxMOUSE_BTN_LEFT);
    void MouseClick(int button = wxMOUSE_BTN_LEFT);
    void MouseDblClick();
    // A click, or a press that starts a drag, that the toolkit does not join to the press before
    // it into a double click: it waits until the double-click time has passed since that press,
    // by the clock.
    void SeparateClick();
    void SeparateMouseDown(int button = wxMOUSE_BTN_LEFT);
    // A key pressed and released; the window with the focus has received the release.
    void Char(int key, int modifiers = wxMOD_NONE);
    // A modifier key held or let go. The X server gives every later mouse event the modifiers held
    // when it makes it, so nothing needs to be waited for here.
    void KeyDown(int key) { m_sim.KeyDown(key); }
    void KeyUp(int key) { m_sim.KeyUp(key); }
    // The simulator itself, for input sent where no wait may run (inside a menu's own loop).
    wxUIActionSimulator& Raw() { return m_sim; }

private:
    void WaitForButton(wxEventType type, const char* what);
    void RunPosted();
    void WaitOutDoubleClick();

    wxUIActionSimulator m_sim;
    CEventWatch m_watch;
    wxStopWatch m_sincePress;
};
