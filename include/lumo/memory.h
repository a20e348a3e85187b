// A device's DDR memory, summed over its NUMA nodes.
#pragma once

#include "platform/hal.h"

// Sizes are in kB. The caller supplies it zeroed, since the nodes are added into it.
struct device_memory_info {
    u64 memory_size;
    u64 memory_free;
    uint32_t freq;
    uint32_t reserved;
    u64 hugepagesize;
    u64 hugepages_total;
    u64 hugepages_free;
};
static_assert(sizeof(device_memory_info) == 48 && offsetof(device_memory_info, hugepagesize) == 24);

// Node i is first_node + node_step * i * step_factor.
struct ddr_node_cfg {
    uint32_t first_node;
    uint32_t node_step;
    uint32_t node_count;
    uint32_t step_factor;
};
static_assert(sizeof(ddr_node_cfg) == 16);

enum class meminfo_type : uint32_t { count = 0, with_unit = 1 };

extern "C" {

// With a vfid, the size and the free memory are that virtual device's share.
int dev_mon_get_memory_info(uint32_t dev_id, uint32_t vfid, device_memory_info* mi);

// Its steps.
int dmanage_get_device_ddr_meminfo(uint32_t dev_id, device_memory_info* mi);
int get_node_info(const ddr_node_cfg* cfg, device_memory_info* mi);
int dmanage_get_ddr_info_single(const char* path, uint32_t path_len, device_memory_info* mi);
int dmanage_read_meminfo(const char* path, uint32_t path_len, meminfo_type type, uint32_t line, u64* value);
int ddr_vd_get_device_cgroup_info(uint32_t dev_id, uint32_t vfid, device_cgroup_info* phy, device_cgroup_info* vf);

// Steps that change nothing unless a platform replaces them.
int dmanage_get_mem_reserved(uint32_t dev_num, uint32_t dev_id, device_memory_info* mi, void* area);
int vdev_get_ddr_node_info(uint32_t dev_id, uint32_t dev_num, u64 share, u64* ddr_mem);
}
