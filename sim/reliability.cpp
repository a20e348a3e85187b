/*
 * Answers the reliability library's queries from the one shared reliability object. Each function
 * hands serve its arguments, in some cases with a buffer and its size, and a lambda that copies
 * the prepared value to the caller's output. The values are read when the lambda runs, so a change
 * made to the object beforehand shows in the answer.
 */
#include "sim/reliability.h"

#include "platform/reliability.h"
#include "sim/calls.h"

using namespace sim;

int yelk_report_cert_time_out(uint32_t chip_id, status_info* status)
{
    // Two chips are simulated and higher numbers wrap around: chip 3 gets the statuses of chip 1.
    const certificate_statuses& chip = reliability.certificates[chip_id % 2];
    return serve({{chip_id}}, [&] { give(status, le32(chip.tls, chip.crl)); });
}

int yelk_report_ca_certs_health(uint32_t chip_id, status_info* status)
{
    // The CA status lies at offset 8 of the record. The eight bytes before it are read back from
    // the caller and written unchanged, so the output must be readable for 12 bytes.
    const certificate_statuses& chip = reliability.certificates[chip_id % 2];
    return serve({{chip_id}}, [&] { give(status, with(bytes_at(status, 12), 8, le32(chip.ca))); });
}

int xsfp_get_optical_ready_flag(uint32_t dev_id, uint32_t reserved, uint32_t* flag)
{
    return serve({{dev_id, reserved}}, [&] { give(flag, reliability.module_ready); });
}

int xsfp_get_base_info(uint32_t dev_id, uint32_t reserved, xsfp_base_info* info)
{
    return serve({{dev_id, reserved}}, [&] { give(info, reliability.module_base); });
}

int xsfp_get_additional_info(uint32_t dev_id, uint32_t reserved, xsfp_additional_info* info)
{
    return serve({{dev_id, reserved}}, [&] { give(info, reliability.module_additional); });
}

int extend_get_additional_optical_info(uint32_t dev_id, uint32_t reserved, additional_optical_info* info)
{
    return serve({{dev_id, reserved}}, [&] { give(info, reliability.module_extended); });
}

int yelk_get_mac_rx_fcs_and_total_pkt(uint32_t reserved, yelk_mac_pkt_info* info)
{
    return serve({{reserved}}, [&] { give(info, reliability.mac_packets); });
}

int yelk_get_cdr_snr_info(uint32_t dev_id, const void* in, uint32_t in_size, yelk_cdr_snr_info* info, uint32_t* size)
{
    // Of the input only its presence is passed on, not its contents. The size is read here and
    // never updated, so it must point to a value even though the caller may expect an output.
    return serve({{dev_id, in != nullptr, in_size, *size}}, [&] { give(info, reliability.retimer_snr); });
}

int yelk_get_extra_stat_info(uint32_t dev_id, const void* in, uint32_t in_size, yelk_extra_stat_info* info,
                             uint32_t* size)
{
    return serve({{dev_id, in != nullptr, in_size, *size}}, [&] { give(info, reliability.extra_statistics); });
}

int yelk_get_xsfp_linkdown_info(yelk_xsfp_linkdown_info* info)
{
    // The first four bytes stay as the caller set them, and the 172 bytes of the snapshot follow,
    // which makes the 176 that serve is told of.
    return serve({{}, info, 176}, [&] { give(info, bytes_at(info, 4) + reliability.module_snapshot); });
}

int yelk_get_port_linkdown_info(yelk_port_linkdown_info* info)
{
    // As for the module, but with a snapshot of 220 bytes after the caller's four.
    return serve({{}, info, 224}, [&] { give(info, bytes_at(info, 4) + reliability.port_snapshot); });
}

int xsfp_get_optical_module_state_result(uint32_t dev_id, uint8_t module_num, uint8_t* module_ids, prbs_op op,
                                         prbs_state_result* out)
{
    // Only the first module number is passed on, whatever module_num says, so the list must hold
    // at least one.
    return serve({{dev_id, module_num, *module_ids, static_cast<int>(op)}}, [&] { give(out, reliability.prbs_state); });
}

int xfsp_set_optical_module_prbs_config(uint32_t dev_id, prbs_op op, const prbs_config* config, prbs_op_result* out)
{
    // Gives the same outcome as the later query for an operation's result, since both read
    // prbs_outcome.
    return serve({{dev_id, static_cast<int>(op)}, config, 8}, [&] { give(out, reliability.prbs_outcome); });
}

int xsfp_get_optical_module_op_result(uint32_t dev_id, uint8_t module_num, uint8_t* module_ids, prbs_op op,
                                      prbs_op_result* out)
{
    return serve({{dev_id, module_num, *module_ids, static_cast<int>(op)}},
                 [&] { give(out, reliability.prbs_outcome); });
}

int xfsp_get_prbs_result(uint32_t dev_id, prbs_op op, uint8_t module_num, uint8_t* module_ids, prbs_raw_result* out)
{
    // The operation comes before the module count here, unlike in the two queries above that take
    // a module list.
    return serve({{dev_id, static_cast<int>(op), module_num, *module_ids}},
                 [&] { give(out, reliability.prbs_result); });
}
