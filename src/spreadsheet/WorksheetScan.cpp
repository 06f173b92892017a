#include "spreadsheet/WorksheetScan.h"

#include "spreadsheet/SheetCells.h"
#include "spreadsheet/XmlScanner.h"

#include <utility>

namespace {

using Token = CXmlScanner::Token;

bool Is(std::string_view name, std::string_view local) { return CXmlScanner::HasLocalName(name, local); }

// Calls visit(name) for each child element of the element just started; visit reads the child to
// its end. Texts between the children are passed over. False when unsure or visit is.
template <class Visit>
bool ReadChildren(CXmlScanner& scanner, Visit visit)
{
    for (;;) {
        switch (scanner.Next()) {
        case Token::kText: break;
        case Token::kEndElement: return true;
        case Token::kStartElement:
            if (!visit(scanner.Name()))
                return false;
            break;
        default: return false;
        }
    }
}

// The element just started, passed over to its end.
bool Skip(CXmlScanner& scanner)
{
    return ReadChildren(scanner, [&](std::string_view) { return Skip(scanner); });
}

// The text of the element just started (its only content), decoded and appended to text.
bool AppendText(CXmlScanner& scanner, std::string& text)
{
    Token token = scanner.Next();
    if (token == Token::kText) {
        if (!CXmlScanner::AppendDecoded(scanner.Text(), text))
            return false;
        token = scanner.Next();
    }
    return token == Token::kEndElement;
}

// The element's first attribute of that local name, when its value needs no conversion.
bool Attribute(const CXmlScanner& scanner, std::string_view local, CPartValue& value)
{
    const CXmlScanner::CAttribute* found = scanner.Find(local);
    if (found == nullptr) {
        value.reset();
        return true;
    }
    value = found->value;
    return found->plain;
}

// A cell's format number as the XML parser reads it, for the digits a writer writes.
bool StyleNumber(const CXmlScanner& scanner, std::size_t& style)
{
    style = 0;
    const CXmlScanner::CAttribute* found = scanner.Find("s");
    if (found == nullptr)
        return true;
    const std::string_view value = found->value;
    if (value.empty() || value.size() > 9)
        return false;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return false;
        style = style * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

}  // namespace

bool CWorksheetScan::Read()
{
    CXmlScanner scanner(m_xml);
    if (scanner.Next() != Token::kStartElement)
        return false;
    // Only the first of each is read, as the full parser's reading finds it.
    bool columns = false, sheetData = false;
    const bool read = ReadChildren(scanner, [&](std::string_view name) {
        if (!columns && Is(name, "cols")) {
            columns = true;
            return ReadColumns(scanner);
        }
        if (!sheetData && Is(name, "sheetData")) {
            sheetData = true;
            return ReadSheetData(scanner);
        }
        return Skip(scanner);
    });
    if (!read || scanner.Next() != Token::kEnd)
        return false;
    return m_cells.Finish();
}

bool CWorksheetScan::ReadColumns(CXmlScanner& scanner)
{
    return ReadChildren(scanner, [&](std::string_view name) {
        if (!Is(name, "col"))
            return Skip(scanner);
        CPartValue min, max, width;
        return Attribute(scanner, "min", min) && Attribute(scanner, "max", max) &&
               Attribute(scanner, "width", width) && m_cells.ColumnWidths(min, max, width) && Skip(scanner);
    });
}

bool CWorksheetScan::ReadSheetData(CXmlScanner& scanner)
{
    return ReadChildren(scanner,
                        [&](std::string_view name) { return Is(name, "row") ? ReadRow(scanner) : Skip(scanner); });
}

bool CWorksheetScan::ReadRow(CXmlScanner& scanner)
{
    CPartValue number, height, customHeight;
    if (!Attribute(scanner, "r", number) || !Attribute(scanner, "ht", height) ||
        !Attribute(scanner, "customHeight", customHeight) || !m_cells.Row(number, height, customHeight))
        return false;
    return ReadChildren(scanner,
                        [&](std::string_view name) { return Is(name, "c") ? ReadCell(scanner) : Skip(scanner); });
}

bool CWorksheetScan::ReadCell(CXmlScanner& scanner)
{
    CPartValue reference, type;
    std::size_t style = 0;
    if (!Attribute(scanner, "r", reference) || !StyleNumber(scanner, style) || !Attribute(scanner, "t", type))
        return false;
    // The first value and the first inline string count, as the full parser's reading finds them.
    bool hasValue = false, hasInline = false, hasFormula = false, twice = false;
    std::string value, inlineText;
    const bool read = ReadChildren(scanner, [&](std::string_view name) {
        if (Is(name, "v")) {
            twice = twice || hasValue;
            if (hasValue)
                return Skip(scanner);
            hasValue = true;
            return AppendText(scanner, value);
        }
        if (Is(name, "is")) {
            twice = twice || hasInline;
            if (hasInline)
                return Skip(scanner);
            hasInline = true;
            return ReadInlineText(scanner, inlineText);
        }
        if (Is(name, "f"))
            hasFormula = true;
        return Skip(scanner);
    });
    if (!read)
        return false;
    std::string text;
    if (hasValue || hasInline) {
        const std::string_view cellType = type.value_or(std::string_view());
        text = cellType == "inlineStr" ? CSheetCells::ItemText(std::move(inlineText))
                                       : m_cells.ValueText(cellType, std::move(value));
    }
    if (twice)
        m_cells.ValueGivenTwice();
    const CellShown shown = m_cells.Shown(type.value_or(std::string_view()), style, hasValue || hasInline, hasFormula);
    return m_cells.Cell(reference, style, hasValue || hasInline, std::move(text), shown);
}

bool CWorksheetScan::ReadInlineText(CXmlScanner& scanner, std::string& text)
{
    // The texts of the item and of its runs (the first of each run); phonetic runs are no part of it.
    return ReadChildren(scanner, [&](std::string_view name) {
        if (Is(name, "t"))
            return AppendText(scanner, text);
        if (!Is(name, "r"))
            return Skip(scanner);
        bool first = true;
        return ReadChildren(scanner, [&](std::string_view runPart) {
            if (!first || !Is(runPart, "t"))
                return Skip(scanner);
            first = false;
            return AppendText(scanner, text);
        });
    });
}
