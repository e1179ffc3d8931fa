/*
 * Finds animations, skins, slots and a skin's attachments by name; among equal names in a list the
 * first one wins.
 */
#include <algorithm>

#include "engine/MediaAssets.hpp"

namespace engine {

bool Skin::Has(std::string_view slot, std::string_view attachment) const {
    auto it = attachments.find(slot);
    if (it == attachments.end()) return false;
    return std::find(it->second.begin(), it->second.end(), attachment) != it->second.end();
}

// The pointer refers to an element of animations, so it holds only while that container keeps the
// element in place.
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const Skin& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
