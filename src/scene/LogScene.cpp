#include "scene/LogScene.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "runtime/display/TextField.h"
#include "scene/MainScene.h"
#include "screens/LogScrollContent.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/MyScroll.h"
#include "ui/SceneClass.h"

namespace {
rt::TextField* field(rt::Clip* mc, const char* name) {
    return mc ? mc->child<rt::TextField>(name) : nullptr;
}
}  // namespace

LogScene::LogScene() : SceneClip("LogScene") {
    setName(SCENE_NAME);
    // 1. The links; the scene takes no touches itself; the sound settings and music.
    main_ = GameServices::running();
    sm_ = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    setMouseEnabled(false);
    setInterstitials(false);
    mc = child<rt::Clip>("mc");
    container = mc ? mc->child<rt::Clip>("container") : nullptr;
    if (!main_ || !sm_) return;
    sm_->bgmUpdate();
    if (auto* close = mc ? mc->child<rt::Container>("closeButton") : nullptr;
        close && main_->myClickManager) {
        rt::DisplayObject* area = close->getChildByName("dummy");
        if (!area) area = close;
        main_->myClickManager->addEventListener(
            area, [this](rt::MouseEvent&) { onButtonFlg |= BTN_CLOSE; }, token());
        main_->myClickManager->setDownMeido(area, 0);
    }
    // 2, 3. The prices per thousand views, the counts and the estimate.
    const int rewards = sm_->logRewardHouchiBonusNum + sm_->logRewardKisekaeNum +
                        sm_->logRewardGachaNum + sm_->logRewardKonaKaifukuNum +
                        sm_->logRewardJissekiHintNum + sm_->logRewardMiniGameTicketNum;
    const int inters = sm_->logInterNum;
    if (auto* t = field(mc, "rewardCpmText"))
        t->setText(std::to_string(StatusManager::REWARD_CPM) + "円");
    if (auto* t = field(mc, "interCpmText"))
        t->setText(std::to_string(StatusManager::INTER_CPM) + "円");
    if (auto* t = field(mc, "rewardNumText")) t->setText(std::to_string(rewards) + "回");
    if (auto* t = field(mc, "interNumText")) t->setText(std::to_string(inters) + "回");
    if (auto* t = field(mc, "ltvText")) t->setText(ltvText(rewards, inters) + "円");
    // 4. The list: its row 0 empty, the container masked by the list's window.
    contentList.assign(1, nullptr);
    if (container) {
        containerStartY = container->y();
        if (rt::DisplayObject* mask = mc->getChildByName("logScrollMask")) {
            // 5. The window reaches down to the display's foot: a display taller than the
            // stage shows a margin under it as high as the one above (getStdY is its negative).
            const int extra = -main_->pro->getStdY();
            if (extra > 0) mask->setHeight(mask->height() + extra);
            container->setMask(mc->childPtrAt(mc->getChildIndex(mask)));
        }
        container->setVisible(true);
        container->removeChildren();
    }
    // 6. A row for each entry of the play log, the first thousand at most: the log stops
    // taking entries there, but a new game's placeholder can still take it past.
    const std::size_t entries =
        std::min(sm_->logEvent.size(), static_cast<std::size_t>(StatusManager::LOG_MAX) + 1);
    for (std::size_t i = 1; i < entries; ++i) {
        addLine();
        LogScrollContent& row = *contentList.back();
        if (auto* t = row.skipText())
            t->setText(std::to_string(i < sm_->logSkip.size() ? sm_->logSkip[i] : 0));
        if (auto* t = row.eventText()) t->setText(sm_->logEvent[i]);
        if (auto* t = row.numText())
            t->setText(std::to_string(i < sm_->logNum.size() ? sm_->logNum[i] : 0));
    }
}

LogScene::~LogScene() = default;

std::string LogScene::ltvText(int rewards, int inters) {
    // In thousandths of a yen, exactly: summed as reals, 3 videos and 2 interstitials would
    // show 7.800000000000001.
    const long long milli = static_cast<long long>(rewards) * StatusManager::REWARD_CPM +
                            static_cast<long long>(inters) * StatusManager::INTER_CPM;
    std::string text = std::to_string(milli / 1000);
    if (const long long rest = milli % 1000) {
        std::string fraction = std::to_string(1000 + rest).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text;
}

void LogScene::addLine() {
    if (!container) return;
    ++lineNum;
    auto row = rt::make<LogScrollContent>();
    container->addChild(row);
    row->setY(nextLineY);
    nextLineY += row->height();
    if (scroll) scroll->checkMySize();
    contentList.push_back(row);
}

void LogScene::_start() {
    SceneClip::_start();
    // The scroller listens on the scene, which is owned only once built.
    if (container && !scroll) {
        container->setY(containerStartY);
        scroll = std::make_unique<MyScroll>(container);
        scroll->_start();
    }
    if (main_ && main_->adManager) main_->adManager->closeFooter();
}

void LogScene::play_loop(rt::Event&) {
    if (scroll) scroll->play_loop();
    if (!(onButtonFlg & BTN_CLOSE)) {
        onButtonFlg = 0;
        return;
    }
    onButtonFlg = 0;
    GameServices::playSE("se_button");
    if (main_ && main_->sceneController) main_->sceneController->toScene(sceneClass<MainScene>());
}

void LogScene::_remove() {
    SceneClip::_remove();
}

void LogScene::_delete() {
    if (isDeleted()) return;
    SceneClip::_delete();
    if (mc) mc->removeChildren();
    if (scroll) scroll->_remove();
    scroll.reset();
    for (auto& row : contentList)
        if (row) row->_delete();
    contentList.clear();
    removeChildren();
    main_ = nullptr;
}
