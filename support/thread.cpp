/*
 * Starts detached threads with a small fixed stack, and lets a thread sleep with its signals held
 * back.
 */
#include "support/thread.h"

#include "support/bytes.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

bool start_detached_thread(void* (*body)(void*), const failure_record& on_failure)
{
    constexpr size_t stack_size = 128 * size_t{1024};

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setscope(&attributes, PTHREAD_SCOPE_SYSTEM);
    pthread_attr_setstacksize(&attributes, stack_size);

    pthread_t thread;
    // Returns the error number itself and does not set errno, so the result can go straight into
    // the failure record.
    const int ret = pthread_create(&thread, &attributes, body, nullptr);
    pthread_attr_destroy(&attributes);
    return succeeded(ret, on_failure);
}

void sleep_undisturbed(unsigned seconds)
{
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    // A handled signal would end the sleep early. Blocked ones stay pending and arrive once the
    // old mask is back; other threads are not affected.
    pthread_sigmask(SIG_BLOCK, &all, &before);
    sleep(seconds);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
