// Reading a workbook that holds as many cells as a workbook may (a sheet of number cells after
// another, each written with the 17 digits a spreadsheet program gives a double such as
// 0.1 + 0.2, 5.9 million cells in 40 sheets, a package of a few MB), as File > Import Excel
// reads it: the reading alone and the whole import, each refused or not by the reader's budget.
// Against, in the same run, reading the workbook of the largest device (40 z-segments of 20
// columns x 500 layers, as the export writes it), which the budget is made to let through. Prints
// the median time and the peak resident memory of each above what was resident before it (each
// measured in a process of its own), and the
// crafted reading as a multiple of the device's: the budget bounds the memory of any reading, not
// only its cells.

#include "DocumentBenchSupport.h"
#include "PeakMemory.h"
#include "platform/TempFolder.h"
#include "platform/UserPrompts.h"
#include "spreadsheet/ExcelExporter.h"
#include "spreadsheet/ExcelImporter.h"
#include "spreadsheet/ExcelWorkbook.h"

#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 3;
// 40 sheets of 4900 rows of 30 number cells: 5.88 million cells, within the reader's cell limit.
constexpr int kSheets = 40;
constexpr int kRows = 4900;
constexpr int kColumns = 30;

double MedianMs(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i <= kRepetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (i > 0)
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string ColumnLetters(int column)
{
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// The package of the crafted workbook; false when libzip refuses.
bool WriteNumberWorkbook(const std::string& path)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    std::vector<std::string> parts;  // libzip reads them when the package is closed
    auto add = [&](const std::string& name, std::string bytes) {
        parts.push_back(std::move(bytes));
        zip_source_t* source = zip_source_buffer(zip, parts.back().data(), parts.back().size(), 0);
        return source && zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) >= 0;
    };
    parts.reserve(kSheets + 2);
    std::string book = "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int s = 1; s <= kSheets; ++s) {
        book += "<sheet name=\"Sheet" + std::to_string(s) + "\" sheetId=\"" + std::to_string(s) + "\" r:id=\"rId" +
                std::to_string(s) + "\"/>";
        rels += "<Relationship Id=\"rId" + std::to_string(s) +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" + std::to_string(s) + ".xml\"/>";
    }
    bool ok = add("xl/workbook.xml", book + "</sheets></workbook>") &&
              add("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    std::vector<std::string> letters;
    for (int c = 0; c < kColumns; ++c)
        letters.push_back(ColumnLetters(c));
    for (int s = 1; ok && s <= kSheets; ++s) {
        std::string sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        for (int r = 1; r <= kRows; ++r) {
            const std::string row = std::to_string(r);
            sheet += "<row r=\"" + row + "\">";
            for (int c = 0; c < kColumns; ++c)
                sheet += "<c r=\"" + letters[static_cast<std::size_t>(c)] + row + "\"><v>0.3000000000000000" +
                         std::to_string((r * 7 + c * 13 + s) % 10) + "</v></c>";
            sheet += "</row>";
        }
        ok = add("xl/worksheets/sheet" + std::to_string(s) + ".xml", sheet + "</sheetData></worksheet>");
    }
    if (!ok) {
        zip_discard(zip);
        return false;
    }
    return zip_close(zip) == 0;
}

// PeakMbOf of the work in a child process of its own, so that memory an earlier measure freed but
// kept resident does not hide the work's own.
double PeakMbInChild(const std::function<void()>& work, std::string& outcome)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1.0;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const double peak = PeakMbOf(work);
        char text[600];
        const int size = std::snprintf(text, sizeof text, "%f %s", peak, outcome.c_str());
        if (write(channel[1], text, static_cast<std::size_t>(std::max(size, 0))) < 0)
            _exit(1);
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::size_t blank = text.find(' ');
    outcome = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    return std::atof(text.c_str());
}

}  // namespace

int main()
{
    BenchBuilderApp app;
    SetMessageBoxCaption("bench");
    CTempFolder folder;
    if (!folder.Create("workbook-budget-bench")) {
        std::fprintf(stderr, "no scratch folder: %s\n", folder.ErrorText().c_str());
        return 1;
    }
    const std::string device = folder.Path() + "device.xlsx";
    {
        CTessaronDoc doc;
        BuildBenchDevice(doc, 40, 20, 500);
        CExcelExporter exporter(true, &doc);
        if (!exporter.Export(device, false)) {
            std::fprintf(stderr, "the device's workbook was not written\n");
            return 1;
        }
    }
    const std::string crafted = folder.Path() + "numbers.xlsx";
    if (!WriteNumberWorkbook(crafted)) {
        std::fprintf(stderr, "the crafted workbook was not written\n");
        return 1;
    }

    std::string outcome;
    auto read = [&](const std::string& path) {
        return [&outcome, path] {
            CExcelWorkbook workbook;
            outcome = workbook.Open(path) ? std::string("read whole") : "refused: " + workbook.ErrorText();
        };
    };
    auto import = [&] {
        CTessaronDoc doc;
        doc.SetMacroList(&ProgramMacros());
        doc.m_ZSegments.assign(CTessaronDoc::kZSegmentRecords, CZSegment());
        CExcelImporter importer(true);
        importer.SetDocument(&doc);
        importer.Import(crafted);
    };

    const double devicePeak = PeakMbInChild(read(device), outcome);
    const std::string deviceOutcome = outcome;
    const double craftedPeak = PeakMbInChild(read(crafted), outcome);
    const std::string craftedOutcome = outcome;
    const double importPeak = PeakMbInChild(import, outcome);
    const double deviceMs = MedianMs(read(device));
    const double craftedMs = MedianMs(read(crafted));
    const double importMs = MedianMs(import);

    std::printf("crafted workbook: %d sheets x %d rows x %d number cells (%.2f million cells)\n", kSheets, kRows,
                kColumns, kSheets * double(kRows) * kColumns / 1e6);
    std::printf("%-34s %8.0f ms  peak memory +%8.1f MB  (%s)\n", "read the largest device's workbook", deviceMs,
                devicePeak, deviceOutcome.c_str());
    std::printf("%-34s %8.0f ms  peak memory +%8.1f MB  (%s)\n", "read the crafted workbook", craftedMs, craftedPeak,
                craftedOutcome.c_str());
    std::printf("%-34s %8.0f ms  peak memory +%8.1f MB\n", "import the crafted workbook", importMs, importPeak);
    std::printf("crafted / device reading: %.1f x time, %.1f x memory; import: %.1f x time, %.1f x memory\n",
                craftedMs / deviceMs, devicePeak > 0 ? craftedPeak / devicePeak : 0.0, importMs / deviceMs,
                devicePeak > 0 ? importPeak / devicePeak : 0.0);
    return 0;
}
