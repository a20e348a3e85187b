// Stand-ins for optional platform functions. A definition that the dynamic linker finds first takes their place.
#include "lumo/plugin.h"
#include "lumo/result.h"
#include "platform/hal.h"

[[gnu::weak]] int dms_get_trel_info(uint32_t, uint32_t, uint32_t, void*, void*)
{
    return result::not_supported;
}

[[gnu::weak]] int dms_get_trel_item(uint32_t, uint32_t, void*)
{
    return result::not_supported;
}

[[gnu::weak]] int dms_parse_sdid(uint32_t, void*)
{
    return result::not_supported;
}

[[gnu::weak]] int dms_get_trel_ping_info(uint32_t, uint32_t, uint32_t, void*, void*)
{
    return result::not_supported;
}

[[gnu::weak]] int SerdesQualityInfo(uint32_t, uint32_t, uint32_t, serdes_quality_info*, uint32_t*)
{
    return result::not_supported;
}

[[gnu::weak]] int dms_get_trel_node_status(uint32_t, uint32_t, uint32_t, void*, void*)
{
    return result::not_supported;
}

[[gnu::weak]] int dms_set_trel_node_status(uint32_t, uint32_t, void*, uint32_t)
{
    return result::not_supported;
}
