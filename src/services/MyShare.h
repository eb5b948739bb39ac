#pragma once

#include <functional>
#include <string>

#include "app/SystemBaseClass.h"
#include "runtime/display/BitmapData.h"

// The system share sheet. The app is suspended while the sheet is shown and resumed when it
// closes. This runtime has no sheet, so sharing only writes a line, unless `openSheet` is set.
class MyShare : public SystemBaseClass {
  public:
    MyShare() : SystemBaseClass("MyShare") {}

    // Opens a sheet with the text, the picture and the link; returns the error text when the
    // sheet could not be opened, "" when it opened. The sheet reports its close through
    // onSheetClosed. None on this runtime; tests set one.
    using SheetOpener = std::function<std::string(
        const std::string& message, const rt::BitmapDataPtr& picture, const std::string& link)>;
    static inline SheetOpener openSheet;

    void shareStrImage(const std::string& message, const rt::BitmapDataPtr& picture = nullptr,
                       const std::string& link = "");
    // The sheet closed: the suspension it started ends.
    void onSheetClosed();
};
