/*
 * Sends every application call through one pointer: AppServices returns the installed service, or
 * else a static default that reports 3-D mode and ignores the macro and recent-file calls.
 * CWaitCursor pairs the service's Begin and End wait-cursor calls with its own lifetime.
 */
#include "platform/AppServices.h"

namespace {

class NoAppServices : public IAppServices {
public:
    bool Is3dMode() const override { return true; }
    void ClearLayerMacros() override {}
    void LoadLayerMacros(const std::string&) override {}
    void LoadLayerMacrosOf(const std::string&, const CKeywordLineList&) override {}
    void AddToRecentFileList(const std::string&) override {}
};

NoAppServices g_noAppServices;
IAppServices* g_appServices = nullptr;

}  // namespace

IAppServices& AppServices() { return g_appServices ? *g_appServices : g_noAppServices; }

void SetAppServices(IAppServices* services) { g_appServices = services; }

CWaitCursor::CWaitCursor() { AppServices().BeginWaitCursor(); }

// The service is looked up again here, as it is at construction.
CWaitCursor::~CWaitCursor() { AppServices().EndWaitCursor(); }
