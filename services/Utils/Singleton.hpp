#pragma once
// The process-wide service component base: the single instance of T is found in the scene or
// created on first use, kept across scene loads, and never handed out again once the registered
// instance has been destroyed (as the application quits). A second instance destroys itself when
// it is created; that changes nothing for the registered one.
//
// The registered instance and the quit flag are atomics, so that an SDK thread may read them;
// finding or creating happens on the main thread, under the per-type lock. The registered
// pointer is cleared by the instance's own destruction handler, so it never outlives the
// component. Callers that can run after the quit (SDK callbacks, delayed actions) test the result
// for none.
#include <atomic>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/Component.hpp"
#include "engine/Log.hpp"
#include "engine/ProcessState.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"

namespace TORVEXA {

namespace detail {
// "TORVEXA.AdsManager": the type's full name with its namespaces joined by '.'.
std::string QualifiedTypeName(const std::type_info& type);
// "AdsManager".
std::string ShortTypeName(const std::type_info& type);
// The scene of the running engine, or null when there is none.
engine::Scene* RunningScene();
}  // namespace detail

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        RegisterProcessReset();
        if (applicationIsQuitting.load()) {
            engine::Log::Warning(
                "[Singleton] Instance '" + detail::QualifiedTypeName(typeid(T)) +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        T* current = instance.load();
        if (current) return current;
        std::lock_guard lock(lockObject);
        current = instance.load();
        if (current) return current;
        engine::Scene* scene = detail::RunningScene();
        if (!scene) return nullptr;
        current = scene->FindObjectOfType<T>();
        if (!current) {
            engine::SceneObject* object = scene->CreateObject(detail::ShortTypeName(typeid(T)));
            current = object->AddComponent<T>();  // its creation handler registers it
        }
        instance.store(current);
        scene->DontDestroyOnLoad(current->gameObject());
        return current;
    }

    // Back to the state of a fresh process: several test worlds run in one process. Registered
    // with the engine's process state the first time the instance is asked for or created.
    static void ResetStaticState() {
        instance.store(nullptr);
        applicationIsQuitting.store(false);
    }

    void Awake() override {
        RegisterProcessReset();
        T* self = static_cast<T*>(this);
        T* expected = nullptr;
        if (!instance.compare_exchange_strong(expected, self) && expected != self) {
            scene()->Destroy(gameObject());
            return;
        }
        scene()->DontDestroyOnLoad(gameObject());
    }

    void OnDestroy() override {
        T* expected = static_cast<T*>(this);
        if (instance.compare_exchange_strong(expected, nullptr)) applicationIsQuitting.store(true);
    }

protected:
    Singleton() = default;

private:
    static void RegisterProcessReset() {
        static const engine::ProcessStateRegistration once{
            "services Singleton<" + detail::ShortTypeName(typeid(T)) + ">", &ResetStaticState};
    }

    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex lockObject;
    static inline std::atomic<bool> applicationIsQuitting{false};
};

}  // namespace TORVEXA
