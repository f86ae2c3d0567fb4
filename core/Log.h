#pragma once
// The engine's log: three levels of entry whose text is composed and dropped.
// An entry can end the program (see the fatal flags); nothing is ever written.
// Tests may install a sink to observe entries; without one the log is silent.

#include <functional>
#include <string>

extern bool errorsAreFatal;
extern bool warningsAreFatal;
extern bool infoLoggingEnabled;
extern bool engineDebugFlag;

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink that observes entries (pass an empty function to remove it).
void setLogSink(LogSink sink);

void logInfo(const std::string& message);
void logWarning(std::string message);
void logError(std::string message);

// Exit status of a stop made by a fatal log entry or another failure stop.
constexpr int kFatalExitStatus = 1;

// Ends the process at once with a failure status, writing nothing.
[[noreturn]] void fatalStop();
