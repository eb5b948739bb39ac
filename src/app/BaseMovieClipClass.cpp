#include "app/BaseMovieClipClass.h"

#include "app/ObjectLog.h"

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
    if (isEnabledDebugLog) ObjectLog::info(name(), text, logger.get());
}

void BaseMovieClipClass::logInfo(const std::string& text) {
    ObjectLog::info(name(), text, logger.get());
}

void BaseMovieClipClass::logWarning(const std::string& text) {
    ObjectLog::warning(name(), text, logger.get());
}

void BaseMovieClipClass::logError(const std::string& text) {
    ObjectLog::error(name(), text, logger.get());
}
