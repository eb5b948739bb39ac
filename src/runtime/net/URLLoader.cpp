/*
 * Runs one HttpClient transfer at a time and turns its result into events. load() closes the
 * previous transfer first, and each close() raises generation_, which deliver() compares after the
 * status event to learn whether a handler ended this load.
 */
#include "runtime/net/URLLoader.h"

#include "runtime/net/HTTPStatusEvent.h"

namespace rt {

URLLoader::URLLoader(LifeToken owner) : hasOwner_(!isNoOwner(owner)), owner_(std::move(owner)) {}

URLLoader::~URLLoader() {
    close();
}

void URLLoader::load(const URLRequest& request) {
    close();
    status = 0;
    transfer_ =
        HttpClient::get().start(request, maxBytes, [this](HttpResult r) { deliver(std::move(r)); });
}

void URLLoader::close() {
    ++generation_;
    if (transfer_ == 0) return;
    HttpClient::get().cancel(transfer_);
    transfer_ = 0;
}

void URLLoader::deliver(HttpResult r) {
    // Cleared before the first event, so a handler sees loading() as false and may start a new
    // load.
    transfer_ = 0;
    if (hasOwner_ && owner_.expired()) return;
    // A handler may close or reload this loader, or release it.
    LifeToken alive = life_.token();
    std::uint64_t before = generation_;
    // The token is tested first: once the loader is released, generation_ must not be read.
    auto stillMine = [&] { return !alive.expired() && generation_ == before; };

    status = r.status;
    if (r.status > 0) {
        HTTPStatusEvent e(r.status, r.finalURL);
        dispatchEvent(e);
        if (!stillMine()) return;
    }
    if (r.kind == HttpResult::ANSWERED) {
        data = std::move(r.body);
        Event e(Event::COMPLETE);
        dispatchEvent(e);
    } else {
        ErrorEvent e(r.kind == HttpResult::SECURITY_ERROR ? ErrorEvent::SECURITY_ERROR
                                                          : ErrorEvent::IO_ERROR,
                     r.error);
        dispatchEvent(e);
    }
}

}  // namespace rt
