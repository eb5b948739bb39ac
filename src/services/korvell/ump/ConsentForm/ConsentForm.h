#pragma once

// A consent form that has loaded: a handle without state. Showing it is answered by a
// ConsentFormEvent dismissal.
class ConsentForm {
  public:
    void show();
};
