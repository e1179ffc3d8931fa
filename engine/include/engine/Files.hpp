#pragma once
// Files of the persistent data folder (Application::persistentDataPath). A name is relative to
// that folder; an absolute path is accepted only when it lies inside it. Names may come from
// downloaded data, so one that could leave the folder (a ".." part, an absolute path elsewhere,
// an empty name or a NUL byte) is refused with an error in the log. Failures are logged and
// answered with false or nullopt; nothing throws.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The full path of a name inside the data folder, or nullopt (logged) when refused.
    static std::optional<std::string> Resolve(std::string_view name);

    static bool Exists(std::string_view name);
    // True when the file is gone afterwards (also when there was none).
    static bool Delete(std::string_view name);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view name);
    // Atomic: the bytes go to a temporary file beside the target, which is flushed to disk and
    // then renamed over it, so a reader (or a crash) sees the old file or the new one, never
    // a part. Missing folders are created.
    static bool WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes);
    static bool WriteAllText(std::string_view name, std::string_view text);

    // Test seam: runs after the temporary file is complete and before the rename; returning
    // false abandons the write there (the temporary file is removed).
    static inline std::function<bool(const std::string& tempPath)> beforeRename;
};

}  // namespace engine
