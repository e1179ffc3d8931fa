/*
 * Simulates push messaging: topic subscriptions, the permission request, and incoming tokens and
 * messages. Requests return tasks whose sources wait in queues until AnswerSubscription or
 * AnswerPermission finishes the oldest one. Those answers come from a driver, or from Dispatch
 * timers when Sandbox is enabled. Tokens and messages reach listeners through RaiseOffMain, so
 * handlers must not assume the main thread.
 */
#include "sdk/Push.hpp"

#include <fmt/format.h>

#include "ProcessReset.hpp"
#include "sdk/Common.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

namespace push {

const char* ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            return "None";
        case ErrorCode::Unknown:
            return "Unknown";
        case ErrorCode::InvalidArgument:
            return "InvalidArgument";
        case ErrorCode::MissingTopic:
            return "MissingTopic";
        case ErrorCode::InvalidTopicName:
            return "InvalidTopicName";
        case ErrorCode::TopicLimitExceeded:
            return "TopicLimitExceeded";
        case ErrorCode::PermissionDenied:
            return "PermissionDenied";
        case ErrorCode::NoNetwork:
            return "NoNetwork";
    }
    // Reached just for a value outside the enumeration, such as one cast from an integer.
    return "?";
}

TaskError Error(ErrorCode code, std::string message) {
    return TaskError{std::move(message), static_cast<int>(code)};
}

}  // namespace push

Push& Push::Instance() {
    detail::RegisterProcessReset();
    static Push instance;
    return instance;
}

void Push::Reset() {
    MessageReceived.Clear();
    TokenReceived.Clear();
    journal_.Clear();
    subscriptions_.clear();
    permissions_.clear();
    topics_.clear();
    tokenOnInit_ = true;
    permissionGranted_ = false;
}

Task<void> Push::SubscribeAsync(const std::string& topic) {
    Dispatch::Attach();
    journal_.Record("SubscribeAsync", {topic});
    TaskSource<void> source;
    // The queue holds a copy of the source, through which the task returned below is finished
    // later.
    subscriptions_.emplace_back(topic, source);
    // The timer answers the oldest waiting subscription, which need not be the one that started
    // it.
    if (Sandbox::IsEnabled()) Dispatch::After(Sandbox::LoadDelay(), [] { Instance().AnswerSubscription(); });
    return source.GetTask();
}

Task<void> Push::RequestPermissionAsync() {
    Dispatch::Attach();
    journal_.Record("RequestPermissionAsync");
    TaskSource<void> source;
    permissions_.push_back(source);
    if (Sandbox::IsEnabled()) {
        // Drawn at request time and padded to 16 hex digits: 255 gives
        // "sandbox-token-00000000000000ff".
        std::string token = fmt::format("sandbox-token-{:016x}", Sandbox::Bits());
        Dispatch::After(Sandbox::Settings().initDelay, [token] {
            auto& p = Instance();
            // No token follows if a driver has already answered the request and none is left
            // waiting.
            if (p.AnswerPermission()) p.RaiseToken(token);
        });
    }
    return source.GetTask();
}

void Push::SetTokenRegistrationOnInitEnabled(bool enabled) {
    journal_.Record("SetTokenRegistrationOnInitEnabled", {enabled ? "true" : "false"});
    tokenOnInit_ = enabled;
}

void Push::RaiseToken(const std::string& token) {
    // The trace gets the shortened form, while listeners receive the full token.
    Sandbox::Trace("Push", "token " + ShortSecret(token));
    TokenReceivedEventArgs args{token};
    Dispatch::RaiseOffMain([this, args] { TokenReceived.Raise(args); });
}

void Push::RaiseMessage(const Message& message) {
    Sandbox::Trace("Push", "message " + message.messageId + " from " + message.from);
    MessageReceivedEventArgs args{message};
    Dispatch::RaiseOffMain([this, args] { MessageReceived.Raise(args); });
}

// Answers in order of request. Returns false when nothing waits or when the outcome is Pending,
// which would finish nothing.
bool Push::AnswerSubscription(TaskStatus outcome, std::vector<TaskError> errors) {
    if (subscriptions_.empty() || outcome == TaskStatus::Pending) return false;
    // Copies the entry, since the erase below destroys the original.
    auto [topic, source] = subscriptions_.front();
    subscriptions_.erase(subscriptions_.begin());
    // The topic is added before Finish, so code continuing from the task already finds it. A
    // failed or cancelled subscription leaves the topics unchanged.
    if (outcome == TaskStatus::Completed) topics_.push_back(topic);
    Sandbox::Trace("Push", fmt::format("subscription to {} {}", topic, ToString(outcome)));
    source.Finish(outcome, std::move(errors));
    return true;
}

bool Push::AnswerPermission(TaskStatus outcome, std::vector<TaskError> errors) {
    if (permissions_.empty() || outcome == TaskStatus::Pending) return false;
    TaskSource<void> source = permissions_.front();
    permissions_.erase(permissions_.begin());
    // Granted before Finish for the same reason. Another outcome leaves an earlier grant in place.
    if (outcome == TaskStatus::Completed) permissionGranted_ = true;
    Sandbox::Trace("Push", fmt::format("permission request {}", ToString(outcome)));
    source.Finish(outcome, std::move(errors));
    return true;
}

}  // namespace sdk
