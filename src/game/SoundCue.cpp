// Names of the game's sounds.
#include "game/SoundCue.h"

// Maps each cue to a fixed string literal, which SoundBoard passes along when it registers the
// cue's recipe.
const char* soundCueName(SoundCue cue) {
    switch (cue) {
    case SoundCue::LineLaid:
        return "line laid";
    case SoundCue::LineRefused:
        return "line refused";
    case SoundCue::LineCut:
        return "line cut";
    case SoundCue::EmptyCut:
        return "empty cut";
    case SoundCue::Meeting:
        return "meeting";
    case SoundCue::Arrival:
        return "arrival";
    case SoundCue::Hit:
        return "hit";
    case SoundCue::Capture:
        return "capture";
    case SoundCue::LevelUp:
        return "level up";
    case SoundCue::Win:
        return "win";
    case SoundCue::Loss:
        return "loss";
    case SoundCue::Button:
        return "button";
    case SoundCue::Sea:
        return "sea";
    // Listed by itself instead of under a default, so compilers that check enum switches can
    // report a cue added without a name.
    case SoundCue::Count:
        break;
    }
    return "?";
}
