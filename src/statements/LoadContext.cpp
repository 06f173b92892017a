/*
 * Resets the numbering state that a numbered load leaves behind, and opens files for loading,
 * preferring a pending file's prepared bytes over the disk.
 */
#include "statements/LoadContext.h"

#include "platform/Archive.h"
#include "platform/FileTransaction.h"

#include <utility>

void CLoadContext::Reset()
{
    m_nLineCounter = 0;
    m_Includes.clear();
    m_strIncludeFolder.clear();
}

bool CLoadContext::OpenForLoad(CArchive& archive, const std::string& path) const
{
    std::string bytes;
    // A pending path whose prepared bytes cannot be read falls through to the file on the disk,
    // opened with the kMaxLayerFileBytes bound.
    if (IsPending(path) && m_pPendingFiles->Read(path, bytes)) {
        archive.OpenLoadFromMemory(std::move(bytes), path);
        return true;
    }
    return archive.OpenLoad(path, kMaxLayerFileBytes);
}

bool CLoadContext::IsPending(const std::string& path) const
{
    return m_pPendingFiles && m_pPendingFiles->IsStaged(path);
}
