/*
 * Tests the shared descriptor through which the plugin reaches the device manager: opened on first
 * use, kept for later calls and replaced in a forked child. One simple request, the temperature,
 * serves as the probe, and the recorded "open" calls show when a descriptor was made. The fork
 * tests run their checks inside a real child process.
 */
#include "lumo/manager.h"
#include "tests/fixture.h"

#include <fcntl.h>
#include <latch>
#include <sys/wait.h>
#include <thread>

namespace {

using ManagerChannel = Loaded;

int read_temperature()
{
    return PLUGIN(nimbra_manager_ioctl)(0x5301, zeros(8).data());
}

bool opens_for_itself()
{
    // Two requests with a single open: the process neither relies on an inherited descriptor nor
    // opens a new one per call.
    forget_calls();
    return read_temperature() == 0 && read_temperature() == 0 && calls("open").size() == 1;
}

// The child cannot add failures to the parent's test result, so its verdict travels in the exit
// status. A child killed by the alarm gives a status other than 0 as well.
void expect_in_child(const std::function<bool()>& holds)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);  // ends a child that hangs
        // Ends the child without running the exit handlers and flushing the buffers it inherited
        // from the test program.
        _exit(holds() ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(ManagerChannel, OpensTheResolvedNodeOnce)
{
    std::filesystem::rename(host_path(manager_node), host_path("/dev/behind_link"));
    std::filesystem::create_symlink("behind_link", host_path(manager_node));

    EXPECT_EQ(read_temperature(), 0);
    EXPECT_EQ(read_temperature(), 0);
    // The path handed to open is the link's target, and the second request adds no further open.
    EXPECT_EQ(calls("open"), (call_list{{"open", {O_RDWR}, text("/dev/behind_link")}}));
}

TEST_F(ManagerChannel, TriesAgainAfterAMissingNode)
{
    std::filesystem::remove(host_path(manager_node));
    EXPECT_EQ(read_temperature(), 4);
    EXPECT_THAT(
        logged(),
        ElementsAre(
            "error nimbra_manager_open: Open device manager failed. (file_name=/dev/nimbra_manager; err_code=2)\n",
            "error nimbra_manager_ioctl: Open device manager failed. (fd=-1)\n"));

    create_nodes();
    // The failed attempt is not remembered, so the channel recovers once the node exists.
    EXPECT_EQ(read_temperature(), 0);
}

TEST_F(ManagerChannel, MapsErrnoAndResult)
{
    // A result of the driver is passed on unchanged; only a failed call goes through the errno
    // mapping.
    manager.ioctl_result = 3;
    EXPECT_EQ(read_temperature(), 3);
    fail("ioctl", EBUSY);
    EXPECT_EQ(read_temperature(), user_errno(EBUSY));
}

TEST_F(ManagerChannel, ReplacesTheDescriptorInAForkedChild)
{
    ASSERT_EQ(read_temperature(), 0);
    const size_t descriptors = open_descriptors();

    // An equal count means that the child closed the inherited descriptor when it opened its own.
    expect_in_child([&] { return opens_for_itself() && open_descriptors() == descriptors; });

    EXPECT_EQ(read_temperature(), 0);
    // The child's work does not disturb the parent, which keeps using its first descriptor.
    EXPECT_THAT(calls("open"), SizeIs(1));
}

TEST_F(ManagerChannel, NeitherSideOfAForkWaitsForAThreadInsideTheChannel)
{
    std::latch inside{1};
    std::latch child_ended{1};
    // Holds a thread in the middle of opening until the child has ended. A fork that waited for
    // that thread would never return.
    during_next_call("open", [&] {
        inside.count_down();
        child_ended.wait();
    });
    const std::jthread holder{[] { EXPECT_EQ(read_temperature(), 0); }};

    inside.wait();
    // Only the forking thread lives on in the child, so a lock held by the other one would never
    // be released there.
    expect_in_child(opens_for_itself);
    child_ended.count_down();
}

}  // namespace
