#include "engine/task/Task.h"

#include "engine/inject/Context.h"
#include "engine/task/Log.h"

namespace engine::detail {
namespace {

std::list<Frame*>& RunningFrames() {
    static std::list<Frame*> frames;
    return frames;
}

} // namespace

TaskState::~TaskState() {
    if (_error && !_errorTaken)
        Log::Exception(_error);
}

void TaskState::Finish(std::exception_ptr error) {
    if (std::exchange(_done, true))
        return;
    const auto kept = shared_from_this();
    _error = std::move(error);
    OnFinished();

    // One at a time, because a waiter that resumes may unwind, and so withdraw, a later one.
    while (!_waiters.empty()) {
        const Waiter waiter = _waiters.TakeFront();
        if (waiter.frame)
            waiter.frame->Resume();
        else if (const auto watcher = waiter.watcher.lock())
            watcher->OnWatchedDone(*this);
    }
}

void TaskState::Rethrow() {
    if (_error)
        std::rethrow_exception(TakeError());
}

std::exception_ptr TaskState::TakeError() {
    _errorTaken = true;
    return _error;
}

void TaskState::Watch(std::weak_ptr<TaskState> watcher) {
    _waiters.EraseIf([](const Waiter& waiter) { return !waiter.frame && waiter.watcher.expired(); });
    _waiters.push_back({nullptr, std::move(watcher)});
}

Frame::Frame(std::shared_ptr<TaskState> state, const Object* owner) : _state(std::move(state)) {
    if (owner) {
        _owner = owner->weak_from_this().lock();
        if (!_owner)
            throw std::logic_error(owner->ClassName() +
                                   " must be held by a shared_ptr before it starts a task");
        const Ref<Context>& context = owner->OwningContext();
        _unwinding = context.Identity() && Context::HasUnwound(context);
    }
    _state->_frame = this;
    _listed = RunningFrames().insert(RunningFrames().end(), this);
}

Frame::~Frame() {
    RunningFrames().erase(_listed);
}

void Frame::UnwindWhere(const std::function<bool(const Object*)>& isChosen) {
    // Newest first, so that a callee has tidied up before its caller does. All are marked before any
    // runs, and they are remembered by their states, since unwinding one frame may end others.
    std::vector<std::shared_ptr<TaskState>> chosen;
    for (Frame* frame : RunningFrames()) {
        if (!isChosen(frame->_owner.get()))
            continue;
        // A callee that belongs to no context works for its caller, and goes with it.
        for (Frame* link = frame; link;) {
            link->_unwinding = true;
            chosen.push_back(link->_state);
            Frame* callee = link->_awaited ? link->_awaited->_frame : nullptr;
            const bool independent = callee && callee->_owner && callee->_owner->OwningContext().Identity();
            link = callee && !independent && !callee->_unwinding ? callee : nullptr;
        }
    }
    for (auto state = chosen.rbegin(); state != chosen.rend(); ++state)
        if (Frame* frame = (*state)->_frame)
            frame->UnwindOne();
}

void Frame::UnwindOne() {
    // A frame that is not waiting is further up the stack, and stops at its next wait.
    if (!_awaited)
        return;
    _awaited->_waiters.EraseIf([this](const auto& waiter) { return waiter.frame == this; });
    Resume();
}

void Frame::Suspend(std::coroutine_handle<> handle, TaskState& awaited) {
    _handle = handle;
    _awaited = &awaited;
    awaited._waiters.push_back({this, {}});
}

void Frame::Resume() {
    _awaited = nullptr;
    _handle.resume();
}

void Frame::unhandled_exception() {
    _error = std::current_exception();
    try {
        throw;
    } catch (const MissingReference&) {
        // The task of a destroyed object may go on, but finding its surroundings gone is no fault.
        if (_owner && _owner->IsDestroyed())
            _error = std::make_exception_ptr(Cancelled());
    } catch (...) {
        // Kept in _error for whoever awaits the task.
    }
}

void Frame::End(std::coroutine_handle<> handle) noexcept {
    const auto state = std::move(_state);
    const auto owner = std::move(_owner);
    auto error = std::move(_error);
    state->_frame = nullptr;
    handle.destroy();
    state->Finish(std::move(error));
}

} // namespace engine::detail
