// The battle's models, built in code as low-poly meshes and registered by
// name with the drawing: nine ships (three sides x three levels), the boat and
// the line's arrow head. A ship's level shows in its shape (hull length and
// outline, masts and sails, cabins) and its side in colour (the hull takes its
// material's colour) and in a second cue that needs no colour: the player's
// ships fly a pointed pennant and carry a chevron on deck, the red ships a
// swallow-tailed flag and a cross, the neutrals neither.
#pragma once

#include "platform/core/Types.h"

#include <string>

namespace content {

// "Ship Player L0" ... "Ship Gray L2".
std::string shipModelName(int side, int level);
inline constexpr const char* kBoatModel = "Boat";
// The dark rim under a boat: the boat's shape, larger, lower and a little
// back, painted in kBoatRimColor. Its own model, as far away it draws nothing:
// the boat's far model carries it, so a far boat is one copy, not two.
inline constexpr const char* kBoatRimModel = "Boat Rim";
// A boat object's hull and rim: their scales and the rim's place.
inline constexpr float kBoatHullScale = 1.9f;
inline const platform::Vec3 kBoatRimScale(2.5f, 0.9f, 2.4f);
inline const platform::Vec3 kBoatRimOffset(0.0f, -0.06f, -0.02f);
inline const platform::Vec3 kBoatRimColor(0.03f, 0.06f, 0.14f);
// What a boat smaller than kBoatFarPixels across on the screen (its bounding
// sphere; a boat at the usual zoom is some 70, its rim 90) draws: the far hull
// with the far rim under it.
inline constexpr const char* kBoatFarModel = "Boat Far";
inline constexpr float kBoatFarPixels = 160.0f;
inline constexpr const char* kArrowModel = "Line Arrow";
// The top of a unit cube: all of a flat wake the camera sees, in two triangles.
inline constexpr const char* kBoatWakeModel = "Boat Wake";

// Registers every model (once per process; later calls do nothing).
void registerModels();

} // namespace content
