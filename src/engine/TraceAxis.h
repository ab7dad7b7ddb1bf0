// Which world axes a follower (TraceTarget) follows; all three by default.
#pragma once

namespace engine {

struct TraceAxis {
    bool x = true;
    bool y = true;
    bool z = true;
};

} // namespace engine
