// The open of a ".layer" file on inputs that once made the open (its load, or its check of what
// a save would write) grow faster than the file: 200,000 comment lines inside the layer block, one
// misread row statement with 100,000 parameters a simulator reads, a tree of 14 files each
// including the next twice, and the 20 x 500 device with every statement written otherwise than a
// save writes it (with another meaning, each named at the open, or only in another form, which the
// open takes quietly). Each is opened through the document, alternately with the clean 20 x 500
// file the document writes, in the same rounds. Its time is set against the clean file's time for
// as many bytes (the clean file's time per byte read, an included file counted each time it is
// included; goal: at most 3 x). The processor time each open takes is set beside it the same way: on
// a machine busy with other work, the wall clock also counts the time an open waits for a processor.
// A half-size input beside each gives the growth exponent.

#include "DocumentBenchSupport.h"
#include "platform/FileIO.h"
#include "platform/UserPrompts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr int kRounds = 7;  // medians of this many opens of each file (BENCH_ROUNDS sets another count)
constexpr int kTreeDepth = 14;
constexpr int kParams = 100000;

// Milliseconds of processor time the whole program has used: on a machine shared with other work
// an open waits for a processor as well, and the wall clock counts that waiting too.
double ProcessorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Counts the messages an open shows instead of printing them; keeps the first line of the last.
class CountedPrompts : public IUserPrompts {
public:
    CountedPrompts() { SetUserPrompts(this); }
    ~CountedPrompts() override { SetUserPrompts(nullptr); }
    int MessageBox(const std::string& text, const std::string&, unsigned) override
    {
        ++shown;
        lastFirstLine = text.substr(0, text.find('\n'));
        return IDOK;
    }
    bool FileDialog(FileDialogRequest&) override { return false; }
    int shown = 0;
    std::string lastFirstLine;
};

std::string ReadText(const std::string& path)
{
    std::string bytes;
    ReadFileBytes(path, kMaxLayerFileBytes, bytes);
    return bytes;
}

void WriteText(const std::string& path, const std::string& text)
{
    if (!WriteFileAtomic(path, text)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// The text with `added` put in after the first line that begins with `anchor`.
std::string InsertedAfter(const std::string& text, const std::string& anchor, const std::string& added)
{
    std::size_t at = text.find("\n" + anchor);
    at = text.find('\n', at + 1);
    return text.substr(0, at + 1) + added + text.substr(at + 1);
}

// The text with the first line that begins with `anchor` given `added` at its end.
std::string ExtendedLine(const std::string& text, const std::string& anchor, const std::string& added)
{
    std::size_t at = text.find("\n" + anchor);
    at = text.find_first_of("\r\n", at + 1);
    return text.substr(0, at) + added + text.substr(at);
}

struct Input {
    std::string label;
    std::string path;
    std::size_t bytes = 0;  // read by the open, included files counted each time they are included
    std::string size;       // what it holds
};

// The example with `count` comment lines inside the layer block, before a row.
Input CommentLines(const std::string& folder, const std::string& example, int count, const char* name)
{
    std::string lines;
    for (int k = 1; k <= count; ++k)
        lines += "$ note " + std::to_string(k) + " of the active region\r\n";
    const std::string text = InsertedAfter(example, "$ active region", lines);
    Input in{"comment lines in the block", folder + "/" + name, text.size(), std::to_string(count) + " comment lines"};
    WriteText(in.path, text);
    return in;
}

// The example with one row's statement carrying `count` parameters no reader takes (a
// simulator's own settings, which a save keeps).
Input ManyParameters(const std::string& folder, const std::string& example, int count, const char* name)
{
    std::string params;
    for (int k = 1; k <= count; ++k)
        params += " qsetting" + std::to_string(k) + "=1";
    std::string text = ExtendedLine(example, "layer d=0.3", params);
    // The row's mesh ratio without its "=" ("r 1"), which the reader does not take as a ratio: the
    // save writes the statement otherwise, so the check compares it parameter by parameter.
    text.replace(text.find("layer d=0.3 n=10 r=1"), 20, "layer d=0.3 n=10 r 1");
    Input in{"one statement, many parameters", folder + "/" + name, text.size(),
             std::to_string(count) + " parameters"};
    WriteText(in.path, text);
    return in;
}

// The example including, inside the block, the first of `depth` files that each include the next
// twice; the last holds two comment lines.
Input IncludeTree(const std::string& folder, const std::string& example, int depth, const char* name)
{
    const std::string prefix = std::string(name) + "_";
    const std::string leaf = "$ leaf\r\n$ leaf\r\n";
    std::size_t bytes = 0;  // read by the open, each file as often as it is included
    for (int k = 1; k <= depth; ++k) {
        const std::string next = "include file=" + prefix + std::to_string(k + 1) + ".inc\r\n";
        const std::string text = k < depth ? next + next : leaf;
        WriteText(folder + "/" + prefix + std::to_string(k) + ".inc", text);
        bytes += (std::size_t(1) << (k - 1)) * text.size();
    }
    const std::string text = InsertedAfter(example, "$ active region", "include file=" + prefix + "1.inc\r\n");
    Input in{"include tree", folder + "/" + name, text.size() + bytes,
             std::to_string(depth) + " files, " + std::to_string((std::size_t(1) << depth) - 1) + " includes"};
    WriteText(in.path, text);
    return in;
}

// A clean file of `layers` rows of 20 columns with every statement of the device changed by
// `change` (given the line without its line end).
Input ChangedDevice(const std::string& folder, int layers, const char* name, const char* label,
                    const std::function<void(std::string&)>& change)
{
    const std::string path = folder + "/" + name;
    {
        CTessaronDoc doc;
        BuildBenchDevice(doc, 1, 20, layers);
        doc.SaveCurrentZsegmentLayerFile(path);
    }
    const std::string clean = ReadText(path);
    std::string text;
    for (std::size_t start = 0; start < clean.size();) {
        std::size_t end = clean.find('\n', start);
        end = end == std::string::npos ? clean.size() : end + 1;
        std::string line = clean.substr(start, end - start);
        const std::size_t body = line.find_last_not_of("\r\n") + 1;
        std::string own = line.substr(0, body);
        if (!own.empty() && own[0] != '$') change(own);
        text += own + line.substr(body);
        start = end;
    }
    Input in{label, path, text.size(), "20 x " + std::to_string(layers) + " layers"};
    WriteText(in.path, text);
    return in;
}

// A unit after the last number of the statement ("r=1.um"): the reader takes the number, the save
// writes it without the unit, so the statement is written otherwise.
void UnitAfterLastNumber(std::string& line)
{
    const std::size_t value = line.rfind('=');
    if (value != std::string::npos && std::isdigit(static_cast<unsigned char>(line[value + 1])))
        line.insert(std::min(line.find(' ', value), line.size()), "um");
}

// Every number with a fraction written with one more digit ("0.05" as "0.050", "1.e+17" as
// "1.0e+17"): the same values, another text, so no statement is written as it stands.
void LongerFractions(std::string& line)
{
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        out += line[i];
        if (line[i] != '.' || i == 0 || !std::isdigit(static_cast<unsigned char>(line[i - 1]))) continue;
        std::size_t digits = i + 1;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        out += line.substr(i + 1, digits - i - 1) + "0";
        i = digits - 1;
    }
    line = out;
}

}  // namespace

int main()
{
    namespace fs = std::filesystem;
    BenchBuilderApp app;
    CountedPrompts prompts;
    const std::string folder = (fs::temp_directory_path() / "tessaron_bench_open_check_cost").string();
    fs::remove_all(folder);
    fs::create_directories(folder);

    const std::string cleanPath = folder + "/20x500.layer";
    {
        CTessaronDoc doc;
        BuildBenchDevice(doc, 1, 20, 500);
        doc.SaveCurrentZsegmentLayerFile(cleanPath);
    }
    const std::string clean = ReadText(cleanPath);
    const std::string example = ReadText(std::string(TESSARON_EXAMPLES) + "/ridge.layer");
    const std::size_t full = clean.size();

    // Each input at its full size and at half of it.
    std::vector<std::pair<Input, Input>> inputs;
    inputs.emplace_back(CommentLines(folder, example, 200000, "comments.layer"),
                        CommentLines(folder, example, 100000, "comments_half.layer"));
    inputs.emplace_back(ManyParameters(folder, example, kParams, "parameters.layer"),
                        ManyParameters(folder, example, kParams / 2, "parameters_half.layer"));
    inputs.emplace_back(IncludeTree(folder, example, kTreeDepth, "tree.layer"),
                        IncludeTree(folder, example, kTreeDepth - 1, "tree_half.layer"));
    inputs.emplace_back(ChangedDevice(folder, 500, "differs.layer", "every statement misread", UnitAfterLastNumber),
                        ChangedDevice(folder, 250, "differs_half.layer", "", UnitAfterLastNumber));
    inputs.emplace_back(ChangedDevice(folder, 500, "layout.layer", "every statement re-laid", LongerFractions),
                        ChangedDevice(folder, 250, "layout_half.layer", "", LongerFractions));

    struct Timed {
        std::vector<double> ms;
        std::vector<double> cpuMs;
        int messages = 0;
        std::string message;
        bool opened = true;
    };
    const auto open = [&prompts](const std::string& path, Timed& timed, bool counted) {
        CTessaronDoc doc;
        doc.SetMacroList(&ProgramMacros());
        prompts.shown = 0;
        prompts.lastFirstLine.clear();
        const double cpuStart = ProcessorMs();
        const double ms = TimeMs([&] { timed.opened = doc.OnOpenDocument(path) && g_nZSegCount == 1; });
        const double cpuMs = ProcessorMs() - cpuStart;
        timed.messages = prompts.shown;
        timed.message = prompts.lastFirstLine;
        if (counted) {
            timed.ms.push_back(ms);
            timed.cpuMs.push_back(cpuMs);
        }
    };

    const int rounds = std::getenv("BENCH_ROUNDS") ? std::max(1, std::atoi(std::getenv("BENCH_ROUNDS"))) : kRounds;
    Timed cleanTimes;
    std::vector<std::pair<Timed, Timed>> times(inputs.size());
    // Every round opens each file once, one after the other, so that what else the machine does
    // weighs on every figure alike; the first round is not counted.
    for (int round = 0; round <= rounds; ++round) {
        open(cleanPath, cleanTimes, round > 0);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            open(inputs[i].first.path, times[i].first, round > 0);
            open(inputs[i].second.path, times[i].second, round > 0);
        }
    }
    fs::remove_all(folder);

    const double cleanMs = Median(cleanTimes.ms);
    const double cleanMsPerByte = cleanMs / double(full);
    const double cleanCpuMsPerByte = Median(cleanTimes.cpuMs) / double(full);
    std::printf("clean 20 x 500 file (%zu bytes): open %.1f ms, processor %.1f ms (medians of %d)%s\n", full, cleanMs,
                Median(cleanTimes.cpuMs), rounds, cleanTimes.messages ? ", shows a message" : "");
    double worst = 0;
    double worstCpu = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& in = inputs[i].first;
        const Timed& t = times[i].first;
        const double ms = Median(t.ms);
        const double half = Median(times[i].second.ms);
        const double ratio = ms / (cleanMsPerByte * double(in.bytes));
        const double exponent = GrowthExponent(half, ms, double(inputs[i].second.bytes), double(in.bytes));
        const double cpuRatio = Median(t.cpuMs) / (cleanCpuMsPerByte * double(in.bytes));
        worst = std::max(worst, ratio);
        worstCpu = std::max(worstCpu, cpuRatio);
        std::printf("%-24s %s, %zu bytes: open %.1f ms = %.2f x a clean file of its size (processor time %.2f x); "
                    "half size %.1f ms, growth exponent %.2f; %s, %s\n",
                    in.label.c_str(), in.size.c_str(), in.bytes, ms, ratio, cpuRatio, half, exponent,
                    t.opened ? "opened" : "NOT OPENED", t.messages ? ("message: " + t.message).c_str() : "no message");
    }
    std::printf("RESULT open of the worst input = %.2f x a clean file of its size (goal: at most 3); by processor "
                "time %.2f x\n",
                worst, worstCpu);
    return 0;
}
