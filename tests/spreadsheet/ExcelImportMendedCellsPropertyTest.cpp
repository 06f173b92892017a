// A property of File > Import Excel over exported workbooks with one value spoiled, seeded, in the
// cells where a workbook says something the device's records cannot simply take: a thickness cell
// that gives one edge width without the other, or an edge width that is no number; a cell the
// worksheet gives twice; a z start or end whose value a float does not hold ("14.000001"), a first
// z-segment that starts away from 0, a z-segment of no z planes; a contact layer's cell given
// another number, type, barrier or work function, or fewer of them; a cell written as a truth
// value or shared text number no spreadsheet writes, or with a reference that names no cell; a
// column's width or mesh that is no number, or none. The devices: the exports of
// examples/ridge.layer (layer builder), examples/flare.sol (three z-segments) and a buried ridge
// whose contact layer is a Schottky contact.
//
// Each import either is refused naming the spoiled cell and writes nothing, or writes files that
// File Open reads back, without a word, to the device the import gave; that device is the unchanged workbook's with
// the spoiled value as the cell gives it (a z position to the last bit, a contact's four values),
// or the import's summary names the spoiled cell. A cell given twice is never read either way.
//
// TESSARON_MENDED_CASES sets how many spoils each device gets ("all": every one).

#include "CarriedDevice.h"
#include "CellChanges.h"
#include "DrawnInTurn.h"
#include "ExportImportFixture.h"

#include "platform/NumberText.h"
#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/ExcelWorkbook.h"
#include "spreadsheet/WorkbookData.h"
#include "support/TempFolder.h"

#include "CommandIds.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>

namespace mended_cells_property {

constexpr int kBlock = 8;
constexpr int kFirstLayerRow = 7;

struct MendedDevice {
    const char* name;
    std::string folder;
    std::vector<const char*> files;  // the device's own file first
    bool mode3d;
    int cases;                       // spoils in the unit run
};

void PrintTo(const MendedDevice& d, std::ostream* os) { *os << d.name; }

std::string ExamplesFolder() { return std::string(TESSARON_FIXTURES) + "/../../examples/"; }

const MendedDevice kDevices[] = {
    {"ridge_builder", ExamplesFolder(), {"ridge.layer"}, false, 70},
    {"flare", ExamplesFolder(),
     {"flare.sol", "flare1.layer", "flare2.layer", "flare3.layer", "flare1.gain", "flare2.gain", "flare3.gain"}, true,
     60},
    {"schottky_contact_layer", std::string(TESSARON_FIXTURES) + "/spreadsheet/", {"schottky_contact_layer.layer"}, true,
     70},
};

struct Spoil {
    // kError, kNoResult and kDate rewrite the cell's element: an error shown in place of a result
    // (text: the error), a formula that stores no result, the number (text) shown as a date or time;
    // so do kTruth and kShared, of a truth value or shared text number (text) no spreadsheet
    // writes, and kReference, the cell's reference written in a form (text) that names no cell.
    enum Kind {
        kThickness, kTwice, kZFrom, kZTo, kZPlanes, kContact, kError, kNoResult, kDate, kTruth, kShared, kReference,
        kColumn
    } kind = kThickness;
    int sheet = 1;   // from 1
    int row = 0;     // from 1
    int column = 0;  // from 0
    std::string text;

    std::string Cell() const { return "Sheet" + std::to_string(sheet) + "!" + MakeCellName(row - 1, column); }
    std::string Describe() const
    {
        static const char* const kinds[] = {"thickness", "given twice", "z start", "z end", "z planes", "contact",
                                            "error", "formula without result", "shown as a date",
                                            "truth value", "shared text number", "reference", "column"};
        return Cell() + " (" + kinds[kind] + ") given '" + text + "'";
    }
};

int CasesPerDevice(int unitRun)
{
    const char* asked = std::getenv("TESSARON_MENDED_CASES");
    if (!asked)
        return unitRun;
    return std::string(asked) == "all" ? INT_MAX : std::max(1, std::atoi(asked));
}

const CWorksheetData& Sheet(const CExcelWorkbook& workbook, int sheet)
{
    return workbook.GetWorksheets().GetItem(sheet).Data();
}

std::string Text(const CWorksheetData& data, int row, int column)
{
    const CCellData* cell = row >= 1 ? data.FindCell(row - 1, column) : nullptr;
    return cell ? cell->m_strText : std::string();
}

// The row (from 1) of the label in column A, 0 when there is none.
int LabelRow(const CWorksheetData& data, const std::string& label)
{
    for (int r = 1; r <= data.RowCount(); ++r)
        if (Text(data, r, 0) == label)
            return r;
    return 0;
}

bool IsPlainNumber(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && text.find_first_of(" \t") == std::string::npos;
}

// The cell's reference written otherwise than a spreadsheet writes one, the nth form of them.
std::string UnreadReference(const std::string& name, std::size_t nth)
{
    const std::size_t digits = name.find_first_of("0123456789");
    const std::string letters = name.substr(0, digits), row = name.substr(digits);
    std::string lower = letters;
    for (char& c : lower)
        c = static_cast<char>(c - 'A' + 'a');
    const std::string forms[] = {name + "x", name + " ", " " + name, letters + "-" + row, lower + row,
                                 "$" + letters + "$" + row, name + ".0", row + letters, letters, "R" + row + "C1"};
    return forms[nth % std::size(forms)];
}

// Each cell that holds something given an error, a formula without result, or (a number) a date
// format, a truth value or shared text number no spreadsheet writes, or a reference that names no
// cell; and a formula without result far from every block.
void AddShownSpoils(const CWorksheetData& data, int s, std::vector<Spoil>& spoils)
{
    static const char* const errors[] = {"#NAME?", "#NULL!", "#VALUE!", "#N/A", "#DIV/0!", "#REF!"};
    static const char* const truths[] = {"true", "false", "0.5", "2", "-1", "TRUE", "", " 1", "01", "yes"};
    static const char* const shared[] = {"0.9", "1e0", "abc", "", " 1", "-1", "+0", "1.0", "0x1", "2 "};
    std::size_t next = 0;
    for (const auto& [row, cells] : data.Rows())
        for (const CRowCell& cell : cells) {
            if (cell.m_Cell.m_strText.empty())
                continue;
            const std::size_t nth = next;
            spoils.push_back({Spoil::kTruth, s, row + 1, cell.m_nColumn, truths[nth % std::size(truths)]});
            spoils.push_back({Spoil::kShared, s, row + 1, cell.m_nColumn, shared[nth % std::size(shared)]});
            spoils.push_back({Spoil::kReference, s, row + 1, cell.m_nColumn,
                              UnreadReference(MakeCellName(row, cell.m_nColumn), nth)});
            spoils.push_back({Spoil::kError, s, row + 1, cell.m_nColumn, errors[next++ % std::size(errors)]});
            spoils.push_back({Spoil::kNoResult, s, row + 1, cell.m_nColumn, "1"});
            if (IsPlainNumber(cell.m_Cell.m_strText))
                spoils.push_back({Spoil::kDate, s, row + 1, cell.m_nColumn, cell.m_Cell.m_strText});
        }
    spoils.push_back({Spoil::kNoResult, s, data.RowCount() + 5, 25, "1"});
}

// Every spoil of each kind the workbook offers.
std::vector<Spoil> AllSpoils(const CExcelWorkbook& workbook)
{
    std::vector<Spoil> spoils;
    for (int s = 1; s <= workbook.GetWorksheets().GetCount(); ++s) {
        const CWorksheetData& data = Sheet(workbook, s);
        AddShownSpoils(data, s, spoils);
        int blocks = 0;
        while (!Text(data, 3, blocks * kBlock).empty())
            ++blocks;
        // A column's width and mesh that are no number, or none.
        for (int b = 0; b < blocks; ++b)
            for (int offset : {1, 2})
                for (const char* text : {"2x", "", "4;1", "six", "1e-50", "0", "5e-6"})
                    spoils.push_back({Spoil::kColumn, s, 4, b * kBlock + offset, text});
        for (int r = kFirstLayerRow; !Text(data, r, 1).empty(); ++r)
            for (int b = 0; b < blocks; ++b) {
                const std::string own = Text(data, r, b * kBlock + 1);
                const std::string d = own.substr(0, own.find(','));
                for (const std::string& text : {d + ",1.5", d + ", ,2.5", d + ",0.75,", d + ",2x,1", d + ",1,y",
                                                d + ",-,1"})
                    spoils.push_back({Spoil::kThickness, s, r, b * kBlock + 1, text});
                spoils.push_back({Spoil::kTwice, s, r, b * kBlock + 1, own});
                const std::string bulk = Text(data, r, b * kBlock + 2);
                if (bulk.compare(0, 7, "contact") != 0)
                    continue;
                for (const std::string& text :
                     {std::string("contact,4,schottky,0.6,4.5"), std::string("contact,3,ohmic"),
                      std::string("contact,3,schottky,0.7"), std::string("contact,3,schottky,0.6,5.25"),
                      std::string("contact,3,schottky,,4.5"), std::string("contact,1e-39,ohmic"),
                      std::string("contact,3,schottky,0.1000001,4.5"), std::string("contact,2.5,0"),
                      std::string("contact,3,0.3"), std::string("contact,3,2"), std::string("contact")})
                    spoils.push_back({Spoil::kContact, s, r, b * kBlock + 2, text});
                spoils.push_back({Spoil::kTwice, s, r, b * kBlock + 2, bulk});
            }
        const int planes = LabelRow(data, "Z-segment_num");
        if (planes == 0)
            continue;
        const double from = std::strtod(Text(data, planes + 1, 1).c_str(), nullptr);
        const double to = std::strtod(Text(data, planes + 2, 1).c_str(), nullptr);
        spoils.push_back({Spoil::kZPlanes, s, planes, 1, "0"});
        spoils.push_back({Spoil::kTwice, s, planes + 1, 1, Text(data, planes + 1, 1)});
        // Starts and ends that keep the z range in its order (one that does not is refused naming
        // the other cell of the range).
        for (const double value : {from + 1e-6, from + 0.1, from - 0.3, from + 0.7, from - 1.0 / 3.0, 5.0, from + 2.5})
            if (value <= to)
                spoils.push_back({Spoil::kZFrom, s, planes + 1, 1, StrFormat("%.17g", value)});
        for (const double value : {to + 1e-6, to + 0.3, to - 0.1, to + 1.0 / 3.0, to + 2e-7})
            if (value >= from)
                spoils.push_back({Spoil::kZTo, s, planes + 2, 1, StrFormat("%.17g", value)});
    }
    return spoils;
}

std::string ReadPart(zip_t* zip, const std::string& part, bool& read)
{
    zip_stat_t stat;
    zip_file_t* file = zip_stat(zip, part.c_str(), 0, &stat) == 0 ? zip_fopen(zip, part.c_str(), 0) : nullptr;
    std::string bytes(file ? stat.size : 0, '\0');
    read = file && zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    if (file)
        zip_fclose(file);
    return bytes;
}

// The package reads the bytes when it is closed: it is given a copy of its own to free.
bool ReplacePart(zip_t* zip, const std::string& part, const std::string& bytes)
{
    void* copy = std::malloc(bytes.size() + 1);
    if (!copy)
        return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(zip, copy, bytes.size(), 1);
    if (!source)
        std::free(copy);
    if (!source || zip_file_add(zip, part.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

// One more cell format, of the number format `format`, in the styles part: its number.
bool AddNumberFormatStyle(zip_t* zip, int format, int& style)
{
    bool read = false;
    std::string bytes = ReadPart(zip, "xl/styles.xml", read);
    const std::size_t from = bytes.find("<cellXfs"), end = bytes.find("</cellXfs>");
    if (!read || from == std::string::npos || end == std::string::npos)
        return false;
    style = 0;
    for (std::size_t at = bytes.find("<xf", from); at < end; at = bytes.find("<xf", at + 1))
        ++style;
    bytes.insert(end, "<xf numFmtId=\"" + std::to_string(format) +
                          "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"1\"/>");
    return ReplacePart(zip, "xl/styles.xml", bytes);
}

// The cell's element as the spoil writes it, "" when it keeps its own.
std::string SpoiledElement(const Spoil& spoil, const std::string& name, int dateStyle)
{
    switch (spoil.kind) {
    case Spoil::kError: return "<c r=\"" + name + "\" t=\"e\"><f>1/0</f><v>" + spoil.text + "</v></c>";
    case Spoil::kNoResult: return "<c r=\"" + name + "\" t=\"str\"><f>\"" + spoil.text + "\"</f></c>";
    case Spoil::kDate: return "<c r=\"" + name + "\" s=\"" + std::to_string(dateStyle) + "\"><v>" + spoil.text + "</v></c>";
    case Spoil::kTruth: return "<c r=\"" + name + "\" t=\"b\"><v>" + spoil.text + "</v></c>";
    case Spoil::kShared: return "<c r=\"" + name + "\" t=\"s\"><v>" + spoil.text + "</v></c>";
    default: return std::string();
    }
}

// Gives the cell twice in its worksheet's part (the element copied right after itself), or writes
// its element anew as the spoil asks (in a row of its own when the cell has none).
bool SpoilCellElement(const std::string& path, const Spoil& spoil, std::string& error)
{
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), 0, &code);
    if (!zip)
        return error = "cannot open the package", false;
    const std::string part = "xl/worksheets/sheet" + std::to_string(spoil.sheet) + ".xml";
    bool read = false;
    std::string bytes = ReadPart(zip, part, read);
    const std::string name = MakeCellName(spoil.row - 1, spoil.column);
    static const int kDateFormats[] = {14, 21, 22, 47};
    int dateStyle = 0;
    if (spoil.kind == Spoil::kDate &&
        !AddNumberFormatStyle(zip, kDateFormats[static_cast<std::size_t>(spoil.row) % std::size(kDateFormats)], dateStyle)) {
        zip_discard(zip);
        return error = "cannot add a date format", false;
    }
    const std::string element = SpoiledElement(spoil, name, dateStyle);
    const std::size_t at = bytes.find("<c r=\"" + name + "\"");
    const std::size_t close = at == std::string::npos ? at : bytes.find('>', at);
    std::size_t end = close;
    if (close != std::string::npos && bytes[close - 1] != '/')
        end = bytes.find("</c>", close) + 3;
    if (spoil.kind == Spoil::kReference && read && at != std::string::npos)
        bytes.replace(at, 6 + name.size() + 1, "<c r=\"" + spoil.text + "\"");
    else if (read && at == std::string::npos && !element.empty() && bytes.find("</sheetData>") != std::string::npos)
        bytes.insert(bytes.find("</sheetData>"), "<row r=\"" + std::to_string(spoil.row) + "\">" + element + "</row>");
    else if (!read || end == std::string::npos) {
        zip_discard(zip);
        return error = "no element of the cell in " + part, false;
    } else if (element.empty())
        bytes.insert(end + 1, bytes.substr(at, end + 1 - at));
    else
        bytes.replace(at, end + 1 - at, element);
    if (!ReplacePart(zip, part, bytes)) {
        zip_discard(zip);
        return error = "cannot replace " + part, false;
    }
    return zip_close(zip) == 0 || (error = "cannot write the package", false);
}

// A refusal names the cell as the import's summary does, or as the reader's refusal of a worksheet
// does ("The worksheet \"Sheet1\": cell B7 ...").
bool RefusalNames(const std::vector<std::string>& texts, const Spoil& spoil)
{
    const std::string own = spoil.kind == Spoil::kReference
                                ? "\"Sheet" + std::to_string(spoil.sheet) + "\": a cell's reference '" + spoil.text + "' "
                                : "\"Sheet" + std::to_string(spoil.sheet) + "\": cell " + MakeCellName(spoil.row - 1, spoil.column) + " ";
    return (spoil.kind != Spoil::kReference && NamesCell(texts, spoil.Cell())) ||
           std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(own) != std::string::npos; });
}

// The numbers of a contact layer's cell as its record keeps them: number, type (0 ohmic, 1
// schottky), barrier and work function, an unset one -9999; nullopt for a cell that gives them not.
std::optional<std::vector<double>> ContactValues(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(','); ; at = text.find(',', from)) {
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    if (parts.size() < 3 || parts.size() > 5 || (parts[2] != "ohmic" && parts[2] != "schottky"))
        return std::nullopt;
    std::vector<double> values{std::strtod(parts[1].c_str(), nullptr), parts[2] == "schottky" ? 1.0 : 0.0, -9999.0,
                               -9999.0};
    for (std::size_t i = 3; i < parts.size(); ++i)
        values[i - 1] = parts[i].empty() ? -9999.0 : std::strtod(parts[i].c_str(), nullptr);
    return values;
}

class ImportMendedCellsProperty : public ExportImportFixture, public ::testing::WithParamInterface<MendedDevice> {
protected:
    // Why the outcome of the spoil does not keep the rule; "" when it does.
    std::string Broken(const Spoil& spoil, const std::string& unchanged, bool mode3d);
};

std::string ImportMendedCellsProperty::Broken(const Spoil& spoil, const std::string& unchanged, bool mode3d)
{
    CExcelWorkbook spoiled;
    EXPECT_TRUE(spoiled.Open(source.File("dev.xlsx")));
    TempFolder into;
    const bool element = spoil.kind == Spoil::kTwice || spoil.kind == Spoil::kError ||
                         spoil.kind == Spoil::kNoResult || spoil.kind == Spoil::kDate || spoil.kind == Spoil::kTruth ||
                         spoil.kind == Spoil::kShared || spoil.kind == Spoil::kReference;
    if (!element) {
        const std::string name = MakeCellName(spoil.row - 1, spoil.column);
        spoiled.GetWorksheets().GetItem(spoil.sheet).GetRange(name, name).SetValue(spoil.text);
    }
    SaveBook(spoiled, into.Path());
    std::string error;
    if (element && !SpoilCellElement(into.File("dev.xlsx"), spoil, error))
        return error;
    const bool imported = ImportSaved(into, mode3d);
    const std::vector<std::string> texts = prompts.Texts();
    const bool named = RefusalNames(texts, spoil);
    if (!imported) {
        if (!named)
            return "refused without naming the cell: " + ::testing::PrintToString(texts);
        return into.List() == "dev.xlsx" ? "" : "a refused import left files: " + into.List();
    }
    if (spoil.kind == Spoil::kTwice)
        return "a cell given twice was imported: " + ::testing::PrintToString(texts);
    const std::string given = CarriedDevice(doc(), mode3d);
    // The files the import wrote, opened again, hold the device it gave.
    const std::string written = doc().GetPathName();
    prompts.Clear();
    if (!doc().OnOpenDocument(written))
        return "the written files do not open: " + ::testing::PrintToString(prompts.Texts());
    const std::string reopened = CarriedDevice(doc(), mode3d);
    // ... without a word: a file the next open names as not read as written holds a value the
    // import left out or changed.
    if (!prompts.Texts().empty())
        return "the written files open with a word: " + ::testing::PrintToString(prompts.Texts()) + "\nIMPORT: " + ::testing::PrintToString(texts) + "\nFILE: " + into.Read(written.substr(written.rfind('/') + 1));
    if (reopened != given)
        return "the written files open to another device than the import gave:\n" + given + "\nopened as\n" + reopened;
    if (named)
        return "";
    if (element)
        return "imported without naming the cell: " + ::testing::PrintToString(texts);
    // Not named: the device is the unchanged one with the value as the cell gives it.
    std::string expected = unchanged;
    const CZSegment& segment = doc().m_ZSegments.at(static_cast<std::size_t>(spoil.sheet - 1));
    const double value = std::strtod(spoil.text.c_str(), nullptr);
    if (spoil.kind == Spoil::kZFrom && segment.m_Params.m_dZFrom != value)
        return StrFormat("the z start is %.17g without a word", segment.m_Params.m_dZFrom);
    if (spoil.kind == Spoil::kZTo && segment.m_Params.m_dZTo != value)
        return StrFormat("the z end is %.17g without a word", segment.m_Params.m_dZTo);
    if (spoil.kind == Spoil::kZPlanes && segment.m_Params.m_nZPlanes != 0)
        return StrFormat("%d z planes without a word", segment.m_Params.m_nZPlanes);
    if (spoil.kind == Spoil::kZFrom || spoil.kind == Spoil::kZTo || spoil.kind == Spoil::kZPlanes) {
        // Only the z-segment's geometry line may differ from the unchanged device.
        const std::map<std::string, std::string> before = CarriedSections(unchanged), after = CarriedSections(reopened);
        for (const auto& [key, lines] : after)
            if (key != "z" + std::to_string(spoil.sheet) && (!before.count(key) || before.at(key) != lines))
                return key + " differs without a word: " + lines;
        return before.size() == after.size() ? "" : "the device has other sections than the workbook's";
    }
    if (spoil.kind == Spoil::kContact) {
        const std::optional<std::vector<double>> values = ContactValues(spoil.text);
        if (!values)
            return "a contact cell that gives no contact is imported without a word";
        const int block = spoil.column / kBlock;
        const CColumnRec& column = segment.GetColumn(block);
        const CLayerRec* held = nullptr;
        for (int l = 0; l < column.GetLayersInUse(); ++l)
            if (column.GetLayer(l).m_Material.m_Bulk.m_strName.compare(0, 7, "contact") == 0)
                held = &column.GetLayer(l);
        if (!held)
            return StrFormat("no contact layer in column %d", block + 1);
        for (std::size_t i = 0; i < 4; ++i)
            if (static_cast<float>(held->m_Material.m_Bulk.m_dVar[i]) != static_cast<float>((*values)[i]))
                return StrFormat("contact value %zu is %.9g, the cell gives %.9g, without a word", i + 1,
                                 held->m_Material.m_Bulk.m_dVar[i], (*values)[i]);
    }
    return reopened == expected ? "" : "another device without a word:\n" + expected + "\nimported as\n" + reopened;
}

TEST_P(ImportMendedCellsProperty, RefusesNamesOrGivesTheValueTheCellGives)
{
    const MendedDevice& d = GetParam();
    app.mode3d = d.mode3d;
    OpenAndExportFiles(d.folder, d.files);
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();
    TempFolder same;
    SaveBook(exported, same.Path());
    ASSERT_TRUE(ImportSaved(same, d.mode3d)) << ::testing::PrintToString(prompts.Texts());
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{});
    const std::string unchanged = CarriedDevice(doc(), d.mode3d);
    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(doc().GetPathName()));
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{}) << "the unchanged workbook's files open with a word";
    for (const Spoil& spoil : DrawnInTurn(AllSpoils(exported), CasesPerDevice(d.cases), 85u))
        EXPECT_EQ(Broken(spoil, unchanged, d.mode3d), "") << spoil.Describe();
}

// --- Numbers the written files give back otherwise than the cell gives them ---

// A number cell given another number, drawn: a column's width or mesh ratio, a layer row's
// thickness (in every column of the row, as a row has one), a doping, a contact's start, a grating
// block's distance or the first value of one of its macros. Where the
// cell's place in the layout puts the number in the written file: the statement (its keyword and
// the column, and which of them) and the key.
struct NumberSpoil {
    enum Kind { kWidth, kRatio, kThickness, kDoping, kContactFrom, kGratingDistance, kGratingValue } kind = kWidth;
    int sheet = 1;   // from 1
    int row = 0;     // from 1
    int column = 0;  // from 0: the first column block's cell for a thickness
    std::string number;
    // The statement and key that hold it: the `nth` (from 0) statement of the keyword, of the
    // column's statements when `ofColumn`; a doping's statement is the column's layer_mater of
    // the nth layer.
    const char* keyword = "";
    bool ofColumn = true;
    int nth = 0;
    const char* key = "";

    std::string Cell() const { return "Sheet" + std::to_string(sheet) + "!" + MakeCellName(row - 1, column); }
    std::string Describe() const
    {
        static const char* const kinds[] = {"width",         "mesh ratio",        "thickness", "doping",
                                            "contact start", "grating distance", "grating macro value"};
        return Cell() + " (" + kinds[kind] + ") given the number " + number;
    }
};

// A positive number of 1 to `digits` significant digits whose first digit stands at the power
// of ten `low` to `high`, written plainly or with an exponent, as a user types numbers.
std::string DrawnNumber(std::mt19937& random, int digits, int low, int high)
{
    const int n = std::uniform_int_distribution<int>(1, digits)(random);
    std::string d(1, static_cast<char>('1' + std::uniform_int_distribution<int>(0, 8)(random)));
    for (int i = 1; i < n; ++i)
        d += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
    const int power = std::uniform_int_distribution<int>(low, high)(random);  // of the first digit
    switch (std::uniform_int_distribution<int>(0, 2)(random)) {
    case 0: return d + "e" + std::to_string(power - n + 1);
    case 1: return d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : std::string()) + "E" + std::to_string(power);
    default:
        if (power >= n - 1)
            return d + std::string(static_cast<std::size_t>(power - n + 1), '0');
        if (power >= 0)
            return d.substr(0, static_cast<std::size_t>(power + 1)) + "." + d.substr(static_cast<std::size_t>(power + 1));
        return "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + d;
    }
}

// The cell with its part `part` (of those between commas) replaced by the number.
std::string WithPart(const std::string& own, std::size_t part, const std::string& number)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = own.find(','); ; at = own.find(',', from)) {
        parts.push_back(own.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    if (part >= parts.size())
        return std::string();
    parts[part] = part > 0 && !parts[part].empty() && parts[part][0] == ' ' ? " " + number : number;
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? "," : "") + parts[i];
    return text;
}

// Each grating block's four distances and, of its macro cells that give values, the first value:
// the sheet's only grating statement of the column holds them.
template <typename Add>
void AddGratingSpoils(const CWorksheetData& data, int s, int blocks, Add& add)
{
    static const char* const distances[] = {"d_high", "d_low", "d_rise", "d_fall"};
    static const char* const values[2][2] = {{"hi_var1", "hi_avar1"}, {"lo_var1", "lo_avar1"}};
    for (int b = 0; b < blocks; ++b)
        for (int tag = kFirstLayerRow; tag <= data.RowCount(); ++tag) {
            const std::string text = Text(data, tag, b * kBlock);
            if (text.size() < 3 || text.front() != '[' || Text(data, tag + 1, b * kBlock) != "grating_order")
                continue;
            for (int k = 0; k < 4; ++k)
                add({NumberSpoil::kGratingDistance, s, tag + 2 + k, b * kBlock + 1, "", "grating_compos", true, 0,
                     distances[k]},
                    12, -3, 0);
            for (int layer = 0; layer < 2; ++layer)
                for (int m = 0; m < 2; ++m)
                    if (Text(data, tag + 2 + layer, b * kBlock + 2 + m).find(',') != std::string::npos)
                        add({NumberSpoil::kGratingValue, s, tag + 2 + layer, b * kBlock + 2 + m, "", "grating_compos",
                             true, 0, values[layer][m]},
                            10, -2, 0);
        }
}

// Some drawn numbers for each number cell of the exported workbook.
std::vector<NumberSpoil> AllNumberSpoils(const CExcelWorkbook& workbook, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<NumberSpoil> spoils;
    auto add = [&](NumberSpoil spoil, int digits, int low, int high) {
        for (int k = 0; k < 4; ++k) {
            // Not a ratio of 1, which the file leaves out as the reader's own.
            do
                spoil.number = DrawnNumber(random, digits, low, high);
            while (spoil.kind == NumberSpoil::kRatio && std::strtod(spoil.number.c_str(), nullptr) == 1.0);
            spoils.push_back(spoil);
        }
    };
    for (int s = 1; s <= workbook.GetWorksheets().GetCount(); ++s) {
        const CWorksheetData& data = Sheet(workbook, s);
        int blocks = 0;
        while (!Text(data, 3, blocks * kBlock).empty())
            ++blocks;
        for (int b = 0; b < blocks; ++b) {
            add({NumberSpoil::kWidth, s, 4, b * kBlock + 1, "", "column", false, b, "w"}, 12, -2, 3);
            add({NumberSpoil::kRatio, s, 4, b * kBlock + 2, "", "column", false, b, "r"}, 10, 0, 0);
        }
        int layer = 0;
        for (int r = kFirstLayerRow; !Text(data, r, 1).empty(); ++r, ++layer) {
            add({NumberSpoil::kThickness, s, r, 1, "", "layer", false, layer, "d"}, 12, -3, 3);
            for (int b = 0; b < blocks; ++b) {
                const std::string doping = Text(data, r, b * kBlock + 4);
                if (doping.size() > 2 && (doping[0] == 'n' || doping[0] == 'p'))
                    add({NumberSpoil::kDoping, s, r, b * kBlock + 4, "", "layer_mater", true, layer,
                         doping[0] == 'n' ? "n_doping" : "p_doping"},
                        8, 16, 25);
            }
        }
        // The contact rows below their headings, each column's from the first.
        int headings = 0;
        for (int r = kFirstLayerRow; r <= data.RowCount() && headings == 0; ++r)
            if (Text(data, r, 0) == "Contact_num")
                headings = r;
        for (int b = 0; b < blocks && headings > 0; ++b) {
            int bottoms = 0;
            for (int r = headings + 1; Text(data, r, b * kBlock + 3) == "bottom"; ++r, ++bottoms)
                add({NumberSpoil::kContactFrom, s, r, b * kBlock + 1, "", "bottom_contact", true, bottoms, "from"}, 10,
                    -3, -1);
        }
        AddGratingSpoils(data, s, blocks, add);
    }
    return spoils;
}

// The statements of a written structure file, each on one line (a continued line joined), split
// into the keyword and its "key=value" parts.
std::vector<std::map<std::string, std::string>> Statements(const std::string& file)
{
    std::vector<std::map<std::string, std::string>> statements;
    std::string line, joined;
    std::istringstream lines(file);
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const bool continued = line.size() >= 3 && line.compare(line.size() - 3, 3, " &&") == 0;
        joined += continued ? line.substr(0, line.size() - 3) + " " : line;
        if (continued)
            continue;
        std::istringstream words(joined);
        joined.clear();
        std::map<std::string, std::string> statement;
        std::string word;
        if (!(words >> word) || word[0] == '$')
            continue;
        statement[""] = word;
        while (words >> word)
            if (word.find('=') != std::string::npos)
                statement[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
        statements.push_back(statement);
    }
    return statements;
}

// The text the file holds where the layout puts the spoiled number; nullopt when it holds none.
std::optional<std::string> NumberInFile(const std::string& file, const NumberSpoil& spoil)
{
    const std::string column = std::to_string(spoil.column / kBlock + 1);
    int seen = 0, layers = 0;
    for (const auto& statement : Statements(file)) {
        const std::string& keyword = statement.at("");
        if (spoil.kind == NumberSpoil::kDoping) {
            // A layer's material statements come before its layer statement.
            if (keyword == "layer")
                ++layers;
            if (keyword != "layer_mater" || layers != spoil.nth || !statement.count("column_num") ||
                statement.at("column_num") != column)
                continue;
        } else {
            if (keyword != spoil.keyword)
                continue;
            if (spoil.ofColumn && (!statement.count("column_num") || statement.at("column_num") != column))
                continue;
            if (seen++ != spoil.nth)
                continue;
        }
        if (!statement.count(spoil.key))
            return std::nullopt;
        return statement.at(spoil.key);
    }
    return std::nullopt;
}

// The paragraphs of the messages (each kind of fault of the import's summary is one).
std::vector<std::string> MessageParagraphs(const std::vector<std::string>& texts)
{
    std::vector<std::string> paragraphs;
    for (const std::string& text : texts) {
        std::size_t from = 0;
        for (std::size_t at = text.find("\n\n"); ; at = text.find("\n\n", from)) {
            paragraphs.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos)
                break;
            from = at + 2;
        }
    }
    return paragraphs;
}

class ImportNumbersReadBackProperty : public ExportImportFixture,
                                      public ::testing::WithParamInterface<MendedDevice> {
protected:
    // Why the outcome of the spoil does not keep the rule; "" when it does. named: whether the
    // import named the cell.
    std::string Broken(const NumberSpoil& spoil, bool mode3d, bool& named);
};

std::string ImportNumbersReadBackProperty::Broken(const NumberSpoil& spoil, bool mode3d, bool& named)
{
    named = false;
    CExcelWorkbook spoiled;
    EXPECT_TRUE(spoiled.Open(source.File("dev.xlsx")));
    CExcelWorksheet sheet = spoiled.GetWorksheets().GetItem(spoil.sheet);
    const CWorksheetData& data = sheet.Data();
    // A row has one thickness: every column's cell is given the number, each keeping its edges.
    std::vector<int> columns{spoil.column};
    if (spoil.kind == NumberSpoil::kThickness)
        for (int c = spoil.column + kBlock; !Text(data, spoil.row, c).empty(); c += kBlock)
            columns.push_back(c);
    const std::size_t part = spoil.kind == NumberSpoil::kRatio || spoil.kind == NumberSpoil::kDoping ||
                                     spoil.kind == NumberSpoil::kGratingValue
                                 ? 1
                                 : 0;
    for (const int c : columns) {
        const std::string text = WithPart(Text(data, spoil.row, c), part, spoil.number);
        if (text.empty())
            return "the cell has no number to replace";
        const std::string name = MakeCellName(spoil.row - 1, c);
        sheet.GetRange(name, name).SetValue(text);
    }
    TempFolder into;
    SaveBook(spoiled, into.Path());
    const bool imported = ImportSaved(into, mode3d);
    const std::vector<std::string> texts = prompts.Texts();
    named = NamesCell(texts, spoil.Cell());
    if (!imported)
        return named ? "" : "refused without naming the cell: " + ::testing::PrintToString(texts);
    // The files the import wrote, opened again and saved: the number they give back, as the next
    // save writes what the next open holds.
    const std::string written = doc().GetPathName();
    prompts.Clear();
    if (!doc().OnOpenDocument(written))
        return "the written files do not open: " + ::testing::PrintToString(prompts.Texts());
    TempFolder saved;
    if (!doc().OnSaveDocument(saved.File(mode3d ? "dev.sol" : "dev.layer")))
        return "the reopened files do not save";
    const std::string file =
        saved.Read(spoil.sheet == 1 ? "dev.layer" : "dev" + std::to_string(spoil.sheet) + ".layer");
    const std::optional<std::string> back = NumberInFile(file, spoil);
    if (!back)
        return "the saved file holds no " + std::string(spoil.key) + " where the cell puts it:\n" + file;
    // Compared as numbers: the cell's against the one the file gives back.
    const bool same = std::strtod(spoil.number.c_str(), nullptr) == std::strtod(back->c_str(), nullptr);
    bool namedReadAs = false;
    for (const std::string& paragraph : MessageParagraphs(texts))
        namedReadAs = namedReadAs ||
                      (NamesCell({paragraph}, spoil.Cell()) && paragraph.find(" is read as ") != std::string::npos);
    if (!same && !named)
        return "the file gives back " + *back + " without a word: " + ::testing::PrintToString(texts);
    if (same && namedReadAs)
        return "named as read otherwise, but the file gives back " + *back + ": " + ::testing::PrintToString(texts);
    return "";
}

// Every number cell given a drawn number either is refused naming it, or the written files, opened
// and saved again, give that number back, or the import's summary names the cell; a cell the
// files give back as it stands is not named as read otherwise.
TEST_P(ImportNumbersReadBackProperty, NamesEveryNumberTheWrittenFilesGiveBackOtherwise)
{
    const MendedDevice& d = GetParam();
    app.mode3d = d.mode3d;
    OpenAndExportFiles(d.folder, d.files);
    CExcelWorkbook exported;
    ASSERT_TRUE(exported.Open(source.File("dev.xlsx"))) << exported.ErrorText();
    int named = 0;
    for (const NumberSpoil& spoil : DrawnInTurn(AllNumberSpoils(exported, 101u), CasesPerDevice(std::min(d.cases, 40)), 85u)) {
        bool cell = false;
        EXPECT_EQ(Broken(spoil, d.mode3d, cell), "") << spoil.Describe();
        named += cell ? 1 : 0;
    }
    // The draw meets numbers the records hold otherwise, or the rule was not tried.
    EXPECT_GT(named, 0);
}

// The devices above and one whose column holds a grating block.
std::vector<MendedDevice> NumberDevices()
{
    std::vector<MendedDevice> devices(std::begin(kDevices), std::end(kDevices));
    devices.push_back({"dfb_grating", std::string(TESSARON_FIXTURES) + "/spreadsheet/",
                       {"dfb.sol", "dfb1.layer", "dfb2.layer", "sub.inc"}, true, 40});
    return devices;
}

INSTANTIATE_TEST_SUITE_P(ExportsOfExamplesAndFixtures, ImportNumbersReadBackProperty, ::testing::ValuesIn(NumberDevices()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(ExportsOfExamplesAndFixtures, ImportMendedCellsProperty, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace mended_cells_property
