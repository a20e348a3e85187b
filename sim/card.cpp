#include "sim/card.h"

#include "lumo/plugin.h"
#include "sim/interpose.h"

#include <dlfcn.h>

namespace sim {
namespace {

constexpr unsigned longest_sleep = 43200;

void* plugin = nullptr;

}  // namespace

card::card()
{
    require(!plugin, "a process has one card (run the tests through ctest, or one at a time)");
    plugin = dlopen(LUMO_PLUGIN_PATH, RTLD_NOW);
    require(plugin, dlerror());

    dl_find_object mapping{};
    require(_dl_find_object(plugin_symbol("dmp_product_init"), &mapping) == 0, "the plug-in is mapped");
    set_plugin_code(reinterpret_cast<uintptr_t>(mapping.dlfo_map_start),
                    reinterpret_cast<uintptr_t>(mapping.dlfo_map_end));

    divert_openssl_heap();
    create_file_system();
    create_nodes();
    install_ethtool();
    for (uint32_t node = 0; node < 2 * hal.device_count; ++node)
        write_numa_node(node);
}

card::~card()
{
    service_running = false;
    advance(longest_sleep);
    remove_file_system();
}

int card::start()
{
    const int ret = PLUGIN(dmp_product_init)();
    advance(0);
    return ret;
}

void* plugin_symbol(const char* name)
{
    void* address = dlsym(plugin, name);
    require(address, "the plug-in exports what is asked of it");
    return address;
}

std::string symbol_name(const void* address)
{
    Dl_info found{};
    return dladdr(address, &found) && found.dli_saddr == address ? found.dli_sname : "";
}

}  // namespace sim
