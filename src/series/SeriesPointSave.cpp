/*
 * Names and writes the layer files of the z-segments a series point changed. SaveInto asks
 * FileNameOf for each z-segment's name, has the document save it into the folder, and stops at the
 * first failure.
 */
#include "series/SeriesPointSave.h"

#include "document/TessaronDoc.h"
#include "platform/Path.h"

std::string CSeriesPointSave::FileNameOf(const CTessaronDoc& doc, int zseg, const std::string& rootPath)
{
    if (zseg >= 0 && zseg < static_cast<int>(doc.m_ZSegments.size())) {
        const std::string& own = doc.m_ZSegments[static_cast<std::size_t>(zseg)].m_strLayerFile;
        if (!own.empty())
            return PathFileName(own);
    }
    if (zseg == 0 && PathNamesKind(PathFileName(rootPath), ".layer"))
        return PathFileName(rootPath);
    // A root named "dev.sim.x" has the title "dev", so z-segment 0 becomes "dev.layer" and
    // z-segment 2 becomes "dev_3.layer".
    std::string title = PathFileName(rootPath);
    title = title.substr(0, title.find('.'));
    return zseg == 0 ? title + ".layer" : title + "_" + std::to_string(zseg + 1) + ".layer";
}

bool CSeriesPointSave::SaveInto(CTessaronDoc& doc, const std::vector<int>& zsegs, const std::string& folder,
                                const std::string& rootPath, std::string& file, std::string& reason)
{
    for (int zseg : zsegs) {
        file = FileNameOf(doc, zseg, rootPath);
        if (!doc.SaveZsegmentLayerFile(zseg, folder + file)) {
            // file keeps the name that failed. The document's own error is used when it gave one.
            reason = doc.GetWriteError().empty() ? std::string("cannt write layer file!") : doc.GetWriteError();
            return false;
        }
    }
    return true;
}
