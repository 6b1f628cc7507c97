#include "app/App.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/GameRun.h"
#include "app/Options.h"
#include "app/Script.h"
#include "platform/prefs/PrefsPath.h"

namespace sl {
namespace {

constexpr double kHeadlessDefaultSeconds = 600;

// Options that belong to parts of the game still being built: listed in --help, refused for now.
const char* unavailableOption(const Options& o) {
    if (o.levelsDir) return "--levels";
    if (o.autoplay) return "--autoplay";
    if (o.screenshotFile) return "--screenshot";
    if (o.checkLevels) return "--check-levels";
    return nullptr;
}

// Raw pointer and key commands go straight into the scripted input; returns the quit time, if any.
std::optional<double> scheduleScript(const std::vector<ScriptCommand>& commands, ScriptedInputSource& input) {
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
            case ScriptCommandKind::Press:
                input.press(c.time, c.point);
                break;
            case ScriptCommandKind::Move:
                input.move(c.time, c.point);
                break;
            case ScriptCommandKind::Release:
                input.release(c.time, c.point);
                break;
            case ScriptCommandKind::Key:
                input.key(c.time, c.key);
                break;
            case ScriptCommandKind::Quit:
                return c.time;
            case ScriptCommandKind::Tap:
            case ScriptCommandKind::Aim:
                break;  // refused before the run starts
        }
    }
    return std::nullopt;
}

// Checked before the run, so a script never fails halfway through.
void refuseUnavailableCommands(const std::vector<ScriptCommand>& commands, const std::string& file) {
    for (const ScriptCommand& c : commands)
        if (c.kind == ScriptCommandKind::Tap || c.kind == ScriptCommandKind::Aim)
            throw ScriptError(file + ":" + std::to_string(c.line) + ": '" +
                              std::string(scriptCommandName(c.kind)) + "' is not available yet");
}

std::shared_ptr<Prefs> openPrefs(const Options& options) {
    const std::filesystem::path path =
        options.prefsFile ? std::filesystem::path(*options.prefsFile) : defaultPrefsPath();
    // Without a home folder there is nowhere to keep progress: play on in memory.
    if (path.empty()) return std::make_shared<Prefs>();
    return std::make_shared<Prefs>(path);
}

bool writeReport(const nlohmann::ordered_json& report, const std::string& target, std::ostream& out,
                 std::ostream& err) {
    const std::string text = report.dump(2) + "\n";
    if (target == "-") {
        out << text;
        out.flush();
        return true;
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        err << "stoneleap: cannot write the report to '" << target << "'\n";
        return false;
    }
    return true;
}

}  // namespace

int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        err << "stoneleap: " << e.what() << "\n" << kUsageHint << "\n";
        return 2;
    }
    if (options.help) {
        out << usageText();
        return 0;
    }
    if (options.version) {
        out << "stoneleap " << STONELEAP_VERSION << "\n";
        return 0;
    }
    if (const char* option = unavailableOption(options)) {
        err << "stoneleap: " << option << " is not available yet\n" << kUsageHint << "\n";
        return 2;
    }
    if (!options.headless) {
        err << "stoneleap: the window is not available yet; run with --headless\n" << kUsageHint << "\n";
        return 2;
    }

    std::vector<ScriptCommand> script;
    if (options.scriptFile) {
        try {
            script = loadScript(*options.scriptFile);
            refuseUnavailableCommands(script, *options.scriptFile);
        } catch (const ScriptError& e) {
            err << "stoneleap: " << e.what() << "\n";
            return 2;
        }
    }

    GameRunSettings settings;
    settings.seed = options.seed.value_or(1);
    settings.dev = options.dev;
    settings.prefs = openPrefs(options);
    GameRun run(settings);
    const std::optional<double> quitAt = scheduleScript(script, run.input());

    double until = options.seconds.value_or(kHeadlessDefaultSeconds);
    if (quitAt && *quitAt < until) until = *quitAt;
    run.runUntil(until);

    if (options.reportFile && !writeReport(run.report(), *options.reportFile, out, err)) return 1;
    return 0;
}

}  // namespace sl
