// LocalStoragePrefsBackend: the preferences store's text in the browser's localStorage, under
// one key, in the same JSON as prefs.json on the desktop. Storage that is missing, disabled
// (private mode), full or throwing never stops the game: a read that fails leaves the store in
// memory for this run (and the stored text as it is), a write that fails is reported and
// retried on the next change. Unreadable text is kept under a key of its own.
#pragma once

#include <string>

#include "engine/prefs/PrefsStore.h"

namespace engine::platform {

class LocalStoragePrefsBackend final : public PrefsBackend {
public:
    explicit LocalStoragePrefsBackend(std::string key = "ringrun.prefs") : key_(std::move(key)) {}
    std::optional<std::string> Load() override;
    std::string LoadError() const override { return loadError_; }
    bool Store(const std::string& text, std::string& error) override;
    std::string SetAside(const std::string& text) override;
    std::string Describe() const override { return "the browser's storage (" + key_ + ")"; }

private:
    std::string key_;
    std::string loadError_;
    // Unreadable text that could not be copied aside stays where it is: no write replaces it.
    bool keepStored_ = false;
};

// Browser storage calls for other keys (the analytics log): the value, or nothing with the
// reason in `error`.
std::optional<std::string> StorageGet(const std::string& key, std::string& error);
bool StorageSet(const std::string& key, const std::string& value, std::string& error);
// Appends a line to the list under `key`, keeping the newest `keep` lines.
bool StorageAppendLine(const std::string& key, const std::string& line, int keep, std::string& error);

}  // namespace engine::platform
