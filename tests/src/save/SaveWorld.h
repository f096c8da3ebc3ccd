// SaveWorld: a TestWorld whose preferences store keeps a log of every text it writes, so a
// test sees each write of the save record, not only the last one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "save/SaveLoadSystem.h"

// The texts of a record as the game writes them.
inline constexpr const char* kNewRecord =
    R"({"Game":{"Level":{"Value":0},"Coins":{"Value":0},"TutorialShown":{"Value":false}},)"
    R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
    R"("TutorialData":{"Passed":{"Value":[]}}})";
inline constexpr const char* kLevel12Record =
    R"({"Game":{"Level":{"Value":12},"Coins":{"Value":345},"TutorialShown":{"Value":false}},)"
    R"("Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":true}},)"
    R"("TutorialData":{"Passed":{"Value":[0,1]}}})";

class SaveWorld {
public:
    // `prefs`: the store's text before the game starts (a JSON object).
    explicit SaveWorld(const std::string& prefs = "{}") {
        auto backend = std::make_unique<Recording>();
        backend->text = prefs;
        backend->writes = writes_;
        w.World().SetPrefs(std::make_unique<engine::PrefsStore>(std::move(backend)));
    }

    // A store holding `record` under "Data".
    static std::string PrefsWithRecord(const std::string& record) {
        return nlohmann::json{{"Data", record}}.dump();
    }

    SaveLoadSystem* AddSystem(const std::string& name = "Save") {
        return w.Create(name)->AddComponent<SaveLoadSystem>();
    }

    engine::PrefsStore& Prefs() { return w.World().Prefs(); }
    std::string Stored() { return Prefs().GetString(SaveLoadSystem::DataKey); }
    // Every text the store wrote, oldest first.
    const std::vector<std::string>& Writes() const { return *writes_; }
    // The "Data" value of the store's write number `i`.
    std::string DataOfWrite(size_t i) const {
        return nlohmann::json::parse(writes_->at(i)).value(SaveLoadSystem::DataKey, std::string());
    }
    static int CoinsIn(const std::string& record) {
        return nlohmann::json::parse(record)["Game"]["Coins"]["Value"].get<int>();
    }
    static size_t Warnings() { return engine::Debug::Count(engine::LogLevel::Warning); }

    TestWorld w;

private:
    struct Recording final : engine::PrefsBackend {
        std::string text;
        std::shared_ptr<std::vector<std::string>> writes;
        std::optional<std::string> Load() override { return text; }
        bool Store(const std::string& t, std::string&) override {
            text = t;
            writes->push_back(t);
            return true;
        }
        std::string SetAside(const std::string&) override { return "memory"; }
        std::string Describe() const override { return "memory"; }
    };
    std::shared_ptr<std::vector<std::string>> writes_ = std::make_shared<std::vector<std::string>>();
};
