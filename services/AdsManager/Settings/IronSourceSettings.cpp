/*
 * Loads the ironSource record from "AdsSettings/IronSourceSettings" and registers its two app
 * keys, one for each platform, under their members' names.
 */
#include "services/AdsManager/Settings/IronSourceSettings.hpp"

#include "engine/Resources.hpp"

namespace TORVEXA {

std::shared_ptr<IronSourceSettings> IronSourceSettings::LoadInstance() {
    return engine::Resources::Load<IronSourceSettings>(std::string("AdsSettings/") + File);
}

void IronSourceSettings::Describe(engine::TypeBuilder<IronSourceSettings>& t) {
    t.Field("androidAppKey", &IronSourceSettings::androidAppKey);
    t.Field("iOSAppKey", &IronSourceSettings::iOSAppKey);
}

}  // namespace TORVEXA
