/*
 * Builds the character shop in two steps that meet in the scene being built. BuildCharacterShop
 * creates the CharacterShop component and pairs each look in the price table with its template
 * object; BuildShopScreen later searches the same scene for that component and lays out one row
 * per look. The shop therefore has to be built first, otherwise the panel comes out with no rows.
 * A look's index ties the parts together: it is the position in the shop's looks, in the ShopUI's
 * rows and the number a row's button passes to OnRowClick.
 */
#include "content/ShopScreen.h"

#include <string>
#include <string_view>

#include "content/ScreenPalette.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "player/CharacterShop.h"
#include "ui/CanvasGroupUI.h"
#include "ui/ShopUI.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ui::AddLabel;
using engine::ui::Image;
using engine::ui::Placed;
using engine::ui::RectTransform;
using engine::ui::Stretched;
using engine::ui::TextAlignment;

namespace {

using palette::kGold;
using palette::kGreen;
using palette::kWhite;

constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kPanel{0.1f, 0.12f, 0.18f, 0.96f};
constexpr Color kBlue{0.25f, 0.55f, 0.95f, 1};
// Distance from one row to the next; the row itself is 12 less (100), which leaves the gap.
constexpr float kRowHeight = 112;

// The looks for sale: template, hair, body, name, price.
struct LookForSale {
    std::string_view templateName;
    int hair, body;
    const char* name;
    int price;
};
// The order here is the order of the rows. A template may appear more than once, told apart by
// hair and body.
constexpr LookForSale kLooks[] = {
    {"CharacterSporty", 0, 0, "Sporty - gold rings", 20},
    {"CharacterSwimmer", 0, 0, "Swimmer - lifebuoys", 40},
    {"CharacterRoyal", 0, 0, "Royal - big rings", 80},
    {"CharacterStreet", 1, 0, "Street cap", 120},
    {"CharacterBeach", 0, 0, "Beach afro", 160},
    {"CharacterStreet", 2, 2, "Green mohawk", 220},
    {"CharacterSporty", 1, 2, "Party dress", 300},
};

// Aspect is off for all sprites here, so callers that add an icon switch it on afterwards.
Image* AddImage(RectTransform* rect, Color color, std::string sprite = {}, bool hit = false) {
    Image* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    image->raycastTarget = hit;
    image->preserveAspect = false;
    return image;
}

// The Caption child is made even for an empty text, because the rows look it up by name and use it
// without a check.
engine::ui::Button* AddButton(RectTransform* rect, Color color, const std::string& caption, float fontSize) {
    AddImage(rect, color, "rounded", true);
    auto* button = rect->GetGameObject()->AddComponent<engine::ui::Button>();
    AddLabel(Stretched("Caption", rect->GetTransform()), caption, fontSize);
    return button;
}

// The CharacterShop among the objects of the scene being built.
CharacterShop* ShopBeingBuilt() {
    engine::Scene* scene = engine::World::Current().CreationScene();
    if (!scene) return nullptr;
    for (const auto& object : scene->Objects()) {
        if (auto* shop = object->GetComponent<CharacterShop>()) return shop;
    }
    return nullptr;
}

}  // namespace

CharacterShop* BuildCharacterShop(const std::vector<GameObject*>& templates) {
    auto* shop = GameObject::Create("CharacterShop")->AddComponent<CharacterShop>();
    for (const LookForSale& look : kLooks) {
        for (GameObject* prefab : templates) {
            // The name must match exactly. A look whose template is not in the list is left out,
            // and the looks after it move up one index.
            if (prefab && prefab->Name() == look.templateName) {
                shop->looks.push_back({look.name, prefab, look.hair, look.body, look.price});
                // The first match wins, so a look is added at most once even if two templates
                // share a name.
                break;
            }
        }
    }
    return shop;
}

// The open button is created before the panel, so the panel is drawn over it and takes the presses
// while it shows.
void BuildShopScreen(engine::Transform* canvas) {
    RectTransform* root = Stretched("Shop", canvas);
    auto* ui = root->GetGameObject()->AddComponent<ShopUI>();
    CharacterShop* shop = ShopBeingBuilt();
    ui->shop = shop;

    // Clears the HUD's restart button: that one ends 130 below the top edge, this one begins at
    // 215 - 38 = 177.
    RectTransform* open = Placed("ShopButton", root->GetTransform(), {0, 1}, {100, -215}, {150, 76});
    ui->openButton = AddButton(open, kBlue, "SHOP", 38);
    ui->openButton->onClick.Add(ui, &ShopUI::Open);

    // The panel: a dim backdrop that keeps presses off the screen below, and a card.
    RectTransform* panelRect = Stretched("ShopPanel", root->GetTransform());
    AddImage(panelRect, kDim, {}, true);
    panelRect->GetGameObject()->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    auto* panel = panelRect->GetGameObject()->AddComponent<CanvasGroupUI>();
    panel->fadeTime = 0.2f;
    ui->panel = panel;
    engine::Transform* p = panelRect->GetTransform();
    AddImage(Placed("Card", p, {0.5f, 0.5f}, {0, 0}, {680, 1120}), kPanel, "rounded");
    AddLabel(Placed("Title", p, {0.5f, 0.5f}, {0, 480}, {600, 90}), "CHARACTERS", 60);
    AddImage(Placed("CoinIcon", p, {0.5f, 0.5f}, {-60, 400}, {52, 52}), kGold, "icon_coin")->preserveAspect =
        true;
    ui->coinsText = AddLabel(Placed("ShopCoins", p, {0.5f, 0.5f}, {60, 400}, {200, 64}), "0", 46, kGold,
                             TextAlignment::MiddleLeft);

    const size_t count = shop ? shop->looks.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Row 0 sits at 320 and row 6 at 320 - 672 = -352, so its lower edge is at -402, just
        // above the close button's top at -430. An eighth row would run into that button.
        const float y = 320 - kRowHeight * static_cast<float>(i);
        RectTransform* rowRect = Placed("ShopRow" + n, p, {0.5f, 0.5f}, {0, y}, {620, kRowHeight - 12});
        ShopUI::Row row;
        row.background = AddImage(rowRect, kPanel, "rounded");
        row.name = AddLabel(Placed("Name", rowRect->GetTransform(), {0, 0.5f}, {200, 0}, {370, 80}), "", 36,
                            kWhite, TextAlignment::MiddleLeft);
        // Spans 420 to 610 of the row's 620 width; the name label ends at 385, so the two don't
        // overlap.
        RectTransform* buy = Placed("ShopBuy" + n, rowRect->GetTransform(), {1, 0.5f}, {-105, 0}, {190, 80});
        row.button = AddButton(buy, kGreen, "", 36);
        row.caption =
            buy->GetTransform()->Find("Caption")->GetGameObject()->GetComponent<engine::ui::Label>();
        row.priceIcon = AddImage(Placed("CoinIcon", buy->GetTransform(), {0, 0.5f}, {36, 0}, {40, 40}), kGold,
                                 "icon_coin");
        row.priceIcon->preserveAspect = true;
        // The listener holds a Ref and tests it on each click, so a click without a live ShopUI
        // does nothing. The index is captured by value, giving each button its own row number.
        const engine::Ref<ShopUI> self(ui);
        const int look = static_cast<int>(i);
        row.button->onClick.Add([self, look] {
            if (ShopUI* shopUi = self.Get()) shopUi->OnRowClick(look);
        });
        // Added for each look in turn, which keeps rows[i] in step with looks[i].
        ui->rows.push_back(row);
    }

    engine::ui::Button* close =
        AddButton(Placed("ShopClose", p, {0.5f, 0.5f}, {0, -480}, {320, 100}), kBlue, "CLOSE", 44);
    close->onClick.Add(ui, &ShopUI::Close);
    panelRect->GetGameObject()->SetActive(false);
}

}  // namespace content
