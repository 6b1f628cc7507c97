#include "app/App.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/GameRun.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/Windowed.h"
#include "content/LevelBuilder.h"
#include "levels/LevelCheck.h"
#include "platform/audio/AudioService.h"
#include "platform/prefs/PrefsPath.h"
#include "presentation/DevScreenshot.h"

namespace sl {
namespace {

constexpr double kHeadlessDefaultSeconds = 600;

std::string defaultLevelsDir() {
    return std::string(STONELEAP_SOURCE_DIR) + "/levels";
}

// Throws PrefsError when the save cannot be used at all.
std::shared_ptr<Prefs> openPrefs(const Options& options, std::ostream& err) {
    const std::filesystem::path path =
        options.prefsFile ? std::filesystem::path(*options.prefsFile) : defaultPrefsPath();
    // Without a home folder there is nowhere to keep progress: play on in memory.
    Prefs::WarningSink warn = [&err](const std::string& line) { err << "stoneleap: " << line << std::endl; };
    if (path.empty()) {
        warn("no home folder to keep the save in; playing on without saving");
        return std::make_shared<Prefs>();
    }
    return std::make_shared<Prefs>(path, warn);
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
    const std::string levelsDir = options.levelsDir ? *options.levelsDir : defaultLevelsDir();
    // The folder is read once: the levels checked are the levels played.
    std::vector<std::string> problems;
    const std::vector<LevelSpec> levels = readLevels(levelsDir, problems);
    if (!problems.empty() || options.checkLevels) {
        for (const std::string& line : problems) err << line << "\n";
        if (problems.empty()) out << levelsDir << ": every level is fine\n";
        return problems.empty() ? 0 : 1;
    }

    std::vector<ScriptCommand> script;
    if (options.scriptFile) {
        try {
            script = loadScript(*options.scriptFile);
        } catch (const ScriptError& e) {
            err << "stoneleap: " << e.what() << "\n";
            return 2;
        }
    }

    GameRunSettings settings;
    for (const LevelSpec& level : levels) settings.levels.push_back(buildLevelTemplate(level));
    // A windowed run is different every time unless asked otherwise; a headless one is a replay.
    settings.seed = options.seed.value_or(
        options.headless
            ? 1
            : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    settings.dev = options.dev;
    try {
        settings.prefs = openPrefs(options, err);
    } catch (const PrefsError& e) {
        err << "stoneleap: " << e.what() << "\n";
        return 1;
    }
    settings.width = options.width;
    settings.height = options.height;
    GameRun run(settings);
    // The development screenshot key writes through the renderer, at the run's size.
    DevScreenshot::settings().capture = [&run, &options, &err](const std::string& path) {
        return writeScreenshot(run.scene(), options.width, options.height, path, err);
    };
    if (options.scriptFile) run.playScript(std::move(script), *options.scriptFile);
    if (options.autoplay) run.playAutomatically();
    AudioService* audio = run.scene().findService<AudioService>();
    if (options.audioOutFile && (!audio || !audio->recordTo(*options.audioOutFile))) {
        err << "stoneleap: cannot write the audio to '" << *options.audioOutFile << "'\n";
        return 1;
    }

    int code = 0;
    if (options.headless)
        run.runUntil(options.seconds.value_or(kHeadlessDefaultSeconds));
    else
        code = runWindowed(run, options.width, options.height, options.seconds, err);
    // The recording ends with the run, before the report is written, so whoever reads the report
    // finds the sound file complete.
    const bool audioWritten = !options.audioOutFile || audio->finishRecording();
    if (code != 0) return code;
    if (options.screenshotFile &&
        !writeScreenshot(run.scene(), options.width, options.height, *options.screenshotFile, err))
        return 1;

    if (options.reportFile && !writeReport(run.report(), *options.reportFile, out, err)) return 1;
    if (!audioWritten) {
        err << "stoneleap: cannot write the audio to '" << *options.audioOutFile << "'\n";
        return 1;
    }
    if (run.script() && run.script()->failure()) {
        err << "stoneleap: " << *run.script()->failure() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace sl
