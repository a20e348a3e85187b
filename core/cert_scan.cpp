// Reports the state of each device's TLS certificate, CRL and CA certificates to the driver, twice a day.
#include "core/scans.h"
#include "lumo/manager.h"
#include "lumo/plugin.h"
#include "lumo/result.h"
#include "platform/hal.h"
#include "platform/reliability.h"
#include "platform/service.h"
#include "support/bytes.h"
#include "support/lock.h"
#include "support/thread.h"

#include <tuple>

namespace {

constexpr char log_unit[] = "dev_mon_board";
constexpr unsigned cycle_seconds = 12 * 60 * 60;
constexpr uint32_t first_unreported_status = 7;

constinit pthread_mutex_t tls_cert_state_mutex = PTHREAD_MUTEX_INITIALIZER;
constinit uint8_t tls_cert_refresh_flag = 1;

int get_net_cert_expired_state(uint32_t chip_id, status_info* status)
{
    std::ignore = fill_checked(*status, 0, ON_FAILURE("memset_s for status_info fail. (ret=%d)"));
    if (const int ret = yelk_report_cert_time_out(chip_id, status))
        return LOG_FAILURE(ret, "Get tls cert_status failed. (ret=%d; chip_id=%d)\n", ret, chip_id);
    LOG_INFO("Get tls cert_status success. (cert_status=%u; chip_id=%d)\n", status->tls_status, chip_id);
    return result::ok;
}

int get_ca_certs_expired_state(uint32_t chip_id, status_info* status)
{
    if (const int ret = yelk_report_ca_certs_health(chip_id, status))
        return LOG_FAILURE(ret, "Get ca cert_status failed. (ret=%d; chip_id=%d)\n", ret, chip_id);
    LOG_INFO("Get ca cert_status success. (cert_status=%u; chip_id=%d)\n", status->ca_status, chip_id);
    return result::ok;
}

void cert_state_event_report(uint32_t dev_id, uint32_t status, dmp_fault_event* event)
{
    if (status >= first_unreported_status)
        return;
    event->dev_id = static_cast<uint8_t>(dev_id);
    event->state = status - 1;  // status 0, which a failed query leaves, goes out as 0xFFFFFFFF
    event->reserved2 = 0;
    nimbra_manager_ioctl(manager_request::cert_event, event);
}

}  // namespace

void* dmp_product_scan_proc(void*)
{
    dmp_fault_event tls{};
    dmp_fault_event ca{};
    dmp_fault_event crl{};
    if (!copy_text(tls.description, "tls", ON_FAILURE("memcpy tls certs describe failed. (ret=%d)\n")) ||
        !copy_text(ca.description, "ca", ON_FAILURE("memcpy ca certs describe failed. (ret=%d)\n")) ||
        !copy_text(crl.description, "crl", ON_FAILURE("memcpy crl certs describe failed. (ret=%d)\n")))
        return nullptr;

    LOG_INFO("Start dmp product fault event scan.\n");
    uint32_t dev_num = 0;
    if (drvGetDevNum(&dev_num) != 0)
        return LOG_FAILURE(nullptr, "Get device number failed. (dev_num=%u)\n", dev_num);

    status_info status{};
    while (get_sys_running_flag()) {
        for (uint32_t dev_id = 0; dev_id < dev_num; ++dev_id) {
            get_net_cert_expired_state(dev_id, &status);
            cert_state_event_report(dev_id, status.tls_status, &tls);
            cert_state_event_report(dev_id, status.crl_status, &crl);
            get_ca_certs_expired_state(dev_id, &status);
            cert_state_event_report(dev_id, status.ca_status, &ca);
        }
        sleep_undisturbed(cycle_seconds);
    }
    return nullptr;
}

void refresh_tls_cert_state()
{
    const locked lock{tls_cert_state_mutex};
    tls_cert_refresh_flag = 1;
}
