/*
 * Checks byte strings and turns them into UTF-8 text that a cell can hold. Utf8CharacterLength
 * decodes one character and refuses malformed ones, and IsValidUtf8 and FindReadTextFault walk a
 * string with it. FindReadTextFault also flags characters that XML text cannot carry. ToCellText
 * keeps valid UTF-8 and otherwise reads each byte as code page 1252, then blanks control
 * characters. The counting and cutting functions take every non-continuation byte as a character
 * start.
 */
#include "spreadsheet/CellText.h"

#include <utility>

namespace {

// Code page 1252's characters 0x80..0x9F; 0 where the code page has none.
constexpr unsigned kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// These are the control characters below 0x20 other than tab, line feed and carriage return, which
// XML 1.0 text cannot hold.
bool IsXmlControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

}  // namespace

namespace {

// The bytes of the UTF-8 character at i, 0 when the bytes there form none (a surrogate's code, an
// overlong form or a cut sequence included).
std::size_t Utf8CharacterLength(const std::string& text, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t follow = 0;
    unsigned code = 0, least = 0;
    if (lead < 0x80)
        return 1;
    // The lead byte's high bits give the number of continuation bytes and its low bits the first
    // code bits; least is the smallest code needing this length, so shorter encodings are refused
    // as overlong.
    if ((lead & 0xE0) == 0xC0)
        follow = 1, code = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        follow = 2, code = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        follow = 3, code = lead & 0x07, least = 0x10000;
    else
        return 0;
    for (std::size_t k = 1; k <= follow; ++k) {
        if (i + k >= text.size())
            return 0;
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // For example, C3 A9 gives code 3 shifted by 6, or'ed with 0x29, which is 0xE9; that is at
        // least 0x80, so the length is 2. C0 AF gives 0x2F, which is below 0x80 and is refused.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return follow + 1;
}

}  // namespace

bool IsValidUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

ReadTextFault FindReadTextFault(const std::string& text)
{
    // Most texts are plain ASCII without controls: one look at each byte.
    bool plain = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        plain = plain && byte < 0x80 && !IsXmlControl(byte);
    }
    if (plain)
        return ReadTextFault::kNone;
    ReadTextFault fault = ReadTextFault::kNone;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, i);
        // A malformed sequence ends the scan at once, so kNoUtf8 takes precedence over a
        // kForbidden found earlier.
        if (length == 0)
            return ReadTextFault::kNoUtf8;
        // U+FFFE and U+FFFF: "\xEF\xBF\xBE" and "\xEF\xBF\xBF".
        const bool nonCharacter = length == 3 && text.compare(i, 2, "\xEF\xBF") == 0 &&
                                  (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE;
        if (nonCharacter || (length == 1 && IsXmlControl(static_cast<unsigned char>(text[i]))))
            fault = ReadTextFault::kForbidden;
        i += length;
    }
    return fault;
}

std::string ToCellText(std::string bytes)
{
    std::string out;
    // Valid UTF-8 is kept byte for byte; any other input is read as one character per byte.
    if (IsValidUtf8(bytes)) {
        out = std::move(bytes);
    } else {
        out.reserve(bytes.size() + bytes.size() / 4);
        for (unsigned char c : bytes) {
            if (c < 0x80)
                out += static_cast<char>(c);
            else if (c < 0xA0)
                AppendUtf8(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xFFFD);
            else
                AppendUtf8(out, c);
        }
    }
    // A control byte is a whole character in both branches, because every byte of a multi-byte
    // UTF-8 character is at least 0x80, so each one can be replaced in place.
    for (char& c : out)
        if (IsXmlControl(static_cast<unsigned char>(c)))
            c = ' ';
    return out;
}

std::size_t CountUtf8Characters(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string CutUtf8(const std::string& text, std::size_t characters)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // For example, "aé b" cut to 2 returns "aé", because the space starts the third
            // character at byte 3.
            if (count == characters)
                return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

void AppendUtf8(std::string& out, unsigned code)
{
    // Each branch puts the top bits into the lead byte and six bits into each following byte; for
    // example, 0xE9 gives C3 A9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
