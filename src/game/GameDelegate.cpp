// Storage of the game events: they live for the whole process, across scene loads.
#include "game/GameDelegate.h"

platform::Event<> GameDelegate::_onStart;
platform::Event<> GameDelegate::_onWin;
platform::Event<> GameDelegate::_onLose;

GameDelegate::Subscription GameDelegate::onStart{&GameDelegate::_onStart};
GameDelegate::Subscription GameDelegate::onWin{&GameDelegate::_onWin};
GameDelegate::Subscription GameDelegate::onLose{&GameDelegate::_onLose};
