#pragma once

// A scene that shows the notice strip of a record just reached. The game state asks the started
// scene for it.
class IFJissekiNotice {
  public:
    virtual ~IFJissekiNotice() = default;
    virtual void jissekiNoticeStart(int jissekiNo) = 0;
};
