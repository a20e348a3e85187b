// Starts the plug-in on the simulated card and sends it everything once, or one request.
#include "sim/card.h"
#include "sim/runner/walk.h"

#include <charconv>
#include <cstdio>
#include <span>
#include <stdexcept>

using namespace sim;

namespace {

// Goes to stdout when help is asked for, and to stderr after a complaint about the arguments.
constexpr char usage[] = "usage: scripts/run                                       walk every command and item\n"
                         "       scripts/run MAIN/SUB [--device N] [--payload HEX]  send one request, as in 06/30\n";

// A mistake in the command line, as opposed to a failure of the card. main turns it into exit
// status 2.
struct bad_argument : std::runtime_error {
    using runtime_error::runtime_error;
};

// Takes the whole string or nothing. An empty string, trailing characters and a value too large
// for Number are all refused: in base 16 a uint8_t accepts "ff" but neither "100" nor "0x6", where
// parsing stops at the x.
template <class Number>
Number number(std::string_view digits, int base, const std::string& complaint)
{
    Number value{};
    const auto [end, failure] = std::from_chars(digits.begin(), digits.end(), value, base);
    if (failure != std::errc{} || end != digits.end())
        throw bad_argument{complaint};
    return value;
}

// Two digits make a byte, so "0a1B" gives 0x0A and 0x1B. An empty string gives an empty payload.
bytes parse_hex(const std::string& digits)
{
    const std::string complaint = "the payload is not pairs of hexadecimal digits: " + digits;
    if (digits.size() % 2 != 0)
        throw bad_argument{complaint};
    bytes payload;
    for (size_t at = 0; at < digits.size(); at += 2)
        payload.push_back(number<uint8_t>(digits.substr(at, 2), 16, complaint));
    return payload;
}

// Splits "06/30" at the first slash into 0x06 and 0x30. A second slash is refused by number. The
// command must be registered already, so the card has to be started before this is called.
command parse_command(const std::string& code)
{
    const std::string complaint = "not a command code: " + code;
    const size_t slash = code.find('/');
    if (slash == std::string::npos)
        throw bad_argument{complaint};
    const auto main_cmd = number<uint8_t>(code.substr(0, slash), 16, complaint);
    const auto sub_cmd = number<uint8_t>(code.substr(slash + 1), 16, complaint);
    if (!find_command(main_cmd, sub_cmd))
        throw bad_argument{"no command is registered as " + code};
    return {.main_cmd = main_cmd, .sub_cmd = sub_cmd, .handler = find_command(main_cmd, sub_cmd)};
}

// Adds a line break only to records that do not end in one.
void print_log()
{
    for (const log_record& record : take_log())
        std::printf("  %-7s %s: %s%s", record.kind.c_str(), record.function.c_str(), record.text.c_str(),
                    record.text.ends_with('\n') ? "" : "\n");
}

// Needs at least the command code in args. Options come in pairs after it, and the last one wins
// if an option is repeated.
bool send_one(std::span<const std::string> args)
{
    sample_request request{parse_command(args[0])};
    envelope from;
    for (size_t at = 1; at < args.size(); at += 2) {
        const std::string& option = args[at];
        if (option != "--device" && option != "--payload")
            throw bad_argument{"no such option: " + option};
        if (at + 1 == args.size())
            throw bad_argument{option + " needs a value"};
        if (option == "--device")
            from.device = number<uint32_t>(args[at + 1], 10, "not a device number: " + args[at + 1]);
        else
            request.payload = parse_hex(args[at + 1]);
    }

    // Set before the request is sent, so that its debug messages are among the records printed
    // below. The limit of a whole reply buffer keeps the data from being cut as it is in the walk.
    lowest_log_level = debug;
    const bool ok = send_and_print(request, from, sizeof(outband_rsp_buf));
    print_log();
    return ok;
}

}  // namespace

// Exit status 0 means that the answers were as expected, 1 that the card did not start or an
// answer was not, and 2 that the arguments were wrong. An exception leaves the block first, so the
// card is destroyed before the complaint is printed.
int main(int argc, char** argv)
try {
    const std::vector<std::string> args{argv + 1, argv + argc};
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }

    card simulated;
    if (const int ret = simulated.start()) {
        print_log();
        std::fprintf(stderr, "scripts/run: dmp_product_init failed with %d\n", ret);
        return 1;
    }
    // Discards the records of the start, which would otherwise be printed with those of the
    // request.
    take_log();

    const bool ok = args.empty() ? walk_everything() : send_one(args);
    return ok ? 0 : 1;
} catch (const bad_argument& complaint) {
    std::fprintf(stderr, "scripts/run: %s\n%s", complaint.what(), usage);
    return 2;
}
