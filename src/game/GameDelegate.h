// The three game events: a level started, was won, was lost.
// Canvases, coin data and input layers subscribe here so that they learn of
// those moments without knowing GameManager, which alone raises them.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/EventSubscription.h"
#include "platform/core/PerWorld.h"

#include <cstddef>
#include <utility>

class GameDelegate {
public:
    using Handler = platform::Callback<>;

    // Others subscribe here; raising stays with GameDelegate.
    using Subscription = platform::EventSubscription<>;

    static Subscription onStart;
    static Subscription onWin;
    static Subscription onLose;

    static void InvokeOnStart() { _onStart->raise(); }
    static void InvokeOnWin() { _onWin->raise(); }
    static void InvokeOnLose() { _onLose->raise(); }

private:
    // Per world: two battles in one process raise and hear their own.
    static platform::PerWorld<platform::Event<>> _onStart;
    static platform::PerWorld<platform::Event<>> _onWin;
    static platform::PerWorld<platform::Event<>> _onLose;
};
