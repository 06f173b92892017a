/*
 * Writes a zip file whose entries arrive already deflated. Open sets up a buffered output file;
 * each BeginEntry writes a local header, records the entry and expects exactly compressedSize
 * bytes through Write; Close appends the central directory and the end record. m_nOffset counts
 * bytes written, giving each header's offset and the directory's start. The first error is kept in
 * m_strError, after which nothing more is written, though Close still closes the file.
 */
#include "spreadsheet/ZipPackageWriter.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint16_t kVersion = 20;        // 2.0: deflate
constexpr std::uint16_t kFastestLevel = 6;    // flag bits 1 and 2: deflated at the fastest level
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;
constexpr std::size_t kMaxEntries = 0xFFFF;
// The file is written through a buffer of this size: a part is given in many small pieces.
constexpr std::size_t kBufferBytes = 256 * 1024;

// Zip fields are little-endian: 0x1234 appends 0x34, then 0x12.
void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first, so 0x04034b50 gives the bytes 50 4b 03 04.
void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

CZipPackageWriter::~CZipPackageWriter()
{
    if (m_file)
        std::fclose(m_file);
}

void CZipPackageWriter::PutSharedFields(std::string& out, const CEntry& entry)
{
    // From the version needed to the extra field's length, the local header and the directory's
    // record of an entry hold the same.
    Put16(out, kVersion);
    Put16(out, kFastestLevel);
    Put16(out, kDeflate);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, entry.m_nCrc);
    Put32(out, entry.m_nCompressedSize);
    Put32(out, entry.m_nSize);
    Put16(out, static_cast<std::uint32_t>(entry.m_strName.size()));
    Put16(out, 0);  // no extra field
}

// Only the first error is kept, so a later failure caused by it cannot hide it; always returning
// false lets callers write "return Fail(...)".
bool CZipPackageWriter::Fail(const std::string& text)
{
    if (m_strError.empty())
        m_strError = text;
    return false;
}

bool CZipPackageWriter::Open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        return Fail(path + ": " + std::strerror(errno));
    m_buffer.resize(kBufferBytes);
    // setvbuf must precede any I/O on the stream, and m_buffer, a member, stays alive until the
    // stream is closed.
    std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
    return true;
}

bool CZipPackageWriter::PutBytes(const char* data, std::size_t size)
{
    // After any error nothing more reaches the file.
    if (!m_file || !m_strError.empty())
        return false;
    if (std::fwrite(data, 1, size, m_file) != size)
        return Fail(std::string("The package could not be written: ") + std::strerror(errno));
    m_nOffset += size;
    return true;
}

bool CZipPackageWriter::Write(const char* data, std::size_t size)
{
    // The declared size caps the data: with 100 declared, writes of 60 and then 50 fail on the
    // second, since 50 exceeds the 40 left.
    if (size > m_nEntryLeft)
        return Fail("A part of the package is longer than its header says.");
    m_nEntryLeft -= size;
    return PutBytes(data, size);
}

bool CZipPackageWriter::EntryComplete() const { return m_nEntryLeft == 0; }

bool CZipPackageWriter::BeginEntry(const std::string& name, std::uint32_t crc, std::uint64_t size,
                                   std::uint64_t compressedSize)
{
    if (!m_file || !m_strError.empty())
        return false;
    // The previous entry must have received all its declared bytes before a new header may follow
    // it.
    if (!EntryComplete())
        return Fail("The part before " + name + " was cut short.");
    // Every value cast to 32 bits below is checked first, as is the 16-bit entry count and name
    // length.
    if (m_entries.size() >= kMaxEntries || size > kMax32 || compressedSize > kMax32 || m_nOffset > kMax32 ||
        name.size() > 0xFFFF)
        return Fail("The workbook is too large for its package: " + name);
    CEntry entry;
    entry.m_strName = name;
    entry.m_nCrc = crc;
    entry.m_nSize = static_cast<std::uint32_t>(size);
    entry.m_nCompressedSize = static_cast<std::uint32_t>(compressedSize);
    entry.m_nOffset = static_cast<std::uint32_t>(m_nOffset);
    std::string header;
    Put32(header, kLocalHeader);
    PutSharedFields(header, entry);
    header += name;
    m_entries.push_back(entry);
    if (!PutBytes(header.data(), header.size()))
        return false;
    // Set only once the header is written, so a failed header leaves the count unchanged.
    m_nEntryLeft = compressedSize;
    return true;
}

bool CZipPackageWriter::Close()
{
    if (!m_file)
        return Fail("The package was not opened.");
    // A short last entry records an error, so the directory below is built but never written.
    if (m_strError.empty() && !EntryComplete())
        Fail("The last part of the package was cut short.");
    const std::uint64_t directoryStart = m_nOffset;
    std::string directory;
    for (const CEntry& entry : m_entries) {
        Put32(directory, kCentralHeader);
        Put16(directory, kVersion);  // made by: MS-DOS, 2.0
        PutSharedFields(directory, entry);
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, entry.m_nOffset);
        directory += entry.m_strName;
    }
    // Both the directory's start and its end must fit the 32-bit fields of the end record.
    if (directoryStart > kMax32 || directoryStart + directory.size() > kMax32)
        Fail("The workbook is too large for its package.");
    std::string end;
    Put32(end, kEndOfDirectory);
    Put16(end, 0);  // this disk
    Put16(end, 0);  // the directory's disk
    Put16(end, static_cast<std::uint32_t>(m_entries.size()));
    Put16(end, static_cast<std::uint32_t>(m_entries.size()));
    Put32(end, static_cast<std::uint32_t>(directory.size()));
    Put32(end, static_cast<std::uint32_t>(directoryStart));
    Put16(end, 0);  // no comment
    // After any error, the file is left without a directory or end record and Close returns false.
    if (m_strError.empty()) {
        PutBytes(directory.data(), directory.size());
        PutBytes(end.data(), end.size());
    }
    // fclose flushes the buffered bytes, so a write failure may first show up here.
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!closed)
        Fail(std::string("The package could not be written: ") + std::strerror(errno));
    return m_strError.empty();
}
