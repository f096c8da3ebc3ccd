/*
 * Holds a field's text and the single focus that all fields share through gFocused. Typing and
 * deleting edit a copy of the text and hand it to ChangeText, which stores it, refreshes the
 * labels and then raises onValueChanged. ActivateInputField ends another field's edit before
 * taking the focus; DeactivateInputField gives it up with an event, and disabling the field does
 * so silently.
 */
#include "engine/ui/InputField.h"

#include <cstdint>

#include "engine/ui/CanvasGroup.h"

namespace engine::ui {
namespace {

engine::Ref<InputField> gFocused;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at `i` and its code point; 0 if malformed.
size_t DecodeAt(std::string_view s, size_t i, char32_t& codePoint) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        // Continuation bytes, C0 and C1 (which could only begin overlong forms) and F5 upward
        // cannot lead a sequence.
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(k))) return 0;
        // For the bytes C3 A9, cp starts at 3 and becomes 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not text.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    codePoint = cp;
    return length;
}

size_t CountCodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

}  // namespace

void InputField::SetText(std::string text) {
    ChangeText(std::move(text));
}

void InputField::ChangeText(std::string text) {
    // Equal text raises no event, so a listener that sets the same text back does not loop.
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    const std::string copy = text_;  // a listener may change the text again
    onValueChanged.Raise(copy);
}

void InputField::SetInteractable(bool interactable) {
    interactable_ = interactable;
}

bool InputField::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableOf(GetGameObject());
}

bool InputField::IsFocused() const {
    return gFocused.Get() == this;
}

InputField* InputField::Focused() {
    return gFocused.Get();
}

void InputField::ActivateInputField() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) return;
    // The other field's onEndEdit listeners run here, before this field has the focus.
    if (InputField* other = gFocused.Get()) other->DeactivateInputField();
    gFocused = engine::Ref<InputField>(this);
}

void InputField::DeactivateInputField() {
    if (!IsFocused()) return;
    // Dropped before the event, so a listener that calls this again returns at once.
    gFocused.Reset();
    const std::string copy = text_;
    onEndEdit.Raise(copy);
}

void InputField::Submit() {
    if (!IsFocused()) return;
    const std::string copy = text_;
    onSubmit.Raise(copy);
    // If an onSubmit listener has already ended the edit, this does nothing and onEndEdit is not
    // raised twice.
    DeactivateInputField();
}

void InputField::InsertText(std::string_view utf8) {
    if (!IsFocused()) return;
    std::string text = text_;
    size_t count = CountCodePoints(text);
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t length = DecodeAt(utf8, i, cp);
        if (length == 0) {
            // Skipping one byte and trying again keeps good characters that follow a broken one.
            ++i;
            continue;
        }
        const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
        if (!control) {
            if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
            text.append(utf8.substr(i, length));
            ++count;
        }
        i += length;
    }
    ChangeText(std::move(text));
}

void InputField::DeleteBackward() {
    if (!IsFocused() || text_.empty()) return;
    std::string text = text_;
    // Walks back to the last character's lead byte: for the bytes 61 C3 A9, end goes from 2 to 1
    // and the erase leaves 61.
    size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    text.erase(end);
    ChangeText(std::move(text));
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnEnable() {
    Show();
}

void InputField::OnDisable() {
    if (IsFocused()) gFocused.Reset();
}

void InputField::Show() {
    if (Label* label = textComponent.Get()) label->SetText(text_);
    if (Label* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine::ui
