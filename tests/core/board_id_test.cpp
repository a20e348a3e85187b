/*
 * Follows the MCU board id from the controller into memory and into a cache file, and back from
 * that file on later loads. Loading asks the MCU only if there is no file; the command 0x06/0xb3
 * answers from memory and loads only if nothing has been loaded yet. The tests break each step of
 * writing and reading the file, and check the id, the log and what is left in the directory.
 */
#include "lumo/mcu.h"
#include "tests/fixture.h"

#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

using BoardId = Loaded;

constexpr char cache[] = "/home/JxDmUser/mcu_board_id.txt";

int load()
{
    return PLUGIN(dev_get_mcu_board_id)();
}

auto files_in_home()
{
    // Counts every entry, so a temporary file left behind is noticed as well as the cache itself.
    return std::distance(fs::directory_iterator{host_path("/home/JxDmUser")}, {});
}

TEST_F(BoardId, ComesFromTheMcuOnceAndThenFromTheFile)
{
    // This mask would reduce the file to 0600 at creation, so the 0644 expected below needs an
    // explicit change of mode.
    umask(077);
    // The id is the little-endian pair after the first 12 bytes, 0x1234; the 0xFF bytes around it
    // must not leak in.
    mcu.answer = bytes(12, 0xFF) + bytes{0x34, 0x12, 0xFF, 0xFF};
    ASSERT_EQ(simulated.start(), 0);

    EXPECT_EQ(PLUGIN(g_mcu_board_id), 0x1234U);
    EXPECT_EQ(PLUGIN(g_is_mcu_board_id_got), 1);
    EXPECT_EQ(read_file(host_path(cache)), le32(0x1234));
    EXPECT_EQ(fs::status(host_path(cache)).permissions(), fs::perms{0644});
    EXPECT_EQ(files_in_home(), 1);

    // Changing the file does not change the answer until the next load, which shows that the
    // command answers from memory. The MCU is asked once in the whole test.
    write_file(cache, le32(0xA1B2C3D4));
    EXPECT_EQ(ask(0x06, 0xb3), record(le32(0x1234)));
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(ask(0x06, 0xb3), record(le32(0xA1B2C3D4)));
    EXPECT_EQ(calls("dev_sendmsg_to_mcu"),
              (call_list{{"dev_sendmsg_to_mcu", {0}, bytes{0x80, 0, 0x0F, 0} + le32(0, 2)}}));
}

TEST_F(BoardId, IsLoadedByTheCommandWhenTheStartCouldNot)
{
    fail("dev_sendmsg_to_mcu", 5);
    ASSERT_EQ(simulated.start(), 0);
    expect_faults(0x06, 0xb3, {},
                  {{"dev_sendmsg_to_mcu",
                    0,
                    5,
                    {"dev_get_mcu_board_id: Get mcu board id failed. (ret=5)",
                     "dev_mon_api_get_mcu_board_id: Get mcu board id failed. (dev_id=0)"}}});
    // A failed query must not leave a file, or later loads would take the id from it.
    EXPECT_EQ(files_in_home(), 0);

    EXPECT_EQ(ask(0x06, 0xb3), record(le32(0x71)));
}

TEST_F(BoardId, LeavesNoFileWhenCachingFails)
{
    const std::pair<const char*, std::string> steps[] = {
        {"open", "Create mcu board id file failed"},     {"fchmod", "Change mcu board id file permission failed"},
        {"write", "Write mcu board id to file failed"},  {"fsync", "Write mcu board id to file failed"},
        {"rename", "Write mcu board id to file failed"},
    };
    for (const auto& [function, message] : steps) {
        start_afresh();
        fail(function, EACCES);
        // Failing to cache costs only the file: the load succeeds and the id is in memory.
        EXPECT_EQ(load(), 0);
        EXPECT_EQ(PLUGIN(get_g_mcu_board_id)(), 0x71U);
        EXPECT_THAT(logged(),
                    ElementsAre("error dev_get_mcu_board_id: " + message + ", errno:13, reason:Permission denied.\n"));
        EXPECT_EQ(files_in_home(), 0) << function;
    }

    start_afresh();
    // Only two of the four bytes can be written. A half-written file must not stay, since later
    // loads would refuse it.
    room_on_disk = 2;
    EXPECT_EQ(load(), 0);
    EXPECT_THAT(logged(), ElementsAre(HasSubstr("Write mcu board id to file failed")));
    EXPECT_EQ(files_in_home(), 0);
}

TEST_F(BoardId, RefusesAShortOrUnreadableFile)
{
    // Empty, three of four bytes, unreadable, and not to be opened. A short file is logged with
    // the same errno 5 as a failed read.
    const std::tuple<bytes, const char*, std::string> cases[] = {
        {{}, "", "Read"}, {{1, 2, 3}, "", "Read"}, {le32(1), "read", "Read"}, {le32(1), "open", "Open"}};
    for (const auto& [content, failing, step] : cases) {
        start_afresh();
        write_file(cache, content);
        fail(failing, EIO);
        EXPECT_EQ(load(), 14);
        EXPECT_THAT(logged(), ElementsAre("error dev_get_mcu_board_id: " + step +
                                          " mcu board id file failed, errno:5, reason:Input/output error.\n"));
        // A bad file is not made up for by asking the MCU, whose 0x71 would show here.
        EXPECT_EQ(PLUGIN(get_g_mcu_board_id)(), 0U);
        EXPECT_EQ(PLUGIN(get_g_is_mcu_board_id_got)(), 0);
    }
}

TEST_F(BoardId, SurvivesLoadsAtOnce)
{
    // The start must fail to get the id, so that all eight threads find none and load it at once.
    fail("dev_sendmsg_to_mcu", 5);
    ASSERT_EQ(simulated.start(), 0);
    start_afresh();
    {
        std::jthread requesters[8];
        for (auto& requester : requesters)
            requester = std::jthread{[] { EXPECT_EQ(ask(0x06, 0xb3), record(le32(0x71))); }};
    }
    // The inner block has joined the threads by now, so the log and the directory are final.
    EXPECT_THAT(logged(), IsEmpty());
    EXPECT_EQ(files_in_home(), 1);
}

}  // namespace
