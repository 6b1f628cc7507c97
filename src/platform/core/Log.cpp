#include "platform/core/Log.h"

#include <cstdio>

namespace sl {
namespace {

bool g_enabled = true;
Log::Sink g_sink;

void emit(std::string_view line) {
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void Log::setEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Log::enabled() {
    return g_enabled;
}

void Log::debug(std::string_view message) {
    if (g_enabled) emit(message);
}

void Log::warn(std::string_view tag, std::string_view message) {
    std::string line(tag);
    line += ": ";
    line += message;
    emit(line);
}

void Log::setSink(Sink sink) {
    g_sink = std::move(sink);
}

}  // namespace sl
