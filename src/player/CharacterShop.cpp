/*
 * Keeps the list of bought looks and the chosen one in memory, filled from the preferences on
 * waking and written back as JSON text after a purchase or a new choice. Buying checks the coin
 * balance in the save record, takes the price off it, and makes the new look the chosen one.
 * Spawning reads that choice and passes its hair and body to the new character. Looks are
 * identified by their index in the editor's list, so reordering that list changes what a stored
 * index means.
 */
#include "player/CharacterShop.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "player/PlayerSkinController.h"
#include "save/SLS.h"

namespace {

// The stored state, or why it cannot be read.
struct ShopRead {
    std::vector<int> owned;
    int chosen = -1;
    std::string error;  // empty: read
};

// Any fault returns an empty result with a reason, so the caller never gets a half-read list.
// Missing keys are no fault: "{}" reads as nothing owned and nothing chosen.
ShopRead ReadShop(const std::string& text) {
    ShopRead read;
    // The last argument turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return {{}, -1, "not JSON"};
    if (!json.is_object()) return {{}, -1, "not a JSON object"};
    if (const auto owned = json.find("Owned"); owned != json.end()) {
        if (!owned->is_array()) return {{}, -1, "\"Owned\" is not a list"};
        for (const nlohmann::json& look : *owned) {
            if (!look.is_number_integer())
                return {{}, -1, "\"Owned\" holds something other than whole numbers"};
            const int index = look.get<int>();
            // Repeats are dropped and the first place kept: [3,0,3] becomes [3,0].
            if (std::find(read.owned.begin(), read.owned.end(), index) == read.owned.end())
                read.owned.push_back(index);
        }
    }
    if (const auto chosen = json.find("Chosen"); chosen != json.end()) {
        if (!chosen->is_number_integer()) return {{}, -1, "\"Chosen\" is not a whole number"};
        read.chosen = chosen->get<int>();
    }
    return read;
}

}  // namespace

void CharacterShop::Awake() {
    instance_.Claim(this);
    Load();
}

bool CharacterShop::IsOwned(int look) const {
    // Can be true for an index outside the list of looks, since such indices are kept when loaded;
    // code that goes on to index the list must check the range as well.
    return std::find(owned_.begin(), owned_.end(), look) != owned_.end();
}

const ShopLook* CharacterShop::ChosenLook() const {
    // Points into the list itself, so the pointer must not be held across a change to that list.
    return Valid(chosen_) ? &looks[static_cast<size_t>(chosen_)] : nullptr;
}

bool CharacterShop::CanBuy(int look) const {
    // The range check has to come first, as it guards the indexing at the end. A balance equal to
    // the price is enough: 100 coins buy a look costing 100.
    return Valid(look) && !IsOwned(look) &&
           SLS::Data().Game.Coins.Value() >= looks[static_cast<size_t>(look)].price;
}

bool CharacterShop::Buy(int look) {
    if (!CanBuy(look)) return false;
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    coins.SetValue(coins.Value() - looks[static_cast<size_t>(look)].price);
    // The coins and the look are written together, so neither is lost without the other.
    SLS::Save();
    owned_.push_back(look);
    chosen_ = look;
    Store();
    // Raised last, so that handlers asking about ownership or the choice see the new state.
    OnShopChanged.Raise();
    return true;
}

bool CharacterShop::Choose(int look) {
    if (!Valid(look) || !IsOwned(look)) return false;
    if (chosen_ != look) {
        chosen_ = look;
        Store();
    }
    // Choosing the current look again writes nothing, yet listeners are still told.
    OnShopChanged.Raise();
    return true;
}

engine::GameObject* CharacterShop::SpawnChosenLook(engine::Vec3 position, engine::Quat rotation) {
    const ShopLook* look = ChosenLook();
    // A look without a template counts as no look, so callers have to handle null even while one
    // is chosen.
    if (!look || !look->prefab) return nullptr;
    engine::GameObject* character = engine::Instantiate(look->prefab.Get(), position, rotation);
    // The skin makes its choice at its start, which is still to come.
    if (auto* skin = character->GetComponent<PlayerSkinController>()) {
        skin->hairIndex = look->hairIndex;
        skin->bodyIndex = look->bodyIndex;
    }
    return character;
}

void CharacterShop::Load() {
    // Cleared first, so each early return below leaves an empty shop with no choice.
    owned_.clear();
    chosen_ = -1;
    const nlohmann::json& store = engine::World::Current().Prefs().Content();
    const auto stored = store.find(ShopKey);
    if (stored == store.end()) return;
    // A value that isn't text is refused, but its JSON form is still needed for the copy kept
    // aside: a stored number 5 is kept as "5".
    const std::string text = stored->is_string() ? stored->get<std::string>() : stored->dump();
    ShopRead read = stored->is_string() ? ReadShop(text) : ShopRead{{}, -1, "not text"};
    if (!read.error.empty()) {
        const std::string key = KeepAside(text);
        engine::Debug::LogWarning(std::string("the shop under \"") + ShopKey + "\" could not be read (" +
                                      read.error + "); it was kept under \"" + key +
                                      "\" and the shop starts with nothing bought",
                                  this);
        return;
    }
    owned_ = std::move(read.owned);
    chosen_ = read.chosen;
    // Only the choice is dropped, not the purchases: owned [0] with chosen 3 loads as owned [0]
    // with chosen -1. The stored text keeps the old choice until the next write.
    if (chosen_ != -1 && (!Valid(chosen_) || !IsOwned(chosen_))) {
        engine::Debug::LogWarning("the shop's chosen look " + std::to_string(chosen_) +
                                      " is not one bought; a random character runs until another is chosen",
                                  this);
        chosen_ = -1;
    }
}

void CharacterShop::Store() const {
    nlohmann::json json = nlohmann::json::object();
    json["Owned"] = owned_;
    json["Chosen"] = chosen_;
    engine::PlayerPrefs::SetString(ShopKey, json.dump());
}

std::string CharacterShop::KeepAside(const std::string& text) const {
    // The bad text stays under "Shop" until the first purchase: keep one copy, not one per start.
    std::string key = UnreadableKey;
    // Stops at the first free key or the first one already holding this text. With a different
    // text under the plain key, "-2" is tried next, then "-3", so no earlier copy is overwritten.
    for (int n = 2; engine::PlayerPrefs::HasKey(key); ++n) {
        if (engine::PlayerPrefs::GetString(key) == text) return key;
        key = std::string(UnreadableKey) + "-" + std::to_string(n);
    }
    engine::PlayerPrefs::SetString(key, text);
    return key;
}
