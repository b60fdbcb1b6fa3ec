#pragma once

namespace Engine {

/// Whether the frame being drawn holds, so far, the same picture of the world as the frame before: the world and
/// what was laid over it stayed the same, and it was shown from the picture kept of it.
bool WorldShownAsBefore();

/// Says that nothing of the world is seen in the frame under way, as a loading screen over all of it hides it: called
/// in each such frame before it is drawn. The world is then drawn only so that the renderer compiles what the first
/// frame that shows it draws with, for no longer than a share of the frame, and the next such frame goes on from
/// there. So a frame that first shows a scene on an empty shader cache finds most of that done, and the loading
/// screen goes on moving meanwhile, instead of standing still for the seconds that compiling takes in one frame.
void HideWorld();
/// Whether `HideWorld` was called in the frame under way, or `DrawHiddenWorldNow` is drawing.
bool WorldHidden();

/// Draws the world at once, unseen, as a frame that hides it does, with a share of the frame's time of its own, but
/// without the shadow map, whose turns go by the frames, without a say in what waits for the world to be drawn, and
/// making only the programs that it draws with: what the scene's warm-up has still to make is left to its frames.
/// Called while a loading screen hides the world, with something shown only for this drawing, so that the renderer
/// makes what the frame that first shows it draws with, and nothing of the game steps for it.
void DrawHiddenWorldNow();

/// Asks the frame under way, where it shows a still world as it was kept, to make one of the programs that the other
/// drawing level would draw that world with first, where it is not made: called in each frame of the settings that
/// offer the other level, so that choosing it there does not stop the game while the renderer compiles them. Asked in
/// a frame that hides the world, it makes one once the world has nothing left to make, and the frame is then taken
/// for one that left some of the world undrawn (`HiddenWorldLeftUndrawn`), so that the loading screen waits for them.
void MakeTheOtherLevelAhead();

/// Whether the frame before drew the world while it was hidden: what a hidden frame is asked to make is made only in
/// such frames, which a game that draws no frames, such as the driver's without `draw on`, never has.
bool HiddenWorldDrawn();

/// Whether the frame before hid the world and left some of it undrawn: a loading screen that stays up while this holds
/// leaves the frame that first shows the world nothing to compile.
bool HiddenWorldLeftUndrawn();

}  // namespace Engine
