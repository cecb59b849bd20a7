#pragma once
// The player's preference store as the game's front ends use it, telling the play trace what it
// saved: after every flush that reached the file, a "saved" line with the flush's number and
// every entry the file now holds (stored values, encrypted records as stored). A line can only
// follow its flush, so anything a trace shows as saved must be in the file, even when the process
// is killed the moment after; scripts/killtest checks exactly that.
#include <memory>

#include "engine/services.h"
#include "platform/native/sqlite_preferences.h"

namespace app {

class TracedStore final : public engine::PreferenceBackend {
  public:
    explicit TracedStore(std::shared_ptr<platform::SqlitePreferences> store);
    /// Saves what is still buffered, as the store would, and says so.
    ~TracedStore() override;

    bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
    std::optional<int> GetInt(std::string_view key) const override { return store_->GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const override {
        return store_->GetFloat(key);
    }
    std::optional<std::string> GetString(std::string_view key) const override {
        return store_->GetString(key);
    }
    void SetInt(std::string_view key, int value) override { store_->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { store_->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        store_->SetString(key, value);
    }
    void DeleteKey(std::string_view key) override { store_->DeleteKey(key); }
    void DeleteAll() override { store_->DeleteAll(); }
    void Flush() override;

    const platform::SqlitePreferences& store() const { return *store_; }

  private:
    std::shared_ptr<platform::SqlitePreferences> store_;
    int flushes_ = 0;  // flushes that reached the file
};

}  // namespace app
