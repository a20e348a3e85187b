#include "lumo/memory.h"
#include "lumo/result.h"
#include "platform/bounded_c.h"
#include "support/log.h"
#include "support/owners.h"
#include "support/path.h"

constexpr char log_unit[] = "dev_info";

// A line reads "Node 0 MemTotal: 1024 kB", or has no unit.
int dmanage_read_meminfo(const char* path, uint32_t, meminfo_type type, uint32_t line, u64* value)
{
    constexpr size_t text_size = 128;

    path_buffer resolved{};
    if (!realpath(path, resolved.data()))
        return LOG_FAILURE(result::invalid_input, "Node name invalid.\n");
    const char* name = resolved.data();

    const file_ptr file{std::fopen(name, "r")};
    if (!file)
        return LOG_FAILURE(result::not_permitted, "File open failed. (file_name=%s)\n", name);

    char text[text_size] = {};
    for (uint32_t lines_read = 0; lines_read < line; ++lines_read)
        if (!std::fgets(text, sizeof text, file.get()))
            return LOG_FAILURE(result::invalid_input, "File sscanf not right. (file_name=%s)\n", name);

    char word[4][text_size];
    int fields = 0;
    if (type == meminfo_type::count) {
        fields = sscanf_s(text, "%s %s %s %llu", word[0], text_size, word[1], text_size, word[2], text_size, value);
        if (fields == 4)
            return result::ok;
    } else if (type == meminfo_type::with_unit) {
        fields = sscanf_s(text, "%s %s %s %llu %s", word[0], text_size, word[1], text_size, word[2], text_size, value,
                          word[3], text_size);
        if (fields == 5)
            return result::ok;
    }
    return LOG_FAILURE(result::invalid_input, "File sscanf not right. (file_name=%s; ret=%d)\n", name, fields);
}
