#include "app/BaseClass.h"

#include "app/Log.h"

BaseClass::BaseClass(std::string name, bool enableDebugLog, IFLogger* logger)
    : name(std::move(name)), isEnabledDebugLog(enableDebugLog), logger(logger) {}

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

void BaseClass::setLogger(IFLogger* sink) {
    logger = sink;
}

void BaseClass::setDebugLogEnabled() {
    isEnabledDebugLog = true;
}

void BaseClass::setDebugLogDisabled() {
    isEnabledDebugLog = false;
}

void BaseClass::logDebug(const std::string& text) {
    if (!isEnabledDebugLog) return;
    Log::logInfo(name, text);
    if (logger) logger->info(text, name);
}

void BaseClass::logInfo(const std::string& text) {
    Log::logInfo(name, text);
    if (logger) logger->info(text, name);
}

void BaseClass::logWarning(const std::string& text) {
    Log::logWarning(name, text);
    if (logger) logger->warning(text, name);
}

void BaseClass::logError(const std::string& text) {
    Log::logError(name, text);
    if (logger) logger->error(text, name);
}
