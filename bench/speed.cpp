// Times requests beside their floors.
#include "bench/floors.h"
#include "sim/card.h"
#include "sim/interpose.h"
#include "sim/samples.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace sim;

namespace {

double nanoseconds_each(int count, auto work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        work();
    return std::chrono::duration<double, std::nano>{std::chrono::steady_clock::now() - start}.count() / count;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The two take turns in short batches, so that whatever else the machine does meets both alike.
void compare(benchmark::State& state, int batch, auto plugin, auto floor)
{
    std::vector<double> plugin_times;
    std::vector<double> floor_times;
    for (auto _ : state) {
        plugin_times.push_back(nanoseconds_each(batch, plugin));
        floor_times.push_back(nanoseconds_each(batch, floor));
    }
    const size_t allocations = plugin_allocations();
    plugin();
    state.counters = {{"plugin", median(plugin_times)},
                      {"floor", median(floor_times)},
                      {"allocations", static_cast<double>(plugin_allocations() - allocations)}};
}

void compare_command(benchmark::State& state, const sample_request& sample, outband_handler* floor, int batch)
{
    delivery request{sample.payload, {}};
    compare(
        state, batch, [&] { require(request.to(sample.to.handler).code == 0, "a measured request succeeds"); },
        [&] { require(request.to(floor).code == 0, "a floor succeeds"); });
    require(sample.code() == "06/b6" || state.counters["allocations"] == 1, "a record reply allocates once");
}

void compare_item(benchmark::State& state, sample_item item, dev_info_handler* floor)
{
    const auto through = [&](dev_info_handler* handler) {
        return [&item, handler] {
            auto size = static_cast<uint32_t>(item.buffer.size());
            require(handler(0, item.main_cmd, item.sub_cmd, item.buffer.data(), &size) == 0,
                    "a measured call succeeds");
        };
    };
    compare(state, 1, through(find_item(item.op, item.main_cmd, item.sub_cmd)), through(floor));
}

class ratio_table : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override
    {
        return std::printf("%-26s %12s %12s %6s  %s\n", "", "plug-in", "floor", "ratio", "own allocations") > 0;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const double plugin = run.counters.at("plugin");
            const double floor = run.counters.at("floor");
            std::printf("%-26s %9.0f ns %9.0f ns %6.2f  %.0f\n", run.benchmark_name().c_str(), plugin, floor,
                        plugin / floor, run.counters.at("allocations").value);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    card simulated;
    require(simulated.start() == 0, "the plug-in starts");
    const auto requests = sample_requests();
    const auto items = sample_items();
    run_bare();

    for (const sample_request& sample : requests) {
        const std::tuple<std::string, const char*, outband_handler*, int> measured[] = {
            {"06/8d", " thresholds", thresholds_floor, 1000},
            {"06/a3", " port statistics", port_statistics_floor, 1000},
            {"06/b5", " interconnect", interconnect_floor, 1000},
            {"06/b6", " certificate display", display_floor, 1},
        };
        for (const auto& [code, title, floor, batch] : measured)
            if (code == sample.code())
                benchmark::RegisterBenchmark((code + title).c_str(), compare_command, sample, floor, batch);
    }
    for (const sample_item& item : items) {
        if (item.code() == "8003/0")
            benchmark::RegisterBenchmark("8003/0 signing request", compare_item, item, signing_request_floor);
        else if (item.code() == "8003/2" && item.op == dev_info_op::set)
            benchmark::RegisterBenchmark("8003/2 chain import", compare_item, item, import_floor);
    }

    ratio_table table;
    benchmark::RunSpecifiedBenchmarks(&table);
}
