#pragma once
// What every ad adapter does with its SDK's events: subscribe once, drop the events that arrive
// after the adapter is gone, and undo the subscriptions when it is destroyed (the SDK outlives
// the component).
#include <functional>
#include <utility>
#include <vector>

#include "engine/Ref.hpp"

namespace TORVEXA {

class SdkSubscriptions final {
public:
    SdkSubscriptions() = default;
    SdkSubscriptions(const SdkSubscriptions&) = delete;
    SdkSubscriptions& operator=(const SdkSubscriptions&) = delete;

    template <class Source, class Handler>
    void Attach(Source& source, Handler handler) {
        const int token = source.Subscribe(std::move(handler));
        detach_.push_back([&source, token] { source.Unsubscribe(token); });
    }

    void DetachAll() {
        auto detach = std::exchange(detach_, {});
        for (auto& d : detach) d();
    }

private:
    std::vector<std::function<void()>> detach_;
};

// A handler that calls `method` of the adapter while it lives and drops the event once it is
// gone. Main thread only: resolving the handle reads the scene.
template <class T, class Method>
auto BindLive(T* self, Method method) {
    return [ref = engine::Ref<T>(self), method](auto&&... args) {
        if (T* s = ref.Get()) (s->*method)(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace TORVEXA
