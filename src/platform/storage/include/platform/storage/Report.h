// Whether a storage operation logs its own failure.
// Log is the rule; Silent is for a caller that logs the failure in its own words
// (so that one failure gives one line).
#pragma once

namespace platform {

enum class Report { Log, Silent };

} // namespace platform
