// The memory and time of File > Import Excel for workbooks at the edge of the reader's budget,
// each imported in a process of its own (its peak resident memory above what was resident before
// it, and the median time of a few imports):
//   numbers  - 40 sheets of number cells spread over each sheet, as many as the budget lets through
//              (read whole, then refused as no device's worksheet);
//   strays   - the export of a device of 40 z-segments with 4.1 million number cells beside its
//              column blocks, which the import names without reading them into the device;
//   shared   - 40 sheets of cells that show the texts of a shared-strings table of 360,000 texts.
// Against the open of the deck the strays import writes. The goal: each import within a few
// hundred MB (300 MB), and the time of an import that writes a deck within 4 x the deck's open.
//
// bench_workbook_import_memory [folder [case]]: the workbooks are written to folder (kept there)
// and, with a case, only that one is imported, once, so that an outside measure (/usr/bin/time)
// sees the import alone.

#include "DocumentBenchSupport.h"
#include "PeakMemory.h"
#include "platform/TempFolder.h"
#include "platform/UserPrompts.h"
#include "spreadsheet/ExcelExporter.h"
#include "spreadsheet/ExcelImporter.h"

#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 3;
constexpr int kSheets = 40;
// Numbers: 40 x 4400 rows x 30 cells (5.28 million), their records just within the cell memory.
constexpr int kNumberRows = 4400;
constexpr int kNumberColumns = 30;
// Strays: 40 x 4300 rows x 24 cells (4.13 million), every other column from R, right of the two
// column blocks, in rows below the device's own.
constexpr int kStrayRows = 4300;
constexpr int kStrayCells = 24;
constexpr int kStrayFirstRow = 30;
// Shared: 40 x 2400 rows x 30 cells (2.88 million) of 20-character texts, within the text limit.
constexpr int kSharedRows = 2400;
constexpr int kSharedColumns = 30;
constexpr int kSharedTexts = 360000;

std::string ColumnLetters(int column)
{
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A package of parts by name; false when libzip refuses.
bool WritePackage(const std::string& path, const std::map<std::string, std::string>& parts)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

// Every part of a package; empty when it cannot be read.
std::map<std::string, std::string> ReadPackage(const std::string& path)
{
    std::map<std::string, std::string> parts;
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!zip)
        return parts;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_file_t* file = zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) == 0
                               ? zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0)
                               : nullptr;
        if (!file)
            continue;
        std::string bytes(static_cast<std::size_t>(stat.size), '\0');
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        parts[stat.name] = std::move(bytes);
    }
    zip_close(zip);
    return parts;
}

// The workbook and relationship parts of sheets Sheet1..SheetN.
void AddBook(std::map<std::string, std::string>& parts, bool shared)
{
    std::string book = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kMain +
                       "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int s = 1; s <= kSheets; ++s) {
        book += "<sheet name=\"Sheet" + std::to_string(s) + "\" sheetId=\"" + std::to_string(s) + "\" r:id=\"rId" +
                std::to_string(s) + "\"/>";
        rels += "<Relationship Id=\"rId" + std::to_string(s) +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" + std::to_string(s) + ".xml\"/>";
    }
    parts["xl/workbook.xml"] = book + "</sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] = rels + "</Relationships>";
    if (!shared)
        return;
    std::string table = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"") + kMain + "\">";
    char text[32];
    for (int i = 0; i < kSharedTexts; ++i) {
        std::snprintf(text, sizeof text, "shared text %08d", i);
        table += std::string("<si><t>") + text + "</t></si>";
    }
    parts["xl/sharedStrings.xml"] = table + "</sst>";
}

// Sheets of `rows` rows of `columns` cells, each made by cell(sheet, row, column).
void AddSheets(std::map<std::string, std::string>& parts, int rows, int columns,
               const std::function<std::string(int, int, int)>& cell)
{
    std::vector<std::string> letters;
    for (int c = 0; c < columns; ++c)
        letters.push_back(ColumnLetters(c));
    for (int s = 1; s <= kSheets; ++s) {
        std::string sheet =
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + kMain + "\"><sheetData>";
        for (int r = 1; r <= rows; ++r) {
            const std::string row = std::to_string(r);
            sheet += "<row r=\"" + row + "\">";
            for (int c = 0; c < columns; ++c)
                sheet += "<c r=\"" + letters[static_cast<std::size_t>(c)] + row + "\"" + cell(s, r, c) + "</c>";
            sheet += "</row>";
        }
        parts["xl/worksheets/sheet" + std::to_string(s) + ".xml"] = sheet + "</sheetData></worksheet>";
    }
}

bool WriteNumbers(const std::string& path)
{
    std::map<std::string, std::string> parts;
    AddBook(parts, false);
    AddSheets(parts, kNumberRows, kNumberColumns, [](int s, int r, int c) {
        return "><v>0." + std::to_string((r * 7 + c * 13 + s) % 100) + "</v>";
    });
    return WritePackage(path, parts);
}

bool WriteShared(const std::string& path)
{
    std::map<std::string, std::string> parts;
    AddBook(parts, true);
    AddSheets(parts, kSharedRows, kSharedColumns, [](int s, int r, int c) {
        return " t=\"s\"><v>" + std::to_string((s * 15013 + r * kSharedColumns + c) % kSharedTexts) + "</v>";
    });
    return WritePackage(path, parts);
}

// The export of a device of 40 z-segments of 2 columns, each sheet given the stray cells.
bool WriteStrays(const std::string& path)
{
    {
        CTessaronDoc doc;
        BuildBenchDevice(doc, kSheets, 2, 10);
        CExcelExporter exporter(true, &doc);
        if (!exporter.Export(path, false))
            return false;
    }
    std::map<std::string, std::string> parts = ReadPackage(path);
    for (auto& [name, bytes] : parts) {
        if (name.rfind("xl/worksheets/sheet", 0) != 0)
            continue;
        const std::size_t end = bytes.rfind("</sheetData>");
        if (end == std::string::npos)
            return false;
        std::string rows;
        for (int r = kStrayFirstRow; r < kStrayFirstRow + kStrayRows; ++r) {
            const std::string row = std::to_string(r);
            rows += "<row r=\"" + row + "\">";
            // Every other column from R, shifted by one in every other row: no two down a column.
            for (int k = 0; k < kStrayCells; ++k)
                rows += "<c r=\"" + ColumnLetters(17 + 2 * k + r % 2) + row + "\"><v>1</v></c>";
            rows += "</row>";
        }
        bytes.insert(end, rows);
        // A dimension the export wrote would no longer cover the cells.
        const std::size_t dimension = bytes.find("<dimension ");
        if (dimension != std::string::npos)
            bytes.erase(dimension, bytes.find("/>", dimension) + 2 - dimension);
    }
    return WritePackage(path, parts);
}

// The output of an import of `workbook` removed, so that every run writes it anew.
void RemoveImported(const std::string& workbook)
{
    const std::string stem = workbook.substr(0, workbook.size() - 5);
    std::filesystem::remove(stem + ".sol");
    for (const char* extension : {".layer", ".doping", ".gain"})
        for (int z = 1; z <= kSheets; ++z)
            std::filesystem::remove(stem + (z == 1 ? std::string() : std::to_string(z)) + extension);
}

// The import of the workbook in the 3-D editor; its status (0: refused).
int Import(const std::string& workbook)
{
    RemoveImported(workbook);
    CTessaronDoc doc;
    doc.SetMacroList(&ProgramMacros());
    doc.m_ZSegments.assign(CTessaronDoc::kZSegmentRecords, CZSegment());
    CExcelImporter importer(true);
    importer.SetDocument(&doc);
    importer.Import(workbook);
    return importer.GetStatus();
}

bool OpenDeck(const std::string& deck)
{
    ResetProcessState();
    CTessaronDoc doc;
    doc.SetMacroList(&ProgramMacros());
    return doc.OnOpenDocument(deck) && g_nZSegCount == kSheets;
}

struct CMeasure {
    double peakMb = 0.0;
    double ms = 0.0;
    std::string outcome;
};

// The work's peak memory and its median time, in a child process of its own, so that memory an
// earlier measure freed but kept resident does not hide the work's own.
CMeasure MeasureInChild(const std::function<std::string()>& work)
{
    CMeasure measure;
    int channel[2];
    if (pipe(channel) != 0)
        return measure;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string outcome;
        const double peak = PeakMbOf([&] { outcome = work(); });
        std::vector<double> times;
        for (int i = 0; i < kRepetitions; ++i) {
            const auto start = std::chrono::steady_clock::now();
            work();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        char text[600];
        const int size = std::snprintf(text, sizeof text, "%f %f %s", peak, times[times.size() / 2], outcome.c_str());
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
    char outcome[512] = "";
    if (std::sscanf(text.c_str(), "%lf %lf %511[^\n]", &measure.peakMb, &measure.ms, outcome) >= 2)
        measure.outcome = outcome;
    return measure;
}

std::string ImportOutcome(const std::string& workbook)
{
    return Import(workbook) == 0 ? "refused" : "imported";
}

}  // namespace

int main(int argc, char** argv)
{
    BenchBuilderApp app;
    SetMessageBoxCaption("bench");
    // The import's message boxes are answered and not shown: the bench measures the reading.
    CTempFolder scratch;
    std::string folder;
    if (argc > 1) {
        folder = std::string(argv[1]) + "/";
        std::filesystem::create_directories(folder);
    } else if (scratch.Create("workbook-import-memory-bench")) {
        folder = scratch.Path();
    } else {
        std::fprintf(stderr, "no scratch folder: %s\n", scratch.ErrorText().c_str());
        return 1;
    }
    const std::string numbers = folder + "numbers.xlsx", strays = folder + "strays.xlsx", shared = folder + "shared.xlsx";
    if (argc > 2) {
        const std::string which = argv[2];
        const std::string& workbook = which == "numbers" ? numbers : which == "strays" ? strays : shared;
        std::printf("%s: %s\n", which.c_str(), ImportOutcome(workbook).c_str());
        return 0;
    }
    if (!WriteNumbers(numbers) || !WriteStrays(strays) || !WriteShared(shared)) {
        std::fprintf(stderr, "the workbooks were not written\n");
        return 1;
    }
    const CMeasure numbersImport = MeasureInChild([&] { return ImportOutcome(numbers); });
    const CMeasure straysImport = MeasureInChild([&] { return ImportOutcome(strays); });
    const CMeasure sharedImport = MeasureInChild([&] { return ImportOutcome(shared); });
    // The deck the strays import wrote, opened.
    Import(strays);
    const std::string deck = strays.substr(0, strays.size() - 5) + ".sol";
    const CMeasure deckOpen = MeasureInChild([&] { return std::string(OpenDeck(deck) ? "opened" : "not opened"); });

    std::printf("numbers: %d sheets x %d rows x %d number cells (%.2f million cells)\n", kSheets, kNumberRows,
                kNumberColumns, kSheets * double(kNumberRows) * kNumberColumns / 1e6);
    std::printf("strays: a device of %d z-segments and %d sheets x %d rows x %d cells beside it (%.2f million)\n",
                kSheets, kSheets, kStrayRows, kStrayCells, kSheets * double(kStrayRows) * kStrayCells / 1e6);
    std::printf("shared: %d shared texts, %d sheets x %d rows x %d cells (%.2f million cells)\n", kSharedTexts,
                kSheets, kSharedRows, kSharedColumns, kSheets * double(kSharedRows) * kSharedColumns / 1e6);
    auto line = [](const char* what, const CMeasure& measure) {
        std::printf("%-28s %8.0f ms  peak memory +%8.1f MB  (%s)\n", what, measure.ms, measure.peakMb,
                    measure.outcome.c_str());
    };
    line("import numbers", numbersImport);
    line("import strays", straysImport);
    line("import shared texts", sharedImport);
    line("open the strays' deck", deckOpen);
    std::printf("strays import / open the deck it writes: %.1f x time\n",
                deckOpen.ms > 0 ? straysImport.ms / deckOpen.ms : 0.0);
    return 0;
}
