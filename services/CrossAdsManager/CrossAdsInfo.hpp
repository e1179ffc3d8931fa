#pragma once
// One promoted game: its id (which names its cached video), the address of its video, its store
// link and the name shown under the video. Stored as JSON in this member order.
#include <string>

#include "engine/Registry.hpp"

namespace TORVEXA {

class CrossAdsInfo {
public:
    int id = 0;
    std::string videoUrl;
    std::string gameUrl;
    std::string gameName;

    CrossAdsInfo() = default;
    CrossAdsInfo(int id_, std::string videoUrl_, std::string gameUrl_, std::string gameName_)
        : id(id_),
          videoUrl(std::move(videoUrl_)),
          gameUrl(std::move(gameUrl_)),
          gameName(std::move(gameName_)) {}

    static void Describe(engine::TypeBuilder<CrossAdsInfo>& t);
};

}  // namespace TORVEXA
