/*
 * Animates the tutorial hints with repeating routines owned by the item. Each kind's Play first
 * calls TutorialItem::Play, which activates the object and stops older routines, and then starts
 * one RepeatCoroutine whose body launches a cycle. Routine callbacks capture Refs and look the
 * target up again, since they run long after Play has returned. The typed text is cut in UTF-16
 * units, so it is converted from UTF-8 once and each prefix is converted back for the label.
 */
#include "ui/TutorialItem.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "util/CoroutineTemplate.h"

namespace Halvik::UI {

namespace {

using Settings = CoroutineTemplate::Settings;
using Axis = CoroutineTemplate::Axis;

// Ease-in-out settings; the callers vary just the ping-pong flag and the start delay.
Settings Eased(bool pingPong = false, float delay = 0) {
    return Settings(false, delay, pingPong, false, 0, CoroutineTemplate::EaseInOutCurve());
}

// Moving the pivot shifts the picture the opposite way: x = 0 draws the hand half its width right
// of the centre, x = 1 half its width left.
void SetPivotX(const engine::Ref<engine::ui::RectTransform>& rect, float x) {
    if (engine::ui::RectTransform* r = rect.Get()) r->SetPivot({x, 0.5f});
}

// --- UTF-8 <-> UTF-16, for typing a text one 16-bit character at a time ---------------------

std::u16string ToUtf16(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Stays U+FFFD for a byte that cannot begin a character, which is then consumed alone.
        char32_t code = 0xFFFD;
        size_t length = 1;
        if (c < 0x80) {
            code = c;
        } else if ((c >> 5) == 0x6) {
            length = 2;
        } else if ((c >> 4) == 0xE) {
            length = 3;
        } else if ((c >> 3) == 0x1E) {
            length = 4;
        }
        if (length > 1) {
            // The text ends inside a character: one byte is consumed as U+FFFD and reading goes on
            // with the next.
            if (i + length > text.size()) {
                length = 1;
            } else {
                // Keeps the payload bits of the lead byte: the mask is 0x1F for length 2, 0x0F for
                // 3 and 0x07 for 4.
                code = c & (0x7F >> length);
                for (size_t k = 1; k < length; ++k) {
                    const unsigned char next = static_cast<unsigned char>(text[i + k]);
                    if ((next >> 6) != 0x2) {
                        code = 0xFFFD;
                        // Resumes at the offending byte, so a good character there is not lost: E2
                        // 41 42 gives U+FFFD, then "AB".
                        length = k;
                        break;
                    }
                    code = (code << 6) | (next & 0x3F);
                }
            }
        }
        i += length;
        // Code points above 0xFFFF take two units: U+1F600 less 0x10000 is 0xF600, giving D83D and
        // DE00.
        if (code >= 0x10000 && code <= 0x10FFFF) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code > 0x10FFFF ? 0xFFFD : code);
        }
    }
    return out;
}

// Writes one code point in one to four bytes: 0x20AC becomes E2 82 AC. It does not check for
// surrogates; Utf8Prefix replaces lone ones before calling.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The first `count` 16-bit characters as UTF-8. A pair cut in the middle is left out until
// its second half comes (the label shows whole characters only); a lone half shows as U+FFFD.
std::string Utf8Prefix(const std::u16string& text, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // For "A" followed by a pair, count 2 still gives "A" and count 3 gives both
                // characters.
                if (i + 1 >= count) break;  // the second half is the next step's
                AppendUtf8(out,
                           0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
                ++i;
                continue;
            }
            AppendUtf8(out, 0xFFFD);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace

void TutorialItem::Play() {
    // Activated before the kinds start their routines, which need an active component to run on.
    GetGameObject()->SetActive(true);
    // A level start while the hint still plays (a restart before the first swipe) starts it
    // over instead of running a second animation over the first.
    StopAllCoroutines();
}

// Each cycle has two halves of moveTime / 2. In the first, p falls from 1 to 0, taking the pivot
// from 0.5 to 0 and alpha from 1 to 0. In the second, p rises from 0 to 1, taking the pivot from
// 0.5 to 1 while alpha falls from 1 to 0 again.
void Tutorial_Swipe::Play() {
    TutorialItem::Play();
    const float half = moveTime * 0.5f;
    const engine::Ref<engine::ui::Image> image = hand;
    CoroutineTemplate::RepeatCoroutine(this, moveTime, [this, half, image](int) {
        auto apply = [image](float pivotX, float alpha) {
            engine::ui::Image* h = image.Get();
            if (!h) return;
            if (engine::ui::RectTransform* rect = h->GetRectTransform()) rect->SetPivot({pivotX, 0.5f});
            // Starts from the present colour so that the fade leaves the hand's tint alone.
            engine::Color color = h->Color();
            color.a = alpha;
            h->SetColor(color);
        };
        CoroutineChainItem out = CoroutineTemplate::LerpCoroutine(
            this, true, half, 1.0f, 0.0f, [apply](float p) { apply(0.5f * p, p); }, {}, Eased());
        // Chained, so the jump back to an opaque, centred hand comes once the first half has faded
        // out.
        out.Then(CoroutineTemplate::LerpCoroutine(
            this, false, half, 0.0f, 1.0f, [apply](float p) { apply(0.5f + 0.5f * p, 1 - p); }, {}, Eased()));
    });
}

void Tutorial_HoldToMove::Play() {
    TutorialItem::Play();
    engine::ui::RectTransform* rect = hand.Get();
    if (!rect) return;
    // Must cover the whole chain, or cycles would overlap. With the defaults, the drags take 2 s
    // and press and release 0.5 s, so a 3 s period leaves the 0.5 s pause.
    const float period = 2 * moveTime + 2 * pressTime + interval;
    const engine::Ref<engine::ui::RectTransform> target = hand;
    CoroutineTemplate::RepeatCoroutine(this, period, [this, target](int) {
        engine::ui::RectTransform* r = target.Get();
        if (!r) return;
        const engine::Ref<engine::Transform> transform(r->GetTransform());
        auto pivot = [target](float x) { SetPivotX(target, x); };
        CoroutineChainItem press = CoroutineTemplate::ScaleTo(this, true, r->GetTransform(),
                                                              engine::Vec3(0.8f), pressTime, Axis::ALL);
        // The outer drags cover half the pivot range in half of moveTime, and the middle one the
        // full range in moveTime, so the average speed stays the same.
        press
            .Then(CoroutineTemplate::LerpCoroutine(this, false, moveTime * 0.5f, 0.5f, 0.0f, pivot, {},
                                                   Eased()))
            .Then(CoroutineTemplate::LerpCoroutine(this, false, moveTime, 0.0f, 1.0f, pivot, {}, Eased()))
            .Then(CoroutineTemplate::LerpCoroutine(this, false, moveTime * 0.5f, 1.0f, 0.5f, pivot, {},
                                                   Eased()))
            .Then(CoroutineTemplate::LerpCoroutine(this, false, pressTime, engine::Vec3(0.8f),
                                                   engine::Vec3(1.0f), [transform](engine::Vec3 scale) {
                                                       if (engine::Transform* t = transform.Get())
                                                           t->SetLocalScale(scale);
                                                   }));
    });
}

// Reads the scale before a tap can change it; Play restores this value.
void Tutorial_TapToPlay::Awake() {
    if (engine::ui::RectTransform* rect = hand.Get()) restScale_ = rect->GetTransform()->LocalScale();
}

void Tutorial_TapToPlay::Play() {
    TutorialItem::Play();
    // A flash cut short may have left the circle visible, so it starts transparent again.
    if (engine::ui::Image* c = circle.Get()) c->SetColor({1, 1, 1, 0});
    engine::ui::RectTransform* rect = hand.Get();
    if (rect) rect->GetTransform()->SetLocalScale(restScale_);
    const engine::Ref<engine::ui::RectTransform> target = hand;
    const engine::Ref<engine::ui::Image> flash = circle;
    // Down and up take moveTime each, so with the defaults a cycle is 1.5 s, the last 0.5 s of it
    // a pause.
    CoroutineTemplate::RepeatCoroutine(this, 2 * moveTime + interval, [this, target, flash](int) {
        if (engine::ui::RectTransform* r = target.Get())
            CoroutineTemplate::ScaleTo(this, r->GetTransform(), engine::Vec3(0.9f), moveTime, Axis::ALL, {},
                                       Eased(true));
        // The delay and the rise add up to moveTime, so the flash peaks as the hand is smallest:
        // 0.325 s + 0.175 s = 0.5 s by default.
        if (engine::ui::Image* c = flash.Get())
            CoroutineTemplate::ChangeAlpha(this, moveTime * 0.35f, c, 1.0f, {},
                                           Eased(true, moveTime * 0.65f));
    });
}

// fullText_ is taken from the label at the first Play, and again whenever the label holds
// something other than typed_, so a text set from elsewhere between plays is adopted.
void Tutorial_TypeText::Play() {
    TutorialItem::Play();
    engine::ui::Label* label = text.Get();
    if (!label) return;
    // The label still holding our own typing means the last run was cut short: type it all.
    if (!haveText_ || label->Text() != typed_) fullText_ = label->Text();
    haveText_ = true;
    // Shared, so the step callbacks use one copy that outlives this call.
    auto units = std::make_shared<const std::u16string>(ToUtf16(fullText_));
    typed_.clear();
    label->SetText(typed_);
    // Leaves before the division below, which would otherwise be by zero.
    if (units->empty()) return;
    // In FullTime mode, 2 s over 40 units gives 0.05 s a step.
    const float step = timeType == TimeType::FullTime ? time / static_cast<float>(units->size()) : time;
    const engine::Ref<engine::ui::Label> target = text;
    CoroutineTemplate::RepeatCoroutine(this, static_cast<int>(units->size()), step,
                                       [this, target, units](int i) {
                                           // Step i shows i + 1 units. typed_ is kept equal to the
                                           // label's text because the next Play compares the two.
                                           typed_ = Utf8Prefix(*units, static_cast<size_t>(i) + 1);
                                           if (engine::ui::Label* l = target.Get()) l->SetText(typed_);
                                       });
}

}  // namespace Halvik::UI
