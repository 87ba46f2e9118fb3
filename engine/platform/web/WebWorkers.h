#pragma once

namespace engine {

// Runs the queued jobs of every worker, one at a time in turn, for about this
// long (at least one job when any waits). The browser build's frame loop calls
// it between frames.
void RunWorkersFor(double seconds);

} // namespace engine
