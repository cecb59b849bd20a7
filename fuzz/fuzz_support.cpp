/*
 * Sets up the process, passes an input to readers through one reused file, and turns failure into
 * an abort, including a failure to write that file.
 */
#include "fuzz_support.h"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "platform/native/mbedtls_crypto.h"

namespace fuzz {

void Init() {
    // The static's initialiser runs on the first call only, so targets can call this for every
    // input.
    static const bool done = [] {
        platform::InstallMbedTlsCrypto();
        engine::Log().set_level(spdlog::level::off);
        return true;
    }();
    (void)done;
}

const std::string& WriteScratch(const std::uint8_t* data, std::size_t size) {
    // The process id keeps parallel fuzzers from overwriting each other's input.
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("beadline-fuzz-" + std::to_string(getpid()) + ".input"))
                                        .string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Fail("cannot write the scratch file " + path);
    return path;
}

void Fail(const std::string& why) {
    // Through the sanitizers' report channel: libFuzzer's -close_fd_mask closes our stderr.
    __sanitizer_report_error_summary(("invariant broken: " + why).c_str());
    std::abort();
}

}  // namespace fuzz
