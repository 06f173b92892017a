// Properties of File > Import Excel over generated cells, seeded, each in an otherwise valid small
// workbook: every cell is imported as it says, or named (by the import's messages or by the
// reader's refusal of the workbook). A number is held so by the device the import gives and by the
// device its written files give when they are opened again.
//
// Numbers of many digits, in either editor: the files written open again without a word to the
// number the device held.
//
// Numbers around the limits of the device's records (below the least float, among the smallest
// doubles, near the largest float) in cells of every kind of record: a float record must hold the
// number to its precision (never 0, never a digit cut), a double record the number itself, an int
// record a whole number exactly.
//
// Cell bytes in parts that declare an encoding (UTF-8, none, ISO-8859-1, windows-1252, US-ASCII),
// inline or shared: ASCII, characters of two to four bytes, bytes that form no UTF-8, raw controls,
// a NUL. The bytes are decoded here by the declared encoding; a text that decodes and holds only
// characters XML allows is the layer's remark as decoded (in UTF-8 and Latin-1, which the reader
// reads, it must be; in the others it may be refused instead), any other is refused naming its cell.

#include "CraftedWorkbook.h"
#include "FramedCells.h"

#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace cell_values_property {

// --- Numbers --------------------------------------------------------------------------------

// One column, one layer with a bulk macro value, one bottom contact, the 3d-Geometry block; the
// headings and labels around them are put in by WithLayoutFrame.
const std::map<std::string, std::string> kSmallSheet = {
    {"A1", "Dev_type:"}, {"B1", "ridge"},      {"A3", "Column_num"},    {"A4", "1"},
    {"B4", "2"},         {"C4", "4,1"},        {"A6", "Layer_num; ([layer_link])"}, {"A7", "1"},
    {"B7", "0.5"},       {"C7", "AlGaAs,0.3"}, {"F7", "4,1"},           {"D10", "edge"},
    {"A11", "1"},        {"B11", "0,2"},       {"C11", "schottky,4.8"}, {"D11", "bottom"},
    {"A13", "3d-Geometry"}, {"A14", "Z-segment_num"}, {"B14", "3"},     {"A15", "Z-segment_from"},
    {"B15", "0"},        {"A16", "Z-segment_to"}, {"B16", "12.5"},      {"A17", "taper_line;taper_points"},
    {"B17", "1;0.5,0.5"},
};

enum class Record { kFloat, kDouble, kInt };

// A cell whose text holds one number ("{}" in its pattern) and the record the device keeps it in.
struct NumberSlot {
    const char* cell;
    const char* pattern;
    Record record;
    std::function<double(CTessaronDoc&)> held;
};

const CColumnRec& Column(CTessaronDoc& doc) { return doc.m_ZSegments.at(0).GetColumn(0); }
const CLayerRec& Layer(CTessaronDoc& doc) { return Column(doc).GetLayer(0); }
const CContactRange& Contact(CTessaronDoc& doc) { return Column(doc).m_Contacts.GetBottoms().at(0); }
const CZSegmentParams& Params(CTessaronDoc& doc) { return doc.m_ZSegments.at(0).m_Params; }

const NumberSlot kSlots[] = {
    {"B4", "{}", Record::kFloat, [](CTessaronDoc& d) { return Column(d).m_Size.m_fLowerWidth; }},
    {"C4", "4,{}", Record::kFloat, [](CTessaronDoc& d) { return Column(d).m_Mesh.m_fRatio; }},
    {"B7", "{}", Record::kFloat, [](CTessaronDoc& d) { return Layer(d).m_fHeight; }},
    {"F7", "4,{}", Record::kFloat, [](CTessaronDoc& d) { return Layer(d).m_Mesh.m_fRatio; }},
    // A first layer's edges other than its column's width: the column is as wide as the lower one.
    {"B7", "0.5,{},3", Record::kFloat, [](CTessaronDoc& d) { return Layer(d).m_fLowerWidth; }},
    {"B7", "0.5,2,{}", Record::kFloat, [](CTessaronDoc& d) { return Layer(d).m_fUpperWidth; }},
    {"C7", "AlGaAs,{}", Record::kDouble, [](CTessaronDoc& d) { return Layer(d).m_Material.m_Bulk.m_dVar[0]; }},
    {"B11", "{},2", Record::kFloat, [](CTessaronDoc& d) { return Contact(d).m_fFrom; }},
    {"C11", "schottky,{}", Record::kDouble, [](CTessaronDoc& d) { return Contact(d).m_dWorkFunction; }},
    {"A11", "{}", Record::kInt, [](CTessaronDoc& d) { return Contact(d).m_nContactNum; }},
    {"B14", "{}", Record::kInt, [](CTessaronDoc& d) { return Params(d).m_nZPlanes; }},
    {"B16", "{}", Record::kDouble, [](CTessaronDoc& d) { return Params(d).m_dZTo; }},
    {"B17", "1;{},0.5", Record::kFloat, [](CTessaronDoc& d) { return Params(d).m_fTaperPoints[0][0]; }},
};

// A number text near a limit of the records: digits times a power of ten among the smallest
// doubles, around the least float, in the common range or near the largest float, or a limit
// itself written out.
std::string NumberNearALimit(std::mt19937& random)
{
    static const char* const limits[] = {"1.17549435e-38", "1.1754944e-38", "1.4e-45", "7e-46",     "3.4028235e38",
                                         "3.4028234e38",   "2.2250738585072014e-308", "4.9e-324", "2e-324",
                                         "1.7976931348623157e308", "0", "-0", "0e-50", "1e0", "2"};
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    if (pick(0, 4) == 0)
        return limits[pick(0, static_cast<int>(std::size(limits)) - 1)];
    static const int exponents[][2] = {{-330, -300}, {-50, -35}, {-6, 6}, {34, 40}, {300, 310}};
    const int* range = exponents[pick(0, 4)];
    std::string digits = std::to_string(pick(1, 9));
    for (int n = pick(0, 8); n > 0; --n)
        digits += static_cast<char>('0' + pick(0, 9));
    std::string text = (pick(0, 3) == 0 ? "-" : "") + digits.substr(0, 1);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    return text + "e" + std::to_string(pick(range[0], range[1]));
}

// A number of many digits in the common range: more than a float holds (9 to 12 digits), or more
// than a double's file text keeps (13 to 20).
std::string NumberOfManyDigits(std::mt19937& random)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::string digits = std::to_string(pick(1, 9));
    for (int n = pick(0, 1) ? pick(8, 11) : pick(12, 19); n > 0; --n)
        digits += static_cast<char>('0' + pick(0, 9));
    const int point = pick(1, 3);
    return digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point)) +
           (pick(0, 2) == 0 ? "e-" + std::to_string(pick(1, 3)) : std::string());
}

// Why the record does not hold the number as the cell gives it; "" when it does. Decided from the
// number itself: a float holds a number to within half its last place, which below the least
// normal float (1.1754944e-38) it does not; nothing that is not 0 may be held as 0.
std::string NotHeld(Record record, const std::string& text, double held)
{
    const double value = std::strtod(text.c_str(), nullptr);
    char why[160];
    std::snprintf(why, sizeof why, "the record holds %.17g", held);
    const bool zeroText = text.find_first_of("123456789") > text.find_first_of("eE") ||
                          text.find_first_of("123456789") == std::string::npos;
    if (zeroText)
        return held == 0.0 ? "" : why;
    if (held == 0.0 || !std::isfinite(value))
        return why;
    switch (record) {
    case Record::kInt: return value == std::floor(value) && held == value ? "" : why;
    case Record::kDouble: return held == value ? "" : why;
    case Record::kFloat:
        if (std::fabs(value) < 1.1754943508222875e-38 || std::fabs(value) > 3.4028234663852886e38)
            return why;
        return std::fabs(held - value) <= std::fabs(value) * std::ldexp(1.0, -24) ? "" : why;
    }
    return why;
}

// --- Cell bytes -----------------------------------------------------------------------------

enum class Encoding { kUtf8, kNone, kLatin1, kWindows1252, kAscii };

const char* DeclarationOf(Encoding e)
{
    switch (e) {
    case Encoding::kUtf8: return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    case Encoding::kNone: return "<?xml version=\"1.0\"?>";
    case Encoding::kLatin1: return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    case Encoding::kWindows1252: return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
    case Encoding::kAscii: return "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>";
    }
    return "";
}

void AppendUtf8Of(std::string& out, unsigned code)
{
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

// The characters of the bytes in UTF-8, strictly: none for a byte out of place, an overlong form, a
// surrogate or a code beyond U+10FFFF.
std::optional<std::vector<unsigned>> DecodeUtf8(const std::string& bytes)
{
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int more = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
        if (more < 0 || i + static_cast<std::size_t>(more) >= bytes.size())
            return std::nullopt;
        unsigned code = more == 0 ? b : b & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (c & 0x3F);
        }
        const unsigned least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        codes.push_back(code);
        i += static_cast<std::size_t>(more) + 1;
    }
    return codes;
}

// The characters of the bytes in the encoding; none when a byte is no character of it.
std::optional<std::vector<unsigned>> Decode(const std::string& bytes, Encoding e)
{
    if (e == Encoding::kUtf8 || e == Encoding::kNone)
        return DecodeUtf8(bytes);
    // Code page 1252's 0x80..0x9F; 0 for the five bytes it leaves out.
    static const unsigned high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::vector<unsigned> codes;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && e == Encoding::kAscii)
            return std::nullopt;
        unsigned code = b;
        if (e == Encoding::kWindows1252 && b >= 0x80 && b < 0xA0 && (code = high[b - 0x80]) == 0)
            return std::nullopt;
        codes.push_back(code);
    }
    return codes;
}

bool XmlAllows(unsigned code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// A few bytes of one kind: letters, a character of two to four bytes, bytes that form no UTF-8
// (a continuation alone, a lead cut short, an overlong form, a surrogate, a code past U+10FFFF, a
// byte no UTF-8 has), a raw control or a NUL.
std::string BytePiece(std::mt19937& random, bool letters = true)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static const char* const invalid[] = {"\x80", "\xBF", "\xC3", "\xE2\x82", "\xC0\xAF", "\xE0\x80\xAF",
                                          "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8", "\xFE", "\xFF", "\x9D"};
    static const unsigned characters[] = {0xE9, 0xB5, 0x80, 0x9D, 0x20AC, 0x2013, 0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF,
                                          0x1F600, 0x10FFFF};
    std::string piece;
    switch (pick(letters ? 0 : 2, 5)) {
    case 0:
    case 1:
        for (int n = pick(1, 3); n > 0; --n)
            piece += static_cast<char>(pick(0, 1) ? 'a' + pick(0, 25) : '0' + pick(0, 9));
        return piece;
    case 2: AppendUtf8Of(piece, characters[pick(0, static_cast<int>(std::size(characters)) - 1)]); return piece;
    case 3: return invalid[pick(0, static_cast<int>(std::size(invalid)) - 1)];
    case 4: return std::string(1, static_cast<char>(pick(0, 3) == 0 ? 0x09 : pick(1, 31)));
    default: return pick(0, 1) ? std::string(1, '\0') : std::string(1, static_cast<char>(pick(0xA0, 0xFF)));
    }
}

// Pieces between the ends given: the cell's blanks at either end are trimmed by the layout, and a
// line feed or carriage return would part a remark into lines. Between two digits the pieces hold
// no letter: left out, they would leave a number.
std::string CellBytes(std::mt19937& random, const std::string& first, const std::string& last)
{
    const bool letters = first != "1";
    std::string bytes = first;
    for (int n = std::uniform_int_distribution<int>(1, 3)(random); n > 0; --n) {
        std::string piece = BytePiece(random, letters);
        if (piece != "\n" && piece != "\r")
            bytes += piece;
    }
    return bytes + last;
}

// The part of the worksheet: one column and one layer whose thickness and remark cells are given,
// in the frame of headings the export writes around them.
std::string RemarkSheet(const std::string& declaration, const std::string& thickness, const std::string& remark)
{
    const std::string part =
        SheetOfRows("<row r=\"1\">" + InlineCell("A1", "Dev_type:") + InlineCell("B1", "ridge") + "</row>" +
                    "<row r=\"2\">" + FrameCells(2) + "</row>" + "<row r=\"3\">" + InlineCell("A3", "Column_num") +
                    FrameCells(3) + "</row>" + "<row r=\"4\">" + InlineCell("A4", "1") + InlineCell("B4", "2") +
                    InlineCell("C4", "4,1") + "</row>" + "<row r=\"6\">" + FrameCells(6) + "</row>" +
                    "<row r=\"7\">" + InlineCell("A7", "1") + thickness + InlineCell("C7", "gaas") +
                    InlineCell("F7", "4,1") + remark + "</row>" + "<row r=\"10\">" + ContactHeadingCells(10) +
                    "</row>");
    return declaration + part.substr(part.find("?>") + 2);
}

// A message names the cell: the import's "Sheet1!B7", or the reader's refusal of its worksheet.
bool Named(const std::vector<std::string>& texts, const std::string& cell)
{
    for (const std::string& text : texts) {
        const std::size_t at = text.find("Sheet1!" + cell);
        const std::size_t end = at + 7 + cell.size();
        if (at != std::string::npos && (end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]))))
            return true;
        if (text.find("The worksheet \"Sheet1\": cell " + cell + " ") != std::string::npos)
            return true;
        // A refusal of the worksheet's part names its cells of each kind in a list.
        static const std::regex listed(R"((?:: |; )cells? ((?:[A-Z]+[0-9]+)(?:, [A-Z]+[0-9]+)*)(?:, and \d+ more)? holds? )");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), listed); it != std::sregex_iterator(); ++it) {
            const std::string names = ", " + (*it)[1].str() + ",";
            if (names.find(", " + cell + ",") != std::string::npos)
                return true;
        }
    }
    return false;
}

// The cases of each seed: a few in the unit run, more with TESSARON_PROPERTY_ROUNDS=<n> (n times).
int CasesPerSeed(int unitRun)
{
    const char* rounds = std::getenv("TESSARON_PROPERTY_ROUNDS");
    return unitRun * std::max(1, rounds ? std::atoi(rounds) : 1);
}

class CellValuesProperty : public DocFixture {
protected:
    CellValuesProperty()
    {
        macros.ParseMacroText("load_macro name=AlGaAs var1=#x var_symbol1=x", "free-style");
        doc().SetMacroList(&macros);
        doc().SetWorkbookImporter(&importer);
    }

    // Imports the workbook at path through the File menu; the texts shown.
    std::vector<std::string> Import(const std::string& path)
    {
        prompts.Clear();
        prompts.AllowUnscripted();
        prompts.ChooseFileNext(path);
        EXPECT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
        return prompts.Texts();
    }

    CMacroList macros;
    CWorkbookImportService importer;
};

}  // namespace cell_values_property

using namespace cell_values_property;

TEST_F(CellValuesProperty, ANumberIsHeldAsItsCellGivesItOrTheCellIsNamed)
{
    app.mode3d = true;
    int held = 0;
    for (const unsigned seed : {7u, 1919u}) {
        std::mt19937 random(seed);
        // Numbers near a limit that a record holds only nearly are named too: the cases are enough
        // for the held ones to stay many.
        for (int k = 0, cases = CasesPerSeed(60); k < cases; ++k) {
            const NumberSlot& slot = kSlots[std::uniform_int_distribution<std::size_t>(0, std::size(kSlots) - 1)(random)];
            const std::string number = NumberNearALimit(random);
            std::string text = slot.pattern;
            text.replace(text.find("{}"), 2, number);
            SCOPED_TRACE(std::string(slot.cell) + " '" + text + "'");

            TempFolder folder;
            CExcelWorkbook workbook;
            CExcelWorksheet sheet = workbook.GetWorksheets().Add("Sheet1");
            std::map<std::string, std::string> cells = kSmallSheet;
            cells[slot.cell] = text;
            for (const auto& [name, value] : WithLayoutFrame(cells))
                sheet.GetRange(name, name).SetValue(value);
            ASSERT_TRUE(workbook.SaveAs(folder.File("dev.xlsx"), folder.Path() + "/")) << workbook.ErrorText();
            const std::vector<std::string> texts = Import(folder.File("dev.xlsx"));
            if (Named(texts, slot.cell))
                continue;
            ASSERT_EQ(doc().GetPathName(), folder.File("dev.sol")) << ::testing::PrintToString(texts);
            EXPECT_EQ(NotHeld(slot.record, number, slot.held(doc())), "") << ::testing::PrintToString(texts);
            // The written files hold it so too: opened again, they give the same.
            prompts.Clear();
            prompts.AllowUnscripted();
            ASSERT_TRUE(doc().OnOpenDocument(folder.File("dev.sol")));
            EXPECT_EQ(NotHeld(slot.record, number, slot.held(doc())), "") << ::testing::PrintToString(prompts.Texts());
            ++held;
        }
    }
    // Both outcomes are met, the one held many times.
    EXPECT_GT(held, 20);
}

// A number of more digits than its record holds, in either editor: held as the cell gives it or
// named, and either way the files written say what the device holds, so that they open again
// without a word to the same number.
TEST_F(CellValuesProperty, ANumberOfManyDigitsIsWrittenAsTheDeviceHoldsIt)
{
    int named = 0;
    for (const unsigned seed : {12u, 8513u}) {
        std::mt19937 random(seed);
        for (int k = 0, cases = CasesPerSeed(50); k < cases; ++k) {
            const bool mode3d = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            // The layer builder reads no 3d-Geometry block; a whole-number record takes no digits
            // after the point.
            std::vector<const NumberSlot*> slots;
            for (const NumberSlot& slot : kSlots) {
                const bool geometry = std::string("B14 B16 B17").find(slot.cell) != std::string::npos;
                if (slot.record != Record::kInt && (mode3d || !geometry))
                    slots.push_back(&slot);
            }
            const NumberSlot& slot = *slots[std::uniform_int_distribution<std::size_t>(0, slots.size() - 1)(random)];
            const std::string number = NumberOfManyDigits(random);
            std::string text = slot.pattern;
            text.replace(text.find("{}"), 2, number);
            SCOPED_TRACE(std::string(slot.cell) + " '" + text + "'" + (mode3d ? " 3-D" : " layer builder"));
            app.mode3d = mode3d;

            TempFolder folder;
            CExcelWorkbook workbook;
            CExcelWorksheet sheet = workbook.GetWorksheets().Add("Sheet1");
            std::map<std::string, std::string> cells = kSmallSheet;
            cells[slot.cell] = text;
            if (!mode3d)
                for (const char* geometry : {"A13", "A14", "B14", "A15", "B15", "A16", "B16", "A17", "B17"})
                    cells.erase(geometry);
            for (const auto& [name, value] : WithLayoutFrame(cells))
                sheet.GetRange(name, name).SetValue(value);
            ASSERT_TRUE(workbook.SaveAs(folder.File("dev.xlsx"), folder.Path() + "/")) << workbook.ErrorText();
            const std::vector<std::string> texts = Import(folder.File("dev.xlsx"));
            const std::string written = folder.File(mode3d ? "dev.sol" : "dev.layer");
            ASSERT_EQ(doc().GetPathName(), written) << ::testing::PrintToString(texts);
            const double held = slot.held(doc());
            if (Named(texts, slot.cell))
                ++named;
            else
                EXPECT_EQ(NotHeld(slot.record, number, held), "") << ::testing::PrintToString(texts);
            prompts.Clear();
            prompts.AllowUnscripted();
            ASSERT_TRUE(doc().OnOpenDocument(written));
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>()) << "the files written do not say what the "
                                                                      "device held";
            EXPECT_EQ(slot.held(doc()), held);
        }
    }
    // Both outcomes are met.
    EXPECT_GT(named, 10);
}

namespace cell_values_property {

// Whether the bytes decode in the encoding into characters XML allows; decoded: their UTF-8.
bool Readable(const std::string& bytes, Encoding encoding, std::string& decoded)
{
    const std::optional<std::vector<unsigned>> codes = Decode(bytes, encoding);
    bool allowed = codes.has_value();
    for (const unsigned code : codes.value_or(std::vector<unsigned>())) {
        allowed = allowed && XmlAllows(code);
        AppendUtf8Of(decoded, code);
    }
    return allowed;
}

}  // namespace cell_values_property

TEST_F(CellValuesProperty, CellBytesAreReadInTheirPartsEncodingOrTheCellIsNamed)
{
    app.mode3d = false;
    const Encoding encodings[] = {Encoding::kUtf8, Encoding::kNone, Encoding::kLatin1, Encoding::kWindows1252,
                                  Encoding::kAscii};
    int imported = 0;
    for (const unsigned seed : {85u, 6006u}) {
        std::mt19937 random(seed);
        for (int k = 0, cases = CasesPerSeed(80); k < cases; ++k) {
            const Encoding encoding = encodings[std::uniform_int_distribution<int>(0, 4)(random)];
            const bool shared = std::uniform_int_distribution<int>(0, 2)(random) == 0;
            const bool inNumber = std::uniform_int_distribution<int>(0, 3)(random) == 0;
            // In a number ("1", the bytes, "5") or as the remark.
            const std::string text = inNumber ? CellBytes(random, "1", "5") : CellBytes(random, "r", "s");
            const std::string cell = inNumber ? "B7" : "G7";
            SCOPED_TRACE(::testing::PrintToString(text) + " in " + DeclarationOf(encoding) +
                         (shared ? ", shared" : ", inline") + " at " + cell);

            // Now and then the remark holds bytes of its own beside a number's.
            const std::string second =
                inNumber && !shared && std::uniform_int_distribution<int>(0, 1)(random) == 0 ? CellBytes(random, "r", "s")
                                                                                             : std::string();
            if (!second.empty())
                SCOPED_TRACE("and " + ::testing::PrintToString(second) + " at G7");
            const std::string written =
                shared ? "<c r=\"" + cell + "\" t=\"s\"><v>0</v></c>" : InlineCell(cell, text);
            const std::string thickness = inNumber ? written : "<c r=\"B7\"><v>0.5</v></c>";
            const std::string remark = inNumber ? (second.empty() ? std::string() : InlineCell("G7", second)) : written;
            PackageParts parts = WorkbookParts({{"Sheet1", RemarkSheet(DeclarationOf(encoding), thickness, remark)}});
            if (shared)
                parts["xl/sharedStrings.xml"] =
                    std::string(DeclarationOf(encoding)) +
                    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>" + text +
                    "</t></si></sst>";
            TempFolder folder;
            ASSERT_TRUE(WritePackageFile(folder.File("dev.xlsx"), parts));
            const std::vector<std::string> texts = Import(folder.File("dev.xlsx"));

            std::string decoded;
            const bool allowed = Readable(text, encoding, decoded);
            if (!second.empty()) {
                // Each cell that holds no text is named, whichever comes first in the part.
                std::string unused;
                if (!allowed)
                    EXPECT_TRUE(Named(texts, cell)) << ::testing::PrintToString(texts);
                if (!Readable(second, encoding, unused))
                    EXPECT_TRUE(Named(texts, "G7")) << ::testing::PrintToString(texts);
                continue;
            }
            if (Named(texts, cell)) {
                // Text the reader reads as it stands may not be refused: only "1<text>5" as no number.
                const bool readEncoding = encoding != Encoding::kWindows1252 && encoding != Encoding::kAscii;
                EXPECT_TRUE(!allowed || !readEncoding || inNumber) << ::testing::PrintToString(texts);
                continue;
            }
            ASSERT_TRUE(allowed) << "read without naming the cell: " << ::testing::PrintToString(texts);
            ASSERT_FALSE(inNumber) << "a thickness of more than a number was read";
            EXPECT_NE(folder.Read("dev.layer").find("$" + decoded + ",##Layer1\r\n"), std::string::npos)
                << ::testing::PrintToString(folder.Read("dev.layer"));
            ++imported;
        }
    }
    EXPECT_GT(imported, 20);
}

// A work function at or below the value that marks one not given: the written file leaves it out
// and reads back as not given, so the import names the cell and gives the device the file gives
// back; the device and the reopened deck agree, in either editor.
TEST_F(CellValuesProperty, AWorkFunctionTheFileReadsAsNotGivenIsNamed)
{
    const char kNotGiven[] = "is not above -9998.9999, which marks a work function not given: the written file "
                             "leaves it out, so it is imported as not given";
    struct Case {
        const char* cell;
        std::string says;  // "" when nothing is said
        double held;
    } const cases[] = {
        {"schottky,-6e5", std::string("Sheet1!C11: '-6e5' ") + kNotGiven, -9999.0},
        {"schottky,-9.49152e5", std::string("Sheet1!C11: '-9.49152e5' ") + kNotGiven, -9999.0},
        {"schottky,-9998.99995", std::string("Sheet1!C11: '-9998.99995' ") + kNotGiven, -9999.0},
        {"schottky,-10000", std::string("Sheet1!C11: '-10000' ") + kNotGiven, -9999.0},
        {"schottky,-9999", "", -9999.0},
        {"schottky,-9998.9", "", -9998.9},
        {"schottky,-5", "", -5.0},
    };
    for (const bool mode3d : {true, false}) {
        app.mode3d = mode3d;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.cell) + (mode3d ? " 3-D" : " layer builder"));
            TempFolder folder;
            CExcelWorkbook workbook;
            CExcelWorksheet sheet = workbook.GetWorksheets().Add("Sheet1");
            std::map<std::string, std::string> cells = kSmallSheet;
            cells["C11"] = c.cell;
            // The layer builder's workbook has no 3d-Geometry block.
            for (const char* geometry : {"A13", "A14", "B14", "A15", "B15", "A16", "B16", "A17", "B17"})
                if (!mode3d)
                    cells.erase(geometry);
            for (const auto& [name, value] : WithLayoutFrame(cells))
                sheet.GetRange(name, name).SetValue(value);
            ASSERT_TRUE(workbook.SaveAs(folder.File("dev.xlsx"), folder.Path() + "/")) << workbook.ErrorText();
            const std::vector<std::string> texts = Import(folder.File("dev.xlsx"));
            EXPECT_EQ(texts, c.says.empty() ? std::vector<std::string>() : std::vector<std::string>{c.says});
            const std::string written = doc().GetPathName();
            ASSERT_EQ(written, folder.File(mode3d ? "dev.sol" : "dev.layer")) << ::testing::PrintToString(texts);
            EXPECT_EQ(Contact(doc()).m_dWorkFunction, c.held);
            // The files written, opened again, give the same.
            prompts.Clear();
            prompts.AllowUnscripted();
            ASSERT_TRUE(doc().OnOpenDocument(written));
            EXPECT_EQ(Contact(doc()).m_dWorkFunction, c.held);
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>());
        }
    }
}
