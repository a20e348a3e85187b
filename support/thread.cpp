#include "support/thread.h"

#include "support/bytes.h"

#include <pthread.h>

bool start_detached_thread(void* (*body)(void*), const failure_record& on_failure)
{
    constexpr size_t stack_size = 128 * size_t{1024};

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setscope(&attributes, PTHREAD_SCOPE_SYSTEM);
    pthread_attr_setstacksize(&attributes, stack_size);

    pthread_t thread;
    const int ret = pthread_create(&thread, &attributes, body, nullptr);
    pthread_attr_destroy(&attributes);
    return succeeded(ret, on_failure);
}
