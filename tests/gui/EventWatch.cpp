/*
 * Records each event of the watched kinds, with a key code or handler where one matters, through a
 * toolkit-wide filter that exists for the watch's lifetime. Waits pump events until a recorded
 * entry matches.
 */
#include "EventWatch.h"

#include "AppHarness.h"

#include <wx/timer.h>

#include <algorithm>

// The filter is registered for the whole toolkit, so the destructor has to remove it before the
// object goes.
CEventWatch::CEventWatch() { wxEvtHandler::AddFilter(this); }

CEventWatch::~CEventWatch() { wxEvtHandler::RemoveFilter(this); }

int CEventWatch::FilterEvent(wxEvent& event)
{
    // Each kind keeps what its wait compares: a key code, a timer's owner or the painted window;
    // Event_Skip lets every event reach its handlers unchanged.
    if (dynamic_cast<wxMouseEvent*>(&event))
        m_seen.push_back({event.GetEventType(), 0, nullptr});
    else if (auto* key = dynamic_cast<wxKeyEvent*>(&event))
        m_seen.push_back({event.GetEventType(), key->GetKeyCode(), nullptr});
    else if (auto* tick = dynamic_cast<wxTimerEvent*>(&event))
        m_seen.push_back({event.GetEventType(), 0, tick->GetTimer().GetOwner()});
    else if (event.GetEventType() == wxEVT_MENU_OPEN)
        m_seen.push_back({event.GetEventType(), 0, nullptr});
    else if (event.GetEventType() == wxEVT_PAINT)
        m_seen.push_back({event.GetEventType(), 0, dynamic_cast<wxEvtHandler*>(event.GetEventObject())});
    return Event_Skip;
}

bool CEventWatch::WaitFor(const std::function<bool(const CSeen&)>& match) const
{
    // The match is checked again after each pump, so entries added while events ran are seen.
    return PumpEventsUntil([&] { return std::any_of(m_seen.begin(), m_seen.end(), match); });
}

bool CEventWatch::Seen(wxEventType type) const
{
    return std::any_of(m_seen.begin(), m_seen.end(), [type](const CSeen& seen) { return seen.type == type; });
}

bool CEventWatch::WaitFor(wxEventType type) const
{
    return WaitFor([type](const CSeen& seen) { return seen.type == type; });
}

bool CEventWatch::WaitForTimer(const wxEvtHandler& owner) const
{
    return WaitFor([&owner](const CSeen& seen) { return seen.type == wxEVT_TIMER && seen.handler == &owner; });
}

bool CEventWatch::WaitForPaint(const wxWindow& window) const
{
    return WaitFor([&window](const CSeen& seen) { return seen.type == wxEVT_PAINT && seen.handler == &window; });
}
