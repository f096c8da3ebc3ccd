// The character shop's screen in the real main scene: its button waits with the character for
// the first swipe, the panel's rows buy and choose, the HUD's counter follows the balance and
// the waiting character becomes the chosen look.
#include <string>

#include <gtest/gtest.h>

#include "MainSceneWorld.h"
#include "engine/ui/Button.h"
#include "game/GameC.h"
#include "levels/EnvironementController.h"
#include "player/CharacterShop.h"
#include "player/PlayerSkinController.h"
#include "save/SLS.h"

namespace {

class ShopScreen : public MainSceneWorld {
protected:
    // Hides the base Boot rather than overriding it. The shop is looked up only after the base
    // call, because that call unloads and loads scenes.
    void Boot(const std::string& prefs) {
        MainSceneWorld::Boot(prefs);
        shop = CharacterShop::Instance();
        ASSERT_NE(shop, nullptr);
        ASSERT_GE(shop->looks.size(), 6u) << "the three characters and three more looks";
    }
    // Asked afresh on each call, so checks after a purchase or a restart see the character of that
    // moment and not an earlier one.
    engine::GameObject* Character() { return EnvironementController::Instance()->player.Get(); }

    CharacterShop* shop = nullptr;
};

TEST_F(ShopScreen, ThePricesRiseAndTheThreeCharactersAreForSale) {
    Boot(R"({"Data": "{\"Game\":{\"Coins\":{\"Value\":0}}}"})");
    // Strictly rising, so equal prices fail too; the purchase test relies on this order when it
    // takes the last look as the dearest.
    for (size_t i = 1; i < shop->looks.size(); ++i) EXPECT_GT(shop->looks[i].price, shop->looks[i - 1].price);
    std::string templates;
    // The space keeps names apart, so a match cannot span the end of one and the start of the
    // next.
    for (const ShopLook& look : shop->looks) templates += look.prefab->Name() + " ";
    for (const char* character : {"CharacterSporty", "CharacterSwimmer", "CharacterRoyal"})
        EXPECT_NE(templates.find(character), std::string::npos) << character;
}

TEST_F(ShopScreen, BuyingFromTheScreenTakesTheCoinsTheHudFollowsAndTheCharacterChanges) {
    // The balance has to cover the first look but not the last one, as the test tries both.
    Boot(R"({"Data": "{\"Game\":{\"Coins\":{\"Value\":50}}}"})");
    ASSERT_TRUE(w.Named("ShopButton")->ActiveSelf()) << "shown while the character waits";
    ASSERT_TRUE(Click("ShopButton"));
    w.Simulate(0.3);
    EXPECT_TRUE(w.Named("ShopPanel")->ActiveSelf());
    EXPECT_EQ(Text("ShopCoins"), "50");

    const int price0 = shop->looks[0].price, price1 = shop->looks[1].price;
    ASSERT_LE(price0 + price1, 200);
    const int last = static_cast<int>(shop->looks.size()) - 1;
    // The buttons are numbered by the look's index in the shop's list. A refused press must also
    // leave the balance alone, which the next check proves.
    EXPECT_FALSE(Click("ShopBuy" + std::to_string(last))) << "too few coins: the button does not respond";
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 50);

    ASSERT_TRUE(Click("ShopBuy0"));
    // Gives the labels and the character time to follow the purchase before they are compared.
    w.Step(2);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 50 - price0);
    EXPECT_EQ(Text("CoinsLabel"), std::to_string(50 - price0)) << "the HUD's counter";
    EXPECT_EQ(Text("ShopCoins"), std::to_string(50 - price0));
    EXPECT_EQ(shop->Chosen(), 0);
    ASSERT_NE(Character(), nullptr);
    EXPECT_EQ(Character()->Name(), shop->looks[0].prefab->Name()) << "the waiting character is the new look";
    // The name alone would not tell apart two looks that share a template, so the hair is compared
    // as well.
    EXPECT_EQ(Character()->GetComponent<PlayerSkinController>()->hairIndex, shop->looks[0].hairIndex);
    // The look in use cannot be bought again, so a repeated press costs nothing.
    EXPECT_FALSE(Click("ShopBuy0")) << "in use";

    ASSERT_TRUE(Click("ShopClose"));
    w.Simulate(0.3);
    EXPECT_FALSE(w.Named("ShopPanel")->ActiveSelf());

    // The first swipe starts the run and takes the shop's button away until the next level.
    SwipeUp();
    w.Step();
    EXPECT_FALSE(w.Named("ShopButton")->ActiveSelf());
    GameC::Instance()->RestartLevel();
    // The same second that Boot allows for a level to load and its character to wait; the button
    // returns with that character, which still wears the chosen look.
    w.Simulate(1.0);
    EXPECT_TRUE(w.Named("ShopButton")->ActiveSelf());
    EXPECT_EQ(Character()->Name(), shop->looks[0].prefab->Name());
}

}  // namespace
