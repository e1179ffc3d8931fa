#include "engine/TextFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

bool ReadTextFile(const std::string& file, size_t maxBytes, std::string& out, std::string& error,
                  bool* missing) {
    out.clear();
    if (missing) *missing = false;
    // Non-blocking, so that opening a pipe's end cannot hang; the type is checked before reading.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        return false;
    }
    auto tooLarge = [&] {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        out.clear();
        return false;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    // Read in place, sized by the file, in one call: the start-up reads over a megabyte of content.
    // A file that gives exactly the size it had, asked for one byte more, has ended; one that gives
    // more has grown and is read on, and past the cap by one byte is too large. A size the system
    // does not know (0, as /proc gives) is read to the end.
    const size_t cap = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    size_t used = 0;
    out.resize(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        if (used == out.size()) {
            if (used > maxBytes) return tooLarge();  // it grew while it was read
            out.resize(std::min(cap, std::max<size_t>(used * 2, 64 * 1024)));
        }
        ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
        if (st.st_size > 0 && used == static_cast<size_t>(st.st_size)) break;
    }
    if (used > maxBytes) return tooLarge();
    out.resize(used);
    ::close(fd);
    return true;
}

}  // namespace engine
