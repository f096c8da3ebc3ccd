/*
 * Reads and writes text in the browser's storage through C functions the page supplies, and builds
 * the preferences backend on top of them. Each call lends the page a buffer for its reason, and
 * the wrappers turn that into an error string. If an unreadable save cannot be copied aside, a
 * flag set in SetAside makes later Store calls refuse, so the only copy survives.
 */
#include "engine/platform/web/LocalStoragePrefsBackend.h"

#include <cstdlib>
#include <ctime>

extern "C" {
char* ringrun_web_storage_get(const char* key, char* error, int errorSize);
int ringrun_web_storage_set(const char* key, const char* value, char* error, int errorSize);
int ringrun_web_storage_append(const char* key, const char* line, int keep, char* error, int errorSize);
}

namespace engine::platform {
namespace {
constexpr int kErrorSize = 256;
}

std::optional<std::string> StorageGet(const std::string& key, std::string& error) {
    char reason[kErrorSize] = {};
    // The page hands back a malloc'd text that this side owns and must free. Null gives nothing;
    // only `error` then tells a missing key (empty) from a failed read.
    char* value = ringrun_web_storage_get(key.c_str(), reason, kErrorSize);
    error = reason;
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

bool StorageSet(const std::string& key, const std::string& value, std::string& error) {
    char reason[kErrorSize] = {};
    if (ringrun_web_storage_set(key.c_str(), value.c_str(), reason, kErrorSize) == 0) return true;
    error = reason;
    return false;
}

bool StorageAppendLine(const std::string& key, const std::string& line, int keep, std::string& error) {
    char reason[kErrorSize] = {};
    if (ringrun_web_storage_append(key.c_str(), line.c_str(), keep, reason, kErrorSize) == 0) return true;
    error = reason;
    return false;
}

std::optional<std::string> LocalStoragePrefsBackend::Load() {
    std::string error;
    std::optional<std::string> text = StorageGet(key_, error);
    loadError_ = error.empty() ? std::string() : "the browser's storage cannot be read: " + error;
    return text;
}

bool LocalStoragePrefsBackend::Store(const std::string& text, std::string& error) {
    // Checked before the storage is touched: a write under key_ would replace the text that
    // SetAside could not copy.
    if (keepStored_) {
        error = "the unreadable save could not be kept aside, so it is not overwritten";
        return false;
    }
    if (StorageSet(key_, text, error)) return true;
    error = "the browser's storage refused the save (" + error + ")";
    return false;
}

std::string LocalStoragePrefsBackend::SetAside(const std::string& text) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    const std::string aside = key_ + ".unreadable-" + stamp;
    std::string error;
    if (!StorageSet(aside, text, error)) {
        keepStored_ = true;
        // The result is not empty even though the copy failed, so the store does not treat it as
        // "nowhere to keep it"; the protection comes from keepStored_.
        return key_ + " (it stays there: a copy was refused, " + error + ")";
    }
    return aside;
}

}  // namespace engine::platform
