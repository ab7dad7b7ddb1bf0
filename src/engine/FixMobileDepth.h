// Makes the camera on its object render a depth texture too (the other
// auxiliary textures it renders stay as they are). Global namespace.
#pragma once

#include "platform/core/Behaviour.h"

class FixMobileDepth : public platform::Behaviour {
    PLATFORM_COMPONENT(FixMobileDepth)
public:
    // Every component of the object exists: adds the depth flag to its camera.
    void onCreate() override;
};
