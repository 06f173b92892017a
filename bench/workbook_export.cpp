// File > Export Excel of the largest device (40 z-segments of 20 columns x 500 layers) in the 3-D
// editor, as the user runs it: the device's deck is opened as File > Open opens it, and the
// document's command writes the workbook through the file dialog's answer. Against, in the same
// run, writing that device's ".layer" files (one per z-segment, as a deck save writes them).
// Prints the median time of each and the export as a multiple of the files; the peak resident
// memory of the first export after the opening above the opened device, and what the export left
// resident after it; and, as the measure of what one sheet needs, the same first export of the
// deck of one such z-segment, with the whole export's peak as a multiple of it.

#include "CommandIds.h"
#include "DocumentBenchSupport.h"
#include "PeakMemory.h"
#include "platform/TempFolder.h"
#include "platform/UserPrompts.h"
#include "spreadsheet/WorkbookExportService.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kZSegments = 40;
constexpr int kColumns = 20;
constexpr int kLayers = 500;
constexpr int kRepetitions = 3;

// The user: the save dialog is answered with the workbook's path; a message is printed (the bench
// device asks nothing) and answered with its first button.
class BenchExportUser : public IUserPrompts {
public:
    std::string workbook;
    int MessageBox(const std::string& text, const std::string&, unsigned type) override
    {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    bool FileDialog(FileDialogRequest& request) override
    {
        request.chosenPaths = {workbook};
        return true;
    }
};

// The memory of a first export after an opening, in MB.
struct ExportMemory {
    double peak = 0.0;      // above the opened device
    double retained = 0.0;  // resident after the export above the opened device
};

// Opens the deck in a document of its own and runs File > Export Excel on it once.
ExportMemory FirstExportOf(const std::string& deck, const std::string& workbook, BenchExportUser& user)
{
    ResetProcessState();
    CWorkbookExportService service;
    CTessaronDoc doc;
    doc.SetWorkbookExporter(&service);
    if (!doc.OnOpenDocument(deck))
        std::fprintf(stderr, "%s did not open\n", deck.c_str());
    user.workbook = workbook;
    ExportMemory memory;
    malloc_trim(0);
    const double opened = StatusKb("VmRSS");
    memory.peak = PeakMbOf([&] { doc.OnCommand(ID_FILE_EXPORT_EXCEL); });
    malloc_trim(0);
    memory.retained = (StatusKb("VmRSS") - opened) / 1024.0;
    return memory;
}

}  // namespace

int main()
{
    BenchBuilderApp app(true);  // Export Excel belongs to the 3-D editor
    BenchExportUser user;
    SetUserPrompts(&user);
    SetMessageBoxCaption("bench");
    CTempFolder folder;
    if (!folder.Create("workbook-bench")) {
        std::fprintf(stderr, "no scratch folder: %s\n", folder.ErrorText().c_str());
        return 1;
    }
    auto file = [&](const std::string& name) { return folder.Path() + name; };
    if (!WriteBenchDeck(file("device.sol"), kZSegments, kColumns, kLayers) ||
        !WriteBenchDeck(file("sheet.sol"), 1, kColumns, kLayers)) {
        std::fprintf(stderr, "the bench decks were not written\n");
        return 1;
    }

    // Memory first, each in a fresh document, before any timing has warmed anything up.
    const ExportMemory sheet = FirstExportOf(file("sheet.sol"), file("sheet.xlsx"), user);
    const ExportMemory whole = FirstExportOf(file("device.sol"), file("device.xlsx"), user);

    ResetProcessState();
    CWorkbookExportService service;
    CTessaronDoc doc;
    doc.SetWorkbookExporter(&service);
    doc.OnOpenDocument(file("device.sol"));
    user.workbook = file("device.xlsx");
    auto writeLayerFiles = [&] {
        for (int z = 0; z < kZSegments; ++z)
            if (!doc.SaveZsegmentLayerFile(z, file("z" + std::to_string(z + 1) + ".layer")))
                std::fprintf(stderr, "z-segment %d was not written\n", z + 1);
    };
    auto exportWorkbook = [&] { doc.OnCommand(ID_FILE_EXPORT_EXCEL); };
    const double exportMs = MedianMs(kRepetitions, exportWorkbook);
    const double layerMs = MedianMs(kRepetitions, writeLayerFiles);
    SetUserPrompts(nullptr);

    std::printf("device: %d z-segments x %d columns x %d layers, opened from its deck\n", kZSegments, kColumns,
                kLayers);
    std::printf("%-24s %10.0f ms\n", ".layer files", layerMs);
    std::printf("%-24s %10.0f ms  peak memory +%8.1f MB  left resident +%8.1f MB\n", "File > Export Excel", exportMs,
                whole.peak, whole.retained);
    std::printf("%-24s %10s     peak memory +%8.1f MB  left resident +%8.1f MB\n", "one sheet's export", "",
                sheet.peak, sheet.retained);
    std::printf("export / .layer files: %.1f x time\n", exportMs / layerMs);
    std::printf("export memory above the opened device / one sheet's export: %.1f x\n",
                sheet.peak > 0 ? whole.peak / sheet.peak : 0.0);
    return 0;
}
