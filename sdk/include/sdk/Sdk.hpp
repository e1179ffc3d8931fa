#pragma once
// Every simulated outside service, and one reset for tests.
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"
#include "sdk/BackupNetwork.hpp"
#include "sdk/BannerNetwork.hpp"
#include "sdk/Dependencies.hpp"
#include "sdk/Dispatch.hpp"
#include "sdk/MediationA.hpp"
#include "sdk/MediationB.hpp"
#include "sdk/NativeAds.hpp"
#include "sdk/Push.hpp"
#include "sdk/RemoteConfig.hpp"
#include "sdk/Sandbox.hpp"
#include "sdk/Social.hpp"
#include "sdk/Task.hpp"

namespace sdk {

// Back to driver mode with every simulator empty: journals, subscribers, units, pending
// answers, main-thread actions and timers dropped; the off-main switch off; the sandbox off.
void ResetAll();

}  // namespace sdk
