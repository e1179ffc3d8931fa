/*
 * Takes an asset's name from its path and finds skeleton animations, slots and skins by exact
 * name, scanning in order so the first match wins.
 */
#include "engine/Assets.hpp"

#include <algorithm>

namespace engine {

void Asset::SetPath(std::string path) {
    path_ = std::move(path);
    auto slash = path_.rfind('/');
    // "ui/star.png" gives "star.png"; a path ending in a slash gives an empty name.
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = std::find_if(animations.begin(), animations.end(),
                           [&](const Animation& a) { return a.name == name; });
    // Points into animations itself, so changing that container can invalidate it.
    return it == animations.end() ? nullptr : &*it;
}

const SkeletonData::Slot* SkeletonData::FindSlot(std::string_view name) const {
    auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.name == name; });
    return it == slots.end() ? nullptr : &*it;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(skins.begin(), skins.end(), name) != skins.end();
}

}  // namespace engine
