// The sounds' recipes and the feedback's scene objects.
#include "content/Feedback.h"

#include "content/DataAssets.h"
#include "content/Templates.h"
#include "game/BattleFeedback.h"
#include "game/FirstLineHint.h"
#include "game/GameCore.h"
#include "game/RingEffect.h"
#include "game/SoundBoard.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <memory>
#include <string>

namespace content {

namespace {

using platform::SoundRecipe;
using platform::Vec2;
using platform::Vec3;
using platform::Waveform;

SoundRecipe recipe(Waveform wave, float seconds, float pitch, float decay, float gain) {
    SoundRecipe r;
    r.wave = wave;
    r.seconds = seconds;
    r.pitch = pitch;
    r.decay = decay;
    r.gain = gain;
    return r;
}

std::array<SoundRecipe, kSoundCueCount> makeRecipes() {
    std::array<SoundRecipe, kSoundCueCount> out{};
    auto at = [&out](SoundCue c) -> SoundRecipe& { return out[static_cast<std::size_t>(c)]; };
    // A bright pluck that rises a fifth: the line holds.
    SoundRecipe& laid = at(SoundCue::LineLaid) =
        recipe(Waveform::Triangle, 0.24f, 660, 0.09f, 0.5f);
    laid.octave = 0.3f;
    laid.notes = {0, 7};
    laid.noteCount = 2;
    laid.stepSeconds = 0.06f;
    // A low buzz that drops a minor third: no.
    SoundRecipe& refused = at(SoundCue::LineRefused) =
        recipe(Waveform::Square, 0.26f, 220, 0.08f, 0.4f);
    refused.pitchEnd = 170;
    refused.notes = {0, -3};
    refused.noteCount = 2;
    refused.stepSeconds = 0.09f;
    refused.lowpass = 1800;
    // A snip: a noisy saw falling fast.
    SoundRecipe& cut = at(SoundCue::LineCut) = recipe(Waveform::Saw, 0.14f, 1400, 0.05f, 0.45f);
    cut.pitchEnd = 300;
    cut.noise = 0.6f;
    cut.lowpass = 5000;
    cut.seed = 7;
    // A soft whoosh of filtered noise that swells in and out.
    SoundRecipe& empty = at(SoundCue::EmptyCut) = recipe(Waveform::Noise, 0.2f, 1, 0.06f, 0.25f);
    empty.attack = 0.04f;
    empty.lowpass = 1200;
    empty.seed = 11;
    // A small glassy clink where two boats meet.
    SoundRecipe& meet = at(SoundCue::Meeting) = recipe(Waveform::Sine, 0.1f, 1320, 0.03f, 0.35f);
    meet.octave = 0.5f;
    // A drop of water: a quick upward blip (quiet, rate-limited: a patter).
    SoundRecipe& drop = at(SoundCue::Arrival) = recipe(Waveform::Sine, 0.07f, 600, 0.025f, 0.3f);
    drop.pitchEnd = 1000;
    // A dull knock: a low triangle falling an octave, with a little muffled noise.
    SoundRecipe& hit = at(SoundCue::Hit) = recipe(Waveform::Triangle, 0.14f, 150, 0.06f, 0.5f);
    hit.attack = 0.002f;
    hit.pitchEnd = 70;
    hit.noise = 0.3f;
    hit.lowpass = 1200;
    hit.seed = 3;
    // A rising major arpeggio: the ship is ours.
    SoundRecipe& capture = at(SoundCue::Capture) =
        recipe(Waveform::Triangle, 0.6f, 523.25f, 0.15f, 0.6f);
    capture.notes = {0, 4, 7, 12};
    capture.noteCount = 4;
    capture.stepSeconds = 0.07f;
    capture.octave = 0.25f;
    // An upward sweep with a little vibrato.
    SoundRecipe& level = at(SoundCue::LevelUp) = recipe(Waveform::Sine, 0.4f, 440, 0.25f, 0.5f);
    level.pitchEnd = 880;
    level.attack = 0.02f;
    level.octave = 0.4f;
    level.vibratoHz = 7;
    level.vibratoDepth = 0.3f;
    // A fanfare: the major chord climbed from G.
    SoundRecipe& win = at(SoundCue::Win) = recipe(Waveform::Triangle, 1.2f, 392, 0.35f, 0.8f);
    win.notes = {0, 4, 7, 12};
    win.noteCount = 4;
    win.stepSeconds = 0.12f;
    win.octave = 0.35f;
    // A falling minor line on a muffled saw.
    SoundRecipe& loss = at(SoundCue::Loss) = recipe(Waveform::Saw, 1.3f, 330, 0.3f, 0.6f);
    loss.notes = {0, -3, -7, -12};
    loss.noteCount = 4;
    loss.stepSeconds = 0.16f;
    loss.lowpass = 900;
    // A short tick.
    SoundRecipe& tick = at(SoundCue::Button) = recipe(Waveform::Sine, 0.05f, 1000, 0.015f, 0.35f);
    tick.octave = 0.3f;
    // The sea: low-passed noise in slow swells, eight seconds that loop.
    SoundRecipe& sea = at(SoundCue::Sea) = recipe(Waveform::Noise, 8.0f, 1, 0.0f, 0.5f);
    sea.attack = 0.0f;
    sea.lowpass = 420;
    sea.swellHz = 0.125f;
    sea.swellDepth = 0.7f;
    sea.loop = true;
    sea.seed = 5;
    return out;
}

// Minimum seconds between two starts of a cue.
std::array<float, kSoundCueCount> makeIntervals() {
    std::array<float, kSoundCueCount> out{};
    out[static_cast<std::size_t>(SoundCue::Arrival)] = 0.09f;
    out[static_cast<std::size_t>(SoundCue::Hit)] = 0.07f;
    out[static_cast<std::size_t>(SoundCue::Meeting)] = 0.06f;
    out[static_cast<std::size_t>(SoundCue::LineLaid)] = 0.05f;
    out[static_cast<std::size_t>(SoundCue::Button)] = 0.03f;
    return out;
}

std::shared_ptr<platform::Material> glowMaterial(const std::string& name, platform::Color c) {
    auto m = std::make_shared<platform::Material>(name, c);
    m->look = platform::LookLibrary::kUnlit;
    return m;
}

RingEffect& buildRing(platform::World& world, platform::Transform& parent, int n) {
    auto& root = world.create("Ring " + std::to_string(n), parent);
    auto& ring = root.addComponent<RingEffect>();
    ring.material = glowMaterial("Ring " + std::to_string(n), platform::Color(1.0f));
    for (int i = 0; i < 20; ++i) {
        auto& dot = world.create("Dot", root.transform());
        dot.transform().setLocalScale(Vec3(0.32f, 0.12f, 0.32f));
        auto& mesh = dot.addComponent<platform::MeshRenderer>();
        mesh.kind = platform::MeshKind::Sphere;
        mesh.setSharedMaterial(ring.material);
        ring.dots.emplace_back(dot);
    }
    auto& disc = world.create("Sweep", root.transform());
    disc.transform().setLocalScale(Vec3(2.6f, 0.04f, 2.6f));
    auto& mesh = disc.addComponent<platform::MeshRenderer>();
    mesh.kind = platform::MeshKind::Cylinder;
    mesh.setSharedMaterial(ring.material);
    ring.sweep = &disc;
    root.setActive(false);
    return ring;
}

} // namespace

const std::array<SoundRecipe, kSoundCueCount>& soundRecipes() {
    static const std::array<SoundRecipe, kSoundCueCount> recipes = makeRecipes();
    return recipes;
}

SoundBoard& addSoundBoard(platform::World& world) {
    auto& board = world.create("Sound").addComponent<SoundBoard>();
    board.recipes = soundRecipes();
    board.minIntervals = makeIntervals();
    board.seaGain = 0.25f;
    board.settings = playerSettings();
    return board;
}

BattleFeedback& buildFeedback(platform::World& world, const Battle& battle,
                              platform::RectTransform& gamePanel, SoundBoard& board) {
    auto& root = world.create("Feedback");
    auto& feedback = root.addComponent<BattleFeedback>();
    feedback.core = battle.core;
    feedback.board = &board;
    feedback.panel = &gamePanel;
    feedback.sideColors.assign(kSideColors.begin(), kSideColors.end());
    for (int i = 0; i < 12; ++i) {
        auto& o = world.create("Burst " + std::to_string(i), root.transform());
        feedback.bursts.emplace_back(&o.addComponent<platform::ParticleEffect>());
    }
    for (int i = 0; i < 4; ++i) {
        feedback.rings.emplace_back(&buildRing(world, root.transform(), i));
    }

    // The word by the finger, on a dark plate: anchored at the panel's
    // bottom-left like the counters.
    auto& plate = platform::UiBuilder::placed(gamePanel.transform(), "Refusal", Vec2(0.0f),
                                              Vec2(0.0f), Vec2(330.0f, 64.0f));
    plate.object()
        .addComponent<platform::RoundedImage>(platform::Color(0.04f, 0.07f, 0.16f, 0.8f), 32.0f)
        .setRaycastTarget(false);
    auto& word = platform::UiBuilder::label(plate.transform(), "Refusal Word", "", Vec2(0.5f),
                                            Vec2(0.0f), Vec2(330.0f, 64.0f), 32.0f);
    feedback.refusalWord = &word;
    feedback.refusalPlate = &plate;

    // The hint: a finger mark gliding from ship to ship, and its caption.
    auto& hint = root.addComponent<FirstLineHint>();
    hint.gameData = gameData();
    hint.panel = &gamePanel;
    auto& handRect = platform::UiBuilder::placed(gamePanel.transform(), "Hint Hand", Vec2(0.0f),
                                                 Vec2(0.0f), Vec2(84.0f));
    auto& ringImage = handRect.object().addComponent<platform::RoundedImage>(
        platform::Color(1.0f, 1.0f, 1.0f, 0.35f), 42.0f);
    ringImage.setRaycastTarget(false);
    auto& tipRect = platform::UiBuilder::placed(handRect.transform(), "Tip", Vec2(0.5f), Vec2(0.0f),
                                                Vec2(40.0f));
    auto& tip = tipRect.object().addComponent<platform::RoundedImage>(
        platform::Color(1.0f, 1.0f, 1.0f, 0.95f), 20.0f);
    tip.setRaycastTarget(false);
    hint.hand = &handRect.object();
    auto& caption = platform::UiBuilder::label(
        gamePanel.transform(), "Hint Caption", "Drag from your blue ship to the gray one",
        Vec2(0.5f, 0.0f), Vec2(0.0f, 90.0f), Vec2(1000.0f, 70.0f), 40.0f);
    caption.setRaycastTarget(false);
    hint.caption = &caption.object();
    return feedback;
}

} // namespace content
