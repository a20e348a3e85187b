#pragma once

#include "support/log.h"

// Starts a thread that nobody joins. `body` gets a null argument.
bool start_detached_thread(void* (*body)(void*), const failure_record& on_failure);

// A sleep that the service's signal handlers cannot cut short. The thread has its own signal mask back afterwards.
void sleep_undisturbed(unsigned seconds);
