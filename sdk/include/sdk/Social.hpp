#pragma once
// Simulator of the social-platform SDK: an initialised flag, an initialisation with a
// completion and a hide callback (and an optional authentication callback), and app
// activations. Driver face: CompleteInit (success or not), RaiseHide.
// The sandbox completes the initialisation successfully after its init delay.
#include <functional>
#include <string>

#include "sdk/Journal.hpp"

namespace sdk {

class Social final {
public:
    using InitDelegate = std::function<void()>;
    using HideDelegate = std::function<void(bool isGameShown)>;
    using AuthDelegate = std::function<void(const std::string& authResponse)>;

    static Social& Instance();
    void Reset();

    // ---- SDK face ----
    bool IsInitialized() const { return initialized_; }
    void Init(InitDelegate onInitComplete, HideDelegate onHideGame, AuthDelegate onAuthResponse = nullptr);
    void ActivateApp();

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    // Ends the pending initialisation: sets the flag to `success`, then runs its completion.
    bool CompleteInit(bool success = true);
    // Runs the hide callback of the last initialisation.
    bool RaiseHide(bool isGameShown);
    int Activations() const { return activations_; }
    bool InitPending() const { return initPending_; }

    Social(const Social&) = delete;
    Social& operator=(const Social&) = delete;

private:
    Social() = default;
    Journal journal_;
    bool initialized_ = false;
    bool initPending_ = false;
    InitDelegate onInit_;
    HideDelegate onHide_;
    AuthDelegate onAuth_;
    int activations_ = 0;
};

}  // namespace sdk
