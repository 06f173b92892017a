/*
 * Finds the deck (".sol") and layer files in a folder tree and, for each one, the set of real
 * paths it names: meshes loaded in decks become ".layer" files, and include statements are
 * followed through the files they reach, up to ten levels deep. Names are matched against the disk
 * ignoring case, so a name spelled in another case reaches the file the disk holds. Find walks the
 * tree, builds each file's set with NamedBy and records the device and inode of each file it sees
 * and each file named. Owners and OwnersByIdentity then tell which other files name a given file,
 * by path or by that identity. IncludedNames gives a layer's include names relative to its folder,
 * and StateOf takes a snapshot of one file.
 */
#include "TreeDecks.h"

#include "support/FileBytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Files named deeper than this are still named, but their own includes are not read.
constexpr int kDepth = 10;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The extension may stand anywhere in the name and in any case, so "A.SOL.bak" counts as a deck.
bool IsDeckName(const std::string& name) { return Lower(name).find(".sol") != std::string::npos; }
bool IsLayerName(const std::string& name) { return Lower(name).find(".layer") != std::string::npos; }

// The real path of the file a name reaches: the name itself when something has it, else each
// component looked for ignoring case in its folder; a name found nowhere in its real folder.
std::string Reach(const fs::path& spelled)
{
    std::error_code error;
    // Ends the recursion at a name the disk already has (a dangling link counts), at the root or
    // at an empty path. For "/d/Deck/ROOM1.layer" with only "/d/deck/room1.layer" on disk, each
    // missing component is looked up in its reached parent folder.
    if (fs::exists(fs::symlink_status(spelled, error)) || spelled == spelled.root_path() || spelled.empty())
        return fs::weakly_canonical(spelled, error).string();
    const fs::path folder = Reach(spelled.parent_path());
    const std::string wanted = Lower(spelled.filename().string());
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (Lower(it->path().filename().string()) == wanted)
            matches.push_back(it->path().string());
    // Sorting makes the pick stable when several case variants of a name exist.
    std::sort(matches.begin(), matches.end());
    // A name found nowhere stays spelled as given, under its real folder.
    return fs::weakly_canonical(matches.empty() ? folder / spelled.filename() : fs::path(matches.front()), error)
        .string();
}

std::vector<std::string> Lines(const std::string& real)
{
    std::error_code error;
    std::vector<std::string> lines;
    // A non-regular file or one over 16 MiB (1 << 24) gives no lines.
    if (!fs::is_regular_file(real, error) || fs::file_size(real, error) > (1u << 24))
        return lines;
    std::istringstream text(ExistingFileBytes(real));
    // A statement whose line ends in "&&" goes on on the next line, as the reader joins them.
    bool continued = false;
    for (std::string line; std::getline(text, line);) {
        std::size_t end = line.size();
        // Trailing white space, "\r" included, is dropped, so CRLF files read like LF files.
        while (end > 0 && std::isspace(static_cast<unsigned char>(line[end - 1])))
            --end;
        line.resize(end);
        if (continued)
            lines.back() += line;
        else
            lines.push_back(line);
        const std::string& statement = lines.back();
        const std::size_t first = statement.find_first_not_of(" \t");
        // Only a line that is not a "$" comment continues. For example "include &&" followed by
        // "file=a.inc" becomes "include file=a.inc".
        continued = first != std::string::npos && statement[first] != '$' && statement.size() >= 2 &&
                    statement.compare(statement.size() - 2, 2, "&&") == 0;
        if (continued)
            lines.back().resize(statement.size() - 2);
    }
    return lines;
}

// Captures the first non-blank token after "file=".
const std::regex kInclude(R"(^\s*include\b.*\bfile=(\S+))");
const std::regex kLoadMesh(R"(^\s*load_mesh\b.*\bmesh_inf=(\S+))");

// The value a statement gives on one line ("" when the line is no such statement).
std::string ValueOf(const std::string& line, const char* keyword, const std::regex& statement)
{
    std::smatch found;
    // The plain substring check spares the regex search on most lines.
    return line.find(keyword) != std::string::npos &&
                   std::regex_search(line, found, statement)
               ? found[1].str()
               : std::string();
}

fs::path Beside(const fs::path& folder, const std::string& value)
{
    std::string name = value;
    std::replace(name.begin(), name.end(), '\\', '/');
    // Backslashes become slashes; a name starting with "/" stands alone, and any other name is
    // taken relative to the folder. Callers pass only non-empty values.
    return name.front() == '/' ? fs::path(name) : folder / name;
}

// The files the file reached by `spelled` includes, at any depth, added to named.
void FollowIncludes(const fs::path& spelled, int depth, std::set<std::string>& named)
{
    if (depth > kDepth)
        return;
    for (const std::string& line : Lines(Reach(spelled))) {
        const std::string value = ValueOf(line, "include", kInclude);
        if (value.empty())
            continue;
        const fs::path included = Beside(spelled.parent_path(), value);
        // A file already named is not followed again, so include cycles end.
        if (named.insert(Reach(included)).second)
            FollowIncludes(included, depth + 1, named);
    }
}

void FollowIncludedNames(const fs::path& spelled, const fs::path& relative, int depth, std::set<std::string>& names)
{
    if (depth > kDepth)
        return;
    for (const std::string& line : Lines(Reach(spelled))) {
        std::string value = ValueOf(line, "include", kInclude);
        std::replace(value.begin(), value.end(), '\\', '/');
        if (value.empty() || value.front() == '/')
            continue;
        // Names stay relative to the top layer's folder: "top.layer" including "sub/a.inc" gives
        // "sub/a.inc", and "../b.inc" inside it gives "b.inc". Absolute includes were skipped
        // above.
        const fs::path name = (relative.parent_path() / value).lexically_normal();
        if (names.insert(name.generic_string()).second)
            FollowIncludedNames(spelled.parent_path() / value, name, depth + 1, names);
    }
}

}  // namespace

std::set<std::string> IncludedNames(const std::string& layer)
{
    std::set<std::string> names;
    FollowIncludedNames(layer, fs::path(layer).filename(), 0, names);
    return names;
}

std::set<std::string> TreeDecks::NamedBy(const std::string& deck)
{
    std::set<std::string> named;
    const fs::path folder = fs::path(deck).parent_path();
    // A layer file gives only what its includes reach, from depth 0, and not itself.
    if (!IsDeckName(fs::path(deck).filename().string())) {
        FollowIncludes(deck, 0, named);
        return named;
    }
    std::vector<fs::path> direct;
    for (const std::string& line : Lines(deck)) {
        const std::string mesh = ValueOf(line, "load_mesh", kLoadMesh);
        const std::string file = ValueOf(line, "include", kInclude);
        if (!mesh.empty())
            direct.push_back(folder / (mesh.substr(0, mesh.find('.')) + ".layer"));
        else if (!file.empty())
            direct.push_back(Beside(folder, file));
    }
    // Each direct file is named itself and followed from depth 1.
    for (const fs::path& file : direct) {
        named.insert(Reach(file));
        FollowIncludes(file, 1, named);
    }
    return named;
}

TreeDecks TreeDecks::Find(const std::string& root)
{
    TreeDecks decks;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Symbolic links and non-regular entries are skipped; each file kept has its identity
        // noted.
        if (!it->is_regular_file() || it->is_symlink())
            continue;
        const std::string real = fs::weakly_canonical(it->path()).string();
        decks.NoteIdentity(real);
        if (IsDeckName(name) || IsLayerName(name))
            decks.m_decks[real] = TreeDeck{real, NamedBy(real)};
    }
    // Named files outside the tree get identities too.
    for (const auto& entry : decks.m_decks)
        for (const std::string& named : entry.second.named)
            decks.NoteIdentity(named);
    return decks;
}

void TreeDecks::NoteIdentity(const std::string& real)
{
    struct stat st {};
    // The first stat of a path is kept, and a failed stat records nothing.
    if (m_identities.count(real) == 0 && ::stat(real.c_str(), &st) == 0)
        m_identities[real] = {st.st_dev, st.st_ino};
}

std::set<std::string> TreeDecks::Owners(const std::string& file, const std::set<std::string>& except) const
{
    std::set<std::string> owners;
    for (const auto& [path, deck] : m_decks)
        if (deck.named.count(file) > 0 && except.count(path) == 0 && path != file)
            owners.insert(path);
    return owners;
}

std::set<std::string> TreeDecks::OwnersByIdentity(const std::string& file, const std::set<std::string>& except) const
{
    std::set<std::string> owners = Owners(file, except);
    const auto identity = m_identities.find(file);
    if (identity == m_identities.end())
        return owners;
    for (const auto& [path, deck] : m_decks) {
        if (except.count(path) > 0 || path == file)
            continue;
        for (const std::string& named : deck.named) {
            const auto other = m_identities.find(named);
            // The same device and inode mean the same file under another name, such as a hard
            // link.
            if (other != m_identities.end() && other->second == identity->second)
                owners.insert(path);
        }
    }
    return owners;
}

FileState StateOf(const std::string& real)
{
    FileState state;
    struct stat st {};
    // A missing or non-regular file returns the state as constructed.
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return state;
    state.exists = true;
    state.identity = {st.st_dev, st.st_ino};
    state.bytes = ExistingFileBytes(real);
    return state;
}
