// The refusals that no caller inside the library can provoke.
#include "support/lock.h"
#include "support/path.h"
#include "tests/fixture.h"

#include <fcntl.h>

TEST(OpenByRealpath, RefusesSenselessArguments)
{
    EXPECT_TRUE(descriptor{open_by_realpath("/dev/../dev/null", O_RDONLY, 0400)});
    EXPECT_EQ(open_by_realpath("/no/such/file", O_RDWR, 0200), -1);
    EXPECT_EQ(open_by_realpath(std::string(4096, 'x').c_str(), O_RDONLY, 0400), -1);

    EXPECT_EQ(open_by_realpath(std::string(4097, 'x').c_str(), O_RDONLY, 0400), -2);
    EXPECT_EQ(open_by_realpath(nullptr, O_RDONLY, 0400), -2);
    EXPECT_EQ(open_by_realpath("/dev/null", -1, 0400), -2);
    EXPECT_EQ(open_by_realpath("/dev/null", O_NONBLOCK, 0400), -2);
    EXPECT_EQ(open_by_realpath("/dev/null", O_RDONLY, 0177), -2);
}

TEST(CheckedMutex, TellsAMissingMutexFromAFailedCall)
{
    pthread_mutex_t mutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
    EXPECT_EQ(mutex_lock_checked(nullptr), -2);
    EXPECT_EQ(mutex_unlock_checked(nullptr), -2);
    EXPECT_EQ(mutex_lock_checked(&mutex), 0);
    EXPECT_EQ(mutex_lock_checked(&mutex), -1);
    EXPECT_EQ(mutex_unlock_checked(&mutex), 0);
}
