// Counting collected crates.
#include "content/PlaygroundHarbour.h"

#include "game/GameManager.h"
#include "platform/core/World.h"

#include <fmt/format.h>

namespace content {

// Listens to the hands' onCollect from creation to teardown, each collect raising both counts and
// redrawing the label. The total keeps growing, while the round's count goes back to 0 on reaching
// crates.
void PlaygroundHarbour::onCreate() {
    if (auto* h = hands.get()) {
        h->onCollect.add(platform::Callback<>::bind(this, &PlaygroundHarbour::OnCollect));
    }
    Show();
}

void PlaygroundHarbour::onTeardown() {
    if (auto* h = hands.get()) {
        h->onCollect.remove(platform::Callback<>::bind(this, &PlaygroundHarbour::OnCollect));
    }
}

void PlaygroundHarbour::OnCollect() {
    if (auto* h = hands.get(); h != nullptr && h->takenObject() != nullptr) {
        world().destroy(h->takenObject());
    }
    ++collected_;
    ++collectedThisRound_;
    Show();
    if (collectedThisRound_ >= crates) {
        // Cleared before StartGame, so the new round counts from 0; with crates at 3, the third
        // collect gets here.
        collectedThisRound_ = 0;
        if (auto* game = gameManager.get()) {
            game->StartGame();
        }
    }
}

void PlaygroundHarbour::Show() {
    if (auto* t = label.get()) {
        t->setText(fmt::format("CRATES IN {}", collected_));
    }
}

} // namespace content
