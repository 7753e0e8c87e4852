// Compiled with -verify: each task below must be refused, with this message, and nothing else.
// expected-error@engine/task/Task.h:* 4 {{A task outlives its call}}
#include "engine/task/Task.h"

using engine::Task;

struct Plain {
    Task<> OfSomethingThatCannotBeKept() { co_return; }
};

struct Kept : engine::Object {
    Task<> Sound(std::string) { co_return; }
    Task<> ByReference(const std::string&) { co_return; }
    Task<> ByView(std::string_view) { co_return; }
};

auto lambda = []() -> Task<> { co_return; };
