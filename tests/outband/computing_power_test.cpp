/*
 * Sends command 06/92 and checks what reaches the driver: the device number, the power as a 32-bit
 * float and the number its BOM maps to. A refused request must leave no recorded call, and a
 * failing ioctl must come back as the reply code.
 */
#include "tests/fixture.h"

#include <cmath>

namespace {

using ComputingPower = Started;

bytes request(double power, std::string_view bom = "PRW5HZOM01")
{
    return f32(power) + text(bom, 15);
}

TEST_F(ComputingPower, IsStoredWithItsBom)
{
    for (const double power : {100.5, 0.0, -0.0, 65535.0})
        for (const auto& [name, id] : {std::pair{"PRW5HZOM01", 1}, {"PRW5HZOM02", 2}}) {
            EXPECT_EQ(ask(0x06, 0x92, request(power, name), {.device = 3}), sent_by("wemb_send_no_data_response"));
            EXPECT_EQ(ioctls(0x53BF).back(), le32(3, 0) + f32(power) + le32(id));
        }
    fail("ioctl", EIO);
    EXPECT_EQ(ask(0x06, 0x92, request(1)), failure(user_errno(EIO)));
}

TEST_F(ComputingPower, NothingIsStoredOfARefusedRequest)
{
    // A NaN gives 8 with a known BOM but 11 with an unknown one, so the BOM is looked up before
    // the number is judged. The fifteen-character BOM fills its field and leaves no room for a
    // closing zero.
    const std::pair<bytes, int> cases[] = {
        {slice(request(1), 0, 18), 8},
        {request(1) + zeros(1), 8},
        {request(1, "PRW5HZOM01xxxxx"), 8},
        {request(NAN), 8},
        {request(NAN, "PRW5HZOM03"), 11},
        {request(1, "prw5hzom01"), 11},
        {request(1, "PRW5HZOM011"), 11},
        {request(65535.01), 37},
        {request(-0.5), 37},
        {request(INFINITY), 37},
    };
    for (const auto& [payload, code] : cases)
        EXPECT_EQ(ask(0x06, 0x92, payload), failure(code)) << hex(payload);
    EXPECT_THAT(calls(), IsEmpty());
}

}  // namespace
