/*
 * A prompt service that shows nothing answers every box as if it were closed at once;
 * CPromptsHeldBack installs it for as long as it lives.
 */
#include "platform/PromptsHeldBack.h"

namespace {

class CSilentPrompts : public IUserPrompts {
public:
    int MessageBox(const std::string&, const std::string&, unsigned type) override
    {
        // Only the button-group bits decide the answer: Cancel where offered, else No, else Abort,
        // and OK for anything else.
        switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL: return IDCANCEL;
        case MB_YESNO: return IDNO;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        default: return IDOK;
        }
    }
    bool FileDialog(FileDialogRequest&) override { return false; }
};

CSilentPrompts g_silentPrompts;

}  // namespace

// The earlier service is taken before the silent one replaces it, so the destructor can put it
// back.
CPromptsHeldBack::CPromptsHeldBack() : m_before(UserPrompts()) { SetUserPrompts(&g_silentPrompts); }

CPromptsHeldBack::~CPromptsHeldBack() { SetUserPrompts(&m_before); }
