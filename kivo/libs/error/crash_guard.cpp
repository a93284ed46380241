/*
 * Writes a crash record and a log block from inside a signal handler, using data prepared while
 * the process was still healthy. install copies the texts into gState and hooks the signals;
 * onFatalSignal then calls record, which takes the stack trace, creates a new record file and
 * appends to the log. The handler allocates nothing itself: Out builds all text in the static
 * buffers, and gOut is reused for the file path, the JSON and the log block in turn. install must
 * therefore run first, and again whenever the texts change.
 */
#include "kivo/libs/error/crash_guard.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace pockle {
namespace {

// Everything the handler touches lives in fixed buffers filled at install time.
constexpr std::size_t kPathSize = 4096;
// Longer texts are cut to fit. The output buffer is the largest because it has to take the fields
// or the tail together with the trace, and JSON escaping makes the trace longer.
constexpr std::size_t kFieldsSize = 16384;
constexpr std::size_t kTailSize = 8192;
constexpr std::size_t kTraceSize = 32768;
constexpr std::size_t kOutSize = 65536;

// Filled by install before the handlers are first set and only read by the handler.
struct State {
    char documents[kPathSize];
    char logPath[kPathSize];
    char fields[kFieldsSize];
    char tail[kTailSize];
    char appName[256];
    bool writeFiles;
    long utcOffset;  // seconds east of UTC, taken at install: localtime is not signal-safe
};

State gState;
char gTrace[kTraceSize];
char gOut[kOutSize];
// 65536 bytes for the handler to run on, since after a stack overflow the normal stack has no room
// left.
char gAltStack[1 << 16];
// volatile sig_atomic_t is the type the language lets a handler share with the code it interrupts.
volatile sig_atomic_t gInstalled = 0;
volatile sig_atomic_t gRecorded = 0;
volatile sig_atomic_t gInHandler = 0;

// gPrevious uses the same indexes as this list, so uninstall can give each signal its old action
// back.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
struct sigaction gPrevious[sizeof(kSignals) / sizeof(kSignals[0])];

// Keeps at most size - 1 bytes and always ends with a NUL: 300 bytes copied into appName leave
// 255. The size must be at least 1.
void copyText(char* dst, std::size_t size, const std::string& src) {
    std::size_t n = src.size() < size - 1 ? src.size() : size - 1;
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

// A bounded writer over a fixed buffer; silently truncates.
struct Out {
    char* buf;
    std::size_t cap;
    std::size_t len = 0;
    // One byte stays free, so a caller that needs a C string can write the NUL at buf[len]; put
    // itself never adds it.
    void put(char c) {
        if (len + 1 < cap) buf[len++] = c;
    }
    void add(const char* s) {
        while (*s) put(*s++);
    }
    void add(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) put(s[i]);
    }
    // Digits are collected lowest first and then written backwards. Negation is done in unsigned
    // arithmetic because the smallest long long has no positive counterpart. The width counts
    // digits without the minus sign: number(5, 2, ' ') gives " 5".
    void number(long long v, int width = 0, char pad = '0') {
        char digits[24];
        int n = 0;
        bool negative = v < 0;
        unsigned long long u =
            negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        do {
            digits[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u && n < 24);
        if (negative) put('-');
        for (int i = n; i < width; ++i) put(pad);
        while (n) put(digits[--n]);
    }
    void json(const char* s) {
        static const char* hex = "0123456789abcdef";
        for (; *s; ++s) {
            unsigned char c = static_cast<unsigned char>(*s);
            if (c == '"' || c == '\\') {
                put('\\');
                put(static_cast<char>(c));
            } else if (c == '\n') {
                add("\\n");
            } else if (c < 0x20) {
                add("\\u00");
                put(hex[c >> 4]);
                put(hex[c & 15]);
            } else {
                put(static_cast<char>(c));
            }
        }
    }
};

// "%c" of the C locale: "Thu Jan  1 00:00:00 1970".
void addDate(Out& out, long long t) {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Rounds down for negative times too: t = -1 gives day -1 and second 86399, which is 23:59:59
    // of the day before the epoch.
    long long day = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    long long secs = t - day * 86400;
    // Adding 11 keeps the value positive even when day % 7 is -6, and makes day 0 come out as 4,
    // "Thu".
    int weekday = static_cast<int>(((day % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // Civil date from a day count (proleptic Gregorian).
    long long z = day + 719468;
    // Years are counted from 1 March, so a leap day is the last of its year, in eras of 400 years
    // or 146097 days. Day 0 gives z 719468, era 4, doe 135080, yoe 369 and doy 306; then mp is 10,
    // which is 1 January, and the year becomes 369 + 1600 + 1 = 1970.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp < 10 ? mp + 3 : mp - 9;
    long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    out.add(days[weekday]);
    out.put(' ');
    out.add(months[m - 1]);
    out.put(' ');
    out.number(d, 2, ' ');
    out.put(' ');
    out.number(secs / 3600, 2);
    out.put(':');
    out.number(secs / 60 % 60, 2);
    out.put(':');
    out.number(secs % 60, 2);
    out.put(' ');
    out.number(y);
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
    }
    return "unknown signal";
}

// A write may take only part of the data, so it goes on from where it stopped. An interrupted call
// is repeated; any other error drops the rest.
void writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// backtrace_symbols_fd writes without allocating; a pipe brings its text back into memory.
void captureTrace() {
    // Cleared first, so a failed pipe leaves an empty trace instead of old text.
    gTrace[0] = '\0';
    int fds[2];
    if (::pipe(fds) != 0) return;
    void* frames[64];
    int n = ::backtrace(frames, 64);
    // Frame 0 is this function, frame 1 the handler.
    if (n > 2) ::backtrace_symbols_fd(frames + 2, n - 2, fds[1]);
    ::close(fds[1]);
    // The write end is closed by now, so read reports the end after the last byte instead of
    // waiting for more.
    std::size_t len = 0;
    while (len + 1 < kTraceSize) {
        ssize_t r = ::read(fds[0], gTrace + len, kTraceSize - 1 - len);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        len += static_cast<std::size_t>(r);
    }
    ::close(fds[0]);
    while (len > 0 && (gTrace[len - 1] == '\n' || gTrace[len - 1] == ' ')) --len;
    gTrace[len] = '\0';
}

// Tries "1700000000.error", then "1700000000-2.error" and so on up to "-99". O_EXCL makes open
// fail on an existing file, so no earlier record is overwritten; an error other than EEXIST ends
// the search at once.
int openRecordFile(long long now) {
    for (int n = 1; n < 100; ++n) {
        Out path{gOut, kPathSize};
        path.add(gState.documents);
        path.put('/');
        path.number(now);
        if (n > 1) {
            path.put('-');
            path.number(n);
        }
        path.add(".error");
        path.buf[path.len] = '\0';
        int fd = ::open(path.buf, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void record(int sig) {
    const long long now = static_cast<long long>(::time(nullptr));
    captureTrace();
    char date[64];
    Out d{date, sizeof(date)};
    // addDate knows no time zones, so the offset is added first: with 3600, midnight UTC prints as
    // 01:00:00.
    addDate(d, now + gState.utcOffset);
    date[d.len] = '\0';
    char message[128];
    Out m{message, sizeof(message)};
    m.add("Fatal signal ");
    m.add(signalName(sig));
    message[m.len] = '\0';

    if (int fd = openRecordFile(now); fd >= 0) {
        Out out{gOut, kOutSize};
        out.add("{\"date\":\"");
        out.json(date);
        out.add("\",\"message\":\"");
        out.json(message);
        out.add("\",\"stackTrace\":\"");
        out.json(gTrace);
        out.put('"');
        // The fields are already JSON members, so they go in unescaped. The comma is written only
        // when there are some, since a trailing comma would break the record.
        if (gState.fields[0]) {
            out.put(',');
            out.add(gState.fields);
        }
        out.add("}");
        writeAll(fd, gOut, out.len);
        ::fsync(fd);
        ::close(fd);
    }
    // The log is written even when no record file could be opened. O_APPEND keeps the old content
    // without reading it, and the layout matches what ErrorLibrary::log writes.
    if (int fd = ::open(gState.logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644); fd >= 0) {
        Out out{gOut, kOutSize};
        out.put('\n');
        for (int i = 0; i < 100; ++i) out.put('-');
        out.add("\n\n");
        out.add(date);
        out.add(" - ");
        out.add(gState.appName);
        out.put(' ');
        out.add(message);
        out.put('\n');
        out.add(gTrace);
        out.add("\n\n");
        out.add(gState.tail);
        writeAll(fd, gOut, out.len);
        ::fsync(fd);
        ::close(fd);
    }
}

void onFatalSignal(int sig) {
    if (!gInHandler) {
        // Set before recording, so a different fatal signal raised while recording goes straight
        // to the default action.
        gInHandler = 1;
        if (gState.writeFiles && !(sig == SIGABRT && gRecorded)) record(sig);
    }
    // The default action ends the process as the signal would have.
    struct sigaction dfl {};
    // The signal stays blocked while its handler runs, so the one raised below takes effect when
    // the handler returns.
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
}

}  // namespace

void CrashGuard::install(const Setup& setup) {
    copyText(gState.documents, kPathSize, setup.documents);
    copyText(gState.logPath, kPathSize, setup.logPath);
    copyText(gState.fields, kFieldsSize, setup.staticFields);
    copyText(gState.tail, kTailSize, setup.logTail);
    copyText(gState.appName, sizeof(gState.appName), setup.appName);
    gState.writeFiles = setup.writeFiles;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    gState.utcOffset = local.tm_gmtoff;
    gRecorded = 0;
    // A second call only refreshes the texts. Hooking again would store onFatalSignal itself in
    // gPrevious, and uninstall could no longer bring back the earlier actions.
    if (gInstalled) return;

    // Loads the unwinder now: its first use may allocate.
    void* frames[2];
    ::backtrace(frames, 2);
    stack_t alt{};
    alt.ss_sp = gAltStack;
    alt.ss_size = sizeof(gAltStack);
    ::sigaltstack(&alt, nullptr);  // a stack overflow still gets its record
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
        struct sigaction sa {};
        sa.sa_handler = onFatalSignal;
        ::sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_ONSTACK;
        ::sigaction(kSignals[i], &sa, &gPrevious[i]);
    }
    gInstalled = 1;
}

void CrashGuard::uninstall() {
    if (!gInstalled) return;
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gInstalled = 0;
}

// Holds until the next install, which clears it.
void CrashGuard::markRecorded() {
    gRecorded = 1;
}

}  // namespace pockle
