// The card defines some of the C library's entry points in the executable. Only the plug-in's calls are diverted;
// everyone else's go straight on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

void set_plugin_code(uintptr_t begin, uintptr_t end);
bool is_plugin_code(const void* address);

// The definition that ours displaced: a sanitizer's if there is one, else the C library's.
void* displaced_definition(const char* name);

// Sets errno and says so if the call is to fail.
bool fails_with_errno(const char* name);

void divert_openssl_heap();

// How often the plug-in has asked the heap on this thread.
size_t plugin_allocations();

}  // namespace sim

#define CALLED_BY_PLUGIN() sim::is_plugin_code(__builtin_return_address(0))

#define REAL(function)                                                                                                 \
    [] {                                                                                                               \
        static void* const definition = sim::displaced_definition(#function);                                          \
        return reinterpret_cast<decltype(&(function))>(definition);                                                    \
    }()
