// The open's check of arbitrary text as a ".layer" file: the text is loaded and read into a device,
// the device is written back as the writer's statements and paired with the loaded ones, as an
// open does first; the statements are then merged into the text a save writes, which is loaded
// again and paired with the loaded ones, as an open does when the first pairing finds a difference.
// Both pairings must end on any input, every statement they name must be one of the text's, and a
// text the first pairing finds read as written must be one in which the second names nothing. The
// first pairing made a row at a time, as the open makes it, must answer only where the whole one
// does, and the writer's parts must be its whole list.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzLayerFiles.h"
#include "model/ZSegment.h"
#include "platform/Archive.h"
#include "platform/UserPrompts.h"
#include "support/QuietPrompts.h"
#include "statements/KeywordLineList.h"
#include "textfiles/ChangedStatements.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/LayerFileUpdater.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/LayerStatementWriter.h"
#include "textfiles/MacroLibrary.h"
#include "textfiles/ReadAsWrittenCheck.h"

namespace {

// A named statement outside the loaded text is a fault of the pairing: stop where it shows.
void ExpectNamedAmong(const std::vector<CChangedStatement>& named, const CKeywordLineList& loaded)
{
    for (const CChangedStatement& statement : named)
        if (statement.m_nIndex < 0 || statement.m_nIndex >= loaded.GetCount() || statement.m_strReason.empty())
            std::abort();
}

bool SameStatements(const CKeywordLineList& a, const CKeywordLineList& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        if (a[i].m_strKeyword != b[i].m_strKeyword || a[i].m_params.size() != b[i].m_params.size())
            return false;
        for (std::size_t k = 0; k < a[i].m_params.size(); ++k)
            if (a[i].m_params[k].m_strName != b[i].m_params[k].m_strName ||
                a[i].m_params[k].m_strValue != b[i].m_params[k].m_strValue)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QuietPrompts prompts;
    SetUserPrompts(&prompts);
    CMacroList* macros = SavingDriverMacroList();

    std::vector<CZSegment> zsegs(1);
    CKeywordLineList lines;
    CKeywordLineList copy;
    std::vector<CVcselSection> sections;
    CLayerFileContext ctx{zsegs, 1, lines, &copy, sections, *macros};

    LoadFuzzLayerText(lines, std::string(reinterpret_cast<const char*>(data), size));
    const CKeywordLineList loaded = lines;
    copy = lines;
    if (CLayerStatementReader(ctx).ReadLayerStatements(0) == 0)
        return 0;
    lines.RemoveAll();
    CLayerStatementWriter(ctx).WriteLayerStatements(0);
    const CKeywordLineList written = lines;
    CKeywordLineList fresh = lines;
    const bool readAsWritten = CChangedStatements::ReadAsWritten(loaded, fresh, macros);

    fresh = lines;
    CLayerFileUpdater updater;
    updater.SetPath(std::string(kFuzzFolder) + "output.layer");
    updater.SetMacroList(macros);
    CKeywordLineList result;
    updater.Update(loaded, fresh, result);
    CKeywordLineList saved;
    LoadFuzzLayerText(saved, result.StoreRawText());
    const std::vector<CChangedStatement> named = CChangedStatements::Find(loaded, saved, macros);
    ExpectNamedAmong(named, loaded);
    // The quick comparison stands for the whole one only when it is sound: a text it passes must
    // be one whose save changes nothing.
    if (readAsWritten && !named.empty())
        std::abort();

    CReadAsWrittenCheck byRows(loaded, macros);
    CKeywordLineList joined;
    lines.RemoveAll();
    CLayerStatementWriter writer(ctx);
    writer.SetPartSink([&](CKeywordLineList& part) {
        joined.m_lines.insert(joined.m_lines.end(), part.m_lines.begin(), part.m_lines.end());
        byRows.Take(part);
        return true;
    });
    writer.WriteLayerStatements(0);
    if (!SameStatements(joined, written) || (byRows.ReadAsWritten() && !readAsWritten))
        std::abort();
    return 0;
}
