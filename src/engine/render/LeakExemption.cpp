#include "engine/render/LeakExemption.h"

#if __has_feature(address_sanitizer)

#include <sanitizer/lsan_interface.h>

/// Fontconfig keeps its configuration behind offsets, which the checker cannot follow. The C library, when a
/// locale is looked up while LOCPATH is set, keeps a list of its folders that it never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:argz_add_sep\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

engine::LeakExemption::LeakExemption() {
    __lsan_disable();
}

engine::LeakExemption::~LeakExemption() {
    __lsan_enable();
}

#else

engine::LeakExemption::LeakExemption() = default;
engine::LeakExemption::~LeakExemption() = default;

#endif
