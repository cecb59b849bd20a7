/*
 * Supplies the default backends a World starts with: a preference map held in memory, audio and
 * analytics that ignore their calls, and an app host that just remembers a quit request. The
 * Services constructor makes fresh instances, so two sets share no preferences unless a slot is
 * replaced. The map holds each value under its own type, and keeps encrypted records as plain
 * bytes until their text is asked for.
 */
#include "engine/services.h"

#include <map>
#include <variant>

namespace engine {
namespace {

class MemoryPreferences final : public PreferenceBackend {
  public:
    bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
    std::optional<int> GetInt(std::string_view key) const override { return Get<int>(key); }
    std::optional<float> GetFloat(std::string_view key) const override { return Get<float>(key); }
    // Runs the stored seal on the first read of an unsealed record and keeps the text in its
    // place, so later reads return the same string and UnsealedRecord then finds nothing for the
    // key.
    std::optional<std::string> GetString(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        if (auto* r = std::get_if<Unsealed>(&it->second)) it->second = r->seal();
        return Get<std::string>(key);
    }
    void SetInt(std::string_view key, int v) override { values_[std::string(key)] = v; }
    void SetFloat(std::string_view key, float v) override { values_[std::string(key)] = v; }
    void SetString(std::string_view key, std::string_view v) override {
        values_[std::string(key)] = std::string(v);
    }
    void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }
    void DeleteAll() override { values_.clear(); }
    void Flush() override {}

    bool sealsAtOnce() const override { return false; }
    // Copies seal without calling it. It may run much later, or not at all if the key is
    // overwritten or deleted first, so what it captures by reference must live as long as the
    // entry.
    void SetRecord(std::string_view key, std::vector<std::uint8_t> plain,
                   const std::function<std::string()>& seal) override {
        values_[std::string(key)] = Unsealed{std::move(plain), seal};
    }
    std::optional<std::vector<std::uint8_t>> UnsealedRecord(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        if (const auto* r = std::get_if<Unsealed>(&it->second)) return r->plain;
        return std::nullopt;
    }

  private:
    struct Unsealed {
        std::vector<std::uint8_t> plain;
        std::function<std::string()> seal;
    };
    using Value = std::variant<int, float, std::string, Unsealed>;

    // The type must match exactly, with no conversion: after SetInt of 3, GetInt gives 3 while
    // GetFloat and GetString give nothing, though HasKey is true.
    template <class T>
    std::optional<T> Get(std::string_view key) const {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }
    // Mutable: reading an unsealed record's text seals it in place.
    mutable std::map<std::string, Value, std::less<>> values_;
};

class NullAudio final : public AudioDevice {
  public:
    void PlayOneShot(std::string_view, float) override {}
    void Play(int, std::string_view, bool, float) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetMuted(int, bool) override {}
};

class NullAnalytics final : public AnalyticsSink {
  public:
    void LogEvent(std::string_view, std::string_view) override {}
};

class HeadlessApp final : public AppHost {
  public:
    void OpenUrl(std::string_view) override {}
    void Quit() override { quit_ = true; }
    void KeepScreenAwake(bool) override {}
    bool quitRequested() const override { return quit_; }

  private:
    bool quit_ = false;
};

}  // namespace

std::shared_ptr<PreferenceBackend> MakeMemoryPreferences() {
    return std::make_shared<MemoryPreferences>();
}

// Leaves render and ads null, so code using those two slots has to test them first.
Services::Services()
    : prefs(MakeMemoryPreferences()),
      audio(std::make_shared<NullAudio>()),
      analytics(std::make_shared<NullAnalytics>()),
      app(std::make_shared<HeadlessApp>()),
      assets(std::make_shared<MemoryAssetSource>()),
      clock(std::make_shared<ManualClock>()) {}

}  // namespace engine
