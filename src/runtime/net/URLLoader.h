#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/URLRequest.h"

namespace rt {

// Loads one URL at a time as text. Events, between ticks and in this order:
// - "httpStatus" (HTTPStatusEvent) when an answer's status line arrived, whatever its code;
// - then "complete" for every answer, 404 and 500 included: the caller reads `status` (or the
//   httpStatus event) to judge it, and `data` holds the body;
// - or "ioError" (ErrorEvent) for a failed transfer (no connection, a URL without a host, an
//   answer over `maxBytes`), "securityError" for a refused peer (certificate, scheme).
// A load never dispatches inside load(). close() stops it and nothing of it arrives
// afterwards; so does a new load(). With an owner token, a loader whose owner is gone
// delivers nothing.
class URLLoader : public EventDispatcher {
  public:
    explicit URLLoader(LifeToken owner = {});
    ~URLLoader() override;

    void load(const URLRequest& request);
    void close();
    bool loading() const { return transfer_ != 0; }

    // The body of the last answer.
    std::string data;
    // The status code of the last answer; 0 when none arrived.
    int status = 0;
    // A cap on the answer's body in bytes; 0 for the HTTP layer's default cap.
    std::size_t maxBytes = 0;

  private:
    void deliver(HttpResult result);
    HttpClient::Id transfer_ = 0;
    // Rises with every close (and so every load): a delivery checks it between events.
    std::uint64_t generation_ = 0;
    bool hasOwner_;
    LifeToken owner_;
    Lifetime life_;
};

}  // namespace rt
