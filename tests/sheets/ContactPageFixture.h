#pragma once
// The contact page as a user meets it: a ".layer" file opened by the document, a layer selected,
// Modify Layer run with the real sheet logic, the Contact page shown in a grid window for tests,
// the user's acts on the page, then the sheet's OK (which leaves the page first). The document
// then takes the sheet's result as after any Modify Layer, and the file can be saved. The other
// commands that run the sheet run it the same way (QueueSheet), with the Material page and the
// z-segment page shown as a user meets them.

#include "FakeGridWindow.h"
#include "MaterialDialogsScript.h"
#include "sheets/DataExchange.h"
#include "sheets/General.h"
#include "sheets/LayerSheetWindow.h"
#include "support/FakeDialogControls.h"
#include "support/DocFixture.h"
#include "support/FakeSheetRunner.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileHarness.h"

#include <functional>
#include <string>

// A sheet window whose active page is the Contact page while it is shown (committing it leaves it),
// or the z-segment page shown in boxes a test types into (committing it reads them).
class ContactSheetWindow : public ILayerSheetWindow {
public:
    bool CommitActivePage() override
    {
        if (zsegmentPage) {
            CDataExchange dx(boxes, true);
            zsegmentPage->DoDataExchange(dx);
            return !dx.Failed();
        }
        return !contactActive || page->OnKillActive();
    }
    bool ReadPage(int) override { return true; }
    void RefreshPage(int) override {}
    void ActivatePage(int pageIndex, int) override { activated.push_back(pageIndex); }
    int RunVcselTypeExistsDlg() override { return IDCANCEL; }
    void EndOk() override { ++closed; }

    CLayerContact* page = nullptr;
    bool contactActive = false;
    CZSegmentPage* zsegmentPage = nullptr;
    FakeDialogControls boxes;
    std::vector<int> activated;
    int closed = 0;
};

class ContactPageFixture : public DocFixture {
public:
    // The fixture device's text.
    static std::string FixtureText();

protected:
    ContactPageFixture();

    // Writes the text as "device.layer" and opens it in the given mode.
    void Open(const std::string& text, bool threeD);
    // In the 3-D editor after Open: New z-segment after the current one, made from the text
    // (written as "<name>.layer") through the position dialog, from the end of the current one to
    // `length` beyond; it becomes current.
    void AddZSegment(const std::string& name, const std::string& text, double length = 1.0);
    // Modify Layer on (column, row) of the current z-segment: `user` acts on the shown Contact page (when `showContact`);
    // then OK is pressed as often as `okPresses` says while the sheet stays open (the last press
    // that does not close it is followed by Cancel). True when the sheet was accepted.
    using User = std::function<void(CGeneral&, CLayerContact&)>;
    bool Modify(int column, int row, const User& user, bool showContact = true, int okPresses = 1);
    // The next sheet the document runs is the real one: `user` acts on it, then OK is pressed once;
    // `accepted` (when given) tells whether the sheet closed through it.
    void QueueSheet(const std::function<void(CGeneral&)>& user, bool* accepted = nullptr);
    // The z-segment page shown in the window's boxes.
    CZSegmentPage& ShowZSegmentPage(CGeneral& sheet);
    // Saves through the document; the bytes of the saved file.
    std::string Save();
    // The bytes the ".layer" writer gives z-segment zseg (from 0) as its file.
    std::string ZSegmentFile(int zseg);
    // The Material page shown, its dialogs run by `dialogs`.
    CLayerBulkActive& ShowMaterial(CGeneral& sheet);
    // The messages shown, without the 3-D editor's note on saving a ".layer" file.
    std::vector<std::string> Messages() const;

    // Edits as the grid's in-place editor ends them.
    static void Type(CLayerContact& page, int row, int col, const std::string& text);
    static void Focus(CLayerContact& page, int row, int col);
    static std::string Cell(const CLayerContact& page, int row, int col);
    const CColumnContacts& Ranges(int column = 0) { return Seg(0).GetColumn(column).m_Contacts; }
    const std::vector<CContactRec>& SideContactsOf(int row);

    LayerFileHarness harness;
    FakeSheetRunner runner;
    MaterialDialogsScript dialogs;
    ContactSheetWindow window;
    FakeGridWindow gridWindow;
    TempFolder folder;
    std::string path;
};
