#pragma once

#include <string>

// A record of a request helper's last attempt.
struct ApiRequestInfo {
    ApiRequestInfo() = default;
    ApiRequestInfo(double date, std::string method, std::string url, int responseCode,
                   std::string responseData)
        : date(date),
          method(std::move(method)),
          url(std::move(url)),
          responseCode(responseCode),
          responseData(std::move(responseData)) {}

    double date = 0;  // milliseconds since the epoch; 0 for none
    std::string method;
    std::string url;
    int responseCode = -1;
    std::string responseData;
};
