// The preferences store: text and integer values by key, kept as one JSON object
// ({"Data": "<text>", "AH_GA_Level": 3}). Every change is written through to the backend at
// once; the file backend writes atomically (temporary file, flush, rename), so a crash never
// leaves a half-written store. A store that cannot be read is moved aside, never overwritten.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Where the store's text lives.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    // The stored text, or nothing when there is none yet (or it cannot be read: see LoadError).
    virtual std::optional<std::string> Load() = 0;
    // Why the last Load found stored text it could not read (empty: there was none).
    virtual std::string LoadError() const { return {}; }
    // Replaces the stored text; false (with a reason) when it could not be written.
    virtual bool Store(const std::string& text, std::string& error) = 0;
    // Keeps unreadable text out of the way so nothing is lost; returns where it went, or
    // empty when it could not be kept (the store then leaves the original untouched).
    virtual std::string SetAside(const std::string& text) = 0;
    virtual std::string Describe() const = 0;
};

// <dir>/prefs.json. Each write goes to a temporary file of its own and is renamed over the
// store, so copies of the game sharing the folder each put whole stores in place and the last
// writer wins; temporary files of copies that died are removed at the next start.
class FilePrefsBackend final : public PrefsBackend {
public:
    explicit FilePrefsBackend(std::filesystem::path file) : file_(std::move(file)) {}
    std::optional<std::string> Load() override;
    std::string LoadError() const override { return loadError_; }
    bool Store(const std::string& text, std::string& error) override;
    std::string SetAside(const std::string& text) override;
    std::string Describe() const override { return file_.string(); }

private:
    std::filesystem::path file_;
    std::string loadError_;
};

class PrefsStore {
public:
    // A store that keeps its values in memory only.
    PrefsStore();
    // Reads the backend's text; unreadable text is set aside with a warning in the log.
    explicit PrefsStore(std::unique_ptr<PrefsBackend> backend);
    ~PrefsStore();

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Writes now (changes are already written through; this retries a failed write).
    void Save();

    // The whole store as JSON.
    const nlohmann::json& Content() const { return data_; }

private:
    void Write();
    // Before `key` is overwritten: a value there that is not `expected` ("text" or "a whole
    // number") is kept under "<key>.unreadable", with a warning.
    void KeepUnreadable(std::string_view key, const char* expected);

    std::unique_ptr<PrefsBackend> backend_;
    nlohmann::json data_ = nlohmann::json::object();
    bool writeFailed_ = false;
    // The stored text exists but could not be read: never overwrite it.
    bool readOnly_ = false;
};

// The current world's store, for game code.
class PlayerPrefs {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();
};

// The folder for saves: `flag` if given, else $RINGRUN_DATA_DIR, else $XDG_DATA_HOME/ringrun,
// else ~/.local/share/ringrun.
std::filesystem::path ResolveDataDir(const std::string& flag);

}  // namespace engine
