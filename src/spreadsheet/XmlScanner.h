#pragma once
// A pull scanner over the XML of one workbook part, for the worksheets: elements with their
// attributes, and the texts between them, one token at a time, without building a document. It
// reads only the plain kind of XML that workbook writers write: a leading declaration in UTF-8,
// one root element, names of ASCII letters, digits and "_:.-", and nothing else between tags but
// text. Anything else (a comment, CDATA, a processing instruction, a doctype, a NUL byte, a name
// with other characters, an end tag that does not close the element open, a text outside the root
// element that is not blanks, a part cut short) makes it unsure, and the caller then reads the part
// through the full XML parser instead. What it does read, the full parser reads alike: the scanner
// accepts nothing that parser refuses.

#include <string>
#include <string_view>
#include <vector>

class CXmlScanner {
public:
    enum class Token {
        kStartElement,  // Name() and Attributes() tell the element; an empty element then ends at once
        kEndElement,
        kText,  // Text(), escapes as written
        kEnd,   // the root element closed, nothing but blanks after it
        kUnsure,
    };
    struct CAttribute {
        std::string_view name;
        std::string_view value;  // as written: escapes and blanks not converted
        // The full parser gives the value as written: it holds no escape and no blank it converts.
        bool plain = true;
    };

    // The scanner refers to xml, which must outlive it.
    explicit CXmlScanner(std::string_view xml);

    Token Next();
    std::string_view Name() const { return m_name; }
    const std::vector<CAttribute>& Attributes() const { return m_attributes; }
    // The element's first attribute of that local name; nullptr when it has none.
    const CAttribute* Find(std::string_view local) const
    {
        for (const CAttribute& attribute : m_attributes)
            if (HasLocalName(attribute.name, local))
                return &attribute;
        return nullptr;
    }
    std::string_view Text() const { return m_text; }
    // Elements open after the token: an element's start counts it, its end no longer.
    std::size_t Depth() const { return m_open.size(); }

    // The name is local (after the last ':' of a prefix a writer chose) as given. Asked of every
    // cell's names, which are short and mostly without a prefix: compared in place, without a call.
    static bool HasLocalName(std::string_view name, std::string_view local)
    {
        if (name.size() == local.size() && SameBytes(name.data(), local.data(), local.size()))
            return true;
        const std::size_t colon = name.rfind(':');
        return colon != std::string_view::npos && name.size() - colon - 1 == local.size() &&
               SameBytes(name.data() + colon + 1, local.data(), local.size());
    }
    static bool SameBytes(const char* a, const char* b, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    // A text as the full parser gives it: the five named escapes and character numbers decoded,
    // appended to out. False when the text holds what that parser converts in ways this does not
    // (another '&', a carriage return).
    static bool AppendDecoded(std::string_view text, std::string& out);

private:
    bool SkipDeclaration();
    Token StartTag();
    Token EndTag();
    Token ScanText();
    bool ReadName(std::string_view& name);
    bool ReadAttributes(bool& empty);
    void SkipBlanks();

    const char* m_at;
    const char* const m_end;
    bool m_bStarted = false;
    bool m_bCloseEmpty = false;
    std::vector<std::string_view> m_open;
    std::string_view m_name;
    std::vector<CAttribute> m_attributes;
    std::string_view m_text;
};
