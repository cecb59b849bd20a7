/*
 * Adds a sink writing to a string stream to the shared logger, then removes that same sink on
 * destruction, leaving the others in place.
 */
#pragma once
// Captures the development log's lines for the life of the object.
#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/log.h"

namespace testing_support {

class LogCapture {
  public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(out_)) {
        // Keeps only the message, without time or level.
        sink_->set_pattern("%v");
        engine::Log().sinks().push_back(sink_);
    }
    ~LogCapture() {
        auto& sinks = engine::Log().sinks();
        for (auto it = sinks.begin(); it != sinks.end(); ++it)
            if (*it == sink_) {
                sinks.erase(it);
                break;
            }
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::string text() const { return out_.str(); }
    int lines() const {
        int n = 0;
        for (char c : out_.str()) n += c == '\n';
        return n;
    }

  private:
    // Declared before the sink, which writes through a reference to it, so it is built first and
    // destroyed last.
    std::ostringstream out_;
    std::shared_ptr<spdlog::sinks::ostream_sink_st> sink_;
};

}  // namespace testing_support
