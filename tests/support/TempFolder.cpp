#include "support/TempFolder.h"

#include "support/FileBytes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <unistd.h>

namespace {

// A new folder from a mkdtemp pattern; "" when it cannot be made.
std::string MadeFolder(const std::string& pattern)
{
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

// The folder the test process makes its folders in. A save looks at the folders beside the one it
// writes into; in the system's temporary folder those would be every other program's, a number
// and a content that change from run to run and make each save of a test slow and its outcome
// depend on the machine. Here they are the test's own folders alone. Removed when the process
// that made it ends (a forked child that exits leaves it to its parent).
class ProcessFolder {
public:
    ProcessFolder()
        : m_owner(::getpid()),
          m_path(MadeFolder((std::filesystem::temp_directory_path() / "tessaron-tests-XXXXXX").string()))
    {
    }
    ~ProcessFolder()
    {
        std::error_code ignored;
        if (!m_path.empty() && ::getpid() == m_owner)
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    pid_t m_owner;
    std::string m_path;
};

std::string ProcessFolderPath()
{
    static const ProcessFolder folder;
    return folder.Path().empty() ? std::filesystem::temp_directory_path().string() : folder.Path();
}

}  // namespace

TempFolder::TempFolder() : m_path(MadeFolder(ProcessFolderPath() + "/tessaron-test-XXXXXX")) {}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::string path = File(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
}

std::string TempFolder::Read(const std::string& name) const
{
    return FileBytes(File(name));
}

std::string TempFolder::List() const
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        names.insert(entry.path().filename().string());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}
