// The spreadsheet import from the running 3-D editor: File > Import Excel reads an exported
// workbook into the device and saves its deck; the deck, reopened from the recent-file list and
// saved, still has its z-segments' geometry; the prompt window goes on to the next step. In both
// modes the imported device is framed in its views as the same device is once opened.

#include "AppHarness.h"
#include "CommandIds.h"
#include "EventWatch.h"
#include "PanePixels.h"
#include "app/MainFrame.h"
#include "app/TessaronApp.h"
#include "document/TessaronDoc.h"
#include "views/GL2dView.h"
#include "views/GL3dView.h"
#include "views/PromptDlg.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

namespace {

std::string Fixture(const std::string& name)
{
    return ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/spreadsheet/" + name);
}

// Waits for the 2-D view's first paint after the device was replaced, which lays out the
// projection and frames the current z-segment; false when it has not come within ten seconds.
bool WaitForFraming()
{
    CGL2dView* view = Frame()->GetGL2dView();
    wxStopWatch watch;
    while (view->IsSetupPending()) {
        if (watch.Time() > 10000)
            return false;
        view->Refresh(false);
        PumpEvents();
        wxMilliSleep(5);
    }
    PumpEvents();
    return true;
}

// The current z-segment's outline on the 2-D view's client area.
CClientRect DeviceOnScreen(const CTessaronDoc& doc)
{
    float r[4] = {0, 0, 0, 0};
    if (const CZSegment* segment = doc.GetCurrentZSegment())
        segment->GetBoundingRect(r);
    return Frame()->GetGL2dView()->WorldRectToClient({r[0], r[1], r[2], r[3]});
}

// How much of the 2-D view the device fills in its limiting direction (0.8 when it is framed).
double FillOfView(const CClientRect& device)
{
    const wxSize size = Frame()->GetGL2dView()->GetClientSize();
    return std::max(double(device.Width()) / size.GetWidth(), double(std::abs(device.Height())) / size.GetHeight());
}

// In the 3-D editor: the 3-D camera is where Zoom Origin puts it for the device shown, the start
// position fitted to the device (and to the frame of its current z-segment).
void ExpectCamerasAlike(const CView3dState& shown, const CView3dState& fitted)
{
    EXPECT_NEAR(shown.tx, fitted.tx, 1e-4);
    EXPECT_NEAR(shown.ty, fitted.ty, 1e-4);
    EXPECT_NEAR(shown.zoomX, fitted.zoomX, 1e-4);
    EXPECT_NEAR(shown.zoomY, fitted.zoomY, 1e-4);
    EXPECT_NEAR(shown.rotationX, fitted.rotationX, 1e-4);
    EXPECT_NEAR(shown.rotationY, fitted.rotationY, 1e-4);
    EXPECT_NEAR(shown.dist, fitted.dist, 1e-4 * fitted.dist);
}

void ExpectCameraAtItsStart()
{
    CGL3dView* view = Frame()->GetGL3dView();
    ASSERT_NE(view, nullptr);
    const CView3dState shown = view->State();
    Frame()->ZoomOrigin();
    ExpectCamerasAlike(shown, view->State());
}

// Prompts that answer the file dialogs from a queue and every message box with its default
// button, except the question whether to overwrite a file that exists, which is answered No. While
// that question is up, the frame goes on (its idle time, a repaint of the 2-D view that the box
// lying over it would cause): what the frame's title and the 2-D view show then is kept.
class OverwriteRefusingPrompts : public IUserPrompts {
public:
    OverwriteRefusingPrompts() { SetUserPrompts(this); }
    ~OverwriteRefusingPrompts() override { SetUserPrompts(nullptr); }

    int MessageBox(const std::string& text, const std::string&, unsigned) override
    {
        if (text.find(" exists, Do you want to continue?") == std::string::npos)
            return IDOK;
        PumpEvents();
        titleDuringQuestion = Frame()->GetTitle().ToStdString();
        if (WaitForRepaint(*Frame()->GetGL2dView()))
            pictureDuringQuestion = PanePicture(Frame()->GetGL2dView());
        ++questions;
        return IDNO;
    }
    bool FileDialog(FileDialogRequest& request) override
    {
        if (files.empty())
            return false;
        request.chosenPaths = {files.front()};
        files.erase(files.begin());
        return true;
    }
    bool FontDialog(FontChoice&) override { return false; }

    std::vector<std::string> files;
    int questions = 0;
    std::string titleDuringQuestion;
    CPanePicture pictureDuringQuestion;
};

// The share of the pixels in which two pictures of a pane differ.
double ShareDiffering(const CPanePicture& a, const CPanePicture& b)
{
    if (a.width != b.width || a.height != b.height || a.rgb.empty())
        return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        differing += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return double(differing) / (double(a.width) * double(a.height));
}

// A deck of z-segments that each hold columns of many thin layers, written in `folder` as
// "thin.sol" with its ".layer" files; its path. Stacked a contact bar thick each, the layers of one
// column would stand several times as tall as the view.
std::string WriteThinLayerDeck(TempFolder& folder, int zSegments, int columns, int layers)
{
    std::string deck = "begin\r\n";
    for (int z = 1; z <= zSegments; ++z)
        deck += "z_structure zseg_num=" + std::to_string(z) + " uniform_zseg_from=" + std::to_string(10 * (z - 1)) +
                " uniform_zseg_to=" + std::to_string(10 * z) + "\r\n";
    for (int z = 1; z <= zSegments; ++z)
        deck += "load_mesh mesh_inf=thin" + std::to_string(z) + ".msh zseg_num=" + std::to_string(z) + "\r\n";
    deck += "end\r\n";
    std::string text = "begin_layer\r\n";
    for (int c = 1; c <= columns; ++c)
        text += "column column_num=" + std::to_string(c) + " w=1.5 mesh_num=4 r=1\r\n";
    for (int r = 0; r < layers; ++r) {
        for (int c = 1; c <= columns; ++c)
            text += std::string("layer_mater macro_name=") + (r % 3 == 0 ? "algaas var1=0.1" : "gaas") +
                    " column_num=" + std::to_string(c) + (r % 2 ? " n_doping=1e17" : " p_doping=1e17") + "\r\n";
        text += "layer d=" + std::to_string(0.05 + 0.001 * (r % 7)) + " n=3 r=1\r\n";
    }
    text += "end_layer\r\n";
    for (int z = 1; z <= zSegments; ++z)
        folder.Write("thin" + std::to_string(z) + ".layer", text);
    folder.Write("thin.sol", deck);
    return folder.File("thin.sol");
}

// The device lies whole inside the 2-D view, filling 80 % of it in its limiting direction.
void ExpectFramed(const CClientRect& device)
{
    const wxSize size = Frame()->GetGL2dView()->GetClientSize();
    EXPECT_NEAR(FillOfView(device), 0.8, 0.01);
    EXPECT_GE(std::min(device.top, device.bottom), 0);
    EXPECT_LE(std::max(device.top, device.bottom), size.GetHeight());
    EXPECT_GE(device.left, 0);
    EXPECT_LE(device.right, size.GetWidth());
}

// What the two views show: the 2-D and the 3-D pane's pictures.
struct CViewPictures {
    CPanePicture view2d, view3d;
};

CViewPictures ShownPictures()
{
    CViewPictures shown;
    if (WaitForRepaint(*Frame()->GetGL2dView()))
        shown.view2d = PanePicture(Frame()->GetGL2dView());
    if (WaitForRepaint(*Frame()->GetGL3dView()))
        shown.view3d = PanePicture(Frame()->GetGL3dView());
    return shown;
}

// The device shown is exported to "dev.xlsx" in `out`, the document emptied (File New, after
// which the view frames nothing) and the workbook imported, as a user makes the round trip.
void ExportAndImportAgain(ScriptedPrompts& prompts, const TempFolder& out)
{
    prompts.ChooseFileNext(out.File("dev.xlsx"));
    Frame()->RunCommand(ID_FILE_EXPORT_EXCEL);
    Frame()->RunCommand(ID_FILE_NEW);
    ASSERT_TRUE(WaitForFraming());
    prompts.ChooseFileNext(out.File("dev.xlsx"));
    Frame()->RunCommand(ID_FILE_IMPORT_EXCEL);
}

std::string FirstRecentFile()
{
    wxMenuItem* item = Frame()->GetMenuBar()->GetMenu(0)->FindChildItem(WxId(ID_FILE_MRU_FILE1));
    return item ? item->GetItemLabel().ToStdString() : std::string();
}

}  // namespace

TEST(SpreadsheetImport, AnImportedDeviceReopensFromTheRecentFilesWithItsGeometry)
{
    AppTree tree;
    TempFolder device;
    TempFolder out;
    for (const char* name : {"dfb.sol", "dfb1.layer", "dfb2.layer", "sub.inc"})
        device.Write(name, Fixture(name));
    ScriptedPrompts prompts;
    prompts.AllowUnscripted();  // the shipped libraries' remarks on the fixture's macros
    ASSERT_TRUE(StartApp(tree, "tessaron", {device.File("dfb.sol")}));
    PumpEvents();
    CTessaronDoc* doc = TestApp().GetDocument();
    ASSERT_EQ(g_nZSegCount, 2);
    prompts.ChooseFileNext(out.File("dfb.xlsx"));
    Frame()->RunCommand(ID_FILE_EXPORT_EXCEL);

    prompts.ChooseFileNext(out.File("dfb.xlsx"));
    CEventWatch watch;
    Frame()->RunCommand(ID_FILE_IMPORT_EXCEL);
    // The prompt comes at the next tick of the view's prompt timer.
    EXPECT_TRUE(watch.WaitForTimer(*Frame()->GetGL2dView()));
    EXPECT_EQ(doc->GetPathName(), out.File("dfb.sol"));
    // The prompt window goes on from "Create a new device or open..." as after an Open.
    ASSERT_NE(Frame()->GetGL2dView()->GetPromptDlg(), nullptr);
    EXPECT_EQ(Frame()->GetGL2dView()->GetPromptDlg()->GetCurrentPrompt(), 5);
    EXPECT_EQ(FirstRecentFile(), "&1 " + out.File("dfb.sol"));
    ASSERT_EQ(g_nZSegCount, 2);
    EXPECT_EQ(doc->m_ZSegments[1].m_Params.m_dZFrom, 10.0);
    EXPECT_EQ(doc->m_ZSegments[1].m_Params.m_dZTo, 25.0);

    // Closed (a new document), reopened from the recent-file list, saved and reopened.
    Frame()->RunCommand(ID_FILE_NEW);
    ASSERT_EQ(g_nZSegCount, 0);
    Frame()->RunCommand(ID_FILE_MRU_FILE1);
    PumpEvents();
    ASSERT_EQ(g_nZSegCount, 2);
    EXPECT_EQ(doc->GetPathName(), out.File("dfb.sol"));
    doc->SetModifiedFlag();
    Frame()->RunCommand(ID_FILE_SAVE);
    Frame()->RunCommand(ID_FILE_NEW);
    Frame()->RunCommand(ID_FILE_MRU_FILE1);
    PumpEvents();
    ASSERT_EQ(g_nZSegCount, 2);
    EXPECT_EQ(doc->m_ZSegments[0].m_Params.m_dZTo, 10.0);
    EXPECT_EQ(doc->m_ZSegments[1].m_Params.m_dZFrom, 10.0);
    EXPECT_EQ(doc->m_ZSegments[1].m_Params.m_dZTo, 25.0);
    EXPECT_EQ(doc->m_ZSegments[1].GetColumn(0).GetLayersInUse(), 2);
    StopApp();
}

// The device an import brings is framed as after an Open of the same device: in the layer
// builder the 2-D view shows it at the same place, whole, not two contact bars in a corner; in
// the 3-D editor the 2-D view frames the current z-segment and the 3-D camera stands at its start
// fitted to the device, after the import as after the Open (whose current z-segment is the first,
// the import's the last, so that the two frame different z-segments).
TEST(SpreadsheetImport, AnImportedDeviceIsFramedAsTheSameDeviceOnceOpened)
{
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3-D editor" : "layer builder");
        AppTree tree;
        TempFolder device;
        TempFolder out;
        for (const char* name : {"dfb.sol", "dfb1.layer", "dfb2.layer", "sub.inc"})
            device.Write(name, Fixture(name));
        ScriptedPrompts prompts;
        prompts.AllowUnscripted();  // the shipped libraries' remarks on the fixture's macros
        ASSERT_TRUE(StartApp(tree, threeD ? "tessaron" : "brenvik",
                             {threeD ? device.File("dfb.sol") : device.File("dfb1.layer")}));
        ASSERT_TRUE(WaitForFraming());
        CTessaronDoc* doc = TestApp().GetDocument();
        ASSERT_NO_FATAL_FAILURE(ExportAndImportAgain(prompts, out));
        ASSERT_EQ(doc->GetPathName(), out.File(threeD ? "dev.sol" : "dev.layer"))
            << ::testing::PrintToString(prompts.Texts());
        ASSERT_TRUE(WaitForFraming());
        const CClientRect imported = DeviceOnScreen(*doc);
        EXPECT_NEAR(FillOfView(imported), 0.8, 0.01);
        if (threeD)
            ExpectCameraAtItsStart();

        prompts.ChooseFileNext(doc->GetPathName());
        Frame()->RunCommand(ID_FILE_OPEN);
        ASSERT_TRUE(WaitForFraming());
        if (threeD) {
            EXPECT_NEAR(FillOfView(DeviceOnScreen(*doc)), 0.8, 0.01);
            ExpectCameraAtItsStart();
        } else {
            const CClientRect opened = DeviceOnScreen(*doc);
            EXPECT_NEAR(imported.left, opened.left, 1);
            EXPECT_NEAR(imported.right, opened.right, 1);
            EXPECT_NEAR(imported.top, opened.top, 1);
            EXPECT_NEAR(imported.bottom, opened.bottom, 1);
        }
        StopApp();
    }
}

// A device whose columns hold many thin layers (too many to stack a contact bar thick each within
// the view) is framed whole after an Open of its deck, after the import of its workbook and after
// an Open of the deck the import wrote, and the views show it the same way each time: the 2-D view
// at the same place, the 3-D camera at its start fitted to it. The 3-D view also frames the current
// z-segment, the first after an Open and the last after an import: with one z-segment the import
// shows the very picture of the Open, with three it differs by that frame (and the camera fitted to
// it) alone.
TEST(SpreadsheetImport, ADeviceOfManyThinLayersIsFramedAndDrawnAlikeAfterOpenAndImport)
{
    for (const int zSegments : {1, 3}) {
        SCOPED_TRACE(std::to_string(zSegments) + " z-segments");
        AppTree tree;
        TempFolder device;
        TempFolder out;
        const std::string deck = WriteThinLayerDeck(device, zSegments, 2, 120);
        ScriptedPrompts prompts;
        prompts.AllowUnscripted();  // the shipped libraries' remarks on the device's macros
        ASSERT_TRUE(StartApp(tree, "tessaron", {deck}));
        ASSERT_TRUE(WaitForFraming());
        CTessaronDoc* doc = TestApp().GetDocument();
        ASSERT_EQ(g_nZSegCount, zSegments);
        if (CPromptDlg* prompt = Frame()->GetGL2dView()->GetPromptDlg()) prompt->Hide();
        const CClientRect opened = DeviceOnScreen(*doc);
        ExpectFramed(opened);
        ExpectCameraAtItsStart();
        const CViewPictures openedPictures = ShownPictures();
        ASSERT_NO_FATAL_FAILURE(ExportAndImportAgain(prompts, out));
        ASSERT_EQ(doc->GetPathName(), out.File("dev.sol"));
        ASSERT_EQ(g_nZSegCount, zSegments);
        ASSERT_TRUE(WaitForFraming());
        const CClientRect imported = DeviceOnScreen(*doc);
        ExpectFramed(imported);
        ExpectCameraAtItsStart();
        const CViewPictures importedPictures = ShownPictures();

        prompts.ChooseFileNext(doc->GetPathName());
        Frame()->RunCommand(ID_FILE_OPEN);
        ASSERT_TRUE(WaitForFraming());
        ASSERT_EQ(g_nZSegCount, zSegments);
        const CClientRect reopened = DeviceOnScreen(*doc);
        ExpectFramed(reopened);
        ExpectCameraAtItsStart();
        const CViewPictures reopenedPictures = ShownPictures();
        for (const CClientRect& rect : {imported, reopened}) {
            EXPECT_NEAR(rect.left, opened.left, 1);
            EXPECT_NEAR(rect.right, opened.right, 1);
            EXPECT_NEAR(rect.top, opened.top, 1);
            EXPECT_NEAR(rect.bottom, opened.bottom, 1);
        }
        for (const CViewPictures* pictures : {&importedPictures, &reopenedPictures})
            EXPECT_LT(ShareDiffering(openedPictures.view2d, pictures->view2d), 0.01);
        EXPECT_LT(ShareDiffering(openedPictures.view3d, reopenedPictures.view3d), 0.01);
        if (zSegments == 1)
            EXPECT_LT(ShareDiffering(openedPictures.view3d, importedPictures.view3d), 0.01);
        StopApp();
    }
}

// While an import asks whether to overwrite a file, the device stays on screen: the frame keeps
// its title and the 2-D view its picture; the refused import gives the device back whole.
TEST(SpreadsheetImport, TheDeviceStaysOnScreenWhileTheImportAsks)
{
    AppTree tree;
    TempFolder device;
    TempFolder out;
    for (const char* name : {"dfb.sol", "dfb1.layer", "dfb2.layer", "sub.inc"})
        device.Write(name, Fixture(name));
    OverwriteRefusingPrompts prompts;
    ASSERT_TRUE(StartApp(tree, "tessaron", {device.File("dfb.sol")}));
    ASSERT_TRUE(WaitForFraming());
    CTessaronDoc* doc = TestApp().GetDocument();
    prompts.files = {out.File("dev.xlsx")};
    Frame()->RunCommand(ID_FILE_EXPORT_EXCEL);
    // A deck of an earlier import that the next one would overwrite.
    out.Write("dev.sol", Fixture("dfb.sol"));
    PumpEvents();
    const std::string title = Frame()->GetTitle().ToStdString();
    ASSERT_NE(title.find("dfb"), std::string::npos);
    ASSERT_TRUE(WaitForRepaint(*Frame()->GetGL2dView()));
    const CPanePicture before = PanePicture(Frame()->GetGL2dView());

    prompts.files = {out.File("dev.xlsx")};
    Frame()->RunCommand(ID_FILE_IMPORT_EXCEL);
    ASSERT_EQ(prompts.questions, 1);
    EXPECT_EQ(prompts.titleDuringQuestion, title);
    EXPECT_LT(ShareDiffering(before, prompts.pictureDuringQuestion), 0.01);
    // Refused: the device is back, under its name, and drawn as before.
    EXPECT_EQ(doc->GetPathName(), device.File("dfb.sol"));
    ASSERT_EQ(g_nZSegCount, 2);
    PumpEvents();
    EXPECT_EQ(Frame()->GetTitle().ToStdString(), title);
    ASSERT_TRUE(WaitForRepaint(*Frame()->GetGL2dView()));
    EXPECT_LT(ShareDiffering(before, PanePicture(Frame()->GetGL2dView())), 0.01);
    StopApp();
}
