#pragma once
// A benchmark's child process that runs the staged program's own start: the application object's
// InitInstance with a file as its argument, textures and macro libraries read from the staged
// tree, as the layer builder or the 3-D editor by the name it is started under. It waits until
// the main window has drawn the document, prints the ready line and ends without the shut-down
// being counted. The splash window is taken down at once, as its half-second timer would
// otherwise be part of every figure. Needs a display: run it under xvfb-run.

#include "StartMeasure.h"

#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "app/TessaronApp.h"
#include "views/GL2dView.h"

#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class CBenchStartApp : public CTessaronApp {
public:
    using CTessaronApp::DeletePendingObjects;

    // Runs what is pending, the idle handlers included, until nothing is left to do.
    void RunUntilIdle()
    {
        for (;;) {
            ProcessPendingEvents();
            bool worked = false;
            while (Pending()) {
                Dispatch();
                worked = true;
            }
            DeletePendingObjects();
            if (ProcessIdle())
                worked = true;
            if (!worked && !Pending())
                return;
        }
    }
};

// Starts the staged program under `programName` ("brenvik" for the layer builder, "tessaron" for
// the 3-D editor) on the file; 0 once it printed its ready line.
inline int StartProgramWithFile(const char* programName, const char* path)
{
    auto* app = new CBenchStartApp;
    wxApp::SetInstance(app);
    static std::string name;
    name = programName;
    static char* argv[] = {name.data(), nullptr};
    int argc = 1;
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display: run this benchmark under xvfb-run\n");
        return 2;
    }
    wxEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    app->SetProgramPath(std::string(TESSARON_STAGE_DIR) + "/bin/" + programName);
    app->SetArguments({path});
    if (!app->InitInstance())
        return 1;
    if (CSplashWnd::c_pSplashWnd)
        CSplashWnd::c_pSplashWnd->HideSplashScreen();
    app->RunUntilIdle();
    CMainFrame* frame = app->GetMainFrame();
    CGL2dView* view = frame ? frame->GetGL2dView() : nullptr;
    if (!view || !frame->IsShown())
        return 1;
    // Whatever part of the window is still to be painted is painted now.
    view->Update();
    PrintReady();
    std::_Exit(0);
}
