#pragma once
// A PNG file written a strip of rows at a time, so that no copy of the whole picture is ever
// held: rows are filtered and deflated as they arrive and leave as IDAT chunks of at most
// IDAT_BYTES. Eight bits per channel, RGB or RGBA, not interlaced.
//
// The picture goes to a temporary file beside `path` (same folder, name ending ".tmp") that is
// flushed to disk and renamed over `path` only by a successful Finish(). Any failure (folder
// missing or read-only, disk full, a wrong row count) removes the temporary file and leaves
// whatever was at `path` untouched; the error names the file and the cause. A writer destroyed
// before Finish() removes its temporary file too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class PngWriter {
  public:
    enum class Format { RGB8, RGBA8 };
    static constexpr std::size_t IDAT_BYTES = 32 * 1024;

    PngWriter();
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    /// Starts a `width` × `height` picture (both at least 1). False with `error` set when the
    /// temporary file cannot be created or written.
    bool Open(const std::filesystem::path& path, int width, int height, Format format,
              std::string& error);
    /// Appends `rows` rows, top to bottom; row i starts at `pixels + i * pitch` and holds
    /// width × 3 (RGB8) or width × 4 (RGBA8) bytes. False with `error` set on a write failure
    /// or when the rows run past the height; the file is then abandoned.
    bool WriteRows(const std::uint8_t* pixels, int rows, std::size_t pitch, std::string& error);
    /// Ends the picture and moves it to `path`. Fails (and abandons the file) when fewer rows
    /// than the height were written.
    bool Finish(std::string& error);

  private:
    struct State;
    bool Fail(const std::string& what, std::string& error);
    bool Deflate(const std::uint8_t* data, std::size_t size, bool last, std::string& error);
    bool WriteChunk(const char* type, const std::uint8_t* data, std::size_t size,
                    std::string& error);
    void Abandon();

    std::unique_ptr<State> state_;  // null when no picture is open
};

}  // namespace platform
