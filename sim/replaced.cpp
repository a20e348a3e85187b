// Exports of the plug-in that the process defines first, as a platform may. Each goes on to the plug-in's own.
#include "lumo/memory.h"
#include "lumo/plugin.h"
#include "sim/card.h"

using namespace sim;

int dmanage_get_mem_reserved(uint32_t dev_num, uint32_t dev_id, device_memory_info* mi, void* area)
{
    return serve({{dev_num, dev_id}, area, 80}, [&] {
        mi->memory_size -= hal.held_back_kb;
        return PLUGIN(dmanage_get_mem_reserved)(dev_num, dev_id, mi, area);
    });
}

int vdev_get_ddr_node_info(uint32_t dev_id, uint32_t dev_num, u64 share, u64* ddr_mem)
{
    return serve({{dev_id, dev_num, static_cast<int64_t>(share)}, ddr_mem, 8}, [&] {
        *ddr_mem -= hal.held_back_kb;
        return PLUGIN(vdev_get_ddr_node_info)(dev_id, dev_num, share, ddr_mem);
    });
}

void refresh_tls_cert_state()
{
    note(__func__);
    PLUGIN(refresh_tls_cert_state)();
}
