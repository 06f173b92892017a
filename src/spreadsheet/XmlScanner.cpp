#include "spreadsheet/XmlScanner.h"

#include "spreadsheet/CellText.h"

#include <cstring>

namespace {

// Deeper than any worksheet nests: the open names stay few.
constexpr std::size_t kMaxDepth = 256;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }

// Every name of a part is read through this: one look-up a character.
struct CNameCharacters {
    bool is[256] = {};
    constexpr CNameCharacters()
    {
        for (int c = 0; c < 256; ++c)
            is[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == ':' || c == '-' || c == '.';
    }
};
constexpr CNameCharacters kNameCharacters;

bool IsNameCharacter(char c) { return kNameCharacters.is[static_cast<unsigned char>(c)]; }

bool SameLetters(std::string_view text, const char* lower)
{
    if (text.size() != std::strlen(lower))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

// The full parser reads a part as UTF-8 unless its declaration names another encoding (it then
// converts, from Latin-1 say): such a declaration is left to it. The parser takes the first "en"
// of the declaration for the encoding field.
bool DeclaresUtf8(std::string_view declaration)
{
    const std::size_t en = declaration.find("en");
    if (en == std::string_view::npos)
        return true;
    std::size_t at = en;
    if (declaration.compare(at, 8, "encoding") != 0)
        return false;
    at += 8;
    while (at < declaration.size() && IsBlank(declaration[at]))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return false;
    ++at;
    while (at < declaration.size() && IsBlank(declaration[at]))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return false;
    const char quote = declaration[at++];
    const std::size_t close = declaration.find(quote, at);
    return close != std::string_view::npos && SameLetters(declaration.substr(at, close - at), "utf-8");
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    return static_cast<unsigned>((c | ' ') - 'a' + 10);
}

// The character a "&...;" escape (without its '&' and ';') stands for, 0 when unsure: a character
// number is taken only as far as it names a character other than NUL, which the full parser would
// write into the text and so end it there.
unsigned EscapedCharacter(std::string_view escape)
{
    if (escape == "lt")
        return '<';
    if (escape == "gt")
        return '>';
    if (escape == "amp")
        return '&';
    if (escape == "apos")
        return '\'';
    if (escape == "quot")
        return '"';
    if (escape.size() < 2 || escape[0] != '#')
        return 0;
    // The parser reads a number in hex only after a lower-case 'x'.
    const bool hex = escape[1] == 'x';
    const std::string_view digits = escape.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 7)
        return 0;
    unsigned code = 0;
    for (const char c : digits) {
        if (hex ? !IsHexDigit(c) : !(c >= '0' && c <= '9'))
            return 0;
        code = code * (hex ? 16 : 10) + DigitValue(c);
    }
    return code <= 0x10FFFF ? code : 0;
}

}  // namespace

CXmlScanner::CXmlScanner(std::string_view xml) : m_at(xml.data()), m_end(xml.data() + xml.size()) {}

bool CXmlScanner::AppendDecoded(std::string_view text, std::string& out)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r')
            return false;
        if (text[i] != '&')
            continue;
        out.append(text.data() + from, i - from);
        const std::size_t semicolon = text.find(';', i);
        if (semicolon == std::string_view::npos)
            return false;
        const unsigned code = EscapedCharacter(text.substr(i + 1, semicolon - i - 1));
        if (code == 0)
            return false;
        AppendUtf8(out, code);
        i = semicolon;
        from = semicolon + 1;
    }
    out.append(text.data() + from, text.size() - from);
    return true;
}

void CXmlScanner::SkipBlanks()
{
    while (m_at < m_end && IsBlank(*m_at))
        ++m_at;
}

bool CXmlScanner::SkipDeclaration()
{
    const std::string_view rest(m_at, static_cast<std::size_t>(m_end - m_at));
    if (rest.compare(0, 2, "<?") != 0)
        return true;
    if (rest.size() < 6 || rest.compare(0, 5, "<?xml") != 0 || !IsBlank(rest[5]))
        return false;
    const std::size_t close = rest.find("?>");
    if (close == std::string_view::npos)
        return false;
    const std::string_view declaration = rest.substr(6, close - 6);
    if (declaration.find('?') != std::string_view::npos || !DeclaresUtf8(declaration))
        return false;
    m_at += close + 2;
    return true;
}

bool CXmlScanner::ReadName(std::string_view& name)
{
    const char* start = m_at;
    if (m_at == m_end || !IsNameStart(*m_at))
        return false;
    while (m_at < m_end && IsNameCharacter(*m_at))
        ++m_at;
    name = std::string_view(start, static_cast<std::size_t>(m_at - start));
    return true;
}

bool CXmlScanner::ReadAttributes(bool& empty)
{
    m_attributes.clear();
    for (;;) {
        const char* before = m_at;
        SkipBlanks();
        if (m_at == m_end)
            return false;
        if (*m_at == '>') {
            ++m_at;
            empty = false;
            return true;
        }
        if (*m_at == '/') {
            if (m_end - m_at < 2 || m_at[1] != '>')
                return false;
            m_at += 2;
            empty = true;
            return true;
        }
        // Attributes are parted by blanks. Each is made where it stays: a copy of it made on the
        // stack cost the scan of a cell as much as the rest of its attributes.
        if (m_at == before)
            return false;
        CAttribute& attribute = m_attributes.emplace_back();
        if (!ReadName(attribute.name))
            return false;
        SkipBlanks();
        if (m_at == m_end || *m_at != '=')
            return false;
        ++m_at;
        SkipBlanks();
        if (m_at == m_end || (*m_at != '"' && *m_at != '\''))
            return false;
        // Values are short: looked through in place, for their end and what the parser converts.
        const char quote = *m_at++;
        const char* value = m_at;
        for (; m_at < m_end && *m_at != quote; ++m_at) {
            const char c = *m_at;
            if (c == '<')
                return false;
            if (c == '&' || c == '\t' || c == '\n' || c == '\r')
                attribute.plain = false;
        }
        if (m_at == m_end)
            return false;
        attribute.value = std::string_view(value, static_cast<std::size_t>(m_at - value));
        ++m_at;
    }
}

CXmlScanner::Token CXmlScanner::StartTag()
{
    ++m_at;
    bool empty = false;
    if (m_open.size() >= kMaxDepth || !ReadName(m_name) || !ReadAttributes(empty))
        return Token::kUnsure;
    m_open.push_back(m_name);
    m_bCloseEmpty = empty;
    return Token::kStartElement;
}

CXmlScanner::Token CXmlScanner::EndTag()
{
    m_at += 2;
    if (!ReadName(m_name))
        return Token::kUnsure;
    SkipBlanks();
    if (m_at == m_end || *m_at != '>' || m_open.empty() || m_open.back() != m_name)
        return Token::kUnsure;
    ++m_at;
    m_open.pop_back();
    return Token::kEndElement;
}

CXmlScanner::Token CXmlScanner::ScanText()
{
    const auto* tag = static_cast<const char*>(std::memchr(m_at, '<', static_cast<std::size_t>(m_end - m_at)));
    if (tag == nullptr)
        return Token::kUnsure;  // an element left open
    m_text = std::string_view(m_at, static_cast<std::size_t>(tag - m_at));
    m_at = tag;
    return Token::kText;
}

CXmlScanner::Token CXmlScanner::Next()
{
    if (m_bCloseEmpty) {
        m_bCloseEmpty = false;
        m_open.pop_back();
        return Token::kEndElement;
    }
    if (!m_bStarted) {
        m_bStarted = true;
        // A NUL ends the full parser's texts and names where this would go on.
        if (std::memchr(m_at, '\0', static_cast<std::size_t>(m_end - m_at)) != nullptr || !SkipDeclaration())
            return Token::kUnsure;
        SkipBlanks();
        if (m_end - m_at < 2 || *m_at != '<' || !IsNameStart(m_at[1]))
            return Token::kUnsure;
        return StartTag();
    }
    if (m_open.empty()) {
        SkipBlanks();
        return m_at == m_end ? Token::kEnd : Token::kUnsure;
    }
    if (m_at == m_end)
        return Token::kUnsure;
    if (*m_at != '<')
        return ScanText();
    if (m_end - m_at < 2)
        return Token::kUnsure;
    if (m_at[1] == '/')
        return EndTag();
    if (!IsNameStart(m_at[1]))
        return Token::kUnsure;
    return StartTag();
}
