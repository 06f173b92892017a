#pragma once
// A text that most records leave empty: a layer's comment lines, the "new_doping" statement kept
// after it, the bulk macro its file marked as an insulator. Held apart from the record, an empty
// text costs the record one pointer instead of a string's 32 bytes; the layers of a large device
// are made, copied and dropped without them. It reads as a const std::string& wherever one is read.

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

class CRareText {
public:
    CRareText() = default;
    CRareText(const std::string& text) { Set(text); }
    CRareText(const char* text) { Set(text); }
    CRareText(const CRareText& other) { Set(other.str()); }
    CRareText(CRareText&&) noexcept = default;
    ~CRareText() = default;

    CRareText& operator=(const CRareText& other)
    {
        if (this != &other)
            Set(other.str());
        return *this;
    }
    CRareText& operator=(CRareText&&) noexcept = default;
    CRareText& operator=(const std::string& text)
    {
        Set(text);
        return *this;
    }
    CRareText& operator=(const char* text)
    {
        Set(text);
        return *this;
    }

    const std::string& str() const { return m_text ? *m_text : Empty(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return !m_text; }
    std::size_t size() const { return str().size(); }
    void clear() { m_text.reset(); }

    friend bool operator==(const CRareText& a, const CRareText& b) { return a.str() == b.str(); }
    friend bool operator==(const CRareText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const std::string& a, const CRareText& b) { return a == b.str(); }
    friend bool operator==(const CRareText& a, const char* b) { return a.str() == b; }
    friend bool operator==(const char* a, const CRareText& b) { return a == b.str(); }
    friend bool operator!=(const CRareText& a, const CRareText& b) { return !(a == b); }
    friend bool operator!=(const CRareText& a, const std::string& b) { return !(a == b); }
    friend bool operator!=(const std::string& a, const CRareText& b) { return !(a == b); }
    friend bool operator!=(const CRareText& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CRareText& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& out, const CRareText& text) { return out << text.str(); }

private:
    // An empty text is never held: empty() is then a test of the pointer alone.
    void Set(const std::string& text)
    {
        if (text.empty())
            m_text.reset();
        else if (m_text)
            *m_text = text;
        else
            m_text = std::make_unique<std::string>(text);
    }
    static const std::string& Empty()
    {
        static const std::string empty;
        return empty;
    }

    std::unique_ptr<std::string> m_text;  // null: the empty text
};
