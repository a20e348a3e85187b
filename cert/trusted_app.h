#pragma once

#include "lumo/certificates.h"

// What reading a stored chain came to. The TEE client's failures are passed on as they are and may have any number,
// so the result alone does not tell what is stored.
struct chain_lookup {
    int ret;
    bool no_usable_chain = false;  // known for certain
};

// The work of dev_ta_export_cert, which logs under that name.
chain_lookup export_chain(cert_type type, uint8_t* chain, uint32_t* len);
