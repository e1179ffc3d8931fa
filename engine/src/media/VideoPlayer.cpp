/*
 * Tracks whether a local video file is prepared, playing or paused, and reports the outcome
 * through events; no decoding happens here. Play prepares on demand, so calling Prepare first is
 * optional. Stop, disabling and any failure return the player to the unprepared state.
 */
#include "engine/VideoPlayer.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/Guard.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

// State is cleared before errorReceived runs, so the handler finds a player that is already reset.
void VideoPlayer::Fail(const std::string& message) {
    prepared_ = playing_ = paused_ = false;
    preparedUrl_.clear();
    preparedPath_.clear();
    Log::Error(fmt::format("VideoPlayer {}: {}", name(), message));
    if (errorReceived) Guarded("VideoPlayer errorReceived", [&] { errorReceived(*this, message); });
}

bool VideoPlayer::DoPrepare() {
    if (isPrepared()) return true;
    // Another url ends what played before.
    prepared_ = playing_ = paused_ = false;
    std::string path = url;
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    if (path.empty()) {
        Fail("no video url set");
        return false;
    }
    if (path.find("://") != std::string::npos) {
        Fail(fmt::format("\"{}\" is not a local file", url));
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Fail(fmt::format("video file \"{}\" not found", path));
        return false;
    }
    auto size = fs::file_size(path, ec);
    if (ec || size == 0) {
        Fail(fmt::format("video file \"{}\" is empty or unreadable", path));
        return false;
    }
    // Set before the event, so a handler sees the finished state. preparedUrl_ keeps the url as
    // given, preparedPath_ the path without its prefix.
    prepared_ = true;
    preparedUrl_ = url;
    preparedPath_ = path;
    if (prepareCompleted) Guarded("VideoPlayer prepareCompleted", [&] { prepareCompleted(*this); });
    return isPrepared();  // a handler may have changed the url
}

void VideoPlayer::Prepare() {
    DoPrepare();
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("VideoPlayer " + name() + ": cannot play while disabled");
        return;
    }
    if (!DoPrepare()) return;
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    // Pausing a player that is not playing does nothing, so paused_ is not set on a stopped one.
    if (!isPlaying()) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    // Stopping releases the prepared file too, as a device player does.
    playing_ = paused_ = prepared_ = false;
    preparedUrl_.clear();
    preparedPath_.clear();
}

void VideoPlayer::OnDisable() {
    Stop();
}

}  // namespace engine
