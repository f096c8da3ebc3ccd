// The preferences store as the game opens it: any text for prefs.json, then the save-load
// system reading its record from it and saving. Whatever the text, nothing crashes, what the
// store writes is a JSON object, and the record in it reads back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"

namespace {

struct Memory final : engine::PrefsBackend {
    std::string text;
    std::string written;
    explicit Memory(std::string t) : text(std::move(t)) {}
    std::optional<std::string> Load() override { return text; }
    bool Store(const std::string& t, std::string&) override {
        written = t;
        return true;
    }
    std::string SetAside(const std::string&) override { return "aside"; }
    std::string Describe() const override { return "fuzz"; }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetEchoLevel(static_cast<int>(engine::LogLevel::Error) + 1);
    engine::Debug::Clear();
    auto backend = std::make_unique<Memory>(std::string(reinterpret_cast<const char*>(data), size));
    Memory* memory = backend.get();
    engine::World world;
    world.SetPrefs(std::make_unique<engine::PrefsStore>(std::move(backend)));
    engine::Scene* scene = world.Scenes().CreateScene("Fuzz");
    world.BeginBuild(scene);
    engine::GameObject::Create("Save")->AddComponent<SaveLoadSystem>();
    world.EndBuild();

    SaveLoadData& record = SLS::Data();
    record.Game.Level.SetValue(record.Game.Level.Value() == 1 ? 2 : 1);
    record.Game.Coins.SetValue(record.Game.Coins.Value() == 1 ? 2 : 1);
    world.Prefs().SetInt("AH_GA_Level", 3);
    SLS::Save();
    if (!memory->written.empty()) {
        const nlohmann::json stored = nlohmann::json::parse(memory->written, nullptr, false);
        Check(stored.is_object());
        const auto text = stored.find(SaveLoadSystem::DataKey);
        Check(text != stored.end() && text->is_string());
        const SaveLoadReadResult again = SaveLoadData::FromJson(text->get<std::string>());
        Check(again.data && again.ignored.empty() && again.clamped.empty());
        Check(again.data->ToJson() == record.ToJson());
    }
    return 0;
}
