#include "app/Boot.h"

#include "app/Main.h"

void pelmoraBoot() {
    // The root puts itself on the stage, which keeps it for the run.
    rt::make<Main>();
}
