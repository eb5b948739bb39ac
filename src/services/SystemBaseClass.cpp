#include "services/SystemBaseClass.h"

#include "state/store/BaseSharedObject.h"
#include "ui/GameServices.h"

SystemBaseClass::SystemBaseClass(std::string name, bool enableDebugLog, IFLogger* logger)
    : BaseClass(std::move(name), enableDebugLog, logger), main(GameServices::running()) {}

void SystemBaseClass::dispose() {
    main = nullptr;
    isDisposed = true;
}

void SystemBaseClass::exit() {
    dispose();
    BaseClass::exit();
}

void SystemBaseClass::onActivate() {
    BaseClass::onActivate();
    isActive = true;
}

void SystemBaseClass::onDeactivate() {
    BaseClass::onDeactivate();
    isActive = false;
}

Value SystemBaseClass::getFromDB(const std::string& key, const Value& defaultValue) {
    if (!main || !main->so) return defaultValue;
    const Value& v = main->so->data.get(key);
    return v.isNothing() ? defaultValue : v;
}

void SystemBaseClass::setForDB(const std::string& key, const Value& value, bool flush) {
    if (!main || !main->so) return;
    main->so->data[key] = value;
    if (flush) flushDB();
}

void SystemBaseClass::flushDB() {
    if (main && main->so) main->so->flush();
}
