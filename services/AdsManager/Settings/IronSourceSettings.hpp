#pragma once
// The second mediation network's settings record; only the Android app key is read. An empty key keeps the
// network out of use.
#include <memory>
#include <string>

#include "engine/Registry.hpp"

namespace TORVEXA {

class IronSourceSettings {
public:
    std::string androidAppKey;
    std::string iOSAppKey;

    // The shared record at "AdsSettings/IronSourceSettings"; null (and logged) when it cannot be loaded.
    static std::shared_ptr<IronSourceSettings> LoadInstance();

    static void Describe(engine::TypeBuilder<IronSourceSettings>& t);

private:
    // Where the editor keeps the record.
    static constexpr const char* ResDir = "Assets/TORVEXA/Resources/AdsSettings";
    static constexpr const char* File = "IronSourceSettings";
    static constexpr const char* FileExtension = ".asset";
};

}  // namespace TORVEXA
