// Reads arbitrary bytes as an ".xlsx" workbook, from memory: the zip package, its workbook,
// relationship, style, shared-string and worksheet parts, within the reader's budget. Bytes that
// begin as a zip file are read as the package; any other bytes are the XML of a worksheet (up to a
// NUL, after which come the shared strings), packed in memory with a style part into a workbook of
// two sheets sharing that part, so that the fuzzer works on the XML rather than on the zip's
// checksums. Besides
// crashes and leaks it checks what a read that succeeded hands on: every cell lies in a row and
// column the format defines, each row's cells are in column order, and no text holds what no
// structure file may hold (bytes that are no UTF-8, a NUL or another control).

#include "spreadsheet/CellText.h"
#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/XlsxReader.h"

#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool HoldsNoControl(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

void CheckSheet(const CWorksheetData& sheet)
{
    for (const auto& [row, cells] : sheet.Rows()) {
        Check(row >= 0 && row < 1048576);
        int previous = -1;
        for (const CRowCell& cell : cells) {
            Check(cell.m_nColumn > previous && cell.m_nColumn < 16384);
            previous = cell.m_nColumn;
            Check(IsValidUtf8(cell.m_Cell.m_strText) && HoldsNoControl(cell.m_Cell.m_strText));
        }
    }
    for (const auto& [first, span] : sheet.m_ColumnWidths.Spans())
        Check(first >= 0 && first <= span.m_nLast && span.m_nLast < 16384);
}

const char kWorkbook[] =
    "<workbook xmlns:r=\"r\"><sheets><sheet name=\"One\" r:id=\"rId1\"/><sheet name=\"Two\" r:id=\"rId2\"/>"
    "</sheets></workbook>";
const char kRelationships[] =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/sheet1.xml\"/></Relationships>";
const char kStyles[] =
    "<styleSheet><fonts><font><b/><sz val=\"8\"/><name val=\"Arial\"/></font></fonts><fills><fill>"
    "<patternFill patternType=\"solid\"><fgColor indexed=\"9\"/></patternFill></fill></fills><borders><border>"
    "<left style=\"thin\"/></border></borders><cellXfs><xf/><xf fontId=\"0\" fillId=\"0\" borderId=\"0\">"
    "<alignment wrapText=\"1\"/></xf></cellXfs></styleSheet>";

// The zip bytes of the parts, stored, made in memory; "" when libzip refuses.
std::string Package(const std::map<std::string, std::string>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(buffer);
        return std::string();
    }
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, 0) : -1;
        if (index < 0)
            zip_source_free(source);
        else
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    std::string bytes;
    if (zip_close(zip) != 0) {
        zip_discard(zip);
    } else if (zip_source_open(buffer) == 0) {
        char piece[4096];
        zip_int64_t got = 0;
        while ((got = zip_source_read(buffer, piece, sizeof piece)) > 0)
            bytes.append(piece, static_cast<std::size_t>(got));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

std::string PackageOfSheet(const std::string& input)
{
    const std::size_t split = input.find('\0');
    std::map<std::string, std::string> parts = {{"xl/workbook.xml", kWorkbook},
                                                {"xl/_rels/workbook.xml.rels", kRelationships},
                                                {"xl/styles.xml", kStyles},
                                                {"xl/worksheets/sheet1.xml", input.substr(0, split)}};
    if (split != std::string::npos)
        parts["xl/sharedStrings.xml"] = input.substr(split + 1);
    return Package(parts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string bytes = input.rfind("PK", 0) == 0 ? input : PackageOfSheet(input);
    CWorkbookData workbook;
    CXlsxReader reader;
    if (!reader.ReadBytes(bytes, workbook)) {
        Check(!reader.ErrorText().empty() && workbook.SheetCount() == 0);
        return 0;
    }
    for (const auto& sheet : workbook.m_Sheets)
        CheckSheet(*sheet);
    return 0;
}
