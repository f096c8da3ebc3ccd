// CharacterShop: the characters and looks a player can buy with coins, and the one chosen to
// run with. Each look is a character template with a fixed hair and body; it is bought once,
// at its price, out of the save record's coin balance (so the HUD's counter follows), and the
// look bought last is the one chosen. While a look is chosen, it is the character spawned at
// every level start; while none is, the environment controller's random pick stands.
//
// The shop's state is kept under its own preferences key, "Shop", beside the save record:
// {"Owned":[0,3],"Chosen":3}. Stored text that cannot be read is kept aside under
// "Shop.unreadable" (or "-2", "-3", ...) with a warning, and the shop starts empty.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

// One look for sale: a character template and the hair and body it wears.
struct ShopLook {
    std::string name;                        // shown in the shop
    engine::Ref<engine::GameObject> prefab;  // a character template (with a PlayerSkinController)
    int hairIndex = 0;
    int bodyIndex = 0;
    int price = 0;  // coins
};

class CharacterShop : public engine::Behaviour {
public:
    // The first CharacterShop created.
    static CharacterShop* Instance() { return instance_.Get(); }

    static constexpr const char* ShopKey = "Shop";
    static constexpr const char* UnreadableKey = "Shop.unreadable";

    // Editor-set: the looks, in the shop's order (prices rising).
    std::vector<ShopLook> looks;

    // Raised after every purchase or change of the chosen look.
    engine::Event<> OnShopChanged;

    bool IsOwned(int look) const;
    // The chosen look's index, or -1 while none is chosen.
    int Chosen() const { return chosen_; }
    const ShopLook* ChosenLook() const;
    // Whether the balance pays for `look` now (and it is not owned yet).
    bool CanBuy(int look) const;
    // Buys `look`: its price comes off the coin balance, it is owned from now on and chosen.
    // False, with nothing changed, for a look already owned, an unknown one, or too few coins.
    bool Buy(int look);
    // Chooses an owned look; false (nothing changed) for a look not owned.
    bool Choose(int look);
    // Spawns the chosen look at `position` as a root object, or returns nullptr (spawning
    // nothing) while none is chosen.
    engine::GameObject* SpawnChosenLook(engine::Vec3 position, engine::Quat rotation);

    // Claims Instance and reads the stored state (before any Start).
    void Awake() override;

private:
    bool Valid(int look) const { return look >= 0 && look < static_cast<int>(looks.size()); }
    void Load();
    void Store() const;
    std::string KeepAside(const std::string& text) const;

    static inline engine::SingletonSlot<CharacterShop> instance_;
    // Indices of the looks bought, in the order bought (indices this build does not know are
    // kept, so that a look of another version is not lost).
    std::vector<int> owned_;
    int chosen_ = -1;
};
