#include "app/BaseMovieClipClass.h"

#include "app/Log.h"

BaseMovieClipClass::BaseMovieClipClass(const std::string& symbol, const std::string& name,
                                       bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : rt::Clip(symbol), isEnabledDebugLog(enableDebugLog), logger(std::move(logger)) {
    setName(name);
}

void BaseMovieClipClass::exit() {
    logDebug("exit()");
}

void BaseMovieClipClass::onActivate() {
    logDebug("onActivate()");
    isActive = true;
}

void BaseMovieClipClass::onDeactivate() {
    logDebug("onDeactivate()");
    isActive = false;
}

void BaseMovieClipClass::setLogger(std::shared_ptr<IFLogger> l) {
    logger = std::move(l);
}

void BaseMovieClipClass::setDebugLogEnabled() {
    isEnabledDebugLog = true;
}

void BaseMovieClipClass::setDebugLogDisabled() {
    isEnabledDebugLog = false;
}

void BaseMovieClipClass::logDebug(const std::string& text) {
    if (!isEnabledDebugLog) return;
    Log::logInfo(name(), text);
    if (logger) logger->info(text, name());
}

void BaseMovieClipClass::logInfo(const std::string& text) {
    Log::logInfo(name(), text);
    if (logger) logger->info(text, name());
}

void BaseMovieClipClass::logWarning(const std::string& text) {
    Log::logWarning(name(), text);
    if (logger) logger->warning(text, name());
}

void BaseMovieClipClass::logError(const std::string& text) {
    Log::logError(name(), text);
    if (logger) logger->error(text, name());
}
