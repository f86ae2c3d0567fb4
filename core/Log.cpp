/*
 * Records log entries into an optional sink and stops the process when an error or warning is
 * marked fatal. fatalStop is also called directly by other failure paths.
 */
#include "core/Log.h"

#include <cstdlib>
#include <utility>

bool errorsAreFatal = false;
bool warningsAreFatal = false;
bool infoLoggingEnabled = false;
bool engineDebugFlag = false;

namespace {
LogSink& sink() {
    // A function-local static is built on first use, so logging works even from other static
    // initialisers.
    static LogSink instance;
    return instance;
}

void record(LogLevel level, const std::string& message) {
    if (sink()) sink()(level, message);
}
}  // namespace

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

void logInfo(const std::string& message) { record(LogLevel::Info, message); }

void logWarning(std::string message) {
    // The entry reaches the sink before a fatal stop, so a test sink sees it.
    record(LogLevel::Warning, message);
    if (warningsAreFatal) fatalStop();
}

void logError(std::string message) {
    record(LogLevel::Error, message);
    if (errorsAreFatal) fatalStop();
}

// _Exit skips destructors, atexit handlers and stream flushing.
void fatalStop() { std::_Exit(kFatalExitStatus); }
