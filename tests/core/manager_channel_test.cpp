#include "lumo/manager.h"
#include "tests/fixture.h"

#include <fcntl.h>
#include <sys/wait.h>

namespace {

using ManagerChannel = Loaded;

int read_temperature()
{
    return PLUGIN(nimbra_manager_ioctl)(0x5301, zeros(8).data());
}

TEST_F(ManagerChannel, OpensTheResolvedNodeOnce)
{
    std::filesystem::rename(host_path(manager_node), host_path("/dev/behind_link"));
    std::filesystem::create_symlink("behind_link", host_path(manager_node));

    EXPECT_EQ(read_temperature(), 0);
    EXPECT_EQ(read_temperature(), 0);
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
    EXPECT_EQ(read_temperature(), 0);
}

TEST_F(ManagerChannel, MapsErrnoAndResult)
{
    manager.ioctl_result = 3;
    EXPECT_EQ(read_temperature(), 3);
    fail("ioctl", EBUSY);
    EXPECT_EQ(read_temperature(), user_errno(EBUSY));
}

TEST_F(ManagerChannel, ReplacesTheDescriptorInAForkedChild)
{
    ASSERT_EQ(read_temperature(), 0);
    const size_t descriptors = open_descriptors();

    const pid_t child = fork();
    if (child == 0) {
        const bool works = read_temperature() == 0 && read_temperature() == 0;
        _exit(works && calls("open").size() == 2 && open_descriptors() == descriptors ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);

    EXPECT_EQ(read_temperature(), 0);
    EXPECT_THAT(calls("open"), SizeIs(1));
}

}  // namespace
