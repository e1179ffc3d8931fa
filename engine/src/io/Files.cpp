/*
 * Reads, writes, checks and deletes files that are confined to the application's data folder. Each
 * operation passes its name through Resolve first, which returns a full path or logs why the name
 * was refused. Writes go to a temporary file that is synced and then renamed over the target, so a
 * failure before the rename leaves the old content in place. Failures are logged here and reported
 * to the caller as false or an empty optional.
 */
#include "engine/Files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Application.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Call it straight after the failing call, since a later library call may overwrite errno.
std::string Errno() {
    return std::strerror(errno);
}

// One write may take only part of the data: if 60 of 100 bytes are accepted, the next turn offers
// the remaining 40. An interrupted call is repeated.
bool WriteFully(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is an entry in the folder, so the folder needs its own fsync for the new name to
// survive a power loss. This is best effort: errors are not reported.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> Files::Resolve(std::string_view name) {
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        Log::Error(fmt::format("Files: refused \"{}\": {}", name, why));
        return std::nullopt;
    };
    if (name.empty()) return refuse("empty name");
    if (name.find('\0') != std::string_view::npos) return refuse("NUL in name");
    fs::path root = fs::path(Application::persistentDataPath).lexically_normal();
    fs::path p(name);
    // Tested before normalising, which would fold "a/../b" into "b" and hide the part.
    for (const fs::path& part : p)
        if (part == "..") return refuse("a \"..\" part leaves the data folder");
    if (p.is_absolute()) {
        fs::path absRoot = fs::absolute(root).lexically_normal();
        fs::path rel = p.lexically_normal().lexically_relative(absRoot);
        // An absolute name is accepted if it lies below the root: with root /data, "/data/saves/a"
        // becomes "saves/a", while "/etc/a" gives "../etc/a" and is refused. "." is the root
        // itself.
        if (rel.empty() || *rel.begin() == ".." || rel == ".") return refuse("outside the data folder");
        p = rel;
    }
    fs::path full = (root / p).lexically_normal();
    // A name with a trailing slash, such as "saves/", has no file name left.
    if (full.filename().empty()) return refuse("not a file name");
    // A link already inside the folder may lead out of it; a read or write through it would
    // touch a file elsewhere. Links that stay inside are followed.
    std::error_code ec;
    // Link targets are compared with the root's canonical form, so a root that is itself reached
    // through a link does not make its own content look foreign.
    fs::path realRoot = fs::weakly_canonical(fs::absolute(root), ec);
    fs::path at = root;
    for (const fs::path& part : p) {
        at /= part;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) continue;
        fs::path target = fs::weakly_canonical(fs::absolute(at), ec);
        fs::path rel = target.lexically_relative(realRoot);
        if (ec || rel.empty() || *rel.begin() == ".." || rel == ".")
            return refuse("a link inside the data folder leads out of it");
    }
    return full.string();
}

bool Files::Exists(std::string_view name) {
    auto path = Resolve(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

// Deleting a file that does not exist counts as success, because fs::remove sets no error for it.
// An empty folder is removed as well.
bool Files::Delete(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::remove(*path, ec);
    if (ec) {
        Log::Error(fmt::format("Files: cannot delete \"{}\": {}", *path, ec.message()));
        return false;
    }
    return true;
}

// An empty file yields an empty vector, whereas an empty optional means the name was refused or
// the read failed.
std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error(fmt::format("Files: cannot read \"{}\": {}", *path, Errno()));
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    std::uint8_t buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error(fmt::format("Files: cannot read \"{}\": {}", *path, Errno()));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

bool Files::WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = Resolve(name);
    if (!path) return false;
    fs::path target(*path);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        Log::Error(fmt::format("Files: cannot create the folder of \"{}\": {}", *path, ec.message()));
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // The temporary file sits beside its target because rename cannot cross file systems. Process
    // id and counter keep names apart between processes and between calls, as in
    // "a.json.tmp4711-0".
    std::string temp = fmt::format("{}.tmp{}-{}", *path, ::getpid(), counter++);
    // A new file of our own, never something already lying (or linked) under that name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(fmt::format("Files: cannot write \"{}\": {}", *path, Errno()));
        return false;
    }
    // Sync before the rename; otherwise a crash could leave the new name pointing at content that
    // had not reached the disk.
    bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved now because the close below may change errno.
    std::string why = ok ? std::string() : Errno();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = Errno();
    }
    // The optional hook sees the finished temporary file; returning false abandons the write, and
    // the target stays as it was.
    if (ok && beforeRename && !beforeRename(temp)) {
        ok = false;
        why = "interrupted before the rename";
    }
    if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
        ok = false;
        why = Errno();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error(fmt::format("Files: cannot write \"{}\": {}", *path, why));
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool Files::WriteAllText(std::string_view name, std::string_view text) {
    return WriteAllBytes(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
