#pragma once
// Writes a zip package whose entries come already deflated (raw deflate data, with the CRC-32 and
// size of what it inflates to known before the entry is written): the workbook writer deflates a
// worksheet's rows as it lays them out and puts the package together from its pieces. The entries
// carry no time of their own (1 January 1980, as the spreadsheet library writes its parts) and
// record deflate at the fastest level, the level the pieces are made at. There is no zip64: an
// entry, or the whole file, past 4 GB is refused, as are more than 65535 entries.
//
//     CZipPackageWriter zip;
//     zip.Open(path);
//     zip.BeginEntry("xl/workbook.xml", crc, size, compressedSize);
//     zip.Write(piece) ... until compressedSize bytes are written;
//     zip.Close();

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CZipPackageWriter {
public:
    CZipPackageWriter() = default;
    ~CZipPackageWriter();
    CZipPackageWriter(const CZipPackageWriter&) = delete;
    CZipPackageWriter& operator=(const CZipPackageWriter&) = delete;

    // Creates or replaces the file at path.
    bool Open(const std::string& path);
    // Starts an entry of compressedSize bytes of raw deflate data, which Write then gives.
    bool BeginEntry(const std::string& name, std::uint32_t crc, std::uint64_t size, std::uint64_t compressedSize);
    bool Write(const char* data, std::size_t size);
    // Writes the central directory and closes the file; false when anything failed.
    bool Close();
    const std::string& ErrorText() const { return m_strError; }

private:
    struct CEntry {
        std::string m_strName;
        std::uint32_t m_nCrc = 0;
        std::uint32_t m_nSize = 0;
        std::uint32_t m_nCompressedSize = 0;
        std::uint32_t m_nOffset = 0;
    };

    static void PutSharedFields(std::string& out, const CEntry& entry);
    bool Fail(const std::string& text);
    bool EntryComplete() const;
    // Bytes of a header or of the open entry, as they go to the file.
    bool PutBytes(const char* data, std::size_t size);

    std::FILE* m_file = nullptr;
    std::vector<char> m_buffer;
    std::vector<CEntry> m_entries;
    std::uint64_t m_nOffset = 0;        // bytes written to the file so far
    std::uint64_t m_nEntryLeft = 0;     // deflate bytes the open entry still needs
    std::string m_strError;
};
