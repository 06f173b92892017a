/*
 * Trims white space, folds ASCII case, compares and searches byte strings, and shortens long
 * values for messages. Trim and TrimmedView both take their bounds from TrimmedBounds, so the copy
 * and the view cover the same bytes, and nothing here depends on the locale.
 */
#include "platform/StringUtil.h"

std::string TrimLeft(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start]))
        ++start;
    return text.substr(start);
}

std::string TrimRight(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1]))
        --end;
    return text.substr(0, end);
}

// The end is found first so that the start scan stops there. An all-blank text such as "  " moves
// end from 2 to 0, leaves start at 0, and gives an empty range.
void TrimmedBounds(const std::string& text, std::size_t& start, std::size_t& end)
{
    end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1]))
        --end;
    start = 0;
    while (start < end && IsWhiteSpace(text[start]))
        ++start;
}

std::string Trim(const std::string& text)
{
    std::size_t start = 0;
    std::size_t end = 0;
    TrimmedBounds(text, start, end);
    return text.substr(start, end - start);
}

std::string_view TrimmedView(const std::string& text)
{
    std::size_t start = 0;
    std::size_t end = 0;
    TrimmedBounds(text, start, end);
    return std::string_view(text).substr(start, end - start);
}

std::string ToLowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string ToUpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    std::string la = ToLowerAscii(a);
    std::string lb = ToLowerAscii(b);
    // This maps any ordering to exactly -1, 0 or 1. For example, "abc" against "ABD" lowers to
    // "abc" and "abd" and gives -1.
    return la.compare(lb) < 0 ? -1 : (la == lb ? 0 : 1);
}

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // Character by character, without lowered copies: keywords are compared this way per statement.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// substr clamps to the text's length, so a text shorter than the prefix yields a shorter view that
// can never equal it.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string QuotedInMessage(const std::string& text)
{
    // A text of exactly kMostQuotedBytes bytes is returned whole.
    if (text.size() <= kMostQuotedBytes)
        return text;
    // text[cut] is the first byte dropped. If a 3-byte character fills bytes 79 to 81, then
    // text[80] is a continuation byte, cut steps back to 79, and the whole character is dropped
    // before the ellipsis is appended.
    std::size_t cut = kMostQuotedBytes;
    // A UTF-8 continuation byte (10xxxxxx) belongs to the character before it.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "\xE2\x80\xA6";
}
