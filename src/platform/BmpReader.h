#pragma once
// A small reader of Windows bitmap files (".bmp"): uncompressed 24- and 32-bit images and
// palette images of 1, 4 and 8 bits, decoded to 24-bit red, green, blue.

#include "platform/TextureImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBmpReader {
public:
    // Decodes the bytes of a whole file; false (image untouched) on anything it does not support.
    static bool Decode(const std::vector<std::uint8_t>& bytes, CTextureImage& image);
    // Reads and decodes a file of at most kMaxFileBytes.
    static bool ReadFile(const std::string& path, CTextureImage& image);

    // The largest bitmap read: a texture of 2048 by 2048 pixels at 32 bits and more.
    static constexpr std::size_t kMaxFileBytes = std::size_t(32) * 1024 * 1024;
};
