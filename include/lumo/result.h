// The codes that functions return and replies carry. Negated errno values and the codes of the platform's libraries
// travel in the same int.
#pragma once

namespace result {

constexpr int ok = 0;
constexpr int no_value = 2;  // a text, a subject entry or the device count could not be had
constexpr int invalid_input = 3;
constexpr int unavailable = 4;  // a device node, a key, a signing request or a rated frequency
constexpr int no_control_block = 6;
constexpr int failed = 7;
constexpr int invalid_param = 8;
constexpr int not_ready = 9;
constexpr int unknown_bom = 11;
constexpr int file_unreadable = 14;
constexpr int access_failed = 17;
constexpr int mcu_failed = 27;
constexpr int conversion_failed = 29;
constexpr int out_of_range = 37;
constexpr int absent = 38;
constexpr int no_memory = 40;
constexpr int not_permitted = 46;
constexpr int exec_failed = 53;
constexpr int buffer_failed = 58;
constexpr int already_exists = 66;
constexpr int foreign_certificate = 86;
constexpr int not_supported = 0xFFFE;

}  // namespace result
