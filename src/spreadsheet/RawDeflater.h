#pragma once
// Raw deflate data (no zlib or gzip wrapper, as a zip entry holds it) at zlib's fastest level,
// made piece by piece, with the CRC-32 and the length of what went in. A stream ended open (a sync
// flush) may be followed, in one zip entry, by the data of another stream: each starts on a byte
// of its own and refers to nothing before it, so a part can be put together from pieces deflated
// at different times.
//
//     CRawDeflater deflater;
//     deflater.Begin();
//     deflater.Add(text, size, out) ...;
//     deflater.End(true, out);    // out: the deflate data; Crc(), Size(): of the text

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CRawDeflater {
public:
    CRawDeflater();
    ~CRawDeflater();
    CRawDeflater(const CRawDeflater&) = delete;
    CRawDeflater& operator=(const CRawDeflater&) = delete;

    // Starts a stream; false when zlib has no memory for it.
    bool Begin();
    // Deflates the bytes, appending what the stream gives to out.
    bool Add(const char* data, std::size_t size, std::string& out);
    // Ends the stream: last ends the deflate data, otherwise it stays open for a stream after it.
    bool End(bool last, std::string& out);
    std::uint32_t Crc() const { return m_nCrc; }
    std::uint64_t Size() const { return m_nSize; }

    // The stream of one text, ended as End ends it.
    static bool DeflateText(const std::string& text, bool last, std::string& out, std::uint32_t& crc);
    // The CRC-32 of two texts one after the other, from the CRC-32 of each and the second's length.
    static std::uint32_t CombineCrc(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize);

private:
    bool Run(const char* data, std::size_t size, int flush, std::string& out);

    struct CStream;
    std::unique_ptr<CStream> m_stream;
    bool m_bStarted = false;
    std::uint32_t m_nCrc = 0;
    std::uint64_t m_nSize = 0;
};
