/*
 * Returns the simulators to their initial state in one call and registers that call with the
 * engine. Sandbox is disabled first, so the later resets run in driver mode.
 */
#include "sdk/Sdk.hpp"

#include "ProcessReset.hpp"
#include "engine/ProcessState.hpp"
#include "sdk/AdShows.hpp"

namespace sdk {

void ResetAll() {
    Sandbox::Disable();
    Dispatch::Reset();
    MediationA::Instance().Reset();
    MediationB::Instance().Reset();
    BackupNetwork::Instance().Reset();
    BannerNetwork::Instance().Reset();
    NativeAds::Instance().Reset();
    Analytics::Instance().Reset();
    RemoteConfig::Instance().Reset();
    Push::Instance().Reset();
    Attribution::Instance().Reset();
    Social::Instance().Reset();
    Dependencies::Instance().Reset();
    AdShown().Clear();
}

namespace detail {

void RegisterProcessReset() {
    // A function-local static is built once, so repeated calls register nothing further.
    static const engine::ProcessStateRegistration once{"sdk simulators", &ResetAll};
}

}  // namespace detail

}  // namespace sdk
