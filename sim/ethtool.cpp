#include "sim/ethtool.h"

#include "sim/calls.h"
#include "sim/files.h"
#include "sim/interpose.h"

namespace sim {

void install_ethtool()
{
    const char* path = std::getenv("PATH");
    setenv("PATH", (host_path("/sbin").string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    set_nic_statistics("     mac_tx_mac_pause_num: 0\n"
                       "     mac_tx_total_pkt_num: 4100000\n"
                       "     mac_tx_bad_pkt_num: 0\n"
                       "     mac_rx_total_pkt_num: 4200000\n"
                       "     mac_rx_bad_pkt_num: 3\n");
}

void script_ethtool(const std::string& commands)
{
    write_file("/sbin/ethtool", text("#!/bin/sh\n" + commands + "\n"));
    std::filesystem::permissions(host_path("/sbin/ethtool"), std::filesystem::perms::owner_all);
}

void set_nic_statistics(const std::string& lines)
{
    script_ethtool("printf %s 'NIC statistics:\n" + lines + "'");
}

}  // namespace sim

FILE* popen(const char* command, const char* mode)
{
    if (CALLED_BY_PLUGIN()) {
        sim::note(__func__, {{}, command, std::strlen(command)});
        if (sim::fails_with_errno(__func__))
            return nullptr;
    }
    return REAL(popen)(command, mode);
}
