// Social SDK bootstrap: initialise, then report the activation.
#include "app/InitSocialSdk.h"

#include "platform/services/Services.h"

namespace app {

// self_ is made before this body runs, so Initialize can already take a weak reference to it.
InitSocialSdk::InitSocialSdk() : sdk_(platform::Services::social()) {
    Initialize();
}

void InitSocialSdk::Initialize() {
    if (!sdk_) {
        return;
    }
    if (sdk_->isInitialized()) {
        CallEvents();
        return;
    }
    // Destroying this object releases self_, so lock() then answers null and a late completion
    // does nothing. Capturing this instead would leave a dangling pointer.
    std::weak_ptr<InitSocialSdk*> self = self_;
    sdk_->initialize([self] {
        if (auto alive = self.lock()) {
            (*alive)->CallEvents();
        }
    });
}

void InitSocialSdk::CallEvents() {
    if (!sdk_) {
        return;
    }
    sdk_->activateApp();
    sdk_->logAppEvent(platform::SocialSdk::kActivatedAppEvent, std::nullopt, {});
    sdk_->setAdvertiserIdCollectionEnabled(true);
}

} // namespace app
