/*
 * Fills the caller's registry with the engine's types, then the SDK's, then those of the services
 * package, each of the latter under its C++ class name without the namespace. Settings records are
 * registered by their type alone, while components also name engine::Behaviour as a second
 * template argument. Nothing is kept here between calls, so the registry passed in holds the whole
 * result.
 */
#include "services/Utils/ServiceTypes.hpp"

#include "sdk/SdkTypes.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/AdsManager/Mediations/AdmobMediation.hpp"
#include "services/AdsManager/Mediations/IronSourceMediation.hpp"
#include "services/AdsManager/Mediations/KorvoAdsBackup.hpp"
#include "services/AdsManager/Mediations/MAXMediation.hpp"
#include "services/AdsManager/Settings/AdmobSettings.hpp"
#include "services/AdsManager/Settings/IronSourceSettings.hpp"
#include "services/AdsManager/Settings/KorvoAdsSettings.hpp"
#include "services/AdsManager/Settings/MAXSettings.hpp"
#include "services/CrossAdsManager/CrossAdsInfo.hpp"
#include "services/CrossAdsManager/CrossAdsManager.hpp"
#include "services/CrossAdsManager/CrossAdsPrefab.hpp"
#include "services/ServicesManager/ServicesManager.hpp"
#include "services/Utils/TestMode.hpp"

namespace TORVEXA {

void RegisterServiceTypes(engine::Registry& registry) {
    engine::RegisterEngineTypes(registry);
    sdk::RegisterSdkTypes(registry);

    // The registered name is a string apart from the C++ type, so renaming a class does not rename
    // its entry.
    registry.Register<MAXSettings>("MAXSettings");
    registry.Register<IronSourceSettings>("IronSourceSettings");
    registry.Register<KorvoAdsSettings>("KorvoAdsSettings");
    registry.Register<AdmobSettings>("AdmobSettings");
    registry.Register<CrossAdsInfo>("CrossAdsInfo");

    // Components are listed one by one: a new one becomes known to the registry through its own
    // line here.
    registry.Register<MAXMediation, engine::Behaviour>("MAXMediation");
    registry.Register<IronSourceMediation, engine::Behaviour>("IronSourceMediation");
    registry.Register<KorvoAdsBackup, engine::Behaviour>("KorvoAdsBackup");
    registry.Register<AdmobMediation, engine::Behaviour>("AdmobMediation");
    registry.Register<AdsManager, engine::Behaviour>("AdsManager");
    registry.Register<CrossAdsPrefab, engine::Behaviour>("CrossAdsPrefab");
    registry.Register<CrossAdsManager, engine::Behaviour>("CrossAdsManager");
    registry.Register<ServicesManager, engine::Behaviour>("ServicesManager");
    registry.Register<TestMode, engine::Behaviour>("TestMode");
}

}  // namespace TORVEXA
