#include "spreadsheet/XlsxReader.h"

#include "platform/Path.h"
#include "spreadsheet/CellText.h"
#include "spreadsheet/ExcelPalette.h"
#include "spreadsheet/WorkbookBudget.h"
#include "spreadsheet/WorkbookData.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// The columns and rows the format defines, counted from 1.
constexpr long long kMaxColumns = 16384;
constexpr long long kMaxRows = 1048576;
// A part is unpacked in pieces of this size.
constexpr std::size_t kReadPiece = 64 * 1024;

// A file stores a column's width with the cell padding added (in units of the default font's
// digit, 7 pixels, with 5 pixels of padding); the width the user set and sees is without it.
double UserColumnWidth(double stored)
{
    const double pixels = std::floor(stored * 7.0 + 0.5);
    const double width = pixels < 12.0 ? pixels / 12.0 : (pixels - 5.0) / 7.0;
    return std::floor(width * 100.0 + 0.5) / 100.0;
}

// Reads one part of the package into bytes, the buffer growing as bytes arrive: a zip header may
// claim any size. False when the part is missing or cannot be read, or passes the budget (which
// then says so).
bool ReadPart(zip_t* zip, const std::string& name, CWorkbookBudget& budget, std::string& bytes)
{
    bytes.clear();
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    if (!file)
        return false;
    std::vector<char> piece(kReadPiece);
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, piece.data(), piece.size());
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        const std::size_t size = static_cast<std::size_t>(got);
        if (!budget.TakeBytes(name, size, bytes.size() + size)) {
            ok = false;
            break;
        }
        bytes.append(piece.data(), size);
    }
    zip_fclose(file);
    if (!ok)
        bytes.clear();
    return ok;
}

// Parses the bytes in place: the document refers to them and must not outlive them.
bool ParseXml(std::string& bytes, pugi::xml_document& doc)
{
    return doc.load_buffer_inplace(&bytes[0], bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
}

// Element and attribute names carry whatever prefix the writer chose: the local part (after the
// last ':') is compared. Asked of every cell's names: most have no prefix, so the name is compared
// whole first and a prefix looked for only when that fails (local holds no ':').
inline bool HasLocalName(const char* name, const char* local)
{
    const char* n = name;
    const char* l = local;
    while (*n != '\0' && *n == *l) {
        ++n;
        ++l;
    }
    if (*n == *l)
        return true;
    const char* colon = std::strrchr(n, ':');
    return colon != nullptr && std::strcmp(colon + 1, local) == 0;
}

bool Is(const pugi::xml_node& node, const char* local) { return HasLocalName(node.name(), local); }

pugi::xml_node Child(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_node child : node.children())
        if (Is(child, local))
            return child;
    return pugi::xml_node();
}

std::vector<pugi::xml_node> Children(const pugi::xml_node& node, const char* local)
{
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : node.children())
        if (Is(child, local))
            found.push_back(child);
    return found;
}

// An attribute by its local name (r:id and id alike).
pugi::xml_attribute Attribute(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_attribute attribute : node.attributes())
        if (HasLocalName(attribute.name(), local))
            return attribute;
    return pugi::xml_attribute();
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned HexValue(const std::string& text, std::size_t at)
{
    return static_cast<unsigned>(std::strtoul(text.substr(at, 4).c_str(), nullptr, 16));
}

// "_xHHHH_" at i.
bool IsEscapeAt(const std::string& text, std::size_t i)
{
    return text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' && IsHex(text[i + 2]) &&
           IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]);
}

// The workbook format writes characters XML cannot carry as "_xHHHH_" (and a literal "_x" as
// "_x005F_x"); a character beyond the 16-bit codes is a pair of surrogate escapes. What no
// structure file may hold (a NUL, a lone surrogate) is left out when the text is cleaned.
std::string DecodeEscapes(std::string text)
{
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsEscapeAt(text, i)) {
            out += text[i++];
            continue;
        }
        const unsigned code = HexValue(text, i + 2);
        i += 7;
        if (code >= 0xD800 && code <= 0xDBFF && IsEscapeAt(text, i)) {
            const unsigned low = HexValue(text, i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                i += 7;
                continue;
            }
        }
        if (code < 0xD800 || code > 0xDFFF)
            AppendUtf8(out, code);
    }
    return out;
}

// The text of a string item: its <t> or the <t> of each run; phonetic runs are no part of it.
std::string StringItemText(const pugi::xml_node& item)
{
    std::string text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        if (Is(child, "t"))
            text += child.text().get();
        else if (Is(child, "r"))
            text += Child(child, "t").text().get();
    }
    return CleanReadText(DecodeEscapes(std::move(text)));
}

// "row 7" or "column 9": a place in a sheet, counted from 1, that the format does not define.
std::string OutsideText(const char* what, const std::string& number)
{
    // A number thousands of digits long says no more than its first digits.
    return std::string(what) + " " + (number.size() > 24 ? number.substr(0, 24) + "..." : number);
}

// A row or column number written in a part: digits only, from 1 to most.
bool ReadPlace(const char* text, std::size_t size, long long most, long long& place)
{
    if (size == 0 || size > 9)
        return false;
    place = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        place = place * 10 + (c - '0');
    }
    return place >= 1 && place <= most;
}

bool ReadPlace(const std::string& text, long long most, long long& place)
{
    return ReadPlace(text.data(), text.size(), most, place);
}

// The row and column (from 1) of a cell reference such as "AB12".
enum class Reference { kCell, kNoName, kRowOutside, kColumnOutside };

Reference ReadReference(const char* name, long long& row, long long& column, std::string& outside)
{
    // Read in place: every cell of a sheet has a name.
    const char* digits = name;
    while (*digits >= 'A' && *digits <= 'Z')
        ++digits;
    const char* end = digits;
    while (*end >= '0' && *end <= '9')
        ++end;
    const std::size_t letters = static_cast<std::size_t>(digits - name);
    if (letters == 0 || end == digits || *end != '\0')
        return Reference::kNoName;
    // Thirteen letters still count within 64 bits; a longer name is shown by its letters.
    unsigned long long number = 0;
    for (const char* c = name; c < digits; ++c)
        number = number * 26 + static_cast<unsigned long long>(*c - 'A' + 1);
    if (letters > 3 || number > static_cast<unsigned long long>(kMaxColumns)) {
        outside = OutsideText("column", letters > 13 ? std::string(name, digits) : std::to_string(number));
        return Reference::kColumnOutside;
    }
    column = static_cast<long long>(number);
    if (!ReadPlace(digits, static_cast<std::size_t>(end - digits), kMaxRows, row)) {
        outside = OutsideText("row", std::string(digits, end));
        return Reference::kRowOutside;
    }
    return Reference::kCell;
}

bool TrueAttribute(const pugi::xml_node& node, const char* name, bool missing)
{
    pugi::xml_attribute attribute = Attribute(node, name);
    if (!attribute)
        return missing;
    const std::string value = attribute.value();
    return value != "0" && value != "false";
}

int WeightOfBorderStyle(const std::string& style)
{
    if (style == "hair")
        return 1;
    if (style == "thin")
        return 2;
    if (style == "medium")
        return -4138;
    if (style == "thick")
        return 4;
    return style.empty() || style == "none" ? 0 : 2;
}

std::int32_t ColourOf(const pugi::xml_node& colour)
{
    if (pugi::xml_attribute rgb = Attribute(colour, "rgb")) {
        const std::string text = rgb.value();
        return static_cast<std::int32_t>(std::strtoul(text.c_str(), nullptr, 16) & 0xFFFFFF);
    }
    if (pugi::xml_attribute indexed = Attribute(colour, "indexed")) {
        const int index = indexed.as_int();
        if (index >= 0 && index < 8)
            return PaletteColour(index + 1);
        return PaletteColour(index - 7);
    }
    return CCellStyle::kNoFill;
}

// The formats of cellXfs, as the table ids of the workbook's styles.
std::vector<int> ReadStyles(const pugi::xml_document& doc, CStyleTable& table)
{
    std::vector<int> ids;
    const pugi::xml_node root = doc.document_element();
    std::vector<CCellStyle> fonts;
    for (pugi::xml_node font : Children(Child(root, "fonts"), "font")) {
        CCellStyle style;
        style.m_strFontName = Attribute(Child(font, "name"), "val").value();
        style.m_dFontSize = Attribute(Child(font, "sz"), "val").as_double();
        pugi::xml_node bold = Child(font, "b");
        style.m_bBold = bold && TrueAttribute(bold, "val", true);
        fonts.push_back(style);
    }
    std::vector<std::int32_t> fills;
    for (pugi::xml_node fill : Children(Child(root, "fills"), "fill")) {
        pugi::xml_node pattern = Child(fill, "patternFill");
        const std::string type = Attribute(pattern, "patternType").value();
        fills.push_back(type == "solid" ? ColourOf(Child(pattern, "fgColor")) : CCellStyle::kNoFill);
    }
    std::vector<int> borders;
    for (pugi::xml_node border : Children(Child(root, "borders"), "border")) {
        int weight = 0;
        for (const char* edge : {"left", "right", "top", "bottom"})
            if (weight == 0)
                weight = WeightOfBorderStyle(Attribute(Child(border, edge), "style").value());
        borders.push_back(weight);
    }
    for (pugi::xml_node xf : Children(Child(root, "cellXfs"), "xf")) {
        CCellStyle style;
        const std::size_t font = Attribute(xf, "fontId").as_uint();
        const std::size_t fill = Attribute(xf, "fillId").as_uint();
        const std::size_t border = Attribute(xf, "borderId").as_uint();
        if (font < fonts.size())
            style = fonts[font];
        if (fill < fills.size())
            style.m_nFillRgb = fills[fill];
        if (border < borders.size())
            style.m_nBorderWeight = borders[border];
        style.m_bWrapText = TrueAttribute(Child(xf, "alignment"), "wrapText", false);
        ids.push_back(table.Intern(style));
    }
    return ids;
}

// The shared texts; each counts in the budget's text as it stays in memory for the whole read.
bool ReadSharedStrings(const pugi::xml_document& doc, CWorkbookBudget& budget, std::vector<std::string>& strings)
{
    for (pugi::xml_node item : Children(doc.document_element(), "si")) {
        strings.push_back(StringItemText(item));
        if (!budget.TakeText(strings.back().size() + sizeof(std::string)))
            return false;
    }
    return true;
}

// What a cell element holds, found in one pass over its attributes and one over its children:
// the first of each name.
struct CCellParts {
    explicit CCellParts(const pugi::xml_node& cell)
    {
        for (pugi::xml_attribute attribute = cell.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            if (!reference && HasLocalName(name, "r"))
                reference = attribute;
            else if (!style && HasLocalName(name, "s"))
                style = attribute;
            else if (!type && HasLocalName(name, "t"))
                type = attribute;
        }
        for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling()) {
            const char* name = child.name();
            if (!value && HasLocalName(name, "v"))
                value = child;
            else if (!inlineString && HasLocalName(name, "is"))
                inlineString = child;
        }
    }
    pugi::xml_attribute reference, style, type;
    pugi::xml_node value, inlineString;
};

std::string CellValueText(const CCellParts& parts, const std::vector<std::string>& shared)
{
    const std::string type = parts.type.value();
    if (type == "inlineStr")
        return StringItemText(parts.inlineString);
    std::string value = parts.value.text().get();
    if (type == "s") {
        const std::size_t index = static_cast<std::size_t>(std::strtoul(value.c_str(), nullptr, 10));
        return index < shared.size() ? shared[index] : std::string();
    }
    if (type == "b")
        return value == "1" ? "TRUE" : "FALSE";
    if (type == "str")
        return CleanReadText(DecodeEscapes(std::move(value)));
    return CleanReadText(std::move(value));
}

// What the sheets of one workbook share while they are read.
struct CSheetContext {
    const std::vector<std::string>& shared;
    const std::vector<int>& styles;
    CWorkbookBudget& budget;
};

// Reads one worksheet; false with error (the budget's or a place outside the format).
class CSheetReader {
public:
    CSheetReader(const CSheetContext& context, CWorksheetData& sheet, int keptRows)
        : m_context(context), m_sheet(sheet), m_keptRows(keptRows)
    {
    }
    bool Read(const pugi::xml_node& root, std::string& error);

private:
    bool ReadColumnWidths(const pugi::xml_node& root);
    bool ReadRow(const pugi::xml_node& row, long long& nextRow);
    bool ReadCell(const pugi::xml_node& cell, long long rowNumber, long long& nextColumn);
    bool Outside(const std::string& place);
    // The cells gathered so far, by row from 0, in the order read.
    CRowCells& Pending(int row);

    const CSheetContext& m_context;
    CWorksheetData& m_sheet;
    const int m_keptRows;
    std::map<int, CRowCells> m_pending;
    int m_nLastPendingRow = -1;
    CRowCells* m_pLastPending = nullptr;
    std::string m_strOutside;
};

bool CSheetReader::Outside(const std::string& place)
{
    m_strOutside = "The worksheet \"" + m_sheet.m_strName + "\": " + place + " is outside what a workbook can hold.";
    return false;
}

CRowCells& CSheetReader::Pending(int row)
{
    // The cells of a row come together: the row of the cell before is looked up once.
    if (m_pLastPending != nullptr && m_nLastPendingRow == row)
        return *m_pLastPending;
    auto found = m_pending.find(row);
    if (found == m_pending.end()) {
        found = m_pending.emplace(row, CRowCells()).first;
        // Rows of a sheet are mostly as wide as the row before: room for as many cells saves the
        // moves of a growing row (and the sheet's trimming of it afterwards).
        if (m_pLastPending != nullptr)
            found->second.reserve(m_pLastPending->size());
    }
    m_nLastPendingRow = row;
    m_pLastPending = &found->second;
    return found->second;
}

bool CSheetReader::Read(const pugi::xml_node& root, std::string& error)
{
    bool ok = ReadColumnWidths(root);
    long long nextRow = 1;
    for (pugi::xml_node row = Child(Child(root, "sheetData"), "row"); ok && row; row = row.next_sibling()) {
        if (Is(row, "row"))
            ok = ReadRow(row, nextRow);
    }
    if (!ok) {
        error = m_context.budget.Exceeded() ? m_context.budget.ErrorText() : m_strOutside;
        return false;
    }
    // The cells of each row sorted once: a row written out of order costs no more than one in order.
    for (auto& [row, cells] : m_pending)
        m_sheet.SetRow(row, std::move(cells));
    m_pending.clear();
    m_pLastPending = nullptr;
    return true;
}

bool CSheetReader::ReadColumnWidths(const pugi::xml_node& root)
{
    for (pugi::xml_node col : Children(Child(root, "cols"), "col")) {
        const pugi::xml_attribute min = Attribute(col, "min"), max = Attribute(col, "max");
        if (!min || !Attribute(col, "width"))
            continue;
        long long first = 0, last = 0;
        if (!ReadPlace(min.value(), kMaxColumns, first))
            return Outside(OutsideText("column", min.value()));
        if (!max)
            last = first;
        else if (!ReadPlace(max.value(), kMaxColumns, last))
            return Outside(OutsideText("column", max.value()));
        m_sheet.m_ColumnWidths.Set(static_cast<int>(first - 1), static_cast<int>(last - 1),
                                   UserColumnWidth(Attribute(col, "width").as_double()));
    }
    return true;
}

bool CSheetReader::ReadRow(const pugi::xml_node& row, long long& nextRow)
{
    if (!m_context.budget.TakeRow())
        return false;
    long long number = nextRow;
    if (const pugi::xml_attribute r = Attribute(row, "r")) {
        if (!ReadPlace(r.value(), kMaxRows, number))
            return Outside(OutsideText("row", r.value()));
    } else if (number > kMaxRows) {
        return Outside(OutsideText("row", std::to_string(number)));
    }
    nextRow = number + 1;
    if (Attribute(row, "ht") && TrueAttribute(row, "customHeight", false) && number <= m_keptRows)
        m_sheet.m_RowHeights[static_cast<int>(number - 1)] = Attribute(row, "ht").as_double();
    long long nextColumn = 1;
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
        if (Is(cell, "c") && !ReadCell(cell, number, nextColumn))
            return false;
    }
    return true;
}

bool CSheetReader::ReadCell(const pugi::xml_node& cell, long long rowNumber, long long& nextColumn)
{
    const CCellParts parts(cell);
    long long r = rowNumber, c = nextColumn;
    if (const pugi::xml_attribute reference = parts.reference) {
        std::string outside;
        switch (ReadReference(reference.value(), r, c, outside)) {
        case Reference::kCell: break;
        case Reference::kNoName: return true;  // no place to put it: left out, as it always was
        case Reference::kRowOutside:
        case Reference::kColumnOutside: return Outside(outside);
        }
    } else if (c > kMaxColumns) {
        return Outside(OutsideText("column", std::to_string(c)));
    }
    nextColumn = c + 1;
    if (!m_context.budget.TakeCell())
        return false;
    CRowCell placed;
    placed.m_nColumn = static_cast<int>(c - 1);
    CCellData& data = placed.m_Cell;
    const std::size_t style = parts.style.as_uint();
    data.m_nStyle = style < m_context.styles.size() ? m_context.styles[style] : 0;
    data.m_bHasValue = parts.value || parts.inlineString;
    if (data.m_bHasValue) {
        data.m_strText = CellValueText(parts, m_context.shared);
        if (!m_context.budget.TakeText(data.m_strText.size()))
            return false;
    }
    if (r <= m_keptRows)
        Pending(static_cast<int>(r - 1)).push_back(std::move(placed));
    return true;
}

// Relationship id -> part name below the package root.
std::map<std::string, std::string> ReadRelationships(const pugi::xml_document& doc)
{
    std::map<std::string, std::string> targets;
    for (pugi::xml_node rel : Children(doc.document_element(), "Relationship")) {
        std::string target = Attribute(rel, "Target").value();
        target = target.size() > 0 && target[0] == '/' ? target.substr(1) : "xl/" + target;
        targets[Attribute(rel, "Id").value()] = target;
    }
    return targets;
}

// A part read and parsed within the budget. The document refers to the bytes.
struct CXmlPart {
    std::string bytes;
    pugi::xml_document doc;
};

// False when the part is missing, is no XML, or passes the budget (which then says so).
bool ReadXmlPart(zip_t* zip, const std::string& name, CWorkbookBudget& budget, CXmlPart& part)
{
    part.doc.reset();
    if (!ReadPart(zip, name, budget, part.bytes))
        return false;
    // Every element and attribute costs the parsed document a node of tens of bytes, however
    // short its text: a part of tiny elements is refused before it is parsed.
    std::uint64_t nodes = 0;
    for (const char c : part.bytes)
        nodes += static_cast<std::uint64_t>(c == '<') + static_cast<std::uint64_t>(c == '=');
    return budget.TakeNodes(name, nodes) && ParseXml(part.bytes, part.doc);
}

}  // namespace

void CXlsxReader::ZipCloser::operator()(zip_t* package) const { zip_discard(package); }

CXlsxReader::CXlsxReader(const CWorkbookLimits& limits) : m_limits(limits), m_budget(limits) {}

CXlsxReader::~CXlsxReader() = default;

bool CXlsxReader::Read(const std::string& path, CWorkbookData& workbook)
{
    return Open(path) && ReadAll(workbook);
}

bool CXlsxReader::ReadBytes(const std::string& bytes, CWorkbookData& workbook)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (source && !opened)
        zip_source_free(source);
    zip_error_fini(&error);
    m_zip.reset(opened);
    // The package reads from bytes: it is closed before they can go.
    const bool read = OpenPackage() && ReadAll(workbook);
    m_zip.reset();
    return read;
}

bool CXlsxReader::Open(const std::string& path)
{
    int error = 0;
    m_zip.reset(zip_open(NativePath(path).c_str(), ZIP_RDONLY, &error));
    return OpenPackage();
}

bool CXlsxReader::ReadAll(CWorkbookData& workbook)
{
    try {
        workbook.m_Styles = m_styles;
        for (int i = 0; i < GetSheetCount(); ++i)
            if (!ReadSheet(i, workbook.AddSheet(m_sheets[static_cast<std::size_t>(i)].name)))
                break;
    } catch (const std::bad_alloc&) {
        m_strError = "There is not enough memory to read the workbook.";
    }
    if (m_strError.empty())
        return true;
    workbook.m_Sheets.clear();
    return false;
}

bool CXlsxReader::Refused(const std::string& otherwise)
{
    m_strError = m_budget.Exceeded() ? m_budget.ErrorText() : otherwise;
    m_zip.reset();
    return false;
}

bool CXlsxReader::OpenPackage()
{
    m_strError.clear();
    m_budget = CWorkbookBudget(m_limits);
    m_styles = CStyleTable();
    m_styleIds.clear();
    m_shared.clear();
    m_sheets.clear();
    if (!m_zip) {
        m_strError = "It is not a workbook (no zip package).";
        return false;
    }
    try {
        if (OpenParts())
            return true;
    } catch (const std::bad_alloc&) {
        m_strError = "There is not enough memory to read the workbook.";
    }
    m_zip.reset();
    return false;
}

bool CXlsxReader::OpenParts()
{
    const char* const noWorkbookPart = "It is not a workbook (no workbook part).";
    CXmlPart book, rels;
    if (!ReadXmlPart(m_zip.get(), "xl/workbook.xml", m_budget, book))
        return Refused(book.bytes.empty() ? noWorkbookPart : "The workbook part cannot be read.");
    if (!ReadXmlPart(m_zip.get(), "xl/_rels/workbook.xml.rels", m_budget, rels))
        return Refused(noWorkbookPart);
    const std::map<std::string, std::string> targets = ReadRelationships(rels.doc);
    {
        CXmlPart part;
        if (ReadXmlPart(m_zip.get(), "xl/styles.xml", m_budget, part))
            m_styleIds = ReadStyles(part.doc, m_styles);
    }
    {
        CXmlPart part;
        if (ReadXmlPart(m_zip.get(), "xl/sharedStrings.xml", m_budget, part))
            ReadSharedStrings(part.doc, m_budget, m_shared);
    }
    if (m_budget.Exceeded())
        return Refused("");
    for (pugi::xml_node entry : Children(Child(book.doc.document_element(), "sheets"), "sheet")) {
        SheetEntry sheet;
        sheet.name = Attribute(entry, "name").value();
        auto target = targets.find(Attribute(entry, "id").value());
        if (target != targets.end())
            sheet.part = target->second;
        m_sheets.push_back(sheet);
    }
    return true;
}

bool CXlsxReader::ReadSheet(int index, CWorksheetData& sheet, int keptRows)
{
    if (!m_zip || index < 0 || index >= GetSheetCount()) {
        if (m_strError.empty())
            m_strError = "The workbook has no worksheet " + std::to_string(index + 1) + ".";
        return false;
    }
    const SheetEntry& entry = m_sheets[static_cast<std::size_t>(index)];
    sheet = CWorksheetData();
    sheet.m_strName = entry.name;
    try {
        CXmlPart part;
        if (!m_budget.TakeSheet() || entry.part.empty() || !ReadXmlPart(m_zip.get(), entry.part, m_budget, part))
            return Refused("The worksheet \"" + entry.name + "\" cannot be read.");
        const CSheetContext context{m_shared, m_styleIds, m_budget};
        std::string error;
        if (!CSheetReader(context, sheet, keptRows).Read(part.doc.document_element(), error))
            return Refused(error);
        return true;
    } catch (const std::bad_alloc&) {
        sheet = CWorksheetData();
        m_strError = "There is not enough memory to read the workbook.";
        m_zip.reset();
        return false;
    }
}
