#pragma once
// An application for tests: a chosen mode and installation root, and a record of the macro,
// recent-file and wait-cursor calls. Given a macro list (DeriveFileMacros), it also keeps the
// macros of the open file in it as the program does: derived from each file the document loads,
// dropped when the document clears them.
// Installs itself for its lifetime.

#include "platform/AppServices.h"
#include "textfiles/MacroLibrary.h"
#include "textfiles/MacroList.h"

#include <string>
#include <vector>

class FakeAppServices : public IAppServices {
public:
    explicit FakeAppServices(bool threeD = true) : mode3d(threeD) { SetAppServices(this); }
    ~FakeAppServices() override { SetAppServices(nullptr); }

    bool Is3dMode() const override { return mode3d; }
    void ClearLayerMacros() override
    {
        calls.push_back("ClearLayerMacros");
        if (m_pMacros)
            *m_pMacros = m_libraryMacros;
        m_fileMacros.GetMacroList().RemoveAll();
    }
    void LoadLayerMacros(const std::string& path) override
    {
        calls.push_back("LoadLayerMacros " + path);
        if (!m_pMacros)
            return;
        m_fileMacros.SetApplicationMacros(m_pMacros);
        m_fileMacros.LoadFromLayerFile(path);
        m_pMacros->AddAll(m_fileMacros.GetMacroList());
    }
    void LoadLayerMacrosOf(const std::string& path, const CKeywordLineList& statements) override
    {
        calls.push_back("LoadLayerMacros " + path);
        if (!m_pMacros)
            return;
        m_fileMacros.SetApplicationMacros(m_pMacros);
        m_fileMacros.LoadFromLayerStatements(path, statements);
        m_pMacros->AddAll(m_fileMacros.GetMacroList());
    }
    bool IsFileMacro(const std::string& name) override
    {
        return m_pMacros && m_fileMacros.GetMacroList().FindDefinition(name) && !m_libraryMacros.FindDefinition(name);
    }
    // From now on the macros of the files the document loads go into the list, after what it holds
    // now (the libraries the program starts with).
    void DeriveFileMacros(CMacroList& macros)
    {
        m_pMacros = &macros;
        m_libraryMacros = macros;
    }
    void AddToRecentFileList(const std::string& path) override { recentFiles.push_back(path); }
    std::string GetProgramFolder() const override { return programFolder; }
    std::string GetInstallRoot() const override { return installRoot; }
    void BeginWaitCursor() override { calls.push_back("BeginWaitCursor"); }
    void EndWaitCursor() override { calls.push_back("EndWaitCursor"); }

    bool mode3d;
    std::string installRoot;
    std::vector<std::string> calls;
    std::vector<std::string> recentFiles;
    std::string programFolder;

private:
    CMacroList* m_pMacros = nullptr;
    CMacroList m_libraryMacros;
    CMacroLibrary m_fileMacros;
};
