#pragma once

namespace rt {

// The application's lifecycle as the platform reports it: activate, deactivate and exiting,
// dispatched on the stage (where the game's lifecycle object listens). Both backends send
// them; the game may also ask to quit.
class Lifecycle {
  public:
    static void activate();
    static void deactivate();
    // The application is about to end: the game saves now.
    static void exiting();

    // The game asks to end the program with this exit code; the backend stops after the
    // current step.
    static void quit(int code = 0);
    static bool quitRequested();
    static int exitCode();
    // Forgets a quit request (tests, and each new run).
    static void reset();
};

}  // namespace rt
