// A stored preference entry, read back by every typed getter. The first byte picks what the rest
// is: the stored record itself (Base64 of the cipher text, as a damaged or foreign store holds
// it), or the text inside a well-formed record (as a tampered but re-encrypted store holds it).
// A well-formed record must give back exactly the text it was made from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/crypto.h"
#include "engine/world.h"
#include "fuzz_support.h"
#include "shell/c_player_prefs.h"

using beadline::CPlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    if (size == 0) return 0;
    static engine::World world;  // one store, one cipher cache for the process
    engine::PreferenceBackend& store = *world.services().prefs;
    const std::string key = "fuzz_entry";
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool wellFormed = (data[0] & 1) != 0;
    store.SetString(key, wellFormed ? CPlayerPrefs::EncryptRecord(key, rest) : rest);

    const std::optional<std::string> text = CPlayerPrefs::ReadText(key);
    (void)CPlayerPrefs::GetInt(key, 7);
    (void)CPlayerPrefs::GetLong(key, 7);
    (void)CPlayerPrefs::GetFloat(key, 7.0f);
    (void)CPlayerPrefs::GetDouble(key, 7.0);
    (void)CPlayerPrefs::GetBool(key, true);
    (void)CPlayerPrefs::GetString(key, "default");
    if (wellFormed) {
        // The record holds the text as UTF-16, malformed UTF-8 turned into U+FFFD on the way in.
        const auto stored = engine::Utf16LeToUtf8(engine::Utf8ToUtf16Le(rest));
        if (!stored || text != stored) fuzz::Fail("a record read back other than written");
    }
    store.DeleteKey(key);
    return 0;
}
