// The three game events: a level started, was won, was lost.
// Canvases, coin data and input layers subscribe here so that they learn of
// those moments without knowing GameManager, which alone raises them.
#pragma once

#include "platform/core/Event.h"

#include <cstddef>
#include <utility>

class GameDelegate {
public:
    using Handler = platform::Callback<>;

    // The subscribing side of one game event: add and remove go to its backing
    // event, which is the only storage; raising stays with GameDelegate.
    class Subscription {
    public:
        void add(Handler handler) { event_->add(std::move(handler)); }
        void remove(const Handler& handler) { event_->remove(handler); }
        std::size_t size() const { return event_->size(); }

    private:
        friend class GameDelegate;
        constexpr explicit Subscription(platform::Event<>* event) : event_(event) {}
        platform::Event<>* event_;
    };

    static Subscription onStart;
    static Subscription onWin;
    static Subscription onLose;

    static void InvokeOnStart() { _onStart.raise(); }
    static void InvokeOnWin() { _onWin.raise(); }
    static void InvokeOnLose() { _onLose.raise(); }

private:
    static platform::Event<> _onStart;
    static platform::Event<> _onWin;
    static platform::Event<> _onLose;
};
