/*
 * Drives the document and the layer sheet the way a user would: Open writes a ".layer" text into
 * the temporary folder and opens it, and Modify or QueueSheet registers a handler on the fake
 * runner that the document's command then calls. Inside that handler a real CGeneral is built from
 * the document's request and set up through the fixture's window and grid window. The test's
 * callback acts on it, OK is pressed, and whether OK closed the sheet is returned. Save and
 * ZSegmentFile read back the bytes the document wrote, and Messages lists the prompts it recorded.
 */
#include "ContactPageFixture.h"

#include "platform/NumberText.h"
#include "support/FileBytes.h"
#include "textfiles/LayerParamFlags.h"

ContactPageFixture::ContactPageFixture()
{
    FillLayerParamFlags();
    doc().SetMacroList(&harness.macros);
}

std::string ContactPageFixture::FixtureText()
{
    return FileBytes(std::string(TESSARON_FIXTURES) + "/layer/contacts_full.layer");
}

void ContactPageFixture::Open(const std::string& text, bool threeD)
{
    // The mode is set before OnOpenDocument, so the file is read in that mode, and `path` is the
    // file that Save later writes and reads back.
    app.mode3d = threeD;
    path = folder.Write("device.layer", text);
    ASSERT_TRUE(doc().OnOpenDocument(path));
}

void ContactPageFixture::AddZSegment(const std::string& name, const std::string& text, double length)
{
    const std::string file = folder.Write(name + ".layer", text);
    // The new z-segment starts where the current one ends: if the current one ends at 3.0 and
    // `length` is 1.0, the position dialog is answered with 3.0 to 4.0 and the file.
    const double end = doc().GetCurrentZSegment()->m_Params.m_dZTo;
    runner.AcceptNextPosition(end, end + length, file);
    doc().OnNewZsegment();
}

std::string ContactPageFixture::ZSegmentFile(int zseg)
{
    // Each z-segment gets its own file, for example "written0.layer" for z-segment 0, so earlier
    // results are not overwritten.
    const std::string file = folder.File(StrFormat("written%d.layer", zseg));
    EXPECT_TRUE(doc().SaveZsegmentLayerFile(zseg, file));
    return FileBytes(file);
}

void ContactPageFixture::QueueSheet(const std::function<void(CGeneral&)>& user, bool* accepted)
{
    runner.OnNextSheet([this, user, accepted](LayerSheetRequest& request) {
        CGeneral sheet(doc(), request);
        sheet.SetWindow(&window);
        sheet.OnInitDialog();
        if (user)
            user(sheet);
        const bool closed = sheet.OnOkPressed();
        // The sheet is a local of this handler, so the window must stop pointing at its page
        // before it goes away; a later CommitActivePage would otherwise read a page that no longer
        // exists.
        window.zsegmentPage = nullptr;
        if (accepted)
            *accepted = closed;
        return closed;
    });
}

CZSegmentPage& ContactPageFixture::ShowZSegmentPage(CGeneral& sheet)
{
    CZSegmentPage& page = sheet.m_ZSegmentPage;
    page.MarkInitialised();
    page.OnInitPage();
    window.zsegmentPage = &page;
    // Showing (false) writes the page's values into `boxes`; a test edits them there, and
    // CommitActivePage reads them back with a reading exchange.
    CDataExchange show(window.boxes, false);
    page.DoDataExchange(show);
    return page;
}

CLayerBulkActive& ContactPageFixture::ShowMaterial(CGeneral& sheet)
{
    CLayerBulkActive& page = sheet.m_MaterialPage;
    page.MarkInitialised();
    page.SetDialogs(&dialogs);
    page.OnInitPage();
    return page;
}

bool ContactPageFixture::Modify(int column, int row, const User& user, bool showContact, int okPresses)
{
    // The current z-segment is selected as g_nCurZSeg minus one.
    doc().SetSelection(g_nCurZSeg - 1, column, row);
    bool accepted = false;
    // The handler captures locals by reference, including `accepted`, so it must run inside
    // OnLayerModify below, before this function returns.
    runner.OnNextSheet([&](LayerSheetRequest& request) {
        CGeneral sheet(doc(), request);
        sheet.SetWindow(&window);
        sheet.OnInitDialog();
        CLayerContact& page = sheet.m_ContactPage;
        window.page = &page;
        window.contactActive = showContact;
        // When the page is not shown, it is neither initialised nor given the grid window, and
        // `contactActive` stays false, so committing does not call OnKillActive on it.
        if (showContact) {
            page.MarkInitialised();
            page.Grid().AttachWindow(&gridWindow);
            page.OnInitDialog();
        }
        if (user)
            user(sheet, page);
        // Presses stop at the first one that closes the sheet; with `okPresses` at 0 none is made
        // and false is returned.
        for (int press = 0; press < okPresses && !accepted; ++press)
            accepted = sheet.OnOkPressed();
        // The grid window is detached before the page is destroyed with the sheet.
        page.Grid().AttachWindow(nullptr);
        window.page = nullptr;
        return accepted;
    });
    doc().OnLayerModify();
    return accepted;
}

namespace {

const char kSaveTypeNote[] = " Now your save type is layer. \nYou can use save as menu to save as sol type!";

}  // namespace

std::string ContactPageFixture::Save()
{
    // In the 3-D editor, saving shows a note about the save type, which is answered here; Messages
    // later leaves that note out.
    if (app.mode3d)
        prompts.AnswerNext(IDOK);
    // The flag is set so that OnFileSave writes even when no edit was made.
    doc().SetModifiedFlag();
    EXPECT_TRUE(doc().OnFileSave());
    return FileBytes(path);
}

void ContactPageFixture::Type(CLayerContact& page, int row, int col, const std::string& text)
{
    page.Grid().OnEndInPlaceEdit(row, col, text);
}

void ContactPageFixture::Focus(CLayerContact& page, int row, int col) { page.Grid().SetFocusCell(row, col); }

std::string ContactPageFixture::Cell(const CLayerContact& page, int row, int col)
{
    return page.Grid().GetItemText(row, col);
}

const std::vector<CContactRec>& ContactPageFixture::SideContactsOf(int row)
{
    // A static empty list, so the returned reference stays valid when no group has the row.
    static const std::vector<CContactRec> none;
    for (const CContactList& group : Seg(0).m_SideContacts)
        if (group.m_nRow == row)
            return group.m_Contacts;
    return none;
}

std::vector<std::string> ContactPageFixture::Messages() const
{
    std::vector<std::string> texts;
    for (const std::string& text : prompts.Texts())
        if (text != kSaveTypeNote)
            texts.push_back(text);
    return texts;
}
