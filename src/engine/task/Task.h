#pragma once

#include "engine/task/Object.h"

#include <coroutine>
#include <exception>
#include <initializer_list>
#include <list>
#include <ranges>
#include <string_view>
#include <variant>

namespace engine {

template <class T = void>
class Task;

namespace detail {

class Frame;

/// How a task stands, shared by the task's handles and by whatever will finish it.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    /// An error that nobody asked for is logged here, so none is ever lost.
    virtual ~TaskState();

    bool IsDone() const { return _done; }
    const std::exception_ptr& Error() const { return _error; }
    /// Ends the task and resumes those who wait for it. Only the first call counts.
    void Finish(std::exception_ptr error = nullptr);
    /// Passes the task's error on, if it has one.
    void Rethrow();
    std::exception_ptr TakeError();
    /// Has `watcher` told when this task ends, unless it has gone by then.
    void Watch(std::weak_ptr<TaskState> watcher);

private:
    friend class Frame;

    virtual void OnWatchedDone(TaskState&) {}
    /// Lets go of whatever was needed only while waiting.
    virtual void OnFinished() {}

    /// Exactly one of the two is set.
    struct Waiter {
        Frame* frame = nullptr;
        std::weak_ptr<TaskState> watcher;
    };

    /// Those who wait, first come first. Nearly every task has one at most, as a wait for a frame does, so
    /// the first is kept in place and only those after it in a list.
    class Waiters {
    public:
        bool empty() const { return !_first && _rest.empty(); }
        void push_back(Waiter waiter) {
            if (empty())
                _first = std::move(waiter);
            else
                _rest.push_back(std::move(waiter));
        }
        Waiter TakeFront() {
            if (_first)
                return *std::exchange(_first, std::nullopt);
            Waiter front = std::move(_rest.front());
            _rest.erase(_rest.begin());
            return front;
        }
        template <class Predicate>
        void EraseIf(const Predicate& predicate) {
            if (_first && predicate(*_first))
                _first.reset();
            std::erase_if(_rest, predicate);
        }

    private:
        std::optional<Waiter> _first;
        std::vector<Waiter> _rest;
    };

    Waiters _waiters;
    Frame* _frame = nullptr;
    std::exception_ptr _error;
    bool _done = false;
    bool _errorTaken = false;
};

template <class T>
struct ValueState : TaskState {
    std::optional<T> value;
};

template <class T>
using StateOf = std::conditional_t<std::is_void_v<T>, TaskState, ValueState<T>>;

/// A running coroutine. All are listed, so that the end of a context can unwind those of its objects.
class Frame {
public:
    Frame(std::shared_ptr<TaskState> state, const Object* owner);
    ~Frame();

    /// Makes the present and every later wait of the chosen objects' tasks throw `Cancelled`.
    static void UnwindWhere(const std::function<bool(const Object* owner)>& isChosen);

    bool IsUnwinding() const { return _unwinding; }
    void Suspend(std::coroutine_handle<> handle, TaskState& awaited);

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception();

    struct FinalAwaiter : std::suspend_always {
        Frame* frame;
        void await_suspend(std::coroutine_handle<> handle) const noexcept { frame->End(handle); }
    };
    FinalAwaiter final_suspend() noexcept { return {{}, this}; }

protected:
    std::shared_ptr<TaskState> _state;

private:
    friend class TaskState;

    void Resume();
    void UnwindOne();
    void End(std::coroutine_handle<> handle) noexcept;

    std::shared_ptr<const Object> _owner;
    std::list<Frame*>::iterator _listed;
    std::coroutine_handle<> _handle;
    TaskState* _awaited = nullptr;
    std::exception_ptr _error;
    bool _unwinding = false;
};

template <class T>
struct Awaiter {
    Frame* frame;
    Task<T> task;

    bool await_ready() const { return task.IsDone() || frame->IsUnwinding(); }
    void await_suspend(std::coroutine_handle<> handle) const { frame->Suspend(handle, *task.State()); }
    T await_resume() const {
        if (frame->IsUnwinding())
            throw Cancelled();
        return task.Result();
    }
};

template <class T>
struct Returning : Frame {
    using Frame::Frame;
    void return_value(T value) { static_cast<ValueState<T>&>(*_state).value.emplace(std::move(value)); }
};

template <>
struct Returning<void> : Frame {
    using Frame::Frame;
    void return_void() {}
};

template <class T>
struct Promise : Returning<T> {
    Promise() : Returning<T>(std::make_shared<StateOf<T>>(), nullptr) {}

    template <std::derived_from<Object> Self, class... Rest>
    Promise(Self& self, Rest&...) : Returning<T>(std::make_shared<StateOf<T>>(), &self) {}

    Task<T> get_return_object() { return Task<T>(std::static_pointer_cast<StateOf<T>>(this->_state)); }

    template <class U>
    Awaiter<U> await_transform(Task<U> task) {
        return {this, std::move(task)};
    }

    /// Anything else can be awaited by giving it an `AsTask` method.
    template <class Awaitable>
        requires requires(Awaitable&& awaitable) { awaitable.AsTask(); }
    auto await_transform(Awaitable&& awaitable) {
        return await_transform(awaitable.AsTask());
    }
};

template <class T>
constexpr bool BORROWS = std::is_reference_v<T> || std::ranges::enable_borrowed_range<T>;
template <class T>
constexpr bool BORROWS<std::initializer_list<T>> = true;
template <class T>
constexpr bool BORROWS<std::reference_wrapper<T>> = true;

template <class T>
concept OwnObject = std::is_lvalue_reference_v<T> && std::derived_from<std::remove_cvref_t<T>, Object>;

template <class... Parameters>
constexpr bool OUTLIVE_THE_CALL = true;
template <class First, class... Rest>
constexpr bool OUTLIVE_THE_CALL<First, Rest...> =
    (OwnObject<First> || !BORROWS<First>) && (!BORROWS<Rest> && ...);

} // namespace detail

/// Work that may take several frames. It starts at once and runs to its first real wait.
///
/// A task that is a method keeps its object in memory until it ends. Handles can be copied, and any
/// number of tasks can await the same one. A default `Task<>` is finished.
template <class T>
class [[nodiscard]] Task {
public:
    Task()
        requires std::is_void_v<T>
    = default;
    explicit Task(std::shared_ptr<detail::StateOf<T>> state) : _state(std::move(state)) {}
    /// Any task can be awaited for its end alone.
    template <class U>
        requires(std::is_void_v<T> && !std::is_void_v<U>)
    Task(const Task<U>& other) : _state(other.State()) {}

    bool IsDone() const { return !_state || _state->IsDone(); }

    /// What a finished task returned. Throws what it threw.
    T Result() const {
        if (!IsDone())
            throw std::logic_error("The task has not finished");
        if (_state)
            _state->Rethrow();
        if constexpr (!std::is_void_v<T>)
            return *_state->value;
    }

    /// Says that nobody will await the task. It runs on; an error is logged as an exception.
    void Forget() const {}

    const std::shared_ptr<detail::StateOf<T>>& State() const { return _state; }

private:
    std::shared_ptr<detail::StateOf<T>> _state;
};

/// A task that is finished by hand. Those who await it resume inside the call that finishes it.
/// Copies share the task, and only the first outcome counts.
template <class T = void>
class TaskSource {
public:
    template <class... Value>
    void SetResult(Value&&... value) const {
        if (IsDone())
            return;
        if constexpr (!std::is_void_v<T>)
            _state->value.emplace(std::forward<Value>(value)...);
        _state->Finish();
    }
    void SetError(std::exception_ptr error) const { _state->Finish(std::move(error)); }
    void SetCancelled() const { SetError(std::make_exception_ptr(Cancelled())); }

    bool IsDone() const { return _state->IsDone(); }
    Task<T> AsTask() const { return Task<T>(_state); }

private:
    std::shared_ptr<detail::StateOf<T>> _state = std::make_shared<detail::StateOf<T>>();
};

/// A task that has already returned `value`.
template <class T>
Task<T> Completed(T value) {
    const TaskSource<T> source;
    source.SetResult(std::move(value));
    return source.AsTask();
}

} // namespace engine

template <class T, class... Parameters>
struct std::coroutine_traits<engine::Task<T>, Parameters...> {
    static_assert(engine::detail::OUTLIVE_THE_CALL<Parameters...>,
                  "A task outlives its call: it takes parameters by value, and is a free function or a "
                  "method of an Object, never a lambda");
    using promise_type = engine::detail::Promise<T>;
};
