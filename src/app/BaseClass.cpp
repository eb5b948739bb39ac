#include "app/BaseClass.h"

#include "app/ObjectLog.h"

BaseClass::BaseClass(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : name(std::move(name)), isEnabledDebugLog(enableDebugLog), logger(std::move(logger)) {}

void BaseClass::exit() {
    logDebug("exit()");
}

void BaseClass::onActivate() {
    logDebug("onActivate()");
    isActive = true;
}

void BaseClass::onDeactivate() {
    logDebug("onDeactivate()");
    isActive = false;
}

void BaseClass::setLogger(std::shared_ptr<IFLogger> l) {
    logger = std::move(l);
}

void BaseClass::setDebugLogEnabled() {
    isEnabledDebugLog = true;
}

void BaseClass::setDebugLogDisabled() {
    isEnabledDebugLog = false;
}

void BaseClass::logDebug(const std::string& text) {
    if (isEnabledDebugLog) ObjectLog::info(name, text, logger.get());
}

void BaseClass::logInfo(const std::string& text) {
    ObjectLog::info(name, text, logger.get());
}

void BaseClass::logWarning(const std::string& text) {
    ObjectLog::warning(name, text, logger.get());
}

void BaseClass::logError(const std::string& text) {
    ObjectLog::error(name, text, logger.get());
}
