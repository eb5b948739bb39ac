#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "services/MyAnalyticsEvent.h"
#include "services/SystemBaseClass.h"
#include "ui/IFPlatformServices.h"

class ApiHelper;

// The event upload: named usage events go to the app API host one request at a time, at most
// one queue step a frame. A unique event is uploaded at most once per install, and so is the
// first-time form of a stage event. The queue (the event in flight first) is saved each time it
// changes, so nothing queued is lost to a quit or a kill; the lists of what was uploaded are
// saved as they grow, in the same flush that takes the event off the queue, so nothing is
// uploaded twice after a restart either.
//
// Off iOS and Android nothing is sent and every event counts as delivered, unless the setting
// $PELMORA_SEND_EVENTS is "1": then the desktop uploads as the phones do.
class MyAnalytics : public SystemBaseClass, public IFEventUpload {
  public:
    static inline const std::string SEND_SETTING = "PELMORA_SEND_EVENTS";
    static inline const std::string PATH = "api_v1/send_event_ver2.php";
    static inline const std::string KEY_WAITING = "System.SendWaitingEvents";
    static inline const std::string KEY_SENT_UNIQUE = "System.SentUniqueEvents";
    static inline const std::string KEY_SENT_UNIQUE_STAGE = "System.SentUniqueStageEvents";
    static constexpr double TIMEOUT_SEC = 30;
    static constexpr double RETRY_SEC = 30;

    explicit MyAnalytics(bool enableDebugLog = false, IFLogger* logger = nullptr);
    ~MyAnalytics() override;

    // "_" travels as "-"; a name of other than ASCII letters, digits and "-" is refused.
    void sendEvent(const std::string& eventName) override;
    // Queued every time; dropped when it reaches the head after an earlier upload.
    void sendEventUnique(const std::string& eventName) override;
    // "Stage-First-NNN-Clear" (or "-Begin"), then with isTotal the same "Stage-Total-" event.
    void sendStageEvent(int stageNo, bool isClear, bool isTotal) override;

    // Inactive: the request in flight is stopped and its event goes back to the head.
    void onDeactivate() override;
    void onActivate() override;
    void exit() override;
    // Writes the queue, the event in flight first, and flushes.
    void saveWaitingQueue();

    // Whether events leave the machine: on the phones, or on the desktop by the setting.
    bool sends() const { return isProduction_ || sendsOffPhone_; }
    bool isProduction() const { return isProduction_; }

    // For tests and debugging.
    void DEBUG_validateTest();
    std::string DEBUG_getSendingEventName() const;
    int DEBUG_getWaitingQueueCount() const { return static_cast<int>(waitingQueue_.size()); }
    const std::vector<std::string>& DEBUG_getSentUniqueEventList() const {
        return sentUniqueEventList_;
    }
    const std::vector<std::string>& DEBUG_getSentUniqueStageEventList() const {
        return sentUniqueStageEventList_;
    }
    void DEBUG_delSentUniqueEventList() { sentUniqueEventList_.clear(); }
    void DEBUG_delSentUniqueStageEventList() { sentUniqueStageEventList_.clear(); }

  private:
    // The cleaned name, or none (with a warning) when it cannot travel.
    std::optional<std::string> cleaned(const std::string& op, const std::string& eventName);
    static bool isValidName(const std::string& name);
    void push(MyAnalyticsEvent event);
    void loadLists();
    void sendEventLoop();
    bool wasSent(const MyAnalyticsEvent& event) const;
    std::string urlOf(const MyAnalyticsEvent& event);
    void successHandler(const std::string& data, int httpStatusCode);
    void delivered();

    std::deque<MyAnalyticsEvent> waitingQueue_;
    std::optional<MyAnalyticsEvent> currentSendingEvent_;
    std::vector<std::string> sentUniqueEventList_;
    std::vector<std::string> sentUniqueStageEventList_;
    bool isProduction_ = false;
    bool sendsOffPhone_ = false;
    std::string hostRoot_;
    std::unique_ptr<ApiHelper> api_;
    rt::ListenerId loop_ = 0;
    rt::Lifetime life_;
};
