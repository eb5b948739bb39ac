/*
 * Drives the transfer of a save through one shared popup whose panels are shown one at a time.
 * show() builds the instance on first use and raises its clip; showOnTop() then picks the first
 * panel from the store's dataikou value. Button handlers switch panels or send a request to the
 * store, with busy set from the request until its callback. Each callback holds only a weak
 * pointer, clears busy, then shows either an error mark on the same panel or the next panel.
 * close() takes the clip off the screen but keeps the instance and its busy state.
 */
#include "screens/DataIkouPop.h"

#include <cmath>

#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/platform/Clipboard.h"
#include "state/store/BaseSharedObject.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/SysUtil.h"
#include "util/Str.h"

namespace {
std::shared_ptr<DataIkouPop>& one() {
    static std::shared_ptr<DataIkouPop> pop;
    return pop;
}

const char* const kPanels[] = {"top_in", "sousin_in", "sousin2_in", "jusin_in", "jusin2_in"};

// Characters, not bytes: a key typed in full-width letters is as long as it looks.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so only the first byte of
    // each character counts. A full-width A is the three bytes EF BC A1 and counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

BaseSharedObject* store() {
    GameServices* root = GameServices::running();
    return root ? root->so : nullptr;
}
}  // namespace

// The object itself draws nothing: its clip goes on the root.
DataIkouPop::DataIkouPop() : BaseMovieClipClass(LOG_NAME, LOG_NAME) {}

void DataIkouPop::show() {
    // An instance built for an earlier root is dropped first, so the next test builds a fresh one
    // for the current root.
    if (one() && one()->root_ != GameServices::running()) one().reset();
    if (!one()) {
        one() = rt::make<DataIkouPop>();
        one()->build();
    }
    one()->showOnTop();
}

void DataIkouPop::close() {
    DataIkouPop* pop = one().get();
    if (!pop || !pop->shownFlg) return;
    GameServices* root = GameServices::running();
    if (pop->mc && pop->mc->parent()) pop->mc->parent()->removeChild(pop->mc.get());
    pop->shownFlg = false;
    // The next showOnTop() finds the clip without a parent and registers the controls anew, so the
    // old listeners are dropped here.
    if (root && root->myClickManager) root->myClickManager->removeEventListenerAll(pop->mc.get());
}

bool DataIkouPop::isShown() {
    return one() && one()->shownFlg;
}

DataIkouPop* DataIkouPop::instance() {
    return one().get();
}

void DataIkouPop::dispose() {
    if (one().get() != this) return;
    close();
    // This may destroy the object itself, so no member may be used after it.
    one().reset();
}

rt::Clip* DataIkouPop::panel(const std::string& name) const {
    return mc ? mc->child<rt::Clip>(name) : nullptr;
}

void DataIkouPop::build() {
    root_ = GameServices::running();
    mc = rt::Library::get().createAs<rt::Clip>(SYMBOL);
    if (!mc) {
        logError("build() @ " + SYMBOL + " がライブラリにありません。");
        // An empty clip stands in, because showOnTop() and setBusy() use mc without a null test;
        // panel() then finds nothing and the panel steps do nothing.
        mc = rt::make<rt::Clip>();
    }
    if (auto* fonts = mc->getChildByName("embeddedFonts")) fonts->setVisible(false);
    GameServices* root = GameServices::running();
    if (auto* busyMC = mc->getChildByName("tushinchu"); busyMC && root)
        busyMC->setXY(root->displayWidth / 2.0, root->displayHeight / 2.0);
}

void DataIkouPop::showOnTop() {
    GameServices* root = GameServices::running();
    if (!root) return;
    // A clip already on screen is taken off and added again below to bring it to the front; its
    // listeners are still registered. Only a clip that was off the screen needs them registered.
    if (mc->parent())
        mc->parent()->removeChild(mc.get());
    else
        registerControls();
    shownFlg = true;
    root->topLayer->addChild(mc);
    BaseSharedObject* so = store();
    // A request under way keeps its panel and indicator until its answer comes.
    if (!so || so->torikomiSaikidou || busy) return;
    hideAllPanels();
    setBusy(false);
    // A value of 1 marks a save already sent, so the popup reopens on the sent panel with the
    // stored key and id, ready to be copied or cancelled.
    if (so->data.get("dataikou").toInt() == 1)
        showSent(so->data.get("savekey").toText(), so->data.get("rand_id").toText());
    else
        center(panel("top_in"));
}

void DataIkouPop::registerControls() {
    GameServices* root = GameServices::running();
    if (!root || !root->myClickManager) return;
    MyClickManager& clicks = *root->myClickManager;
    rt::LifeToken owner = token();
    // Binds one control of one panel. A name missing from the art is logged and skipped, so the
    // other controls are still bound. The handler keeps its own copy of action, since this helper
    // and its captures by reference end with registerControls().
    auto on = [&](const std::string& panelName, const std::string& control,
                  std::function<void()> action) {
        rt::Clip* p = panel(panelName);
        rt::DisplayObject* target = p ? p->getChildByName(control) : nullptr;
        if (!target) {
            logError("registerControls() @ " + panelName + "." + control + " がありません。");
            return;
        }
        clicks.addEventListener(
            target,
            [this, action](rt::MouseEvent&) {
                if (!busy) action();
            },
            owner);
    };
    for (const char* p : {"top_in", "sousin_in", "jusin_in"}) on(p, "closeBtn", [] { close(); });
    on("top_in", "okuruBtn", [this] { onOkuru(); });
    on("top_in", "torikomuBtn", [this] { onTorikomu(); });
    on("sousin_in", "sendBtn", [this] { onSend(); });
    on("sousin2_in", "copyBtn", [this] { onCopy("savekey", "copyMC"); });
    on("sousin2_in", "copyBtn2", [this] { onCopy("rand_id", "copyMC2"); });
    on("sousin2_in", "canBtn", [this] { onCancel(); });
    on("sousin2_in", "contactButton", [this] { onContact(); });
    on("jusin_in", "haritukeBtn", [this] { onPaste("savekey_txt"); });
    on("jusin_in", "haritukeBtn2", [this] { onPaste("rand_id_txt"); });
    on("jusin_in", "jusinBtn", [this] { onJusin(); });
}

void DataIkouPop::hideAllPanels() {
    for (const char* name : kPanels)
        if (rt::Clip* p = panel(name)) p->setVisible(false);
}

void DataIkouPop::center(rt::Clip* p) {
    GameServices* root = GameServices::running();
    if (!p || !root) return;
    // Truncated to whole pixels: on a 640 wide display a 301 wide panel gives 320 - 150.5 = 169.5,
    // so x is 169. A panel larger than the display gets a negative position.
    p->setXY(std::trunc(root->displayWidth / 2.0 - p->width() / 2),
             std::trunc(root->displayHeight / 2.0 - p->height() / 2));
    p->setVisible(true);
}

void DataIkouPop::setBusy(bool on) {
    busy = on;
    if (auto* b = mc->getChildByName("tushinchu")) b->setVisible(on);
}

void DataIkouPop::showChild(const std::string& panelName, const std::string& child, bool on) {
    rt::Clip* p = panel(panelName);
    if (auto* c = p ? p->getChildByName(child) : nullptr) c->setVisible(on);
}

namespace {
// The text fields sit one clip deeper than their panel; a missing level gives null, which callers
// test.
rt::TextField* field(rt::Clip* p, const std::string& holder, const std::string& name) {
    auto* box = p ? p->child<rt::Clip>(holder) : nullptr;
    return box ? box->child<rt::TextField>(name) : nullptr;
}
}  // namespace

void DataIkouPop::showSent(const std::string& savekey, const std::string& randId) {
    rt::Clip* p = panel("sousin2_in");
    if (auto* f = field(p, "send_ok_mc", "savekey_txt")) f->setText(savekey);
    if (auto* f = field(p, "send_ok_mc", "rand_id_txt")) f->setText(randId);
    showChild("sousin2_in", "canBtn", true);
    showChild("sousin2_in", "ng_mc", false);
    center(p);
}

void DataIkouPop::showSend() {
    showChild("sousin_in", "sendBtn", true);
    showChild("sousin_in", "ng_mc", false);
    center(panel("sousin_in"));
}

void DataIkouPop::onOkuru() {
    hideAllPanels();
    showSend();
}

void DataIkouPop::onTorikomu() {
    hideAllPanels();
    for (const char* ng : {"ng_mc", "ng_mc2", "ng_mc3"}) showChild("jusin_in", ng, false);
    rt::Clip* p = panel("jusin_in");
    if (auto* f = field(p, "input_mc", "savekey_txt")) f->setText("");
    if (auto* f = field(p, "input_mc", "rand_id_txt")) f->setText("");
    center(p);
}

void DataIkouPop::onSend() {
    BaseSharedObject* so = store();
    if (!so) return;
    setBusy(true);
    showChild("sousin_in", "ng_mc", false);
    logInfo("データ送信します");
    // The old record is cleared and flushed before the request, so a send that fails does not
    // leave the earlier key marked as sent.
    so->data["dataikou"] = 0;
    so->data["savekey"] = "";
    so->data["rand_id"] = "";
    so->flush();
    // A weak pointer lets the popup be disposed of while the request runs; the answer is then
    // dropped.
    std::weak_ptr<DataIkouPop> weak = self<DataIkouPop>();
    so->sendSaveData([weak](int ok, const std::string& savekey, const std::string& randId) {
        auto pop = weak.lock();
        if (!pop) return;
        pop->logInfo("sendSaveData() @ 結果: " + std::to_string(ok));
        pop->setBusy(false);
        if (ok != 1) {
            pop->showChild("sousin_in", "ng_mc", true);
            return;
        }
        pop->hideAllPanels();
        pop->showSent(savekey, randId);
        // The store is looked up again, since the one seen at the press may be gone by now.
        if (BaseSharedObject* s = store()) {
            s->data["dataikou"] = 1;
            s->flush();
        }
    });
}

void DataIkouPop::onCopy(const std::string& key, const std::string& copyClip) {
    BaseSharedObject* so = store();
    if (so) rt::Clipboard::setText(so->data.get(key).toText());
    rt::Clip* p = panel("sousin2_in");
    if (auto* c = p ? p->child<rt::Clip>(copyClip) : nullptr) c->gotoAndPlay(2);
}

void DataIkouPop::onCancel() {
    BaseSharedObject* so = store();
    if (!so) return;
    setBusy(true);
    std::weak_ptr<DataIkouPop> weak = self<DataIkouPop>();
    // The stored key and id name the sent save to be withdrawn; a failure keeps them and the
    // panel, so the cancel can be tried again.
    so->sendSaveCan(so->data.get("savekey").toText(), so->data.get("rand_id").toText(),
                    [weak](int ok) {
                        auto pop = weak.lock();
                        if (!pop) return;
                        pop->setBusy(false);
                        if (ok != 1) {
                            pop->showChild("sousin2_in", "ng_mc", true);
                            return;
                        }
                        pop->logInfo("データ送信キャンセル");
                        if (BaseSharedObject* s = store()) {
                            s->data["dataikou"] = 0;
                            s->data["savekey"] = "";
                            s->flush();
                        }
                        pop->hideAllPanels();
                        pop->showSend();
                    });
}

void DataIkouPop::onContact() {
    SysUtil::openContact();
}

void DataIkouPop::onPaste(const std::string& name) {
    auto text = rt::Clipboard::text();
    if (!text) return;
    if (auto* f = field(panel("jusin_in"), "input_mc", name)) f->setText(*text);
}

void DataIkouPop::onJusin() {
    BaseSharedObject* so = store();
    rt::Clip* p = panel("jusin_in");
    if (!so || !p) return;
    showChild("jusin_in", "ng_mc2", false);
    showChild("jusin_in", "ng_mc3", false);
    auto* keyField = field(p, "input_mc", "savekey_txt");
    auto* idField = field(p, "input_mc", "rand_id_txt");
    std::string key = keyField ? keyField->text() : "";
    std::string id = idField ? idField->text() : "";
    // Both fields are tested before leaving, so each missing one gets its own mark.
    if (key.empty()) showChild("jusin_in", "ng_mc2", true);
    if (id.empty()) showChild("jusin_in", "ng_mc3", true);
    if (key.empty() || id.empty()) return;
    key = Str::trim(key);
    id = Str::trim(id);
    bool bad = false;
    // Lengths are checked after trimming: the key needs 8 characters and the id 4. Input of spaces
    // alone passes the empty test above and is caught here with 0 characters.
    if (characters(key) != 8) showChild("jusin_in", "ng_mc2", true), bad = true;
    if (characters(id) != 4) showChild("jusin_in", "ng_mc3", true), bad = true;
    if (bad) return;
    showChild("jusin_in", "ng_mc", false);
    setBusy(true);
    std::weak_ptr<DataIkouPop> weak = self<DataIkouPop>();
    so->getSaveData(key, id, [weak](int ok) {
        auto pop = weak.lock();
        if (!pop) return;
        pop->setBusy(false);
        if (ok != 1) {
            pop->showChild("jusin_in", "ng_mc", true);
            return;
        }
        pop->hideAllPanels();
        pop->center(pop->panel("jusin2_in"));
    });
}
