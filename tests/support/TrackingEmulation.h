#pragma once

#include <functional>
#include <string>

#include "runtime/platform/TrackingService.h"
#include "support/DeviceJournal.h"

// The phone's tracking authorisation, emulated for a test: the status it reports, what the
// player answers to the prompt (at once, or when the test says), and the identifier a fetch
// gives or its failure. Every question it is asked goes into the journal.
class TrackingEmulation : public rt::TrackingService {
  public:
    explicit TrackingEmulation(DeviceJournal* journal = nullptr) : journal_(journal) {
        installDeviceSide<rt::TrackingService>(this);
    }
    ~TrackingEmulation() override { rt::InstalledService<rt::TrackingService>::uninstall(); }

    std::string status = NOT_DETERMINED;
    std::string promptAnswer = AUTHORIZED;
    bool answersPromptAtOnce = true;
    std::string advertisingId = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
    bool isLimitAdTrackingEnabled = false;
    bool failsFetch = false;
    bool answersFetchAtOnce = true;
    int prompts = 0;
    int fetches = 0;

    // The player's answer to the open prompt.
    void answerPrompt() {
        if (!pendingPrompt_) return;
        auto answer = std::move(pendingPrompt_);
        pendingPrompt_ = nullptr;
        status = promptAnswer;
        auto changed = std::make_shared<rt::TrackingEvent>(rt::TrackingEvent::STATUS_CHANGED);
        changed->status = status;
        dispatchLater(changed);
        const std::string now = status;
        later([answer, now] { answer(now); });
    }
    // The answer of the open fetch.
    void answerFetch() {
        if (!fetchOpen_) return;
        fetchOpen_ = false;
        auto e = std::make_shared<rt::TrackingEvent>(failsFetch ? rt::TrackingEvent::ID_ERROR
                                                                : rt::TrackingEvent::ID_COMPLETE);
        if (failsFetch)
            e->error = "emulated fetch failure";
        else
            e->advertisingId = advertisingId;
        e->isLimitAdTrackingEnabled = isLimitAdTrackingEnabled;
        dispatchLater(e);
    }
    bool promptOpen() const { return pendingPrompt_ != nullptr; }

    bool isSupported() const override { return true; }
    std::string version() const override { return "4.2.0"; }
    std::string authorisationStatus() const override { return status; }
    void requestAuthorisation(std::function<void(const std::string&)> answer) override {
        if (status != NOT_DETERMINED) {
            const std::string now = status;
            later([answer, now] { answer(now); });
            return;
        }
        ++prompts;
        note("tracking prompt");
        pendingPrompt_ = std::move(answer);
        if (answersPromptAtOnce) answerPrompt();
    }
    void getAdvertisingId() override {
        ++fetches;
        note("tracking identifier");
        fetchOpen_ = true;
        if (answersFetchAtOnce) answerFetch();
    }

  private:
    void note(const std::string& what) {
        if (journal_) journal_->note(what);
    }
    DeviceJournal* journal_;
    std::function<void(const std::string&)> pendingPrompt_;
    bool fetchOpen_ = false;
};
