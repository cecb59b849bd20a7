#pragma once
// Analytics events as JSON lines in a file of the player's data folder, for
// engine::Services::analytics: {"time":SECONDS,"name":NAME,"parameters":{...}} a line.
//
// LogEvent never waits for the disk: it puts the line on a bounded queue that a writer thread
// appends to the file. A queue that is full drops the event (logging is fire-and-forget) and
// counts it. When the file would grow past the size cap it is renamed to the ".1" file (the
// one before it is dropped) and a fresh one begins, so the two together stay under twice the
// cap.
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services.h"

namespace platform {

class AnalyticsFile final : public engine::AnalyticsSink {
  public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr std::size_t DEFAULT_CAP_BYTES = 1 << 20;
    /// Lines waiting for the writer at most.
    static constexpr std::size_t QUEUE_LINES = 512;

    explicit AnalyticsFile(std::filesystem::path folder, std::size_t capBytes = DEFAULT_CAP_BYTES);
    /// Writes what is still queued, then stops the writer.
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    /// `parameters` is a JSON object's text.
    void LogEvent(std::string_view name, std::string_view parameters) override;
    /// Waits until every queued line has been written.
    void Flush();

    /// Events dropped because the queue was full.
    std::size_t dropped() const;
    /// The first failure to write, or empty.
    std::string problem() const;

  private:
    void WriterLoop();
    void Write(const std::string& line);
    bool Open();
    void Rotate();
    void Fail(const char* what);

    std::filesystem::path path_;
    std::size_t cap_;
    std::FILE* file_ = nullptr;  // the writer's alone
    std::size_t size_ = 0;       // bytes in the file

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> queue_;
    bool stop_ = false, writing_ = false;
    std::size_t dropped_ = 0;
    std::string problem_;
    std::thread writer_;
};

/// The analytics file of a data folder and the one rotated before it.
std::filesystem::path AnalyticsFilePath(const std::filesystem::path& folder);
std::filesystem::path RotatedAnalyticsFilePath(const std::filesystem::path& folder);

}  // namespace platform
