/*
 * Converts usage events to and from the text in which they are saved. A leading mark in that text
 * tells createFrom which kind of event to rebuild, and stage names are shortened on the way out
 * and expanded on the way back. The two replacement chains must stay mirror images, or a saved
 * stage event would come back under another name.
 */
#include "services/MyAnalyticsEvent.h"

namespace {
// The first occurrence of `from` in `text` becomes `to`.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    // Only the first match changes, and a text without a match comes back as it was.
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string withoutFirst(const std::string& text, char c) {
    return replaceFirst(text, std::string(1, c), "");
}

std::string shortFormOf(const std::string& name) {
    std::string s = replaceFirst(name, "Stage-First-", "F");
    s = replaceFirst(s, "Stage-Total-", "T");
    s = replaceFirst(s, "-Begin", "B");
    return replaceFirst(s, "-Clear", "C");
}

std::string fullFormOf(const std::string& shortName) {
    // A name already in full form passes through. The replacements below cannot disturb each
    // other: the inserted words hold no capital that a later step still looks for. "T012B" becomes
    // "Stage-Total-012B", then "Stage-Total-012-Begin".
    if (shortName.find("Stage-") != std::string::npos) return shortName;
    std::string s = replaceFirst(shortName, "F", "Stage-First-");
    s = replaceFirst(s, "T", "Stage-Total-");
    s = replaceFirst(s, "B", "-Begin");
    return replaceFirst(s, "C", "-Clear");
}
}  // namespace

MyAnalyticsEvent::MyAnalyticsEvent(std::string name, bool unique, bool stageEvent)
    : eventName(std::move(name)), isUnique(unique), isStageEvent(stageEvent) {
    shortName = isStageEvent ? shortFormOf(eventName) : eventName;
}

std::string MyAnalyticsEvent::toString() const {
    // The unique mark takes precedence here, as it does in createFrom.
    if (isUnique) return "*" + eventName;
    if (isStageEvent) return "#" + shortName;
    return eventName;
}

std::string MyAnalyticsEvent::toLogString() const {
    if (isUnique) return eventName + "(Unique)";
    if (isStageEvent) return eventName + "(Stage)";
    return eventName;
}

MyAnalyticsEvent MyAnalyticsEvent::createFrom(const std::string& saved) {
    if (saved.find('*') != std::string::npos) return {withoutFirst(saved, '*'), true};
    if (saved.find('#') != std::string::npos) {
        const std::string shortName = withoutFirst(saved, '#');
        MyAnalyticsEvent e(fullFormOf(shortName), false, true);
        // The constructor has derived a short name from the expanded one; the saved text replaces
        // it, so toString() gives back what was read. "#F007C" yields shortName "F007C" and
        // eventName "Stage-First-007-Clear".
        e.shortName = shortName;
        return e;
    }
    return {saved, false};
}

bool MyAnalyticsEvent::isFirstStageEvent() const {
    return isStageEvent && eventName.find("First") != std::string::npos;
}
