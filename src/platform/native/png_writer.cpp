/*
 * Encodes a picture as PNG while its rows arrive. Open() creates the temporary file and writes the
 * signature and IHDR; WriteRows() hands the best-filtered form of each row to Deflate(), which
 * gathers compressed bytes in one fixed buffer and passes them to WriteChunk() when it fills;
 * Finish() drains the compressor, adds IEND and renames the file into place. They share state_,
 * which Fail() destroys, so code that gets false from a helper must return without touching the
 * state again.
 */
#include "platform/native/png_writer.h"

#define ZLIB_CONST
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Big-endian, as PNG stores its integers: 0x00000D05 is written as 00 00 0D 05.
void Put32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

// Returns the neighbour nearest to a + b - c, ties going to a, then b. For a = 10, b = 20, c = 12
// the estimate is 18, the distances are 8, 2 and 6, and b wins. Decoders repeat this choice, so
// the tie order must stay.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

// Everything that belongs to one open picture. It stays at one heap address from Open() on, so the
// pointers z keeps into out remain valid.
struct PngWriter::State {
    std::filesystem::path path, temp;
    std::FILE* file = nullptr;
    z_stream z{};
    bool deflating = false;
    int height = 0, rowsDone = 0;
    std::size_t bpp = 0, rowBytes = 0;
    std::vector<std::uint8_t> previous;  // the row above, unfiltered (zeros above the top row)
    // The row under each of the five filters, each led by its filter byte.
    std::vector<std::uint8_t> filtered;
    std::vector<std::uint8_t> out;  // deflate output waiting to become an IDAT chunk

    ~State() {
        if (deflating) deflateEnd(&z);
        if (file != nullptr) std::fclose(file);
    }
};

PngWriter::PngWriter() = default;

PngWriter::~PngWriter() {
    Abandon();
}

// Does nothing without an open picture, which is also the case after a successful Finish(), so the
// destructor cannot remove a finished file. The error_code overload keeps a failed removal from
// throwing.
void PngWriter::Abandon() {
    if (!state_) return;
    if (state_->file != nullptr) std::fclose(state_->file);
    state_->file = nullptr;
    std::error_code ec;
    std::filesystem::remove(state_->temp, ec);
    state_.reset();
}

// Needs a live state_. The message is built first because Abandon() destroys the path it names.
bool PngWriter::Fail(const std::string& what, std::string& error) {
    error = "cannot write " + state_->path.string() + ": " + what;
    Abandon();
    return false;
}

bool PngWriter::Open(const std::filesystem::path& path, int width, int height, Format format,
                     std::string& error) {
    Abandon();
    if (width < 1 || height < 1) {
        error = "cannot write " + path.string() + ": the picture is empty";
        return false;
    }
    auto s = std::make_unique<State>();
    s->path = path;
    // A name of our own beside the target, so that the rename cannot cross file systems; "x"
    // refuses to follow or reuse anything already there.
    s->temp = path;
    s->temp += "." + std::to_string(getpid()) + ".tmp";
    s->file = std::fopen(s->temp.c_str(), "wbx");
    // state_ is not set yet, so Fail() cannot serve here; a file already under the temporary name
    // is left alone.
    if (s->file == nullptr) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    s->height = height;
    s->bpp = format == Format::RGBA8 ? 4 : 3;
    s->rowBytes = static_cast<std::size_t>(width) * s->bpp;
    s->previous.assign(s->rowBytes, 0);
    // One filter byte plus the row, five times: 100 RGB pixels make rows of 300 bytes and a buffer
    // of 5 × 301 = 1505.
    s->filtered.resize(5 * (s->rowBytes + 1));
    s->out.resize(IDAT_BYTES);
    s->z.next_out = s->out.data();
    s->z.avail_out = static_cast<uInt>(s->out.size());
    s->deflating = deflateInit(&s->z, Z_DEFAULT_COMPRESSION) == Z_OK;
    // Handed over before the check, because Fail() reads the path from state_ and removes the file
    // through it.
    state_ = std::move(s);
    if (!state_->deflating) return Fail("cannot start the compressor", error);

    static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::fwrite(SIGNATURE, 1, sizeof SIGNATURE, state_->file) != sizeof SIGNATURE)
        return Fail(std::strerror(errno), error);
    std::uint8_t header[13];
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;                                // bits per channel
    header[9] = format == Format::RGBA8 ? 6 : 2;  // colour type: RGBA or RGB
    header[10] = header[11] = header[12] = 0;     // deflate, adaptive filters, no interlace
    return WriteChunk("IHDR", header, sizeof header, error);
}

bool PngWriter::WriteRows(const std::uint8_t* pixels, int rows, std::size_t pitch,
                          std::string& error) {
    if (!state_) {
        error = "cannot write a picture: none is open";
        return false;
    }
    State& s = *state_;
    // Comparing with the rows left avoids a sum that could overflow: at 8 of 10 rows done, a strip
    // of 3 exceeds 2 and is refused before any of it is written.
    if (rows < 0 || rows > s.height - s.rowsDone)
        return Fail("more rows than the picture's height of " + std::to_string(s.height), error);
    const std::size_t bpp = s.bpp, n = s.rowBytes, stride = n + 1;
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(r) * pitch;
        const std::uint8_t* up = s.previous.data();
        // Every filter is tried; the row keeps the one whose bytes, read as signed, sum to the
        // least in magnitude (the usual heuristic: small residues deflate best).
        std::size_t best = 0;
        // -1 means no filter has been tried yet; on equal sums the lower filter number stays.
        long bestSum = -1;
        for (std::size_t f = 0; f < 5; ++f) {
            std::uint8_t* dst = s.filtered.data() + f * stride;
            dst[0] = static_cast<std::uint8_t>(f);
            long sum = 0;
            for (std::size_t i = 0; i < n; ++i) {
                // Left, above and above-left bytes of the same channel, taken unfiltered; the
                // first pixel of a row has 0 to its left.
                const int a = i >= bpp ? row[i - bpp] : 0, b = up[i],
                          c = i >= bpp ? up[i - bpp] : 0;
                int predicted = 0;
                switch (f) {
                    case 1:
                        predicted = a;
                        break;
                    case 2:
                        predicted = b;
                        break;
                    case 3:
                        predicted = (a + b) / 2;
                        break;
                    case 4:
                        predicted = Paeth(a, b, c);
                        break;
                    default:
                        break;
                }
                // Wraps modulo 256, which a decoder undoes by adding: 3 predicted as 5 gives 254,
                // counted below as 2.
                const auto v = static_cast<std::uint8_t>(row[i] - predicted);
                dst[i + 1] = v;
                sum += v < 128 ? v : 256 - v;
            }
            if (bestSum < 0 || sum < bestSum) {
                best = f;
                bestSum = sum;
            }
        }
        if (!Deflate(s.filtered.data() + best * stride, stride, false, error)) return false;
        // The raw row is copied, since the next prediction needs unfiltered bytes and may come in
        // a later call with another buffer.
        std::memcpy(s.previous.data(), row, n);
        ++s.rowsDone;
    }
    return true;
}

bool PngWriter::Finish(std::string& error) {
    if (!state_) {
        error = "cannot write a picture: none is open";
        return false;
    }
    State& s = *state_;
    if (s.rowsDone < s.height)
        return Fail("only " + std::to_string(s.rowsDone) + " of " + std::to_string(s.height) +
                        " rows were written",
                    error);
    if (!Deflate(nullptr, 0, true, error) || !WriteChunk("IEND", nullptr, 0, error)) return false;
    // On disk before it takes the name: a crash never leaves a short file under it.
    if (std::fflush(s.file) != 0 || fsync(fileno(s.file)) != 0)
        return Fail(std::strerror(errno), error);
    const int closed = std::fclose(s.file);
    // Cleared even if fclose() failed, since Fail() must not close the stream a second time.
    s.file = nullptr;
    if (closed != 0) return Fail(std::strerror(errno), error);
    std::error_code ec;
    std::filesystem::rename(s.temp, s.path, ec);
    if (ec) return Fail(ec.message(), error);
    state_.reset();
    return true;
}

// Loops until zlib has taken the input or, with last set, has ended the stream. Until then zlib
// may hold bytes back, so a row can produce no chunk at all.
bool PngWriter::Deflate(const std::uint8_t* data, std::size_t size, bool last, std::string& error) {
    State& s = *state_;
    s.z.next_in = data;
    s.z.avail_in = static_cast<uInt>(size);
    for (;;) {
        const int rc = deflate(&s.z, last ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR) return Fail("the compressor failed", error);
        const bool done = last ? rc == Z_STREAM_END : s.z.avail_in == 0;
        // A full buffer must be emptied before the next deflate() call, which would otherwise have
        // no room. The final chunk may be short: with 30000 of 32768 bytes still free, 2768 are
        // written.
        if (s.z.avail_out == 0 || (last && done)) {
            const std::size_t ready = s.out.size() - s.z.avail_out;
            if (ready > 0 && !WriteChunk("IDAT", s.out.data(), ready, error)) return false;
            s.z.next_out = s.out.data();
            s.z.avail_out = static_cast<uInt>(s.out.size());
        }
        if (done) return true;
    }
}

// Writes length, type, data and CRC-32 in that order. IEND passes null data with size 0, hence the
// size tests.
bool PngWriter::WriteChunk(const char* type, const std::uint8_t* data, std::size_t size,
                           std::string& error) {
    State& s = *state_;
    std::uint8_t head[8];
    Put32(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    // The check covers the type and the data, not the length.
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));  // a null buffer resets it
    std::uint8_t tail[4];
    Put32(tail, static_cast<std::uint32_t>(crc));
    if (std::fwrite(head, 1, sizeof head, s.file) != sizeof head ||
        (size > 0 && std::fwrite(data, 1, size, s.file) != size) ||
        std::fwrite(tail, 1, sizeof tail, s.file) != sizeof tail)
        return Fail(std::strerror(errno), error);
    return true;
}

}  // namespace platform
