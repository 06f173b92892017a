/*
 * Makes inputs that a reader capped at `limit` bytes should refuse, each with the message
 * expected. There is a sparse file one byte over the limit, a FIFO, and /proc/self/pagemap. Each
 * is added only if it could be made or opened, so the list can come back shorter.
 */
#include "support/OversizedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<OversizedFile> OversizedFiles(const std::string& folder, std::size_t limit, const std::string& tooLarge,
                                          const std::string& prefix)
{
    std::vector<OversizedFile> files;
    const std::string sparse = folder + "/" + prefix + "-sparse";
    const int fd = ::open(sparse.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // Extends without writing data: with `limit` 1024 the file reports 1025 bytes.
        if (::ftruncate(fd, static_cast<off_t>(limit) + 1) == 0)
            files.push_back({"sparse", sparse, tooLarge});
        ::close(fd);
    }
    const std::string fifo = folder + "/" + prefix + "-fifo";
    if (::mkfifo(fifo.c_str(), 0644) == 0)
        files.push_back({"fifo", fifo, "It is not a regular file."});
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    // Opened only to check that this system lets it be read.
    if (pagemap >= 0) {
        ::close(pagemap);
        files.push_back({"pagemap", "/proc/self/pagemap", tooLarge});
    }
    return files;
}
