#pragma once
// Runs the real application object in the test process: a root folder tree like the staged one
// (bin/, GUI/Data/<n>.bmp, the two macro libraries), start-up through InitInstance with a chosen
// program name and arguments, and an orderly shut-down. HOME points at a temporary folder for the
// whole test program, so settings and desktop files land there.

#include "support/TempFolder.h"
#include "app/TessaronApp.h"

#include <functional>
#include <string>
#include <vector>

class CMainFrame;
class wxEvtHandler;
class wxUIActionSimulator;
class wxWindow;

// The folder tree the program finds above its own folder.
class AppTree {
public:
    // Copies the staged textures and macro libraries, leaving out any file named in `omit`
    // (relative to the root, e.g. "GUI/Data/8.bmp" or "more.mac").
    // With `under`, the tree lies in that sub-folder of the temporary folder.
    explicit AppTree(const std::vector<std::string>& omit = {}, const std::string& under = "");
    // Puts a copy of `source` in place of the root-relative file `name`.
    void Replace(const std::string& name, const std::string& source) const;
    std::string Root() const { return m_root + "/"; }
    std::string Program(const std::string& name) const { return m_root + "/bin/" + name; }
    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;
    std::string m_root;
};

CTessaronApp& TestApp();
// Runs InitInstance for the program `programName` in the tree; the result of InitInstance.
bool StartApp(const AppTree& tree, const std::string& programName, const std::vector<std::string>& args = {});
// Runs InitInstance for the program file at `programPath`, wherever it lies.
bool StartProgram(const std::string& programPath, const std::vector<std::string>& args = {});
// Whether the splash window of a start stays up (it closes itself after half a second); a start
// that keeps it returns before any event is processed. Off by default: a start closes it at once,
// so that it takes no key or click meant for the frame.
void KeepSplashOnStart(bool keep);
// Closes the main frame (when there is one) without questions and runs ExitInstance.
void StopApp();
CMainFrame* Frame();
// Lets pending events and idle processing run, once: a test that needs more waits for what it
// checks (PumpEventsUntil and the waits below), never for a time.
void PumpEvents();
// Lets events run until `done` holds: what the event a test checks leaves behind (a window opened
// or closed, a timer's work done). False when it does not hold within `limitMilliseconds`, a limit
// for a test that fails, not a pause: a loaded machine only makes the wait longer.
bool PumpEventsUntil(const std::function<bool()>& done, int limitMilliseconds = 30000);
// Lets events run until the calls queued on `handler` so far (CallAfter) have run: a call queued
// now runs after them. False when it has not run within the limit (or the handler went first).
bool RunQueuedCalls(wxEvtHandler& handler, int limitMilliseconds = 30000);
// Lets events run until the main frame has put in its menu with pictures, which its timer does
// once the frame is up.
bool WaitForIconMenu();
// Lets events run until a started program's frame has done what it does once it is up: its panes
// laid out, the menu with pictures put in, its 2-D view fitted to its size and its prompt window
// made.
bool WaitForSettledFrame();
// Has the window paint itself anew and lets events run until it has and the X server has drawn
// what it painted: a read of the screen then sees it.
bool WaitForRepaint(wxWindow& window);
// A right click where the pointer is, which must open a pop-up menu shown on `owner`; a key press
// dismisses the menu as soon as it reports itself open. False when no menu opened.
bool RightClickOpensAMenu(wxUIActionSimulator& sim, wxWindow& owner);
// Lets events run until the main frame's 2-D view has read its options and made its next-step
// prompt window, which its first timer tick does.
bool WaitForPromptWindow();
// A click of the left mouse button on the main window's 2-D view at a model point: the layer
// there is selected.
void ClickLayerAt(float x, float y);
// The settings file of the running user, read afresh.
int ProfileIntFromFile(const std::string& section, const std::string& entry, int defaultValue);
std::string ProfileStringFromFile(const std::string& section, const std::string& entry);
