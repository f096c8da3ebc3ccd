// Canvas-group alpha, image fill and the text input field.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace {

using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::InputField;
using engine::ui::Label;
using uikit::UiScene;

// Nests an image in a row in a panel, with a group on each of the two ancestors, and compares the
// alpha it is drawn with to the product of its own 0.8 and the groups that count.
TEST(CanvasGroupTest, AlphasMultiplyDownTheSubtree) {
    UiScene ui;
    auto* panel = ui.Element("Panel", ui.canvas, 0, 0, 100, 100);
    auto* row = ui.Element("Row", panel, 0, 0, 100, 50);
    auto* image = ui.Element("Star", row, 0, 0, 10, 10)->GetGameObject()->AddComponent<Image>();
    image->SetColor({1, 1, 1, 0.8f});
    auto* outer = panel->GetGameObject()->AddComponent<CanvasGroup>();
    auto* inner = row->GetGameObject()->AddComponent<CanvasGroup>();

    struct Case {
        float outer, inner;
        bool innerIgnoresParents, outerEnabled;
        float drawnAlpha;
    } const cases[] = {
        {1, 1, false, true, 0.8f},        {0.5f, 1, false, true, 0.4f},   {0.5f, 0.5f, false, true, 0.2f},
        {0, 1, false, true, 0},           {0.5f, 0.5f, true, true, 0.4f},  // the inner group stands alone
        {0.5f, 0.5f, false, false, 0.4f},  // a disabled group counts for nothing
        {2, -1, false, true, 0},           // clamped to 1 and 0
    };
    // Every case sets all four inputs again, so none depends on what the one before it left
    // behind.
    for (const Case& c : cases) {
        outer->SetAlpha(c.outer);
        inner->SetAlpha(c.inner);
        inner->ignoreParentGroups = c.innerIgnoresParents;
        outer->SetEnabled(c.outerEnabled);
        // With both groups at 0.5 the result is 0.8 * 0.5 * 0.5 = 0.2. When the inner group
        // ignores its parents, or the outer one is disabled, one factor drops out and 0.4 remains.
        EXPECT_NEAR(c.drawnAlpha, image->DrawColor().a, 1e-6f) << c.outer << " x " << c.inner;
        EXPECT_FLOAT_EQ(0.8f, image->Color().a) << "the image's own colour is left alone";
    }
    // Comparisons with NaN are false, so a plain range check can let it through; it has to end up
    // as 0 and not spread into the drawn colours.
    inner->SetAlpha(NAN);
    EXPECT_EQ(0.0f, inner->Alpha());
}

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float set, kept;
    } const cases[] = {{0.25f, 0.25f}, {0, 0}, {1, 1}, {-0.5f, 0}, {1.5f, 1}, {NAN, 0}, {INFINITY, 1}};
    UiScene ui;
    auto* bar = ui.Element("Bar", ui.canvas, 0, 0, 100, 10)->GetGameObject()->AddComponent<Image>();
    EXPECT_EQ(1.0f, bar->FillAmount());
    // One bar is reused on purpose: NaN comes right after a case that left the fill at 1, so the
    // expected 0 shows that NaN sets a value and doesn't merely keep the old one.
    for (const Case& c : cases) {
        bar->SetFillAmount(c.set);
        EXPECT_EQ(c.kept, bar->FillAmount()) << c.set;
    }
}

// Builds on the finished canvas of UiScene and logs the field's two events in the order they
// arrive. The callbacks capture this, so a scene has to stay where it was constructed; the tests
// keep it as a local variable and don't copy it.
struct FieldScene : UiScene {
    FieldScene() {
        auto* rect = Element("LevelInput", canvas, 100, 100, 300, 60);
        rect->GetGameObject()->AddComponent<Image>();
        field = rect->GetGameObject()->AddComponent<InputField>();
        field->textComponent = Element("Text", rect, 0, 0, 300, 60)->GetGameObject()->AddComponent<Label>();
        field->placeholder = Element("Hint", rect, 0, 0, 300, 60)->GetGameObject()->AddComponent<Label>();
        field->onEndEdit.Add([this](const std::string& t) { log.push_back("end " + t); });
        field->onSubmit.Add([this](const std::string& t) { log.push_back("submit " + t); });
        Target("Elsewhere", canvas, 500, 500, 100, 100);
    }
    InputField* field = nullptr;
    std::vector<std::string> log;
};

TEST(InputFieldTest, AClickFocusesTypingShowsAndAPressElsewhereEndsTheEdit) {
    FieldScene s;
    EXPECT_TRUE(s.field->placeholder->Enabled());
    s.field->InsertText("3");  // not focused: ignored
    EXPECT_EQ("", s.field->Text());

    // The point lies inside the field, which covers 100 to 400 by 100 to 160. It takes the press
    // and the release together to make the click that focuses.
    s.w.PointerFrame(150, 130, true);
    s.w.PointerFrame(150, 130, false);
    ASSERT_TRUE(s.field->IsFocused());
    s.field->InsertText("12");
    EXPECT_EQ("12", s.field->textComponent->Text());
    EXPECT_FALSE(s.field->placeholder->Enabled());

    // Only a press, with no release after it: the edit ends on the down itself. The same press
    // still reaches the element under it, whose log therefore holds "down" and no "up".
    s.w.PointerFrame(550, 550, true);
    EXPECT_FALSE(s.field->IsFocused());
    EXPECT_EQ(std::vector<std::string>{"end 12"}, s.log);
    EXPECT_EQ("down",
              engine::GameObject::Find("Elsewhere")->GetComponent<uikit::PointerRecorder>()->Joined());
}

TEST(InputFieldTest, SubmitRaisesSubmitThenEndEdit) {
    FieldScene s;
    s.field->ActivateInputField();
    s.field->InsertText("7");
    s.field->Submit();
    // Submit also ends the edit and gives up the focus, which is why the second call below adds
    // nothing and the log stays at two entries.
    EXPECT_EQ((std::vector<std::string>{"submit 7", "end 7"}), s.log);
    EXPECT_EQ(nullptr, InputField::Focused());
    s.field->Submit();  // no longer focused
    EXPECT_EQ(2u, s.log.size());
}

TEST(InputFieldTest, TypingDropsWhatIsNotTextAndKeepsTheLimit) {
    struct Case {
        const char* what;
        std::string typed;
        int limit;
        std::string text;
    } const cases[] = {
        {"digits", "42", 0, "42"},
        {"Cyrillic", "\xd0\xb4\xd0\xb0", 0, "\xd0\xb4\xd0\xb0"},
        {"a newline and a tab", "4\n2\t", 0, "42"},
        {"a stray continuation byte and a cut sequence",
         "4\x80"
         "2\xd0",
         0, "42"},
        {"an overlong slash and a surrogate",
         "\xc0\xaf"
         "1\xed\xa0\x80",
         0, "1"},
        {"the limit counts characters, not bytes", "\xd0\xb4\xd0\xb0\xd0\xb4", 2, "\xd0\xb4\xd0\xb0"},
    };
    for (const Case& c : cases) {
        FieldScene s;
        // A limit of 0 means no limit, as the first cases show. With a limit of 2, three two-byte
        // letters are cut to two, which is four bytes of six.
        s.field->characterLimit = c.limit;
        s.field->ActivateInputField();
        s.field->InsertText(c.typed);
        EXPECT_EQ(c.text, s.field->Text()) << c.what;
    }
    FieldScene s;
    s.field->ActivateInputField();
    s.field->InsertText("1\xd0\xb4");
    // The text is three bytes long here. Removing just the last byte would leave half of the
    // two-byte letter behind, which is no longer valid UTF-8.
    s.field->DeleteBackward();
    EXPECT_EQ("1", s.field->Text()) << "backspace removes a whole character";
}

}  // namespace
