// WebPage: what the game asks of the page it runs in (web/index.html): the address's query,
// the page's configuration, a message shown over the canvas, the console, the vibration, and
// the notes the page's script takes of the frames (first frame, interactive, stopped).
#pragma once

#include <cstdint>
#include <string>

namespace engine::platform::page {

// The address's query ("?autoplay=1&seed=3"), or empty.
std::string Query();
// The text `name` of the page's configuration, or empty (the ad app key: "adAppKey").
std::string Config(const std::string& name);
// Shows `text` over the canvas (a refused level file, a missing WebGL 2).
void ShowMessage(const std::string& text);
// One line on the browser's console (as information).
void ConsoleLine(const std::string& line);
// After each frame: how many have run, and whether the level waits for the player.
void NoteFrame(int64_t frames, bool interactive);
// The frame loop has ended.
void NoteStopped(int64_t frames);
// A light tap of `ms` milliseconds: only after the player has touched the page, and only
// where the browser can vibrate. True when the browser took it.
bool Vibrate(int ms);

}  // namespace engine::platform::page
