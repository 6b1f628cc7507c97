/*
 * Finds the allowed range of a stored whole number from its key: fixed keys are matched against a
 * table, star keys by their form. Only the range is returned; applying it to a value is left to
 * the caller.
 */
#include "framework/StoredValues.h"

#include "framework/NameCode.h"
#include "framework/StarRecord.h"
#include "rules/Economy.h"
#include "rules/Looks.h"
#include "rules/Stars.h"

namespace sl {

const StoredIntRule* StoredValues::ruleFor(const std::string& key) {
    // As an upper bound this excludes no int, so the entries that use it limit only the low end.
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    // Built on the first call and kept until the program ends, so the pointers handed out stay
    // valid and are not the caller's to free.
    static const struct {
        const std::string& key;
        StoredIntRule rule;
    } rules[] = {
        {NameCode::LevelNum, {1, kMaxLevelNum}},
        {NameCode::TotalMoney, {0, kMaxInt}},
        // The upgrades go no higher than their prices allow.
        {NameCode::initPeopleNum, {economy::kFirstLevel, economy::kHighestCrowdLevel}},
        {NameCode::income, {economy::kFirstLevel, economy::kHighestIncomeLevel}},
        // Prices start at these and only rise.
        {NameCode::incomePrice, {economy::kFirstIncomePrice, kMaxInt}},
        {NameCode::initPrice, {economy::kFirstCrowdPrice, kMaxInt}},
        {NameCode::MadeLevelNum, {1, kMaxLevelNum}},
        {NameCode::MadeLevelCrowd, {economy::kFirstLevel, economy::kHighestCrowdLevel}},
        {NameCode::LooksOwned, {looks::kFirstLookOnly, looks::kEveryLook}},
        {NameCode::LookWorn, {0, looks::kLookCount - 1}},
        {NameCode::PreSound, {0, 1}},
        {NameCode::PreVibrator, {0, 1}},
        {NameCode::VibratorEnable, {0, 1}},
        {NameCode::EnemiesHint, {0, 1}},
        {NameCode::RecruitsHint, {0, 1}},
        {NameCode::SlidingDoorsHint, {0, 1}},
        {NameCode::ArchersHint, {0, 1}},
        {NameCode::LiftsHint, {0, 1}},
        {NameCode::SwingsHint, {0, 1}},
    };
    for (const auto& r : rules)
        if (r.key == key) return &r.rule;
    // Star keys are one per level, too many to list, so they share one rule: "Stars12" gets 0 to
    // kMostStars, while "Stars0" and "Stars07" fail isStarsKey and get null.
    static const StoredIntRule starsRule{0, stars::kMostStars};
    if (StarRecord::isStarsKey(key)) return &starsRule;
    return nullptr;
}

}  // namespace sl
