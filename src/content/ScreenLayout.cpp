#include "content/ScreenLayout.h"

#include "content/ProgressBar.h"

#include <string>
#include <tuple>

#include "content/FinishArrow.h"
#include "flow/LevelManager.h"
#include "framework/FpsReadout.h"
#include "framework/LevelHazards.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"
#include "presentation/TopBar.h"
#include "presentation/UIArrow.h"
#include "rules/Looks.h"
#include "rules/Stars.h"
#include "screens/CoinManager.h"
#include "screens/CoinTween.h"
#include "screens/CoinTweenPanel.h"
#include "screens/CrowdShop.h"
#include "screens/DisabledLook.h"
#include "screens/FingerTips.h"
#include "screens/GuideManager.h"
#include "screens/GuidePanel.h"
#include "screens/Hand.h"
#include "screens/HazardCard.h"
#include "screens/HazardHints.h"
#include "screens/NextLevelPanel.h"
#include "screens/PauseButton.h"
#include "screens/PausePanel.h"
#include "screens/RestartPanel.h"
#include "screens/SettingBtn.h"
#include "screens/Star.h"
#include "screens/StartPanel.h"
#include "screens/TipMessage.h"

namespace sl {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 kWhite{1.0f};
const vec4 kInk{0.11f, 0.14f, 0.24f, 1.0f};
const vec4 kMutedInk{0.40f, 0.44f, 0.55f, 1.0f};
const vec4 kShade{0.0f, 0.0f, 0.0f, 0.38f};
const vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
const vec4 kCard{0.98f, 0.98f, 1.0f, 1.0f};
const vec4 kCrowdBlue{0.22f, 0.56f, 0.98f, 1.0f};
const vec4 kIncomeOrange{1.0f, 0.62f, 0.12f, 1.0f};
const vec4 kGreen{0.20f, 0.76f, 0.34f, 1.0f};
const vec4 kRetryOrange{1.0f, 0.50f, 0.16f, 1.0f};
const vec4 kFailRed{0.90f, 0.26f, 0.24f, 1.0f};
const vec4 kLookPurple{0.55f, 0.32f, 0.92f, 1.0f};
const vec4 kLookCell{0.90f, 0.91f, 0.95f, 1.0f};
// A button that takes no tap is dimmed; an upgrade the wallet cannot pay for turns grey, opaque,
// so it still reads as a button.
const vec4 kDisabledTint{0.60f, 0.60f, 0.62f, 1.0f};
const vec4 kUnaffordable{0.56f, 0.58f, 0.63f, 1.0f};

// Where the finger tip is in the hand sprite, as a share of its cell: the hand points with it.
const vec2 kFingerTip{0.47f, 0.97f};

// A child with a UI rectangle pinned to one point of its parent.
SceneObject& node(SceneObject& parent, const std::string& name, vec2 anchor, vec2 pivot, vec2 size, vec2 at) {
    SceneObject& o = parent.createChild(name);
    auto& rect = o.add<UIRect>();
    rect.setAnchors(anchor, anchor);
    rect.setPivot(pivot);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return o;
}

SceneObject& centred(SceneObject& parent, const std::string& name, vec2 size, vec2 at) {
    return node(parent, name, vec2(0.5f), vec2(0.5f), size, at);
}

// A child covering its parent.
SceneObject& filling(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.createChild(name);
    auto& rect = o.add<UIRect>();
    rect.setAnchors(vec2(0.0f), vec2(1.0f));
    rect.setSizeDelta(vec2(0.0f));
    rect.setAnchoredPosition(vec2(0.0f));
    return o;
}

// Decoration lets the pointer through; only buttons and the panels that must block say otherwise.
Image& image(SceneObject& o, SpriteKind sprite, vec4 color, bool pointerTarget = false) {
    auto& img = o.add<Image>();
    img.setSprite(sprite);
    img.setColor(color);
    img.setPointerTarget(pointerTarget);
    if (sprite == SpriteKind::RoundedRect) img.setSliced(true);
    return img;
}

template <class T = Text>
T& text(SceneObject& o, const std::string& s, float size, vec4 color) {
    auto& t = o.add<T>();
    t.setText(s);
    t.setFontSize(size);
    t.setColor(color);
    return t;
}

// Text over the 3D view: a soft dark copy beneath keeps it readable over sky and water alike.
Text& shadowedText(SceneObject& parent, const std::string& name, const std::string& s, float size, vec2 box,
                   vec2 at, vec2 anchor = vec2(0.5f)) {
    text(node(parent, name + "Shadow", anchor, vec2(0.5f), box, at + vec2(4, -5)), s, size,
         vec4(0, 0, 0, 0.45f));
    return text(node(parent, name, anchor, vec2(0.5f), box, at), s, size, kWhite);
}

Button& button(SceneObject& o, Image& look) {
    auto& b = o.add<Button>();
    b.targetImage = &look;
    b.disabledTint = kDisabledTint;
    return b;
}

Template coinTweenTemplate() {
    return {"CoinTween", [](SceneObject& root) {
                auto& rect = root.add<UIRect>();
                rect.setSizeDelta(vec2(88.0f));
                image(root, SpriteKind::Coin, kWhite);
                root.add<CoinTween>();
            }};
}

// One upgrade, shown at 0.7 of this size. Child 0 shows the level, child 2 the price; child 1
// carries the title and the strip behind the price.
Button& upgradeButton(SceneObject& panel, const std::string& name, const std::string& title, vec4 color,
                      vec2 at) {
    SceneObject& o = node(panel, name, vec2(0.5f, 0.0f), vec2(0.5f), vec2(420, 480), at);
    // Hidden until the panel grows it in.
    o.setLocalScale(glm::vec3(0.0f));
    Image& back = image(o, SpriteKind::RoundedRect, color, true);
    back.setSliceScale(1.2f);
    Button& b = button(o, back);
    b.disabledTint = kWhite;  // the look below greys it instead of darkening its colour

    auto& level = text(centred(o, "Level", vec2(380, 170), vec2(0, 40)), "1\r\nLVL", 66, kWhite);
    level.setLineSpacing(0.9f);
    SceneObject& face = filling(o, "Face");
    auto& caption = text(centred(face, "Title", vec2(400, 80), vec2(0, 182)), title, 50, kWhite);
    Image& strip = image(centred(face, "PriceBar", vec2(372, 124), vec2(0, -162)), SpriteKind::RoundedRect,
                         vec4(0, 0, 0, 0.24f));
    auto& price = text(centred(o, "Price", vec2(372, 124), vec2(0, -162)), "$0", 76, kWhite);

    auto& look = o.add<DisabledLook>();
    look.button = &b;
    const vec4 greyText{0.90f, 0.90f, 0.92f, 0.85f};
    look.images.push_back({&back, color, kUnaffordable});
    look.images.push_back({&strip, strip.color(), vec4(0, 0, 0, 0.16f)});
    for (TextElement* t : {static_cast<TextElement*>(&level), static_cast<TextElement*>(&caption),
                           static_cast<TextElement*>(&price)})
        look.texts.push_back({t, t->color(), greyText});
    return b;
}

// The start panel: the hint fills the screen and takes a tap anywhere; the upgrade buttons come
// later in the hierarchy, so they sit on top and take their own taps.
StartPanel& buildStartPanel(SceneObject& root, UIManager& manager) {
    SceneObject& startObject = filling(root, NameCode::UIStartPanel);
    auto& start = startObject.add<StartPanel>();
    SceneObject& hint = filling(startObject, "FingerTips");
    // The start view, from the bottom of the screen up: the upgrade cards, the hint's words, then
    // the crowd with the hand aiming from it. The 3D view scales with the screen's height, so these
    // are placed from the bottom edge, where the crowd stands at the same share of the height on
    // every screen; the door labels, the boss and the stones ahead fill the upper part and stay
    // uncovered.
    const vec2 bottom(0.5f, 0.0f);
    // The path: a flat figure of eight over the crowd, like a thumb aiming.
    const vec2 c(0, 900);
    const vec2 points[9] = {c, c + vec2(150, 110),  c + vec2(300, 0),  c + vec2(150, -110),
                            c, c + vec2(-150, 110), c + vec2(-300, 0), c + vec2(-150, -110),
                            c};
    for (int i = 0; i < 9; ++i) node(hint, "p" + std::to_string(i), bottom, vec2(0.5f), vec2(10), points[i]);
    SceneObject& startButton = filling(hint, "StartButton");
    Button& startTap = button(startButton, image(startButton, SpriteKind::White, vec4(0), true));
    startTap.pressedTint = kWhite;
    SceneObject& handObject = node(hint, "HandMovePath", bottom, kFingerTip, vec2(170), points[0]);
    image(handObject, SpriteKind::PointingHand, kWhite);
    handObject.add<FingerTips>().btn = &startTap;
    shadowedText(hint, "HintTitle", "TAP TO START", 84, vec2(900, 110), vec2(0, 560), bottom);
    shadowedText(hint, "HintSub", "then drag to aim, release to jump", 42, vec2(1000, 70), vec2(0, 482),
                 bottom);

    // The shop's button waits with the hint, on top of its screen-wide tap, and goes with it when
    // the level starts.
    SceneObject& shopObject =
        node(hint, "ShopButton", vec2(1, 1), vec2(1, 1), vec2(240, 104), vec2(-40, -190));
    Button& shopButton = button(shopObject, image(shopObject, SpriteKind::RoundedRect, kLookPurple, true));
    text(filling(shopObject, "Label"), "LOOKS", 50, kWhite);
    shopObject.add<CrowdShop>().openButton = &shopButton;
    // The stars won so far, under the level number: part of the start view only.
    SceneObject& starTotal = node(hint, "StarTotal", vec2(0, 1), vec2(0, 1), vec2(196, 92), vec2(170, -166));
    image(starTotal, SpriteKind::RoundedRect, kShade).setSliceScale(1.0f);
    image(node(starTotal, "StarIcon", vec2(0, 0.5f), vec2(0.5f), vec2(72), vec2(48, 0)), SpriteKind::Star,
          kWhite);
    auto& starCount =
        text(node(starTotal, "StarCount", vec2(0, 0.5f), vec2(0, 0.5f), vec2(110, 80), vec2(84, 0)), "0", 46,
             kWhite);
    starCount.setAlignment(HAlign::Left, VAlign::Middle);
    start.starTotalText = &starCount;

    start.fingerTips = &hint;
    start.initPeople = &upgradeButton(startObject, "InitPeopleButton", "CROWD", kCrowdBlue, vec2(-230, 248));
    start.income = &upgradeButton(startObject, "IncomeButton", "INCOME", kIncomeOrange, vec2(230, 248));
    manager.fingerTips = &hint;
    return start;
}

// The gear in the top-left corner; its toggles unfold below it.
void buildSettingsGear(SceneObject& root, UIManager& manager) {
    SceneObject& gear =
        node(root, NameCode::UISettingBtn, vec2(0, 1), vec2(0.5f), vec2(120), vec2(100, -112));
    Image& gearLook = image(gear, SpriteKind::Gear, vec4(0.14f, 0.19f, 0.30f, 0.92f), true);
    manager.settingBtn = &button(gear, gearLook);
    auto& settings = gear.add<SettingBtn>();
    settings.soundSprites = {SpriteKind::SoundOff, SpriteKind::SoundOn};
    settings.vibratorSprites = {SpriteKind::VibrationOff, SpriteKind::VibrationOn};
    const vec4 toggleBack{0.12f, 0.16f, 0.26f, 0.80f};
    for (const auto& [back, name, y] : {std::tuple{"SoundBack", NameCode::UISound, -152.0f},
                                        std::tuple{"VibrationBack", NameCode::UIVibrator, -300.0f}}) {
        image(centred(gear, back, vec2(128), vec2(0, y)), SpriteKind::Circle, toggleBack);
        SceneObject& toggle = centred(gear, name, vec2(128), vec2(0, y));
        button(toggle, image(toggle, SpriteKind::SoundOn, kWhite, true));
    }
}

// The level number at the top, beside the gear: the top centre is where the finish and its boss
// stand at the start.
TextElement& buildLevelLabel(SceneObject& root) {
    SceneObject& levelBack = node(root, "LevelLabel", vec2(0, 1), vec2(0, 1), vec2(196, 92), vec2(170, -58));
    image(levelBack, SpriteKind::RoundedRect, kShade).setSliceScale(1.0f);
    return text(filling(levelBack, "LevelText"), LevelManager::levelLabel(1), 44, kWhite);
}

// How far the crowd has come: a bar in the top row, between the level pill and the coin counter,
// filling as the crowd passes the level's rows, a tick between two rows and a flag at its end.
SceneObject& buildProgressBar(SceneObject& root) {
    SceneObject& bar = node(root, "ProgressBar", vec2(0.5f, 1), vec2(0.5f), vec2(300, 34), vec2(14, -104));
    image(bar, SpriteKind::RoundedRect, kShade).setSliceScale(0.5f);
    SceneObject& inside = node(bar, "ProgressInside", vec2(0.5f), vec2(0.5f), vec2(284, 20), vec2(0));
    image(inside, SpriteKind::White, vec4(1, 1, 1, 0.18f));
    SceneObject& fillObject = filling(inside, "ProgressFill");
    Image& fill = image(fillObject, SpriteKind::White, vec4(0.35f, 0.9f, 0.4f, 1));
    fill.setFillMethod(FillMethod::Horizontal);
    fill.setFillAmount(0);
    SceneObject& ticks = filling(inside, "ProgressTicks");
    for (int i = 0; i < 24; ++i) {
        SceneObject& tick = node(ticks, "Tick", vec2(0, 0.5f), vec2(0.5f), vec2(4, 20), vec2(0));
        image(tick, SpriteKind::White, vec4(0.1f, 0.12f, 0.18f, 0.7f));
        tick.setOwnActive(false);
    }
    image(node(bar, "ProgressFlag", vec2(1, 0.5f), vec2(0.5f), vec2(40), vec2(6, 0)), SpriteKind::Star,
          kWhite);
    auto& progress = bar.add<ProgressBar>();
    progress.fill = &fill;
    progress.ticks = &ticks;
    return bar;
}

// The arrow to a finish out of view, on the screen's border: a dark disc with a white arrow,
// readable over sky and water alike. The arrow sprite points right; turned a quarter, it points
// down, the axis the border arrow aims along.
void buildFinishArrow(SceneObject& root) {
    SceneObject& pointer = centred(root, "FinishArrow", vec2(128), vec2(0));
    pointer.add<UIArrow>();
    pointer.add<FinishArrow>();
    SceneObject& disc = centred(pointer, "FinishArrowDisc", vec2(128), vec2(0));
    disc.setOwnActive(false);
    image(disc, SpriteKind::Circle, kShade);
    SceneObject& arrow = centred(disc, "FinishArrowHead", vec2(96), vec2(0));
    arrow.setLocalEulerAngles({0, 0, -90});
    image(arrow, SpriteKind::Arrow, kWhite);
}

// A result panel, hidden until the level ends: it dims the whole screen and takes every tap.
SceneObject& resultPanel(SceneObject& root, const std::string& name) {
    SceneObject& panel = filling(root, name);
    panel.setOwnActive(false);
    image(panel, SpriteKind::White, kDim, true);
    return panel;
}

// The card in the middle of a result panel, `height` tall.
SceneObject& resultCard(SceneObject& panel, float height) {
    SceneObject& card = centred(panel, "Card", vec2(860, height), vec2(0, 60));
    image(card, SpriteKind::RoundedRect, kCard, true).setSliceScale(1.2f);
    return card;
}

// The one button of a result card, at height `y` on it.
Button& cardButton(SceneObject& card, const std::string& name, const std::string& label, vec4 color,
                   float y) {
    SceneObject& o = centred(card, name, vec2(580, 176), vec2(0, y));
    Button& b = button(o, image(o, SpriteKind::RoundedRect, color, true));
    text(filling(o, "Label"), label, 74, kWhite);
    return b;
}

// The level-complete panel's three stars, between the payout and the button. The row's own
// image comes first (the star routine skips it); each star has an effect that marks its beat and
// throws nothing into the world, where a screen element has no place.
Star& buildStarRow(SceneObject& card) {
    SceneObject& row = centred(card, "Stars", vec2(440, 128), vec2(0, -104));
    // Dark, so the white of a lit star and the grey of a dim one both read on the white card.
    image(row, SpriteKind::RoundedRect, vec4(0.16f, 0.19f, 0.30f, 1.0f)).setSliceScale(1.0f);
    for (int i = 0; i < stars::kMostStars; ++i) {
        SceneObject& star =
            centred(row, "Star", vec2(i == 1 ? 112 : 96), vec2(136.0f * static_cast<float>(i - 1), 0));
        image(star, SpriteKind::Star, Star::Dim);
        star.add<ParticleEffect>().config.bursts.clear();
    }
    return row.add<Star>();
}

// The level-complete panel: the payout and the button that collects it. Returns the coin the
// payout shows, where the collected coins start their flight.
SceneObject& buildLevelCompletePanel(SceneObject& root) {
    SceneObject& nextObject = resultPanel(root, NameCode::UINextLevelPanel);
    auto& next = nextObject.add<NextLevelPanel>();
    // The card has a canvas of its own, drawn after the screen's: the coins of the payout then fly
    // behind it, never over its title, and over the shade around it.
    SceneObject& cardLayer = nextObject.createChild("CardLayer");
    cardLayer.add<Canvas>().setSortOrder(1);
    SceneObject& nextCard = resultCard(cardLayer, 860);
    text(centred(nextCard, "Title", vec2(820, 120), vec2(0, 310)), "LEVEL COMPLETE!", 80, kInk);
    text(centred(nextCard, "Caption", vec2(600, 70), vec2(0, 196)), "REWARD", 46, kMutedInk);
    SceneObject& payoutCoin = centred(nextCard, "PayoutCoin", vec2(170), vec2(-130, 40));
    image(payoutCoin, SpriteKind::Coin, kWhite);
    auto& earn =
        text<TextLabel>(centred(nextCard, "EarnMoney", vec2(360, 170), vec2(155, 40)), "0", 124, kInk);
    earn.setAlignment(HAlign::Left, VAlign::Middle);
    next.earnMoneyText = &earn;
    next.starRow = &buildStarRow(nextCard);
    next.nextLevelBtn = &cardButton(nextCard, "NextLevelButton", "COLLECT", kGreen, -262);
    return payoutCoin;
}

void buildLevelFailedPanel(SceneObject& root) {
    SceneObject& restartObject = resultPanel(root, NameCode::UIRestartPanel);
    auto& restart = restartObject.add<RestartPanel>();
    SceneObject& restartCard = resultCard(restartObject, 700);
    text(centred(restartCard, "Title", vec2(820, 120), vec2(0, 230)), "LEVEL FAILED", 84, kFailRed);
    // The words are the loss's own, set as the panel opens.
    restart.reasonText =
        &text(centred(restartCard, "Reason", vec2(820, 70), vec2(0, 124)), "Your crowd is gone.", 50, kInk);
    restart.adviceText =
        &text(centred(restartCard, "Advice", vec2(820, 70), vec2(0, 40)), "Try another way.", 42, kMutedInk);
    restart.restartBtn = &cardButton(restartCard, "RestartButton", "RETRY", kRetryOrange, -170);
}

// The pause card: the two switches side by side, and the way back to the game.
PausePanel& buildPausePanel(SceneObject& root) {
    SceneObject& pauseObject = resultPanel(root, NameCode::UIPausePanel);
    auto& pause = pauseObject.add<PausePanel>();
    pause.soundSprites = {SpriteKind::SoundOff, SpriteKind::SoundOn};
    pause.vibratorSprites = {SpriteKind::VibrationOff, SpriteKind::VibrationOn};
    SceneObject& card = resultCard(pauseObject, 760);
    text(centred(card, "Title", vec2(820, 120), vec2(0, 260)), "PAUSED", 84, kInk);
    const vec4 toggleBack{0.12f, 0.16f, 0.26f, 0.90f};
    for (const auto& [name, x, slot] : {std::tuple{"PauseSound", -120.0f, &pause.soundBtn},
                                        std::tuple{"PauseVibration", 120.0f, &pause.vibratorBtn}}) {
        SceneObject& toggle = centred(card, name, vec2(170), vec2(x, 60));
        Image& back = image(toggle, SpriteKind::Circle, toggleBack, true);
        *slot = &button(toggle, back);
        image(centred(toggle, "Icon", vec2(150), vec2(0)), SpriteKind::SoundOn, kWhite);
    }
    pause.resumeBtn = &cardButton(card, "ResumeButton", "RESUME", kGreen, -200);
    return pause;
}

// The pause button, in the gear's place: the gear is hidden while a level is played.
void buildPauseButton(SceneObject& root, PausePanel& panel) {
    SceneObject& holder = node(root, "PauseControl", vec2(0, 1), vec2(0.5f), vec2(120), vec2(100, -112));
    auto& control = holder.add<PauseButton>();
    SceneObject& pauseButton = centred(holder, "PauseButton", vec2(120), vec2(0));
    pauseButton.setOwnActive(false);
    button(pauseButton, image(pauseButton, SpriteKind::Circle, vec4(0.14f, 0.19f, 0.30f, 0.85f), true));
    image(centred(pauseButton, "Icon", vec2(110), vec2(0)), SpriteKind::Pause, kWhite);
    control.button = &pauseButton;
    control.panel = &panel;
}

// The shop of crowd looks, over the start view: a card of every look, each a button with the
// look's colours, its name and its price, and the button that closes it.
void buildCrowdShop(SceneObject& root, CrowdShop& shop) {
    SceneObject& panel = resultPanel(root, "ShopPanel");
    SceneObject& card = centred(panel, "Card", vec2(900, 1460), vec2(0, 20));
    image(card, SpriteKind::RoundedRect, kCard, true).setSliceScale(1.2f);
    text(centred(card, "Title", vec2(820, 110), vec2(0, 630)), "CROWD LOOKS", 76, kInk);
    for (int i = 0; i < looks::kLookCount; ++i) {
        const looks::Look& look = looks::kLooks[static_cast<std::size_t>(i)];
        const vec2 at(i % 2 == 0 ? -212.0f : 212.0f, 470.0f - 220.0f * static_cast<float>(i / 2));
        SceneObject& cell = centred(card, "Look" + std::to_string(i), vec2(404, 200), at);
        shop.lookButtons.push_back(&button(cell, image(cell, SpriteKind::RoundedRect, kLookCell, true)));
        image(centred(cell, "Streak", vec2(132), vec2(-122, 0)), SpriteKind::Circle,
              vec4(look.trailStart.r, look.trailStart.g, look.trailStart.b, 1.0f));
        image(centred(cell, "Swatch", vec2(104), vec2(-122, 0)), SpriteKind::Circle,
              vec4(look.body.r, look.body.g, look.body.b, 1.0f));
        text(centred(cell, "Name", vec2(240, 70), vec2(62, 38)), std::string(look.name), 42, kInk);
        shop.priceTexts.push_back(
            &text(centred(cell, "Price", vec2(240, 70), vec2(62, -38)), "", 44, kMutedInk));
    }
    shop.panel = &panel;
    shop.closeButton = &cardButton(card, "ShopClose", "DONE", kGreen, -640);
}

// The tutorial layer, for scenes that add steps; the game itself leaves it hidden.
void buildGuidePanel(SceneObject& root) {
    SceneObject& guideObject = filling(root, NameCode::UIGuidePanel);
    guideObject.setOwnActive(false);
    auto& guide = guideObject.add<GuidePanel>();
    SceneObject& guideHand = node(guideObject, "Hand", vec2(0.5f), kFingerTip, vec2(170), vec2(0));
    image(guideHand, SpriteKind::PointingHand, kWhite);
    guideHand.add<Hand>();
    for (auto* slot : {&guide.tips, &guide.reverseTips}) {
        SceneObject& bubble =
            centred(guideObject, slot == &guide.tips ? "Tips" : "ReverseTips", vec2(640, 170), vec2(0));
        image(bubble, SpriteKind::RoundedRect, kCard).setSliceScale(1.1f);
        text<TextLabel>(filling(bubble, "Text"), "", 48, kInk);
        *slot = &bubble.add<TipMessage>();
    }
}

// The first-time hints of the level hazards: one card each, hidden until a level brings it.
void buildHazardHints(SceneObject& root) {
    SceneObject& hints = filling(root, "HazardHints");
    hints.add<HazardHints>();
    const struct {
        Hazard hazard;
        const char* title;
        const char* line;
    } cards[] = {
        {Hazard::Enemies, "NEW: FOES", "Each red foe takes one of your\ncrowd down with it. Bring more!"},
        {Hazard::Recruits, "NEW: RECRUITS", "Land beside the grey ones\nand they join your crowd."},
        {Hazard::SlidingDoors, "NEW: SLIDING DOORS",
         "The doors move. Jump when the\none you want is in your way."},
        {Hazard::Archers, "NEW: ARCHERS",
         "They shoot at a crowd near their\nstone. Flashing members are in reach!"},
        {Hazard::Lifts, "NEW: LIFTS", "The block rises and falls.\nJump past it while it is up."},
        {Hazard::Swings, "NEW: SWINGS", "The bar sweeps its stone.\nJump once it has swung past."},
    };
    for (const auto& c : cards) {
        SceneObject& card = node(hints, hintNameOf(c.hazard), vec2(0.5f, 1.0f), vec2(0.5f, 1.0f),
                                 vec2(940, 230), vec2(0, HazardHints::kFirstCardAt));
        card.setOwnActive(false);
        image(card, SpriteKind::RoundedRect, kCard).setSliceScale(1.1f);
        text(centred(card, "Title", vec2(880, 70), vec2(0, 62)), c.title, 52, kIncomeOrange);
        text(centred(card, "Line", vec2(880, 120), vec2(0, -38)), c.line, 40, kInk).setLineSpacing(1.05f);
        card.add<HazardCard>();
        card.add<GuideManager>();
    }
}

// The coin counter, top right: after the panels so the coins land in plain sight.
CoinManager& buildCoinCounter(SceneObject& root) {
    SceneObject& counter = node(root, "CoinCounter", vec2(1, 1), vec2(1, 1), vec2(300, 108), vec2(-40, -58));
    image(counter, SpriteKind::RoundedRect, kShade).setSliceScale(1.15f);
    SceneObject& icon = node(counter, "CoinIcon", vec2(0, 0.5f), vec2(0.5f), vec2(88), vec2(58, 0));
    image(icon, SpriteKind::Coin, kWhite);
    auto& count =
        text<TextLabel>(node(counter, "CoinCount", vec2(0, 0.5f), vec2(0, 0.5f), vec2(190, 96), vec2(102, 0)),
                        "0", 56, kWhite);
    auto& wallet = counter.add<CoinManager>();
    wallet.coinCountText = &count;
    wallet.coinImage = &icon;
    return wallet;
}

// The coin shower, on top of everything.
CoinTweenPanel& buildCoinShower(SceneObject& root) {
    SceneObject& showerObject = filling(root, NameCode::UICoinTweenPanel);
    auto& shower = showerObject.add<CoinTweenPanel>();
    shower.coinTweenTemplate = coinTweenTemplate();
    filling(showerObject, "Coins");
    centred(showerObject, "BezierControlPoint", vec2(10), vec2(380, 220));
    centred(showerObject, "TempRect", vec2(10), vec2(0));
    return shower;
}

// A frame-rate read-out in the bottom-left corner.
void buildFpsReadout(SceneObject& root) {
    SceneObject& fpsObject = node(root, "FPS", vec2(0, 0), vec2(0, 0), vec2(300, 60), vec2(20, 20));
    auto& fps = fpsObject.add<FpsReadout>();
    fps.fpsText = &text(fpsObject, "", 36, kWhite);
    fps.fpsText->setAlignment(HAlign::Left, VAlign::Bottom);
}

}  // namespace

Template uiMoneyTemplate() {
    return {NameCode::PoolUIMoney, [](SceneObject& root) {
                auto& rect = root.add<UIRect>();
                rect.setSizeDelta(vec2(80.0f));
                image(root, SpriteKind::Coin, kWhite);
            }};
}

SceneObject& buildScreens(Scene& scene, bool showFps) {
    TextElement* levelLabel = nullptr;
    const Template ui{"UIRoot", [&](SceneObject& root) {
                          root.add<Canvas>();
                          auto& manager = root.add<UIManager>();
                          // Hierarchy order is drawing order: later panels sit on top.
                          StartPanel& start = buildStartPanel(root, manager);
                          buildSettingsGear(root, manager);
                          levelLabel = &buildLevelLabel(root);
                          SceneObject& progress = buildProgressBar(root);
                          buildFinishArrow(root);
                          SceneObject& payoutCoin = buildLevelCompletePanel(root);
                          buildLevelFailedPanel(root);
                          buildGuidePanel(root);
                          // Under the coin counter, so the coins to spend stay in sight.
                          buildCrowdShop(root, *start.fingerTips->findChild("ShopButton")->find<CrowdShop>());
                          buildHazardHints(root);
                          CoinManager& wallet = buildCoinCounter(root);
                          wallet.coinStartPos = &payoutCoin;
                          // A purchase shows the new total in the same counter.
                          start.currentMoneyText = wallet.coinCountText;
                          wallet.coinTweenPanel = &buildCoinShower(root);
                          if (showFps) buildFpsReadout(root);
                          // Over everything, coins in flight included: the game stands still.
                          buildPauseButton(root, buildPausePanel(root));
                          // The world's readings keep out from under the level pill, the
                          // progress bar and the coin counter.
                          auto& bar = root.add<TopBar>();
                          bar.elements = {levelLabel->owner().parent(), &progress, &wallet.owner()};
                      }};
    SceneObject& root = scene.instantiate(ui);

    // The level manager made its first level before the UI existed: hand it the label now and
    // show the number it already holds.
    if (auto* levels = ManagerRegistry::findManager<LevelManager>()) {
        levels->levelNumText = levelLabel;
        levelLabel->setText(LevelManager::levelLabel(levels->levelNum()));
    }
    return root;
}

}  // namespace sl
