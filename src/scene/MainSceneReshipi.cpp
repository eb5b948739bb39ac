// The recipe book and the purchase of the next level: what the book's buttons and drag do,
// the confirmation, the purchase itself and the card that celebrates it.
#include <algorithm>

#include "scene/MainScene.h"
#include "screens/NextTenpuraBuyKakuninPop.h"
#include "screens/NextTenpuraBuyKanryouPop.h"
#include "screens/ReshipiPop.h"
#include "screens/SharePop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/SysUtil.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";
}  // namespace
