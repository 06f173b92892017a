/*
 * Collects the ".layer" files of folders. It also makes one random slip in a layer text: the text
 * is split into LF lines, one line is changed or two are reordered, and the lines are joined
 * again.
 */
#include "support/SlippedLayerText.h"

#include "support/FileBytes.h"

#include <algorithm>
#include <filesystem>

namespace {

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // A CR before the LF stays in the line, and a final LF gives no empty last line.
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> LayerFilesIn(const std::vector<std::string>& folders)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".layer")
                files.emplace_back(entry.path().filename().string(), FileBytes(entry.path().string()));
    // Directory order is unspecified; sorting the pairs orders them by name, then by text.
    std::sort(files.begin(), files.end());
    return files;
}

std::string SlipOfTheHand(const std::string& text, std::mt19937& random)
{
    std::vector<std::string> lines = SplitLines(text);
    // With fewer than two lines there is no next line to swap with, so nothing changes.
    if (lines.size() < 2)
        return text;
    // Drawn from 0 to size minus 2, so at + 1 exists for the swap; the last line is never the one
    // changed.
    const std::size_t at = random() % (lines.size() - 1);
    std::string& line = lines[at];
    const std::size_t c = line.empty() ? 0 : random() % line.size();
    switch (random() % 7) {
    case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
    case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line); break;
    case 2: std::swap(lines[at], lines[at + 1]); break;
    // One of the eight characters of the literal, picked by its own draw.
    case 3: if (!line.empty()) line[c] = "e1,x_= 0"[random() % 8]; break;
    case 4: if (!line.empty()) line.erase(c, 1); break;
    case 5: if (!line.empty()) line.insert(c, 1, line[c]); break;
    default: lines.insert(lines.begin(), "previous_layer file=before.layer"); break;
    }
    return JoinLines(lines);
}
