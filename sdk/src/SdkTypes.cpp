/*
 * Makes NativeAdHolder known to the engine's registry as a Behaviour, with its adUnitId field and
 * its Fetch, Show and Hide methods reachable by name.
 */
#include "sdk/SdkTypes.hpp"

#include "sdk/NativeAds.hpp"

namespace sdk {

namespace {
void DescribeNativeAdHolder(engine::TypeBuilder<NativeAdHolder>& t) {
    t.Field("adUnitId", &NativeAdHolder::adUnitId);
    t.Method("Fetch", &NativeAdHolder::Fetch);
    t.Method("Show", &NativeAdHolder::Show);
    t.Method("Hide", &NativeAdHolder::Hide);
}
}  // namespace

void RegisterSdkTypes(engine::Registry& registry) {
    registry.Register<NativeAdHolder, engine::Behaviour>("NativeAdHolder", DescribeNativeAdHolder);
}

}  // namespace sdk
