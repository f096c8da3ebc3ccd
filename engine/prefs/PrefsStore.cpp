/*
 * Keeps the preferences as one JSON object in memory and writes the whole of it through a backend
 * after a change. The constructor loads the text once; what it cannot use is set aside, and if
 * that fails too, or the read itself failed, the store turns read-only and Write does nothing.
 * Setters first keep an old value of the wrong type under another key, then assign and write. The
 * file backend replaces its file by renaming a finished temporary over it. PlayerPrefs forwards to
 * the current world's store.
 */
#include "engine/prefs/PrefsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/JsonDepth.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#define RINGRUN_POSIX_FILES 1
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// Each write goes through a temporary file of its own ("prefs.json.tmp-<process>-<n>"), so
// that copies of the game sharing a data folder never write into each other's: every rename
// puts one whole store in place, and the last one wins.
std::string TemporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp";
}

#if RINGRUN_POSIX_FILES
// Temporary files left by copies that were killed mid-write (their process is gone), and the
// single shared name older builds used.
void RemoveStaleTemporaries(const fs::path& file) {
    std::error_code ec;
    const std::string prefix = TemporaryPrefix(file);
    // A bare file name has an empty parent path, which cannot be listed, so the current folder is
    // named outright.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        bool stale = name == prefix;
        if (name.size() > prefix.size() + 1 && name[prefix.size()] == '-') {
            // From "prefs.json.tmp-1234-2" this reads 1234, stopping at the second dash. Signal 0
            // sends nothing and only asks whether the process exists. Only ESRCH means it is gone:
            // a refusal for lack of rights means a live process, whose file must stay.
            const long pid = std::strtol(name.c_str() + prefix.size() + 1, nullptr, 10);
            stale = pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        }
        // Kept apart from `ec`, which the loop tests: one file that cannot be removed does not end
        // the search.
        std::error_code removeError;
        if (stale) fs::remove(it->path(), removeError);
    }
}
#endif

}  // namespace

// Nothing with an empty loadError_ means there is no store yet, and the game may create one.
// Nothing with a reason makes PrefsStore read-only, so a file that could not be read is not
// overwritten.
std::optional<std::string> FilePrefsBackend::Load() {
    loadError_.clear();
#if RINGRUN_POSIX_FILES
    RemoveStaleTemporaries(file_);
#endif
    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    if (!fs::exists(status)) return std::nullopt;
    // A folder (or anything else) by the store's name is left alone, never read or replaced.
    if (!fs::is_regular_file(status)) {
        loadError_ = file_.string() + " is not a file";
        return std::nullopt;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        loadError_ = "cannot open " + file_.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes: copying no characters marks `text` as failed, not `in`. The empty text
    // is then refused by the parser and set aside like other unreadable text.
    if (in.bad()) {
        loadError_ = "cannot read " + file_.string();
        return std::nullopt;
    }
    return text.str();
}

// Writes the whole text to a temporary file, then renames it over the store, so a crash midway
// leaves the old store intact. The temporary lies in the same folder because a rename cannot cross
// file systems.
bool FilePrefsBackend::Store(const std::string& text, std::string& error) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
#if RINGRUN_POSIX_FILES
    static unsigned counter = 0;
    fs::path temporary;
    int fd = -1;
    // O_EXCL makes open fail if the name is taken, and only then is the next number tried: after
    // "prefs.json.tmp-1234-1" comes "prefs.json.tmp-1234-2". Any other error would repeat, so it
    // ends the loop.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = file_.parent_path() / (TemporaryPrefix(file_) + "-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(++counter));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, or be interrupted by a signal before taking any;
        // the loop goes on from `done` until all of it is out.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const int writeErrno = errno;
    // The data is forced to disk before the rename; otherwise a power cut could leave the store's
    // name on a file whose contents never arrived.
    const bool written = done == text.size() && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even when the write failed, and its own
    // failure counts as well.
    if (::close(fd) != 0 || !written) {
        fs::remove(temporary, ec);
        error = "cannot write " + temporary.string() + ": " + std::strerror(written ? errno : writeErrno);
        return false;
    }
#else
    const fs::path temporary = file_.string() + ".tmp";
    FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out) {
        error = "cannot write " + temporary.string();
        return false;
    }
    // Without the POSIX calls the text is flushed out of the C library's buffer, but not forced to
    // disk.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    if (std::fclose(out) != 0 || !written) {
        fs::remove(temporary, ec);
        error = "cannot write " + temporary.string();
        return false;
    }
#endif
    // Up to this point the old store is untouched. If the rename fails, only the temporary is
    // removed.
    fs::rename(temporary, file_, ec);
    if (ec) {
        std::error_code removeError;
        fs::remove(temporary, removeError);
        error = "cannot replace " + file_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::string FilePrefsBackend::SetAside(const std::string& text) {
    // The unreadable file stays in place until the first write: a later start that finds it
    // again keeps one copy, not one per start.
    std::error_code listError;
    const std::string prefix = file_.filename().string() + ".unreadable-";
    const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    for (fs::directory_iterator it(dir, listError), end; !listError && it != end; it.increment(listError)) {
        std::error_code sizeError;
        // The sizes are compared first, so only a copy of the same length is opened and read in
        // full.
        if (!it->path().filename().string().starts_with(prefix) ||
            fs::file_size(it->path(), sizeError) != text.size() || sizeError)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream kept;
        kept << in.rdbuf();
        if (kept.str() == text) return it->path().string();
    }
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    std::error_code ec;
    fs::path aside = file_.string() + ".unreadable-" + stamp;
    // Two different texts set aside within one second get the same stamp; the second is then named
    // with "-2", and so on.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = file_.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
    {
        std::ofstream out(aside, std::ios::binary);
        out << text;
        // Buffered text may fail to reach the disk only on closing, so the stream is closed before
        // it is tested.
        out.close();
        if (out) return aside.string();
    }
    // Not kept (a read-only folder, a full disk): say so, and leave no partial copy.
    fs::remove(aside, ec);
    // An empty result tells PrefsStore that no copy exists, and it then stops writing for this
    // run.
    return {};
}

PrefsStore::PrefsStore() = default;

// The backend must not be null here; a store without one comes from the default constructor.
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
    std::string reason;
    if (!JsonNestsWithin(*text)) {
        reason = "nested more than " + std::to_string(kMaxJsonDepth) + " deep";
    } else {
        // Without exceptions a syntax error gives a discarded value, which is no object either, so
        // broken text and a valid list such as [1,2] share one reason.
        nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object()) {
            data_ = std::move(parsed);
            return;
        }
        reason = "not a JSON object";
    }
    const std::string aside = backend_->SetAside(*text);
    if (aside.empty()) {
        // Nowhere to keep it: the only copy stays where it is.
        readOnly_ = true;
        Debug::LogWarning("the preferences in " + backend_->Describe() + " could not be read (" + reason +
                          ") and could not be kept aside; this run keeps its changes in memory and "
                          "leaves the file as it is");
        return;
    }
    // readOnly_ stays false here: with a copy kept, the next write may replace the unreadable
    // text.
    Debug::LogWarning("the preferences in " + backend_->Describe() + " could not be read (" + reason +
                      "); they were kept as " + aside + " and the game starts with fresh preferences");
}

PrefsStore::~PrefsStore() = default;

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = data_.find(key);
    // A value of another type gives the fallback but is left as it is; only a setter moves it
    // aside.
    return it != data_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    // Must come before the assignment, as it looks at the value about to be replaced.
    KeepUnreadable(key, "text");
    data_[std::string(key)] = std::string(value);
    Write();
}

namespace {
// An int, or nothing for anything else (text, fractions, numbers beyond int).
std::optional<int> ReadInt(const nlohmann::json& value) {
    // The parser stores non-negative numbers as unsigned and negative ones as signed, and
    // is_number_integer is true of both, so unsigned is asked first. 3000000000 exceeds int and
    // gives nothing; -5 takes the second branch.
    if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    }
    return std::nullopt;
}
}  // namespace

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    auto it = data_.find(key);
    if (it == data_.end()) return fallback;
    return ReadInt(*it).value_or(fallback);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    KeepUnreadable(key, "a whole number");
    data_[std::string(key)] = value;
    Write();
}

void PrefsStore::KeepUnreadable(std::string_view key, const char* expected) {
    const auto it = data_.find(key);
    if (it == data_.end()) return;
    // `expected` is both the wording of the warning and the choice of test: exactly "text" asks
    // for a string, and anything else asks for an int.
    const bool readable = std::string_view(expected) == "text" ? it->is_string() : ReadInt(*it).has_value();
    if (readable) return;
    // The value about to be replaced could not be read: keep it beside, under a free
    // "<key>.unreadable" (or "-2", "-3", ...), unless it is kept there already (as itself, or
    // as its text).
    const std::string base = std::string(key) + ".unreadable";
    std::string aside = base;
    // If "level.unreadable" already holds 7.5 and "level" now holds 8.5, the loop moves on to
    // "level.unreadable-2". Finding the same value on the way ends it with nothing added.
    for (int n = 2; data_.contains(aside); ++n) {
        const nlohmann::json& kept = data_[aside];
        if (kept == *it || (kept.is_string() && kept.get_ref<const std::string&>() == it->dump())) return;
        aside = base + "-" + std::to_string(n);
    }
    const std::string shown = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Adding a key does not invalidate `it`, because the JSON object is a std::map. The caller's
    // Write then saves both entries at once.
    data_[aside] = *it;
    Debug::LogWarning("the preference \"" + std::string(key) + "\" held " +
                      (shown.size() > 40 ? shown.substr(0, 40) + "..." : shown) + ", not " + expected +
                      "; it was kept under \"" + aside + "\"");
}

bool PrefsStore::HasKey(std::string_view key) const {
    return data_.contains(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    // Deleting a key that is not there changes nothing and causes no write.
    if (data_.erase(std::string(key)) > 0) Write();
}

void PrefsStore::Save() {
    Write();
}

void PrefsStore::Write() {
    // A store without a backend lives in memory only, and a read-only one behaves the same; in
    // both the getters still see this run's changes.
    if (!backend_ || readOnly_) return;
    std::string error;
    // Text that is not UTF-8 is written with replacement characters rather than throwing, so
    // one bad value never stops every later save.
    const std::string text = data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (backend_->Store(text, error)) {
        // A success ends the run of failures, so a later failure is logged again.
        writeFailed_ = false;
    } else if (!writeFailed_) {
        // Once per run of failures: the values stay in memory and the next change retries.
        writeFailed_ = true;
        Debug::LogWarning("the preferences could not be saved: " + error);
    }
}

// These static calls look up the current world each time, so one must exist; which store they
// reach changes with it.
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

// The first non-empty choice wins: the flag, RINGRUN_DATA_DIR, XDG_DATA_HOME, HOME, then a folder
// relative to the working directory. A variable set to empty counts as unset. Nothing is created
// here; FilePrefsBackend::Store makes the folders of its file.
fs::path ResolveDataDir(const std::string& flag) {
    if (!flag.empty()) return flag;
    if (const char* dir = std::getenv("RINGRUN_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ringrun";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/ringrun";
    return fs::path(".ringrun");
}

}  // namespace engine
