// Lets OpenSSL's allocations fail, under the name "OPENSSL_malloc".
#include "sim/bytes.h"
#include "sim/interpose.h"

#include <cstdlib>
#include <openssl/crypto.h>

namespace {

void* allocate(size_t size, const char*, int)
{
    return sim::fails_with_errno("OPENSSL_malloc") ? nullptr : std::malloc(size);
}

void* reallocate(void* memory, size_t size, const char*, int)
{
    if (size == 0) {
        std::free(memory);
        return nullptr;
    }
    return sim::fails_with_errno("OPENSSL_malloc") ? nullptr : std::realloc(memory, size);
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
