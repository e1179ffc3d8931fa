#pragma once
// Authored resources by path under the content root: Resources::Load<T>("Levels/Level_7") reads
// <root>/Levels/Level_7.json. T is Template, an asset type (Assets.hpp) or a registered record
// (for example a settings record: Load<MAXSettings>("AdsSettings/MAXSettings")).
//
// Loads are cached per type and path, so every caller shares one instance. A failed load is
// logged, returns null and is not cached. UnloadUnusedAssets drops what nothing holds any more
// (a template holds the assets it names). Main thread only.
//
// The root is, until SetRoot is called, the environment variable RIDDLES_CONTENT when it is set
// (the test programs and benchmarks set it to the repository's content/ unless it is set
// already), else "content".
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Assets.hpp"
#include "engine/Template.hpp"

namespace engine {

class Resources {
public:
    static void SetRoot(std::string root);  // also clears the cache
    static std::string Root();
    // <root>/<path>.json
    static std::string FilePath(const std::string& path);
    // The text of <root>/<path>.json, uncached; false with the reason in `error` when missing.
    static bool ReadText(const std::string& path, std::string& text, std::string* error = nullptr);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), Kind<T>(), path, error, true));
    }
    // An asset by the name a field holds: Load<T>(AssetTraits<T>::folder + name).
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& name, std::string* error = nullptr) {
        return Load<T>(std::string(AssetTraits<T>::folder) + name, error);
    }
    // A scene file (not cached).
    static std::shared_ptr<Template> LoadScene(const std::string& path, std::string* error = nullptr);

    // Releases cached resources that nothing references; returns how many were released.
    static size_t UnloadUnusedAssets();
    static void ClearCache();
    static size_t CachedCount();

    enum class ResourceKind { Template, Sprite, AudioClip, SkeletonData, RenderTexture, Record };
    // Internal: the uncached, unlogged load behind Load (and behind asset names in templates).
    static std::shared_ptr<void> LoadErased(const std::type_info& type, ResourceKind kind,
                                            const std::string& path, std::string* error, bool log);

private:
    template <class T>
    static constexpr ResourceKind Kind() {
        if constexpr (std::is_same_v<T, Template>)
            return ResourceKind::Template;
        else if constexpr (std::is_same_v<T, Sprite>)
            return ResourceKind::Sprite;
        else if constexpr (std::is_same_v<T, AudioClip>)
            return ResourceKind::AudioClip;
        else if constexpr (std::is_same_v<T, SkeletonData>)
            return ResourceKind::SkeletonData;
        else if constexpr (std::is_same_v<T, RenderTexture>)
            return ResourceKind::RenderTexture;
        else {
            static_assert(!std::is_base_of_v<Asset, T>, "unknown asset type");
            static_assert(!std::is_base_of_v<Object, T>,
                          "objects are instantiated from templates, not loaded");
            return ResourceKind::Record;
        }
    }
};

}  // namespace engine
