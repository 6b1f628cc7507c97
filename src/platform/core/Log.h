// The one switchable debug log, plus warnings that are always shown. The switch and the sink are
// the active run's (see RunContext.h): setting them outside of any run is a std::logic_error.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sl {

class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    // Every line is tagged by the subsystem that writes it ("process: …"), so a reader can tell
    // where a line comes from and filter for it.

    // Debug messages are written only while the log is enabled (on by default).
    static void setEnabled(bool enabled);
    static bool enabled();
    static void debug(std::string_view tag, std::string_view message);

    // Warnings are shown whatever the switch says.
    static void warn(std::string_view tag, std::string_view message);

    // Where lines go; standard error by default. An empty sink restores the default.
    static void setSink(Sink sink);
};

}  // namespace sl
