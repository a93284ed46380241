#pragma once

namespace testing_support {

// Puts every process-wide service back as a fresh process has it: runtime listeners, timers,
// transitions and posted tasks, HTTP requests and hooks, the display, the module registry, the
// Pockle table, the seams, the platform profile, the directories, file faults, the print hook,
// the environment, the working directory and the file-size limit. The test main calls it after
// every test; a test calls it only to start over in the middle.
void resetGlobals();

}  // namespace testing_support
