/*
 * Wraps zlib's deflate for raw streams. Begin must come first: it sets up the stream or, on a
 * later call, resets it, and zeroes the CRC and size. Add and End both go through Run, which feeds
 * zlib at most 1 GiB per turn, grows the output 64 KiB at a time and keeps the running CRC-32 and
 * length. DeflateText does the whole sequence for one text.
 */
#include "spreadsheet/RawDeflater.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr int kFastestLevel = 1;
constexpr int kRawWindowBits = -15;  // negative: no zlib header or trailer
constexpr int kMemoryLevel = 8;      // zlib's default
constexpr std::size_t kOutputStep = 64 * 1024;

}  // namespace

struct CRawDeflater::CStream {
    z_stream z{};
};

CRawDeflater::CRawDeflater() : m_stream(std::make_unique<CStream>()) {}

CRawDeflater::~CRawDeflater()
{
    if (m_bStarted)
        deflateEnd(&m_stream->z);
}

bool CRawDeflater::Begin()
{
    // crc32 with no buffer gives the CRC's starting value.
    m_nCrc = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
    m_nSize = 0;
    // A started stream is reset rather than set up again, which keeps its memory.
    if (m_bStarted)
        return deflateReset(&m_stream->z) == Z_OK;
    // Zeroed, the allocator fields are Z_NULL, so zlib uses its own.
    m_stream->z = z_stream{};
    m_bStarted = deflateInit2(&m_stream->z, kFastestLevel, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                              Z_DEFAULT_STRATEGY) == Z_OK;
    return m_bStarted;
}

bool CRawDeflater::Run(const char* data, std::size_t size, int flush, std::string& out)
{
    if (!m_bStarted)
        return false;
    z_stream& z = m_stream->z;
    // zlib counts in unsigned int: a larger piece goes in several turns.
    constexpr std::size_t kMaxTurn = 1u << 30;
    // A do-while, so End's call with no bytes still runs deflate once to flush.
    do {
        const std::size_t turn = std::min(size, kMaxTurn);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = static_cast<uInt>(turn);
        // (crc32 of no bytes given no buffer would start the CRC again.)
        if (turn > 0)
            m_nCrc = static_cast<std::uint32_t>(
                crc32(m_nCrc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(turn)));
        m_nSize += turn;
        data += turn;
        size -= turn;
        // Only the last turn flushes: 3 GiB with Z_FINISH goes as three 1 GiB turns, and only the
        // third finishes the stream.
        const int turnFlush = size == 0 ? flush : Z_NO_FLUSH;
        // Until zlib has taken all the input and, for a flush, given all it holds.
        for (;;) {
            const std::size_t had = out.size();
            out.resize(had + kOutputStep);
            z.next_out = reinterpret_cast<Bytef*>(&out[had]);
            z.avail_out = static_cast<uInt>(kOutputStep);
            const int result = deflate(&z, turnFlush);
            // Trims the string back to the bytes zlib wrote.
            out.resize(had + kOutputStep - z.avail_out);
            if (result == Z_STREAM_ERROR)
                return false;
            // Without a finish, leftover output room after all input is taken means zlib holds
            // nothing more.
            if (turnFlush == Z_FINISH ? result == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0))
                break;
        }
    } while (size > 0);
    return true;
}

bool CRawDeflater::Add(const char* data, std::size_t size, std::string& out)
{
    return Run(data, size, Z_NO_FLUSH, out);
}

bool CRawDeflater::End(bool last, std::string& out)
{
    return Run(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH, out);
}

bool CRawDeflater::DeflateText(const std::string& text, bool last, std::string& out, std::uint32_t& crc)
{
    CRawDeflater deflater;
    if (!deflater.Begin() || !deflater.Add(text.data(), text.size(), out) || !deflater.End(last, out))
        return false;
    crc = deflater.Crc();
    return true;
}

std::uint32_t CRawDeflater::CombineCrc(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize)
{
    return static_cast<std::uint32_t>(crc32_combine(first, second, static_cast<z_off_t>(secondSize)));
}
