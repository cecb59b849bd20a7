// What logging an analytics event costs the frame that logs it: the line is built and queued,
// and the writer thread appends it to the file off the frame. For comparison, the same line
// appended and flushed on the calling thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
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

// Only the call is timed; the writer then catches up untimed, as it does between frames in play
// (a level logs one event as it starts).
void BM_LogEventOnTheFrame(benchmark::State& state) {
    const auto folder = FreshFolder();
    {
        platform::AnalyticsFile sink(folder);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            sink.LogEvent("select_content", PARAMETERS);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            sink.Flush();
        }
        state.counters["dropped"] = static_cast<double>(sink.dropped());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogEventOnTheFrame)->UseManualTime();

// A burst far beyond play: 10,000 events with no pause for the writer (full-queue drops count).
void BM_LogEventBurst(benchmark::State& state) {
    const auto folder = FreshFolder();
    {
        platform::AnalyticsFile sink(folder);
        for (auto _ : state) sink.LogEvent("select_content", PARAMETERS);
        state.counters["dropped"] = static_cast<double>(sink.dropped());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogEventBurst)->Iterations(10000);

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
