// The card's file system: every path that the plug-in names leads into a temporary directory.
#pragma once

#include "sim/bytes.h"

#include <filesystem>

namespace sim {

inline size_t room_on_disk = SIZE_MAX;  // a longer write is cut short

void create_file_system();
void remove_file_system();

// Where a path of the card lies on this machine.
std::filesystem::path host_path(const std::string& card_path);

void write_file(const std::string& card_path, const bytes& content);
bytes read_file(const std::filesystem::path& path);

size_t open_descriptors();

}  // namespace sim
