#pragma once

// An object that can be ended for good.
class IFDisposable {
  public:
    virtual ~IFDisposable() = default;
    virtual void dispose() = 0;
};
