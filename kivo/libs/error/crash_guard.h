#pragma once

#include <string>

namespace pockle {

// Last-resort capture of errors the game cannot go on from: fatal signals (SIGSEGV, SIGABRT,
// SIGFPE, SIGBUS, SIGILL) and exceptions that reach std::terminate. A fatal signal writes an error
// record and a log block with async-signal-safe calls only, then the signal is raised again with
// its default action, so the process still ends as it would have.
class CrashGuard {
  public:
    struct Setup {
        std::string documents;     // folder of the record files
        std::string logPath;       // the error log
        std::string staticFields;  // JSON members (without braces) added to every record
        std::string logTail;       // the log block's lines after the stack trace
        std::string appName;
        bool writeFiles = true;
    };

    // Installs (or refreshes) the handlers. The texts are copied into fixed buffers now, since a
    // signal handler may not allocate.
    static void install(const Setup& setup);
    static void uninstall();
    // Set by the terminate handler once it has recorded the error, so the abort that follows is
    // not recorded a second time.
    static void markRecorded();
};

}  // namespace pockle
