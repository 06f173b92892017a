/*
 * Turns the series table into point folders. Prepare reads each file named by an item once, finds
 * each item's value by line and column, records it as a byte span and refuses overlapping spans;
 * it then lists the source folder's other files and the device files that are to be copied
 * unchanged. Write then takes each point in turn: it sets the table's current values and writes
 * folder "1/", "2/", ... with the read files, their spans replaced by the current numbers, and the
 * copies. Write uses the spans and the copy list that Prepare built, so Prepare must succeed
 * first; any failure leaves its text in m_strError.
 */
#include "series/SeriesGenerator.h"

#include "platform/FileIO.h"
#include "platform/FileSetRecord.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "series/SeriesNumberText.h"

#include <algorithm>
#include <map>

namespace {

std::string WithTrailingSeparator(std::string folder)
{
    // An empty folder stays empty rather than becoming "/".
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The components of a relative path; false when one climbs out ("..") or the path is absolute
// (an empty first component, a drive "c:").
bool IsInsideRelative(const std::string& relative)
{
    if (relative.empty())
        return false;
    std::size_t begin = 0;
    // The loop runs while begin <= size, so a trailing "/" yields a final empty part: "a/b"
    // passes, while "a/", "a//b", "/a" and "c:/a" are refused.
    while (begin <= relative.size()) {
        std::size_t end = relative.find('/', begin);
        if (end == std::string::npos)
            end = relative.size();
        const std::string part = relative.substr(begin, end - begin);
        if (part.empty() || part == ".." || part.find(':') != std::string::npos)
            return false;
        begin = end + 1;
    }
    return true;
}

std::string LineText(int line) { return std::to_string(line + 1); }

}  // namespace

CSeriesGenerator::CSeriesGenerator(CSeriesTable& table, std::string sourceFolder) : m_table(table)
{
    std::string native = NativePath(sourceFolder);
    // Trailing slashes are stripped (a lone "/" is kept) before resolving, and exactly one is
    // added back, so the prefix comparisons in RelativePath match.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    m_strSource = WithTrailingSeparator(ResolveExistingPath(native));
}

std::string CSeriesGenerator::ProjectsFolder(const std::string& sourceFolder)
{
    return WithTrailingSeparator(NativePath(sourceFolder)) + "Projects/";
}

std::string CSeriesGenerator::SeriesFolder(const std::string& sourceFolder, const std::string& name)
{
    return ProjectsFolder(sourceFolder) + name + "/";
}

bool CSeriesGenerator::RelativePath(const std::string& path, std::string& relative)
{
    // The name as the device gives it may be in another case or use "\": the file on disk decides.
    const std::string native = NativePath(path);
    // The check runs on the unresolved path, so "src/../x" is refused for its ".." even when it
    // resolves back into the folder.
    if (native.compare(0, m_strSource.size(), m_strSource) != 0 ||
        !IsInsideRelative(native.substr(m_strSource.size()))) {
        m_strError = path + "\nlies outside the folder of the series (an include named with \"..\" or an absolute "
                            "path): every point would share that one file.\nNothing was generated.";
        return false;
    }
    const std::string resolved = ResolveExistingPath(native);
    // The case found on disk is used when the resolved path still lies under the source folder;
    // otherwise the native remainder is used.
    relative = resolved.compare(0, m_strSource.size(), m_strSource) == 0 ? resolved.substr(m_strSource.size())
                                                                         : native.substr(m_strSource.size());
    return true;
}

bool CSeriesGenerator::ReadSource(const std::string& path, SourceFile& file)
{
    if (!RelativePath(path, file.relative))
        return false;
    std::string refusal;
    // Reading is capped at kMaxLayerFileBytes.
    if (!ReadFileBytes(path, kMaxLayerFileBytes, file.bytes, &refusal)) {
        m_strError = "Can't read " + path + (refusal.empty() ? "" : "\n" + refusal) + "\nNothing was generated.";
        return false;
    }
    return true;
}

bool CSeriesGenerator::PlaceItem(SourceFile& file, int row)
{
    const CSeriesItem& item = m_table.GetItem(row);
    // The start of the item's physical line and the end of its text (line break excluded).
    std::size_t lineBegin = 0;
    // Skips m_nLine line feeds; a file with fewer lines leaves lineBegin at npos, which fails the
    // placement below.
    for (int line = 0; line < item.m_nLine; ++line) {
        const std::size_t feed = file.bytes.find('\n', lineBegin);
        if (feed == std::string::npos) {
            lineBegin = std::string::npos;
            break;
        }
        lineBegin = feed + 1;
    }
    std::size_t lineEnd = lineBegin == std::string::npos ? std::string::npos : file.bytes.find('\n', lineBegin);
    if (lineEnd == std::string::npos && lineBegin != std::string::npos)
        lineEnd = file.bytes.size();
    if (lineBegin != std::string::npos && lineEnd > lineBegin && file.bytes[lineEnd - 1] == '\r')
        --lineEnd;
    const bool inLine = lineBegin != std::string::npos && item.m_nStart >= 0 && item.m_nEnd > item.m_nStart &&
                        lineBegin + static_cast<std::size_t>(item.m_nEnd) <= lineEnd;
    const std::string found =
        inLine ? file.bytes.substr(lineBegin + item.m_nStart, static_cast<std::size_t>(item.m_nEnd - item.m_nStart))
               : std::string();
    // An item without value text is checked only for its position, not its content.
    if (!inLine || (!item.m_strValueText.empty() && found != item.m_strValueText)) {
        m_strError = item.m_strFile + ", line " + LineText(item.m_nLine) + ": the value of " + item.m_strVariable +
                     (item.m_strValueText.empty() ? std::string() : " (" + item.m_strValueText + ")") +
                     " is no longer where it was found.\nThe file has changed since it was saved: save the device "
                     "and add the value again.\nNothing was generated.";
        return false;
    }
    // The span is stored in file offsets, with the row whose current value replaces it.
    file.spans.push_back({lineBegin + item.m_nStart, lineBegin + item.m_nEnd, row});
    return true;
}

bool CSeriesGenerator::Prepare()
{
    // Everything is cleared first, so a second Prepare starts afresh.
    m_Sources.clear();
    m_Copies.clear();
    m_strError.clear();
    std::map<std::string, std::size_t> byPath;
    for (int row = 0; row < m_table.GetCount(); ++row) {
        const std::string& path = m_table.GetItem(row).m_strFile;
        // byPath reads a file named by several items only once; m_Sources keeps the order in which
        // files are first met.
        auto found = byPath.find(path);
        if (found == byPath.end()) {
            SourceFile file;
            if (!ReadSource(path, file))
                return false;
            found = byPath.emplace(path, m_Sources.size()).first;
            m_Sources.push_back(std::move(file));
        }
        if (!PlaceItem(m_Sources[found->second], row))
            return false;
    }
    std::set<std::string> written;
    for (SourceFile& file : m_Sources) {
        std::sort(file.spans.begin(), file.spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
        for (std::size_t i = 1; i < file.spans.size(); ++i) {
            // Spans are sorted by begin, so a span starting before the previous one ends overlaps
            // it; spans that merely touch (begin equal to the previous end) are allowed.
            if (file.spans[i].begin < file.spans[i - 1].end) {
                m_strError = file.relative + ": two values of the series overlap.\nNothing was generated.";
                return false;
            }
        }
        // written holds every relative path already produced, so no file is both substituted and
        // copied, or copied twice.
        written.insert(file.relative);
    }
    // The source folder's own files, then the device's files from its sub-folders.
    std::vector<std::string> plain;
    ListFolderFiles(m_strSource, "", plain, false);
    for (const std::string& name : plain) {
        // A pipe, a socket, a file nobody may read or the hidden file of a save cut off is no file of
        // the device.
        if (!written.count(name) && !CFileSetRecord::IsSaveName(name) && ReadableFileExists(m_strSource + name))
            m_Copies.emplace_back(m_strSource + name, name);
        // A name is recorded even when it is skipped, so a device file with the same relative path
        // is not copied later.
        written.insert(name);
    }
    for (const std::string& path : m_DeviceFiles) {
        std::string relative;
        if (!RelativePath(path, relative))
            return false;
        // insert(...).second is false for a path already taken, which keeps each relative path to
        // one copy.
        if (written.insert(relative).second)
            m_Copies.emplace_back(path, relative);
    }
    return true;
}

std::string CSeriesGenerator::Substituted(const SourceFile& file) const
{
    std::string out;
    out.reserve(file.bytes.size() + file.spans.size() * 8);
    std::size_t from = 0;
    for (const Span& span : file.spans) {
        out.append(file.bytes, from, span.begin - from);
        out += ShortestNumberText(m_table.GetItem(span.row).m_dCurrent);
        out += ' ';
        // Original bytes are kept between spans, and each span becomes the number text followed by
        // a space: with number text t, "x=12;" becomes "x=t ;".
        from = span.end;
    }
    out.append(file.bytes, from, std::string::npos);
    return out;
}

bool CSeriesGenerator::Fail(long long point, const std::string& relative, const std::string& reason)
{
    // For example "Point 3, file sub/a.layer: its folder can't be created".
    m_strError = "Point " + std::to_string(point) + ", file " + relative + ": " + reason;
    return false;
}

bool CSeriesGenerator::WriteTarget(const std::string& pointFolder, const std::string& relative,
                                   const std::string& bytes, long long point)
{
    const std::string target = pointFolder + relative;
    // The target's folders are made first, because relative may lie in a sub-folder.
    if (!MakeDirectoryPath(target, true))
        return Fail(point, relative, "its folder can't be created");
    CAtomicFileWriter writer;
    // The first step that fails stops the others, and its ErrorText becomes the reason.
    if (!writer.Open(target) || !writer.Write(bytes) || !writer.Commit())
        return Fail(point, relative, writer.ErrorText());
    return true;
}

bool CSeriesGenerator::WritePoint(const std::string& pointFolder, long long point)
{
    for (const SourceFile& file : m_Sources) {
        if (!WriteTarget(pointFolder, file.relative, Substituted(file), point))
            return false;
    }
    for (const auto& copy : m_Copies) {
        // The series changes none of them: a simulator's output beside the device, of any size, is
        // copied as it is, piece by piece, as the model series copies it.
        const std::string target = pointFolder + copy.second;
        if (!MakeDirectoryPath(target, true))
            return Fail(point, copy.second, "its folder can't be created");
        std::string reason;
        // notRead names the source file in the reason; notWritten passes on the copy's own reason.
        switch (CopyFileStreamed(copy.first, target, reason)) {
        case StreamedCopy::copied: break;
        case StreamedCopy::notRead:
            return Fail(point, copy.second, "can't read " + copy.first + (reason.empty() ? "" : ": " + reason));
        case StreamedCopy::notWritten: return Fail(point, copy.second, reason);
        }
    }
    return true;
}

bool CSeriesGenerator::Write(const std::string& seriesFolder, const std::function<void(long long, long long)>& progress)
{
    m_strError.clear();
    m_nPointsWritten = 0;
    const long long points = m_table.CountPoints();
    const std::string folder = WithTrailingSeparator(NativePath(seriesFolder));
    for (long long point = 0; point < points; ++point) {
        // The values must be set before WritePoint, because Substituted reads each item's
        // m_dCurrent.
        m_table.SetPointValues(point);
        if (!WritePoint(folder + std::to_string(point + 1) + "/", point + 1))
            return false;
        // The count goes up only after a whole folder is written, so after a failure it gives the
        // number of complete point folders; point 0 writes folder "1/".
        m_nPointsWritten = point + 1;
        if (progress)
            progress(point + 1, points);
    }
    return true;
}
