#include "save/SaveLoadSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

namespace {
engine::Ref<SaveLoadSystem> gInstance;

std::string JoinPaths(const std::vector<std::string>& paths) {
    std::string out;
    for (const std::string& p : paths) {
        if (!out.empty()) out += ", ";
        out += p;
    }
    return out;
}
}  // namespace

SaveLoadSystem* SaveLoadSystem::Instance() {
    return gInstance.Get();
}

void SaveLoadSystem::Awake() {
    if (!gInstance) gInstance = this;
    Load();
    engine::DontDestroyOnLoad(GetGameObject());
}

void SaveLoadSystem::Load() {
    const std::string text = engine::PlayerPrefs::GetString(DataKey, "");
    // Only the instance keeps bad text aside and warns; a second system reads the same text.
    const bool keeper = Instance() == this;
    if (text.empty()) {
        // Something other than text under "Data" is as unreadable as bad text.
        const nlohmann::json& store = engine::World::Current().Prefs().Content();
        const auto stored = store.find(DataKey);
        if (keeper && stored != store.end() && !stored->is_string()) {
            const std::string key = KeepAside(stored->dump());
            engine::Debug::LogWarning(std::string("the saved game under \"") + DataKey +
                                          "\" could not be read (not text); it was kept under \"" + key +
                                          "\" and the game starts from a new record",
                                      this);
        } else if (keeper && stored != store.end()) {
            // Empty text is no record: said once, and the empty text is kept like any other.
            const std::string key = KeepAside(text);
            engine::Debug::LogWarning(std::string("the saved game under \"") + DataKey +
                                          "\" was empty; it was kept under \"" + key +
                                          "\" and the game starts from a new record",
                                      this);
        }
        data_ = std::make_unique<SaveLoadData>();
        return;
    }
    // Reading sets the cells through SetValue and so asks the instance for saves. For the
    // first system that is this one, with data_ still empty: loading writes nothing back.
    SaveLoadReadResult read = SaveLoadData::FromJson(text);
    if (!read.data) {
        if (keeper) {
            const std::string key = KeepAside(text);
            engine::Debug::LogWarning(std::string("the saved game under \"") + DataKey +
                                          "\" could not be read (" + read.error + "); it was kept under \"" +
                                          key + "\" and the game starts from a new record",
                                      this);
        }
        // Like a first run: the new record is written at its first change.
        data_ = std::make_unique<SaveLoadData>();
        return;
    }
    if ((!read.ignored.empty() || !read.clamped.empty()) && keeper) {
        const std::string key = KeepAside(text);
        std::string what;
        if (!read.ignored.empty())
            what = "values of the wrong type, left at their defaults (" + JoinPaths(read.ignored) + ")";
        if (!read.clamped.empty()) {
            what += (what.empty() ? "" : " and ") + std::string("values out of range, clamped (") +
                    JoinPaths(read.clamped) + ")";
        }
        engine::Debug::LogWarning(std::string("the saved game under \"") + DataKey + "\" had " + what +
                                      "; the saved text was kept under \"" + key + "\"",
                                  this);
    }
    data_ = std::move(read.data);
}

std::string SaveLoadSystem::KeepAside(const std::string& text) {
    // The bad text stays under "Data" until the first change, so a later start finds it
    // again: keep one copy, not one per start.
    std::string key = UnreadableKey;
    for (int n = 2; engine::PlayerPrefs::HasKey(key); ++n) {
        if (engine::PlayerPrefs::GetString(key) == text) return key;
        key = std::string(UnreadableKey) + "-" + std::to_string(n);
    }
    engine::PlayerPrefs::SetString(key, text);
    return key;
}

void SaveLoadSystem::Save() {
    if (delay > 0) {
        needSave = true;
        return;
    }
    SaveData();
}

void SaveLoadSystem::SaveData() {
    if (!data_) return;
    WriteRecord();
    needSave = false;
    StartCoroutine(SaveTimer());
}

void SaveLoadSystem::WriteRecord() {
    engine::PlayerPrefs::SetString(DataKey, data_->ToJson());
}

engine::Routine SaveLoadSystem::SaveTimer() {
    delay = saveDelay;
    while (delay > 0) {
        co_await engine::WaitForNextFrame{};
        delay -= engine::Time::DeltaTime();
    }
    // With several routines counting down (a SaveData during a cool-down starts another),
    // the first one to get here does the pending write.
    const bool pending = needSave;
    delay = 0;
    if (pending) SaveData();
}

void SaveLoadSystem::FlushPending() {
    // The running cool-down goes on and gathers later changes; only the pending one is written.
    if (!needSave || !data_) return;
    WriteRecord();
    needSave = false;
}

void SaveLoadSystem::OnApplicationPause(bool paused) {
    if (paused) FlushPending();
}

void SaveLoadSystem::OnApplicationQuit() {
    FlushPending();
}

void SaveLoadSystem::OnDestroy() {
    FlushPending();
}
