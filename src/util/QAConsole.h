// QAConsole: a testing console that jumps to any level scene. Its show button opens and closes
// the panel; its load button takes the build index typed into the field, closes the panel,
// unloads the level scene open now, stores the number as the level and loads that scene
// beside the main scene. It does not go through the game controller or the level loader.
//
// The typed text is outside input: anything but the build index of a level scene (1 up to
// the last scene of the build list) gets a message on the console and changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

class QAConsole : public engine::Behaviour {
public:
    // The console's buttons, panel and level field (editor-set).
    engine::Ref<engine::ui::Button> showQAConsoleButton;
    engine::Ref<engine::ui::Button> loadLevelButton;
    engine::Ref<engine::GameObject> qaPanel;
    engine::Ref<engine::ui::InputField> levelInputField;
    // Where the console says why it refused a number (editor-set; may be empty).
    engine::Ref<engine::ui::Label> messageText;
    // Whether the panel is open.
    bool isOpen = false;

    // The first console created, or nullptr.
    static QAConsole* Current() { return current_.Get(); }
    // The platform's switch (a key on the desktop): opens or closes the first console as its
    // show button does. false when there is none.
    static bool Toggle();

    // The show button's click: flips isOpen and the panel with it.
    void OpenConsole();
    // The load button's click (see above).
    void LoadLevel();

    // The build index a text names: a whole number, optionally with spaces around it. Empty
    // for anything else (no digits, a fraction, letters, a number too large for an int).
    static std::optional<int> ParseLevel(std::string_view text);

    // Wires the two buttons.
    void Awake() override;
    void OnDestroy() override;

private:
    void Say(const std::string& message);

    static inline engine::SingletonSlot<QAConsole> current_;
};
