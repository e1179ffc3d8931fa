/*
 * Keeps the changeable state of a skeleton, namely its skin and an attachment name and colour per
 * slot, and the play time of animations on numbered tracks. Both halves look names up in shared
 * skeleton data; an unknown name is logged and leaves the state as it was. Update first moves the
 * time of each track's entry and then calls the completion callbacks in a second pass.
 * AnimationTime turns an entry's running time into a position within its animation.
 */
#include "engine/Skeleton.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Guard.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {
const std::string& DataName(const SkeletonData* d) {
    static const std::string none = "(no data)";
    return d ? d->name() : none;
}
}  // namespace

// ---- Skeleton ----

Skeleton::Skeleton(AssetPtr<SkeletonData> data) : data_(std::move(data)) {
    // Null data is replaced by an empty SkeletonData, so the other methods can use data_ without a
    // check.
    if (!data_) data_ = std::make_shared<SkeletonData>();
    slots_.reserve(data_->slots.size());
    for (const SkeletonData::Slot& s : data_->slots) slots_.emplace_back(s);
    // Without a skin named "default", skin_ keeps its initial value until SetSkin succeeds.
    if (data_->HasSkin("default")) skin_ = "default";
    SetSlotsToSetupPose();
}

bool Skeleton::SetSkin(std::string_view skinName) {
    if (!data_->HasSkin(skinName)) {
        Log::Error(fmt::format("Skeleton \"{}\" has no skin \"{}\"", data_->name(), skinName));
        return false;
    }
    skin_ = std::string(skinName);
    return true;
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.attachmentName = s.data().attachment;
        s.color = Color::white();
    }
}

// Searches the slot's own attachment list in the data, so the answer does not depend on the active
// skin. An unknown slot gives false.
bool Skeleton::HasAttachment(std::string_view slotName, std::string_view attachmentName) const {
    const SkeletonData::Slot* slot = data_->FindSlot(slotName);
    return slot && std::find(slot->attachments.begin(), slot->attachments.end(), attachmentName) !=
                       slot->attachments.end();
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Error(fmt::format("Skeleton \"{}\" has no slot \"{}\"", data_->name(), slotName));
        return false;
    }
    // An empty name empties the slot. It is handled before the lookup because it need not be in
    // the slot's list.
    if (attachmentName.empty()) {
        slot->attachmentName.clear();
        return true;
    }
    if (!HasAttachment(slotName, attachmentName)) {
        Log::Error(fmt::format("Skeleton \"{}\" has no attachment \"{}\" for slot \"{}\"", data_->name(),
                               attachmentName, slotName));
        return false;
    }
    slot->attachmentName = std::string(attachmentName);
    return true;
}

Slot* Skeleton::FindSlot(std::string_view slotName) {
    for (Slot& s : slots_)
        if (s.name() == slotName) return &s;
    return nullptr;
}

const Slot* Skeleton::FindSlot(std::string_view slotName) const {
    // Both overloads share one search. Casting const away is sound because the other overload only
    // reads.
    return const_cast<Skeleton*>(this)->FindSlot(slotName);
}

// ---- TrackEntry ----

bool TrackEntry::IsComplete() const {
    return completedOnce_;
}

float TrackEntry::AnimationTime() const {
    float d = animation ? animation->duration : 0;
    if (d <= 0) return 0;
    // The slack matches the one in Update: a trackTime that rounding left just short of a loop's
    // end counts as the start of the next loop, and max turns the slightly negative result into 0.
    // With d = 2, a trackTime of 4.5 gives 0.5.
    if (loop) return std::max(0.0f, std::fmod(trackTime + kTimeSlack, d) - kTimeSlack);
    return std::min(trackTime, d);
}

// ---- AnimationState ----

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data) : data_(std::move(data)) {}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName,
                                                         bool loop) {
    // Both the state data and its skeleton data may be null; either case ends in the error below,
    // under the name "(no data)".
    const SkeletonData* sd = data_ ? data_->skeletonData.get() : nullptr;
    const SkeletonData::Animation* a = sd ? sd->FindAnimation(animationName) : nullptr;
    if (!a) {
        Log::Error(fmt::format("Skeleton \"{}\" has no animation \"{}\"", DataName(sd), animationName));
        return nullptr;
    }
    return SetAnimation(trackIndex, a, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex,
                                                         const SkeletonData::Animation* animation,
                                                         bool loop) {
    if (!animation) {
        Log::Error("SetAnimation without an animation");
        return nullptr;
    }
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        Log::Error(
            fmt::format("SetAnimation on track {}: tracks run from 0 to {}", trackIndex, kMaxTracks - 1));
        return nullptr;
    }
    // Tracks are created on demand. Using track 3 first leaves null entries at 0 to 2, which
    // Update skips and GetCurrent returns as null.
    if (static_cast<int>(tracks_.size()) <= trackIndex) tracks_.resize(static_cast<size_t>(trackIndex) + 1);
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = trackIndex;
    // The entry only borrows the animation, so the skeleton data that holds it has to outlive the
    // entry.
    e->animation = animation;
    e->loop = loop;
    tracks_[static_cast<size_t>(trackIndex)] = e;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(trackIndex)];
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex >= 0 && trackIndex < static_cast<int>(tracks_.size()))
        tracks_[static_cast<size_t>(trackIndex)].reset();
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

void AnimationState::Update(float delta) {
    // Completions run after every track has moved, over a snapshot, so that a completion may
    // set a new animation on any track.
    std::vector<std::shared_ptr<TrackEntry>> completed;
    for (const auto& e : tracks_) {
        if (!e || !e->animation) continue;
        float before = e->trackTime;
        e->trackTime += delta * timeScale * e->timeScale;
        float d = e->animation->duration;
        constexpr float kSlack = TrackEntry::kTimeSlack;
        bool done;
        if (d <= 0) {
            done = !e->completedOnce_;  // an empty animation ends on its first update
        } else if (e->loop) {
            // Done when the count of whole loops grows: with d = 2, going from 3.9 to 4.1 raises
            // it from 1 to 2. A delta that spans several loops still reports one completion.
            done = std::floor((e->trackTime + kSlack) / d) > std::floor((before + kSlack) / d);
        } else {
            done = !e->completedOnce_ && e->trackTime + kSlack >= d;
        }
        if (done) {
            // Set even when there is no callback, since IsComplete reads it. For a looping entry
            // it stays set from the first loop on.
            e->completedOnce_ = true;
            if (e->Complete) completed.push_back(e);
        }
    }
    // The shared pointers in the snapshot keep an entry alive while its own callback replaces or
    // clears its track.
    for (auto& e : completed) {
        std::string what = "Complete of animation " + e->animation->name;
        Guarded(what, [&] { e->Complete(*e); });
    }
}

}  // namespace engine
