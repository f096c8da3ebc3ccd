/*
 * Looks a value up in the environment and then in a JSON settings file, which is opened and parsed
 * afresh on each lookup that reaches it, so an edited file counts from the next call.
 */
#include "engine/sdk/DeploymentSettings.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

DeploymentSettings& DeploymentSettings::Current() {
    return SdkHost::Current().Settings();
}

std::string DeploymentSettings::Get(std::string_view variable, std::string_view name) const {
    // A string_view need not end in a null character, which getenv needs, hence the copy.
    if (const char* value = std::getenv(std::string(variable).c_str()); value && *value) return value;
    if (file_.empty()) return {};
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return {};
    std::ifstream in(file_, std::ios::binary);
    // Parse errors quote the text they stopped at, which may be a secret: only say where.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    // A file that cannot be opened or parsed lands here too, as parse then returns a discarded
    // value.
    if (!settings.is_object()) {
        Debug::LogWarning("settings: " + file_.string() + " is not a JSON object; its settings are ignored");
        return {};
    }
    const auto it = settings.find(name);
    if (it == settings.end()) return {};
    if (!it->is_string()) {
        Debug::LogWarning("settings: " + std::string(name) + " in " + file_.string() +
                          " is not a text; it is ignored");
        return {};
    }
    return it->get<std::string>();
}

}  // namespace engine::sdk
