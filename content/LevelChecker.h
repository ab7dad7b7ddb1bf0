// The level maker's checker (tidelines check-levels [DIR]): reads every level
// file of a folder and prints each problem as "<file>: <field>: <reason>",
// all of them, and one line per good file with its ship count and sides.
// Besides the loader's refusals it warns of what the loader accepts but a
// level maker would not want (see Levels::warningsFor).
#pragma once

#include <cstdio>
#include <string>

namespace content {

class LevelChecker {
public:
    // Answers the exit status: 0 when every level file is good (warnings
    // allowed), 1 when one is refused, the folder cannot be listed or holds
    // no level file.
    static int run(const std::string& folder, std::FILE* out);
};

} // namespace content
