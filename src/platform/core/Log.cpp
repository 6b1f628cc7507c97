/*
 * Both message calls end in emit(), which looks up the current run's settings for each line, so
 * activating another run redirects the very next message.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/RunContext.h"

namespace sl {
namespace {

const LogSettings* settingsNow() {
    const RunContext* run = RunContext::current();
    return run ? &run->log : nullptr;
}

void emit(std::string_view line) {
    const LogSettings* settings = settingsNow();
    if (settings && settings->sink) {
        // The sink gets the line without a newline; only the standard error path adds one.
        settings->sink(line);
        return;
    }
    // Written by length, since a string_view need not end in a null byte.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void emitTagged(std::string_view tag, std::string_view message) {
    std::string line(tag);
    line += ": ";
    line += message;
    emit(line);
}

}  // namespace

void Log::setEnabled(bool enabled) {
    RunContext::require().log.enabled = enabled;
}
bool Log::enabled() {
    const LogSettings* settings = settingsNow();
    return !settings || settings->enabled;
}

void Log::debug(std::string_view tag, std::string_view message) {
    if (enabled()) emitTagged(tag, message);
}

void Log::warn(std::string_view tag, std::string_view message) {
    emitTagged(tag, message);
}

void Log::setSink(Sink sink) {
    RunContext::require().log.sink = std::move(sink);
}

}  // namespace sl
