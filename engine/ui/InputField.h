// InputField: a one-line text field. A click on it (or ActivateInputField) gives it the
// keyboard focus; the platform then types into the focused field (InsertText,
// DeleteBackward, Submit on Enter). A press anywhere else ends the edit. One field at most
// has the focus.
//
// The field shows its text in `textComponent` and, while the text is empty, `placeholder`.
// It needs a raycast-target graphic (its background) on its object or below it to be
// clicked.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class InputField : public engine::Behaviour, public IPointerClickHandler {
public:
    // Raised with the new text whenever the text changes.
    engine::Event<const std::string&> onValueChanged;
    // Raised with the text when the field loses the focus (Submit, a press elsewhere,
    // DeactivateInputField).
    engine::Event<const std::string&> onEndEdit;
    // Raised with the text on Submit, before onEndEdit.
    engine::Event<const std::string&> onSubmit;

    // The label that shows the text, and the one shown while the text is empty.
    engine::Ref<Label> textComponent;
    engine::Ref<Label> placeholder;
    // Most characters (code points) typing may reach; 0: no limit.
    int characterLimit = 0;

    // UTF-8.
    const std::string& Text() const { return text_; }
    // Sets the text as it is (no limit applied); raises onValueChanged if it changed.
    void SetText(std::string text);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above allowing interaction.
    bool IsInteractable() const;

    bool IsFocused() const;
    // Takes the focus (ending another field's edit) if active, enabled and interactable.
    void ActivateInputField();
    // Gives up the focus and raises onEndEdit; nothing if not focused.
    void DeactivateInputField();
    // Enter: raises onSubmit, then ends the edit; nothing if not focused.
    void Submit();
    // Typing, from the platform: appends UTF-8 text while focused. Control characters and
    // malformed UTF-8 are dropped; typing stops at characterLimit.
    void InsertText(std::string_view utf8);
    // Backspace: removes the last character while focused.
    void DeleteBackward();

    // The field that has the focus, or nullptr.
    static InputField* Focused();

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnEnable() override;
    // Loses the focus quietly (no onEndEdit: the objects around may be going away).
    void OnDisable() override;

private:
    void ChangeText(std::string text);
    void Show();

    std::string text_;
    bool interactable_ = true;
};

}  // namespace engine::ui
