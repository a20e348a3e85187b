// Counts OpenSSL's allocations among the calls that fail_nth_call can make fail.
#include "sim/calls.h"
#include "sim/interpose.h"

#include <cerrno>
#include <cstdlib>
#include <openssl/crypto.h>

namespace {

// Must not take the card's lock: OpenSSL allocates under locks that the trusted application takes under the card's.
bool runs_out()
{
    if (sim::counted_fault("OPENSSL_malloc") == 0)
        return false;
    errno = ENOMEM;
    return true;
}

void* allocate(size_t size, const char*, int)
{
    void* memory = runs_out() ? nullptr : std::malloc(size);
    if (memory && !sim::running_bare())
        std::memset(memory, 0xEE, size);  // a service's heap is not clean
    return memory;
}

void* reallocate(void* memory, size_t size, const char*, int)
{
    if (size == 0) {
        std::free(memory);
        return nullptr;
    }
    return runs_out() ? nullptr : std::realloc(memory, size);
}

void release(void* memory, const char*, int)
{
    std::free(memory);
}

}  // namespace

void sim::divert_openssl_heap()
{
    require(CRYPTO_set_mem_functions(allocate, reallocate, release), "OpenSSL is first used with the card in place");
}
