#pragma once
// The skeletal animation runtime: a posed skeleton (skin, slots and their attachments, tint) and
// an animation state with tracks, over SkeletonData (Assets.hpp). It keeps which animation plays
// where and for how long; there is no geometry. Main thread only.
//
//   state->SetAnimation(0, "walk", true);          // null (and logged) for an unknown name
//   if (auto e = state->GetCurrent(0)) e->animation->name;
//   skeleton->SetSkin("skin-2"); skeleton->SetSlotsToSetupPose();
//   skeleton->SetAttachment("hat", "hat_3");       // or nullptr for no attachment
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Math.hpp"

namespace engine {

class Slot {
public:
    explicit Slot(const SkeletonData::Slot& data) : data_(&data) {}
    const SkeletonData::Slot& data() const { return *data_; }
    const std::string& name() const { return data_->name; }

    std::string attachmentName;  // empty: nothing shown
    Color color;
    bool HasAttachment() const { return !attachmentName.empty(); }

private:
    const SkeletonData::Slot* data_;
};

class Skeleton {
public:
    explicit Skeleton(AssetPtr<SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData* Data() const { return data_.get(); }
    Color color;  // tint of the whole skeleton; fades write its alpha

    // The skin in use ("default" from the start when the data has one); empty for none.
    const std::string& skinName() const { return skin_; }
    // False, with an error logged and the skin unchanged, when the data has no such skin.
    // Slots keep their attachments; a renderer draws them from the new skin.
    bool SetSkin(std::string_view skinName);
    void SetSkin(std::nullptr_t) { skin_.clear(); }

    // Each slot back to the attachment of the setup pose, untinted.
    void SetSlotsToSetupPose();
    void SetToSetupPose() { SetSlotsToSetupPose(); }

    // Shows one of the slot's attachments; an empty name or nullptr clears the slot. False,
    // logged and unchanged, for an unknown slot or attachment.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    bool SetAttachment(std::string_view slotName, std::nullptr_t) {
        return SetAttachment(slotName, std::string_view());
    }
    bool SetAttachment(std::string_view slotName, const char* attachmentName) {
        return SetAttachment(slotName,
                             attachmentName ? std::string_view(attachmentName) : std::string_view());
    }
    // True when the slot can show that attachment.
    bool HasAttachment(std::string_view slotName, std::string_view attachmentName) const;

    Slot* FindSlot(std::string_view slotName);
    const Slot* FindSlot(std::string_view slotName) const;
    const std::vector<Slot>& slots() const { return slots_; }

private:
    AssetPtr<SkeletonData> data_;
    std::string skin_;
    std::vector<Slot> slots_;
};

class AnimationState;

// One animation playing on one track. Shared, so a caller may keep it after it is replaced.
class TrackEntry {
public:
    int trackIndex = 0;
    const SkeletonData::Animation* animation = nullptr;  // owned by the data, which the state keeps
    bool loop = false;
    float trackTime = 0;  // seconds played, on the skeleton's clock
    float timeScale = 1;

    // Frame steps summed in single precision fall a hair short of whole seconds; this much
    // slack keeps a 1 s animation ending on the 60th frame at 60 fps.
    static constexpr float kTimeSlack = 1e-5f;

    // Runs on the main thread each time the animation reaches its end (every cycle when
    // looping), during the skeleton's update.
    std::function<void(TrackEntry&)> Complete;

    // True once the animation has played to its end at least once.
    bool IsComplete() const;
    // Position inside the animation (wrapped when looping, held at the end otherwise).
    float AnimationTime() const;

private:
    friend class AnimationState;
    bool completedOnce_ = false;
};

// What an animation state plays from: the skeleton data (and, one day, mix times).
struct AnimationStateData {
    AssetPtr<SkeletonData> skeletonData;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationStateData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const AnimationStateData* Data() const { return data_.get(); }
    float timeScale = 1;

    // Replaces what the track plays. An unknown name (or an invalid track) is logged and
    // ignored: the track keeps its entry and null is returned.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, const SkeletonData::Animation* animation,
                                             bool loop);
    // The track's entry, or null. A finished non-looping entry stays current until replaced.
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by delta × timeScale seconds and then runs the completions due.
    void Update(float delta);

    static constexpr int kMaxTracks = 16;

private:
    std::shared_ptr<const AnimationStateData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace engine
