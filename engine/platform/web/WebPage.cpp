/*
 * Thin C++ wrappers over functions the page supplies: strings go out as C strings, and texts
 * coming back are copied and freed in one place. No state is kept here.
 */
#include "engine/platform/web/WebPage.h"

#include <cstdlib>

extern "C" {
char* ringrun_web_page_query();
char* ringrun_web_page_config(const char* name);
void ringrun_web_page_message(const char* text);
void ringrun_web_page_frame(double frames, int interactive);
void ringrun_web_page_stopped(double frames);
void ringrun_web_console(const char* line);
int ringrun_web_vibrate(int ms);
}

namespace engine::platform::page {
namespace {

// Takes a malloc'd text from the page.
std::string Take(char* text) {
    // A null from the page becomes an empty string, so callers cannot tell a missing value from an
    // empty one.
    if (!text) return {};
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

std::string Query() {
    return Take(ringrun_web_page_query());
}

std::string Config(const std::string& name) {
    return Take(ringrun_web_page_config(name.c_str()));
}

void ShowMessage(const std::string& text) {
    ringrun_web_page_message(text.c_str());
}

void ConsoleLine(const std::string& line) {
    ringrun_web_console(line.c_str());
}

void NoteFrame(int64_t frames, bool interactive) {
    // Frame counts cross to the page as double, JavaScript's own number type, which is exact up to
    // 2 to the 53rd.
    ringrun_web_page_frame(static_cast<double>(frames), interactive ? 1 : 0);
}

void NoteStopped(int64_t frames) {
    ringrun_web_page_stopped(static_cast<double>(frames));
}

bool Vibrate(int ms) {
    return ringrun_web_vibrate(ms) != 0;
}

}  // namespace engine::platform::page
