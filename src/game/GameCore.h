// The battle controller: one behaviour in the game scene. When a level copy is
// handed to it, it collects the copy's ships, numbers them, registers them and
// one counter each in StreamData and starts the red commander; then, every
// frame while the game is playing, it runs the player's line drawing and
// cutting, recounts the sides and declares the level won or lost.
#pragma once

#include "game/BattleEvent.h"
#include "game/ShipType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Plane.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"
#include "platform/physics/LayerMask.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class GameManager;
namespace input {
class ScreenInputs;
}
namespace platform {
class Camera;
class Material;
class MeshRenderer;
class RectTransform;
class TrailRenderer;
} // namespace platform

class GameCore : public platform::Behaviour {
    PLATFORM_COMPONENT(GameCore)
public:
    // --- authored (a) fields, then state ---
    platform::Ref<input::ScreenInputs> screenInputs; // (a) whose gesture record is read
    // The ships of the current level in ship-index order.
    std::vector<platform::Ref<platform::SceneObject>> ships;
    platform::Ref<platform::SceneObject> line;     // (a) the preview line
    platform::Ref<platform::SceneObject> cutPoint; // (a) the cut marker
    // (a) index = the side that lays the line.
    std::vector<platform::Ref<platform::SceneObject>> lineTemplates;
    platform::Ref<platform::RectTransform> gamePanel;           // (a) where counters are placed
    platform::Ref<platform::SceneObject> counter;               // (a) counter template
    platform::LayerMask lineMask = platform::LayerMask::none(); // (a) cutting
    platform::LayerMask shipMask = platform::LayerMask::none(); // (a) line of sight
    std::shared_ptr<platform::Material> blueLineMat;            // (a)
    std::shared_ptr<platform::Material> redLineMat;             // (a)
    std::vector<platform::Color> counterColors;                 // (a) not read
    platform::Ref<GameManager> gameManager;                     // (a)
    float selShipDist = 4.0f;
    platform::Ref<platform::MeshRenderer> lineRenderer;
    platform::Ref<platform::TrailRenderer> cutRenderer;
    // --- the drawing state ---
    platform::Vec3 startPos{0.0f};
    platform::Vec3 endPos{0.0f};
    std::int32_t startShip = -1;
    std::int32_t endShip = -1;
    bool lineStart = false;
    bool lineSnap = false;
    bool showLine = false;
    bool canMakeLine = false;
    // ---
    platform::Plane waterPlane;
    platform::Ref<platform::Camera> cam;
    // Ship indices of the red ships, recomputed every frame.
    std::vector<std::int32_t> enemies;
    std::int32_t playerShips = 0;
    bool initiate = false;
    platform::RoutineHandle enemyMove;

    // Sets up the battle on a new level copy (called by GameLevel).
    void StartLevel(platform::SceneObject* levelGO);

    // Whether a line from startShip to endShip may be laid; endShip may be -1
    // (no target yet). The rule that binds the player and the commander alike.
    bool CanAddLine(std::int32_t startShip, std::int32_t endShip);
    // Lays a line of the start ship's side; callers test CanAddLine first.
    void AddLine(std::int32_t startShip, std::int32_t endShip);
    // Why CanAddLine refuses this line (None when it allows it), for the word
    // by the finger; asks the same questions and changes nothing.
    LineRefusal RefusalFor(std::int32_t startShip, std::int32_t endShip);
    // Whether the swipe under way has marked a line yet (for its trail's look).
    bool swipeHasCut() const { return swipeCut_; }

    // Every component exists: camera, preview renderer, registries.
    void onCreate() override;
    void onBegin() override;
    // While playing: the player's hand, the side count, then win or loss.
    void onFrame() override;

    // The point of the plane under a screen position; the origin when the ray
    // through it misses the plane.
    platform::Vec3 PosOnPlane(platform::Vec3 screenPos, const platform::Plane& plane) const;

private:
    void SetComponents();
    void AddShips();
    void AddCounters();
    void CheckEnemies();
    void GetChildrenObjectsWithTag(platform::SceneObject* parent, std::string_view tag,
                                   std::vector<platform::Ref<platform::SceneObject>>& out) const;

    void PlayerInput();
    void ShowLine(bool canAddLine);
    void LineCutCheck();

    platform::Routine EnemyMovement();
    std::int32_t EnemyGetNextTarget(ShipType targetType, std::int32_t enemyShip);

    // Reused by the commander's target search so that it allocates nothing.
    std::vector<std::int32_t> candidates_;
    // The feedback's view of the current swipe: whether it moved and whether
    // it marked a line (the battle never reads these).
    bool swiped_ = false;
    bool swipeCut_ = false;
};
