#include "UserInput.h"

#include "AppHarness.h"

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace {

wxEventType DownEvent(int button)
{
    return button == wxMOUSE_BTN_RIGHT ? wxEVT_RIGHT_DOWN
                                       : button == wxMOUSE_BTN_MIDDLE ? wxEVT_MIDDLE_DOWN : wxEVT_LEFT_DOWN;
}

wxEventType UpEvent(int button)
{
    return button == wxMOUSE_BTN_RIGHT ? wxEVT_RIGHT_UP : button == wxMOUSE_BTN_MIDDLE ? wxEVT_MIDDLE_UP : wxEVT_LEFT_UP;
}

bool IsModifier(int key) { return key == WXK_SHIFT || key == WXK_CONTROL || key == WXK_ALT || key == WXK_RAW_CONTROL; }

}  // namespace

void CUserInput::MouseMove(const wxPoint& screen)
{
    // A pointer already there makes no motion event.
    if (wxGetMousePosition() == screen)
        return;
    m_watch.Forget();
    m_sim.MouseMove(screen);
    // The server makes one motion event of the jump, or only an entry when the pointer comes from
    // a window of the program just closed. Its point is not compared: a window that has just been
    // moved can still report its former place on the screen until the toolkit hears of the move.
    const auto arrived = [](const CEventWatch::CSeen& seen) {
        return seen.type == wxEVT_MOTION || seen.type == wxEVT_ENTER_WINDOW;
    };
    EXPECT_TRUE(m_watch.WaitFor(arrived)) << "no window saw the pointer at " << screen.x << ", " << screen.y;
    RunPosted();
}

void CUserInput::WaitForButton(wxEventType type, const char* what)
{
    EXPECT_TRUE(m_watch.WaitFor(type)) << "no window received the " << what;
    RunPosted();
}

void CUserInput::RunPosted()
{
    // The handlers have run; what they posted waits for the next turn of the loop.
    PumpEvents();
}

void CUserInput::MouseDown(int button)
{
    m_watch.Forget();
    m_sim.MouseDown(button);
    WaitForButton(DownEvent(button), "button press");
    // The server stamped the press before it was delivered: from now on is surely later.
    m_sincePress.Start();
}

void CUserInput::MouseUp(int button)
{
    m_watch.Forget();
    m_sim.MouseUp(button);
    WaitForButton(UpEvent(button), "button release");
}

void CUserInput::MouseClick(int button)
{
    m_watch.Forget();
    m_sim.MouseClick(button);
    WaitForButton(UpEvent(button), "click");
    m_sincePress.Start();
}

void CUserInput::MouseDblClick()
{
    m_watch.Forget();
    m_sim.MouseDblClick();
    WaitForButton(wxEVT_LEFT_DCLICK, "double click");
    WaitForButton(wxEVT_LEFT_UP, "double click's release");
    m_sincePress.Start();
}

void CUserInput::WaitOutDoubleClick()
{
    // The toolkit joins two presses closer in time than this; a margin covers its own rounding.
    const int time = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    const long apart = (time > 0 ? time : 500) + 100;
    const long left = apart - m_sincePress.Time();
    if (left > 0)
        wxMilliSleep(static_cast<unsigned long>(left));
}

void CUserInput::SeparateClick()
{
    WaitOutDoubleClick();
    MouseClick();
}

void CUserInput::SeparateMouseDown(int button)
{
    WaitOutDoubleClick();
    MouseDown(button);
}

void CUserInput::Char(int key, int modifiers)
{
    m_watch.Forget();
    m_sim.Char(key, modifiers);
    EXPECT_TRUE(m_watch.WaitFor(
        [](const CEventWatch::CSeen& seen) { return seen.type == wxEVT_KEY_UP && !IsModifier(seen.key); }))
        << "no window received the key " << key;
    RunPosted();
}
