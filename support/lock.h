#pragma once

#include "support/owners.h"

#include <pthread.h>

// 0 when done, -1 when the call fails, -2 without a mutex.
inline int mutex_lock_checked(pthread_mutex_t* mutex)
{
    if (!mutex)
        return -2;
    return pthread_mutex_lock(mutex) == 0 ? 0 : -1;
}

inline int mutex_unlock_checked(pthread_mutex_t* mutex)
{
    if (!mutex)
        return -2;
    return pthread_mutex_unlock(mutex) == 0 ? 0 : -1;
}

// The plug-in's mutexes are all plain static ones, which cannot fail to lock.
class locked : scoped {
public:
    explicit locked(pthread_mutex_t& mutex) : mutex_{mutex} { mutex_lock_checked(&mutex_); }
    ~locked() { mutex_unlock_checked(&mutex_); }

private:
    pthread_mutex_t& mutex_;
};
