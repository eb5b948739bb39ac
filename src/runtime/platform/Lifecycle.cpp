/*
 * Forwards platform changes to the stage as plain events and keeps a quit request in two
 * process-wide variables. Asking to quit only records it: the flag stays set until reset, and no
 * exiting event is sent from here.
 */
#include "runtime/platform/Lifecycle.h"

#include "runtime/display/Event.h"
#include "runtime/loop/Runtime.h"

namespace rt {
namespace {
bool g_quit = false;
int g_code = 0;

void dispatchOnStage(const std::string& type) {
    Event e(type);
    Runtime::get().stage().dispatchEvent(e);
}
}  // namespace

void Lifecycle::activate() {
    dispatchOnStage(Event::ACTIVATE);
}
void Lifecycle::deactivate() {
    dispatchOnStage(Event::DEACTIVATE);
}
void Lifecycle::exiting() {
    dispatchOnStage(Event::EXITING);
}

void Lifecycle::quit(int code) {
    // A repeated request replaces the earlier exit code.
    g_quit = true;
    g_code = code;
}

bool Lifecycle::quitRequested() {
    return g_quit;
}
int Lifecycle::exitCode() {
    return g_code;
}

void Lifecycle::reset() {
    g_quit = false;
    g_code = 0;
}

}  // namespace rt
