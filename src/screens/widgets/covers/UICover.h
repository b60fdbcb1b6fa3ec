#pragma once

#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Label;
class Slider;
}  // namespace Engine

namespace GameCore {

class LoadingDotAnimation;

/// Hides the game while something loads. Covers are shown on the cover layer.
class UICover : public UIElementAnimated {
public:
    /// 0..1
    virtual void SetProgress(float value) {}
    virtual void SetText(std::string text) {}
    virtual void SetProgressAndText(float value, std::string text);

    /// Shows the cover `T` alone. Once it has come in, asks `updateFunc` each frame, and cleans the layer when that
    /// says it is done.
    template <class T>
    static Engine::Routine ShowingProcess(std::string templateKey, std::function<bool()> updateFunc) {
        return ShowUntilDone(UIKey<T>(std::move(templateKey)), std::move(updateFunc));
    }

private:
    static Engine::Routine ShowUntilDone(UIKeyBase key, std::function<bool()> isDone);
};

class UICoverBlack : public UICover {};

/// The loading screen.
class UICoverMain : public UICover {
public:
    static void Describe(Engine::Fields<UICoverMain>& fields);

    void SetProgress(float value) override;
    /// An empty text leaves the last one.
    void SetText(std::string text) override;

    /// Writes "Loading" and starts the dots. Call it after each showing.
    void InitializeDefaultAnimation();
    /// Until the next showing, the frames in which it hides the world also make the programs that the other drawing
    /// level would draw that world with, one a frame, and `HoldWhileWorldUndrawn` waits for them as well: for a scene
    /// whose settings offer that level over a still world, which would make them in its frames otherwise, each a
    /// tenth of a second on an empty shader cache (`Engine::MakeTheOtherLevelAhead`). Call it once the scene has
    /// loaded.
    void MakeTheOtherLevelToo() { _otherLevelToo = true; }
    /// Freezes the dots.
    void StopRoutines();

    /// While the world behind it was left partly undrawn in the frame before, as the renderer compiles for it on an
    /// empty shader cache, stays up with the game's clock held, for `MostFramesHeld` frames at most: so the frame that
    /// first shows the world has nothing left to compile, and nothing in it has moved meanwhile. Each frame held moves
    /// the bar on by as much, so that the wait shows as progress, and what it lacks to be full is never less than the
    /// share of the longest hold still to come: also on a machine slow enough to hold that long, the bar is near full
    /// only near the hold's end. The dots stand still while it holds, so that what the world first shows after it is
    /// drawn the same however many frames it held. Once the world is drawn whole, `drawAhead`, where given, draws
    /// what the first frames after the screen will show besides (through `Engine::DrawHiddenWorldNow`) and tells
    /// whether it drew anything; if it did, the screen holds on through a frame or two more, so that the frame that
    /// starts to take it away compiles nothing of it.
    Engine::Routine HoldWhileWorldUndrawn(std::function<bool()> drawAhead = {});
    static constexpr int MostFramesHeld = 60;
    /// After a hold, starts the dots again from where they stood, for a wait that follows it; tells whether it did.
    bool GoOnWithTheDots();

protected:
    /// Once it has come in, it hides all of the world, which is then only made ready to be shown.
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::Slider> slider;  ///< optional
    Engine::Ref<Engine::Label> _staticText;
    Engine::Ref<Engine::Label> _animatedText;
    Engine::Ref<LoadingDotAnimation> loadingDotAnimation;
    /// Whether the world behind it is only made ready to be shown. A screen that goes as soon as its scene is there
    /// leaves one such frame, and the next then makes whatever that one left on top of its own work.
    bool _hidesWorld = true;
    bool _dotsHeld = false;       ///< whether a hold stopped the dots, and nothing has started them since
    bool _otherLevelToo = false;  ///< see `MakeTheOtherLevelToo`
};

}  // namespace GameCore
