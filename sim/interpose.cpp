// Built without sanitizers: their run-times allocate before they can run instrumented code.
#include "sim/interpose.h"

#include "sim/calls.h"

#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>

// The allocator is reached by name, since dlsym itself allocates.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
[[gnu::weak]] void* __interceptor_malloc(size_t);
[[gnu::weak]] void* __interceptor_calloc(size_t, size_t);
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace sim {
namespace {

uintptr_t plugin_begin = 0;
uintptr_t plugin_end = 0;
thread_local size_t allocations = 0;

}  // namespace

void set_plugin_code(uintptr_t begin, uintptr_t end)
{
    plugin_begin = begin;
    plugin_end = end;
}

bool is_plugin_code(const void* address)
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    return plugin_begin <= at && at < plugin_end;
}

void* displaced_definition(const char* name)
{
    void* interceptor = dlsym(RTLD_DEFAULT, ("__interceptor_" + std::string{name}).c_str());
    return interceptor ? interceptor : dlsym(RTLD_NEXT, name);
}

bool fails_with_errno(const char* name)
{
    const int error = injected_fault(name);
    if (error != 0)
        errno = error;
    return error != 0;
}

size_t plugin_allocations()
{
    return allocations;
}

}  // namespace sim

void* malloc(size_t size) noexcept
{
    if (CALLED_BY_PLUGIN() && (++sim::allocations, sim::fails_with_errno("malloc")))
        return nullptr;
    return __interceptor_malloc ? __interceptor_malloc(size) : __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept
{
    if (CALLED_BY_PLUGIN() && (++sim::allocations, sim::fails_with_errno("calloc")))
        return nullptr;
    return __interceptor_calloc ? __interceptor_calloc(count, size) : __libc_calloc(count, size);
}
