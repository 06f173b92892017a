#include "document/BuiltLayerText.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The members of a statement and of a parameter, all of which go into the image: a member added
// to either class must be added to the image too, or two statements differing only there would
// read as equal.
struct LineMembers {
    int number;
    int source;
    std::string text;
    int modified;
    std::string keyword;
    std::vector<CKeywordParam> params;
};
static_assert(sizeof(LineMembers) == sizeof(CKeywordLine), "every member of a statement is in the image");
struct ParamMembers {
    std::string name, value, sourcePrefix, sourceValue;
};
static_assert(sizeof(ParamMembers) == sizeof(CKeywordParam), "every member of a parameter is in the image");

// The image is built in two passes, its length first, and written through a pointer: a save of a
// large device makes it of a few hundred thousand short texts, and appending them one at a time
// would cost a noticeable part of the save. A save that asks whether the last build still answers
// walks the same image against the one kept, without making it.
//
// A length takes one byte below 255, otherwise 255 and four bytes; a number four bytes.
constexpr unsigned char kLongText = 255;

std::size_t TextSize(const std::string& text)
{
    return (text.size() < kLongText ? 1 : 5) + text.size();
}

std::size_t LineSize(const CKeywordLine& line)
{
    std::size_t size = 4 * sizeof(std::int32_t) + TextSize(line.m_strText) + TextSize(line.m_strKeyword);
    for (const CKeywordParam& param : line.m_params)
        size += TextSize(param.m_strName) + TextSize(param.m_strValue) + TextSize(param.m_strSourcePrefix) +
                TextSize(param.m_strSourceValue);
    return size;
}

// Hands the pieces of the image of `fresh` to the sink in order, until the sink answers false.
template <typename Sink>
bool WalkImage(const CKeywordLineList& fresh, Sink& sink)
{
    for (const CKeywordLine& line : fresh.m_lines) {
        if (!sink.Number(line.m_nLine) || !sink.Number(line.m_nSource) || !sink.Number(line.m_bModified) ||
            !sink.Number(static_cast<std::int32_t>(line.m_params.size())) || !sink.Text(line.m_strText) ||
            !sink.Text(line.m_strKeyword))
            return false;
        for (const CKeywordParam& param : line.m_params) {
            if (!sink.Text(param.m_strName) || !sink.Text(param.m_strValue) || !sink.Text(param.m_strSourcePrefix) ||
                !sink.Text(param.m_strSourceValue))
                return false;
        }
    }
    return true;
}

// Writes the pieces into an image of the size LineSize adds up.
struct CImageWriter {
    char* out;

    bool Number(std::int32_t value)
    {
        std::memcpy(out, &value, sizeof value);
        out += sizeof value;
        return true;
    }
    bool Text(const std::string& text)
    {
        const std::size_t size = text.size();
        if (size < kLongText) {
            *out++ = static_cast<char>(size);
        } else {
            *out++ = static_cast<char>(kLongText);
            Number(static_cast<std::int32_t>(size));
        }
        // Most texts are a few characters: copied here rather than through a library call each.
        for (std::size_t i = 0; i < size; ++i)
            out[i] = text[i];
        out += size;
        return true;
    }
};

// Compares the pieces with a kept image, as the writer would have put them; false at the first
// byte that differs or that the kept image lacks.
struct CImageMatcher {
    const char* at;
    const char* end;

    bool Number(std::int32_t value)
    {
        if (static_cast<std::size_t>(end - at) < sizeof value || std::memcmp(at, &value, sizeof value) != 0)
            return false;
        at += sizeof value;
        return true;
    }
    bool Text(const std::string& text)
    {
        const std::size_t size = text.size();
        if (at == end)
            return false;
        if (size < kLongText) {
            if (static_cast<unsigned char>(*at++) != size)
                return false;
        } else if (static_cast<unsigned char>(*at++) != kLongText || !Number(static_cast<std::int32_t>(size))) {
            return false;
        }
        if (static_cast<std::size_t>(end - at) < size)
            return false;
        for (std::size_t i = 0; i < size; ++i)
            if (at[i] != text[i])
                return false;
        at += size;
        return true;
    }
};

}  // namespace

std::string CBuiltLayerText::FreshImage(const CKeywordLineList& fresh)
{
    std::size_t size = 0;
    for (const CKeywordLine& line : fresh.m_lines)
        size += LineSize(line);
    std::string image(size, '\0');
    CImageWriter writer{image.data()};
    WalkImage(fresh, writer);
    return image;
}

bool CBuiltLayerText::Answers(const CSharedKeywordLines& oldLines, std::uint64_t macroGeneration,
                              const CKeywordLineList& fresh) const
{
    if (!m_bKnown || !m_oldLines.SharesWith(oldLines) || m_nMacroGeneration != macroGeneration)
        return false;
    CImageMatcher matcher{m_freshImage.data(), m_freshImage.data() + m_freshImage.size()};
    // The kept image must also end where the fresh statements do.
    return WalkImage(fresh, matcher) && matcher.at == matcher.end;
}

void CBuiltLayerText::Remember(const CSharedKeywordLines& oldLines, std::uint64_t macroGeneration,
                               std::string freshImage, const std::string& bytes)
{
    m_bKnown = true;
    m_oldLines = oldLines;
    m_nMacroGeneration = macroGeneration;
    m_freshImage = std::move(freshImage);
    m_bytes = bytes;
}

void CBuiltLayerText::Forget()
{
    m_bKnown = false;
    m_oldLines = CSharedKeywordLines();
    m_freshImage.clear();
    m_freshImage.shrink_to_fit();
    m_bytes.clear();
    m_bytes.shrink_to_fit();
}
