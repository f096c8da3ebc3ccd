/*
 * Turns a typed number into a change of level scene. Awake claims the slot that Toggle reads and
 * connects the buttons to LoadLevel and OpenConsole; OnDestroy disconnects them. LoadLevel checks
 * the text through ParseLevel before it changes any scene or stored value, and reports a refusal
 * through Say. OpenConsole and LoadLevel both write isOpen, which has to agree with the panel.
 */
#include "util/QAConsole.h"

#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "save/SLS.h"

namespace {

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool QAConsole::Toggle() {
    QAConsole* console = Current();
    if (!console) return false;
    console->OpenConsole();
    return true;
}

void QAConsole::Awake() {
    current_.Claim(this);
    if (engine::ui::Button* load = loadLevelButton.Get()) load->onClick.Add(this, &QAConsole::LoadLevel);
    if (engine::ui::Button* show = showQAConsoleButton.Get())
        show->onClick.Add(this, &QAConsole::OpenConsole);
}

void QAConsole::OnDestroy() {
    if (engine::ui::Button* load = loadLevelButton.Get()) load->onClick.Remove(this, &QAConsole::LoadLevel);
    if (engine::ui::Button* show = showQAConsoleButton.Get())
        show->onClick.Remove(this, &QAConsole::OpenConsole);
}

void QAConsole::OpenConsole() {
    isOpen = !isOpen;
    if (engine::GameObject* panel = qaPanel.Get()) panel->SetActive(isOpen);
    // Open, the field takes the typing at once (on a phone, its keyboard comes up).
    if (engine::ui::InputField* field = levelInputField.Get()) {
        if (isOpen) {
            field->ActivateInputField();
        } else if (field->IsFocused()) {
            field->DeactivateInputField();
        }
    }
}

std::optional<int> QAConsole::ParseLevel(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a minus sign but no plus, so one plus is removed here; a second, as in
    // "++5", is refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit: "3.5" stops at the point and is
    // refused. This comes before the range test, so a long run of digits followed by a letter is
    // refused too.
    if (end != text.data() + text.size()) return std::nullopt;
    // Too many digits is still a whole number, just no scene's.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    if (error != std::errc()) return std::nullopt;
    return value;
}

void QAConsole::Say(const std::string& message) {
    if (engine::ui::Label* label = messageText.Get()) label->SetText(message);
    // An empty message clears the label without a line in the log.
    if (!message.empty()) engine::Debug::LogWarning("QA console: " + message, GetGameObject());
}

void QAConsole::LoadLevel() {
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    // Index 0 is not a level scene: a build list of 16 scenes gives levels 1 to 15.
    const int last = scenes.BuildCount() - 1;
    const std::string typed = levelInputField ? levelInputField->Text() : std::string();
    const std::optional<int> number = ParseLevel(typed);
    // Tested before the number, so that the message below never offers a range of 1 to 0.
    if (last < 1) {
        Say("there are no level scenes to load");
        return;
    }
    const std::string range = "type a level scene from 1 to " + std::to_string(last);
    if (!number) {
        Say("\"" + typed + "\" is not a number: " + range);
        return;
    }
    // 99999999999 arrives here as the largest int, so the message quotes the typed text instead of
    // the parsed value.
    if (*number < 1 || *number > last) {
        Say("there is no level scene " + std::string(Trimmed(typed)) + ": " + range);
        return;
    }
    const int n = *number;
    // What it did, in the log window now and in the console when it opens next.
    const std::string loaded = "loaded level scene " + std::to_string(n);
    // Written to the label directly, because Say would log this success as a warning.
    if (engine::ui::Label* label = messageText.Get()) label->SetText(loaded);
    engine::Debug::Log("QA console: " + loaded, GetGameObject());
    if (engine::ui::InputField* field = levelInputField.Get(); field && field->IsFocused())
        field->DeactivateInputField();
    if (engine::GameObject* panel = qaPanel.Get()) panel->SetActive(false);
    // The panel was closed without OpenConsole, so the flag is cleared here; left true, the next
    // OpenConsole would flip it to false and the panel would stay shut.
    isOpen = false;
    // The level scene open now sits after the main scene in the loaded list.
    if (scenes.SceneCount() > 1) scenes.UnloadSceneAsync(scenes.GetSceneAt(1));
    StoredValue<int>& level = SLS::Data().Game.Level;
    level.SetValue(n);
    scenes.LoadSceneAsync(n);
}
