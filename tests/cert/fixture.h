#pragma once

#include "lumo/certificates.h"
#include "sim/authority.h"
#include "sim/samples.h"
#include "tests/fixture.h"

// A started card whose trusted application has both key pairs and no chain.
class WithKeys : public Started {
protected:
    WithKeys() { tee.tls.has_key = tee.device.has_key = true; }
};

inline int import_tls(bytes chain)
{
    return call_item(dev_info_op::set, 0x8003, 2, chain);
}

inline int import_as(uint32_t type, bytes chain)
{
    return PLUGIN(dev_ca_store_certs_chain)(0, cert_type{type}, as_record{chain}, chain.size());
}

inline bytes good_chain(const std::string& key = "tls")
{
    return issue_chain({leaf_form(key), root_form()});
}

// The commands that have reached the trusted application.
inline std::vector<int64_t> tee_commands()
{
    std::vector<int64_t> commands;
    for (const call& made : calls("TEEC_InvokeCommand"))
        commands.push_back(made.args[0]);
    return commands;
}
