/*
 * Feeds rows of pixels to a PNG writer and checks what ends up in the folder. One test writes
 * pictures strip by strip through Open, WriteRows and Finish, then decodes the file and compares
 * the pixels. The other makes those calls fail in several ways and checks that the folder still
 * holds one file with its old bytes. A child process is used where a limit has to be put on the
 * whole process.
 */
#include "platform/native/png_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/png_reader.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

using platform::PngWriter;
using testing_support::ReadPng;
using testing_support::TempDir;

namespace {

// Sorted because directory iteration has no defined order. A leftover temporary file shows up as
// an extra name.
std::vector<std::string> FolderContents(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string, so a lost picture fails the comparison
// with its old text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Writes `pixels` (tightly packed rows) in strips of `strip` rows, each strip laid out with a
/// few bytes of padding after every row, as a renderer's read-back buffer may have.
bool WriteInStrips(const std::filesystem::path& file, int w, int h, PngWriter::Format format,
                   const std::vector<std::uint8_t>& pixels, int strip, std::string& error) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(w) * (format == PngWriter::Format::RGBA8 ? 4 : 3);
    // A 37-pixel RGBA row takes 148 bytes, so its rows start 153 bytes apart.
    const std::size_t pitch = rowBytes + 5;
    PngWriter png;
    if (!png.Open(file, w, h, format, error)) return false;
    // The filler makes padding visible: if the writer took bytes past the end of a row, 0xEE would
    // turn up in the decoded picture. One buffer serves all strips, so WriteRows must be done with
    // the data when it returns.
    std::vector<std::uint8_t> buffer(pitch * static_cast<std::size_t>(strip), 0xEE);
    for (int y = 0; y < h; y += strip) {
        // The last strip may be short: 23 rows in strips of 5 go out as 5, 5, 5, 5 and 3, and 11
        // rows in strips of 32 as a single strip of 11.
        const int rows = std::min(strip, h - y);
        for (int r = 0; r < rows; ++r)
            std::copy_n(&pixels[static_cast<std::size_t>(y + r) * rowBytes], rowBytes,
                        &buffer[static_cast<std::size_t>(r) * pitch]);
        if (!png.WriteRows(buffer.data(), rows, pitch, error)) return false;
    }
    return png.Finish(error);
}

}  // namespace

// Flat runs, gradients and noise, so that rows take different filters; the noisy
// picture is too big for one IDAT chunk.
TEST(PngWriter, StripsReadBackAsTheSamePicture) {
    struct Case {
        int w, h, strip;
        PngWriter::Format format;
        bool noise;
    };
    const Case cases[] = {
        {37, 23, 5, PngWriter::Format::RGBA8, false},
        {19, 11, 32, PngWriter::Format::RGB8, false},
        {1, 1, 1, PngWriter::Format::RGBA8, false},
        {160, 120, 32, PngWriter::Format::RGBA8, true},
    };
    TempDir dir;
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const int channels = c.format == PngWriter::Format::RGBA8 ? 4 : 3;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.w * c.h * channels));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                for (int k = 0; k < channels; ++k) {
                    // Without noise the values fit a byte at these sizes: x * 7 reaches 252 at x =
                    // 36 and y * 11 reaches 242 at y = 22. The third channel is a checkerboard of
                    // 4 by 3 cells holding 0 or 200. Pixel (5, 2) becomes 35, 22, 200, 250.
                    const int v = c.noise  ? static_cast<int>(random() & 0xFF)
                                  : k == 0 ? x * 7
                                  : k == 1 ? y * 11
                                  : k == 2 ? (x / 4 + y / 3) % 2 * 200
                                           : 255 - x;
                    pixels[static_cast<std::size_t>((y * c.w + x) * channels + k)] =
                        static_cast<std::uint8_t>(v);
                }
        const auto file = dir.path() / "shot.png";
        {
            // The inner scope closes the stream, so the old text is on disk before the writer
            // starts.
            std::ofstream old(file);
            old << "an older picture";  // replaced whole
        }
        std::string error;
        ASSERT_TRUE(WriteInStrips(file, c.w, c.h, c.format, pixels, c.strip, error)) << error;
        EXPECT_EQ(FolderContents(dir.path()), std::vector<std::string>{"shot.png"});

        const auto img = ReadPng(file.string());
        // Stops here if decoding failed, before the chunk list is used.
        ASSERT_EQ(img.error, "");
        EXPECT_EQ(img.width, c.w);
        EXPECT_EQ(img.height, c.h);
        EXPECT_EQ(img.channels, channels);
        EXPECT_EQ(img.chunks.front(), "IHDR");
        // 160 * 120 * 4 is 76,800 random bytes, which deflate can hardly shrink.
        if (c.noise) {
            EXPECT_GT(std::count(img.chunks.begin(), img.chunks.end(), "IDAT"), 1);
        }
        EXPECT_EQ(img.pixels, pixels);
    }
}

// Whatever fails, the error names the file, no temporary file stays behind and a picture
// already at the path is left as it was.
TEST(PngWriter, FailureNamesTheFileAndLeavesNothingBehind) {
    const std::vector<std::uint8_t> row(64 * 4, 128);
    TempDir dir;
    const auto file = dir.path() / "shot.png";
    {
        std::ofstream old(file);
        old << "an older picture";
    }
    // Kept apart from expectUntouched for the cases that have no error text to look at.
    const auto expectLeftAsItWas = [&] {
        EXPECT_EQ(FolderContents(dir.path()), std::vector<std::string>{"shot.png"});
        EXPECT_EQ(ReadAll(file), "an older picture");
    };
    const auto expectUntouched = [&](const std::string& error) {
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        expectLeftAsItWas();
    };

    {
        SCOPED_TRACE("missing folder");
        const auto missing = dir.path() / "no-such-folder" / "shot.png";
        PngWriter png;
        std::string error;
        EXPECT_FALSE(png.Open(missing, 64, 4, PngWriter::Format::RGBA8, error));
        EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
        EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    }
    {
        SCOPED_TRACE("too few rows");
        PngWriter png;
        std::string error;
        ASSERT_TRUE(png.Open(file, 64, 4, PngWriter::Format::RGBA8, error)) << error;
        ASSERT_TRUE(png.WriteRows(row.data(), 1, row.size(), error)) << error;
        // One row of four was written. The folder is checked while png is still alive, so the
        // cleanup has to happen in Finish and cannot wait for the destructor.
        EXPECT_FALSE(png.Finish(error));
        expectUntouched(error);
    }
    {
        SCOPED_TRACE("too many rows");
        PngWriter png;
        std::string error;
        ASSERT_TRUE(png.Open(file, 64, 1, PngWriter::Format::RGBA8, error)) << error;
        // Two rows are offered to a picture of one. The refusal must clean up at once, and a later
        // Finish must fail too instead of putting a picture in place.
        EXPECT_FALSE(png.WriteRows(row.data(), 2, 0, error));
        expectUntouched(error);
        EXPECT_FALSE(png.Finish(error));
    }
    {
        SCOPED_TRACE("abandoned before Finish");
        std::string error;
        {
            // The inner scope destroys the writer before the check, so here it is the destructor
            // that has to drop the unfinished file.
            PngWriter png;
            ASSERT_TRUE(png.Open(file, 64, 4, PngWriter::Format::RGBA8, error)) << error;
            ASSERT_TRUE(png.WriteRows(row.data(), 1, row.size(), error)) << error;
        }
        expectLeftAsItWas();
    }
    {
        SCOPED_TRACE("read-only folder");
        // Root is not bound by permission bits, so the folder refuses new files only to an
        // unprivileged user.
        testing_support::RunUnprivileged(dir.path(), [&] {
            // Read and execute still allow listing the folder and reading the old picture, which
            // expectUntouched needs.
            std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
            PngWriter png;
            std::string error;
            EXPECT_FALSE(png.Open(file, 64, 4, PngWriter::Format::RGBA8, error));
            EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
            expectUntouched(error);
        });
        // The next case must be able to create files here again, or it would fail for the wrong
        // reason.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    }
    {
        SCOPED_TRACE("full disk");
        // The size limit and the ignored signal last for the life of a process, so a child takes
        // them and the remaining tests run without them.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A file-size limit stands in for a full disk: writes past it fail.
            signal(SIGXFSZ, SIG_IGN);
            // 16 KiB against 262,144 bytes of noise. With SIGXFSZ ignored, a write past the limit
            // returns an error instead of killing the child.
            const rlimit limit{16 * 1024, 16 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::mt19937 random(3);
            std::vector<std::uint8_t> noise(256 * 4 * 256);
            for (auto& b : noise) b = static_cast<std::uint8_t>(random());
            PngWriter png;
            std::string error;
            // Buffering may delay the failure to a later call, so whichever of the three fails
            // first ends the chain and leaves its message in error.
            const bool ok = png.Open(file, 256, 256, PngWriter::Format::RGBA8, error) &&
                            png.WriteRows(noise.data(), 256, 256 * 4, error) && png.Finish(error);
            expectUntouched(error);
            // Expectations that fail in the child are unknown to the parent, so the exit code
            // carries them. _exit also skips destructors, among them the one of the TempDir the
            // parent still uses.
            _exit(!ok && !::testing::Test::HasFailure() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The exit code has a meaning only if the child ended by itself; a crash stops the test
        // here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed (see above)";
        expectLeftAsItWas();
    }
}
