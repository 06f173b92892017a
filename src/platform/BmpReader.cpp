/*
 * Decodes a BMP file held in memory into packed 8-bit red, green and blue pixels. Decode checks
 * the file and info headers and bounds the palette and every row against the buffer before any
 * pixel is touched. It then expands palette indices or copies direct colour, row by row in the
 * order the rows are stored. The image is assigned only after all rows are decoded. ReadFile reads
 * at most kMaxFileBytes and passes those bytes to Decode.
 */
#include "platform/BmpReader.h"

#include "platform/FileIO.h"

namespace {

std::uint32_t U16(const std::vector<std::uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at)
{
    // The top byte is widened to 32 bits before the shift, so a value with bit 31 set is not
    // shifted as a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

constexpr size_t kFileHeaderSize = 14;
constexpr std::uint32_t kRgb = 0;        // no compression
constexpr std::uint32_t kBitFields = 3;  // uncompressed with colour masks (32-bit files use it)

}  // namespace

bool CBmpReader::Decode(const std::vector<std::uint8_t>& b, CTextureImage& image)
{
    // At least 14 + 40 = 54 bytes are required, so every fixed field read below, up to the palette
    // count at 46..49, lies inside the buffer.
    if (b.size() < kFileHeaderSize + 40 || b[0] != 'B' || b[1] != 'M')
        return false;
    const std::uint32_t pixelOffset = U32(b, 10);
    const std::uint32_t infoSize = U32(b, 14);
    // The fields read at 18..49 belong to a 40-byte info header, and the whole header must fit in
    // the buffer.
    if (infoSize < 40 || kFileHeaderSize + infoSize > b.size())
        return false;
    const std::int32_t width = std::int32_t(U32(b, 18));
    const std::int32_t rawHeight = std::int32_t(U32(b, 22));
    const std::uint32_t bits = U16(b, 28);
    const std::uint32_t compression = U32(b, 30);
    std::uint32_t paletteCount = U32(b, 46);
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || width > 65536)
        return false;
    // A negative height gives its magnitude, taken in 64 bits: -100 gives 100 rows.
    const std::int64_t height = rawHeight < 0 ? -std::int64_t(rawHeight) : rawHeight;
    if (height > 65536)
        return false;
    // Bit-field masks are not read; for 32-bit pixels the first three bytes are taken as blue,
    // green and red.
    if (compression != kRgb && !(compression == kBitFields && bits == 32))
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;

    std::vector<std::uint8_t> palette;  // B, G, R per entry
    if (bits <= 8) {
        // A palette count of zero, or one above 2^bits, is replaced by the full count: a 4-bit
        // image then uses 16 entries.
        if (paletteCount == 0 || paletteCount > (1u << bits))
            paletteCount = 1u << bits;
        const size_t paletteAt = kFileHeaderSize + infoSize;
        if (paletteAt + size_t(paletteCount) * 4 > b.size())
            return false;
        for (std::uint32_t i = 0; i < paletteCount; ++i)
            palette.insert(palette.end(), {b[paletteAt + i * 4], b[paletteAt + i * 4 + 1], b[paletteAt + i * 4 + 2]});
    }

    // Rows are padded to whole 4-byte words. Width 3 at 24 bits is 72 bits, giving 3 words or 12
    // bytes; width 10 at 1 bit gives 1 word or 4 bytes.
    const size_t rowBytes = ((size_t(width) * bits + 31) / 32) * 4;
    // All rows are checked to fit before the loop, and the check is written as a subtraction so
    // that the sum cannot overflow.
    if (pixelOffset > b.size() || rowBytes * size_t(height) > b.size() - pixelOffset)
        return false;

    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    unsigned char* out = rgb.data();
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* row = b.data() + pixelOffset + rowBytes * size_t(y);
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t blue, green, red;
            if (bits >= 24) {
                const std::uint8_t* p = row + size_t(x) * (bits / 8);
                blue = p[0], green = p[1], red = p[2];
            } else {
                const size_t bitAt = size_t(x) * bits;
                // Pixels are packed from the high bits. At 4 bits, x=2 is at bit 8 with shift 4
                // (the high nibble of byte 1); x=3 is at bit 12 with shift 0 (the low nibble).
                const unsigned shift = 8 - bits - unsigned(bitAt % 8);
                unsigned index = (row[bitAt / 8] >> shift) & ((1u << bits) - 1);
                // An index beyond the palette takes entry 0 instead of reading past the table.
                if (index >= paletteCount)
                    index = 0;
                blue = palette[index * 3], green = palette[index * 3 + 1], red = palette[index * 3 + 2];
            }
            *out++ = red;
            *out++ = green;
            *out++ = blue;
        }
    }
    // The image is assigned only here, so every false return leaves it untouched.
    image.sizeX = width;
    image.sizeY = int(height);
    image.data = std::move(rgb);
    return true;
}

bool CBmpReader::ReadFile(const std::string& path, CTextureImage& image)
{
    std::string read;
    if (!ReadFileBytes(path, kMaxFileBytes, read))
        return false;
    return Decode(std::vector<std::uint8_t>(read.begin(), read.end()), image);
}
