#include "engine/prefs/PrefsStore.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> FilePrefsBackend::Load() {
    loadError_.clear();
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (fs::exists(file_, ec)) loadError_ = "cannot open " + file_.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FilePrefsBackend::Store(const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    const fs::path temporary = file_.string() + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = "cannot write " + temporary.string();
        return false;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
#if defined(__unix__) || defined(__APPLE__)
    if (written) ::fsync(::fileno(out));
#endif
    if (std::fclose(out) != 0 || !written) {
        fs::remove(temporary, ec);
        error = "cannot write " + temporary.string();
        return false;
    }
    fs::rename(temporary, file_, ec);
    if (ec) {
        error = "cannot replace " + file_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::string FilePrefsBackend::SetAside(const std::string& text) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    fs::path aside = file_.string() + ".unreadable-" + stamp;
    for (int n = 2; fs::exists(aside); ++n)
        aside = file_.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
    std::ofstream(aside, std::ios::binary) << text;
    return aside.string();
}

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
    const std::optional<std::string> text = backend_->Load();
    if (!text) {
        if (const std::string error = backend_->LoadError(); !error.empty()) {
            readOnly_ = true;
            Debug::LogWarning("the preferences could not be read (" + error +
                              "); this run keeps its changes in memory and leaves the file as it is");
        }
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        data_ = std::move(parsed);
        return;
    }
    const std::string aside = backend_->SetAside(*text);
    Debug::LogWarning("the preferences in " + backend_->Describe() +
                      " could not be read (not a JSON object); they were kept as " + aside +
                      " and the game starts with fresh preferences");
}

PrefsStore::~PrefsStore() = default;

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = data_.find(key);
    return it != data_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    data_[std::string(key)] = std::string(value);
    Write();
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    auto it = data_.find(key);
    return it != data_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    data_[std::string(key)] = value;
    Write();
}

bool PrefsStore::HasKey(std::string_view key) const {
    return data_.contains(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (data_.erase(std::string(key)) > 0) Write();
}

void PrefsStore::Save() {
    Write();
}

void PrefsStore::Write() {
    if (!backend_ || readOnly_) return;
    std::string error;
    // Text that is not UTF-8 is written with replacement characters rather than throwing, so
    // one bad value never stops every later save.
    const std::string text = data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (backend_->Store(text, error)) {
        writeFailed_ = false;
    } else if (!writeFailed_) {
        // Once per run of failures: the values stay in memory and the next change retries.
        writeFailed_ = true;
        Debug::LogWarning("the preferences could not be saved: " + error);
    }
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return World::Current().Prefs().GetString(key, fallback);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    World::Current().Prefs().SetString(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return World::Current().Prefs().GetInt(key, fallback);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    World::Current().Prefs().SetInt(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return World::Current().Prefs().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    World::Current().Prefs().DeleteKey(key);
}
void PlayerPrefs::Save() {
    World::Current().Prefs().Save();
}

fs::path ResolveDataDir(const std::string& flag) {
    if (!flag.empty()) return flag;
    if (const char* dir = std::getenv("RINGRUN_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ringrun";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/ringrun";
    return fs::path(".ringrun");
}

}  // namespace engine
