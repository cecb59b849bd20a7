#pragma once
// Layout fixes for very tall screens on the home and map screens: six decorations that adjust
// themselves once on start from the screen's aspect a = height / width, rounded to 2 decimals
// (ties to even). Positions are local, in interface units.
#include "engine/component.h"

namespace beadline {

/// The rounded aspect of the current world's screen.
double RoundedScreenAspect();
/// height / width rounded to 2 decimals, ties to even.
double RoundAspect(double height, double width);

/// a > 2: (0, −640, 0); a = 2: (0, −595, 0).
class footerinmain : public engine::Component {
  public:
    void Start() override;
};

/// a > 2: (0, 632, 0); a = 2: (0, 580, 0).
class Headerinmain : public engine::Component {
  public:
    void Start() override;
    static double tile() { return RoundedScreenAspect(); }
};

/// a ≥ 2: vertical scale + 0.2.
class homebg : public engine::Component {
  public:
    void Start() override;
};

/// a ≥ 2: (0, 420, 0).
class logox : public engine::Component {
  public:
    void Start() override;
};

/// a ≥ 2: (−119, 367, 0).
class MapFooter : public engine::Component {
  public:
    void Start() override;
};

/// a ≥ 2: (−191, −460, 0).
class nuthome : public engine::Component {
  public:
    void Start() override;
};

}  // namespace beadline
