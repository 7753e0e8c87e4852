#pragma once

#include <algorithm>
#include <concepts>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

namespace extensions {

template <class T>
concept Prioritizable = requires(const T& item) {
    { item.Priority() } -> std::convertible_to<int>;
};

/// A queue of shared objects in which the lowest priority value comes out first, and equals in any
/// order. A priority that changes while it is queued counts from the next `Enqueue`.
template <Prioritizable T>
class PriorityQueue {
public:
    int Count() const { return static_cast<int>(_contents.size()); }
    bool IsEmpty() const { return _contents.empty(); }
    void Clear() { _contents.clear(); }

    void Enqueue(std::shared_ptr<T> item) {
        _contents.push_back(std::move(item));
        std::ranges::sort(_contents, {}, &T::Priority);
    }

    std::shared_ptr<T> Dequeue() {
        if (IsEmpty())
            throw std::logic_error("Attempted to dequeue from an empty queue.");
        std::shared_ptr<T> front = std::move(_contents.front());
        _contents.pop_front();
        return front;
    }

    std::shared_ptr<T> Peek() const {
        if (IsEmpty())
            throw std::logic_error("Attempted to peek at an empty queue.");
        return _contents.front();
    }

    std::string ToString() const {
        std::string text;
        for (const auto& item : _contents)
            text += item->ToString() + " ";
        return text + "count = " + std::to_string(Count());
    }

private:
    std::deque<std::shared_ptr<T>> _contents;
};

} // namespace extensions
