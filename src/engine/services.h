#pragma once
// The interfaces that platform backends implement, and the set a World runs with. Every slot
// starts with a null or in-memory implementation, so a World in a test needs no platform at all.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"
#include "engine/types.h"

namespace engine {

class World;

/// Key-value preferences by name. Values written become durable at Flush (one transaction).
class PreferenceBackend {
  public:
    virtual ~PreferenceBackend() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Flush() = 0;

    /// Stores an encrypted record holding `plain`, whose stored text `seal` makes. Sealing costs a
    /// key derivation the first time a name is written, so a store whose text nobody outside the
    /// process reads (the in-memory one) may keep `plain` and seal on the first GetString of the
    /// key; a store on disk seals at once.
    virtual void SetRecord(std::string_view key, std::vector<std::uint8_t> plain,
                           const std::function<std::string()>& seal) {
        (void)plain;
        SetString(key, seal());
    }
    /// Whether SetRecord seals at once (so a key derived ahead spares the write its derivation).
    virtual bool sealsAtOnce() const { return true; }
    /// What a record SetRecord kept unsealed holds; none for any other entry.
    virtual std::optional<std::vector<std::uint8_t>> UnsealedRecord(std::string_view key) const {
        (void)key;
        return std::nullopt;
    }
};

/// Plays sound clips by name. A "source" is a channel for looping or stoppable sounds.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void PlayOneShot(std::string_view clip, float volume) = 0;
    virtual void Play(int source, std::string_view clip, bool loop, float volume) = 0;
    virtual void Stop(int source) = 0;
    virtual void SetVolume(int source, float volume) = 0;
    virtual void SetMuted(int source, bool muted) = 0;
};

/// Draws a world's scene; called at the render stage.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void Render(World& world) = 0;
};

/// Analytics: log an event with string parameters.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(std::string_view name, std::string_view parameters) = 0;
};

/// The application itself: opening addresses, quitting, keeping the screen awake.
class AppHost {
  public:
    virtual ~AppHost() = default;
    virtual void OpenUrl(std::string_view url) = 0;
    virtual void Quit() = 0;
    virtual void KeepScreenAwake(bool on) = 0;
    virtual bool quitRequested() const = 0;
};

/// Calendar time, for the few rules that span sessions (the rate prompt's "1800 s since the
/// player declined"). Game time stays the World's; nothing that must replay reads this.
class Clock {
  public:
    virtual ~Clock() = default;
    /// Seconds since 1970-01-01 00:00 in local time.
    virtual double LocalSeconds() const = 0;
};

/// A clock that stands still until set: the default, so headless runs stay reproducible.
class ManualClock final : public Clock {
  public:
    double LocalSeconds() const override { return seconds; }
    double seconds = 1767225600.0;  // 2026-01-01 00:00
};

class AdsSdk;  // declared with the advertisement services

/// The backends a World uses. Replace a slot before the first step.
struct Services {
    Services();
    std::shared_ptr<PreferenceBackend> prefs;
    std::shared_ptr<AudioDevice> audio;
    std::shared_ptr<RenderBackend> render;  // may stay null: nothing is drawn
    std::shared_ptr<AnalyticsSink> analytics;
    std::shared_ptr<AppHost> app;
    std::shared_ptr<AdsSdk> ads;          // null until the advertisement services exist
    std::shared_ptr<AssetSource> assets;  // named text assets (level configurations, …)
    std::shared_ptr<Clock> clock;         // a ManualClock unless a front end installs the real one
};

/// In-memory preferences (tests, headless runs without a data folder).
std::shared_ptr<PreferenceBackend> MakeMemoryPreferences();

}  // namespace engine
