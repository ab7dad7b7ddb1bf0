// The battle's own looks, registered with the drawing beside the engine's Lit
// and Unlit: the animated sea and the lines' flowing dashes.
#pragma once

namespace content {

inline constexpr const char* kSeaLook = "Sea";
inline constexpr const char* kDashesLook = "Dashes";

// Registers the looks (once per process; later calls do nothing).
void registerLooks();
// Their ids, registering them first when needed.
int seaLook();
// Dashes flow along the mesh's local x at lookParameters.x world units a second.
int dashesLook();

} // namespace content
