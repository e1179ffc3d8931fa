#pragma once
// The sandbox mode of the simulators: instead of waiting for a driver, every simulator answers
// by itself on scaled game time, with revenues drawn from a generator seeded here, and writes
// one debug log line per event ("[sdk] Name: ...") so that a verbose headless run shows the flow.
//
//   inits complete after initDelay; loads fill after minLoadDelay..maxLoadDelay; full-screen ads
//   play through on the frame after their show and grant their reward; banners load and then
//   refresh every bannerRefresh seconds; the dependency check passes; remote configuration
//   answers with the values of RemoteConfig.json in the content folder (and fails when the file
//   is missing or malformed); either can be made to fail instead (settings below); push answers its
//   subscription and permission and gives a token.
//
// In driver mode (sandbox off, the default) nothing answers until a driver call does, and the
// simulators log nothing.
#include <cstdint>
#include <string>

namespace sdk {

struct SandboxSettings {
    double initDelay = 0.5;
    double minLoadDelay = 0.5;
    double maxLoadDelay = 2.0;
    double bannerRefresh = 15.0;
    // Folder holding RemoteConfig.json; empty means $RIDDLES_CONTENT, else "content".
    std::string contentPath;
    // For tests of a launch without the services: the dependency check answers
    // UnavailableOther, and every remote-configuration fetch fails with reason Error.
    bool failDependencyCheck = false;
    bool failFetch = false;
};

class Sandbox final {
public:
    static void Enable(uint64_t seed, SandboxSettings settings = {});
    static void Disable();
    static bool IsEnabled();
    static const SandboxSettings& Settings();
    static std::string ContentPath();

    // Draws from the seeded generator (main thread).
    static double Uniform(double min, double max);
    static double LoadDelay() { return Uniform(Settings().minLoadDelay, Settings().maxLoadDelay); }
    // A revenue in [min, max] rounded to whole micro-units, so logs and micros agree.
    static double Revenue(double min, double max);
    static uint64_t Bits();
    // One of the sandbox's ad source names.
    static std::string NetworkName();

    // One debug log line when the sandbox is on: "[sdk] <who>: <what>".
    static void Trace(const std::string& who, const std::string& what);
};

}  // namespace sdk
