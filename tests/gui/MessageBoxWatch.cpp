/*
 * Records every message box the running program shows. At first use it looks up a handful of
 * toolkit functions by name in the running process. It then hooks the toolkit's map-event signal
 * for all widgets, and registers as a wx modal-dialog hook so that Enter and Exit bracket each
 * modal wx dialog. Enter stores the open dialog before its box reaches the screen, so the map hook
 * can read that dialog's message, take the box's on-screen frame and answer it with OK. A timer
 * started in Enter cancels a box still open after 30 seconds and fails the test.
 */
#include "MessageBoxWatch.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <dlfcn.h>

#include <cstring>

namespace {

// The few calls of the toolkit and its object system the watch needs, found in the running
// process (the program links them through wx; their headers are not needed otherwise).
struct Toolkit {
    struct Rect {
        int x, y, width, height;
    };
    using Hook = int (*)(void* hint, unsigned count, const void* values, void* data);

    // Each pointer is filled by name at the first Get; its type has to match the toolkit function
    // it stands for.
    unsigned long (*widgetType)();
    unsigned (*lookup)(const char* name, unsigned long type);
    unsigned long (*addHook)(unsigned signal, unsigned detail, Hook hook, void* data, void (*destroy)(void*));
    void (*removeHook)(unsigned signal, unsigned long hook);
    void* (*valueObject)(const void* value);
    const char* (*typeName)(void* instance);
    void* (*widgetWindow)(void* widget);
    void (*frameExtents)(void* window, Rect* rect);
    void (*respond)(void* dialog, int response);

    static const Toolkit& Get()
    {
        // A function-local static is built once, so the symbols are looked up a single time per
        // process.
        static const Toolkit t = [] {
            Toolkit k{};
            Find(k.widgetType, "gtk_widget_get_type");
            Find(k.lookup, "g_signal_lookup");
            Find(k.addHook, "g_signal_add_emission_hook");
            Find(k.removeHook, "g_signal_remove_emission_hook");
            Find(k.valueObject, "g_value_get_object");
            Find(k.typeName, "g_type_name_from_instance");
            Find(k.widgetWindow, "gtk_widget_get_window");
            Find(k.frameExtents, "gdk_window_get_frame_extents");
            Find(k.respond, "gtk_dialog_response");
            return k;
        }();
        return t;
    }

private:
    template <typename F>
    static void Find(F& f, const char* name)
    {
        // RTLD_DEFAULT searches the objects already loaded into the process, so the toolkit that
        // wx loaded supplies these functions.
        f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
        if (!f)
            ADD_FAILURE() << name << " is not in the process";
    }
};

// These are the toolkit's response ids for OK and Cancel; gtk_dialog_response with either one ends
// the dialog's modal run.
constexpr int kResponseOk = -5;       // the default button of a box with OK
constexpr int kResponseCancel = -6;
constexpr int kGuardMilliseconds = 30000;

}  // namespace

MessageBoxWatch::MessageBoxWatch()
{
    const Toolkit& gtk = Toolkit::Get();
    // Looked up on the base widget type, with detail 0 in the next call, the hook sees map-event
    // emissions from every widget, not only dialogs.
    m_signal = gtk.lookup("map-event", gtk.widgetType());
    // This object is passed as the hook's data, so it must outlive the hook; the destructor
    // removes the hook.
    m_hook = gtk.addHook(m_signal, 0, &MessageBoxWatch::OnMapEvent, this, nullptr);
    // The guard acts only while a dialog is open, so a timer firing after Exit does nothing.
    m_guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!m_pOpen)
            return;
        ADD_FAILURE() << "a message box was not shown within " << kGuardMilliseconds << " ms";
        Toolkit::Get().respond(m_pOpen->GetHandle(), kResponseCancel);
    });
    // Without registering, Enter and Exit would never run and m_pOpen would stay null.
    Register();
}

MessageBoxWatch::~MessageBoxWatch() { Toolkit::Get().removeHook(m_signal, m_hook); }

int MessageBoxWatch::Enter(wxDialog* dialog)
{
    m_pOpen = dialog;
    m_guard.StartOnce(kGuardMilliseconds);
    // Returning wxID_NONE lets wx show the dialog normally instead of taking this value as its
    // result.
    return wxID_NONE;   // the box is shown
}

void MessageBoxWatch::Exit(wxDialog*)
{
    m_guard.Stop();
    m_pOpen = nullptr;
}

int MessageBoxWatch::OnMapEvent(void*, unsigned count, const void* values, void* self)
{
    const Toolkit& gtk = Toolkit::Get();
    // The first value of an emission is the widget that emits it; with no values there is nothing
    // to inspect.
    void* widget = count > 0 ? gtk.valueObject(values) : nullptr;
    // Any other widget that maps is ignored, so frames, menus and other dialogs are not recorded.
    if (widget && std::strcmp(gtk.typeName(widget), "GtkMessageDialog") == 0)
        static_cast<MessageBoxWatch*>(self)->Mapped(widget);
    return 1;   // stay connected
}

void MessageBoxWatch::Mapped(void* widget)
{
    const Toolkit& gtk = Toolkit::Get();
    Toolkit::Rect r{};
    // The frame extents are in screen coordinates and include the window manager's decorations,
    // which the screen test compares against the display.
    gtk.frameExtents(gtk.widgetWindow(widget), &r);
    // If the open wx dialog is not a message dialog, or none is open, the box is recorded with
    // empty text.
    const auto* box = dynamic_cast<wxMessageDialogBase*>(m_pOpen);
    m_boxes.push_back({box ? box->GetMessage() : wxString(), wxRect(r.x, r.y, r.width, r.height)});
    // Answering OK closes the box, so the program's message-box call returns and the test
    // continues.
    gtk.respond(widget, kResponseOk);
}
