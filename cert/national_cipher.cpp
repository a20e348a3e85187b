// This product has no national ciphers. Their items exist, and say so.
#include "lumo/certificates.h"
#include "lumo/result.h"
#include "support/log.h"

constexpr char log_unit[] = "sm_warp_stub";

int dmanage_national_encrypt(uint32_t dev_id, uint32_t, uint32_t sub_cmd, void*, uint32_t*)
{
    return LOG_FAILURE(result::not_supported, "National encrypt failed, cmd not support. (dev_id=%u; cmd=%u)\n", dev_id,
                       sub_cmd);
}

int dmanage_national_decrypt(uint32_t dev_id, uint32_t, uint32_t sub_cmd, void*, uint32_t*)
{
    return LOG_FAILURE(result::not_supported, "National decrypt failed, cmd not support. (dev_id=%u; cmd=%u)\n", dev_id,
                       sub_cmd);
}
