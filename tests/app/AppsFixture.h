// A world with fresh stand-in SDKs and helpers that place an AppsManager with
// its settings the way content does (fields set before its onCreate runs).
#pragma once

#include "app/AppsManager.h"
#include "app/AppsSettings.h"
#include "app/EventsManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace apptest {

using Lines = std::vector<std::string>;

class AppsFixture : public ::testing::Test {
protected:
    AppsFixture() : sdk(platform::Services::installStandIns()) {
        settings = std::make_shared<app::AppsSettings>();
        settings->androidKey = "test-app-key-7f3a";
        analyticsTemplate = &world.createTemplate("Analytics SDK");
    }

    // Places a manager in the active scene with these settings; its onCreate runs on return.
    app::AppsManager& placeManager(std::shared_ptr<app::AppsSettings> with,
                                   const std::string& name = "AppsManager") {
        platform::World::HookBatch batch(world);
        auto& manager = world.create(name).addComponent<app::AppsManager>();
        manager._appSettings = std::move(with);
        manager._analyticsTemplate = analyticsTemplate;
        return manager;
    }
    app::AppsManager& placeManager() { return placeManager(settings); }

    app::EventsManager& placeEvents() {
        return world.create("EventsManager").addComponent<app::EventsManager>();
    }

    void frame() { loop.runFrame(1.0 / 60.0); }
    Lines journal() const { return sdk.journal->lines(); }

    platform::LogCapture log;
    platform::Services::StandIns sdk;
    platform::World world;
    platform::FrameLoop loop{world};
    std::shared_ptr<app::AppsSettings> settings;
    platform::SceneObject* analyticsTemplate = nullptr;
};

} // namespace apptest
