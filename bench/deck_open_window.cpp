// Opening the largest device's deck (40 z-segments of 20 columns x 500 layers) in the 3-D editor
// itself: from the spawn of a fresh process until the program, given the ".sol" on its command
// line, has opened it, shown its main window and framed and drawn the device in its views. Against,
// in the same rounds, a fresh process that only opens the deck into a document, as File > Open
// does. What the first takes beyond the second is the views' work on the device (framing, drawing),
// which the document benchmarks do not see. Needs a display: run it under xvfb-run.

#include "ProgramStart.h"

#include "platform/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kZSegments = 40;
constexpr int kColumns = 20;
constexpr int kLayers = 500;
constexpr int kRounds = 3;

// The child that opens the deck into a document only.
int OpenDocumentOnly(const char* path)
{
    BenchBuilderApp app(true);
    CTessaronDoc doc;
    doc.SetMacroList(&ProgramMacros());
    if (!doc.OnOpenDocument(path) || g_nZSegCount != kZSegments)
        return 1;
    PrintReady();
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--program") == 0) return StartProgramWithFile("tessaron", argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--document") == 0) return OpenDocumentOnly(argv[2]);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no display: run this benchmark under xvfb-run\n");
        return 2;
    }

    const std::string self = std::filesystem::absolute(argv[0]).string();
    CTempFolder folder;
    if (!folder.Create("deck-open-window-bench")) {
        std::fprintf(stderr, "no scratch folder: %s\n", folder.ErrorText().c_str());
        return 1;
    }
    // The starts keep their settings (window place, recent files) in a home of their own.
    const std::string home = folder.Path() + "home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    const std::string deck = folder.Path() + "device.sol";
    {
        BenchBuilderApp app(true);
        if (!WriteBenchDeck(deck, kZSegments, kColumns, kLayers)) {
            std::fprintf(stderr, "the bench deck was not written\n");
            return 1;
        }
    }

    // One round that warms the caches, then the counted ones, the two kinds of start alternately.
    std::vector<double> programMs, documentMs, programMb, documentMb;
    for (int round = 0; round <= kRounds; ++round) {
        StartRun program, document;
        if (!RunStart(self, "--program", deck, program) || !RunStart(self, "--document", deck, document)) {
            std::fprintf(stderr, "a start did not get ready\n");
            return 1;
        }
        if (round == 0) continue;
        programMs.push_back(program.ms);
        documentMs.push_back(document.ms);
        programMb.push_back(program.peakMb);
        documentMb.push_back(document.peakMb);
    }
    const double program = Median(programMs), document = Median(documentMs);
    std::printf("deck of %d z-segments x %d columns x %d layers: the 3-D editor ready in %.0f ms, peak %.0f MB; "
                "the document alone opened in %.0f ms, peak %.0f MB (medians of %d starts each)\n",
                kZSegments, kColumns, kLayers, program, Median(programMb), document, Median(documentMb), kRounds);
    std::printf("RESULT the 3-D editor ready on the largest deck = %.2f x opening it into a document\n",
                program / document);
    return 0;
}
