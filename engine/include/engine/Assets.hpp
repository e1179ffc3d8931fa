#pragma once
// Authored assets that components refer to by name: sprites, audio clips, skeleton data, render
// textures (templates are assets too, see Template.hpp). Resources loads and caches them; a
// component holds one as `AssetPtr<T>`, written in data as the asset's name:
//
//   engine::AssetPtr<engine::AudioClip> winSound;      //  "winSound": "Sfx/Win"
//
// The name is relative to the kind's folder under the content root (`AssetTraits<T>::folder`):
//   Sprite        Sprites/<name>    no metadata file; the PNG <name>.png is optional
//   AudioClip     Audio/<name>.json     {"length": 1.25}
//   SkeletonData  Skeletons/<name>.json {"animations": [{"name": "idle", "duration": 1.0}],
//                                        "skins": ["default"],
//                                        "slots": [{"name": "hat", "attachment": "hat_0",
//                                                   "attachments": ["hat_0", "hat_1"]}]}
//   RenderTexture <path>.json           {"width": 512, "height": 512}
//   Template      <path>.json           see Template.hpp
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The last segment of the resource path ("Win" for "Audio/Sfx/Win").
    const std::string& name() const { return name_; }
    // The resource path it was loaded from, relative to the content root, without ".json".
    const std::string& path() const { return path_; }
    // Set by the loader (tests that build assets by hand may set it too).
    void SetPath(std::string path);

protected:
    Asset() = default;

private:
    std::string name_;
    std::string path_;
};

template <class T>
using AssetPtr = std::shared_ptr<T>;

class Sprite final : public Asset {
public:
    std::string file;  // the PNG on disk, empty when there is none
    int width = 0;     // pixels, read from the PNG header; 0 without a PNG
    int height = 0;
    bool hasImage() const { return !file.empty(); }
};

class AudioClip final : public Asset {
public:
    float length = 0;  // seconds
};

class SkeletonData final : public Asset {
public:
    struct Animation {
        std::string name;
        float duration = 0;  // seconds
    };
    struct Slot {
        std::string name;
        std::string attachment;                // shown in the setup pose; empty for none
        std::vector<std::string> attachments;  // every attachment the slot can show
    };
    std::vector<Animation> animations;
    std::vector<std::string> skins;
    std::vector<Slot> slots;

    const Animation* FindAnimation(std::string_view name) const;
    const Slot* FindSlot(std::string_view name) const;
    bool HasSkin(std::string_view name) const;
};

class RenderTexture final : public Asset {
public:
    int width = 256;
    int height = 256;
};

class Template;

// Where each kind of asset lives under the content root.
template <class T>
struct AssetTraits;
template <>
struct AssetTraits<Sprite> {
    static constexpr const char* folder = "Sprites/";
    static constexpr const char* kind = "sprite";
};
template <>
struct AssetTraits<AudioClip> {
    static constexpr const char* folder = "Audio/";
    static constexpr const char* kind = "audio clip";
};
template <>
struct AssetTraits<SkeletonData> {
    static constexpr const char* folder = "Skeletons/";
    static constexpr const char* kind = "skeleton data";
};
template <>
struct AssetTraits<RenderTexture> {
    static constexpr const char* folder = "";
    static constexpr const char* kind = "render texture";
};
template <>
struct AssetTraits<Template> {
    static constexpr const char* folder = "";
    static constexpr const char* kind = "template";
};

}  // namespace engine
