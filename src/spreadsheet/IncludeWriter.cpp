#include "spreadsheet/IncludeWriter.h"


namespace {

const char kBadReference[] = "Your include refrence is not correct!";
const char kNoBlock[] = "names no included structure: no block below it in its column has that heading; the row is "
                        "read as a layer row";

}  // namespace

int CIncludeWriter::ResolveReference(const CImportSheet& sheet, int row, int block, std::string& reference)
{
    if (reference.empty())
        return -1;
    std::string before, tail;
    if (!CImportSheet::SplitAt(reference, ';', before, tail))
        return -1;
    // Whatever stands after the ';' is meant as a reference: one too short to be any is told too.
    const bool bracketed = tail.size() >= 4 && (tail.front() == '[' || tail.back() == ']');
    const bool quoted = bracketed && (tail[1] == '"' || tail[tail.size() - 2] == '"');
    if (!bracketed || !quoted) {
        sheet.Tell(row, block, 0, kBadReference);
        return -1;
    }
    // The brackets and quotes around the name are taken off; one within it stays, and makes it no
    // file's name.
    std::string name = tail;
    for (const char c : {'[', '"'})
        if (!name.empty() && name.front() == c)
            name.erase(0, 1);
    for (const char c : {']', '"'})
        if (!name.empty() && name.back() == c)
            name.pop_back();
    const int found = FindBlockRow(sheet, row, block, tail);
    if (found < 0) {
        sheet.Report(row, block, 0, reference, kNoBlock);
        return -1;
    }
    reference = name;
    return found;
}

int CIncludeWriter::FindBlockRow(const CImportSheet& sheet, int row, int block, const std::string& tag)
{
    for (int r = row + 1; r < sheet.EndRow(); ++r)
        if (sheet.Read(r, block, 0) == tag)
            return r;
    return -1;
}

bool CIncludeWriter::IsPlainRelativeName(const std::string& name)
{
    if (!CImportSheet::IsNameText(name) || name.find_first_of("[]\"") != std::string::npos || name[0] == '/' ||
        name[0] == '\\' ||
        (name.size() > 1 && name[1] == ':'))
        return false;
    // No part of the path may climb out of the workbook's folder.
    std::size_t start = 0;
    std::string last;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        last = name.substr(start, end - start);
        if (last == "..")
            return false;
        start = end + 1;
    }
    // The last part is the file's own name: a path that ends in a separator or in "." names a folder.
    return !last.empty() && last != ".";
}
