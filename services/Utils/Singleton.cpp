/*
 * Supplies the parts of the singleton base that do not depend on T: readable type names and the
 * running engine's scene. Both name functions start from the demangled name and differ in what
 * they do with its namespaces.
 */
#include "services/Utils/Singleton.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.hpp"

namespace TORVEXA::detail {

namespace {
std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}
}  // namespace

std::string QualifiedTypeName(const std::type_info& type) {
    std::string name = Demangled(type);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // Both colons become one dot: the extra ++i steps over the second.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = Demangled(type);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

engine::Scene* RunningScene() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->scene() : nullptr;
}

}  // namespace TORVEXA::detail
