// The screens of the main scene.
//
// Everything sits on one canvas ("Canvas", with the MenuUI), drawn in this order (later on
// top; the pointer goes to the topmost raycast target):
//
//   TouchArea          full screen, invisible; the InputSystem. Lowest, so every button
//                      above takes its presses first and the rest of the screen steers.
//   HUD                LevelUI. LevelLabel (top centre), CoinCounter (top right, tagged
//                      "CoinUI", CoinsForm), RestartButton (top left)
//   LevelProgress      LevelProgressBar under the level label; see ProgressScreen.h
//   Settings           SettingsUI. SettingsButton (top right, below the coins) folds out
//                      SoundButton and VibrationButton over SettingsUnderlay
//   Tutorial           TutorialController. HoldToMoveHint (the first, the one shown),
//                      SwipeHint, TapHint, TypeTextHint: decorations only, never hit
//   Shop               ShopUI: ShopButton and ShopPanel (hidden); see ShopScreen.h
//   WinPanel           WinUI (hidden): diamonds, "x" and multiplier, total, WinButton;
//                      its confetti sits in front of the main camera; RewardButton offers
//                      the level's coins x3 for a rewarded video
//   RewardedOffer      RewardedCoinsOffer, the offer behind RewardButton (never hit)
//   LosePanel          LoseUI (hidden): LoseButton
//   BlackOverlay       the loading overlay, black from the start until the first level is
//                      loaded; never hit, so it swallows no press
//   FPSCounter         bottom right, above the ad banner; with the developer's tools only
//   LogWindow          LogWindowPanel; its LogPanel shows while the log window is open, with
//                      its latest lines in rows Line0 (oldest) to Line17
//   PauseScreen        PauseScreen; its PausePanel (hidden) shows while the application is
//                      paused, until a tap on it
//   QAConsole          QAConsoleButton (bottom left, above the ad banner, faint; with the
//                      developer's tools only) opens QAPanel (hidden):
//                      LevelInput, LoadLevelButton, QAMessage
//
// Buttons a script can click by name (EventSystem::ClickByName), and what each runs:
//   WinButton          WinUI::OnButtonClick (the coins are re-booked), then WinUI::Hide
//                      (the next level)
//   RewardButton       RewardedCoinsOffer::OnButtonClick (a rewarded video; while offered)
//   LoseButton         LoseUI::Hide (the same level again)
//   RestartButton      LevelUI::Restart (responds only while a level is loaded)
//   SettingsButton     SettingsUI::OnClickOnSettings
//   SoundButton        SettingsUI::OnSoundClick (while the fold-out is open)
//   VibrationButton    SettingsUI::OnVibrationClick (while the fold-out is open)
//   QAConsoleButton    QAConsole::OpenConsole
//   LoadLevelButton    QAConsole::LoadLevel (while the console is open)
//
// Sprites by name (an empty name is a plain rectangle of the colour): icon_restart,
// icon_settings, icon_sound_on, icon_sound_off, icon_vibration_on, icon_vibration_off,
// icon_coin, icon_diamond, tutorial_hand, tutorial_circle, and rounded (the buttons and the
// settings underlay).
#include "content/Screens.h"

#include <string>

#include "content/ProgressScreen.h"
#include "content/SceneNames.h"
#include "content/ScreenPalette.h"
#include "content/ShopScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdk/DeploymentSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "player/InputSystem.h"
#include "ui/CoinsForm.h"
#include "ui/LevelUI.h"
#include "ui/LogWindowPanel.h"
#include "ui/LoseUI.h"
#include "ui/MenuUI.h"
#include "ui/PauseScreen.h"
#include "ui/RewardedCoinsOffer.h"
#include "ui/SettingsUI.h"
#include "ui/TutorialController.h"
#include "ui/TutorialItem.h"
#include "ui/WinUI.h"
#include "util/FPSCounter.h"
#include "util/QAConsole.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::AddLabel;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::Placed;
using engine::ui::RectTransform;
using engine::ui::Stretched;
using engine::ui::TextAlignment;

namespace {

using palette::kGold;
using palette::kGreen;
using palette::kInk;
using palette::kWhite;

// --- Look --------------------------------------------------------------------------------

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kOrange{0.96f, 0.55f, 0.2f, 1};
constexpr Color kPanel{0.1f, 0.12f, 0.18f, 0.92f};
// The settings toggles, their icons and the underlay start closed: transparent (the fold-out
// fades their alpha to 1).
constexpr Color kToggle{0.25f, 0.55f, 0.95f, 0};
constexpr Color kToggleIcon{1, 1, 1, 0};
constexpr Color kUnderlay{0.15f, 0.17f, 0.22f, 0};
constexpr Color kTextOutline{0.12f, 0.14f, 0.2f, 0.85f};  // round the HUD's text over the scenery
constexpr float kHintY = 0.3f;  // height of the tutorial hand, as a fraction of the screen
// The height of the standard ad banner at the bottom (50 of its 320 units across the 720
// reference pixels) and a little more: the developer's tools sit above it.
constexpr float kAboveBanner = 720.0f * 50 / 320 + 8;

// --- Building blocks -----------------------------------------------------------------------

// An image on the element; decorations (`hit` false) let the pointer through.
Image* AddImage(RectTransform* rect, Color color, std::string sprite = {}, bool hit = false) {
    Image* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    image->raycastTarget = hit;
    // Shapes fill their rectangles with their round corners kept; icons keep their aspect.
    if (image->Sprite() == "rounded") {
        image->type = engine::ui::ImageType::Sliced;
    } else {
        image->preserveAspect = !image->Sprite().empty();
    }
    return image;
}

// A button: an image that takes the pointer, with an optional caption over it.
engine::ui::Button* AddButton(RectTransform* rect, Color color, std::string sprite,
                              const std::string& caption = {}, float fontSize = 44) {
    AddImage(rect, color, std::move(sprite), true);
    auto* button = rect->GetGameObject()->AddComponent<engine::ui::Button>();
    if (!caption.empty()) AddLabel(Stretched("Caption", rect->GetTransform()), caption, fontSize);
    return button;
}

// A fading panel over the whole screen, hidden: a dim backdrop that keeps presses off the
// HUD below while it shows.
template <class Panel>
Panel* AddPanel(const std::string& name, engine::Transform* parent) {
    RectTransform* rect = Stretched(name, parent);
    AddImage(rect, kDim, {}, true);
    rect->GetGameObject()->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    auto* panel = rect->GetGameObject()->AddComponent<Panel>();
    panel->fadeTime = 0.2f;
    rect->GetGameObject()->SetActive(false);
    return panel;
}

// --- The screens ---------------------------------------------------------------------------

Halvik::UI::LevelUI* BuildHud(engine::Transform* canvas, engine::ui::Button*& restart) {
    RectTransform* hud = Stretched("HUD", canvas);
    auto* levelUI = hud->GetGameObject()->AddComponent<Halvik::UI::LevelUI>();
    levelUI->levelFormat = "Level {0}";
    levelUI->levelText =
        AddLabel(Placed("LevelLabel", hud->GetTransform(), {0.5f, 1}, {0, -80}, {360, 80}), "", 52);
    levelUI->levelText->outlineColor = kTextOutline;

    RectTransform* coins = Placed("CoinCounter", hud->GetTransform(), {1, 1}, {-130, -80}, {210, 72});
    coins->GetGameObject()->SetTag("CoinUI");
    AddImage(Placed("CoinIcon", coins->GetTransform(), {0, 0.5f}, {32, 0}, {56, 56}), kWhite, "icon_coin");
    auto* counter = coins->GetGameObject()->AddComponent<CoinsForm>();
    counter->coinsCount =
        AddLabel(Placed("CoinsLabel", coins->GetTransform(), {0, 0.5f}, {130, 0}, {140, 72}), "", 44, kGold,
                 TextAlignment::MiddleLeft);
    counter->coinsCount->outlineColor = kTextOutline;

    RectTransform* restartRect = Placed("RestartButton", hud->GetTransform(), {0, 1}, {80, -80}, {100, 100});
    restart = AddButton(restartRect, kWhite, "icon_restart");
    // Responds from the first level's load on (MenuUI), not before the game has started.
    restart->SetInteractable(false);
    restart->onClick.Add(levelUI, &Halvik::UI::LevelUI::Restart);
    return levelUI;
}

void BuildSettings(engine::Transform* canvas) {
    RectTransform* root = Stretched("Settings", canvas);
    auto* settings = root->GetGameObject()->AddComponent<SettingsUI>();
    settings->soundOn = "icon_sound_on";
    settings->soundOff = "icon_sound_off";
    settings->vibrationOn = "icon_vibration_on";
    settings->vibrationOff = "icon_vibration_off";

    // The fold-out hangs below the settings button, at the right edge under the coins.
    const Vec2 corner{1, 1};
    settings->underlayImage =
        AddImage(Placed("SettingsUnderlay", root->GetTransform(), corner, {-80, -345}, {116, 240}), kUnderlay,
                 "rounded");

    auto toggle = [&](const char* name, const char* iconName, float y, engine::Ref<Image>& icon) {
        RectTransform* rect = Placed(name, root->GetTransform(), corner, {-80, y}, {92, 92});
        engine::ui::Button* button = AddButton(rect, kToggle, "rounded");
        icon = AddImage(Placed(iconName, rect->GetTransform(), {0.5f, 0.5f}, {0, 0}, {64, 64}), kToggleIcon);
        rect->GetGameObject()->SetActive(false);
        return button;
    };
    settings->soundButton = toggle("SoundButton", "SoundIcon", -290, settings->sound);
    settings->vibrationButton = toggle("VibrationButton", "VibrationIcon", -400, settings->vibration);
    settings->soundButton->onClick.Add(settings, &SettingsUI::OnSoundClick);
    settings->vibrationButton->onClick.Add(settings, &SettingsUI::OnVibrationClick);

    RectTransform* gear = Placed("SettingsButton", root->GetTransform(), corner, {-80, -180}, {100, 100});
    engine::ui::Button* open = AddButton(gear, kWhite, "icon_settings");
    settings->settings = gear->GetGameObject()->GetComponent<Image>();
    open->onClick.Add(settings, &SettingsUI::OnClickOnSettings);
}

// A hint's own full-screen layer with its caption under the hand.
RectTransform* HintLayer(const std::string& name, engine::Transform* parent, const std::string& caption) {
    RectTransform* layer = Stretched(name, parent);
    if (!caption.empty()) {
        AddLabel(Placed("Caption", layer->GetTransform(), {0.5f, kHintY}, {0, -140}, {640, 70}), caption, 40)
            ->outlineColor = kTextOutline;
    }
    return layer;
}

RectTransform* Hand(engine::Transform* layer) {
    RectTransform* hand = Placed("Hand", layer, {0.5f, kHintY}, {0, 0}, {150, 150});
    AddImage(hand, kWhite, "tutorial_hand");
    return hand;
}

Halvik::UI::TutorialController* BuildTutorial(engine::Transform* canvas) {
    RectTransform* root = Stretched("Tutorial", canvas);
    auto* tutorial = root->GetGameObject()->AddComponent<Halvik::UI::TutorialController>();

    // First, and so the hint of every level: press, drag side to side, let go. A swipe (the
    // finger let go) starts the run and drags steer it, so that is what the caption says.
    RectTransform* hold = HintLayer("HoldToMoveHint", root->GetTransform(), "SWIPE TO START, DRAG TO STEER");
    auto* holdItem = hold->GetGameObject()->AddComponent<Halvik::UI::Tutorial_HoldToMove>();
    holdItem->hand = Hand(hold->GetTransform());
    holdItem->moveTime = 1.2f;
    holdItem->pressTime = 0.25f;
    holdItem->interval = 0.4f;

    RectTransform* swipe = HintLayer("SwipeHint", root->GetTransform(), "SWIPE TO START");
    auto* swipeItem = swipe->GetGameObject()->AddComponent<Halvik::UI::Tutorial_Swipe>();
    swipeItem->hand = Hand(swipe->GetTransform())->GetGameObject()->GetComponent<Image>();
    swipeItem->moveTime = 1.0f;

    RectTransform* tap = HintLayer("TapHint", root->GetTransform(), "TAP TO PLAY");
    auto* tapItem = tap->GetGameObject()->AddComponent<Halvik::UI::Tutorial_TapToPlay>();
    tapItem->circle = AddImage(Placed("Circle", tap->GetTransform(), {0.5f, kHintY}, {-20, 40}, {180, 180}),
                               {1, 1, 1, 0}, "tutorial_circle");
    tapItem->hand = Hand(tap->GetTransform());
    tapItem->moveTime = 0.45f;
    tapItem->interval = 0.5f;

    RectTransform* type = Stretched("TypeTextHint", root->GetTransform());
    auto* typeItem = type->GetGameObject()->AddComponent<Halvik::UI::Tutorial_TypeText>();
    typeItem->text = AddLabel(Placed("Text", type->GetTransform(), {0.5f, kHintY}, {0, 0}, {640, 80}),
                              "Swipe to start!", 48);
    typeItem->time = 0.06f;
    typeItem->timeType = Halvik::UI::Tutorial_TypeText::TimeType::TimeForEachChar;

    tutorial->tutorialItems.emplace_back(holdItem);
    tutorial->tutorialItems.emplace_back(swipeItem);
    tutorial->tutorialItems.emplace_back(tapItem);
    tutorial->tutorialItems.emplace_back(typeItem);
    return tutorial;
}

// The main camera of the scene being built (the camera rig's), or nullptr.
engine::Transform* MainCameraBeingBuilt() {
    engine::Scene* scene = engine::World::Current().CreationScene();
    if (!scene) return nullptr;
    for (const auto& object : scene->Objects()) {
        if (object->CompareTag("MainCamera")) return object->GetTransform();
    }
    return nullptr;
}

// A confetti burst thrown up in front of the camera from one side.
engine::ParticleSystem* Confetti(const std::string& name, engine::Transform* camera, float side, Color a,
                                 Color b) {
    GameObject* object = GameObject::Create(name, camera);
    object->GetTransform()->SetLocalPosition({1.6f * side, -1.4f, 5});
    object->GetTransform()->SetLocalEulerAngles({0, 0, -20 * side});
    auto* confetti = object->AddComponent<engine::ParticleSystem>();
    confetti->bursts = {{0, 70}, {0.25f, 40}};
    confetti->startLifetime = 2.2f;
    confetti->startSpeed = 6.5f;
    confetti->startSize = 0.12f;
    confetti->gravityModifier = 0.55f;
    confetti->coneAngle = 28;
    confetti->startColorA = a;
    confetti->startColorB = b;
    confetti->simulateInWorldSpace = false;  // stays in view while the camera moves
    return confetti;
}

WinUI* BuildWinPanel(engine::Transform* canvas) {
    auto* win = AddPanel<WinUI>("WinPanel", canvas);
    engine::Transform* panel = win->GetTransform();
    AddLabel(Placed("Title", panel, {0.5f, 0.72f}, {0, 0}, {660, 100}), "LEVEL COMPLETE!", 64);

    AddImage(Placed("DiamondIcon", panel, {0.5f, 0.6f}, {-150, 0}, {80, 80}), kWhite, "icon_diamond");
    win->DiamondsCollected = AddLabel(Placed("DiamondsCollected", panel, {0.5f, 0.6f}, {-40, 0}, {140, 90}),
                                      "0", 60, kWhite, TextAlignment::MiddleCenter);
    win->DiamondsMultiplaer = AddLabel(Placed("DiamondsMultiplier", panel, {0.5f, 0.6f}, {100, 0}, {140, 90}),
                                       "x1", 60, kGold, TextAlignment::MiddleCenter);

    // The total is what the level earns: coins, shown with the HUD's coin.
    AddImage(Placed("TotalIcon", panel, {0.5f, 0.49f}, {-110, 0}, {100, 100}), kWhite, "icon_coin");
    win->DiamondsTotal =
        AddLabel(Placed("DiamondsTotal", panel, {0.5f, 0.49f}, {50, 0}, {200, 120}), "0", 88, kGold);

    win->button = AddButton(Placed(std::string(names::kWinButton), panel, {0.5f, 0.3f}, {0, 0}, {380, 124}),
                            kGreen, "rounded", "CONTINUE");
    win->button->SetInteractable(false);
    // The coins are re-booked before Hide takes the next level (Show finds this listener
    // already there and does not add another).
    win->button->onClick.Add(win, &WinUI::OnButtonClick);
    win->button->onClick.Add(win, &WinUI::Hide);

    if (engine::Transform* camera = MainCameraBeingBuilt()) {
        win->effects.emplace_back(
            Confetti("ConfettiLeft", camera, -1, {0.95f, 0.3f, 0.4f, 1}, {0.3f, 0.6f, 1, 1}));
        win->effects.emplace_back(
            Confetti("ConfettiRight", camera, 1, {1, 0.85f, 0.2f, 1}, {0.4f, 0.9f, 0.5f, 1}));
    }
    return win;
}

// The win panel's rewarded offer: its button between the total and the continue button, its
// component on an object of its own that stays active (the hidden panel's would not hear the
// level end that shows it).
void BuildRewardedOffer(engine::Transform* canvas, WinUI* win) {
    RectTransform* rect = Placed("RewardButton", win->GetTransform(), {0.5f, 0.395f}, {0, 0}, {380, 104});
    engine::ui::Button* button = AddButton(rect, kOrange, "rounded", "\u00d73 COINS", 44);
    auto* offer = GameObject::Create("RewardedOffer", canvas)->AddComponent<RewardedCoinsOffer>();
    offer->coinMultiplier = 3;
    offer->button = button;
    offer->caption = rect->GetTransform()->Find("Caption")->GetGameObject()->GetComponent<Label>();
    offer->totalText = win->DiamondsTotal;
    button->SetInteractable(false);
}

LoseUI* BuildLosePanel(engine::Transform* canvas) {
    auto* lose = AddPanel<LoseUI>("LosePanel", canvas);
    engine::Transform* panel = lose->GetTransform();
    AddLabel(Placed("Title", panel, {0.5f, 0.62f}, {0, 0}, {660, 100}), "LEVEL FAILED", 64);
    lose->button = AddButton(Placed(std::string(names::kLoseButton), panel, {0.5f, 0.3f}, {0, 0}, {380, 124}),
                             kOrange, "rounded", "RETRY");
    lose->button->SetInteractable(false);
    lose->button->onClick.Add(lose, &LoseUI::Hide);
    return lose;
}

// Over everything while the application is paused: a dim screen that a tap anywhere ends.
void BuildPauseScreen(engine::Transform* canvas) {
    RectTransform* root = Stretched("PauseScreen", canvas);
    auto* pause = root->GetGameObject()->AddComponent<PauseScreen>();
    RectTransform* panel = Stretched(std::string(names::kPausePanel), root->GetTransform());
    pause->resumeButton = AddButton(panel, kDim, {});
    AddLabel(Placed("Title", panel->GetTransform(), {0.5f, 0.55f}, {0, 0}, {660, 100}), "PAUSED", 64);
    AddLabel(Placed("Hint", panel->GetTransform(), {0.5f, 0.45f}, {0, 0}, {660, 70}), "TAP TO GO ON", 40);
    pause->panel = panel->GetGameObject();
    panel->GetGameObject()->SetActive(false);
}

void BuildDebugTools(engine::Transform* canvas) {
    const bool developer = engine::sdk::DeploymentSettings::Current().DeveloperTools();
    RectTransform* fps = Placed("FPSCounter", canvas, {1, 0}, {-90, kAboveBanner + 26}, {160, 44});
    fps->GetGameObject()->SetActive(developer);
    fps->GetGameObject()->AddComponent<FPSCounter>()->counterText =
        AddLabel(fps, "", 26, {1, 1, 1, 0.7f}, TextAlignment::MiddleRight);

    RectTransform* log = Stretched("LogWindow", canvas);
    auto* logWindow = log->GetGameObject()->AddComponent<LogWindowPanel>();
    RectTransform* logPanel = Stretched("LogPanel", log->GetTransform());
    logPanel->SetAnchors({0, 0.45f}, {1, 1});
    AddImage(logPanel, {0, 0, 0, 0.7f});
    RectTransform* lines = Stretched("Lines", logPanel->GetTransform());
    lines->SetSizeDelta({-32, -32});
    // One row per line, each in its own colour.
    constexpr int kLogRows = 18;
    constexpr float kLogRowHeight = 36;
    for (int i = 0; i < kLogRows; ++i) {
        RectTransform* row = RectTransform::Create("Line" + std::to_string(i), lines->GetTransform());
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({0, kLogRowHeight});
        row->SetAnchoredPosition({0, -kLogRowHeight * static_cast<float>(i)});
        logWindow->lineLabels.emplace_back(AddLabel(row, "", 22, kWhite, TextAlignment::MiddleLeft));
    }
    logWindow->panel = logPanel->GetGameObject();
    logPanel->GetGameObject()->SetActive(false);

    RectTransform* qa = Stretched("QAConsole", canvas);
    auto* console = qa->GetGameObject()->AddComponent<QAConsole>();
    RectTransform* show =
        Placed("QAConsoleButton", qa->GetTransform(), {0, 0}, {48, kAboveBanner + 44}, {80, 80});
    console->showQAConsoleButton = AddButton(show, {1, 1, 1, 0.12f}, "", "QA", 26);
    show->GetGameObject()->SetActive(developer);

    RectTransform* panel = Placed("QAPanel", qa->GetTransform(), {0.5f, 0.5f}, {0, 0}, {640, 440});
    AddImage(panel, kPanel, {}, true);
    AddLabel(Placed("Title", panel->GetTransform(), {0.5f, 1}, {0, -50}, {600, 60}), "QA CONSOLE", 40);

    RectTransform* field = Placed("LevelInput", panel->GetTransform(), {0.5f, 0.5f}, {-100, 30}, {360, 90});
    AddImage(field, kWhite, {}, true);
    auto* input = field->GetGameObject()->AddComponent<engine::ui::InputField>();
    RectTransform* fieldText = Stretched("Text", field->GetTransform());
    fieldText->SetSizeDelta({-24, 0});
    input->textComponent = AddLabel(fieldText, "", 40, kInk, TextAlignment::MiddleLeft);
    RectTransform* placeholder = Stretched("Placeholder", field->GetTransform());
    placeholder->SetSizeDelta({-24, 0});
    input->placeholder =
        AddLabel(placeholder, "level scene", 34, {0.5f, 0.5f, 0.55f, 1}, TextAlignment::MiddleLeft);
    input->characterLimit = 6;
    console->levelInputField = input;

    console->loadLevelButton =
        AddButton(Placed("LoadLevelButton", panel->GetTransform(), {0.5f, 0.5f}, {190, 30}, {180, 90}),
                  kGreen, "rounded", "LOAD", 40);
    console->messageText =
        AddLabel(Placed("QAMessage", panel->GetTransform(), {0.5f, 0}, {0, 80}, {600, 100}), "", 26, kOrange);
    console->qaPanel = panel->GetGameObject();
    panel->GetGameObject()->SetActive(false);
}

}  // namespace

void BuildScreens() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* menu = canvas->AddComponent<MenuUI>();
    engine::Transform* root = canvas->GetTransform();

    // The finger's surface: an invisible image under everything else on the screen, so that
    // buttons above it take their presses first.
    GameObject* touch = Stretched("TouchArea", root)->GetGameObject();
    touch->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    touch->AddComponent<InputSystem>();

    engine::ui::Button* restart = nullptr;
    BuildHud(root, restart);
    BuildLevelProgressBar(root);
    menu->restartButton = restart;
    BuildSettings(root);
    menu->tutorialController = BuildTutorial(root);
    // The character shop, over the hints and under the result panels.
    BuildShopScreen(root);
    menu->winUI = BuildWinPanel(root);
    BuildRewardedOffer(root, menu->winUI.Get());
    menu->loseUI = BuildLosePanel(root);

    // Black until the first level is loaded; only its alpha changes from then on.
    RectTransform* overlay = Stretched("BlackOverlay", root);
    menu->blackImage = AddImage(overlay, {0, 0, 0, 1});

    BuildDebugTools(root);
    BuildPauseScreen(root);
}

}  // namespace content
