#pragma once
// Simulator of the push-messaging client: message and token events, topic subscription and the
// notification permission as tasks, and the automatic token registration switch.
//
// SDK face (main thread): MessageReceived, TokenReceived, SubscribeAsync, RequestPermissionAsync,
// SetTokenRegistrationOnInitEnabled. Driver face: RaiseToken, RaiseMessage, AnswerSubscription,
// AnswerPermission.
//
// Defaults where a real client is open:
//   - each SubscribeAsync and RequestPermissionAsync waits for its own answer, oldest first;
//   - both events are raised on a worker thread while Dispatch::SetOffMainThreadEvents is on
//     (the messaging client may call its handlers on its own thread);
//   - the sandbox answers the subscription and the permission, then raises a token drawn from
//     its seed.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/EventSource.hpp"
#include "sdk/Journal.hpp"
#include "sdk/Task.hpp"

namespace sdk {

namespace push {

// The messaging error codes carried by the clients' own error type (TaskError::code).
enum class ErrorCode {
    None,
    Unknown,
    InvalidArgument,
    MissingTopic,
    InvalidTopicName,
    TopicLimitExceeded,
    PermissionDenied,
    NoNetwork
};
const char* ToString(ErrorCode code);
TaskError Error(ErrorCode code, std::string message);

struct AndroidNotificationParams {
    std::string channelId;
};
struct Notification {
    std::string title;
    std::string body;
    std::optional<AndroidNotificationParams> android;
};
struct Message {
    std::string from;  // the sender text
    std::string messageId;
    std::string link;
    std::vector<std::pair<std::string, std::string>> data;
    std::optional<Notification> notification;
};
struct MessageReceivedEventArgs {
    Message message;
};
struct TokenReceivedEventArgs {
    std::string token;
};

}  // namespace push

class Push final {
public:
    using ErrorCode = push::ErrorCode;
    using Message = push::Message;
    using Notification = push::Notification;
    using AndroidNotificationParams = push::AndroidNotificationParams;
    using MessageReceivedEventArgs = push::MessageReceivedEventArgs;
    using TokenReceivedEventArgs = push::TokenReceivedEventArgs;

    static Push& Instance();
    void Reset();

    // ---- SDK face ----
    EventSource<const MessageReceivedEventArgs&> MessageReceived{"Push.MessageReceived"};  // off-main
    EventSource<const TokenReceivedEventArgs&> TokenReceived{"Push.TokenReceived"};        // off-main
    Task<void> SubscribeAsync(const std::string& topic);
    Task<void> RequestPermissionAsync();
    void SetTokenRegistrationOnInitEnabled(bool enabled);

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    void RaiseToken(const std::string& token);
    void RaiseMessage(const Message& message);
    // Finish the oldest pending subscription or permission request (Completed, Faulted with the
    // errors, or Cancelled); false when none is pending.
    bool AnswerSubscription(TaskStatus outcome = TaskStatus::Completed, std::vector<TaskError> errors = {});
    bool AnswerPermission(TaskStatus outcome = TaskStatus::Completed, std::vector<TaskError> errors = {});
    int PendingSubscriptions() const { return static_cast<int>(subscriptions_.size()); }
    int PendingPermissions() const { return static_cast<int>(permissions_.size()); }
    // Topics whose subscription completed.
    const std::vector<std::string>& Topics() const { return topics_; }
    bool TokenRegistrationOnInitEnabled() const { return tokenOnInit_; }
    bool PermissionGranted() const { return permissionGranted_; }

    Push(const Push&) = delete;
    Push& operator=(const Push&) = delete;

private:
    Push() = default;
    Journal journal_;
    std::vector<std::pair<std::string, TaskSource<void>>> subscriptions_;
    std::vector<TaskSource<void>> permissions_;
    std::vector<std::string> topics_;
    bool tokenOnInit_ = true;
    bool permissionGranted_ = false;
};

}  // namespace sdk
