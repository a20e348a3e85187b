#pragma once

#include "support/log.h"

// Starts a thread that nobody joins. `body` gets a null argument.
bool start_detached_thread(void* (*body)(void*), const failure_record& on_failure);
