// The character shop: buying with the record's coins, the chosen look at every level start,
// and the shop's own stored state across restarts, bad stored text included.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../levels/LevelsTestSupport.h"
#include "engine/core/Template.h"
#include "levels/EnvironementController.h"
#include "levels/LevelsController.h"
#include "levels/PrefabLevelsProvider.h"
#include "player/CharacterShop.h"
#include "player/PlayerSkinController.h"

namespace {

using engine::GameObject;

// The record with `coins`, as the store keeps it.
std::string Prefs(int coins, const std::string& shop = {}) {
    nlohmann::json prefs = {{"Data", R"({"Game":{"Coins":{"Value":)" + std::to_string(coins) + "}}}"}};
    if (!shop.empty()) prefs["Shop"] = shop;
    return prefs.dump();
}

class Shop : public ::testing::Test {
protected:
    // One application run over a store holding `prefs`: the level of the save has begun.
    void Boot(const std::string& prefs) {
        w.reset();  // one world at a time
        w = std::make_unique<TestWorld>();
        w->SetPrefsJson(prefs);
        BuildCore(*w, [&] {
            auto* holder = w->Create("Levels");
            holder->AddComponent<CustomLevelsProvider>();
            holder->AddComponent<LevelsController>();
            environment = w->Create("Environment")->AddComponent<EnvironementController>();
            environment->EnvironementStates = {{}};
            for (int i = 0; i < 3; ++i) {
                GameObject* character = engine::CreateTemplate("Character" + std::to_string(i));
                character->AddComponent<PlayerSkinController>();
                environment->PlayerPrefabs.emplace_back(character);
            }
            shop = w->Create("CharacterShop")->AddComponent<CharacterShop>();
            // Prices rise; look 2 is the first template again in another hair and body.
            shop->looks = {{"A", environment->PlayerPrefabs[1], 0, 0, 10},
                           {"B", environment->PlayerPrefabs[2], 1, 2, 30},
                           {"C", environment->PlayerPrefabs[0], 2, 1, 60}};
        });
        w->Step(2);
    }
    // The application quits and starts again over what the store holds.
    void Restart() {
        const std::string prefs = w->World().Prefs().Content().dump();
        w->World().SendApplicationQuit();
        Boot(prefs);
    }
    int Coins() { return SLS::Data().Game.Coins.Value(); }
    std::string Stored(const std::string& key) { return w->World().Prefs().GetString(key); }
    PlayerSkinController* Skin() { return environment->player->GetComponent<PlayerSkinController>(); }

    std::unique_ptr<TestWorld> w;
    EnvironementController* environment = nullptr;
    CharacterShop* shop = nullptr;
};

TEST_F(Shop, BuyingWithTooFewCoinsDoesNothing) {
    Boot(Prefs(25));
    int changes = 0;
    shop->OnShopChanged.Add([&] { ++changes; });
    EXPECT_FALSE(shop->CanBuy(1));
    EXPECT_FALSE(shop->Buy(1));  // 30 > 25
    EXPECT_EQ(Coins(), 25);
    EXPECT_FALSE(shop->IsOwned(1));
    EXPECT_EQ(shop->Chosen(), -1);
    EXPECT_FALSE(w->World().Prefs().HasKey(CharacterShop::ShopKey));
    EXPECT_EQ(changes, 0);

    // What the balance pays for is bought once; unknown looks and a second purchase are refused.
    EXPECT_TRUE(shop->Buy(0));
    EXPECT_EQ(Coins(), 15);
    EXPECT_FALSE(shop->Buy(0));
    EXPECT_FALSE(shop->Buy(3));
    EXPECT_FALSE(shop->Buy(-1));
    EXPECT_FALSE(shop->Choose(1));  // not bought
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(shop->Chosen(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(Shop, ABoughtLookSurvivesARestartAndTheRecordKeepsItsOwnText) {
    Boot(Prefs(100));
    ASSERT_TRUE(shop->Buy(1));
    ASSERT_TRUE(shop->Buy(0));  // the look bought last is chosen
    EXPECT_EQ(shop->Chosen(), 0);
    ASSERT_TRUE(shop->Choose(1));
    EXPECT_EQ(Stored("Shop"), R"({"Chosen":1,"Owned":[1,0]})");
    // Written at once, coins and looks alike: no cool-down to wait for before a crash.
    EXPECT_EQ(Stored("Data"),
              R"({"Game":{"Level":{"Value":0},"Coins":{"Value":60},"TutorialShown":{"Value":false}},)"
              R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
              R"("TutorialData":{"Passed":{"Value":[]}}})");

    Restart();
    EXPECT_EQ(Coins(), 60);
    EXPECT_TRUE(shop->IsOwned(0));
    EXPECT_TRUE(shop->IsOwned(1));
    EXPECT_FALSE(shop->IsOwned(2));
    EXPECT_EQ(shop->Chosen(), 1);
    EXPECT_EQ(environment->player->Name(), "Character2") << "the chosen look runs from the first level";
}

TEST_F(Shop, AnUnreadableStateIsKeptAsideOnceAndTheShopStartsEmpty) {
    const std::string cases[] = {
        "{not json",
        "[0, 1]",
        R"({"Owned": "all"})",
        R"({"Owned": [0, "one"]})",
        R"({"Owned": [0], "Chosen": "A"})",
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        Boot(Prefs(50, bad));
        EXPECT_EQ(shop->Chosen(), -1);
        EXPECT_FALSE(shop->IsOwned(0));
        EXPECT_EQ(Stored("Shop.unreadable"), bad);
        EXPECT_EQ(Coins(), 50) << "the record is read as always";
        EXPECT_GE(engine::Debug::Count(engine::LogLevel::Warning), 1u);

        // Another start finds the same text and keeps no second copy; a purchase replaces it
        // under "Shop" and leaves the copy.
        Restart();
        EXPECT_FALSE(w->World().Prefs().HasKey("Shop.unreadable-2"));
        ASSERT_TRUE(shop->Buy(0));
        Restart();
        EXPECT_TRUE(shop->IsOwned(0));
        EXPECT_EQ(Stored("Shop.unreadable"), bad);
    }
}

TEST_F(Shop, AChosenLookThatIsNotBoughtIsLeftUnchosenButTheLooksBoughtStay) {
    Boot(Prefs(0, R"({"Owned": [0, 7], "Chosen": 2})"));
    EXPECT_EQ(shop->Chosen(), -1);
    EXPECT_TRUE(shop->IsOwned(0));
    EXPECT_TRUE(shop->IsOwned(7)) << "a look of another version is not lost";
    EXPECT_FALSE(w->World().Prefs().HasKey("Shop.unreadable"));
}

TEST_F(Shop, TheChosenLookSpawnsOnEveryLevelStart) {
    Boot(Prefs(100));
    EXPECT_EQ(Skin()->hairIndex, -1) << "nothing chosen: the random pick stands";

    ASSERT_TRUE(shop->Buy(2));  // the first template, hair 2, body 1
    for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE(start);
        if (start % 2 == 0) {
            GameC::Instance()->NextLevel();
        } else {
            GameC::Instance()->RestartLevel();
        }
        w->Step();
        ASSERT_TRUE(environment->player);
        EXPECT_EQ(environment->player->Name(), "Character0");
        EXPECT_EQ(environment->CurrentPlayerIndex(), 0);
        EXPECT_EQ(Skin()->hairIndex, 2);
        EXPECT_EQ(Skin()->bodyIndex, 1);
    }
}

}  // namespace
