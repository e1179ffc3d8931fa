#pragma once
// Asset records that the media components read: audio clips, render targets and skeleton data.
// They are immutable once loaded and shared by every component that names them, so fields hold
// them through shared pointers to const; a null pointer is an unassigned asset.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A named off-screen target that a video player (or a camera) draws into.
struct RenderTexture {
    std::string name;
    int width = 0;
    int height = 0;
};
using RenderTextureRef = std::shared_ptr<const RenderTexture>;

// Skeleton data: what the runtime needs of an authored skeleton, without the geometry.
struct Animation {
    std::string name;
    float duration = 0;  // seconds
};

struct SlotData {
    std::string name;
    std::string attachmentName;  // shown in the setup pose; empty for none
    Color color;
};

// A skin maps each slot to the attachments it can show there.
struct Skin {
    std::string name;
    std::map<std::string, std::vector<std::string>, std::less<>> attachments;  // slot -> names

    bool Has(std::string_view slot, std::string_view attachment) const;
};

struct SkeletonData {
    std::string name;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // the one named "default" holds the shared attachments
    std::vector<Animation> animations;

    const Animation* FindAnimation(std::string_view animationName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Skin* defaultSkin() const { return FindSkin("default"); }
    int FindSlotIndex(std::string_view slotName) const;  // -1 when absent
};
using SkeletonDataRef = std::shared_ptr<const SkeletonData>;

}  // namespace engine
