// DeploymentSettings: values that come with each deployment rather than with the code, such
// as the ad-mediation application key. A value is read when it is asked for: from the
// environment first, then from the settings file (a JSON object of texts), else it is empty.
// Values are never written to the log; a problem with the file is reported without its content.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::sdk {

class DeploymentSettings {
public:
    // The ad-mediation application key: this environment variable, else this name in the file.
    static constexpr std::string_view kAdAppKeyVariable = "RINGRUN_AD_APP_KEY";
    static constexpr std::string_view kAdAppKeyName = "ad_app_key";

    DeploymentSettings() = default;
    DeploymentSettings(const DeploymentSettings&) = delete;
    DeploymentSettings& operator=(const DeploymentSettings&) = delete;

    // The settings of the current world (made on first use).
    static DeploymentSettings& Current();

    // The settings file (the program uses <data dir>/settings.json); empty: none (the default).
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    const std::filesystem::path& File() const { return file_; }

    // The environment variable `variable` if it is set and not empty, else the text under
    // `name` in the file, else empty. A file that is missing is no error.
    std::string Get(std::string_view variable, std::string_view name) const;
    std::string AdAppKey() const { return Get(kAdAppKeyVariable, kAdAppKeyName); }

    // The developer's tools on the screen (the QA console's button, the frame counter): on by
    // default in debug builds, off for the players of a release; the program's --dev and
    // --no-dev, or a page's URL parameter, set it before the screens are built.
    bool DeveloperTools() const { return developerTools_; }
    void SetDeveloperTools(bool on) { developerTools_ = on; }
#ifdef NDEBUG
    static constexpr bool kDeveloperToolsByDefault = false;
#else
    static constexpr bool kDeveloperToolsByDefault = true;
#endif

private:
    std::filesystem::path file_;
    bool developerTools_ = kDeveloperToolsByDefault;
};

}  // namespace engine::sdk
