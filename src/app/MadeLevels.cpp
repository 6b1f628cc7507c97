#include "app/MadeLevels.h"

#include <charconv>
#include <chrono>

#include "content/LevelBuilder.h"
#include "framework/DataStore.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"
#include "platform/ui/UIResources.h"
#include "rules/Economy.h"

namespace sl {
namespace {

// The seed the save keeps for the made level of `levelNum`, and the crowd it was made for.
std::optional<std::pair<std::uint64_t, int>> storedLevel(int levelNum) {
    const Prefs& store = DataStore::Store();
    if (!store.hasKey(NameCode::MadeLevelNum) || DataStore::getInt(NameCode::MadeLevelNum, 0) != levelNum)
        return std::nullopt;
    const std::string text = DataStore::getString(NameCode::MadeLevelSeed, "");
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return std::pair{seed, DataStore::getInt(NameCode::MadeLevelCrowd, economy::kFirstLevel)};
}

}  // namespace

MadeLevels::~MadeLevels() {
    // A proof under way ends before the run it was made for.
    if (ahead_.proof.valid()) ahead_.proof.wait();
}

ProofRequest MadeLevels::requestFor(int levelNum, int crowd) const {
    ProofRequest request;
    request.seed = settings_.runSeed;
    request.levelNumber = levelNum;
    request.crowd = crowd;
    request.runSeed = settings_.runSeed;
    request.playedAs = levelNum;
    request.width = settings_.width;
    request.height = settings_.height;
    return request;
}

void MadeLevels::prepare(int levelNum) {
    if ((ahead_.proof.valid() || ahead_.prover) && ahead_.levelNum == levelNum) return;
    if (ahead_.proof.valid()) ahead_.proof.wait();
    const int crowd = DataStore::getInt(NameCode::initPeopleNum, economy::kFirstLevel);
    if (settings_.proveInSlices) {
        ahead_.levelNum = levelNum;
        ahead_.crowd = crowd;
        ahead_.prover = std::make_unique<LevelProver>(requestFor(levelNum, crowd));
        return;
    }
    // Whatever the replays read of the shared resources is built here, before the thread starts,
    // so the two threads only ever read it.
    UIResources::shared().font();
    UIResources::shared().sprites();
    ahead_.levelNum = levelNum;
    ahead_.crowd = crowd;
    ahead_.proof = std::async(std::launch::async,
                              [request = requestFor(levelNum, crowd)] { return proveLevel(request); });
}

std::optional<Template> MadeLevels::levelFor(int levelNum) {
    const int crowd = DataStore::getInt(NameCode::initPeopleNum, economy::kFirstLevel);
    std::optional<ProvenLevel> level;
    if (const auto stored = storedLevel(levelNum)) {
        level = remakeLevel(stored->first, levelNum, stored->second);
        level->proven = true;
    }
    if (ahead_.proof.valid() || ahead_.prover) {
        ProvenLevel ahead;
        if (ahead_.prover) {
            // What is left of it is done now: the level is wanted.
            while (ahead_.prover->step()) {
            }
            ahead = ahead_.prover->result();
            ahead_.prover.reset();
        } else {
            ahead = ahead_.proof.get();
        }
        // Proven for the crowd the player had then: good for any crowd at least as big.
        if (!level && ahead_.levelNum == levelNum && ahead_.crowd <= crowd) level = std::move(ahead);
    }
    if (!level) level = proveLevel(requestFor(levelNum, crowd));
    std::optional<Template> made;
    if (level->proven) {
        try {
            made = buildLevelTemplate(parseLevel(level->text, level->made.level.source));
        } catch (const LevelError&) {
            // A save from a build whose generator made something else from this seed: nothing
            // to play; the listed levels stand in.
        }
    }
    if (made) {
        DataStore::setInt(NameCode::MadeLevelNum, levelNum);
        DataStore::setString(NameCode::MadeLevelSeed, std::to_string(level->seed));
        DataStore::setInt(NameCode::MadeLevelCrowd, level->made.crowdAskedFor);
        lastNum_ = levelNum;
        lastName_ = level->made.level.name;
        lastAsked_ = level->made.crowdAskedFor;
    }
    if (settings_.proveAhead || settings_.proveInSlices) prepare(levelNum + 1);
    return made;
}

void MadeLevels::advance(double seconds) {
    if (!ahead_.prover) return;
    const auto began = std::chrono::steady_clock::now();
    while (ahead_.prover->step())
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() >= seconds) break;
}

int MadeLevels::crowdAskedFor(int levelNum, const std::string& name) const {
    return levelNum == lastNum_ && name == lastName_ ? lastAsked_ : 0;
}

}  // namespace sl
