/*
 * Gives banner positions as a closed set of constants, each wrapping the text that is handed to
 * the native side. The private constructor keeps other code from making new values, so it can only
 * pass, copy and compare these.
 */
#pragma once

#include <string>

// Where the mediation SDK puts a banner; the nine constants are the only values.
class MaxAdViewPosition {
  public:
    // Only declared here: the class is still incomplete inside its own body, so the values are
    // defined below it, inline to let several sources include the header.
    static const MaxAdViewPosition TOP_LEFT;
    static const MaxAdViewPosition TOP_CENTER;
    static const MaxAdViewPosition TOP_RIGHT;
    static const MaxAdViewPosition CENTER_LEFT;
    static const MaxAdViewPosition CENTERED;
    static const MaxAdViewPosition CENTER_RIGHT;
    static const MaxAdViewPosition BOTTOM_LEFT;
    static const MaxAdViewPosition BOTTOM_CENTER;
    static const MaxAdViewPosition BOTTOM_RIGHT;

    const std::string& getPosition() const { return position_; }
    // Compares the text, not the address, so a copy equals its constant.
    bool operator==(const MaxAdViewPosition& o) const { return position_ == o.position_; }

  private:
    explicit MaxAdViewPosition(std::string position) : position_(std::move(position)) {}
    std::string position_;
};

inline const MaxAdViewPosition MaxAdViewPosition::TOP_LEFT{"top_left"};
inline const MaxAdViewPosition MaxAdViewPosition::TOP_CENTER{"top_center"};
inline const MaxAdViewPosition MaxAdViewPosition::TOP_RIGHT{"top_right"};
inline const MaxAdViewPosition MaxAdViewPosition::CENTER_LEFT{"center_left"};
inline const MaxAdViewPosition MaxAdViewPosition::CENTERED{"centered"};
inline const MaxAdViewPosition MaxAdViewPosition::CENTER_RIGHT{"center_right"};
inline const MaxAdViewPosition MaxAdViewPosition::BOTTOM_LEFT{"bottom_left"};
inline const MaxAdViewPosition MaxAdViewPosition::BOTTOM_CENTER{"bottom_center"};
inline const MaxAdViewPosition MaxAdViewPosition::BOTTOM_RIGHT{"bottom_right"};
