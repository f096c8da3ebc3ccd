/*
 * Completes Init on a later frame: callbacks gathered in waiting_ run together from one completion
 * posted to the host, and calls made while that post is pending join it instead of posting again.
 */
#include "engine/sdk/Social.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

Social::Social(SdkHost& host) : host_(host) {}

Social& Social::Current() {
    return SdkHost::Current().SocialSdk();
}

void Social::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp,
                  std::string_view /*authResponse*/) {
    if (onInitComplete) waiting_.push_back(std::move(onInitComplete));
    if (onHideApp) onHideApp_ = std::move(onHideApp);
    if (initializing_) return;
    initializing_ = true;
    host_.Post(0, [this] {
        // Both flags change before the callbacks run, so one that calls ActivateApp is counted.
        initializing_ = false;
        initialized_ = true;
        // Taken first: a callback may call Init again.
        std::vector<std::function<void()>> done;
        done.swap(waiting_);
        for (auto& callback : done) callback();
    });
}

void Social::ActivateApp() {
    if (!initialized_) {
        Debug::LogWarning("social: ActivateApp before the SDK is initialised was dropped");
        return;
    }
    ++activations_;
}

}  // namespace engine::sdk
