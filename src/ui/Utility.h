#pragma once

// Static numeric helpers of the game library.
class Utility {
  public:
    // The distance between two values.
    static double _abs2pt(double val1, double val2);
};
