// The fast-forward button of the game panel: each press moves the game to the
// next speed of 1x, 2x and 4x and back to 1x, on top of the game's own time
// scale (pauses still stop it) and of the run's speed (--time-scale). The
// label shows the speed a press has set. Leaving the scene restores the run's
// speed.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <array>

namespace platform {
class Text;
}

namespace management {

class PlaySpeed : public platform::Behaviour {
    PLATFORM_COMPONENT(PlaySpeed)
public:
    static constexpr std::array<float, 3> kFactors{1.0f, 2.0f, 4.0f};

    // Bound to the button: the next speed.
    void Cycle();
    // The speed chosen now (1, 2 or 4).
    float factor() const { return kFactors[_index]; }
    // "1×", "2×", "4×" as the label shows it.
    static const char* labelFor(float factor);

    // --- authored ---
    platform::Ref<platform::Text> _label;

    // The run's speed is taken as it stands when the scene is made.
    void onCreate() override;
    // The run's speed is given back.
    void onTeardown() override;

private:
    void apply();

    float _baseSpeed = 1.0f;
    std::size_t _index = 0;
};

} // namespace management
