#include "lumo/memory.h"

#include "tests/fixture.h"

namespace {

class Memory : public Started {
protected:
    Memory() { std::filesystem::remove_all(host_path("/sys")); }
};

answer memory(uint64_t size, uint64_t free, uint64_t hugepages_total, uint64_t hugepages_free)
{
    return record(le64(size, free) + le32(2666, 0) + le64(2048, hugepages_total, hugepages_free) + zeros(32));
}

TEST_F(Memory, SumsTheNodesOfOneDevice)
{
    hal.device_count = 4;
    write_numa_node(1, {900, 100, 12, 10});
    write_numa_node(129, {5'000'000'000, 70, 3, 1});
    for (const uint32_t foreign : {0, 2, 133})
        write_numa_node(foreign);

    EXPECT_EQ(ask(0x06, 0x96, {}, {.device = 1}), memory(5'000'000'900, 170 + 11 * 2048, 15, 11));
    EXPECT_EQ(
        calls(),
        (call_list{{"dev_mon_get_freq", {1, 1}}, {"drvGetDevNum"}, {"dmanage_get_mem_reserved", {4, 1}, zeros(80)}}));
    const lines log = logged();
    ASSERT_THAT(log, SizeIs(31));
    EXPECT_EQ(log[0], "warning get_node_info: The DDR node is not exist!(devid=1; "
                      "node_name=/sys/devices/system/node/node5/meminfo)\n");
}

TEST_F(Memory, FailsWithoutNodesOrDevices)
{
    EXPECT_EQ(ask(0x06, 0x96), failure(7));

    write_numa_node(0);
    hal.device_count = 0;
    EXPECT_EQ(ask(0x06, 0x96), failure(7));
    bytes info = zeros(48);
    EXPECT_EQ(PLUGIN(dmanage_get_device_ddr_meminfo)(0, as_record{info}), 2);
    EXPECT_EQ(PLUGIN(dmanage_get_device_ddr_meminfo)(0, nullptr), 8);
    EXPECT_EQ(PLUGIN(dev_mon_get_memory_info)(0, 0, nullptr), 8);
}

TEST_F(Memory, FailsOnAMalformedNodeFile)
{
    const std::string whole = meminfo_text(0, {});
    const auto without = [&](const std::string& piece) {
        return std::string{whole}.erase(whole.find(piece), piece.size());
    };
    const std::pair<std::string, std::string> cases[] = {
        {"", "hugepages_total"},
        {whole.substr(0, whole.find("Node 0 HugePages_Free")), "hugepages_free"},
        {without(" kB"), "memory_size"},
        {without("5242880"), "memory_free"},
    };
    for (const auto& [content, value] : cases) {
        write_file(meminfo_path(0), text(content));
        EXPECT_EQ(ask(0x06, 0x96), failure(7));
        EXPECT_THAT(logged(), Contains("error dmanage_get_ddr_info_single: Get " + value + " failed.(ret=3)\n"));
    }
}

TEST_F(Memory, LineReaderTellsItsFailuresApart)
{
    const auto read = [](const char* path, uint32_t type, uint32_t line) {
        u64 value = 0;
        return PLUGIN(dmanage_read_meminfo)(path, 128, meminfo_type{type}, line, &value);
    };
    write_file("/meminfo", text(meminfo_text(0, {})));
    EXPECT_EQ(read("/meminfo", 1, 1), 0);
    EXPECT_EQ(read("/meminfo", 2, 1), 3);
    EXPECT_EQ(read("/meminfo", 0, 0), 3);
    EXPECT_EQ(read("/absent", 0, 1), 3);
    fail("fopen", EACCES);
    EXPECT_EQ(read("/meminfo", 1, 1), 46);
}

class VirtualDeviceMemory : public Memory {
protected:
    void SetUp() override
    {
        Memory::SetUp();
        write_numa_node(0, {800, 100, 12, 10});
        hal.device_count = 1;
        hal.device_cgroup = le64(65536, 1, 999999);
        hal.vdevice_cgroup = le64(4096, 1, 8192);
        hal.ai_ddr_total = 100;
        hal.ai_ddr_free = 90;
        hal.vdevice_cores = 4;
        hal.total_cores = 8;
    }

    static answer ask_share() { return ask(0x06, 0x96, {}, {.vfid = 3}); }
};

TEST_F(VirtualDeviceMemory, IsAShareByCoresOrBySize)
{
    EXPECT_EQ(ask_share(), memory(400, 14, 12, 10));
    EXPECT_EQ(calls("vdev_get_ddr_node_info"), (call_list{{"vdev_get_ddr_node_info", {0, 1, 200}, le64(800)}}));
    hal.device_count = 2;
    EXPECT_EQ(ask_share(), memory(400, 0, 12, 10));
    hal.device_count = 1;
    hal.vdevice_memory_size = 600;
    EXPECT_EQ(ask_share(), memory(600, 30, 12, 10));
}

TEST_F(VirtualDeviceMemory, UsesWhatAPlatformsReplacementsWrite)
{
    hal.held_back_kb = 100;  // the size becomes 700, and the memory that is shared out 600
    EXPECT_EQ(ask_share(), memory(350, 64, 12, 10));
}

TEST_F(VirtualDeviceMemory, DifferencesStopAtZero)
{
    hal.ai_ddr_free = 105;
    EXPECT_EQ(ask_share(), memory(400, 24, 12, 10));
    hal.device_cgroup = le64(900 * 1024, 0, 0);
    EXPECT_EQ(ask_share(), memory(400, 392, 12, 10));
}

TEST_F(VirtualDeviceMemory, FailsOnAZeroFigureOrAFailedQuery)
{
    const hal_state healthy = hal;
    for (void (*spoil)() : {+[] { hal.device_cgroup = zeros(24); }, +[] { hal.vdevice_cgroup = zeros(24); },
                            +[] { hal.total_cores = 0; }, +[] { hal.vdevice_cores = 0; }}) {
        spoil();
        EXPECT_EQ(ask_share(), failure(7));
        hal = healthy;
    }

    const std::tuple<const char*, int, int> faults[] = {
        {"dev_mon_get_freq", 0, 5},     {"drvGetDevNum", 1, 7},        {"dmanage_get_mem_reserved", 0, 7},
        {"dms_get_vdevice_info", 0, 7}, {"dms_get_ai_ddr_info", 0, 7}, {"vdev_get_ddr_node_info", 0, 5},
    };
    for (const auto& [function, after, code] : faults) {
        heal();
        fail(function, 5, after);
        EXPECT_EQ(ask_share(), failure(code)) << function;
    }
}

}  // namespace
