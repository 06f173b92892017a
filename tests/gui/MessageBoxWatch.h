#pragma once
// Watches the message boxes of the running program. They are the toolkit's own windows, shown and
// run by it, so the watch listens for the toolkit's signal that such a window is mapped on the
// screen: then it records the text the box was given and where it lies on the screen, and presses
// its default button. A box that never shows is closed after a generous limit and fails the test.

#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <vector>

class MessageBoxWatch : private wxModalDialogHook {
public:
    struct Box {
        wxString text;
        wxRect rect;   // on the screen, the frame included
    };

    MessageBoxWatch();
    ~MessageBoxWatch() override;
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    const std::vector<Box>& Boxes() const { return m_boxes; }

private:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;
    void Mapped(void* window);

    static int OnMapEvent(void* hint, unsigned count, const void* values, void* self);

    std::vector<Box> m_boxes;
    wxDialog* m_pOpen = nullptr;
    wxTimer m_guard;
    unsigned m_signal = 0;
    unsigned long m_hook = 0;
};
