#include "lumo/memory.h"

#include "lumo/result.h"
#include "platform/bounded_c.h"
#include "platform/service.h"
#include "support/log.h"

#include <unistd.h>

namespace {

constexpr char log_unit[] = "dev_mon_ddr_meminfo";
constexpr int ddr_freq_info = 1;
constexpr uint32_t nodes_per_device = 33;
constexpr u64 bytes_per_kb = 1024;
constexpr u64 hugepage_kb = 2048;

// A node's values are found by line number, not by label.
constexpr uint32_t mem_total_line = 1;
constexpr uint32_t mem_free_line = 2;
constexpr uint32_t hugepages_total_line = 34;
constexpr uint32_t hugepages_free_line = 35;

u64 minus_or_zero(u64 from, u64 amount)
{
    return from > amount ? from - amount : 0;
}

bool record_present(const device_memory_info* mi, uint32_t dev_id, call_site caller = call_site::here())
{
    if (!mi)
        LOG_ERROR_AT(caller, "Pdevice_memory_info is NULL.(pdevice_memory_info=%d; dev_id=%u)\n", 1, dev_id);
    return mi != nullptr;
}

bool read_cgroup(uint32_t dev_id, uint32_t vfid, device_cgroup_info* info, call_site caller = call_site::here())
{
    const int ret = dms_get_device_cgroup_info(dev_id, vfid, info);
    if (ret == 0 && info->limit_size != 0)
        return true;
    LOG_ERROR_AT(caller, "Get device cgroup info failed. (vfid=%u; limit_size=%llu; ret=%d)\n", vfid, info->limit_size,
                 ret);
    return false;
}

// Neither the record's size nor `dev_num` is 0.
int dmanage_get_vdevice_memory_info(uint32_t dev_id, uint32_t vfid, uint32_t dev_num, device_memory_info* mi)
{
    device_cgroup_info phy{};
    device_cgroup_info vf{};
    if (const int ret = ddr_vd_get_device_cgroup_info(dev_id, vfid, &phy, &vf))
        return LOG_FAILURE(result::failed, "Get device cgroup info failed. (ret=%d)\n", ret);

    uint32_t total = 0;
    uint32_t core_num = 0;
    uint64_t vdev_memory_size = 0;
    if (const int ret = dms_get_vdevice_info(dev_id, vfid, &total, &core_num, &vdev_memory_size);
        ret != 0 || total == 0 || core_num == 0)
        return LOG_FAILURE(result::failed, "Get vdev core info failed. (core_num=%u; total=%u; ret=%d)\n", core_num,
                           total, ret);

    const u64 phy_size = mi->memory_size;
    uint64_t ts_total = 0;
    uint64_t ts_free = 0;
    if (const int ret = dms_get_ai_ddr_info(dev_id, vfid, &ts_total, &ts_free))
        return LOG_FAILURE(result::failed, "Get ddr info failed. (dev_id=%u; phy_total=%llu; ret=%d)\n", dev_id,
                           phy_size, ret);

    u64 ddr_mem = phy_size;
    if (const int ret = vdev_get_ddr_node_info(dev_id, dev_num, total * ts_total / core_num, &ddr_mem))
        return LOG_FAILURE(ret, "Vdev get ddr node info failed.(devid=%u)\n", dev_id);

    // A virtual device without a size of its own gets the share of its cores.
    const auto share_of = [&](u64 amount) {
        return vdev_memory_size == 0 ? amount * core_num / total : amount * vdev_memory_size / phy_size;
    };
    const u64 reserved = phy.limit_size / dev_num / bytes_per_kb;
    const u64 used =
        vf.usage_size / bytes_per_kb + minus_or_zero(ts_total, ts_free) + share_of(minus_or_zero(ddr_mem, reserved));
    mi->memory_size = vdev_memory_size == 0 ? share_of(phy_size) : vdev_memory_size;
    mi->memory_free = minus_or_zero(mi->memory_size, used);

    LOG_DEBUG("Get vdev info. (memory_size=%llu; ddr_mem=%llu; ts_total=%lu; ts_free=%lu;)\n", phy_size, ddr_mem,
              ts_total, ts_free);
    return result::ok;
}

}  // namespace

int dmanage_get_mem_reserved(uint32_t, uint32_t, device_memory_info*, void*)
{
    return result::ok;
}

int vdev_get_ddr_node_info(uint32_t, uint32_t, u64, u64*)
{
    return result::ok;
}

int ddr_vd_get_device_cgroup_info(uint32_t dev_id, uint32_t vfid, device_cgroup_info* phy, device_cgroup_info* vf)
{
    return read_cgroup(dev_id, vfid, vf) && read_cgroup(dev_id, 0, phy) ? result::ok : result::failed;
}

int dmanage_get_ddr_info_single(const char* path, uint32_t path_len, device_memory_info* mi)
{
    const auto read = [&](meminfo_type type, uint32_t line, u64& value) {
        return dmanage_read_meminfo(path, path_len, type, line, &value);
    };

    device_memory_info node{};
    if (const int ret = read(meminfo_type::count, hugepages_total_line, node.hugepages_total))
        return LOG_FAILURE(ret, "Get hugepages_total failed.(ret=%d)\n", ret);
    if (const int ret = read(meminfo_type::count, hugepages_free_line, node.hugepages_free))
        return LOG_FAILURE(ret, "Get hugepages_free failed.(ret=%d)\n", ret);
    if (const int ret = read(meminfo_type::with_unit, mem_total_line, node.memory_size))
        return LOG_FAILURE(ret, "Get memory_size failed.(ret=%d)\n", ret);
    if (const int ret = read(meminfo_type::with_unit, mem_free_line, node.memory_free))
        return LOG_FAILURE(ret, "Get memory_free failed.(ret=%d)\n", ret);

    mi->memory_size += node.memory_size;
    mi->memory_free += node.memory_free + node.hugepages_free * hugepage_kb;
    mi->hugepagesize = hugepage_kb;
    mi->hugepages_total += node.hugepages_total;
    mi->hugepages_free += node.hugepages_free;
    return result::ok;
}

int get_node_info(const ddr_node_cfg* cfg, device_memory_info* mi)
{
    for (uint32_t i = 0; i < cfg->node_count; ++i) {
        const uint32_t node = cfg->first_node + cfg->node_step * i * cfg->step_factor;
        char path[128];
        if (const int ret =
                snprintf_s(path, sizeof path, sizeof path - 1, "/sys/devices/system/node/node%u/meminfo", node);
            ret < 0)
            return LOG_FAILURE(result::invalid_input, "Snprintf_s failed.(ret=%d; node_index=%u)\n", ret, node);

        if (access(path, F_OK) != 0)
            LOG_WARNING("The DDR node is not exist!(devid=%u; node_name=%s)\n", cfg->first_node, path);
        else if (const int ret = dmanage_get_ddr_info_single(path, sizeof path, mi))
            return LOG_FAILURE(ret, "Dmanage get ddr info failed.(devid=%u; ret=%d)\n", cfg->first_node, ret);
    }
    return result::ok;
}

int dmanage_get_device_ddr_meminfo(uint32_t dev_id, device_memory_info* mi)
{
    if (!record_present(mi, dev_id))
        return result::invalid_param;

    // The count is the walk's step: with 0 it would add one node again and again.
    uint32_t dev_num = 0;
    if (drvGetDevNum(&dev_num) != 0 || dev_num == 0)
        return LOG_FAILURE(result::no_value, "Get device number failed.(devid=%u)\n", dev_id);

    const ddr_node_cfg cfg{
        .first_node = dev_id, .node_step = dev_num, .node_count = nodes_per_device, .step_factor = 1};
    if (const int ret = get_node_info(&cfg, mi))
        return LOG_FAILURE(ret, "Get ddr info failed.(devid=%u)\n", dev_id);

    u64 area[10] = {};
    return dmanage_get_mem_reserved(dev_num, dev_id, mi, area);
}

int dev_mon_get_memory_info(uint32_t dev_id, uint32_t vfid, device_memory_info* mi)
{
    if (!record_present(mi, dev_id))
        return result::invalid_param;

    uint32_t freq = 0;
    if (const int ret = dev_mon_get_freq(dev_id, ddr_freq_info, &freq))
        return LOG_FAILURE(ret, "Get freq failed. (devid=%u; info_type=%d; ret=%d)\n", dev_id, ddr_freq_info, ret);
    mi->freq = freq;

    if (const int ret = dmanage_get_device_ddr_meminfo(dev_id, mi); ret != 0 || mi->memory_size == 0)
        return LOG_FAILURE(result::failed, "Get ddr memory and hugepage info failed. (devid=%u; ret=%d)\n", dev_id,
                           ret);
    if (vfid == 0)
        return result::ok;

    uint32_t dev_num = 0;
    if (const int ret = drvGetDevNum(&dev_num); ret != 0 || dev_num == 0)
        return LOG_FAILURE(result::failed, "Get device num failed. (vfid=%u; num=%u; ret=%d)\n", vfid, dev_num, ret);
    if (const int ret = dmanage_get_vdevice_memory_info(dev_id, vfid, dev_num, mi))
        return LOG_FAILURE(ret, "Get vdevice memory_info failed. (devid=%u; vfid=%u; ret=%d)\n", dev_id, vfid, ret);
    return result::ok;
}
