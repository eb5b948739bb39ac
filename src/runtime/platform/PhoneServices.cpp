/*
 * Turns down each support question without looking at which service it names.
 */
#include "runtime/platform/PhoneServices.h"

namespace rt {

bool PhoneServices::isSupported(Service) {
    return false;
}

}  // namespace rt
