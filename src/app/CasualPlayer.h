// A model of a casual player, for measuring how the levels feel: it aims at the middle of a
// platform with a Gaussian error, releases a random 0.3 to 1.5 s after the crowd is ready without
// watching the movers, reads a fork right with a given chance (else it takes another side at
// random), spends its coins by a policy, collects every win and retries every loss. The right side
// of a fork is the one the level's best route takes (the built-in player's plan), or, off that
// route, the one whose doors leave the biggest crowd. Everything it draws comes from its own seed,
// so a run is the same every time.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AimDrag.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Service.h"
#include "platform/input/ScriptedInputSource.h"

namespace sl {

// How a player spends on the start panel, one purchase a level start at most.
enum class Spending {
    CrowdFirst,   // the bigger crowd when affordable, else income
    IncomeFirst,  // income when affordable, else the bigger crowd
    Saver,        // only the bigger crowd, saving for it
};

// "crowd-first", "income-first", "saver".
std::string spendingName(Spending spending);

struct CasualSkill {
    float aimError = 0.8f;    // the Gaussian error of an aim, world units on each axis
    double readsRight = 0.5;  // the chance of taking the fork's side its doors make best

    static CasualSkill careful() { return {0.3f, 0.9}; }
    static CasualSkill casual() { return {0.8f, 0.5}; }
};

// The middles (world x, z) of the platforms a level's best route lands on.
using Route = std::vector<glm::vec2>;

struct CasualPlayerOptions {
    CasualSkill skill;
    Spending spending = Spending::CrowdFirst;
    std::uint64_t seed = 1;
    // Each level's best route, by level name; a level without one is read by its doors alone.
    std::map<std::string, Route, std::less<>> routes;
};

class CasualPlayer : public Service {
  public:
    CasualPlayer(ScriptedInputSource& input, CasualPlayerOptions options)
        : input_(input), options_(std::move(options)), random_(options_.seed) {}

    void frameStart(Scene& scene) override;

    // Attempts started at each level number so far.
    const std::map<int, int>& attempts() const { return attempts_; }

  private:
    bool tap(Scene& scene, const std::string& name);
    // Where the next jump aims: the middle of a platform of the row ahead, with the aim's error.
    std::optional<glm::vec2> chooseAim(Scene& scene);

    ScriptedInputSource& input_;
    CasualPlayerOptions options_;
    std::mt19937_64 random_;
    std::optional<AimDrag> aim_;
    double waitUntil_ = 0;
    double jumpAt_ = -1;  // when the chosen jump is released; negative while none is chosen
    glm::vec2 next_{0.0f};
    bool started_ = false;
    double startedAt_ = 0;
    std::map<int, int> attempts_;
    std::map<std::string, Ref<SceneObject>, std::less<>> elements_;
};

}  // namespace sl
