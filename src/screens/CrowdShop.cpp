/*
 * Sells crowd looks for coins and lets the player switch between those owned. Ownership is a bit
 * mask in the save and the worn look a single index beside it. Taps arrive at choose, which pays
 * if needed, stores the choice and calls refresh to redraw the buttons from the saved state and
 * the wallet.
 */
#include "screens/CrowdShop.h"

#include <string>

#include "framework/AudioManager.h"
#include "framework/CrowdLook.h"
#include "framework/DataStore.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "rules/Looks.h"
#include "screens/CoinManager.h"
#include "screens/ShortNumber.h"

namespace sl {
namespace {

const glm::vec4 kWornGreen{0.10f, 0.62f, 0.26f, 1.0f};
const glm::vec4 kPriceInk{0.40f, 0.44f, 0.55f, 1.0f};

// A save with no entry yet reads as owning just the free first look.
int owned() {
    return DataStore::getInt(NameCode::LooksOwned, looks::kFirstLookOnly);
}

}  // namespace

void CrowdShop::onCreate() {
    if (openButton) openButton->addClickHandler(this, &CrowdShop::open);
    if (closeButton) closeButton->addClickHandler(this, &CrowdShop::close);
    // A button's place in the list is its look's number, so the list must follow the order of
    // kLooks.
    for (std::size_t i = 0; i < lookButtons.size(); ++i)
        if (lookButtons[i]) lookButtons[i]->addClickHandler([this, i] { choose(static_cast<int>(i)); });
    if (panel) panel->setOwnActive(false);
}

void CrowdShop::open() {
    AudioManager::effect(BuiltInClip::Tap);
    // Refreshed before it shows, as the wallet may have changed since the shop was last open.
    refresh();
    if (panel) panel->setOwnActive(true);
}

void CrowdShop::close() {
    AudioManager::effect(BuiltInClip::Tap);
    if (panel) panel->setOwnActive(false);
}

void CrowdShop::choose(int look) {
    // Keeps the price lookup and the bit shift below within the catalogue.
    if (look < 0 || look >= looks::kLookCount) return;
    const int have = owned();
    if (!looks::owns(have, look)) {
        const int price = looks::kLooks[static_cast<std::size_t>(look)].price;
        if (CoinManager::coin() < price) return;
        // Shows the new total in the counter and keeps it in the save.
        if (CoinManager* wallet = CoinManager::instance())
            wallet->updateMoney(-price);
        else
            CoinManager::setCoin(CoinManager::coin() - price);
        // Adds one bit and keeps the others: owning only look 0 (1) and buying look 2 stores 1 | 4
        // = 5.
        DataStore::setInt(NameCode::LooksOwned, have | (1 << look));
        VibratorManager::trigger(0);
        AudioManager::effect(BuiltInClip::Purchase);
    } else {
        AudioManager::effect(BuiltInClip::Tap);
    }
    // Reached by bought and already owned looks alike, and stored ahead of refresh so that the
    // labels follow the new choice.
    DataStore::setInt(NameCode::LookWorn, look);
    refresh();
}

void CrowdShop::refresh() {
    const int have = owned();
    const int worn = crowdlook::worn();
    for (std::size_t i = 0; i < lookButtons.size() && i < looks::kLooks.size(); ++i) {
        const int look = static_cast<int>(i);
        const bool mine = looks::owns(have, look);
        const int price = looks::kLooks[i].price;
        if (i < priceTexts.size() && priceTexts[i]) {
            priceTexts[i]->setText(look == worn ? "WORN" : mine ? "WEAR" : "$" + shortNumber(price));
            priceTexts[i]->setColor(look == worn ? kWornGreen : kPriceInk);
        }
        // Only a look the wallet cannot pay for greys out; the worn one says so in green.
        if (lookButtons[i]) lookButtons[i]->setInteractable(mine || CoinManager::coin() >= price);
    }
}

}  // namespace sl
