// The tidelines program: options, start scene, headless or window run.
#pragma once

namespace content {

int runProgram(int argc, char** argv);

} // namespace content
