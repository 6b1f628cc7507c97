#include "framework/StoredValues.h"

#include "framework/NameCode.h"
#include "rules/Economy.h"

namespace sl {

const StoredIntRule* StoredValues::ruleFor(const std::string& key) {
    constexpr int kMaxInt = std::numeric_limits<int>::max();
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
    return nullptr;
}

}  // namespace sl
