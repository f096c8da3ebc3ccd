// TutorialItem: one animated hint of the tutorial, laid over the start of a level, and its
// four kinds: a hand that swipes, a hand that presses and drags, a tap with a pulsing circle,
// and a text that types itself. Play activates the hint's scene object and starts its
// animation as routines on the item itself, so deactivating the object ends them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Halvik::UI {

class TutorialItem : public engine::Behaviour {
public:
    // Activates the item's scene object and ends an animation still running from an earlier
    // Play; the kinds then start their animation afresh.
    virtual void Play();

protected:
    TutorialItem() = default;
    TutorialItem(const TutorialItem&) = default;
};

// The hand slides half its width to the right while fading out, comes back opaque at the
// centre and slides half its width to the left while fading out; once every moveTime.
class Tutorial_Swipe : public TutorialItem {
public:
    // The hand (editor-set); its pivot and colour alpha are animated.
    engine::Ref<engine::ui::Image> hand;
    // Seconds of one swipe there and back (editor-set).
    float moveTime = 1.0f;

    void Play() override;
};

// The hand presses (scales to 0.8), drags left, right across and back to the centre, and
// lets go; once every 2 x moveTime + 2 x pressTime + interval.
class Tutorial_HoldToMove : public TutorialItem {
public:
    // The hand (editor-set); its pivot and scale are animated.
    engine::Ref<engine::ui::RectTransform> hand;
    // Seconds of the drags, of each press and release, and of the pause (editor-set).
    float moveTime = 1.0f;
    float pressTime = 0.25f;
    float interval = 0.5f;

    void Play() override;
};

// The hand taps (scales to 0.9 and back) while a circle under it flashes; once every
// 2 x moveTime + interval.
class Tutorial_TapToPlay : public TutorialItem {
public:
    // The hand and the circle (editor-set).
    engine::Ref<engine::ui::RectTransform> hand;
    engine::Ref<engine::ui::Image> circle;
    // Seconds of the tap down (and again up) and of the pause (editor-set).
    float moveTime = 0.5f;
    float interval = 0.5f;

    // Also puts the hand back to the scale it had when first played, so a tap cut short at
    // the previous level's first swipe does not shrink it for good.
    void Play() override;

    void Awake() override;

private:
    engine::Vec3 restScale_{1};
};

// The label's text types itself, one 16-bit character per step.
class Tutorial_TypeText : public TutorialItem {
public:
    enum class TimeType {
        TimeForEachChar = 0,  // `time` is the delay per character
        FullTime = 1,         // `time` is the duration of the whole text
    };

    // The label (editor-set); its text at the first Play is the text typed.
    engine::Ref<engine::ui::Label> text;
    // Seconds per character or for the whole text, as timeType says (editor-set).
    float time = 0.05f;
    TimeType timeType = TimeType::TimeForEachChar;

    // Empties the label and types the text again, the first character one step after this
    // call. A typing cut short (the item hidden before the end) is typed in full the next
    // time, not from the part it had reached.
    void Play() override;

private:
    std::string fullText_;
    std::string typed_;  // what the typing last wrote into the label
    bool haveText_ = false;
};

}  // namespace Halvik::UI
