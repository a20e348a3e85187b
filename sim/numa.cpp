/*
 * Builds the text of a NUMA node's meminfo file in the column layout that Linux uses, and writes
 * it to that node's sysfs path. The memory sizes and two of the huge-page counts come from the
 * numa_node; the other lines carry fixed values.
 */
#include "sim/numa.h"

#include "sim/files.h"

#include <iomanip>
#include <sstream>

namespace sim {

std::string meminfo_path(uint32_t node)
{
    return "/sys/devices/system/node/node" + std::to_string(node) + "/meminfo";
}

std::string meminfo_text(uint32_t node, const numa_node& memory)
{
    std::ostringstream out;
    // The colon counts towards the label's 16 columns, which "HugePages_Total:" fills exactly. An
    // empty unit marks a plain count and narrows the value's column from 8 to 5.
    const auto line = [&](const std::string& label, uint64_t value, const char* unit) {
        out << "Node " << node << ' ' << std::left << std::setw(16) << label + ':' << ' ' << std::right
            << std::setw(*unit ? 8 : 5) << value << unit << '\n';
    };

    line("MemTotal", memory.total_kb, " kB");
    line("MemFree", memory.free_kb, " kB");
    // Unsigned, so free_kb must not exceed total_kb. The defaults give 8388608 - 5242880 =
    // 3145728.
    line("MemUsed", memory.total_kb - memory.free_kb, " kB");
    std::istringstream others{"SwapCached Active Inactive Active(anon) Inactive(anon) Active(file) Inactive(file) "
                              "Unevictable Mlocked Dirty Writeback FilePages Mapped AnonPages Shmem KernelStack "
                              "PageTables SecPageTables NFS_Unstable Bounce WritebackTmp KReclaimable Slab "
                              "SReclaimable SUnreclaim AnonHugePages ShmemHugePages ShmemPmdMapped FileHugePages "
                              "FilePmdMapped"};
    for (std::string label; others >> label;)
        line(label, 4096, " kB");
    line("HugePages_Total", memory.hugepages_total, "");
    line("HugePages_Free", memory.hugepages_free, "");
    line("HugePages_Surp", 0, "");
    return out.str();
}

void write_numa_node(uint32_t node, const numa_node& memory)
{
    write_file(meminfo_path(node), text(meminfo_text(node, memory)));
}

}  // namespace sim
