// The card's clock. The plug-in's sleeps and its calendar move only when they are told to.
#pragma once

#include <ctime>

namespace sim {

// Lets the seconds pass one wake-up at a time, and returns once every thread of the plug-in sleeps or has ended.
void advance(unsigned seconds);

// A signal that the service handles comes to each thread of the plug-in, and ends any sleep that does not block it.
void interrupt_sleeps(int signal);

int plugin_threads();

time_t now();
void set_now(time_t time);  // moves the calendar only

}  // namespace sim
