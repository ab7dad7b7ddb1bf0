// Storage of the game events: each world's live as long as it, across scene loads.
#include "game/GameDelegate.h"

platform::PerWorld<platform::Event<>> GameDelegate::_onStart;
platform::PerWorld<platform::Event<>> GameDelegate::_onWin;
platform::PerWorld<platform::Event<>> GameDelegate::_onLose;

GameDelegate::Subscription GameDelegate::onStart{&GameDelegate::_onStart};
GameDelegate::Subscription GameDelegate::onWin{&GameDelegate::_onWin};
GameDelegate::Subscription GameDelegate::onLose{&GameDelegate::_onLose};
