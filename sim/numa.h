// The kernel's meminfo file of each NUMA node.
#pragma once

#include "sim/bytes.h"

namespace sim {

struct numa_node {
    uint64_t total_kb = 8 << 20;
    uint64_t free_kb = 5 << 20;
    uint64_t hugepages_total = 512;
    uint64_t hugepages_free = 384;
};

std::string meminfo_path(uint32_t node);
std::string meminfo_text(uint32_t node, const numa_node& memory);
void write_numa_node(uint32_t node, const numa_node& memory = {});

}  // namespace sim
