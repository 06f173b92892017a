// Start-up of the program itself with a document: from the moment a fresh process starts until the
// layer builder, given a ".layer" file on its command line, has opened it, shown its main window and
// drawn the device in it, and the peak resident memory of that process. The staged program's own
// start runs (the application object's InitInstance with the file as its argument, textures and
// macro libraries read from the staged tree); the splash window is taken down at once, as its
// half-second timer would otherwise be part of both figures. The 20 x 500 file is measured against
// the small example, alternately in the same rounds, each start a process of its own.
// Needs a display: run it under xvfb-run.

#include "ProgramStart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int kRounds = 15;

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0) return StartProgramWithFile("brenvik", argv[2]);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no display: run this benchmark under xvfb-run\n");
        return 2;
    }

    namespace fs = std::filesystem;
    const std::string self = fs::absolute(argv[0]).string();
    const std::string small = std::string(TESSARON_EXAMPLES) + "/ridge.layer";
    const fs::path folder = fs::temp_directory_path() / "tessaron_bench_start_up_window";
    fs::remove_all(folder);
    fs::create_directories(folder / "home");
    // The starts keep their settings (window place, recent files) in a home of their own.
    setenv("HOME", (folder / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "home" / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "home" / ".local/share").c_str(), 1);
    const std::string large = WriteLargeLayerFile(folder.string());

    StartFigures f;
    if (!MeasureStarts(self, "--start", small, large, kRounds, f)) {
        std::fprintf(stderr, "a start did not get ready\n");
        return 1;
    }
    fs::remove_all(folder);

    PrintStartFigures(f, kRounds, "the program with its window: ", "(goals: at most 1.2 x and small + 20 MB)");
    return 0;
}
