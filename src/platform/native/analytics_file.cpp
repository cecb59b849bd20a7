/*
 * Formats events as JSON lines on the calling thread and appends them to a file on a writer
 * thread. LogEvent puts lines on queue_; WriterLoop swaps the whole queue out and writes it with
 * the mutex released, so callers do not wait for the disk. The mutex guards the queue, the flags,
 * the drop count and the first problem, while file_ and size_ belong to the writer until it is
 * joined.
 */
#include "platform/native/analytics_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they go through unchanged, which keeps UTF-8 text whole.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::filesystem::path AnalyticsFilePath(const std::filesystem::path& folder) {
    return folder / AnalyticsFile::FILE_NAME;
}

std::filesystem::path RotatedAnalyticsFilePath(const std::filesystem::path& folder) {
    return folder / (std::string(AnalyticsFile::FILE_NAME) + ".1");
}

AnalyticsFile::AnalyticsFile(std::filesystem::path folder, std::size_t capBytes)
    : path_(AnalyticsFilePath(folder)), cap_(capBytes) {
    // Started in the body, when the members the loop uses are already constructed.
    writer_ = std::thread([this] { WriterLoop(); });
}

AnalyticsFile::~AnalyticsFile() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
    // The join above ends the writer's use of file_, so closing it here needs no lock.
    if (file_ != nullptr) std::fclose(file_);
}

void AnalyticsFile::LogEvent(std::string_view name, std::string_view parameters) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", seconds);
    std::string line = "{\"time\":";
    line += time;
    line += ",\"name\":";
    AppendJsonString(line, name);
    line += ",\"parameters\":";
    // Inserted as it stands, without escaping, so the caller must pass complete JSON.
    line += parameters.empty() ? std::string_view("{}") : parameters;
    line += "}\n";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A full queue loses the new event; the lines already waiting keep their place.
        if (queue_.size() >= QUEUE_LINES) {
            ++dropped_;
            return;
        }
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void AnalyticsFile::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the writer may have swapped the lines out and still be writing
    // them.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::size_t AnalyticsFile::dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

std::string AnalyticsFile::problem() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return problem_;
}

void AnalyticsFile::WriterLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        std::deque<std::string> batch;
        // Emptying the queue in one step gives callers its full room again while this batch is
        // written.
        batch.swap(queue_);
        writing_ = true;
        lock.unlock();
        for (const std::string& line : batch) Write(line);
        // Flushed once a batch, before writing_ is cleared, so Flush() does not return with lines
        // still in the stdio buffer.
        if (file_ != nullptr) std::fflush(file_);
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

// On the writer thread, as are Open and Rotate.
void AnalyticsFile::Write(const std::string& line) {
    if (file_ == nullptr && !Open()) return;
    // A file that would pass the cap (or passed a smaller cap of an earlier run) rotates.
    if (size_ > 0 && size_ + line.size() > cap_) {
        // With a cap of 100 and 80 bytes in the file, a line of 20 still fits and one of 30
        // rotates. An empty file takes a line longer than the cap, since rotating would not help.
        Rotate();
        if (!Open()) return;
    }
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) {
        Fail("write");
        return;
    }
    size_ += line.size();
}

bool AnalyticsFile::Open() {
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr) {
        Fail("write");
        return false;
    }
    // Append mode does not promise a starting position at the end, so it is sought before the size
    // left by an earlier run is read.
    std::fseek(file_, 0, SEEK_END);
    const long at = std::ftell(file_);
    size_ = at > 0 ? static_cast<std::size_t>(at) : 0;
    return true;
}

void AnalyticsFile::Rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(path_, path_.string() + ".1", ec);
    if (ec) {
        // The filesystem library reports through ec, while Fail reads errno.
        errno = ec.value();
        Fail("rotate");
    }
}

void AnalyticsFile::Fail(const char* what) {
    // Copied first, because taking the lock or building the string may change errno.
    const int error = errno;
    std::lock_guard<std::mutex> lock(mutex_);
    if (problem_.empty())
        problem_ = path_.string() + ": cannot " + what + ": " + std::strerror(error);
}

}  // namespace platform
