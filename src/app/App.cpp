#include "app/App.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/FrameTrace.h"
#include "app/GameRun.h"
#include "app/GenerateLevels.h"
#include "app/Options.h"
#include "app/PlayCheck.h"
#include "app/Script.h"
#include "app/Windowed.h"
#include "content/LevelBuilder.h"
#include "levels/LevelCheck.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Quote.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/SyncedPrefsFileSystem.h"
#include "presentation/DevScreenshot.h"

namespace sl {
namespace {

// How far a headless run is played when the options give no seconds.
constexpr double kHeadlessDefaultSeconds = 600;

// The path comes from the build, not from the working folder, so a machine without that folder
// needs the levels option.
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
#ifdef __EMSCRIPTEN__
    // In the browser the save folder lives in memory; the page copies it to lasting storage when
    // asked, so every completed save asks (and a page without that hook, like node, ignores it).
    // Of several tabs only one writes (browser/saves.js says which).
    return std::make_shared<Prefs>(
        path, warn,
        syncedPrefsFileSystem(
            posixPrefsFileSystem(),
            [] { EM_ASM(if (typeof Module.persistSaves == 'function') Module.persistSaves();); },
            [] { return EM_ASM_INT(return Module.saveWriter == false ? 0 : 1;) != 0; }));
#else
    return std::make_shared<Prefs>(path, warn);
#endif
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
        err << "stoneleap: cannot write the report to " << quote(target) << "\n";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<AppRun> startApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                 int& code) {
    code = 0;
    auto app = std::make_unique<AppRun>();
    Options& options = app->options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        err << "stoneleap: " << e.what() << "\n" << kUsageHint << "\n";
        code = 2;
        return nullptr;
    }
    if (options.help) {
        out << usageText();
        return nullptr;
    }
    if (options.version) {
        out << "stoneleap " << STONELEAP_VERSION << "\n";
        return nullptr;
    }
    const std::string levelsDir = options.levelsDir ? *options.levelsDir : defaultLevelsDir();
    // The folder is read once: the levels checked are the levels played.
    std::vector<std::string> problems;
    const std::vector<LevelDefinition> levels = readLevels(levelsDir, problems);
    if (problems.empty() && options.generateCount) {
        GenerateSettings generate;
        generate.count = *options.generateCount;
        generate.firstNumber = static_cast<int>(levels.size()) + 1;
        generate.seed = options.seed.value_or(1);
        code = generateLevels(generate, *options.levelsOutDir, out, err);
        return nullptr;
    }
    if (!problems.empty() || options.checkLevels) {
        for (const std::string& line : problems) err << line << "\n";
        if (problems.empty()) out << levelsDir << ": every level is fine\n";
        code = problems.empty() ? 0 : 1;
        if (problems.empty() && options.playLevels) {
            PlayCheckSettings play;
            if (options.seed) play.seed = *options.seed;
            code = playCheck(levels, play, out, err) ? 0 : 1;
        }
        return nullptr;
    }

    std::vector<ScriptCommand> script;
    if (options.scriptFile) {
        try {
            script = loadScript(*options.scriptFile);
        } catch (const ScriptError& e) {
            err << "stoneleap: " << e.what() << "\n";
            code = 2;
            return nullptr;
        }
    }

    GameRunSettings settings;
    for (const LevelDefinition& level : levels) settings.levels.push_back(buildLevelTemplate(level));
    // A windowed run is different every time unless asked otherwise; a headless one is a replay.
    settings.seed = options.seed.value_or(
        options.headless
            ? 1
            : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    settings.dev = options.dev;
    settings.intro = options.intro || !options.headless;
    settings.madeLevels = true;
    // A window proves the next made level while the player is on the one before: on a thread of
    // its own, or in the browser page, which has no threads, in slices across its frames.
#ifdef __EMSCRIPTEN__
    settings.proveInSlices = !options.headless;
#else
    settings.proveAhead = !options.headless;
#endif
    try {
        settings.prefs = openPrefs(options, err);
    } catch (const PrefsError& e) {
        err << "stoneleap: " << e.what() << "\n";
        code = 1;
        return nullptr;
    }
    settings.width = options.width;
    settings.height = options.height;
    app->run = std::make_unique<GameRun>(settings);
    GameRun& run = *app->run;
    // The development screenshot key writes through the renderer, at the run's size.
    DevScreenshot::settings().capture = [&run, &options, &err](const std::string& path) {
        return writeScreenshot(run.scene(), options.width, options.height, path, err);
    };
    if (options.scriptFile) run.playScript(std::move(script), *options.scriptFile);
    if (options.autoplay) {
        AutoPlayerOptions autoplay;
#ifndef __EMSCRIPTEN__
        // A window keeps drawing while the built-in player plans; the browser page has no threads.
        autoplay.background = !options.headless;
#endif
        run.playAutomatically(autoplay);
    }
    AudioService* audio = run.scene().findService<AudioService>();
    if (options.audioOutFile && (!audio || !audio->recordTo(*options.audioOutFile))) {
        err << "stoneleap: cannot write the audio to '" << *options.audioOutFile << "'\n";
        code = 1;
        return nullptr;
    }

    return app;
}

int finishApp(AppRun& app, int loopCode, std::ostream& out, std::ostream& err) {
    const Options& options = app.options;
    GameRun& run = *app.run;
    AudioService* audio = run.scene().findService<AudioService>();
    // The recording ends with the run, before the report is written, so whoever reads the report
    // finds the sound file complete.
    const bool audioWritten = !options.audioOutFile || audio->finishRecording();
    // A failed loop keeps its own code and skips the screenshot and the report; the recording has
    // already been ended above.
    if (loopCode != 0) return loopCode;
    if (options.screenshotFile &&
        !writeScreenshot(run.scene(), options.width, options.height, *options.screenshotFile, err))
        return 1;

    if (options.reportFile && !writeReport(run.report(), *options.reportFile, out, err)) return 1;
    // Told only now, so a failed recording does not cost the caller the report.
    if (!audioWritten) {
        err << "stoneleap: cannot write the audio to '" << *options.audioOutFile << "'\n";
        return 1;
    }
    // Checked last, so a run whose script failed still leaves its screenshot and report to look
    // into.
    if (run.script() && run.script()->failure()) {
        err << "stoneleap: " << *run.script()->failure() << "\n";
        return 2;
    }
    return 0;
}

int finishHeadless(AppRun& app, std::ostream& out, std::ostream& err) {
    const double seconds = app.options.seconds.value_or(kHeadlessDefaultSeconds);
    if (app.options.traceFile) {
        // Opened before the run is played, so an unwritable path fails at once instead of after
        // the whole run.
        std::ofstream trace(*app.options.traceFile, std::ios::binary);
        if (!trace) {
            err << "stoneleap: cannot write the trace to " << quote(*app.options.traceFile) << "\n";
            return 1;
        }
        app.run->runUntil(seconds, [&] { writeFrameTrace(app.run->scene(), trace); });
    } else {
        app.run->runUntil(seconds);
    }
    return finishApp(app, 0, out, err);
}

int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int code = 0;
    std::unique_ptr<AppRun> app = startApp(args, out, err, code);
    if (!app) return code;
    const Options& options = app->options;
    if (options.headless) return finishHeadless(*app, out, err);
    // The seconds are passed on as they are: unlike a headless run, a windowed one gets no default
    // of 600 here.
    code = runWindowed(*app->run, options.width, options.height, options.seconds, err);
    return finishApp(*app, code, out, err);
}

}  // namespace sl
