/*
 * Runs the real application inside the test process. A global gtest environment starts wx once on
 * a temporary HOME, makes a hand-made event loop active and turns wx assertions into test
 * failures. StartProgram runs InitInstance for each start, with settings of its own, and StopApp
 * closes the frame and runs ExitInstance. PumpEvents does one round of queued events, native
 * events, pending deletions and idle work. PumpEventsUntil and the Wait helpers repeat that round
 * until a condition holds, and AppTree copies the staged files into a temporary root for a start.
 */
#include "AppHarness.h"

#include "CommandIds.h"
#include "EventWatch.h"
#include "UserInput.h"

#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "app/WxProfile.h"
#include "document/TessaronDoc.h"
#include "views/GL2dView.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Makes DeletePendingObjects public so PumpEvents can destroy windows queued for deletion, since
// no real main loop runs here.
class GuiTestApp : public CTessaronApp {
public:
    using CTessaronApp::DeletePendingObjects;
};

// ADD_FAILURE is non-fatal, so the test goes on and reports every assertion it hits.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assertion failed: " << cond.ToStdString() << " " << msg.ToStdString() << " in "
                  << func.ToStdString() << " at " << file.ToStdString() << ":" << line;
}

// One wx application for the whole test program, on a temporary HOME.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // HOME and the XDG folders are set before wxEntryStart so that all settings and data paths
        // resolve under the temporary folder.
        m_home = std::make_unique<TempFolder>();
        setenv("HOME", m_home->Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home->Path() + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home->Path() + "/.local/share").c_str(), 1);
        wxSetAssertHandler(FailOnAssert);
        // The instance is set before wxEntryStart so that wx initialises this subclass.
        wxApp::SetInstance(new GuiTestApp);
        static char name[] = "gui_tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display: run the GUI tests under xvfb-run";
        // Tests never call MainLoop, so Pending and Dispatch in PumpEvents rely on this loop being
        // made active.
        m_loop = std::make_unique<wxEventLoop>();
        wxEventLoopBase::SetActive(m_loop.get());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the app stops while the loop is still active, and the temporary
        // HOME is removed only after wx is cleaned up.
        StopApp();
        wxEventLoopBase::SetActive(nullptr);
        m_loop.reset();
        wxEntryCleanup();
        m_home.reset();
    }

private:
    std::unique_ptr<TempFolder> m_home;
    std::unique_ptr<wxEventLoop> m_loop;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Lets StopApp do nothing when no start is running, so stopping twice or without a start is
// harmless.
bool g_running = false;
bool g_keepSplash = false;

}  // namespace

AppTree::AppTree(const std::vector<std::string>& omit, const std::string& under)
    : m_root(under.empty() ? m_folder.Path() : m_folder.Path() + "/" + under)
{
    const fs::path stage(TESSARON_STAGE_DIR);
    const fs::path root(m_root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "GUI" / "Data");
    std::vector<std::string> files = {"veltrane.mac", "more.mac"};
    // Adds the textures 0.bmp to 14.bmp; with an empty `omit` that makes 17 files.
    for (int n = 0; n < 15; ++n)
        files.push_back("GUI/Data/" + std::to_string(n) + ".bmp");
    for (const std::string& f : files)
        if (std::find(omit.begin(), omit.end(), f) == omit.end())
            fs::copy_file(stage / f, root / f);
}

void AppTree::Replace(const std::string& name, const std::string& source) const
{
    fs::copy_file(source, fs::path(m_root) / name, fs::copy_options::overwrite_existing);
}

CTessaronApp& TestApp() { return *static_cast<CTessaronApp*>(wxTheApp); }

bool StartApp(const AppTree& tree, const std::string& programName, const std::vector<std::string>& args)
{
    return StartProgram(tree.Program(programName), args);
}

bool StartProgram(const std::string& programPath, const std::vector<std::string>& args)
{
    StopApp();
    // Every start begins with settings of its own (no recent files of an earlier test).
    static int starts = 0;
    // Each start counts up, so the third start uses $HOME/.config-3.
    const std::string config = std::string(std::getenv("HOME")) + "/.config-" + std::to_string(++starts);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    TestApp().SetProgramPath(programPath);
    TestApp().SetArguments(args);
    // Set before InitInstance so that a failed start is still shut down by the next StopApp.
    g_running = true;
    const bool ok = TestApp().InitInstance();
    // A kept splash window is left for the test to see before any event can close it.
    if (g_keepSplash)
        return ok;
    if (CSplashWnd::c_pSplashWnd)
        CSplashWnd::c_pSplashWnd->HideSplashScreen();
    PumpEvents();
    return ok;
}

void KeepSplashOnStart(bool keep) { g_keepSplash = keep; }

CMainFrame* Frame() { return wxTheApp ? TestApp().GetMainFrame() : nullptr; }

void StopApp()
{
    if (!g_running || !wxTheApp)
        return;
    g_running = false;
    if (CMainFrame* frame = Frame()) {
        // Clearing the flag keeps the close from asking whether to save.
        if (CTessaronDoc* doc = TestApp().GetDocument())
            doc->SetModifiedFlag(false);
        frame->Close(true);
    }
    // Lets the close and the deletions it queues run before ExitInstance.
    PumpEvents();
    TestApp().ExitInstance();
}

void PumpEvents()
{
    // Queued wx events, including CallAfter calls, run first; then native events, then deletions,
    // then idle handlers.
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    static_cast<GuiTestApp&>(TestApp()).DeletePendingObjects();
    wxTheApp->ProcessIdle();
}

bool PumpEventsUntil(const std::function<bool()>& done, int limitMilliseconds)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > limitMilliseconds)
            return false;
        PumpEvents();
        // The limit is measured from the first check, so a slow round only uses up more of the
        // same budget.
        wxMilliSleep(1);
    }
    return true;
}

bool RunQueuedCalls(wxEvtHandler& handler, int limitMilliseconds)
{
    // Shared so the flag stays valid if the call runs after a timed-out wait has returned.
    auto ran = std::make_shared<bool>(false);
    handler.CallAfter([ran] { *ran = true; });
    return PumpEventsUntil([ran] { return *ran; }, limitMilliseconds);
}

bool WaitForIconMenu()
{
    // The menu of the resources has no pictures; the icon menu gives New the tool bar's.
    return PumpEventsUntil([] {
        wxMenuBar* bar = Frame() ? Frame()->GetMenuBar() : nullptr;
        wxMenuItem* item = bar ? bar->FindItem(WxId(ID_FILE_NEW)) : nullptr;
        return item && item->GetBitmap().IsOk();
    });
}

bool WaitForPromptWindow()
{
    return PumpEventsUntil([] { return Frame() && Frame()->GetGL2dView() && Frame()->GetGL2dView()->GetPromptDlg(); });
}

bool WaitForSettledFrame()
{
    if (!Frame())
        return false;
    // The conditions are checked in sequence, and the last one dereferences the view that
    // WaitForPromptWindow has already shown to exist.
    const bool settled = WaitForIconMenu() && WaitForPromptWindow() &&
                         PumpEventsUntil([] { return !Frame()->GetGL2dView()->IsSetupPending(); });
    // A size event of the frame lays its panes out in a call it queues.
    return settled && RunQueuedCalls(*Frame());
}

bool WaitForRepaint(wxWindow& window)
{
    CEventWatch watch;
    window.Refresh(false);
    const bool seen = watch.WaitForPaint(window);
    // The drawing went to the X server on the program's own connection; once the server has
    // answered there it has done all of it.
    XSync(wxGetX11Display(), False);
    return seen;
}

bool RightClickOpensAMenu(wxUIActionSimulator& sim, wxWindow& owner)
{
    bool opened = false;
    const auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        // Only the first open sends Escape; later opens are just recorded.
        if (!opened)
            sim.Char(WXK_ESCAPE);
        opened = true;
    };
    owner.Bind(wxEVT_MENU_OPEN, onOpen);
    // A menu that never reported itself open would keep its loop running: a late key closes it,
    // and the test fails.
    wxTimer guard;
    // After 20 s with no open reported, Escape ends any menu loop, and the 30 s limit of the wait
    // then makes the test fail.
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!opened)
            sim.Char(WXK_ESCAPE);
    });
    guard.StartOnce(20000);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    const bool seen = PumpEventsUntil([&opened] { return opened; });
    // The handler captures locals of this function, so it must not stay bound after return.
    owner.Unbind(wxEVT_MENU_OPEN, onOpen);
    return seen;
}

int ProfileIntFromFile(const std::string& section, const std::string& entry, int defaultValue)
{
    // A new profile object each call reads the file as it is now.
    CWxProfile profile("Brenvik");
    return profile.GetProfileInt(section, entry, defaultValue);
}

std::string ProfileStringFromFile(const std::string& section, const std::string& entry)
{
    CWxProfile profile("Brenvik");
    return profile.GetProfileString(section, entry);
}

void ClickLayerAt(float x, float y)
{
    // The view projects model points as it draws them once it has been fitted to its size.
    ASSERT_TRUE(WaitForSettledFrame());
    CGL2dView* view = Frame()->GetGL2dView();
    ASSERT_NE(view, nullptr);
    const CClientPoint p = view->ProjectPoint({x, y});
    CUserInput user;
    // The simulator works in screen coordinates, so the projected client point is converted first.
    user.MouseMove(view->ClientToScreen(wxPoint(p.x, p.y)));
    user.MouseClick();
}
