// The card's own ethtool: a shell script at the front of PATH, so that the plug-in's real pipeline runs.
#pragma once

#include <string>

namespace sim {

void install_ethtool();

// Replaces the script's commands.
void script_ethtool(const std::string& commands);

// Makes `ethtool -S` print these lines for every interface.
void set_nic_statistics(const std::string& lines);

}  // namespace sim
