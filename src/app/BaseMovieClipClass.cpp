/*
 * Gives a timeline clip the same flag, switch and log methods as BaseClass, but shares no code
 * with it, so a change of behaviour in one has to be repeated in the other to keep them alike.
 */
#include "app/BaseMovieClipClass.h"

#include "util/ObjectLog.h"

BaseMovieClipClass::BaseMovieClipClass(const std::string& symbol, const std::string& name,
                                       bool enableDebugLog, IFLogger* logger)
    : rt::Clip(symbol), isEnabledDebugLog(enableDebugLog), logger(logger) {
    setName(name);
}

void BaseMovieClipClass::exit() {
    logDebug("exit()");
}

// An override has to call this one, or isActive stays false after a pause. Neither hook stops or
// restarts the clip's timeline.
void BaseMovieClipClass::onActivate() {
    logDebug("onActivate()");
    isActive = true;
}

void BaseMovieClipClass::onDeactivate() {
    logDebug("onDeactivate()");
    isActive = false;
}

void BaseMovieClipClass::setLogger(IFLogger* sink) {
    logger = sink;
}

void BaseMovieClipClass::setDebugLogEnabled() {
    isEnabledDebugLog = true;
}

void BaseMovieClipClass::setDebugLogDisabled() {
    isEnabledDebugLog = false;
}

void BaseMovieClipClass::logDebug(const std::string& text) {
    if (isEnabledDebugLog) ObjectLog::info(name(), text, logger);
}

void BaseMovieClipClass::logInfo(const std::string& text) {
    ObjectLog::info(name(), text, logger);
}

void BaseMovieClipClass::logWarning(const std::string& text) {
    ObjectLog::warning(name(), text, logger);
}

void BaseMovieClipClass::logError(const std::string& text) {
    ObjectLog::error(name(), text, logger);
}
