/*
 * Builds, reads and vets the text of a file set's commit record. Encode writes a header line, one
 * line per entry with length-prefixed names, the size and a hex hash, then a checksum line over
 * everything before it. Decode checks that checksum line first and only then parses the body with
 * a Scanner bounded to the body, so a record torn by a crash fails before any entry is trusted.
 * HasCommitForm then checks, as text only, that the decoded names have the shape a commit gives
 * them, using the same ".commit-", ".saving-" and ".old-" markers as the name helpers.
 */
#include "platform/FileSetRecord.h"

#include "platform/FileIO.h"
#include "platform/UniqueName.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

const char kFirstLine[] = "tessaron file set 1\n";
const char kCheck[] = "check ";
const char kMarker[] = ".commit-";
const char kKeptMarker[] = ".old-";

// Whether name ends in marker and six more characters and has something before them.
bool EndsInMarkerAndUniquePart(const std::string& name, const char* marker)
{
    // The size test demands something between the leading dot and the marker: ".a.commit-" plus
    // kUniquePartLength characters passes, ".commit-" plus them fails. Only the count of the
    // trailing characters is checked here, not what they are.
    const std::size_t n = std::strlen(marker);
    return name.size() > 1 + n + kUniquePartLength && name[0] == '.' &&
           name.compare(name.size() - kUniquePartLength - n, n, marker) == 0;
}

// Spreads every input bit over the whole word, so inputs that differ in one bit end far apart.
std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// Always sixteen lowercase digits, zero-padded; Decode counts on that fixed width to find the
// checksum line.
std::string HexText(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// "a.sol" becomes "5:a.sol"; the reader takes exactly that many bytes, so spaces and line ends may
// occur in a name.
void AppendName(std::string& text, const std::string& name)
{
    text += std::to_string(name.size());
    text += ':';
    text += name;
}

// Reads the record's text from `at` on; every reader fails on anything unexpected.
class Scanner {
public:
    // end bounds every read: Decode passes the body's length so the checksum line is never parsed
    // as an entry.
    Scanner(const std::string& text, std::size_t end) : m_text(text), m_end(end) {}

    bool Literal(const char* literal)
    {
        const std::size_t n = std::strlen(literal);
        // The length test comes first, so compare never reaches past end.
        if (m_end - m_at < n || m_text.compare(m_at, n, literal) != 0)
            return false;
        m_at += n;
        return true;
    }
    bool Number(std::uint64_t& value, int base)
    {
        value = 0;
        const std::size_t start = m_at;
        // At most twenty digits are taken; a longer run leaves a digit where the next literal is
        // expected, which then fails.
        while (m_at < m_end && m_at - start < 20) {
            const char c = m_text[m_at];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                break;
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
            ++m_at;
        }
        // False when no digit was read; no sign or space is accepted.
        return m_at > start;
    }
    bool Name(std::string& name)
    {
        std::uint64_t length;
        // The claimed length is checked against what is left, so "9:ab" with two bytes left fails
        // instead of being cut short.
        if (!Number(length, 10) || !Literal(":") || length > m_end - m_at)
            return false;
        name = m_text.substr(m_at, static_cast<std::size_t>(length));
        m_at += static_cast<std::size_t>(length);
        return true;
    }
    bool AtEnd() const { return m_at == m_end; }

private:
    const std::string& m_text;
    std::size_t m_end;
    std::size_t m_at = 0;
};

}  // namespace

std::string CFileSetRecord::NamePrefix(const std::string& firstTargetName) { return "." + firstTargetName + kMarker; }

bool CFileSetRecord::IsRecordName(const std::string& name) { return EndsInMarkerAndUniquePart(name, kMarker); }

std::string CFileSetRecord::KeptNamePrefix(const std::string& targetName) { return "." + targetName + kKeptMarker; }

bool CFileSetRecord::IsLeftoverName(const std::string& name)
{
    return EndsInMarkerAndUniquePart(name, ".saving-") || EndsInMarkerAndUniquePart(name, kKeptMarker);
}

bool CFileSetRecord::IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string CFileSetRecord::SubfolderOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The seed includes size, so "ab" and "ab\0" differ even though their tails pack alike; whole
// words are read in host byte order.
std::uint64_t CFileSetRecord::Hash(const void* data, std::size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    // The last zero to seven bytes are packed low byte first into one word.
    for (std::size_t k = 0; i + k < size; ++k)
        tail |= std::uint64_t(p[i + k]) << (8 * k);
    return Mix(h ^ tail);
}

std::string CFileSetRecord::Encode(const std::vector<Entry>& entries)
{
    std::string text = kFirstLine;
    text += "files " + std::to_string(entries.size()) + "\n";
    for (const Entry& entry : entries) {
        AppendName(text, entry.target);
        text += ' ';
        AppendName(text, entry.temp);
        text += ' ';
        AppendName(text, entry.kept);
        text += ' ' + std::to_string(entry.size) + ' ' + HexText(entry.hash) + "\n";
    }
    // The checksum covers the header and every entry line, and is appended last.
    text += kCheck + HexText(Hash(text.data(), text.size())) + "\n";
    return text;
}

bool CFileSetRecord::BeginsAsRecord(const std::string& bytes)
{
    const std::size_t first = std::strlen(kFirstLine);
    // Only as many bytes as both have are compared, so a file holding a start of the header
    // counts, and anything diverging does not.
    return bytes.compare(0, std::min(bytes.size(), first), kFirstLine, std::min(bytes.size(), first)) == 0;
}

bool CFileSetRecord::Decode(const std::string& bytes, std::vector<Entry>& entries)
{
    entries.clear();
    // The checksum line closes the record: "check " and sixteen hex digits and a line end.
    const std::size_t checkLine = std::strlen(kCheck) + 16 + 1;
    // The checksum line is 23 bytes: "check ", sixteen digits and a line end.
    if (bytes.size() < checkLine || bytes.back() != '\n')
        return false;
    const std::size_t body = bytes.size() - checkLine;
    std::uint64_t sum;
    const std::string last = bytes.substr(body);
    Scanner tail(last, checkLine);
    // Fewer than sixteen digits or stray bytes in these 23 leave the scanner off its end and fail.
    if (!tail.Literal(kCheck) || !tail.Number(sum, 16) || !tail.Literal("\n") || !tail.AtEnd())
        return false;
    if (sum != Hash(bytes.data(), body))
        return false;

    Scanner in(bytes, body);
    std::uint64_t count;
    if (!in.Literal(kFirstLine) || !in.Literal("files ") || !in.Number(count, 10) || !in.Literal("\n"))
        return false;
    // A count larger than the entries present fails once the body runs out, since every entry must
    // match its full pattern.
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        if (!in.Name(entry.target) || !in.Literal(" ") || !in.Name(entry.temp) || !in.Literal(" ") ||
            !in.Name(entry.kept) || !in.Literal(" ") || !in.Number(entry.size, 10) || !in.Literal(" ") ||
            !in.Number(entry.hash, 16) || !in.Literal("\n"))
            return false;
        // A kept name may be empty (no old file), a target or temporary name may not.
        if (entry.target.empty() || entry.temp.empty())
            return false;
        entries.push_back(entry);
    }
    // Bytes left after the counted entries make the record invalid.
    return in.AtEnd();
}

namespace {

// A name of a file or folder that a save writes: plain, and none of a save's own hidden names.
bool IsNameOfASavedFile(const std::string& name)
{
    return CFileSetRecord::IsPlainName(name) && !CFileSetRecord::IsRecordName(name) &&
           !CFileSetRecord::IsLeftoverName(name);
}

// Whether a folder part of a record's name ("" or "inc/sub/") steps only down, through folders of
// plain names.
bool IsFolderBelow(const std::string& subfolder)
{
    // Every step must end in "/" and be a plain saved name: "inc/sub/" passes, "inc//" and "../"
    // fail, "" passes.
    std::size_t start = 0;
    while (start < subfolder.size()) {
        const std::size_t slash = subfolder.find('/', start);
        if (slash == std::string::npos || !IsNameOfASavedFile(subfolder.substr(start, slash - start)))
            return false;
        start = slash + 1;
    }
    return true;
}

// Whether name is, in the folder subfolder, a unique name made from prefix.
bool IsUniqueNameIn(const std::string& name, const std::string& subfolder, const std::string& prefix)
{
    return name.compare(0, subfolder.size(), subfolder) == 0 &&
           IsUniqueName(name.substr(subfolder.size()), prefix);
}

}  // namespace

bool CFileSetRecord::HasCommitForm(const std::string& recordName, const std::vector<Entry>& entries)
{
    // The first target must lie in the record's own folder, and the record must be named from it.
    if (entries.empty() || !SubfolderOf(entries.front().target).empty() ||
        !IsUniqueName(recordName, NamePrefix(entries.front().target)))
        return false;
    std::set<std::string> targets;
    for (const Entry& entry : entries) {
        const std::string subfolder = SubfolderOf(entry.target);
        const std::string name = entry.target.substr(subfolder.size());
        // insert returns false for a target already seen, so duplicate targets are refused.
        if (!IsFolderBelow(subfolder) || !IsNameOfASavedFile(name) || !targets.insert(entry.target).second)
            return false;
        // The temporary file must lie in its target's folder under that target's own prefix.
        if (!IsUniqueNameIn(entry.temp, subfolder, CAtomicFileWriter::TempNamePrefix(name)))
            return false;
        if (!entry.kept.empty() && !IsUniqueNameIn(entry.kept, subfolder, KeptNamePrefix(name)))
            return false;
    }
    return true;
}
