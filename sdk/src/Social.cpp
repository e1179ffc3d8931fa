/*
 * Plays the part of a social SDK in one process-wide object. Init stores the callbacks and marks a
 * start as pending; CompleteInit ends that start and reports it, and RaiseHide passes a hide or
 * return of the game on. With the sandbox enabled, Init schedules the completion itself.
 */
#include "sdk/Social.hpp"

#include "ProcessReset.hpp"
#include "engine/Guard.hpp"
#include "sdk/Dispatch.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

Social& Social::Instance() {
    detail::RegisterProcessReset();
    static Social instance;
    return instance;
}

void Social::Reset() {
    journal_.Clear();
    // A completion still scheduled from before the reset then finds nothing pending and does
    // nothing.
    initialized_ = initPending_ = false;
    onInit_ = nullptr;
    onHide_ = nullptr;
    onAuth_ = nullptr;
    activations_ = 0;
}

void Social::Init(InitDelegate onInitComplete, HideDelegate onHideGame, AuthDelegate onAuthResponse) {
    Dispatch::Attach();
    journal_.Record("Init", {onAuthResponse ? "auth" : "no-auth"});
    onInit_ = std::move(onInitComplete);
    onHide_ = std::move(onHideGame);
    onAuth_ = std::move(onAuthResponse);
    if (initPending_) return;  // the later callbacks replace the earlier ones
    initPending_ = true;
    if (Sandbox::IsEnabled())
        Dispatch::After(Sandbox::Settings().initDelay, [] { Instance().CompleteInit(true); });
}

void Social::ActivateApp() {
    journal_.Record("ActivateApp");
    ++activations_;
    Sandbox::Trace("Social", "app activated");
}

bool Social::CompleteInit(bool success) {
    if (!initPending_) return false;
    initPending_ = false;
    initialized_ = success;
    Sandbox::Trace("Social", success ? "initialized" : "initialization failed");
    // Runs a copy, so a callback that calls Init or Reset does not replace the function being
    // executed.
    if (auto cb = onInit_) engine::Guarded("Social init callback", cb);
    return true;
}

bool Social::RaiseHide(bool isGameShown) {
    if (!onHide_) return false;
    Sandbox::Trace("Social", isGameShown ? "game shown" : "game hidden");
    auto cb = onHide_;
    engine::Guarded("Social hide callback", [&] { cb(isGameShown); });
    return true;
}

}  // namespace sdk
