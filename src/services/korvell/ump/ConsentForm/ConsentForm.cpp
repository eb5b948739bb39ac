#include "services/korvell/ump/ConsentForm/ConsentForm.h"

#include "services/korvell/ump/UMP.h"

void ConsentForm::show() {
    UMP::service()->_show();
}
