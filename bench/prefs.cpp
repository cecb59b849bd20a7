// Preference store costs: the first read of a key (key derivation) against later reads and
// writes (cached cipher), and opening a store of 1,000 entries.
#include <benchmark/benchmark.h>
#include <spdlog/fmt/fmt.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/crypto.h"
#include "engine/world.h"
#include "platform/native/mbedtls_crypto.h"
#include "platform/native/sqlite_preferences.h"
#include "shell/c_player_prefs.h"

using beadline::CPlayerPrefs;

namespace {

std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A record made with the primitives directly, so that the game's cipher cache never sees the
// key before the measured read.
std::string RecordMadeElsewhere(const std::string& key, std::string_view text) {
    engine::Crypto& c = engine::GetCrypto();
    std::string password;
    // The password is the digest as lowercase hex, two digits a byte, so 0x0a gives "0a" and 16
    // bytes give 32 characters.
    for (std::uint8_t b : c.Md5(Bytes(fmt::format("{}{}", key, CPlayerPrefs::salt))))
        password += fmt::format("{:02x}", b);
    // One derivation gives 48 bytes: the first 32 are the AES-256 key, the last 16 the IV.
    const engine::Bytes m = c.Pbkdf2HmacSha1(Bytes(password), CPlayerPrefs::KDF_SALT, 1000, 48);
    auto cipher = c.MakeAes256Cbc(std::span<const std::uint8_t, 32>(m.data(), 32),
                                  std::span<const std::uint8_t, 16>(m.data() + 32, 16));
    // The plaintext is UTF-16LE, so "12345" is 10 bytes before encryption.
    return c.Base64Encode(cipher->Encrypt(engine::Utf8ToUtf16Le(text)));
}

void BM_FirstReadDerivesTheKey(benchmark::State& state) {
    engine::World world;
    // Static because the library may call this function several times while it settles the
    // iteration count; restarting at 0 would reuse keys whose ciphers are already cached.
    static int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string key = "first_read_" + std::to_string(next++);
        // Stored through the preference service, not CPlayerPrefs, so that deriving the key is
        // left to the timed GetInt.
        world.services().prefs->SetString(key, RecordMadeElsewhere(key, "12345"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(CPlayerPrefs::GetInt(key));
    }
}
BENCHMARK(BM_FirstReadDerivesTheKey)->Unit(benchmark::kMicrosecond);

void BM_LaterReadUsesTheCachedCipher(benchmark::State& state) {
    engine::World world;
    // This write pays for the key derivation, so the loop starts with the cipher cached.
    CPlayerPrefs::SetInt("cached_read", 12345);
    for (auto _ : state) benchmark::DoNotOptimize(CPlayerPrefs::GetInt("cached_read"));
}
BENCHMARK(BM_LaterReadUsesTheCachedCipher)->Unit(benchmark::kMicrosecond);

void BM_LaterWriteUsesTheCachedCipher(benchmark::State& state) {
    engine::World world;
    CPlayerPrefs::SetInt("cached_write", 0);
    // Counts up so that each write stores a value different from the last.
    int v = 0;
    for (auto _ : state) CPlayerPrefs::SetInt("cached_write", ++v);
}
BENCHMARK(BM_LaterWriteUsesTheCachedCipher)->Unit(benchmark::kMicrosecond);

void BM_OpenStoreOf1000Entries(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, so the template must be a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "beadline-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    {
        // This block drops the filling world and its store before the timed opens begin.
        engine::World world;
        auto store =
            std::shared_ptr<platform::SqlitePreferences>(platform::SqlitePreferences::Open(dir));
        world.services().prefs = store;
        for (int i = 0; i < 1000; ++i)
            CPlayerPrefs::SetInt("num_star_level_" + std::to_string(i), i % 4);
        CPlayerPrefs::Save();
    }
    for (auto _ : state) {
        auto store = platform::SqlitePreferences::Open(dir);
        benchmark::DoNotOptimize(store->Names().size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenStoreOf1000Entries)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the benchmarks run: both CPlayerPrefs and RecordMadeElsewhere need the
    // installed primitives.
    platform::InstallMbedTlsCrypto();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
