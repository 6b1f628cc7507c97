/*
 * Makes the asked number of levels one after another, proves each by planning a win in it, and
 * writes the proven ones as files that levels.json then lists in order. A level without a proof is
 * skipped and only turns the exit code to 1, while a failed write ends the whole run at once.
 */
#include "app/GenerateLevels.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "app/LevelProof.h"
#include "platform/core/Quote.h"

namespace sl {
namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Stream errors stick, so the one test after the close covers opening, writing and the last
    // flush, which can fail on a full disk.
    file << text;
    file.close();
    if (file) return true;
    err << "stoneleap: cannot write " << quote(path.string()) << "\n";
    return false;
}

}  // namespace

int generateLevels(const GenerateSettings& settings, const std::filesystem::path& dir, std::ostream& out,
                   std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        err << "stoneleap: cannot make the folder " << quote(dir.string()) << "\n";
        return 1;
    }
    nlohmann::ordered_json list = {{"levels", nlohmann::ordered_json::array()}};
    int code = 0;
    for (int i = 0; i < settings.count; ++i) {
        ProofRequest request;
        request.levelNumber = settings.firstNumber + i;
        // Each level starts its search at the same seed; the level number passed beside it is what
        // differs.
        request.seed = settings.seed;
        // Proven for the crowd it asks for, as `--check-levels --play` plays it: from a fresh save
        // holding only this level, with the same seed.
        request.crowd = crowdAskedForLevel(request.levelNumber);
        request.runSeed = settings.seed;
        request.playedAs = 1;
        const ProvenLevel level = proveLevel(request);
        if (!level.proven) {
            // Tries count up from the first seed, so seed 1 with 12 tries reads "from 1 to 12".
            err << "stoneleap: level " << request.levelNumber << ": no seed from " << settings.seed << " to "
                << settings.seed + static_cast<std::uint64_t>(request.mostTries - 1)
                << " made a level the built-in player wins\n";
            code = 1;
            continue;
        }
        const std::string file = level.made.level.source;
        if (!writeFile(dir / file, level.text, err)) return 1;
        list["levels"].push_back(file);
        char line[160];
        std::snprintf(line, sizeof line,
                      "%s: level %d, seed %llu, asks for %d, won with %d left, proven in %.2f s\n",
                      file.c_str(), request.levelNumber, static_cast<unsigned long long>(level.seed),
                      level.made.crowdAskedFor, level.survivors, level.planSeconds);
        out << line << std::flush;
    }
    // Written last, so it names only files already complete; with no level proven, a levels.json
    // already there stays as it was.
    if (!list["levels"].empty() && !writeFile(dir / "levels.json", list.dump(2) + "\n", err)) return 1;
    return code;
}

}  // namespace sl
