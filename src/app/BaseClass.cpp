/*
 * Keeps an active flag and a debug switch, and passes log lines to ObjectLog under the object's
 * name. The hooks only log and set the flag, so an override of onActivate or onDeactivate has to
 * call the base one to keep isActive right.
 */
#include "app/BaseClass.h"

#include "util/ObjectLog.h"

// In the initialisers the bare name is the parameter, which is moved from; the member holds the
// text afterwards.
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
    if (isEnabledDebugLog) ObjectLog::info(name, text, logger);
}

void BaseClass::logInfo(const std::string& text) {
    ObjectLog::info(name, text, logger);
}

void BaseClass::logWarning(const std::string& text) {
    ObjectLog::warning(name, text, logger);
}

void BaseClass::logError(const std::string& text) {
    ObjectLog::error(name, text, logger);
}
