/*
 * Holds the process-wide switch, settings and seeded random generator that let the simulators
 * answer themselves. Their random draws share one sequence, so a replay needs the same seed and
 * the same order of calls.
 */
#include "sdk/Sandbox.hpp"

#include <cmath>
#include <cstdlib>
#include <random>

#include "ProcessReset.hpp"
#include "engine/Log.hpp"

namespace sdk {

namespace {
struct State {
    bool enabled = false;
    SandboxSettings settings;
    std::mt19937_64 rng;  // its raw output is fixed by the standard, so draws replay everywhere
};
State& S() {
    detail::RegisterProcessReset();
    static State s;
    return s;
}
}  // namespace

void Sandbox::Enable(uint64_t seed, SandboxSettings settings) {
    auto& s = S();
    s.enabled = true;
    // Keeps the delay range valid by raising the maximum: 2 and 1 become 2 and 2.
    if (settings.maxLoadDelay < settings.minLoadDelay) settings.maxLoadDelay = settings.minLoadDelay;
    s.settings = std::move(settings);
    s.rng.seed(seed);
}

void Sandbox::Disable() {
    auto& s = S();
    s.enabled = false;
    s.settings = {};
}

bool Sandbox::IsEnabled() {
    return S().enabled;
}
const SandboxSettings& Sandbox::Settings() {
    return S().settings;
}

// The explicit setting comes first, then a non-empty environment variable, then the relative
// directory "content".
std::string Sandbox::ContentPath() {
    const auto& st = S().settings;
    if (!st.contentPath.empty()) return st.contentPath;
    if (const char* env = std::getenv("RIDDLES_CONTENT"); env && *env) return env;
    return "content";
}

uint64_t Sandbox::Bits() {
    return S().rng();
}

double Sandbox::Uniform(double min, double max) {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them into [0, 1).
    double unit = static_cast<double>(Bits() >> 11) * 0x1.0p-53;
    return min + (max - min) * unit;
}

double Sandbox::Revenue(double min, double max) {
    // Rounded to whole millionths, so 0.0123456 becomes 0.012346.
    return std::round(Uniform(min, max) * 1e6) / 1e6;
}

std::string Sandbox::NetworkName() {
    static const char* names[] = {"SandboxExchange", "SandboxVideo", "SandboxDirect"};
    return names[Bits() % 3];
}

void Sandbox::Trace(const std::string& who, const std::string& what) {
    if (S().enabled) engine::Log::Debug("[sdk] {}: {}", who, what);
}

}  // namespace sdk
