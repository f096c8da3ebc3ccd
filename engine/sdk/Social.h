// Social: the stand-in for the social SDK. Init completes on a later frame and then runs the
// completion callbacks given to it; ActivateApp reports that the app was opened.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

class SdkHost;

class Social {
public:
    explicit Social(SdkHost& host);
    Social(const Social&) = delete;
    Social& operator=(const Social&) = delete;

    // The SDK of the current world (made on first use).
    static Social& Current();

    bool IsInitialized() const { return initialized_; }
    // Starts the SDK; `onInitComplete` runs on a later frame, once it is up (at once on the
    // next frame if it is up already). `onHideApp` would be told when the SDK covers the app
    // (never, here); `authResponse` is a stored login, or empty.
    void Init(std::function<void()> onInitComplete = {}, std::function<void(bool)> onHideApp = {},
              std::string_view authResponse = {});
    // Reports an app activation; before the SDK is up it is dropped with a warning.
    void ActivateApp();
    // Activations reported (for tests and the run report).
    int ActivationCount() const { return activations_; }

private:
    SdkHost& host_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_;
    std::function<void(bool)> onHideApp_;
    int activations_ = 0;
};

}  // namespace engine::sdk
