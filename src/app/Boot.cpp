/*
 * Gives the runtime what it needs to start the game: its name and settings help, a check of the
 * data tables, and the construction of the root object. The check builds nothing of the game, and
 * the real start-up happens in the root's first frame, not here.
 */
#include "app/Boot.h"

#include "app/Main.h"
#include "state/Tables.h"
#include "state/TextManager.h"

rt::AppIdentity pelmoraIdentity() {
    rt::AppIdentity app;
    app.name = "pelmora";
    // This is plain text with no link to the code that reads the settings: a setting renamed or
    // added there has to be changed here by hand, defaults included.
    app.settingsHelp =
        "  PELMORA_API_HOST     the app API host (empty: the game plays offline)\n"
        "  PELMORA_PUSH_HOST    the push host: iOS device registrations (empty: none)\n"
        "  PELMORA_PUSH_TOKEN_HOST  the push token host (empty: the push host)\n"
        "  PELMORA_ATTRIBUTION_API_KEY  the attribution service's key (empty: it does not\n"
        "                       start; never written to the log)\n"
        "  PELMORA_WEB_HOST     the host of the game's web pages (empty: none)\n"
        "  PELMORA_APP_VERSION  the program's version in place of the build's: the one\n"
        "                       --version prints and the game sends to its servers\n"
        "  PELMORA_OFFICIAL_ACCOUNT_URL  the maker's account page that the game's link to it\n"
        "                       opens (empty: the link does nothing)\n"
        "  PELMORA_SEND_EVENTS  1: upload usage events from the desktop too (default: none\n"
        "                       leave the desktop; each counts as delivered)\n"
        "  PELMORA_STORE_SCHEMES  schemes besides http and https that links in the maker's\n"
        "                       own ads may open outside (default: itms-apps,market)\n"
        "  PELMORA_AD_PASS_HOST  host of the ad network whose pages those ads keep inside\n"
        "                       (empty: none)\n"
        "  PELMORA_TEST_BUILD   1: a testers' build (reward videos grant at once; the menu's\n"
        "                       review button opens the test log); a player's game never\n"
        "                       sets it\n"
        "  PELMORA_PLAIN_RENDER  1: draw every frame plainly, every shape anew (slower; to\n"
        "                       check the renderer's shortcuts against)\n";
    return app;
}

// The pointer that make returns is dropped here, so the root has to be on the stage by then or it
// would be destroyed at once.
void pelmoraBoot() {
    // The root puts itself on the stage, which keeps it for the run.
    rt::make<Main>();
}

bool pelmoraTablesWhole(std::string* error) {
    const std::string fault = Tables::checkFolder(TextManager::defaultFolder());
    // Written on success too, as an empty string, which clears an older message. A caller that
    // wants only the yes or no may pass null.
    if (error) *error = fault;
    return fault.empty();
}
