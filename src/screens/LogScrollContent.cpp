/*
 * Finds its text fields by child name at each call. deleted_ is set before the row is handed to
 * PieceRelease, so a call arriving during the release returns early too.
 */
#include "screens/LogScrollContent.h"

#include "runtime/display/TextField.h"
#include "ui/PieceRelease.h"

LogScrollContent::LogScrollContent() : rt::Clip("LogScrollContent") {
    setName("LogScrollContent");
}

rt::TextField* LogScrollContent::skipText() const {
    return child<rt::TextField>("skipText");
}

rt::TextField* LogScrollContent::eventText() const {
    return child<rt::TextField>("eventText");
}

rt::TextField* LogScrollContent::numText() const {
    return child<rt::TextField>("numText");
}

void LogScrollContent::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
}
