#include "ui/Utility.h"

#include <cmath>

double Utility::_abs2pt(double val1, double val2) {
    return std::abs(val1 - val2);
}
