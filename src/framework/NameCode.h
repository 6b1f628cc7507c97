// The game's shared names: stored keys, pool names, tags, layers, UI element names and an
// animation parameter.
#pragma once

#include <string>

namespace sl {

struct NameCode {
    // Stored keys
    static inline const std::string LevelNum = "LevelNum";
    static inline const std::string TotalMoney = "TotalMoney";
    static inline const std::string initPeopleNum = "initPeopleNum";
    static inline const std::string income = "income";
    static inline const std::string incomePrice = "incomePrice";
    static inline const std::string initPrice = "initPrice";
    static inline const std::string PreSound = "sound";
    static inline const std::string PreVibrator = "vibrator";
    static inline const std::string VibratorEnable = "VibratorEnable";
    // The level the game made past the last listed one, kept so the same level is made again
    // after a restart of the game: its number, the seed it was made from (decimal text, as a seed
    // does not fit a stored int), and the largest starting crowd it was made for.
    static inline const std::string MadeLevelNum = "MadeLevelNum";
    static inline const std::string MadeLevelSeed = "MadeLevelSeed";
    static inline const std::string MadeLevelCrowd = "MadeLevelCrowd";
    // The shop's crowd looks: one bit for each look bought (the first is everyone's), and the
    // look the crowd wears.
    static inline const std::string LooksOwned = "LooksOwned";
    static inline const std::string LookWorn = "LookWorn";
    // The best stars of a level: this and the level number (StarRecord).
    static inline const std::string StarsPrefix = "Stars";
    // The first-time hints of the level hazards: each is kept under its hint object's own name,
    // 1 once the player has seen it.
    static inline const std::string EnemiesHint = "EnemiesHint";
    static inline const std::string RecruitsHint = "RecruitsHint";
    static inline const std::string SlidingDoorsHint = "SlidingDoorsHint";
    static inline const std::string ArchersHint = "ArchersHint";
    static inline const std::string LiftsHint = "LiftsHint";
    static inline const std::string SwingsHint = "SwingsHint";

    // Pool names (each equals the name of the pooled template)
    static inline const std::string PoolRainBowParticle = "RainBowParticle";
    static inline const std::string PoolUIMoney = "UIMoney";
    // Lower case, unlike the tag "Character" held by CrowdMember; the two are not interchangeable.
    static inline const std::string PoolCharacter = "character";
    static inline const std::string gray = "gray_character";
    // The pool is "enemy" and the tag is "Enemy", in members that also differ just by case, so a
    // slip still compiles and fails at run time.
    static inline const std::string enemy = "enemy";
    static inline const std::string archer = "enemy_adc";
    static inline const std::string boss = "Boss";
    static inline const std::string arrow = "arrow";
    static inline const std::string Blood_1_blue = "Blood_1_blue";
    static inline const std::string Blood_2_blue = "Blood_2_blue";
    static inline const std::string Blood_1_red = "Blood_1_red";
    static inline const std::string Blood_2_red = "Blood_2_red";
    // The splash of a crowd member falling into the water.
    static inline const std::string WaterSplash = "WaterSplash";

    // Tags
    static inline const std::string CrowdMember = "Character";
    static inline const std::string Enemy = "Enemy";
    static inline const std::string Gray = "Gray";
    static inline const std::string Obstacle = "Obstacle";
    static inline const std::string Land = "Land";

    // Layers
    static constexpr int LayerDefault = 0;
    static constexpr int LayerTransparentFX = 1;
    static constexpr int LayerIgnoreRaycast = 2;
    static constexpr int LayerGround = 3;
    static constexpr int LayerWater = 4;
    static constexpr int LayerUI = 5;
    static constexpr int LayerArrows = 6;
    static constexpr int LayerRunWay = 7;

    // UI element names
    static inline const std::string UISettingBtn = "SettingBtn";
    static inline const std::string UIStartPanel = "StartPanel";
    static inline const std::string UINextLevelPanel = "NextLevelPanel";
    static inline const std::string UIRestartPanel = "RestartPanel";
    static inline const std::string UIGuidePanel = "GuidePanel";
    static inline const std::string UIPausePanel = "PausePanel";
    static inline const std::string UICoinTweenPanel = "CoinTweenPanel";
    static inline const std::string UISound = "S-On-OFF";
    static inline const std::string UIVibrator = "V-On-OFF";

    // Animation parameters
    static inline const std::string Ani_Run = "Run";
    static inline const std::string Ani_Idel = "Idel";
    static inline const std::string Ani_Walk = "Walk";
};

}  // namespace sl
