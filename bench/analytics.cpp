// What logging an analytics event costs the frame that logs it: the line is built and queued,
// and the writer thread appends it to the file off the frame. For comparison, the same line
// appended and flushed on the calling thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/native/analytics_file.h"

namespace {

std::filesystem::path FreshFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "beadline-bench-XXXXXX").string();
    return mkdtemp(tmpl.data()) != nullptr ? std::filesystem::path(tmpl) : std::filesystem::path();
}

constexpr const char* PARAMETERS = R"({"content_type":"Level:12"})";

void BM_LogEventOnTheFrame(benchmark::State& state) {
    const auto folder = FreshFolder();
    {
        platform::AnalyticsFile sink(folder);
        for (auto _ : state) {
            sink.LogEvent("select_content", PARAMETERS);
            // At most a handful of events a frame in play: let the writer keep up, as it does.
            if (state.iterations() % 64 == 0) {
                state.PauseTiming();
                sink.Flush();
                state.ResumeTiming();
            }
        }
        state.counters["dropped"] = static_cast<double>(sink.dropped());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogEventOnTheFrame);

void BM_AppendAndFlushOnTheFrame(benchmark::State& state) {
    const auto folder = FreshFolder();
    std::FILE* file = std::fopen((folder / "analytics.jsonl").c_str(), "ab");
    const std::string line =
        std::string(R"({"time":1766000000.000,"name":"select_content","parameters":)") +
        PARAMETERS + "}\n";
    for (auto _ : state) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    }
    std::fclose(file);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AppendAndFlushOnTheFrame);

}  // namespace

BENCHMARK_MAIN();
