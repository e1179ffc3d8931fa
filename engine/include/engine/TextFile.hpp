#pragma once
// Reads a whole file given from outside (content, a pointer script) with the checks a hostile
// path needs: it must be a regular file (not a folder, a device or a pipe) no larger than
// `maxBytes`. Never blocks on a pipe and never reads past the cap.
#include <cstddef>
#include <string>

namespace engine {

// False with the reason in `error` ("not a regular file", "larger than N bytes", or the
// system's own) when the file cannot be read whole; `missing` tells a file that is not there.
bool ReadTextFile(const std::string& file, size_t maxBytes, std::string& out, std::string& error,
                  bool* missing = nullptr);

}  // namespace engine
