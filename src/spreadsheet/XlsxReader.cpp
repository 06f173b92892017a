#include "spreadsheet/XlsxReader.h"

#include "platform/Path.h"
#include "spreadsheet/ExcelPalette.h"
#include "spreadsheet/SheetCells.h"
#include "spreadsheet/WorkbookBudget.h"
#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/WorkerThreads.h"
#include "spreadsheet/WorksheetScan.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A part is unpacked in pieces of this size.
constexpr std::size_t kReadPiece = 64 * 1024;

// Reads one part of the package into bytes, the buffer growing as bytes arrive: a zip header may
// claim any size. False when the part is missing or cannot be read, or passes the budget (which
// then says so).
bool ReadPart(zip_t* zip, const std::string& name, CWorkbookBudget& budget, std::string& bytes)
{
    bytes.clear();
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    if (!file)
        return false;
    // Room at once for the size the header claims, as far as a part may take: a part of megabytes
    // then arrives without the copies of a buffer that doubles; a header that claims too little
    // costs only those copies, and one that claims too much no more than one part may hold.
    zip_stat_t stat;
    if (zip_stat(zip, name.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0)
        bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(stat.size, budget.PartBytesLimit())));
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

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

// Parses the bytes in place: the document refers to them and must not outlive them.
bool ParseXml(std::string& bytes, pugi::xml_document& doc)
{
    return doc.load_buffer_inplace(&bytes[0], bytes.size(), kParseOptions);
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

// Every text of an element, as written in pieces: a comment or a CDATA section parts the text
// into several, and a number "0.<!-- x -->8" is 0.8, not its first piece.
std::string AllText(const pugi::xml_node& element)
{
    std::string text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

// The text of a string item: its <t> or the <t> of each run; phonetic runs are no part of it.
std::string StringItemText(const pugi::xml_node& item)
{
    std::string text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        if (Is(child, "t"))
            text += AllText(child);
        else if (Is(child, "r"))
            text += AllText(Child(child, "t"));
    }
    return CSheetCells::ItemText(std::move(text));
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

// The number formats the format defines without writing them that show a date or a time.
bool IsBuiltInDateFormat(unsigned id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// Whether a number format's code shows a date or a time: a year, month, day, hour or second
// outside quoted text, escaped characters and bracketed colours or currencies ("[h]", elapsed
// hours, is a time).
bool IsDateFormatCode(const std::string& code)
{
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(code[i] | ' ');
        if (code[i] == '"') {
            i = code.find('"', i + 1);
            if (i == std::string::npos)
                return false;
        } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
            ++i;
        } else if (code[i] == '[') {
            const std::size_t end = code.find(']', i);
            if (end == std::string::npos)
                return false;
            const std::string inside = code.substr(i + 1, end - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string::npos)
                return true;
            i = end;
        } else if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's') {
            return true;
        }
    }
    return false;
}

// The number formats the part writes, by their ids, whether each shows a date or a time.
std::map<unsigned, bool> ReadDateFormats(const pugi::xml_node& root)
{
    std::map<unsigned, bool> dates;
    for (pugi::xml_node format : Children(Child(root, "numFmts"), "numFmt"))
        dates[Attribute(format, "numFmtId").as_uint()] = IsDateFormatCode(Attribute(format, "formatCode").value());
    return dates;
}

// The formats of cellXfs, as the table ids of the workbook's styles; `dates` tells of each whether
// it shows a number as a date or a time.
std::vector<int> ReadStyles(const pugi::xml_document& doc, CStyleTable& table, std::vector<bool>& dates)
{
    std::vector<int> ids;
    const pugi::xml_node root = doc.document_element();
    const std::map<unsigned, bool> written = ReadDateFormats(root);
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
        const unsigned format = Attribute(xf, "numFmtId").as_uint();
        const auto found = written.find(format);
        dates.push_back(found != written.end() ? found->second : IsBuiltInDateFormat(format));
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
            if (HasLocalName(name, "v")) {
                twice = twice || value;
                value = value ? value : child;
            } else if (HasLocalName(name, "is")) {
                twice = twice || inlineString;
                inlineString = inlineString ? inlineString : child;
            } else if (!formula && HasLocalName(name, "f"))
                formula = child;
        }
    }
    pugi::xml_attribute reference, style, type;
    pugi::xml_node value, inlineString, formula;
    bool twice = false;  // a value or inline text given more than once
};

// A value as the part gives it, nullopt for an attribute it does not have.
CPartValue ValueOf(const pugi::xml_attribute& attribute)
{
    if (!attribute)
        return std::nullopt;
    return std::string_view(attribute.value());
}

// Reads one worksheet from its parsed document; false when the cells refuse it.
class CSheetReader {
public:
    explicit CSheetReader(CSheetCells& cells) : m_cells(cells) {}
    bool Read(const pugi::xml_node& root);

private:
    bool ReadColumnWidths(const pugi::xml_node& root);
    bool ReadRow(const pugi::xml_node& row);
    bool ReadCell(const pugi::xml_node& cell);

    CSheetCells& m_cells;
};

bool CSheetReader::Read(const pugi::xml_node& root)
{
    bool ok = ReadColumnWidths(root);
    for (pugi::xml_node row = Child(Child(root, "sheetData"), "row"); ok && row; row = row.next_sibling()) {
        if (Is(row, "row"))
            ok = ReadRow(row);
    }
    return ok && m_cells.Finish();
}

bool CSheetReader::ReadColumnWidths(const pugi::xml_node& root)
{
    for (pugi::xml_node col : Children(Child(root, "cols"), "col"))
        if (!m_cells.ColumnWidths(ValueOf(Attribute(col, "min")), ValueOf(Attribute(col, "max")),
                                  ValueOf(Attribute(col, "width"))))
            return false;
    return true;
}

bool CSheetReader::ReadRow(const pugi::xml_node& row)
{
    if (!m_cells.Row(ValueOf(Attribute(row, "r")), ValueOf(Attribute(row, "ht")),
                     ValueOf(Attribute(row, "customHeight"))))
        return false;
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
        if (Is(cell, "c") && !ReadCell(cell))
            return false;
    }
    return true;
}

bool CSheetReader::ReadCell(const pugi::xml_node& cell)
{
    const CCellParts parts(cell);
    const bool hasValue = parts.value || parts.inlineString;
    std::string text;
    if (hasValue) {
        const std::string_view type = parts.type.value();
        text = type == "inlineStr" ? StringItemText(parts.inlineString)
                                   : m_cells.ValueText(type, AllText(parts.value));
    }
    if (parts.twice)
        m_cells.ValueGivenTwice();
    const CellShown shown = m_cells.Shown(parts.type.value(), parts.style.as_uint(), hasValue, bool(parts.formula));
    return m_cells.Cell(ValueOf(parts.reference), parts.style.as_uint(), hasValue, std::move(text), shown);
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

// Every element and attribute costs the parsed document a node of tens of bytes, however short its
// text: a part of tiny elements is refused before it is parsed.
bool TakeNodes(const std::string& name, const std::string& bytes, CWorkbookBudget& budget)
{
    std::uint64_t nodes = 0;
    for (const char c : bytes)
        nodes += static_cast<std::uint64_t>(c == '<') + static_cast<std::uint64_t>(c == '=');
    return budget.TakeNodes(name, nodes);
}

// A part read and parsed within the budget. The document refers to the bytes.
struct CXmlPart {
    std::string bytes;
    pugi::xml_document doc;
};

// Whether the part, read as the parser reads it, is read as UTF-8 though its declaration names
// another encoding (windows-1252, say): the parser converts from Latin-1 and 16-bit encodings, and
// reads any other as UTF-8. The parser is asked of the declaration alone.
bool ReadAsUtf8AgainstItsDeclaration(const std::string& part)
{
    if (part.rfind("<?xml", 0) != 0)
        return false;
    const std::size_t close = part.find("?>");
    if (close == std::string::npos || close > 512)
        return false;
    const std::string declaration = part.substr(0, close + 2);
    const std::size_t name = declaration.find("encoding");
    if (name == std::string::npos)
        return false;
    const std::size_t quote = declaration.find_first_of("\"'", name);
    const std::size_t end = quote == std::string::npos ? quote : declaration.find(declaration[quote], quote + 1);
    if (end != std::string::npos) {
        std::string named = declaration.substr(quote + 1, end - quote - 1);
        for (char& c : named)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (named == "utf-8" || named == "utf8")
            return false;
    }
    pugi::xml_document probe;
    const std::string alone = declaration + "<a/>";
    return probe.load_buffer(alone.data(), alone.size(), kParseOptions).encoding == pugi::encoding_utf8;
}

// A part of cell texts made ready for either pass: what would be read as another text than the
// cell holds is marked, for the cell to be refused (see SheetCells.h).
void MarkCellTextPart(std::string& part)
{
    CSheetCells::MarkForbiddenCharacters(part);
    CSheetCells::MarkUnreadBytes(part, ReadAsUtf8AgainstItsDeclaration(part));
}

// False when the part is missing, is no XML, or passes the budget (which then says so). A part of
// cell texts is marked (MarkCellTextPart).
bool ReadXmlPart(zip_t* zip, const std::string& name, CWorkbookBudget& budget, CXmlPart& part,
                 bool cellTexts = false)
{
    part.doc.reset();
    if (!ReadPart(zip, name, budget, part.bytes))
        return false;
    if (cellTexts)
        MarkCellTextPart(part.bytes);
    return TakeNodes(name, part.bytes, budget) && ParseXml(part.bytes, part.doc);
}

const char kNoMemory[] = "There is not enough memory to read the workbook.";

// A fresh sheet of that name.
void EmptySheet(CWorksheetData& sheet, std::string name)
{
    sheet = CWorksheetData();
    sheet.m_strName = std::move(name);
}

// Reads the cells of a worksheet part (its forbidden characters marked) into sheet, which holds
// its name: in one quick scan, or where that is unsure through the full parser, from a fresh sheet
// and the budget as it was. False with error. Read beside others (`parsing`, the lock of their
// parses), the part is parsed from a copy, as it may have to be read again, one at a time.
bool ReadCells(std::string& bytes, const CSheetContext& context, CWorksheetData& sheet, int keptRows,
               std::string& error, std::mutex* parsing = nullptr)
{
    const CWorkbookBudget before = context.budget;
    {
        CSheetCells cells(context, sheet, keptRows);
        if (CWorksheetScan(bytes, cells).Read()) {
            if (context.pack)
                sheet.Pack();
            return true;
        }
    }
    // A part read beside others that passes its share of the budget is read again in turn, which
    // words the refusal: parsed whole here as well, it would hold its document beside the cells
    // the other scans hold.
    if (parsing && context.budget.Exceeded()) {
        EmptySheet(sheet, sheet.m_strName);
        return false;
    }
    // The quick scan was unsure: the full parser reads the part again from the start.
    context.budget = before;
    EmptySheet(sheet, sheet.m_strName);
    std::unique_lock<std::mutex> turn;
    if (parsing)
        turn = std::unique_lock<std::mutex>(*parsing);
    pugi::xml_document doc;
    if (!(parsing ? doc.load_buffer(bytes.data(), bytes.size(), kParseOptions) : ParseXml(bytes, doc))) {
        error = "The worksheet \"" + sheet.m_strName + "\" cannot be read.";
        return false;
    }
    CSheetCells cells(context, sheet, keptRows);
    if (!CSheetReader(cells).Read(doc.document_element())) {
        error = cells.Error();
        return false;
    }
    if (context.pack)
        sheet.Pack();
    return true;
}

// The unpacked bytes the parts read side by side hold at once, beyond the first: about two parts as
// large as a part may be.
constexpr std::size_t kPartBytesHeld = std::size_t(48) << 20;

// The rows, cells, text and cell memory of a share counted as given out.
void GiveOut(CWorkbookUse& given, const CWorkbookUse& share)
{
    given.m_nRows += share.m_nRows;
    given.m_nCells += share.m_nCells;
    given.m_nTextBytes += share.m_nTextBytes;
    given.m_nCellMemory += share.m_nCellMemory;
}

// The rows, cells, text and cell memory of a share given out counted as given back.
void GiveBack(CWorkbookUse& given, const CWorkbookUse& share)
{
    given.m_nRows -= share.m_nRows;
    given.m_nCells -= share.m_nCells;
    given.m_nTextBytes -= share.m_nTextBytes;
    given.m_nCellMemory -= share.m_nCellMemory;
}

}  // namespace

// One worksheet of those read side by side: its part, unpacked in turn, and its scan on a thread
// within a share of the budget, which writes nothing but the job and its sheet.
struct CXlsxReader::CSheetJob {
    // kUnpacked: its part is ready to be scanned; kFailed: what was thrown is in `failure`.
    enum class COutcome { kUnpacked, kScanned, kPassedShare, kRefused, kFailed };

    const SheetEntry* entry = nullptr;
    CWorksheetData* sheet = nullptr;
    std::string bytes;
    CWorkbookBudget share;
    int task = -1;  // the scan's task while it is handed to a thread
    COutcome outcome = COutcome::kRefused;
    std::string error;  // of a job refused
    std::exception_ptr failure;
};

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
        std::vector<CWorksheetData*> sheets;
        for (const SheetEntry& entry : m_sheets)
            sheets.push_back(&workbook.AddSheet(entry.name));
        ReadSheets(sheets);
    } catch (const std::bad_alloc&) {
        m_strError = kNoMemory;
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
    m_dateStyles.clear();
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
        m_strError = kNoMemory;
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
            m_styleIds = ReadStyles(part.doc, m_styles, m_dateStyles);
    }
    {
        CXmlPart part;
        if (ReadXmlPart(m_zip.get(), "xl/sharedStrings.xml", m_budget, part, true))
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
    EmptySheet(sheet, entry.name);
    try {
        // The part is refused by the same limits whichever pass reads it, before either does.
        if (!m_budget.TakeSheet() || entry.part.empty() || !ReadPart(m_zip.get(), entry.part, m_budget, m_sheetBytes) ||
            !TakeNodes(entry.part, m_sheetBytes, m_budget))
            return Refused("The worksheet \"" + entry.name + "\" cannot be read.");
        MarkCellTextPart(m_sheetBytes);
        std::string error;
        if (ReadCells(m_sheetBytes, CSheetContext{m_shared, m_styleIds, m_dateStyles, m_budget, m_bPacked}, sheet, keptRows, error))
            return true;
        return Refused(error);
    } catch (const std::bad_alloc&) {
        sheet = CWorksheetData();
        m_strError = kNoMemory;
        m_zip.reset();
        return false;
    }
}

int CXlsxReader::DefaultWorkers()
{
    const unsigned threads = std::thread::hardware_concurrency();
    return threads > 1 ? static_cast<int>(threads) : 1;
}

bool CXlsxReader::ReadSheets(const std::vector<CWorksheetData*>& sheets)
{
    if (m_nWorkers > 1 && sheets.size() > 1 && sheets.size() <= m_sheets.size() && m_zip)
        return ReadSheetsSideBySide(sheets);
    return ReadSheetsInTurn(sheets);
}

bool CXlsxReader::ReadSheetsInTurn(const std::vector<CWorksheetData*>& sheets)
{
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (!ReadSheet(static_cast<int>(i), *sheets[i]))
            return false;
    return true;
}

bool CXlsxReader::ReadSheetsSideBySide(const std::vector<CWorksheetData*>& sheets)
{
    m_given = CWorkbookUse();
    try {
        // The jobs outlive the threads, which end (their scans waited for) first.
        std::vector<std::unique_ptr<CSheetJob>> jobs(sheets.size());
        CWorkerThreads threads(static_cast<int>(std::min<std::size_t>(sheets.size(), m_nWorkers)));
        if (threads.Count() == 0)
            return ReadSheetsInTurn(sheets);
        return RunJobs(sheets, jobs, threads);
    } catch (const std::bad_alloc&) {
        m_strError = kNoMemory;
        m_zip.reset();
        return false;
    }
}

std::size_t CXlsxReader::PartBytesHeld(const std::vector<std::unique_ptr<CSheetJob>>& jobs, std::size_t first,
                                       std::size_t end)
{
    std::size_t held = 0;
    for (std::size_t i = first; i < end; ++i)
        if (jobs[i])
            held += jobs[i]->bytes.size();
    return held;
}

bool CXlsxReader::RunJobs(const std::vector<CWorksheetData*>& sheets, std::vector<std::unique_ptr<CSheetJob>>& jobs,
                          CWorkerThreads& threads)
{
    // A part more than the threads is unpacked ahead, so that a thread that is done finds the next
    // one ready; the parts held stay as few.
    const std::size_t ahead = static_cast<std::size_t>(threads.Count()) + 1;
    const std::size_t count = jobs.size();
    std::size_t started = 0;   // the jobs before it were handed to a thread (or are finished)
    std::size_t unpacked = 0;  // the jobs before it have their parts, or were refused
    for (std::size_t next = 0; next < count; ++next) {
        while (started < count && started - next < ahead) {
            if (started == unpacked) {
                // A part is unpacked ahead only while the parts held stay within a bound: a package
                // of large parts holds a few of them at once, not one for each thread.
                if (unpacked > next && PartBytesHeld(jobs, next, unpacked) >= kPartBytesHeld)
                    break;
                jobs[unpacked] = ReadJobPart(unpacked, *sheets[unpacked]);
                ++unpacked;
            }
            // No part is unpacked after one refused, as none is read in turn.
            if (jobs[started]->outcome != CSheetJob::COutcome::kUnpacked)
                break;
            StartScan(*jobs[started], std::min(ahead - (started - next), count - started), threads);
            ++started;
        }
        CSheetJob& job = *jobs[next];
        WaitForScan(job, threads);
        if (job.outcome == CSheetJob::COutcome::kRefused)
            return Refused(job.error);
        // Thrown where the worksheet was read, as when it is read in turn.
        if (job.outcome == CSheetJob::COutcome::kFailed)
            std::rethrow_exception(job.failure);
        if (job.outcome == CSheetJob::COutcome::kPassedShare || !m_budget.TakeCellsOf(job.share)) {
            DropScans(jobs, next + 1, started, threads);
            started = next + 1;
            EmptySheet(*job.sheet, job.entry->name);
            if (!ReadAgain(job))
                return false;
        }
        jobs[next].reset();
    }
    return true;
}

std::unique_ptr<CXlsxReader::CSheetJob> CXlsxReader::ReadJobPart(std::size_t index, CWorksheetData& sheet)
{
    auto job = std::make_unique<CSheetJob>();
    job->entry = &m_sheets[index];
    job->sheet = &sheet;
    EmptySheet(sheet, job->entry->name);
    try {
        // Taken from a copy, so that the worksheets before it may still be refused first.
        CWorkbookBudget budget = m_budget;
        if (!budget.TakeSheet() || job->entry->part.empty() || !ReadPart(m_zip.get(), job->entry->part, budget, job->bytes)) {
            job->error = budget.Exceeded() ? budget.ErrorText() : "The worksheet \"" + job->entry->name + "\" cannot be read.";
            return job;
        }
        m_budget = budget;
        MarkCellTextPart(job->bytes);
        job->outcome = CSheetJob::COutcome::kUnpacked;
    } catch (...) {
        job->bytes = std::string();
        job->failure = std::current_exception();
        job->outcome = CSheetJob::COutcome::kFailed;
    }
    return job;
}

void CXlsxReader::StartScan(CSheetJob& job, std::size_t parts, CWorkerThreads& threads)
{
    job.share = m_budget.CellShare(m_given, parts);
    GiveOut(m_given, job.share.CellLimits());
    job.task = threads.Run([this, &job] { Scan(job); });
}

void CXlsxReader::WaitForScan(CSheetJob& job, CWorkerThreads& threads)
{
    if (job.task < 0)
        return;
    threads.Wait(job.task);
    job.task = -1;
    GiveBack(m_given, job.share.CellLimits());
}

void CXlsxReader::DropScans(std::vector<std::unique_ptr<CSheetJob>>& jobs, std::size_t first, std::size_t end,
                            CWorkerThreads& threads)
{
    for (std::size_t i = first; i < end; ++i) {
        WaitForScan(*jobs[i], threads);
        EmptySheet(*jobs[i]->sheet, jobs[i]->entry->name);
        jobs[i]->outcome = CSheetJob::COutcome::kUnpacked;
        jobs[i]->failure = nullptr;
    }
}

bool CXlsxReader::ReadAgain(CSheetJob& job)
{
    std::string error;
    if (ReadCells(job.bytes, CSheetContext{m_shared, m_styleIds, m_dateStyles, m_budget, m_bPacked}, *job.sheet, kAllRows, error))
        return true;
    return Refused(error);
}

void CXlsxReader::Scan(CSheetJob& job) const
{
    try {
        // A budget of its own: the limit of one part passed is a refusal, not the share's.
        CWorkbookBudget nodes(m_limits);
        if (!TakeNodes(job.entry->part, job.bytes, nodes)) {
            job.error = nodes.ErrorText();
            job.outcome = CSheetJob::COutcome::kRefused;
            return;
        }
        if (ReadCells(job.bytes, CSheetContext{m_shared, m_styleIds, m_dateStyles, job.share, m_bPacked}, *job.sheet, kAllRows, job.error,
                      &m_parsing))
            job.outcome = CSheetJob::COutcome::kScanned;
        else
            job.outcome = job.share.Exceeded() ? CSheetJob::COutcome::kPassedShare : CSheetJob::COutcome::kRefused;
    } catch (...) {
        // Nothing may leave the thread: the reading of the worksheet throws it in turn.
        job.failure = std::current_exception();
        job.outcome = CSheetJob::COutcome::kFailed;
    }
}
