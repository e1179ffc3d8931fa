#pragma once
// The asynchronous result of a service client call: Pending until its source completes it as
// Completed (with a result), Faulted (with a flat list of errors) or Cancelled. Any thread may
// complete it. A continuation added with ContinueWithOnMainThread always runs on the main
// thread at the start of a later frame: the next one after the task has finished, or after the
// continuation was added when the task had already finished; never inside the call that
// finished the task or added the continuation.
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/Dispatch.hpp"

namespace sdk {

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };
const char* ToString(TaskStatus status);

// One inner error of a faulted task. `code` is set when the error is the service clients' own
// exception type (it carries one of their error codes, e.g. a push-messaging error code).
struct TaskError {
    std::string message;
    std::optional<int> code;
};

template <class T>
class TaskSource;

namespace detail {
template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskState {
    std::mutex mutex;
    TaskStatus status = TaskStatus::Pending;
    std::optional<TaskValue<T>> value;
    std::vector<TaskError> errors;
    std::vector<std::function<void()>> continuations;  // waiting for the task to finish
    std::thread::id finishedOn;
};
}  // namespace detail

template <class T>
class Task {
public:
    Task() : state_(std::make_shared<detail::TaskState<T>>()) {}

    TaskStatus Status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    // Like the platform's tasks: IsCompleted is true once the task has finished in any way.
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Cancelled; }

    // The result of a completed task; throws std::logic_error otherwise.
    template <class U = T>
    requires(!std::is_void_v<U>) U Result()
    const {
        std::lock_guard lock(state_->mutex);
        if (state_->status != TaskStatus::Completed || !state_->value)
            throw std::logic_error("sdk::Task::Result on a task that has not completed");
        return *state_->value;
    }

    // The errors of a faulted task (empty otherwise), already flattened.
    std::vector<TaskError> Errors() const {
        std::lock_guard lock(state_->mutex);
        return state_->errors;
    }

    // The thread that finished the task (default id while pending); for tests of delivery.
    std::thread::id FinishedOnThread() const {
        std::lock_guard lock(state_->mutex);
        return state_->finishedOn;
    }

    // Runs `f(task)` on the main thread as described above. The returned task completes with
    // f's result, or faults with the text of an exception that f throws.
    template <class F>
    auto ContinueWithOnMainThread(F f) -> Task<std::invoke_result_t<F, Task<T>>> {
        using R = std::invoke_result_t<F, Task<T>>;
        TaskSource<R> next;
        auto run = [f = std::move(f), next](Task<T> self) mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    f(self);
                    next.SetResult();
                } else {
                    next.SetResult(f(self));
                }
            } catch (const std::exception& e) {
                next.SetException({TaskError{e.what(), std::nullopt}});
            } catch (...) {
                next.SetException({TaskError{"unknown error", std::nullopt}});
            }
        };
        Dispatch::Attach();
        bool finished;
        {
            std::lock_guard lock(state_->mutex);
            finished = state_->status != TaskStatus::Pending;
            // A waiting continuation holds its task weakly: a task that never finishes (its
            // source dropped) must not keep itself alive through its own continuation list.
            if (!finished) {
                std::weak_ptr<detail::TaskState<T>> weak = state_;
                state_->continuations.emplace_back([run, weak]() mutable {
                    if (auto state = weak.lock())
                        Dispatch::Post([run, self = Task<T>(std::move(state))]() mutable { run(self); });
                });
            }
        }
        if (finished) Dispatch::Post([run = std::move(run), self = *this]() mutable { run(self); });
        return next.GetTask();
    }

    // A task that has already finished, for clients that answer at once.
    static Task FromResult(detail::TaskValue<T> value = {}) {
        TaskSource<T> s;
        if constexpr (std::is_void_v<T>) {
            s.SetResult();
        } else {
            s.SetResult(std::move(value));
        }
        return s.GetTask();
    }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

// The completing side of a task. Each Set* returns false when the task has already finished.
template <class T>
class TaskSource {
public:
    Task<T> GetTask() const { return task_; }

    template <class U = T>
    requires std::is_void_v<U>
    bool SetResult() { return Finish(TaskStatus::Completed, std::monostate{}, {}); }
    template <class U = T>
    requires(!std::is_void_v<U>) bool SetResult(U value) {
        return Finish(TaskStatus::Completed, std::move(value), {});
    }
    bool SetException(std::vector<TaskError> errors) {
        return Finish(TaskStatus::Faulted, std::nullopt, std::move(errors));
    }
    bool SetCanceled() { return Finish(TaskStatus::Cancelled, std::nullopt, {}); }

    // Finishes the task in the given state (a result of T{} for Completed).
    bool Finish(TaskStatus status, std::vector<TaskError> errors = {}) {
        if (status == TaskStatus::Completed) return Finish(status, detail::TaskValue<T>{}, {});
        if (status == TaskStatus::Cancelled) errors.clear();
        return Finish(status, std::nullopt, std::move(errors));
    }

    bool IsFinished() const { return task_.IsCompleted(); }

private:
    bool Finish(TaskStatus status, std::optional<detail::TaskValue<T>> value, std::vector<TaskError> errors) {
        if (status == TaskStatus::Pending) return false;
        std::vector<std::function<void()>> run;
        {
            auto& st = *task_.state_;
            std::lock_guard lock(st.mutex);
            if (st.status != TaskStatus::Pending) return false;
            st.status = status;
            st.value = std::move(value);
            st.errors = std::move(errors);
            st.finishedOn = std::this_thread::get_id();
            run.swap(st.continuations);
        }
        for (auto& c : run) c();  // each only posts to the next frame
        return true;
    }

    Task<T> task_;
};

}  // namespace sdk
